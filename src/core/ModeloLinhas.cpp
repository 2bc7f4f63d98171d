/*
 * Serves query rows to views as a flat read-only table. setColunas and setLinhas each reset the
 * model, so attached views reread everything. data fetches each cell by the column's field name
 * from the row record, so the grid's column order need not follow the query's.
 */
#include "core/ModeloLinhas.h"

void TModeloLinhas::setColunas(const QList<Coluna>& colunas)
{
    beginResetModel();
    m_colunas = colunas;
    endResetModel();
}

void TModeloLinhas::setLinhas(const Linhas& linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int TModeloLinhas::procura(const QString& campo, const QVariant& valor) const
{
    // A null value never matches, not even a row whose field is null.
    if (valor.isNull())
        return -1;
    for (int i = 0; i < int(m_linhas.size()); ++i) {
        if (m_linhas.at(i).value(campo) == valor)
            return i;
    }
    return -1;
}

int TModeloLinhas::rowCount(const QModelIndex& parent) const
{
    // A flat table: no item has children.
    return parent.isValid() ? 0 : int(m_linhas.size());
}

int TModeloLinhas::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant TModeloLinhas::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Coluna& coluna = m_colunas.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        const QVariant valor = m_linhas.at(index.row()).value(coluna.campo);
        // Without a formato, the value's own text is shown, so a null field shows as empty.
        return coluna.formato ? coluna.formato(valor) : valor.toString();
    }
    case Qt::TextAlignmentRole:
        // Views read the alignment flags as an int.
        return coluna.alinhamento.toInt();
    default:
        return {};
    }
}

QVariant TModeloLinhas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only column titles come from the columns; vertical headers and other roles keep the base
    // class's answer.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < columnCount())
        return m_colunas.at(section).titulo;
    return QAbstractTableModel::headerData(section, orientation, role);
}
