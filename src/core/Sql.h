#pragma once

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>

// Small helpers every data module uses to run its statements. Values always
// travel as bound parameters (":name" in the text, the value in `binds`).
namespace Sql {

// Prepares, binds and runs `statement`; throws DatabaseError with the
// database's text when any of it fails. The ":name" placeholders and the
// keys of `binds` must be the same set: a mismatch is a programming error and
// throws std::logic_error before anything runs.
QSqlQuery run(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds = {});

// Runs an UPDATE or DELETE aimed at one existing row; throws RegistroExcluido
// when it changed no row, so a save on a row deleted meanwhile writes nothing.
QSqlQuery runOnRow(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds = {});

// First column of the first row, or a null QVariant when there is no row.
QVariant value(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds = {});

// True when the statement yields at least one row.
bool exists(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds = {});

// Yes/no columns hold -1 and 0.
inline int flag(bool value)
{
    return value ? -1 : 0;
}
inline bool isSet(const QVariant& value)
{
    return !value.isNull() && value.toLongLong() != 0;
}

// Optional values: NULL when absent, empty or zero.
inline QVariant nullIfEmpty(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}
inline QVariant nullIfZero(int value)
{
    return value == 0 ? QVariant() : QVariant(value);
}
template <typename T> QVariant nullIfAbsent(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// Dates are stored as ISO text; date-times without the 'T'.
QVariant date(const QDate& value);
QVariant dateTime(const QDateTime& value);
QDate toDate(const QVariant& value);
QDateTime toDateTime(const QVariant& value);

} // namespace Sql
