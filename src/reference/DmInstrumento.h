#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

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
};
