#pragma once

#include <QSqlDatabase>
#include <QString>

namespace SequenciaObjeto {

// Next value of a named counter on `db` (names match without regard to case;
// the first value is 1). One statement draws it, so there is no window
// between reading and writing; inside the caller's transaction when there is one.
int proximo(const QSqlDatabase& db, const QString& nomeObjeto);

} // namespace SequenciaObjeto
