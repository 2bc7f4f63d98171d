/*
 * Tests TDmBackupRestore's Backup and Restore against the data folder that FixtureDados provides.
 * Each refused operation must leave the live database, its folder, the configuration, the lookup
 * file, the output folder and the current folder exactly as they were, and a good backup must
 * round-trip. Helpers read and write whole files, dump a database through the sqlite3 tool, list
 * folders, and build fresh program databases or a bare Jet header. The BackupRestore fixture seeds
 * one person and a lookup file with known text that later checks compare against. RestoreRecusado
 * runs one refused restore for each hostile archive listed in INSTANTIATE_TEST_SUITE_P.
 */
#include "ArquivosZip.h"
#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "maintenance/DmBackupRestore.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A missing or unreadable file gives an empty array, so callers compare contents without checking
// for errors.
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
    // ASSERT_TRUE inside a void helper returns only from the helper; the calling test carries on.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(dados);
}

// The database as the sqlite3 tool writes it out.
QString dump(const QString& banco)
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {banco, QStringLiteral(".dump")});
    // waitForFinished waits at most Qt's default 30 s. On a timeout or a nonzero exit, a fixed
    // marker text is returned in place of a dump.
    if (!sqlite.waitForFinished() || sqlite.exitCode() != 0)
        return QStringLiteral("<sqlite3 falhou>");
    return QString::fromUtf8(sqlite.readAllStandardOutput());
}

QStringList arquivosDa(const QString& pasta)
{
    // Hidden and system entries are listed too, sorted by name. A leftover journal, temporary or
    // dot file beside the database therefore makes two listings differ.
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
        // The QSqlDatabase handle lives only inside this block, so it is gone before the
        // connection named conexao is closed below.
        QSqlDatabase db = SqliteDatabase::open(conexao, caminho, SqliteDatabase::Criacao::CriarSeAusente, &erro);
        if (!db.isOpen() || !Schema::criar(db, &erro))
            return {};
        Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), pessoa}});
    }
    SqliteDatabase::close(conexao);
    const QByteArray dados = conteudo(caminho);
    // The scratch file is removed so that only its bytes leave the function, and each call can
    // reuse the name novo.mdb.
    QFile::remove(caminho);
    return dados;
}

// A database file of the shared Access fixtures; empty when the folder is not there.
QByteArray fixtureJet(const char* nome)
{
    // TUVRA_JET_FIXTURES is a path macro. A missing file reads as an empty array, which the Access
    // cases turn into a skip.
    return conteudo(QStringLiteral(TUVRA_JET_FIXTURES "/") + QString::fromLatin1(nome));
}

const char* const semFixtures = "Arquivos de teste do Access ausentes (a pasta ../shared/fixtures/jet não existe aqui)";

// A Jet 4 header page and one empty page: a Jet file by its header, and nothing more.
QByteArray soCabecalhoJet()
{
    // Two 4096-byte pages of zeros, of which only the start of the first is filled in below.
    QByteArray jet(4096 * 2, '\0');
    jet.replace(0, 4, QByteArrayLiteral("\x00\x01\x00\x00"));
    jet.replace(4, 15, QByteArrayLiteral("Standard Jet DB"));
    jet[0x14] = 1;
    return jet;
}

// Runs in an empty folder of its own, so anything written to the current folder shows.
class PastaCorrente
{
public:
    // m_pasta is declared before m_anterior, so the temporary folder exists before the old current
    // folder is saved and the switch is made.
    PastaCorrente() : m_anterior(QDir::currentPath()) { QDir::setCurrent(m_pasta.path()); }
    // The destructor body runs before m_pasta is destroyed, so the old folder is current again
    // before the temporary one is deleted.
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
        // GTEST_SKIP inside SetUp also skips the test body.
        if (QStandardPaths::findExecutable(QStringLiteral("sqlite3")).isEmpty())
            GTEST_SKIP() << "the sqlite3 tool is not installed";
        ASSERT_TRUE(saida.isValid());
        // The single person every test starts with; pessoas() still expects 1 after any refused
        // restore.
        Cadastro::pessoa(m_banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
        // Known lookup text. It is compared after each operation to show that neither backup nor
        // restore ever overwrites the lookup file.
        escreve(lookup(), "lookup original");
    }

    QString lookup() const { return m_banco.folder() + QStringLiteral("isrc_db_lookup.mdb"); }
    QString copia(const QString& nome = QStringLiteral("backup_isrc.bak")) const { return saida.filePath(nome); }
    int pessoas() { return Cadastro::conta(m_banco.db(), QStringLiteral("ISRC_pessoa_tb")); }

    // Output folder for backups, kept apart from the data folder so that its listing reveals any
    // stray file.
    QTemporaryDir saida;
    TDmBackupRestore dm;
};

