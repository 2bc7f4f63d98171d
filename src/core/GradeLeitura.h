#pragma once

#include <QString>

class QAbstractItemModel;
class QTableView;
class QWidget;

// The read-only grid every list of the program shows: whole rows selected
// one at a time, alternate colours, no row numbers, the last column filling
// the width, Tab leaving the grid instead of walking its cells.
QTableView* criaGradeLeitura(QWidget* pai, const QString& nome, QAbstractItemModel* modelo);

// Height that shows `linhas` rows under the header.
int alturaParaLinhas(const QTableView* grade, int linhas);
