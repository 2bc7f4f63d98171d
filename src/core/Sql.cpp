/*
 * Runs SQL through QSqlQuery with named binds, after checking that the statement's placeholders
 * and the keys of the binds are the same set. run() scans the statement on every call, while
 * Prepared scans it once in its constructor and checks each later run against that saved set.
 * runOnRow(), value() and exists() read the result of run(), and the date helpers write dates as
 * ISO text and read them back.
 */
#include "core/Sql.h"

#include "core/Errors.h"
#include "core/SqlPreparada.h"

#include <QSet>
#include <QSqlError>
#include <stdexcept>

namespace {

// The ":name" placeholders of a statement, outside quoted text and comments.
QSet<QString> placeholders(const QString& statement)
{
    QSet<QString> names;
    const qsizetype n = statement.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = statement.at(i);
        // Quoted text runs to its closing character, which is ']' for '['. The inner loop stops on
        // that character and the outer ++i steps past it. A doubled quote just opens a new quoted
        // run, so it is skipped as well.
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar end = c == u'[' ? QChar(u']') : c;
            for (++i; i < n && statement.at(i) != end; ++i) {
            }
        } else if (c == u'-' && i + 1 < n && statement.at(i + 1) == u'-') {
            for (; i < n && statement.at(i) != u'\n'; ++i) {
            }
        } else if (c == u'/' && i + 1 < n && statement.at(i + 1) == u'*') {
            // An unclosed block comment takes the rest of the text, so the scan ends. Otherwise i
            // lands on the '*', and the two increments move past the '/'.
            i = statement.indexOf(QStringLiteral("*/"), i + 2);
            if (i < 0)
                break;
            ++i;
        } else if (c == u':' && i + 1 < n && (statement.at(i + 1).isLetter() || statement.at(i + 1) == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (statement.at(j).isLetterOrNumber() || statement.at(j) == u'_'))
                ++j;
            names.insert(statement.mid(i, j - i));
            i = j - 1;
        }
    }
    return names;
}

// A misspelled bind name would otherwise run with NULL in its place.
void checkBinds(const QSet<QString>& expected, const QString& statement, const QVariantMap& binds)
{
    QStringList missing;
    QStringList unused;
    for (const QString& name : expected)
        if (!binds.contains(name))
            missing << name;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        if (!expected.contains(it.key()))
            unused << it.key();
    if (missing.isEmpty() && unused.isEmpty())
        return;
    // QSet has no fixed order, so sorting keeps the message the same from run to run.
    missing.sort();
    unused.sort();
    throw std::logic_error(QStringLiteral("placeholders without a value: [%1]; values without a placeholder: [%2]\n%3")
                               .arg(missing.join(u' '), unused.join(u' '), statement.simplified())
                               .toStdString());
}

QString describe(const QSqlError& error, const QString& statement)
{
    // The driver's own text is used when it has one, and the statement follows on a single line.
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text + QStringLiteral("\n\n") + statement.simplified();
}

void checkBinds(const QString& statement, const QVariantMap& binds)
{
    checkBinds(placeholders(statement), statement, binds);
}

} // namespace

QSqlQuery Sql::run(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds)
{
    checkBinds(statement, binds);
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

Sql::Prepared::Prepared(const QSqlDatabase& db, const QString& statement)
    : m_query(db), m_statement(statement), m_placeholders(placeholders(statement))
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement))
        throw DatabaseError(describe(m_query.lastError(), statement));
}

QSqlQuery& Sql::Prepared::run(const QVariantMap& binds)
{
    // Binds are checked against the names scanned once in the constructor, not rescanned on each
    // run.
    checkBinds(m_placeholders, m_statement, binds);
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        m_query.bindValue(it.key(), it.value());
    if (!m_query.exec())
        throw DatabaseError(describe(m_query.lastError(), m_statement));
    // The caller gets the member query itself, so its rows are replaced by the next run().
    return m_query;
}

QSqlQuery Sql::runOnRow(const QSqlDatabase& db, const QString& statement, const QVariantMap& binds)
{
    QSqlQuery query = run(db, statement, binds);
    if (query.numRowsAffected() == 0)
        throw RegistroExcluido();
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
    // An invalid date binds as a null value of string type, so the column gets NULL.
    return value.isValid() ? QVariant(value.toString(Qt::ISODate)) : QVariant(QMetaType::fromType<QString>());
}

QVariant Sql::dateTime(const QDateTime& value)
{
    return value.isValid() ? QVariant(value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                           : QVariant(QMetaType::fromType<QString>());
}

QDate Sql::toDate(const QVariant& value)
{
    // Taking the first ten characters reads both a plain date and the date part of a stored
    // date-time.
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

// A date alone reads as its midnight in UTC, never in the local time zone,
// where that midnight may not exist.
QDateTime Sql::toDateTime(const QVariant& value)
{
    const QString text = value.toString();
    const QDate day = toDate(value);
    if (text.size() <= 10)
        return day.isValid() ? QDateTime(day, QTime(0, 0), Qt::UTC) : QDateTime();
    // A stored date-time is 19 characters: the date, a space at index 10, then HH:mm:ss starting
    // at index 11.
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid() || text.at(10) != QLatin1Char(' '))
        return {};
    // A stamp is this machine's wall clock; a time the local clocks skipped
    // (the first hour of a day summer time began) keeps its fields in UTC.
    const QDateTime local(day, time);
    return local.isValid() ? local : QDateTime(day, time, Qt::UTC);
}
