#pragma once

#include "phonograms/ValidacaoFonograma.h"

#include <QSqlDatabase>
#include <QString>

class TDmDadosFonograma;

// Phonograms for the tests of the phonogram record: the reference rows its
// inputs name, a phonogram with every kind of dependent row, and a dump of
// its five tables.
namespace FonogramaCompleto {

// Codes of the people the fixture registers.
inline constexpr int codKemoMusico = 14132870;

struct Pessoas
{
    int produtor = 0;   // holder of the parameters' producer
    int interprete = 0; // holder with a principal pseudonym
    int pseudonimo = 0;
    int outroInterprete = 0;
    int musico = 0;
    int musicoPadrao = 0; // holder of the default musician
    int coletivo = 0;     // a collective whose member is `outroInterprete`
};

// Categories and instruments (Titulares::referencias), countries (BRASIL,
// REINO UNIDO and ARGENTINA sign the Rome Convention, ESTADOS UNIDOS does
// not), genre "POP", classifications "NORMAL", "TRILHA" (needs an
// arrangement) and 543 "BIBLIOTECA", arrangements "ORQUESTRA" and "OUTROS"
// (needs a complement), pack "PACOTE UM", media "CD", aggregators
// "AGREG NAC" (N), "AGREG EST" (E), "AGREG AMBOS" (A), work 5 "MINHA OBRA"
// (work 6 deleted), medley 7, AI element 1, the people above and the
// parameters (BR-ABC, base year 2026).
Pessoas referencias(const QSqlDatabase& db);

// Holders of a phonogram: the producer as PF with its pseudonym left NULL,
// the interpreter with his pseudonym, a musician (MA) with two instruments,
// the collective associated with its member as interpreter, and an AI row.
void completa(const QSqlDatabase& db, int idFonograma, const Pessoas& p);

// A new own recording that passes every check once `completa` ran.
EntradaFonograma entradaValida(int idFonograma);

// Every row of the five phonogram tables, each value with its type, by key.
QString despejo(const QSqlDatabase& db);

int conta(const QSqlDatabase& db, const QString& tabela, int idFonograma);
// Rows with this phonogram's id in any of its tables (instruments through their holders).
int linhasDoFonograma(const QSqlDatabase& db, int idFonograma);

} // namespace FonogramaCompleto
