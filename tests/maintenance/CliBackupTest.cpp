/*
 * Runs the TUVRA_CLI executable, given as a path macro, against a TempDatabase whose INI is passed
 * with --ini. It checks that backup and restore work from the command line, that an existing
 * backup is kept unless --overwrite is given, and that a file which is not a backup fails cleanly.
 * It also checks that the program's own files are refused as destinations even with --overwrite.
 * Each CLI call is a separate process, so the test closes its own connection before calling it.
 */
#include "Cadastro.h"
#include "TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Resultado
{
    int status;
    QString saida;
    QString erros;
};

Resultado cli(const QStringList& argumentos)
{
    QProcess processo;
    processo.start(QStringLiteral(TUVRA_CLI), argumentos);
    processo.waitForFinished();
    // A crash or kill gives status -1 instead of an exit code. waitForFinished waits at most Qt's
    // default 30 s.
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}

QString dump(const QString& banco)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {banco, QStringLiteral(".dump")});
    sqlite.waitForFinished();
    // Gives empty text if sqlite3 fails; the first test skips when the tool is absent.
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

TEST(CliBackup, BacksUpAndRestoresTheDatabaseTheIniNames)
{
    if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
        GTEST_SKIP() << "the sqlite3 tool is not installed";
    TempDatabase banco;
    QTemporaryDir saida;
    Cadastro::pessoa(banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
    // Closed before each CLI call, so the test's connection is not open on the file the other
    // process reads or replaces.
    banco.cnx().DesconectarBanco();
    const QString copia = saida.filePath(QStringLiteral("copia.bak"));
    const QString ini = QStringLiteral("--ini=") + banco.iniPath();
    const QString antes = dump(banco.mainDatabasePath());

    Resultado r = cli({QStringLiteral("backup"), ini, copia});
    ASSERT_EQ(r.status, 0) << r.erros.toStdString();

    // An existing file stays as it is unless the command is told to replace it.
    const QByteArray primeira = conteudo(copia);
    r = cli({QStringLiteral("backup"), ini, copia});
    // Without --overwrite, an existing destination is an error and the file keeps its bytes.
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Arquivo já existe"))) << r.erros.toStdString();
    EXPECT_EQ(conteudo(copia), primeira);

    Cadastro::pessoa(banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    banco.cnx().DesconectarBanco();
    ASSERT_NE(dump(banco.mainDatabasePath()), antes);

    r = cli({QStringLiteral("restore"), ini, copia});
    ASSERT_EQ(r.status, 0) << r.erros.toStdString();
    // The restore brings back the state before the second person was added.
    EXPECT_EQ(dump(banco.mainDatabasePath()), antes);

    // A file that is no backup: a failure, and the database stays.
    QFile lixo(saida.filePath(QStringLiteral("lixo.bak")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write("nada");
    lixo.close();
    // The database's bytes, to show the failed restore leaves them untouched.
    const QByteArray bytes = conteudo(banco.mainDatabasePath());
    r = cli({QStringLiteral("restore"), ini, lixo.fileName()});
    EXPECT_NE(r.status, 0);
    EXPECT_TRUE(r.erros.contains(QStringLiteral("Não foi possível restaurar a cópia de segurança!")));
    EXPECT_EQ(conteudo(banco.mainDatabasePath()), bytes);

    // With --overwrite, the same existing destination is accepted.
    r = cli({QStringLiteral("backup"), ini, QStringLiteral("--overwrite"), copia});
    EXPECT_EQ(r.status, 0) << r.erros.toStdString();
}

// `backup --overwrite` onto the database, its lookup or the configuration,
// named straight or through a link: refused with the reason, nothing written.
TEST(CliBackup, NeverWritesOverTheProgramsOwnFiles)
{
    TempDatabase banco;
    QTemporaryDir ligacoes;
    const QString lookup = banco.folder() + QStringLiteral("isrc_db_lookup.mdb");
    {
        QFile arquivo(lookup);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // Known lookup content, compared after each refused backup.
        arquivo.write("lookup original");
    }
    const QString ligacao = ligacoes.filePath(QStringLiteral("copia.bak"));
    // A link to the live database, so a destination that only reaches the database through a link
    // is also refused.
    ASSERT_TRUE(QFile::link(banco.mainDatabasePath(), ligacao));
    banco.cnx().DesconectarBanco();
    const QString ini = QStringLiteral("--ini=") + banco.iniPath();
    const struct
    {
        QString destino;
        QString protegido;
    } casos[] = {
        {banco.mainDatabasePath(), banco.mainDatabasePath()},
        {ligacao, banco.mainDatabasePath()},
        {lookup, lookup},
        {banco.iniPath(), banco.iniPath()},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.destino.toStdString());
        const QByteArray antes = conteudo(caso.protegido);
        const Resultado r = cli({QStringLiteral("backup"), ini, QStringLiteral("--overwrite"), caso.destino});
        // Exactly 1 is the exit status expected for this refusal.
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.erros.contains(QStringLiteral("A cópia de segurança não pode ser gravada sobre")))
            << r.erros.toStdString();
        EXPECT_EQ(conteudo(caso.protegido), antes);
        // The link is still a link, neither replaced nor followed by a write.
        EXPECT_TRUE(QFileInfo(ligacao).isSymLink());
    }
}

} // namespace
