/*
 * Google Test checks of TDmCnxMain and of the Sql and Transaction helpers over a temporary
 * database. They cover the main connection opening on first use, the errors for an absent
 * TUVRA.ini or an unusable database folder, the per-run history database, and how transactions
 * behave: rollback without a commit, savepoints for nested guards, refused commits and named
 * binds. Tests that point TUVRA_INI at a temporary file unset it again before they end.
 */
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
    // Nothing is connected until CnxMain is first asked for; that call opens the connection.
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
    // The temporary folder is empty, so the file this names does not exist.
    qputenv("TUVRA_INI", dir.filePath(QStringLiteral("TUVRA.ini")).toLocal8Bit());
    ScriptedDialogs dialogs;
    Termination::clear();
    {
        // The connection module only reports; the handler shows it and ends the program.
        TDmCnxMain cnx;
        try {
            cnx.CnxMain();
            ADD_FAILURE() << "connected without TUVRA.ini";
        } catch (const IniAusente& erro) {
            EXPECT_EQ(erro.text(), QStringLiteral("Arquivo TUVRA.INI não encontrado!"));
        }
        // cnxBaseLookup reports an absent TUVRA.ini the same way.
        EXPECT_THROW(cnx.cnxBaseLookup(), IniAusente);
    }
    // Throwing neither asks for the program to end nor shows a dialog; both are left to whoever
    // catches the error.
    EXPECT_FALSE(Termination::requested());
    EXPECT_TRUE(dialogs.shown().isEmpty());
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
    // 4096 bytes of 'x' make a file that exists but is not a database.
    notADatabase.write(QByteArray(4096, 'x'));
    notADatabase.close();

    // The cases are the folder with its separator (the file is found but is not a database), the
    // folder without it, and a folder that does not exist. Each one must give an error naming
    // isrc_db.mdb.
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
        // A failed open leaves the module disconnected.
        EXPECT_FALSE(cnx.conectado());
    }
    qunsetenv("TUVRA_INI");
}

