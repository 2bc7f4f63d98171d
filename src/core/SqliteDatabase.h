#pragma once

#include <QSqlDatabase>
#include <QString>

// The one way the program opens a SQLite database. Every connection, in the
// program and in the tests, comes from here, so every connection has the
// helpers the statements rely on: Unicode-aware upper() and lower(), a
// case-insensitive like() for accented letters (2 and 3 arguments) and the
// PTBR collation for ordering lists (ORDER BY nome COLLATE PTBR).
namespace SqliteDatabase {

enum class Criacao { ArquivoDeveExistir, CriarSeAusente };

// Opens `path` under `connectionName`. On failure answers an invalid
// database, removes the connection and puts a message a user can act on in
// `error`. A file that is not a SQLite database is such a failure.
QSqlDatabase open(const QString& connectionName, const QString& path, Criacao criacao, QString* error);

// Closes and removes the connection.
void close(const QString& connectionName);

} // namespace SqliteDatabase
