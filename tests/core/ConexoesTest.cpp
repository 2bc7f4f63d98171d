#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/Termination.h"
#include "core/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Conexoes, mainConnectionOpensOnFirstUse)
{
    TempDatabase temp;
    EXPECT_FALSE(temp.cnx().conectado());
    EXPECT_TRUE(temp.cnx().CnxMain().isOpen());
    EXPECT_TRUE(temp.cnx().conectado());
    temp.cnx().DesconectarBanco();
    EXPECT_FALSE(temp.cnx().conectado());
    temp.cnx().ConectarBanco();
    EXPECT_TRUE(temp.cnx().conectado());
}

TEST(Conexoes, missingIniStopsTheOperationAndEndsTheProgram)
{
    QTemporaryDir dir;
    qputenv("TUVRA_INI", dir.filePath(QStringLiteral("TUVRA.ini")).toLocal8Bit());
    ScriptedDialogs dialogs;
    Termination::clear();
    {
        TDmCnxMain cnx;
        EXPECT_THROW(cnx.CnxMain(), SilentAbort);
        EXPECT_THROW(cnx.cnxBaseLookup(), SilentAbort);
    }
    EXPECT_TRUE(Termination::requested());
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Arquivo TUVRA.INI não encontrado!"));
    Termination::clear();
    qunsetenv("TUVRA_INI");
}

// The folder is written with its trailing separator; without it the file name runs into the folder's name.
TEST(Conexoes, badDatabaseFoldersGiveAClearError)
{
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("TUVRA.ini"));
    qputenv("TUVRA_INI", iniPath.toLocal8Bit());
    QFile notADatabase(dir.filePath(QStringLiteral("isrc_db.mdb")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();

    const QString cases[] = {dir.path() + QLatin1Char('/'), dir.path(), dir.path() + QStringLiteral("/nao-existe/")};
    for (const QString& folder : cases) {
        IniFile(iniPath).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), folder);
        TDmCnxMain cnx;
        try {
            cnx.CnxMain();
            ADD_FAILURE() << "opened " << folder.toStdString();
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.text().contains(QStringLiteral("isrc_db.mdb"))) << error.text().toStdString();
        }
        EXPECT_FALSE(cnx.conectado());
    }
    qunsetenv("TUVRA_INI");
}

TEST(Conexoes, historyDatabaseLivesInAPrivateFolderForTheRun)
{
    QString file;
    QString folder;
    {
        TDmCnxMain cnx;
        file = cnx.arquivoEmbedded();
        folder = cnx.GetTempDirectory();
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("historico.kemo"));
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
        EXPECT_EQ(QFileInfo(file).absolutePath() + QLatin1Char('/'), folder);
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFileDevice::Permissions());
        EXPECT_TRUE(cnx.cnxBaseAuxiliar().isOpen());
        EXPECT_TRUE(Sql::exists(cnx.cnxBaseAuxiliar(), QStringLiteral("SELECT 1 FROM sqlite_master")));
    }
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(Conexoes, transactionRollsBackUnlessCommitted)
{
    TempDatabase temp;
    QSqlDatabase db = temp.db();
    Sql::run(db, QStringLiteral("CREATE TABLE t (v INTEGER)"));
    {
        Transaction transaction(db);
        Sql::run(db, QStringLiteral("INSERT INTO t VALUES (1)"));
    }
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);
    {
        Transaction transaction(db);
        Sql::run(db, QStringLiteral("INSERT INTO t VALUES (2)"));
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT sum(v) FROM t")).toInt(), 2);
    EXPECT_THROW(Sql::run(db, QStringLiteral("INSERT INTO nao_existe VALUES (1)")), DatabaseError);
}

} // namespace
