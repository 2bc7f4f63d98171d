/*
 * Guards a unit of work on a connection, nesting by connection name through the shared depths()
 * table. The first guard on a connection opens a real transaction, and any guard opened while
 * another is open uses a savepoint instead. commit() commits or releases and rolls back on
 * failure. The destructor rolls back a guard that was never committed, so a thrown exception
 * undoes its work.
 */
#include "core/Transaction.h"

#include "core/Errors.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Open guards per connection; every guard lives on the thread of its connection.
QHash<QString, int>& depths()
{
    static QHash<QString, int> open;
    return open;
}

QString databaseText(const QSqlError& error)
{
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

// Savepoint names come from the nesting depth only.
bool exec(const QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    if (error)
        *error = databaseText(query.lastError());
    return false;
}

} // namespace

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    int& depth = depths()[m_db.connectionName()];
    if (depth == 0) {
        if (!m_db.transaction())
            throw DatabaseError(databaseText(m_db.lastError()));
    } else {
        // The name comes from the depth before this guard: the outer guard takes the depth from 0
        // to 1, and the next guard opens tuvra_sp1 and sets the depth to 2.
        m_savepoint = QStringLiteral("tuvra_sp%1").arg(depth);
        QString error;
        if (!exec(m_db, QStringLiteral("SAVEPOINT ") + m_savepoint, &error))
            throw DatabaseError(error);
    }
    m_depth = ++depth;
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        rollback();
}

void Transaction::rollback()
{
    m_open = false;
    // ROLLBACK TO undoes the work but leaves the savepoint open, and RELEASE then removes it from
    // the stack.
    if (m_savepoint.isEmpty())
        m_db.rollback();
    else if (exec(m_db, QStringLiteral("ROLLBACK TO ") + m_savepoint, nullptr))
        exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, nullptr);
    int& depth = depths()[m_db.connectionName()];
    depth = m_depth - 1;
    if (depth == 0)
        depths().remove(m_db.connectionName());
}

bool Transaction::commit()
{
    if (!m_open) {
        m_error = QStringLiteral("transaction already ended");
        return false;
    }
    bool ok = false;
    if (m_savepoint.isEmpty()) {
        ok = m_db.commit();
        if (!ok)
            m_error = databaseText(m_db.lastError());
    } else {
        ok = exec(m_db, QStringLiteral("RELEASE ") + m_savepoint, &m_error);
    }
    if (!ok) {
        rollback();
        return false;
    }
    m_open = false;
    int& depth = depths()[m_db.connectionName()];
    depth = m_depth - 1;
    if (depth == 0)
        depths().remove(m_db.connectionName());
    return true;
}

void Transaction::commitOrThrow()
{
    if (!commit())
        throw DatabaseError(m_error);
}
