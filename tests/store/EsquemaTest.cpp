// The schema of a database made by `tuvra-cli init`, read with the program's
// connection and with the plain sqlite3 tool.
#include "Apoio.h"
#include "EsquemaEsperado.h"
#include "core/Errors.h"
#include "store/Schema.h"
#include "store/SqlScript.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Result of one external process run. codigo stays -1 when the program could not start or did not
// exit normally, so a check for zero rejects both cases. saida and erros hold decoded stdout and
// stderr.
struct Execucao
{
    int codigo = -1;
    QString saida;
    QString erros;
};

// Runs a program, writes entrada to its standard input, then closes that channel so a tool reading
// until end of input, such as sqlite3 fed a script, can finish. Returns a default Execucao, code
// -1 with empty texts, if the process never starts.
Execucao executar(const QString& programa, const QStringList& argumentos, const QByteArray& entrada = {})
{
    QProcess processo;
    processo.start(programa, argumentos);
    if (!processo.waitForStarted())
        return {};
    processo.write(entrada);
    processo.closeWriteChannel();
    // Waits at most 60 seconds; the status and output are read whether or not the process ended in
    // that time.
    processo.waitForFinished(60000);
    return {processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1,
            QString::fromUtf8(processo.readAllStandardOutput()), QString::fromUtf8(processo.readAllStandardError())};
}

// Path of a sqlite3 executable found on PATH, or an empty string when there is none; the tests
// that need the tool skip in that case.
QString sqlite3()
{
    return QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
}

// One data folder made by the command-line tool for the whole suite; tests
// that write work on a copy of its database.
class BancoDoInit : public testing::Test
{
protected:
    // Runs the real init command once for the whole suite into a fresh temporary directory, so
    // every test reads the same generated database instead of paying for one init each. pasta
    // lives on the heap so TearDownTestSuite can delete it, which removes the directory when the
    // suite ends.
    static void SetUpTestSuite()
    {
        pasta = new QTemporaryDir;
        const Execucao init = executar(
            QStringLiteral(TUVRA_CLI),
            {QStringLiteral("init"), QStringLiteral("--dir"), pasta->filePath(QStringLiteral("dados")),
             QStringLiteral("--ini"), pasta->filePath(QStringLiteral("TUVRA.ini")), QStringLiteral("--producer"),
             QStringLiteral("Selo Exemplo Ltda"), QStringLiteral("--cpf-cnpj"), QStringLiteral("11.222.333/0001-81"),
             QStringLiteral("--registrant"), QStringLiteral("X1Z"), QStringLiteral("--year"), QStringLiteral("2026")});
        // The tool's stderr is attached to the failure so a broken init shows its reason.
        ASSERT_EQ(init.codigo, 0) << init.erros.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete pasta;
        pasta = nullptr;
    }

    // The database file inside the folder that init was given with --dir; tests that only read
    // open it in place.
    static QString banco() { return pasta->filePath(QStringLiteral("dados/isrc_db.mdb")); }

    // Copies the shared database into this test's own temporary directory and makes it owner
    // read-write. Writes then never reach the suite's file, and the copy is writable whatever mode
    // the original had. m_temp is new for each test object, so copies do not carry over between
    // tests.
    QString copiaDoBanco()
    {
        const QString copia = m_temp.filePath(QStringLiteral("copia.mdb"));
        QFile::copy(banco(), copia);
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::WriteOwner);
        return copia;
    }

    static QTemporaryDir* pasta;
    // Per-test directory, removed when the fixture object is destroyed after its test.
    QTemporaryDir m_temp;
};

QTemporaryDir* BancoDoInit::pasta = nullptr;

