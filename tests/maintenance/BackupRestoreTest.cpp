#include "ArquivosZip.h"
#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/BancoJet.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "maintenance/DmBackupRestore.h"
#include "store/DmConversaoJet.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return {};
    return arquivo.readAll();
}

void escreve(const QString& caminho, const QByteArray& dados)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(dados);
}

// The database as the sqlite3 tool writes it out.
QString dump(const QString& banco)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {banco, QStringLiteral(".dump")});
    if (!sqlite.waitForFinished() || sqlite.exitCode() != 0)
        return QStringLiteral("<sqlite3 falhou>");
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

QStringList arquivosDa(const QString& pasta)
{
    return QDir(pasta).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDir::Name);
}

// A database made by the schema code, elsewhere: the content of a good backup.
QByteArray bancoNovo(const QString& pasta, const QString& pessoa)
{
    const QString caminho = QDir(pasta).filePath(QStringLiteral("novo.mdb"));
    const QString conexao = QStringLiteral("BackupRestoreTest-novo");
    {
        QString erro;
        QSqlDatabase db = SqliteDatabase::open(conexao, caminho, SqliteDatabase::Criacao::CriarSeAusente, &erro);
        if (!db.isOpen() || !Schema::criar(db, &erro))
            return {};
        Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), pessoa}});
    }
    SqliteDatabase::close(conexao);
    const QByteArray dados = conteudo(caminho);
    QFile::remove(caminho);
    return dados;
}

// Runs in an empty folder of its own, so anything written to the current folder shows.
class PastaCorrente
{
public:
    PastaCorrente() : m_anterior(QDir::currentPath()) { QDir::setCurrent(m_pasta.path()); }
    ~PastaCorrente() { QDir::setCurrent(m_anterior); }
    QStringList arquivos() const { return arquivosDa(m_pasta.path()); }

private:
    QTemporaryDir m_pasta;
    QString m_anterior;
};

class BackupRestore : public FixtureDados
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 tool is not installed";
        ASSERT_TRUE(saida.isValid());
        Cadastro::pessoa(m_banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
        escreve(lookup(), "lookup original");
    }

    QString lookup() const { return m_banco.folder() + QStringLiteral("isrc_db_lookup.mdb"); }
    QString copia(const QString& nome = QStringLiteral("backup_isrc.bak")) const { return saida.filePath(nome); }
    int pessoas() { return Cadastro::conta(m_banco.db(), QStringLiteral("ISRC_pessoa_tb")); }

    QTemporaryDir saida;
    TDmBackupRestore dm;
};

TEST_F(BackupRestore, RestoringABackupBringsBackItsContentAndWritesNothingElse)
{
    PastaCorrente corrente;
    QString erro;
    const QString antes = dump(m_banco.mainDatabasePath());
    ASSERT_TRUE(dm.Backup(copia(), &erro)) << erro.toStdString();
    EXPECT_EQ(ArquivosZip::nomes(copia()), QStringList{QStringLiteral("isrc_db.mdb")});
    EXPECT_TRUE(ArquivosZip::tudoDeflate(copia()));
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), copia()});
        ASSERT_TRUE(unzip.waitForFinished());
        EXPECT_EQ(unzip.readAllStandardOutput(), QByteArray("isrc_db.mdb\n"));
    }

    Cadastro::pessoa(m_banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    ASSERT_EQ(pessoas(), 2);
    ASSERT_NE(dump(m_banco.mainDatabasePath()), antes);

    const QStringList pastaAntes = arquivosDa(m_banco.folder());
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    EXPECT_EQ(dump(m_banco.mainDatabasePath()), antes);
    EXPECT_EQ(arquivosDa(m_banco.folder()), pastaAntes);
    EXPECT_EQ(conteudo(lookup()), QByteArray("lookup original"));
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});
    EXPECT_TRUE(corrente.arquivos().isEmpty()) << corrente.arquivos().join(u' ').toStdString();
    // The connection opens again on the restored file.
    EXPECT_EQ(pessoas(), 1);
}

struct ArquivoHostil
{
    const char* caso;
    // Writes the archive at the path given; `pasta` is scratch room outside the data folder.
    std::function<void(const QString& arquivo, const QString& pasta, const QString& copiaBoa)> faz;
};