TEST(Conexoes, historyDatabaseLivesInAPrivateFolderForTheRun)
{
    QString file;
    QString folder;
    {
        // The inner braces end cnx's life before the checks below, which require its destructor to
        // have removed both the file and the folder.
        TDmCnxMain cnx;
        file = cnx.arquivoEmbedded();
        folder = cnx.GetTempDirectory();
        ASSERT_TRUE(QFileInfo::exists(file));
        EXPECT_EQ(QFileInfo(file).fileName(), QStringLiteral("historico.kemo"));
        EXPECT_TRUE(folder.endsWith(QLatin1Char('/')));
        EXPECT_EQ(QFileInfo(file).absolutePath() + QLatin1Char('/'), folder);
        // The folder must have no group or other permission bits, so only its owner can reach it.
        EXPECT_EQ(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
                  QFileDevice::Permissions());
        EXPECT_TRUE(cnx.cnxBaseAuxiliar().isOpen());
        // Querying sqlite_master proves that the auxiliary connection is a SQLite database.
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
        // The guard ends without commit, so its destructor rolls back the insert of 1.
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

TEST(Conexoes, writeAimedAtAGoneRowUndoesTheWholeSave)
{
    TempDatabase temp;
    QSqlDatabase db = temp.db();
    Sql::run(db, QStringLiteral("CREATE TABLE t (id INTEGER, v INTEGER)"));
    Sql::run(db, QStringLiteral("INSERT INTO t VALUES (1, 10)"));
    // Outside any transaction, runOnRow on an existing row succeeds and sets v to 11.
    Sql::runOnRow(db, QStringLiteral("UPDATE t SET v = 11 WHERE id = 1"));
    try {
        Transaction transaction(db);
        Sql::run(db, QStringLiteral("INSERT INTO t VALUES (3, 30)"));
        // No row has id 2, so runOnRow throws RegistroExcluido. The guard is destroyed during
        // unwinding and rolls back the insert of row 3; commitOrThrow is never reached.
        Sql::runOnRow(db, QStringLiteral("UPDATE t SET v = 20 WHERE id = :id"), {{QStringLiteral(":id"), 2}});
        transaction.commitOrThrow();
        FAIL() << "an update of no row must throw";
    } catch (const RegistroExcluido& erro) {
        EXPECT_EQ(erro.text(), QStringLiteral("Este registro foi excluído por outra janela ou estação."));
    }
    // Only row 1, with 11, remains, so group_concat gives "11".
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT group_concat(v) FROM t")).toString(), QStringLiteral("11"));
}

TEST(Conexoes, innerGuardIsASavepointThatFailsAlone)
{
    TempDatabase temp;
    QSqlDatabase db = temp.db();
    Sql::run(db, QStringLiteral("CREATE TABLE t (v INTEGER)"));
    const auto soma = [&db] { return Sql::value(db, QStringLiteral("SELECT coalesce(sum(v), 0) FROM t")).toInt(); };
    {
        Transaction outer(db);
        Sql::run(db, QStringLiteral("INSERT INTO t VALUES (1)"));
        try {
            // Opened while outer is active, this guard is nested. When it fails, its destructor
            // undoes only its own work: the 10 goes and the outer 1 stays.
            Transaction inner(db);
            EXPECT_TRUE(inner.nested());
            Sql::run(db, QStringLiteral("INSERT INTO t VALUES (10)"));
            Sql::run(db, QStringLiteral("INSERT INTO nao_existe VALUES (1)"));
            ADD_FAILURE() << "the failing statement did not throw";
        } catch (const DatabaseError&) {
        }
        {
            Transaction inner(db);
            Sql::run(db, QStringLiteral("INSERT INTO t VALUES (100)"));
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    // The failed inner part is gone, the committed one and the outer work stay.
    EXPECT_EQ(soma(), 101);

    // An inner commit is only part of the outer one: rolled back with it.
    {
        Transaction outer(db);
        // The inner commit only releases its savepoint; outer ends without a commit, so the 1000
        // is rolled back with it.
        Transaction inner(db);
        Sql::run(db, QStringLiteral("INSERT INTO t VALUES (1000)"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(soma(), 101);

    // Once every guard has ended, a new one is a real transaction again.
    Transaction again(db);
    EXPECT_FALSE(again.nested());
}

TEST(Conexoes, failedCommitRollsBackAndCarriesTheDatabaseText)
{
    TempDatabase temp;
    QSqlDatabase db = temp.db();
    Sql::run(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    Sql::run(db, QStringLiteral("CREATE TABLE pai (id INTEGER PRIMARY KEY)"));
    // With DEFERRABLE INITIALLY DEFERRED, the foreign key is checked at COMMIT and not at INSERT.
    Sql::run(db, QStringLiteral("CREATE TABLE filho (id INTEGER, pai INTEGER"
                                " REFERENCES pai (id) DEFERRABLE INITIALLY DEFERRED)"));
    const auto filhos = [&db] { return Sql::value(db, QStringLiteral("SELECT count(*) FROM filho")).toInt(); };
    {
        // The deferred check runs at COMMIT, so the commit itself is refused.
        Transaction transaction(db);
        Sql::run(db, QStringLiteral("INSERT INTO filho VALUES (1, 42)"));
        // commit answers false, error() keeps the database's text, and the row is gone afterwards.
        EXPECT_FALSE(transaction.commit());
        EXPECT_TRUE(transaction.error().contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
            << transaction.error().toStdString();
    }
    EXPECT_EQ(filhos(), 0);
    {
        Transaction transaction(db);
        Sql::run(db, QStringLiteral("INSERT INTO filho VALUES (2, 43)"));
        // commitOrThrow turns the same refusal into a DatabaseError.
        EXPECT_THROW(transaction.commitOrThrow(), DatabaseError);
    }
    EXPECT_EQ(filhos(), 0);
    // The connection is usable afterwards.
    Transaction transaction(db);
    Sql::run(db, QStringLiteral("INSERT INTO pai VALUES (42)"));
    Sql::run(db, QStringLiteral("INSERT INTO filho VALUES (3, 42)"));
    EXPECT_TRUE(transaction.commit());
    EXPECT_EQ(filhos(), 1);
    Sql::run(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
}

TEST(Conexoes, bindNamesMustMatchThePlaceholders)
{
    TempDatabase temp;
    QSqlDatabase db = temp.db();
    Sql::run(db, QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT)"));
    struct Caso
    {
        const char* nome;
        QVariantMap binds;
    };
    const QString insert = QStringLiteral("INSERT INTO t VALUES (:a, :b)");
    // A misspelled name, a missing one, an extra unused one and a name without its colon each
    // throw std::logic_error before anything is written, which the count of 0 confirms.
    for (const Caso& caso :
         {Caso{"misspelled", {{QStringLiteral(":a"), 1}, {QStringLiteral(":bb"), QStringLiteral("x")}}},
          Caso{"missing", {{QStringLiteral(":a"), 1}}},
          Caso{"unused",
               {{QStringLiteral(":a"), 1}, {QStringLiteral(":b"), QStringLiteral("x")}, {QStringLiteral(":c"), 3}}},
          Caso{"withoutColon", {{QStringLiteral("a"), 1}, {QStringLiteral(":b"), QStringLiteral("x")}}}}) {
        SCOPED_TRACE(caso.nome);
        EXPECT_THROW(Sql::run(db, insert, caso.binds), std::logic_error);
    }
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT count(*) FROM t")).toInt(), 0);

    // Colons inside quoted text are no placeholders; a name used twice is one.
    Sql::run(db, QStringLiteral("INSERT INTO t VALUES (:a, ':nao' || :a)"), {{QStringLiteral(":a"), 7}});
    // Example: with :a = 7 the row is (7, ':nao7'), and the same bind works in a SELECT.
    EXPECT_EQ(
        Sql::value(db, QStringLiteral("SELECT \"b\" FROM t WHERE a = :a"), {{QStringLiteral(":a"), 7}}).toString(),
        QStringLiteral(":nao7"));
}

} // namespace
