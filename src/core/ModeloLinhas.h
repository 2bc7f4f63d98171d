#pragma once

#include "core/Linhas.h"

#include <QAbstractTableModel>
#include <functional>

// Read-only table model over rows a data module returned; the columns name
// the fields shown, their titles and, where needed, how a value is written.
class TModeloLinhas : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Coluna
    {
        QString campo;
        QString titulo;
        // Text shown for a value; the value's own text when empty.
        std::function<QString(const QVariant&)> formato = {};
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };

    explicit TModeloLinhas(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setColunas(const QList<Coluna>& colunas);
    const QList<Coluna>& colunas() const { return m_colunas; }
    void setLinhas(const Linhas& linhas);
    const Linhas& linhas() const { return m_linhas; }
    const QSqlRecord& linha(int i) const { return m_linhas.at(i); }
    // First row whose `campo` equals `valor`; -1 when none.
    int procura(const QString& campo, const QVariant& valor) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Coluna> m_colunas;
    Linhas m_linhas;
};