TEST_F(BackupRestore, RestoringABackupBringsBackItsContentAndWritesNothingElse)
{
    // Created before anything runs, so a file that Backup or Restore drops into the current folder
    // shows up in corrente.arquivos().
    PastaCorrente corrente;
    QString erro;
    const QString antes = dump(m_banco.mainDatabasePath());
    ASSERT_TRUE(dm.Backup(copia(), &erro)) << erro.toStdString();
    EXPECT_EQ(ArquivosZip::nomes(copia()), QStringList{QStringLiteral("isrc_db.mdb")});
    EXPECT_TRUE(ArquivosZip::tudoDeflate(copia()));
    // unzip -Z1 prints one entry name per line, giving a second reader's view of the archive
    // besides libzip's.
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty()) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-Z1"), copia()});
        ASSERT_TRUE(unzip.waitForFinished());
        EXPECT_EQ(unzip.readAllStandardOutput(), QByteArray("isrc_db.mdb\n"));
    }

    // A change made after the backup, so the dump differs and the restore below has something to
    // undo.
    Cadastro::pessoa(m_banco.db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    ASSERT_EQ(pessoas(), 2);
    ASSERT_NE(dump(m_banco.mainDatabasePath()), antes);

    // The listing is taken before restoring, to show the restore neither adds nor removes files in
    // the data folder.
    const QStringList pastaAntes = arquivosDa(m_banco.folder());
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    EXPECT_EQ(dump(m_banco.mainDatabasePath()), antes);
    EXPECT_EQ(arquivosDa(m_banco.folder()), pastaAntes);
    EXPECT_EQ(conteudo(lookup()), QByteArray("lookup original"));
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});
    EXPECT_TRUE(corrente.arquivos().isEmpty()) << corrente.arquivos().join(u' ').toStdString();
    // Nothing of this run may reach the restored file: the connection stays closed.
    EXPECT_THROW(m_banco.db(), DatabaseError);
    EXPECT_FALSE(m_banco.cnx().conectado());
    EXPECT_EQ(dump(m_banco.mainDatabasePath()), antes);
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
    // faz writes the hostile archive. A GTEST_SKIP inside the lambda returns only from the lambda,
    // hence the IsSkipped check that follows.
    GetParam().faz(hostil, rascunho.path(), copia(QStringLiteral("boa.bak")));
    if (IsSkipped())
        return;

    PastaCorrente corrente;
    // Disconnected before the bytes are read, so the file on disk is final for the byte-by-byte
    // comparison.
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
    // The place an entry named ../../evil would land if its path were followed from the data
    // folder.
    EXPECT_FALSE(QFileInfo::exists(QDir(m_banco.folder()).filePath(QStringLiteral("../../evil"))));
    // The place the CaminhoAbsoluto entry's absolute name points to.
    EXPECT_FALSE(QFileInfo::exists(QDir(rascunho.path()).filePath(QStringLiteral("isrc_db.mdb"))));
    // Still only the person from SetUp: nothing from the hostile archive reached the database.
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
                          // Half of a good archive, cut off at the end, where the ZIP central
                          // directory lies.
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
                          // An entry name that climbs two folders up, carrying a valid program
                          // database as content.
                          ArquivosZip::grava(a, {{QStringLiteral("../../evil"), bancoNovo(p, QStringLiteral("X"))}});
                      }},
        ArquivoHostil{"CaminhoAbsoluto",
                      [](const QString& a, const QString& p, const QString&) {
                          // An absolute entry name pointing into the scratch folder, where the
                          // check above looks for it.
                          ArquivosZip::grava(a, {{QDir(p).filePath(QStringLiteral("isrc_db.mdb")),
                                                  bancoNovo(p, QStringLiteral("X"))}});
                      }},
        ArquivoHostil{
            "SoDentroDePasta",
            [](const QString& a, const QString& p, const QString&) {
                // The right file name, but only inside a folder of the archive, with nothing at
                // the top level.
                ArquivosZip::grava(a, {{QStringLiteral("backup/isrc_db.mdb"), bancoNovo(p, QStringLiteral("X"))}});
            }},
        ArquivoHostil{"TextoComONomeDoBanco",
                      [](const QString& a, const QString&, const QString&) {
                          // The right name with content that is not a database.
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), textoSimples}});
                      }},
        ArquivoHostil{"OutroBancoSqlite",
                      [](const QString& a, const QString& p, const QString&) {
                          const QString outro = QDir(p).filePath(QStringLiteral("outro.db"));
                          // A valid SQLite database whose only table is notas, none of the
                          // program's tables.
                          QProcess::execute(QStringLiteral("sqlite3"),
                                            {outro, QStringLiteral("CREATE TABLE notas (texto TEXT);")});
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), conteudo(outro)}});
                      }},
        ArquivoHostil{"BancoCortado",
                      [](const QString& a, const QString& p, const QString&) {
                          // Half of a real program database under the right name.
                          const QByteArray dados = bancoNovo(p, QStringLiteral("X"));
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), dados.left(dados.size() / 2)}});
                      }},
        // Access files: the header alone proves nothing, what they convert to is checked.
        ArquivoHostil{"SoCabecalhoDoAccess",
                      [](const QString& a, const QString&, const QString&) {
                          // A Jet header and nothing behind it, under the right name.
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), soCabecalhoJet()}});
                      }},
        ArquivoHostil{
            "MetadeDeUmAccess",
            [](const QString& a, const QString&, const QString&) {
                // Cut to half and rounded down to whole 4096-byte pages; for example, a
                // 100000-byte file gives 50000, rounded down to 12 × 4096 = 49152.
                const QByteArray dados = fixtureJet("nwind.mdb");
                if (dados.isEmpty())
                    GTEST_SKIP() << semFixtures;
                // Whole pages (Jet 3: 2 KiB), so the header's page size still fits.
                ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), dados.left(dados.size() / 2 / 4096 * 4096)}});
            }},
        ArquivoHostil{"OutroBancoAccess",
                      [](const QString& a, const QString&, const QString&) {
                          // A complete Access file that is not the program's: its header passes,
                          // and what it converts to does not.
                          const QByteArray dados = fixtureJet("nwind.mdb");
                          if (dados.isEmpty())
                              GTEST_SKIP() << semFixtures;
                          ArquivosZip::grava(a, {{QStringLiteral("isrc_db.mdb"), dados}});
                      }}),
    [](const testing::TestParamInfo<ArquivoHostil>& caso) { return std::string(caso.param.caso); });