class RestoreRecusado : public BackupRestore, public testing::WithParamInterface<ArquivoHostil>
{
};

TEST_P(RestoreRecusado, LeavesTheLiveDatabaseByteIdentical)
{
    QString erro;
    ASSERT_TRUE(dm.Backup(copia(QStringLiteral("boa.bak")), &erro)) << erro.toStdString();
    const QString hostil = copia(QStringLiteral("hostil.bak"));
    QTemporaryDir rascunho;
    GetParam().faz(hostil, rascunho.path(), copia(QStringLiteral("boa.bak")));

    PastaCorrente corrente;
    m_banco.cnx().DesconectarBanco();
    const QByteArray bytesAntes = conteudo(m_banco.mainDatabasePath());
    const QStringList pastaAntes = arquivosDa(m_banco.folder());
    const QByteArray iniAntes = conteudo(m_banco.iniPath());

    EXPECT_FALSE(dm.Restore(hostil, m_banco.folder(), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), bytesAntes);
    EXPECT_EQ(arquivosDa(m_banco.folder()), pastaAntes);
    EXPECT_EQ(conteudo(m_banco.iniPath()), iniAntes);
    EXPECT_EQ(conteudo(lookup()), QByteArray("lookup original"));
    EXPECT_TRUE(corrente.arquivos().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QDir(m_banco.folder()).filePath(QStringLiteral("../../evil"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(rascunho.path()).filePath(QStringLiteral("isrc_db.mdb"))));
    EXPECT_EQ(pessoas(), 1);
}

const QByteArray textoSimples = QByteArrayLiteral("isto não é um banco de dados\n");

INSTANTIATE_TEST_SUITE_P(
    ArquivosHostis, RestoreRecusado,
    testing::Values(
        ArquivoHostil{"NaoEZip", [](const QString& a, const QString&, const QString&) { escreve(a, textoSimples); }},
        ArquivoHostil{"Truncado",
                      [](const QString& a, const QString&, const QString& boa) {
                          const QByteArray dados = conteudo(boa);
                          escreve(a, dados.left(dados.size() / 2));
                      }},
        ArquivoHostil{"ByteTrocado",
                      [](const QString& a, const QString&, const QString& boa) {
                          QByteArray dados = conteudo(boa);
                          // Inside the compressed data: past the local header (30 bytes) and the name.
                          dados[30 + 11 + 200] = static_cast<char>(dados[30 + 11 + 200] ^ 0x5A);
                          escreve(a, dados);
                      }},
        ArquivoHostil{"SobeDePasta",
                      [](const QString& a, const QString& p, const QString&) {
                          ArquivosZip::grava(a, {{QStringLiteral("../../evil"), bancoNovo(p, QStringLiteral("X"))}});
                      }},
        ArquivoHostil{"CaminhoAbsoluto",
                      [](const QString& a, const QString& p, const QString&) {
                          ArquivosZip::grava(a, {{QDir(p).filePath(QStringLiteral("isrc_db.mdb")),
                                                  bancoNovo(p, QStringLiteral("X"))}});
                      }},
        ArquivoHostil{
            "SoDentroDePasta",
            [](const QString& a, const QString& p, const QString&) {
                ArquivosZip::grava(a, {{QStringLiteral("backup/isrc_db.mdb"), bancoNovo(p, QStringLiteral("X"))}});
            }},
        ArquivoHostil{"TextoComONomeDoBanco",
                      [](const QString& a, const QString&, const QString&) {
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), textoSimples}});
                      }},
        ArquivoHostil{"OutroBancoSqlite",
                      [](const QString& a, const QString& p, const QString&) {
                          const QString outro = QDir(p).filePath(QStringLiteral("outro.db"));
                          QProcess::execute(QStringLiteral("sqlite3"),
                                            {outro, QStringLiteral("CREATE TABLE notas (texto TEXT);")});
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), conteudo(outro)}});
                      }},
        ArquivoHostil{"BancoCortado",
                      [](const QString& a, const QString& p, const QString&) {
                          const QByteArray dados = bancoNovo(p, QStringLiteral("X"));
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), dados.left(dados.size() / 2)}});
                      }}),
    [](const testing::TestParamInfo<ArquivoHostil>& caso) { return std::string(caso.param.caso); });

