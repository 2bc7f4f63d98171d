#pragma once

#include "core/DmCnxMain.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// A data folder of its own for one test: a TUVRA.ini (named through
// TUVRA_INI) pointing at a temporary folder that holds a fresh isrc_db.mdb
// made by the real schema code, and the connection module over it.
class TempDatabase
{
public:
    TempDatabase();
    ~TempDatabase();

    TempDatabase(const TempDatabase&) = delete;
    TempDatabase& operator=(const TempDatabase&) = delete;

    QSqlDatabase db() { return m_cnx->CnxMain(); }
    TDmCnxMain& cnx() { return *m_cnx; }
    // Folder with trailing separator, as TUVRA.ini names it.
    QString folder() const;
    QString iniPath() const;
    QString mainDatabasePath() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_previousIni;
    bool m_hadIni = false;
    std::unique_ptr<TDmCnxMain> m_cnx;
};