// Checks each expected table's columns against the database, ignoring case but not order. It then
// requires the full set of table names to match, so an extra table fails the test as surely as a
// missing one.
TEST_F(BancoDoInit, temCadaTabelaComSuasColunasNaOrdem)
{
    apoio::Conexao conexao(QStringLiteral("esquema"), banco());
    ASSERT_TRUE(conexao.db().isOpen());

    QStringList esperadas;
    for (const TabelaEsperada& tabela : esquemaEsperado()) {
        esperadas << tabela.nome;
        QStringList reais = apoio::colunasDe(conexao.db(), tabela.nome);
        // Names are compared without regard to case, as the program does.
        for (QString& nome : reais)
            nome = nome.toLower();
        QStringList previstas = tabela.colunas;
        for (QString& nome : previstas)
            nome = nome.toLower();
        EXPECT_EQ(reais, previstas) << tabela.nome.toStdString();
    }
    // Sorted case-insensitively because the comparison below is of whole lists in order.
    esperadas.sort(Qt::CaseInsensitive);
    EXPECT_EQ(apoio::tabelasDe(conexao.db()), esperadas);
}

// Lets the stock sqlite3 tool open the generated file and run its integrity check, which prints
// the single word ok when no problem is found.
TEST_F(BancoDoInit, passaNaVerificacaoDeIntegridadeDoSqlite3)
{
    if (sqlite3().isEmpty())
        GTEST_SKIP() << "sqlite3 not installed";
    const Execucao verificacao = executar(sqlite3(), {banco(), QStringLiteral("PRAGMA integrity_check;")});
    EXPECT_EQ(verificacao.codigo, 0) << verificacao.erros.toStdString();
    EXPECT_EQ(verificacao.saida.trimmed(), QStringLiteral("ok"));
}

// No custom collation or function may be needed to write the file: the plain
// tool inserts one row into every table, every column given a value of its type.
TEST_F(BancoDoInit, sqlite3InsereEmCadaTabela)
{
    if (sqlite3().isEmpty())
        GTEST_SKIP() << "sqlite3 not installed";
    const QString arquivo = copiaDoBanco();
    // With .bail on, sqlite3 stops at the first failing statement with a non-zero exit. The single
    // transaction keeps a failure from leaving part of the rows behind.
    QString script = QStringLiteral(".bail on\nBEGIN;\n");
    {
        // The program's connection only lists tables and column types. It closes at the end of
        // this block, before sqlite3 opens the same file.
        apoio::Conexao conexao(QStringLiteral("insercoes"), arquivo);
        for (const QString& tabela : apoio::tabelasDe(conexao.db())) {
            QStringList nomes, valores;
            QSqlQuery colunas = Sql::run(conexao.db(), QStringLiteral("SELECT name, type FROM pragma_table_info(:t)"),
                                         {{QStringLiteral(":t"), tabela}});
            while (colunas.next()) {
                nomes << colunas.value(0).toString();
                const QString tipo = colunas.value(1).toString().toUpper();
                // The value follows the declared type: an INTEGER column gets 900001, a REAL
                // column gets 12.5, and anything else gets a quoted text with non-ASCII letters. A
                // column declared, say, DATETIME therefore receives the text.
                valores << (tipo == QLatin1String("INTEGER") ? QStringLiteral("900001")
                            : tipo == QLatin1String("REAL")  ? QStringLiteral("12.5")
                                                             : QStringLiteral("'Ção x'"));
            }
            // Table and column names go in unquoted, as the database reports them.
            script += QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);\n")
                          .arg(tabela, nomes.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
        }
    }
    script += QStringLiteral("COMMIT;\n");
    const Execucao insercao = executar(sqlite3(), {arquivo}, script.toUtf8());
    ASSERT_EQ(insercao.codigo, 0) << insercao.erros.toStdString();

    apoio::Conexao conexao(QStringLiteral("conferencia"), arquivo);
    // Every table's first expected column was given 900001, so exactly one row holding that value
    // shows the insert reached that table.
    for (const TabelaEsperada& tabela : esquemaEsperado()) {
        const QString primeira = tabela.colunas.first();
        EXPECT_EQ(apoio::contar(conexao.db(),
                                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 900001").arg(tabela.nome, primeira)),
                  1)
            << tabela.nome.toStdString();
    }
}

// A phonogram being entered is a row with nothing but its negative id; the
// holder rows added to it take the automatic-calculation default.
TEST_F(BancoDoInit, fonogramaTemporarioSoComIdETitularComCalculoAutomatico)
{
    // A phonogram row with nothing but its id, -7, must be accepted, which requires every other
    // column to be nullable or to have a default.
    apoio::Conexao conexao(QStringLiteral("temporario"), copiaDoBanco());
    const QSqlDatabase& db = conexao.db();
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma) VALUES (-7)"));
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular, "
                            "id_categoria) VALUES (1, -7, 1, 2)"));
    // The three flags read back as 0 although the insert never named them, so they come from
    // column defaults.
    EXPECT_EQ(apoio::contar(db, QStringLiteral("SELECT COUNT(*) FROM ISRC_fonograma_tb WHERE id_fonograma = -7 "
                                               "AND is_deleted = 0 AND is_publsimult = 0 AND is_nacional = 0")),
              1);
    // The holder row was inserted without IND_CALC_AUTO, so the -1 read here is its default.
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT IND_CALC_AUTO FROM ISRC_fonograma_titular_tb")).toInt(), -1);
}

