#pragma once

#include "core/ModuloDados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// One phonogram of the period list with its performers and collectives.
struct FonogramaPeriodo
{
    int id = 0;
    QString isrc;
    QString titulo;
    QDate dtEmissao;
    QStringList interpretes;
    QStringList coletivos;
};

// Data module of the phonograms-by-period report.
class TDmRelFonoPeriodo : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    enum class Tipo { Propria = 0, Terceiros = 1, Ambas = 2 };

    // Phonograms of works and medleys whose GRA issue date falls in the period,
    // both ends included (whatever time the date carries), by ISRC; each with
    // its performers and collectives.
    QList<FonogramaPeriodo> MontaQryFonoCadPeriodo(const QDate& inicio, const QDate& fim, Tipo tipo);
    QStringList MostraInterpretes(int idFonograma);
    QStringList MostraColetivos(int idFonograma);
};