TEST_F(BackupRestore, RestoresOnlyTheDatabaseOfAnArchiveThatCarriesMore)
{
    QTemporaryDir rascunho;
    const QByteArray outro = bancoNovo(rascunho.path(), QStringLiteral("PESSOA DA CÓPIA"));
    ArquivosZip::grava(copia(), {{QStringLiteral("TUVRA.ini"), QByteArrayLiteral("[DATABASEDIR]\nDATABASE=/\n")},
                                 {QStringLiteral("isrc_db_lookup.mdb"), QByteArrayLiteral("lookup falso")},
                                 {QStringLiteral("isrc_db.mdb"), outro}});
    const QByteArray iniAntes = conteudo(m_banco.iniPath());
    QString erro;
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), outro);
    EXPECT_EQ(conteudo(m_banco.iniPath()), iniAntes);
    EXPECT_EQ(conteudo(lookup()), QByteArray("lookup original"));
}

TEST_F(BackupRestore, AcceptsADatabaseOfTheWindowsReleases)
{
    // A Jet 4 header page; the conversion happens when the program next starts.
    QByteArray jet(4096 * 2, '\0');
    jet.replace(0, 4, QByteArrayLiteral("\x00\x01\x00\x00"));
    jet.replace(4, 15, QByteArrayLiteral("Standard Jet DB"));
    jet[0x14] = 1;
    ArquivosZip::grava(copia(), {{QStringLiteral("isrc_db.mdb"), jet}});
    QString erro;
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), jet);
}

TEST_F(BackupRestore, AJetBackupIsConvertedAtTheNextConnectionWithTheOriginalKept)
{
    const QString fixture = QStringLiteral(TUVRA_JET_FIXTURES "/DateTestDatabase.mdb");
    if (!QFileInfo::exists(fixture))
        GTEST_SKIP() << "Arquivo de teste ausente (a pasta ../shared/fixtures/jet não existe aqui): "
                     << fixture.toStdString();
    const QByteArray jet = conteudo(fixture);
    ArquivosZip::grava(copia(), {{QStringLiteral("isrc_db.mdb"), jet}});
    QString erro;
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();

    BancoJet::registraConversor([](const QString& arquivo, BancoJet::Papel) { TDmConversaoJet(arquivo).converte(); });
    EXPECT_EQ(Cadastro::conta(m_banco.db(), QStringLiteral("DateTest")), 6);
    BancoJet::registraConversor({});
    EXPECT_TRUE(conteudo(m_banco.mainDatabasePath()).startsWith("SQLite format 3"));
    EXPECT_EQ(conteudo(m_banco.folder() + QStringLiteral("isrc_db.jet.mdb")), jet);
}

TEST_F(BackupRestore, RefusesWhileAJournalLiesBesideTheDatabase)
{
    QString erro;
    ASSERT_TRUE(dm.Backup(copia(), &erro));
    for (const QString& sufixo : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        SCOPED_TRACE(sufixo.toStdString());
        m_banco.cnx().DesconectarBanco();
        const QByteArray antes = conteudo(m_banco.mainDatabasePath());
        escreve(m_banco.mainDatabasePath() + sufixo, "pendente");
        EXPECT_FALSE(dm.Restore(copia(), m_banco.folder(), &erro));
        EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), antes);
        QFile::remove(m_banco.mainDatabasePath() + sufixo);
    }
}

TEST_F(BackupRestore, ABackupThatFailsHalfWayKeepsTheOlderOne)
{
    QString erro;
    ASSERT_TRUE(dm.Backup(copia(), &erro)) << erro.toStdString();
    const QByteArray antiga = conteudo(copia());
    // Enough data for the archive to be written in many steps.
    Sql::run(m_banco.db(), QStringLiteral("CREATE TABLE lastro (dados BLOB)"));
    Sql::run(m_banco.db(), QStringLiteral("INSERT INTO lastro VALUES (randomblob(1000000))"));

    double alcancado = 0;
    EXPECT_FALSE(dm.Backup(copia(), &erro, [&alcancado](double fracao) {
        alcancado = fracao;
        return fracao < 0.5;
    }));
    EXPECT_GE(alcancado, 0.5);
    EXPECT_EQ(conteudo(copia()), antiga);
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});

    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(dm.Backup(saida.filePath(QStringLiteral("nada/backup.bak")), &erro));
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});
}

} // namespace
