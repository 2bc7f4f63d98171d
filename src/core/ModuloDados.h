#pragma once

#include <QSqlDatabase>
#include <QString>

// What every data module shares: the connection it works on. A module built
// without one works on the program's main connection (CnxMain), opened on
// first use; the upgrade, the restore, the import and the tests hand it
// another database.
class ModuloDados
{
public:
    explicit ModuloDados(QSqlDatabase db = {}) : m_db(std::move(db)) {}

    // The connection given at construction, else CnxMain.
    QSqlDatabase db() const;
    // Next value of a named counter on this module's connection.
    int proximoId(const QString& nomeObjeto) const;

private:
    QSqlDatabase m_db;
};
