/*
 * Creates the program's read-only list grids and works out how tall a grid must be to show a given
 * number of rows.
 */
#include "core/GradeLeitura.h"

#include <QHeaderView>
#include <QTableView>

QTableView* criaGradeLeitura(QWidget* pai, const QString& nome, QAbstractItemModel* modelo)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(nome);
    grade->setModel(modelo);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setAlternatingRowColors(true);
    grade->setTabKeyNavigation(false);
    grade->verticalHeader()->hide();
    // Rows are the font height plus 6 pixels, e.g. a 16-pixel font gives 22-pixel rows.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->horizontalHeader()->setHighlightSections(false);
    return grade;
}

int alturaParaLinhas(const QTableView* grade, int linhas)
{
    // The header is counted as one more row of the same height, plus 4 pixels: 22-pixel rows and 5
    // lines give 22 × 6 + 4 = 136.
    return grade->verticalHeader()->defaultSectionSize() * (linhas + 1) + 4;
}
