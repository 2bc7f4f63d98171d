/*
 * Builds a throwaway data folder for one test. The constructor writes a TUVRA.ini naming the
 * temporary folder, points TUVRA_INI at it, creates the main database through the schema code, and
 * only then opens the connection module. The destructor drops that module before it restores
 * TUVRA_INI.
 */
#include "TempDatabase.h"

#include "core/IniFile.h"
#include "core/SqliteDatabase.h"
#include "store/Schema.h"

#include <QDir>
#include <stdexcept>

namespace {
const QString creationConnection = QStringLiteral("TempDatabase-create");
}

TempDatabase::TempDatabase()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // Whether the variable was set is kept apart from its value, so the destructor can unset it
    // instead of setting it empty.
    m_hadIni = qEnvironmentVariableIsSet("TUVRA_INI");
    m_previousIni = qgetenv("TUVRA_INI");

    IniFile ini(iniPath());
    ini.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), folder());
    qputenv("TUVRA_INI", iniPath().toLocal8Bit());

    QString error;
    {
        QSqlDatabase created = SqliteDatabase::open(creationConnection, mainDatabasePath(),
                                                    SqliteDatabase::Criacao::CriarSeAusente, &error);
        if (!created.isOpen() || !Schema::criar(created, &error))
            throw std::runtime_error(error.toStdString());
    }
    // The connection is removed only after the block has ended, so no QSqlDatabase handle to it is
    // still alive.
    SqliteDatabase::close(creationConnection);
    m_cnx = std::make_unique<TDmCnxMain>();
}

TempDatabase::~TempDatabase()
{
    m_cnx.reset();
    if (m_hadIni)
        qputenv("TUVRA_INI", m_previousIni);
    else
        qunsetenv("TUVRA_INI");
}

QString TempDatabase::folder() const
{
    return QDir(m_dir.path()).absolutePath() + QLatin1Char('/');
}

QString TempDatabase::iniPath() const
{
    return folder() + QStringLiteral("TUVRA.ini");
}

QString TempDatabase::mainDatabasePath() const
{
    return folder() + QStringLiteral("isrc_db.mdb");
}
