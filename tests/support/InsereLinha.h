#pragma once

#include "core/Sql.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

// Inserts one row into `tabela` of a test database: the columns named by the
// map's keys, each value bound to its own placeholder. Table and column names
// come from the test's own constants.
inline void insereLinha(const QSqlDatabase& db, const QString& tabela, const QVariantMap& colunas)
{
    QStringList nomes;
    QStringList marcas;
    QVariantMap valores;
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it) {
        nomes << it.key();
        marcas << u':' + it.key();
        valores.insert(u':' + it.key(), it.value());
    }
    Sql::run(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tabela, nomes.join(u','), marcas.join(u',')),
             valores);
}
