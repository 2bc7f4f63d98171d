#pragma once

#include "export/DmExportaFono.h"
#include "export/EscritorExportacao.h"

#include <QString>

struct ResultadoValidacao
{
    bool ok = true;
    // Shown in one box at the end when the export must not go on.
    QString mensagem;
    // The interval was not filled: the first ISRC field takes the focus.
    bool focoIntervalo = false;
};

// The checks before an export: every phonogram of the selection is listed in
// the summary with its pending registrations under it. A check that cannot
// run stops the run with the database's error (DatabaseError), so a failed
// query never passes for "nothing pending".
ResultadoValidacao ValidaExportacao(TDmExportaFono& dm, const SelecaoExportacao& selecao, const SaidaResumo& resumo);
