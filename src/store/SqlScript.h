#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// SQL files kept as readable text (the schema, carried as Qt resources) run
// through QtSql, which takes one statement at a time.
namespace SqlScript {

// The statements of `script` in order, each without its closing ';'. A ';'
// inside a string literal, a quoted name or a comment does not split.
QStringList comandos(const QString& script);

// Reads the file (a ":/" resource or a path) and runs its statements on `db`
// in order. Throws DatabaseError when the file cannot be read or a statement fails.
void executar(const QSqlDatabase& db, const QString& arquivo);

} // namespace SqlScript