TEST_F(BackupRestore, RestoresOnlyTheDatabaseOfAnArchiveThatCarriesMore)
{
    QTemporaryDir rascunho;
    // A program database whose person differs from the fixture's, so it is clear which file got
    // restored.
    const QByteArray outro = bancoNovo(rascunho.path(), QStringLiteral("PESSOA DA CÓPIA"));
    // The configuration and lookup entries come before the database entry, so a restore that took
    // every entry, or just the first, would change them.
    ArquivosZip::grava(copia(), {{QStringLiteral("TUVRA.ini"), QByteArrayLiteral("[DATABASEDIR]\nDATABASE=/\n")},
                                 {QStringLiteral("isrc_db_lookup.mdb"), QByteArrayLiteral("lookup falso")},
                                 {QStringLiteral("isrc_db.mdb"), outro}});
    const QByteArray iniAntes = conteudo(m_banco.iniPath());
    QString erro;
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    // Byte for byte: the database entry is put in place as it is.
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), outro);
    EXPECT_EQ(conteudo(m_banco.iniPath()), iniAntes);
    EXPECT_EQ(conteudo(lookup()), QByteArray("lookup original"));
}

// No Access file of the program can be made here, so the conversion is
// replaced by one that writes what a conversion gives: the program's tables
// are accepted, anything else refused, and the Access file itself is what
// goes in place.
TEST_F(BackupRestore, AnAccessBackupIsJudgedByWhatItConvertsTo)
{
    QTemporaryDir rascunho;
    const QByteArray doPrograma = bancoNovo(rascunho.path(), QStringLiteral("PESSOA DA CÓPIA"));
    const QString outro = rascunho.filePath(QStringLiteral("outro.db"));
    QProcess::execute(QStringLiteral("sqlite3"), {outro, QStringLiteral("CREATE TABLE notas (texto TEXT);")});
    const QByteArray jet = soCabecalhoJet();
    ArquivosZip::grava(copia(), {{QStringLiteral("isrc_db.mdb"), jet}});
    QString erro;

    // convertido is captured by reference, so reassigning it later changes what the next
    // conversion writes.
    QByteArray convertido = conteudo(outro);
    QByteArray visto;
    // Replaces the Jet conversion: it records the file it was given and writes convertido as the
    // converted result.
    dm.setConversaoJet([&](const QString& origem, const QString& destino) {
        visto = conteudo(origem);
        escreve(destino, convertido);
    });
    m_banco.cnx().DesconectarBanco();
    const QByteArray antes = conteudo(m_banco.mainDatabasePath());
    EXPECT_FALSE(dm.Restore(copia(), m_banco.folder(), &erro));
    // The other database lacks the program's tables, so the restore is refused for that reason.
    EXPECT_TRUE(erro.contains(QStringLiteral("falta a tabela"))) << erro.toStdString();
    // The hook received exactly the Access content held in the archive.
    EXPECT_EQ(visto, jet);
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), antes);

    convertido = doPrograma;
    ASSERT_TRUE(dm.Restore(copia(), m_banco.folder(), &erro)) << erro.toStdString();
    // Once its conversion is accepted, the Access file itself goes into place, not the converted
    // database.
    EXPECT_EQ(conteudo(m_banco.mainDatabasePath()), jet);
}

