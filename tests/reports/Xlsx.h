#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads back the first sheet of an .xlsx (through unzip), as a spreadsheet would.
namespace Xlsx {

bool unzipPresente();
// The cells by row, shared strings resolved, numbers as written; empty cells empty.
QList<QStringList> linhas(const QString& arquivo);
// The sheet's XML, for its panes, filters and styles.
QString folha(const QString& arquivo);
// The style index of a cell ("C2"), -1 when it has none.
int estilo(const QString& arquivo, const QString& celula);

} // namespace Xlsx
