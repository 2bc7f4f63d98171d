#pragma once

#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantMap>

namespace Sql {

// A statement prepared once and run many times with new values, for the
// long runs that write row after row. Throws as run() does, bind names
// checked the same way.
class Prepared
{
public:
    Prepared(const QSqlDatabase& db, const QString& statement);
    // Binds `binds` (the same set of names as the statement's placeholders) and runs it.
    QSqlQuery& run(const QVariantMap& binds = {});

private:
    QSqlQuery m_query;
    QString m_statement;
    QSet<QString> m_placeholders;
};

} // namespace Sql
