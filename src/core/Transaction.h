#pragma once

#include <QSqlDatabase>

// Opens a transaction on a connection and rolls it back when the guard goes
// out of scope before commit() succeeded, so an early return or an exception
// never leaves half a save behind.
class Transaction
{
public:
    // Throws DatabaseError when the transaction cannot begin.
    explicit Transaction(QSqlDatabase db);
    ~Transaction();

    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // False when the database refused the commit; the guard has then rolled back.
    [[nodiscard]] bool commit();

private:
    QSqlDatabase m_db;
    bool m_open = false;
};
