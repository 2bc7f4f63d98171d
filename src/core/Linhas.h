#pragma once

#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>

// The rows a query yielded, with its columns (known even when no row came
// back). What data modules hand to windows for their grids and lists.
struct Linhas
{
    // The query's columns, every value null: the "no row" record.
    QSqlRecord colunas;
    QList<QSqlRecord> registros;

    qsizetype size() const { return registros.size(); }
    bool isEmpty() const { return registros.isEmpty(); }
    const QSqlRecord& at(qsizetype i) const { return registros.at(i); }
    QList<QSqlRecord>::const_iterator begin() const { return registros.cbegin(); }
    QList<QSqlRecord>::const_iterator end() const { return registros.cend(); }
};

// Reads every row of an executed query.
Linhas lerLinhas(QSqlQuery query);
