#pragma once

#include <QSqlDatabase>
#include <QString>

// The one definition of the current schema of the main database.
namespace Schema {

// Creates every table and index of the current version in an empty
// database, inside one transaction. False, with the reason in `error`, when
// the database refused a statement.
bool criar(const QSqlDatabase& db, QString* error);

} // namespace Schema
