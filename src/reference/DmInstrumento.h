#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QSqlRecord>

// Data module of the instrument groups and their instruments, both reference
// data of the collecting office.
class TDmInstrumento : public ModuloDados
{
public:
    explicit TDmInstrumento(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // Live groups by name, with the column ind_part_calc_musico_acomp_aux:
    // 'SIM' for 'S', 'NÃO' for 'N', null otherwise.
    Linhas MostraDados();
    // Every instrument of the group by name, withdrawn ones included; no rows
    // (but the columns) for an id of 0 or less.
    Linhas MostraInstrumentos(int iId);

    // The name of a row of either list.
    static QString nome(const QSqlRecord& linha);
    // True for an instrument withdrawn from the office's list (still listed).
    static bool retirado(const QSqlRecord& linha);
};
