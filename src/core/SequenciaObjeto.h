#pragma once

#include <QSqlDatabase>
#include <QString>

namespace SequenciaObjeto {

// Next value of a named counter on `db` (names match without regard to case,
// whatever the collation of the table's column; the first value is 1). One
// statement reads and writes the value, so there is no window between them;
// inside the caller's transaction when there is one.
int proximo(const QSqlDatabase& db, const QString& nomeObjeto);

} // namespace SequenciaObjeto