// Every join and search of the registry has an index that starts with its column.
TEST_F(BancoDoInit, indicesDasJuncoesEPesquisas)
{
    struct Caso
    {
        const char* tabela;
        const char* coluna;
    };
    // Each case names a table and the column an index must begin with. Exactly one such index is
    // required per pair, so a duplicate fails the test as well as a missing one.
    const Caso casos[] = {
        {"ISRC_sq_objeto_tb", "nome_objeto"},
        {"ISRC_titular_tb", "id_pessoa"},
        {"ISRC_fonograma_titular_tb", "id_fonograma"},
        {"ISRC_fonograma_titular_tb", "id_titular"},
        {"ISRC_fono_titular_instru_tb", "id_fonograma_titular"},
        {"ISRC_obra_titular_tb", "id_obra"},
        {"ISRC_obra_titular_tb", "id_titular"},
        {"ISRC_titular_pseudonimo_tb", "id_titular"},
        {"ISRC_endereco_tb", "id_pessoa"},
        {"ISRC_telefone_tb", "id_pessoa"},
        {"ISRC_contato_tb", "id_pessoa"},
        {"ISRC_titular_coletivo_tb", "id_titular"},
        {"ISRC_titular_coletivo_tb", "id_coletivo"},
        {"ISRC_pessoa_tb", "nome_razao"},
        {"ISRC_fonograma_tb", "Cod_ISRC"},
        {"ISRC_fonograma_tb", "id_obra"},
        {"ISRC_fonograma_tb", "id_poutporrit"},
    };
    apoio::Conexao conexao(QStringLiteral("indices"), banco());
    for (const Caso& caso : casos) {
        EXPECT_EQ(apoio::contar(conexao.db(),
                                QStringLiteral("SELECT COUNT(*) FROM pragma_index_list(:tabela) L "
                                               "WHERE (SELECT name FROM pragma_index_info(L.name) WHERE seqno = 0) "
                                               "= :coluna COLLATE NOCASE"),
                                {{QStringLiteral(":tabela"), QString::fromLatin1(caso.tabela)},
                                 {QStringLiteral(":coluna"), QString::fromLatin1(caso.coluna)}}),
                  1)
            << caso.tabela << "." << caso.coluna;
    }
    // The ISRC_sq_objeto_tb index must also be unique, so two rows cannot share a nome_objeto.
    EXPECT_EQ(Sql::value(conexao.db(), QStringLiteral("SELECT \"unique\" FROM pragma_index_list('ISRC_sq_objeto_tb')"))
                  .toInt(),
              1);
}

