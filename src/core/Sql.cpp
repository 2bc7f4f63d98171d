#include "core/Sql.h"

#include "core/Errors.h"

#include <QSqlError>

namespace {

QString describe(const QSqlError& error, const QString& statement)
{
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text + QStringLiteral("\n\n") + statement.simplified();
}

} // namespace

QSqlQuery Sql::run(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        throw DatabaseError(describe(query.lastError(), statement));
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        query.bindValue(it.key(), it.value());
    if (!query.exec())
        throw DatabaseError(describe(query.lastError(), statement));
    return query;
}

QVariant Sql::value(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds)
{
    QSqlQuery query = run(db, statement, binds);
    return query.next() ? query.value(0) : QVariant();
}

bool Sql::exists(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds)
{
    QSqlQuery query = run(db, statement, binds);
    return query.next();
}

QVariant Sql::date(const QDate& value)
{
    return value.isValid() ? QVariant(value.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QVariant Sql::dateTime(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                           : QVariant(QMetaType::fromType<QString>());
}

QDate Sql::toDate(const QVariant& value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

QDateTime Sql::toDateTime(const QVariant& value)
{
    const QString text = value.toString();
    if (text.size() <= 10)
        return QDateTime(toDate(value), QTime(0, 0));
    return QDateTime::fromString(text.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
