#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// Data module of the collectives credited on a phonogram (FONOGRAMA_COLETIVO)
// and of their members' interpreter rows.
class TDmFonogramaColetivo : public ModuloDados
{
public:
    // An invalid connection means the program's main one.
    explicit TDmFonogramaColetivo(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Live collectives whose name starts with `nome` (all for a blank one), by name.
    Linhas MostraColetivos(const QString& nome);
    // The collectives associated with the phonogram.
    Linhas MostraColetivosAssociados(int idFonograma);
    // Holder rows of the phonogram that belong to one of its associated collectives.
    Linhas MostraTitulares(int idFonograma);
    // Live members of a collective, with the person's and the collective's names.
    Linhas MostraMembros(int idColetivo);
    // The keys the windows act on, from a row of the lists above.
    static int idColetivo(const QSqlRecord& linha);
    static int idTitular(const QSqlRecord& linha);

    bool JaAssociado(int idFonograma, int idColetivo);
    // The members become interpreter rows carrying the collective (an
    // interpreter already on the phonogram keeps his row, which now carries
    // it) and the association is recorded; nothing when `titulares` is empty.
    // One transaction; throws DatabaseError.
    void Associa(int idFonograma, int idColetivo, const QList<int>& titulares);
    // Removes every holder row of the phonogram in the collective and the
    // association, in one transaction; throws DatabaseError.
    void Desassocia(int idFonograma, int idColetivo);
};