// The upgrade path runs the same statements on databases that have some or
// none of the indexes.
TEST_F(BancoDoInit, criarIndicesRepoeOsQueFaltamESePodeRepetir)
{
    apoio::Conexao conexao(QStringLiteral("reindexar"), copiaDoBanco());
    const QSqlDatabase& db = conexao.db();
    // Only indexes that carry SQL text are listed. That leaves out the automatic ones SQLite makes
    // for PRIMARY KEY and UNIQUE constraints, which DROP INDEX cannot remove.
    const QString listar = QStringLiteral("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master "
                                          "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)");
    const QString antes = Sql::value(db, listar).toString();
    ASSERT_FALSE(antes.isEmpty());
    const QStringList nomes = antes.split(QLatin1Char(' '));
    // Drops the first half of the names, 3 of 7 for example, so criarIndices meets a mix of
    // present and missing indexes.
    for (const QString& nome : nomes.mid(0, nomes.size() / 2))
        Sql::run(db, QStringLiteral("DROP INDEX %1").arg(nome));

    // Called twice. The second run, on a complete set, must neither fail nor add anything, and the
    // final list must equal the one taken before the drops.
    Schema::criarIndices(db);
    Schema::criarIndices(db);
    EXPECT_EQ(Sql::value(db, listar).toString(), antes);
}

// Starts from a bare database that already holds one table the schema also creates, so
// Schema::criar hits a conflict partway through.
TEST(Esquema, criarFalhaSemMeiasTabelasNumBancoQueJaTemOEsquema)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("b.mdb"));
    QString erro;
    {
        QSqlDatabase db =
            SqliteDatabase::open(QStringLiteral("duplo"), arquivo, SqliteDatabase::Criacao::CriarSeAusente, &erro);
        Sql::run(db, QStringLiteral("CREATE TABLE ISRC_obra_tb (id_obra INTEGER)"));
        EXPECT_FALSE(Schema::criar(db, &erro));
        // The error text must name the table that caused the conflict.
        EXPECT_TRUE(erro.contains(QStringLiteral("ISRC_obra_tb"))) << erro.toStdString();
        // The tables created before the failure were rolled back with it.
        EXPECT_EQ(apoio::tabelasDe(db), QStringList{QStringLiteral("ISRC_obra_tb")});
    }
    // Closed after the scope ends, so no QSqlDatabase handle to the named connection remains when
    // it is removed.
    SqliteDatabase::close(QStringLiteral("duplo"));
}

// Each case pairs a script with the statements SqlScript::comandos must return, with their final
// semicolon and trailing comment dropped. A semicolon inside quotes, a comment or a trigger body
// does not split a statement. A leading comment stays with its statement, and a last statement
// without a semicolon still counts. A script of only comments yields nothing.
TEST(SqlScript, separaOsComandosOndeOSqliteDiz)
{
    struct Caso
    {
        QString script;
        QStringList comandos;
    };
    const Caso casos[] = {
        {QStringLiteral("CREATE TABLE a (x);\nCREATE TABLE b (y);\n"),
         {QStringLiteral("CREATE TABLE a (x)"), QStringLiteral("CREATE TABLE b (y)")}},
        {QStringLiteral("INSERT INTO a VALUES ('x;y', \"c;d\"); -- fim; comentário\n"),
         {QStringLiteral("INSERT INTO a VALUES ('x;y', \"c;d\")")}},
        {QStringLiteral("-- cabeçalho; com ponto e vírgula\nSELECT 1;"),
         {QStringLiteral("-- cabeçalho; com ponto e vírgula\nSELECT 1")}},
        {QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE a SET x = 1; END;"),
         {QStringLiteral("CREATE TRIGGER t AFTER INSERT ON a BEGIN UPDATE a SET x = 1; END")}},
        {QStringLiteral("SELECT 1;\nSELECT 2"), {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {QStringLiteral("\n-- só comentário\n"), {}},
    };
    for (const Caso& caso : casos)
        EXPECT_EQ(SqlScript::comandos(caso.script), caso.comandos) << caso.script.toStdString();
}

} // namespace
