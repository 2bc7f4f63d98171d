#pragma once

#include <QSqlDatabase>
#include <QString>

// Opens a transaction on a connection and rolls it back when the guard goes
// out of scope before commit() succeeded, so an early return or an exception
// never leaves half a save behind.
//
// Guards nest: a guard opened while another is open on the same connection
// is a SAVEPOINT. Its commit releases the savepoint (the work becomes part of
// the outer transaction); without a commit only its own work is undone and the
// outer guard goes on. Only the outermost commit reaches the file.
class Transaction
{
public:
    // Throws DatabaseError when the transaction cannot begin.
    explicit Transaction(QSqlDatabase db);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the database refused the commit; the guard has then rolled
    // back and error() holds the database's text.
    [[nodiscard]] bool commit();
    // commit(), throwing DatabaseError with the database's text when it fails.
    void commitOrThrow();

    QString error() const { return m_error; }
    bool nested() const { return m_depth > 1; }

private:
    void rollback();

    QSqlDatabase m_db;
    QString m_savepoint;
    QString m_error;
    int m_depth = 0;
    bool m_open = false;
};
