#pragma once

#include "reports/DmRelFonoPeriodo.h"

#include <QList>
#include <QString>

// "Exportar planilha" of the period list: an .xlsx with a header row and one
// row per phonogram (ISRC, title, issue date as a date, performers and
// collectives), the header frozen and filtered.
namespace PlanilhaPeriodo {

QStringList cabecalho();
// Replaces `arquivo` only when the whole workbook was written. False with the reason in `erro`.
bool grava(const QList<FonogramaPeriodo>& fonogramas, const QString& arquivo, QString* erro);

} // namespace PlanilhaPeriodo
