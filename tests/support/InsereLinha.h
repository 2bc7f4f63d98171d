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

// Inserts one row whose key column `chave` is the table's next free key unless
// the map sets it, and moves the key's counter past it, as the program's own
// inserts leave it. Answers the key.
inline int insereComChave(const QSqlDatabase& db, const QString& tabela, const QString& chave, QVariantMap colunas)
{
    if (!colunas.contains(chave))
        colunas.insert(chave,
                       Sql::value(db, QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(chave, tabela)));
    insereLinha(db, tabela, colunas);
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES (:nome, :valor)"
                            " ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = max(sequencial, :valor)"),
             {{QStringLiteral(":nome"), chave}, {QStringLiteral(":valor"), colunas.value(chave)}});
    return colunas.value(chave).toInt();
}