// A backup is never written where the program keeps its own files, named
// straight or through a link.
TEST_F(BackupRestore, NeverWritesABackupOverTheProgramsOwnFiles)
{
    QTemporaryDir ligacoes;
    // A link named like a backup that points at the live database.
    ASSERT_TRUE(QFile::link(m_banco.mainDatabasePath(), ligacoes.filePath(QStringLiteral("copia.bak"))));
    // A linked folder through which the data folder can be named under another path.
    ASSERT_TRUE(QFile::link(m_banco.folder(), ligacoes.filePath(QStringLiteral("dados"))));
    const QString historico = m_banco.cnx().arquivoEmbedded();
    // The embedded history file must exist, or its protection would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(historico));
    const QString nomePasta = QDir(m_banco.folder()).dirName();
    const struct
    {
        const char* caso;
        QString destino;
        QString protegido;
    } casos[] = {
        {"banco", m_banco.mainDatabasePath(), m_banco.mainDatabasePath()},
        {"consulta", lookup(), lookup()},
        {"historico", historico, historico},
        {"configuracao", m_banco.iniPath(), m_banco.iniPath()},
        {"ligacao para o banco", ligacoes.filePath(QStringLiteral("copia.bak")), m_banco.mainDatabasePath()},
        {"pasta ligada", ligacoes.filePath(QStringLiteral("dados/isrc_db.mdb")), m_banco.mainDatabasePath()},
        {"caminho com ..", m_banco.folder() + QStringLiteral("../") + nomePasta + QStringLiteral("/TUVRA.ini"),
         m_banco.iniPath()},
    };
    // Taken once before the loop, so every case is checked against the folder's original contents.
    const QStringList pastaAntes = arquivosDa(m_banco.folder());
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        const QByteArray antes = conteudo(caso.protegido);
        QString erro;
        EXPECT_FALSE(dm.Backup(caso.destino, &erro));
        EXPECT_TRUE(erro.startsWith(QStringLiteral("A cópia de segurança não pode ser gravada sobre")))
            << erro.toStdString();
        EXPECT_EQ(conteudo(caso.protegido), antes);
        EXPECT_EQ(arquivosDa(m_banco.folder()), pastaAntes);
        // The links folder keeps exactly its two links, with nothing added beside them.
        EXPECT_EQ(arquivosDa(ligacoes.path()), (QStringList{QStringLiteral("copia.bak"), QStringLiteral("dados")}));
    }
    // A backup that replaced the link with a regular file would fail this check.
    EXPECT_TRUE(QFileInfo(ligacoes.filePath(QStringLiteral("copia.bak"))).isSymLink());
    EXPECT_EQ(pessoas(), 1);
}

TEST_F(BackupRestore, RefusesWhileAJournalLiesBesideTheDatabase)
{
    QString erro;
    ASSERT_TRUE(dm.Backup(copia(), &erro));
    // Each suffix is tested on its own, because its file is removed at the end of the iteration.
    for (const QString& sufixo : {QStringLiteral("-journal"), QStringLiteral("-wal")}) {
        SCOPED_TRACE(sufixo.toStdString());
        m_banco.cnx().DesconectarBanco();
        const QByteArray antes = conteudo(m_banco.mainDatabasePath());
        // Any file with this suffix beside the database, whatever it holds, must make the restore
        // refuse.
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
    // One million random bytes, which compression cannot shrink, so the archive is written in many
    // steps.
    Sql::run(m_banco.db(), QStringLiteral("INSERT INTO lastro VALUES (randomblob(1000000))"));

    double alcancado = 0;
    // The callback returns false once the reported fraction reaches 0.5, for example continuing at
    // 0.3 and stopping at 0.6, and Backup is then expected to fail.
    EXPECT_FALSE(dm.Backup(copia(), &erro, [&alcancado](double fracao) {
        alcancado = fracao;
        return fracao < 0.5;
    }));
    EXPECT_GE(alcancado, 0.5);
    // The older backup stays byte-identical, and no partial file is left beside it.
    EXPECT_EQ(conteudo(copia()), antiga);
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});

    // A folder that does not exist: nothing is written anywhere.
    EXPECT_FALSE(dm.Backup(saida.filePath(QStringLiteral("nada/backup.bak")), &erro));
    // A destination inside a missing folder fails with nothing written anywhere.
    EXPECT_EQ(arquivosDa(saida.path()), QStringList{QStringLiteral("backup_isrc.bak")});
}

} // namespace
