#pragma once

#include "core/Sql.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QStringList>

// Views of a database that two databases can be held against each other by.
namespace comparacao {

// SQLite's rules for the affinity of a declared type.
inline QString afinidade(const QString& declarado)
{
    const QString tipo = declarado.toUpper();
    if (tipo.contains(QLatin1String("INT")))
        return QStringLiteral("INTEGER");
    if (tipo.contains(QLatin1String("CHAR")) || tipo.contains(QLatin1String("CLOB")) ||
        tipo.contains(QLatin1String("TEXT")))
        return QStringLiteral("TEXT");
    if (tipo.isEmpty() || tipo.contains(QLatin1String("BLOB")))
        return QStringLiteral("BLOB");
    if (tipo.contains(QLatin1String("REAL")) || tipo.contains(QLatin1String("FLOA")) ||
        tipo.contains(QLatin1String("DOUB")))
        return QStringLiteral("REAL");
    return QStringLiteral("NUMERIC");
}

// Per table (lower-case name): its columns in order, each as "name affinity notnull default pk".
inline QMap<QString, QStringList> colunas(const QSqlDatabase& db)
{
    QMap<QString, QStringList> tabelas;
    QSqlQuery query =
        Sql::run(db, QStringLiteral("SELECT lower(m.name), lower(c.name), c.type, c.\"notnull\", "
                                    "c.dflt_value, c.pk FROM sqlite_master m, pragma_table_info(m.name) c "
                                    "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite%'"));
    while (query.next()) {
        tabelas[query.value(0).toString()]
            << QStringLiteral("%1 %2 notnull=%3 default=%4 pk=%5")
                   .arg(query.value(1).toString(), afinidade(query.value(2).toString()), query.value(3).toString(),
                        query.value(4).isNull() ? QStringLiteral("-") : query.value(4).toString(),
                        query.value(5).toString());
    }
    return tabelas;
}

// Every index as "table name unique columns"; the ones SQLite makes for a
// key or a unique constraint are named by their origin instead.
inline QStringList indices(const QSqlDatabase& db)
{
    QStringList lista;
    QSqlQuery query = Sql::run(
        db, QStringLiteral("SELECT lower(m.name), CASE WHEN l.origin = 'c' THEN lower(l.name) ELSE l.origin END, "
                           "l.\"unique\", (SELECT group_concat(lower(i.name), ',') FROM pragma_index_info(l.name) i) "
                           "FROM sqlite_master m, pragma_index_list(m.name) l WHERE m.type = 'table'"));
    while (query.next()) {
        lista << QStringLiteral("%1 %2 unique=%3 (%4)")
                     .arg(query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                          query.value(3).toString());
    }
    lista.sort();
    return lista;
}

// The whole content: every object's definition and every row of every table,
// in key order; two databases with the same text hold the same data.
inline QString conteudo(const QSqlDatabase& db)
{
    QString texto;
    QStringList tabelas;
    QSqlQuery objetos = Sql::run(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (objetos.next()) {
        texto += objetos.value(0).toString() + QLatin1Char(' ') + objetos.value(1).toString() + QLatin1Char(' ') +
                 objetos.value(2).toString() + QLatin1Char('\n');
        if (objetos.value(0).toString() == QLatin1String("table") &&
            !objetos.value(1).toString().startsWith(QLatin1String("sqlite")))
            tabelas << objetos.value(1).toString();
    }
    for (const QString& tabela : tabelas) {
        texto += QStringLiteral("== %1\n").arg(tabela);
        QSqlQuery linhas = Sql::run(db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tabela));
        while (linhas.next()) {
            QStringList valores;
            for (int i = 0; i < linhas.record().count(); ++i) {
                const QVariant valor = linhas.value(i);
                valores << (valor.isNull() ? QStringLiteral("NULL") : valor.toString());
            }
            texto += valores.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return texto;
}

} // namespace comparacao
