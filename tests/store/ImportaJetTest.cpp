// Databases of the Windows releases: raw decoding, the replication through
// libmdb, the hand-off to the upgrade chain and the switch of the files.
#include "Apoio.h"
#include "BancoAntigo.h"
#include "FonteSqlite.h"
#include "FusoHorario.h"
#include "TempDatabase.h"
#include "core/BancoJet.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/SequenciaObjeto.h"
#include "core/SqliteDatabase.h"
#include "core/Versao.h"
#include "store/DecodificaJet.h"
#include "store/DmConversaoJet.h"
#include "store/DmImportaJet.h"
#include "store/Estrutura.h"
#include "store/FonteMdb.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds the path of a named file in the folder given by the TUVRA_JET_FIXTURES build definition.
// Any non-ASCII bytes in the name are read as Latin-1 characters.
QString fixtureJet(const char* nome)
{
    return QStringLiteral(TUVRA_JET_FIXTURES "/") + QString::fromLatin1(nome);
}

// GTEST_SKIP returns from the enclosing test, so every line after this macro runs only when the
// fixture file is present. The rest of the test never runs against a missing file.
#define EXIGE_FIXTURE(caminho)                                                                                         \
    if (!QFileInfo::exists(caminho))                                                                                   \
    GTEST_SKIP() << "Arquivo de teste ausente (a pasta ../shared/fixtures/jet não existe aqui): "                     \
                 << (caminho).toStdString()

// Turns a brace list of UTF-8 literals into a QStringList in the same order, so expected rows can
// be written inline, as in lista({"a", "b"}).
QStringList lista(std::initializer_list<const char*> textos)
{
    QStringList resultado;
    for (const char* texto : textos)
        resultado << QString::fromUtf8(texto);
    return resultado;
}

// Reads a whole file into memory. A file that cannot be opened yields an empty array, so a missing
// file and an empty file compare equal here.
QByteArray conteudo(const QString& arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE inside this void helper returns only from the helper, not from the calling test. The
// failure is still recorded, and nothing is written.
void grava(const QString& arquivo, const QByteArray& bytes)
{
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << arquivo.toStdString();
    f.write(bytes);
}

// A converted copy of a fixture, opened under its own connection name.
class Importado
{
public:
    // The conversion runs first, and its result is kept even when it fails. The SQLite file is
    // then opened with ArquivoDeveExistir, so a conversion that produced no file leaves db closed;
    // for that reason the tests check db.isOpen() before querying. The open error text is
    // discarded.
    explicit Importado(const QString& origem)
    {
        arquivo = dir.filePath(QStringLiteral("importado.db"));
        resultado = TDmConversaoJet::importaArquivo(origem, arquivo);
        QString erro;
        db = SqliteDatabase::open(QStringLiteral("jet-importado"), arquivo, SqliteDatabase::Criacao::ArquivoDeveExistir,
                                  &erro);
    }
    // The handle is cleared before the named connection is closed, so no QSqlDatabase copy of
    // "jet-importado" is still alive when it is removed. The temporary folder goes afterwards,
    // with the members.
    ~Importado()
    {
        db = {};
        SqliteDatabase::close(QStringLiteral("jet-importado"));
    }
    // Runs a query and returns its single value through Sql::value.
    QVariant valor(const QString& sql) const { return Sql::value(db, sql); }

    // Declared first, so it is built before the constructor body places importado.db in it, and
    // destroyed after db.
    QTemporaryDir dir;
    QString arquivo;
    // What importaArquivo reported: read and written counts per table, and the columns it left
    // out.
    ResultadoImportacao resultado;
    QSqlDatabase db;
};

} // namespace

// Serials count whole days from 1899-12-30: 0 maps there, and 2 maps to 1900-01-01. For a negative
// serial the day part counts backwards, while the fraction still adds time forwards. So -1.25 is
// day -1, which is 1899-12-29, plus 0.25 of a day, which is 06:00. A value a hair short of
// midnight, such as 44532.99999999, rounds up to the next day. A whole day prints with no time
// part.
TEST(DecodificaJet, datasDeDiasDesde1899ContandoParaTrasEHoraParaFrente)
{
    const struct
    {
        double serial;
        const char* texto;
    } casos[] = {
        {-728, "1898-01-01"},
        {44532, "2021-12-02"},
        {2958101, "9999-01-01"},
        {0, "1899-12-30"},
        {2, "1900-01-01"},
        {-1.25, "1899-12-29 06:00:00"},
        {2.5, "1900-01-01 12:00:00"},
        {-463126, "0632-01-01"},
        {44532.99999999, "2021-12-03"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DecodificaJet::textoDataHora(caso.serial), QString::fromLatin1(caso.texto)) << caso.serial;
    // 2958466 is 365 days after the 9999-01-01 case, so it lies beyond the last day of year 9999
    // and yields empty text. NaN also yields empty text.
    EXPECT_TRUE(DecodificaJet::textoDataHora(2958466).isEmpty());
    EXPECT_TRUE(DecodificaJet::textoDataHora(std::nan("")).isEmpty());
}

// Brazil moved its clocks from midnight to 01:00 on the first day of its
// summer time: those midnights do not exist in the users' own time zone.
TEST(DecodificaJet, datasDosDiasEmQueOHorarioDeVeraoComecavaNoFusoDosUsuarios)
{
    // Kept alive for the whole test so the checks run under the users' time zone. If local
    // midnight on 1993-10-17 is valid, that zone's summer-time rule is absent, so the cases below
    // would not exercise it, and the test is skipped.
    const FusoHorario fuso(FusoHorario::saoPaulo);
    if (QDateTime(QDate(1993, 10, 17), QTime(0, 0)).isValid())
        GTEST_SKIP() << "O fuso America/Sao_Paulo não está instalado aqui (pacote tzdata).";
    // Each missing midnight still decodes to a plain date, not shifted to 01:00. Times inside the
    // gap, such as 00:30 from 1/48 of a day, print as stored. 34258.99999999 rounds into the
    // missing midnight and still yields just the date.
    const struct
    {
        double serial;
        const char* texto;
    } casos[] = {
        {34259, "1993-10-17"},
        {31353, "1985-11-02"},
        {32432, "1988-10-16"},
        {36436, "1999-10-03"},
        {37563, "2002-11-03"},
        {43408, "2018-11-04"},
        {34259.0 + 1.0 / 48.0, "1993-10-17 00:30:00"},
        {34259.0 + 1.0 / 24.0, "1993-10-17 01:00:00"},
        {34258.99999999, "1993-10-17"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(DecodificaJet::textoDataHora(caso.serial), QString::fromLatin1(caso.texto)) << caso.serial;
}

TEST(DecodificaJet, numerosDosBytesGuardados)
{
    // moeda divides the stored integer by 10000, so 163536 becomes 16.3536.
    const uchar moeda[8] = {0xd0, 0x7e, 0x02, 0x00, 0, 0, 0, 0}; // 163536 ten-thousandths
    EXPECT_EQ(DecodificaJet::inteiro64(moeda), 163536);
    EXPECT_DOUBLE_EQ(DecodificaJet::moeda(163536), 16.3536);
    const uchar negativo[2] = {0xfe, 0xff};
    EXPECT_EQ(DecodificaJet::inteiro16(negativo), -2);
    const uchar um[8] = {0, 0, 0, 0, 0, 0, 0xf0, 0x3f};
    EXPECT_EQ(DecodificaJet::real8(um), 1.0);
    // simples turns the float read by real4 into a double equal to the literal 0.15, where a plain
    // widening of the float would not compare equal.
    const uchar quinzeCentesimos[4] = {0x9a, 0x99, 0x19, 0x3e};
    EXPECT_EQ(DecodificaJet::simples(DecodificaJet::real4(quinzeCentesimos)), 0.15);
    // Seventeen significant digits survive, where libmdb's text keeps sixteen.
    const double exato = 0.1 + 0.2;
    uchar bytes[8];
    // 0.1 + 0.2 differs from 0.3 in its last digit, so the exact match shows that real8 loses
    // nothing of the stored double.
    std::memcpy(bytes, &exato, 8);
    EXPECT_EQ(DecodificaJet::real8(bytes), exato);
}

// Checks the fixture twice. First, the table list and row counts as FonteMdb reads them straight
// from the file. Then the same counts in the converted SQLite copy, both from importaArquivo's
// report and from count(*) on each table.
TEST(ImportaJet, nwindTabelasLinhasChavesEValores)
{
    const QString origem = fixtureJet("nwind.mdb");
    EXIGE_FIXTURE(origem);
    FonteMdb fonte(origem);
    // This file is Jet version 3. The dates test below uses a version 4 file.
    EXPECT_EQ(fonte.versaoJet(), 3);
    QMap<QString, qint64> noArquivo;
    for (const TabelaFonte& tabela : fonte.tabelas())
        noArquivo.insert(tabela.nome, tabela.linhas);
    const QMap<QString, qint64> esperadas = {
        {QStringLiteral("Categories"), 8},       {QStringLiteral("Customers"), 91}, {QStringLiteral("Employees"), 9},
        {QStringLiteral("Order Details"), 2155}, {QStringLiteral("Orders"), 830},   {QStringLiteral("Products"), 77},
        {QStringLiteral("Shippers"), 3},         {QStringLiteral("Suppliers"), 29}, {QStringLiteral("Umsätze"), 830},
    };
    EXPECT_EQ(noArquivo, esperadas);

    Importado imp(origem);
    ASSERT_TRUE(imp.db.isOpen());
    QMap<QString, qint64> importadas;
    for (const TabelaImportada& t : imp.resultado.tabelas) {
        EXPECT_EQ(t.lidas, t.gravadas) << t.tabela.toStdString();
        importadas.insert(t.tabela, t.gravadas);
        // Estrutura::citado quotes the table name, which "Order Details" needs for its space and
        // "Umsätze" for its umlaut.
        EXPECT_EQ(imp.valor(QStringLiteral("SELECT count(*) FROM %1").arg(Estrutura::citado(t.tabela))).toLongLong(),
                  esperadas.value(t.tabela));
    }
    EXPECT_EQ(importadas, esperadas);
    // Each left-out column is reported as table.column, followed by its type in parentheses. Only
    // these two OLE columns are dropped, and the import still succeeds.
    EXPECT_EQ(imp.resultado.colunasIgnoradas, (QStringList{QStringLiteral("Categories.Picture (Objeto OLE)"),
                                                           QStringLiteral("Employees.Photo (Objeto OLE)")}));
    // Columns in Jet order, the OLE one left out.
    EXPECT_EQ(
        Estrutura::colunas(imp.db, QStringLiteral("Categories")),
        (QStringList{QStringLiteral("CategoryID"), QStringLiteral("CategoryName"), QStringLiteral("Description")}));

    // Money, single, date-time, yes/no, memo and accented text.
    EXPECT_EQ(
        imp.valor(QStringLiteral("SELECT UnitPrice FROM \"Order Details\" WHERE OrderID = 10248 AND ProductID = 42")),
        QVariant(9.8));
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT UnitPrice FROM Products WHERE ProductID = 1")), QVariant(18.0));
    // Discount is a single-precision column. It comes back as exactly the double 0.15, matching
    // the decoding checked in numerosDosBytesGuardados.
    EXPECT_EQ(
        imp.valor(QStringLiteral("SELECT Discount FROM \"Order Details\" WHERE OrderID = 10250 AND ProductID = 51")),
        QVariant(0.15));
    // Date-only values are stored as text with no time part.
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT BirthDate FROM Employees WHERE EmployeeID = 1")),
              QVariant(QStringLiteral("1948-12-08")));
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT HireDate FROM Employees WHERE EmployeeID = 1")),
              QVariant(QStringLiteral("1992-05-01")));
    // Yes/no columns keep Jet's values: 0 for false and -1 for true, not 1.
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT Discontinued FROM Products WHERE ProductID = 1")).toInt(), 0);
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT Discontinued FROM Products WHERE ProductID = 5")).toInt(), -1);
    // A NULL in the Jet file stays NULL.
    EXPECT_TRUE(imp.valor(QStringLiteral("SELECT ReportsTo FROM Employees WHERE EmployeeID = 2")).isNull());
    // The memo is read in full: 448 characters.
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT length(Notes) FROM Employees WHERE EmployeeID = 2")).toInt(), 448);
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT CompanyName FROM Customers WHERE CustomerID = 'ANTON'")),
              QVariant(QStringLiteral("Antonio Moreno Taquería")));
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT count(*) FROM \"Umsätze\" WHERE Freight > 0")).toInt(), 830);

    // The primary key (two columns) and the unique index hold; Jet text keys compare without case.
    EXPECT_THROW(
        Sql::run(imp.db, QStringLiteral("INSERT INTO \"Order Details\" (OrderID, ProductID) VALUES (10248, 42)")),
        DatabaseError);
    // CategoryName has a unique index. 'BEVERAGES' collides with the existing category written in
    // another case, so the insert fails.
    EXPECT_THROW(
        Sql::run(imp.db, QStringLiteral("INSERT INTO Categories (CategoryID, CategoryName) VALUES (99, 'BEVERAGES')")),
        DatabaseError);
    // 'anton' finds the row stored as 'ANTON' (queried in capitals above), so plain comparisons on
    // that column also ignore case.
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT count(*) FROM Customers WHERE CustomerID = 'anton'")).toInt(), 1);
}

// Employees hired on 1993-10-17, the day summer time began in the users' zone, must keep that date
// after import. Two rows match it as plain text.
TEST(ImportaJet, nwindNoFusoDosUsuariosGuardaADataEmQueOHorarioDeVeraoComecou)
{
    const QString origem = fixtureJet("nwind.mdb");
    EXIGE_FIXTURE(origem);
    const FusoHorario fuso(FusoHorario::saoPaulo);
    Importado imp(origem);
    ASSERT_TRUE(imp.db.isOpen());
    EXPECT_EQ(imp.valor(QStringLiteral("SELECT count(*) FROM Employees WHERE HireDate = '1993-10-17'")).toInt(), 2);
}

// A Jet 4 file with dates before 1900 and in year 9999, date-only and time-only columns, and both
// long and short text columns.
TEST(ImportaJet, datasAntesDe1900EDoAno9999NoJet4)
{
    const QString origem = fixtureJet("DateTestDatabase.mdb");
    EXIGE_FIXTURE(origem);
    FonteMdb fonte(origem);
    EXPECT_EQ(fonte.versaoJet(), 4);
    const QList<TabelaFonte> tabelas = fonte.tabelas();
    ASSERT_EQ(tabelas.size(), 1);
    // tamanho counts characters. Jet 4 keeps text at two bytes per character, so 510 bytes give
    // 255.
    EXPECT_EQ(tabelas.first().colunas.at(5).tamanho, 255); // 510 bytes in the file

    Importado imp(origem);
    // Returns the five values of one row as text, or an empty list when the id has no row, so a
    // missing row fails the comparison.
    const auto linha = [&imp](int id) {
        QSqlQuery q = Sql::run(imp.db,
                               QStringLiteral("SELECT DateTimeCol, DateCol, TimeCol, LongTextCol, ShortTextCol "
                                              "FROM DateTest WHERE IDCol = :id"),
                               {{QStringLiteral(":id"), id}});
        QStringList valores;
        if (q.next()) {
            for (int i = 0; i < 5; ++i)
                valores << q.value(i).toString();
        }
        return valores;
    };
    EXPECT_EQ(linha(1), lista({"2021-12-02", "2021-12-02", "2021-12-02", "Hello", "Hello"}));
    EXPECT_EQ(linha(2), lista({"9999-01-01", "9999-01-01", "9999-01-01", "Year 9999", "Year 1999"}));
    EXPECT_EQ(linha(3), lista({"1898-01-01", "1899-01-01", "1900-01-01", "Pre-1900 years", "Pre-1900 years"}));
    // Only the three date columns of row 4 are compared; its text columns are not checked. Row 5
    // is never read.
    EXPECT_EQ(linha(4).mid(0, 3), lista({"0632-01-01", "0633-01-01", "0634-01-01"}));
    // Line breaks inside a value keep their carriage return.
    EXPECT_EQ(linha(6).at(3), QStringLiteral("New line\r\nin field"));
}

// For each old program version, the old database is read through FonteSqlite in place of a Jet
// file and imported into a new SQLite file. That file is then taken through the upgrade chain to
// the current version. This shows the import hands over a database the chain accepts as that
// version.
TEST(ImportaJet, tabelasDeVersoesAntigasSeguemPelaCadeiaDeAtualizacao)
{
    for (const QString& versao : {QStringLiteral("1.3.0"), QStringLiteral("1.9.0")}) {
        SCOPED_TRACE(versao.toStdString());
        BancoAntigo banco;
        // BancoAntigo starts at 1.3.0, so only later versions need advancing. The versaoInicial
        // check below confirms the starting point.
        if (versao != QLatin1String("1.3.0")) {
            ASSERT_EQ(banco.avancaAte(versao).situacao, ResultadoAtualizacao::Situacao::Atualizada);
        }
        // Taken before the import, to compare the person count and the id_pessoa counter
        // afterwards.
        const qint64 pessoas = apoio::contar(banco.db(), QStringLiteral("SELECT count(*) FROM ISRC_pessoa_tb"));
        const qint64 idPessoa = Sql::value(banco.db(), QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb "
                                                                      "WHERE nome_objeto = 'id_pessoa'"))
                                    .toLongLong();
        FonteSqlite fonte(banco.db());

        QTemporaryDir dir;
        const QString nome = QStringLiteral("jet-entregue");
        QString erro;
        {
            QSqlDatabase db = SqliteDatabase::open(nome, dir.filePath(QStringLiteral("isrc_db.mdb")),
                                                   SqliteDatabase::Criacao::CriarSeAusente, &erro);
            ASSERT_TRUE(db.isOpen()) << erro.toStdString();
            // importa carries the counters over with the rows. The next id_pessoa drawn from the
            // new file is the old value plus one, so keys already used are not handed out again.
            TDmImportaJet(fonte).importa(db);
            // Start-up draws a counter (the default musician) before the upgrade runs.
            EXPECT_EQ(SequenciaObjeto::proximo(db, QStringLiteral("ID_PESSOA")), idPessoa + 1);

            // The upgrade keeps the old database's context but runs on the imported connection.
            ContextoAtualizacao contexto = banco.contexto();
            contexto.db = db;
            const ResultadoAtualizacao resultado = TDmValidaVersao(contexto).AtualizaBase(Versao::sistema());
            EXPECT_TRUE(resultado.sucesso()) << resultado.erro.toStdString();
            EXPECT_EQ(resultado.versaoInicial, versao);
            EXPECT_EQ(resultado.versaoFinal, Versao::sistema());
            EXPECT_EQ(apoio::contar(db, QStringLiteral("SELECT count(*) FROM ISRC_pessoa_tb")), pessoas);
        }
        SqliteDatabase::close(nome);
    }
}

// A source whose program table holds a column of a type the import cannot store. Unlike the OLE
// columns skipped in nwind, this stops the import with a DatabaseError that names the column, the
// table and the type. leLinhas yields no rows, so the failure comes from the column list alone.
TEST(ImportaJet, colunaDeTipoQueOProgramaNaoUsaNumaTabelaDeleInterrompe)
{
    struct Fonte : FonteBanco
    {
        QList<TabelaFonte> tabelas() override
        {
            TabelaFonte t;
            t.nome = QStringLiteral("ISRC_pessoa_tb");
            t.colunas = {
                {QStringLiteral("id_pessoa"), ColunaFonte::Tipo::Longo, 0, false, {}},
                {QStringLiteral("foto"), ColunaFonte::Tipo::NaoSuportado, 0, false, QStringLiteral("Objeto OLE")}};
            return {t};
        }
        void leLinhas(const TabelaFonte&, const std::function<void(const QVariantList&)>&) override {}
    } fonte;
    TempDatabase banco;
    try {
        TDmImportaJet(fonte).importa(banco.db());
        // Reached only if importa returns normally.
        FAIL() << "a importação devia parar";
    } catch (const DatabaseError& falha) {
        EXPECT_TRUE(
            falha.text().contains(QStringLiteral("A coluna foto da tabela ISRC_pessoa_tb é do tipo Objeto OLE")))
            << falha.text().toStdString();
    }
}

// For each step, the hook raises a DatabaseError just before that step runs; the last, empty entry
// lets the conversion finish. On any failure, the Jet file must still hold its original bytes and
// be the only file in the folder, hidden ones included. On success, the SQLite file takes the old
// name, and the Jet file is kept byte for byte as isrc_db.jet.mdb.
TEST(ConversaoJet, falhaEmCadaEtapaDeixaOJetIntactoOuACopiaProntaComOOriginal)
{
    const QString fixture = fixtureJet("DateTestDatabase.mdb");
    EXIGE_FIXTURE(fixture);
    const QByteArray original = conteudo(fixture);
    using Etapa = TDmConversaoJet::Etapa;
    for (const std::optional<Etapa> falha :
         {std::optional<Etapa>(Etapa::Importacao), std::optional(Etapa::Gravacao), std::optional(Etapa::Preservacao),
          std::optional(Etapa::Troca), std::optional<Etapa>()}) {
        // The trace shows the step's number, or -1 for the run with no failure.
        SCOPED_TRACE(falha ? static_cast<int>(*falha) : -1);
        QTemporaryDir dir;
        const QString banco = dir.filePath(QStringLiteral("isrc_db.mdb"));
        ASSERT_TRUE(QFile::copy(fixture, banco));
        TDmConversaoJet conversao(banco);
        // setAntesDe is called with each step before that step runs. The lambda copies the
        // optional, so each pass of the loop has its own target.
        conversao.setAntesDe([falha](Etapa etapa) {
            if (falha && etapa == *falha)
                throw DatabaseError(QStringLiteral("falha simulada"));
        });
        bool convertido = false;
        try {
            const TDmConversaoJet::Resultado r = conversao.converte();
            convertido = true;
            EXPECT_EQ(r.original, dir.filePath(QStringLiteral("isrc_db.jet.mdb")));
        } catch (const DatabaseError& erro) {
            EXPECT_EQ(erro.text(), QStringLiteral("falha simulada"));
        }
        // The conversion may finish only when no failure was injected.
        EXPECT_EQ(convertido, !falha.has_value());
        const QStringList restantes = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        if (convertido) {
            EXPECT_TRUE(conteudo(banco).startsWith("SQLite format 3"));
            EXPECT_EQ(conteudo(dir.filePath(QStringLiteral("isrc_db.jet.mdb"))), original);
            EXPECT_EQ(restantes, (QStringList{QStringLiteral("isrc_db.jet.mdb"), QStringLiteral("isrc_db.mdb")}));
        } else {
            EXPECT_EQ(conteudo(banco), original);
            EXPECT_EQ(restantes, QStringList{QStringLiteral("isrc_db.mdb")});
        }
    }
}

// nomeOriginal inserts .jet before the extension. When that name is taken, it adds -2 instead of
// reusing the name. The QFile below creates an empty file, which closes when its statement ends.
TEST(ConversaoJet, originalGuardadoNuncaSobrescreveOutro)
{
    QTemporaryDir dir;
    const QString banco = dir.filePath(QStringLiteral("isrc_db.mdb"));
    EXPECT_EQ(TDmConversaoJet::nomeOriginal(banco), dir.filePath(QStringLiteral("isrc_db.jet.mdb")));
    QFile(dir.filePath(QStringLiteral("isrc_db.jet.mdb"))).open(QIODevice::WriteOnly);
    EXPECT_EQ(TDmConversaoJet::nomeOriginal(banco), dir.filePath(QStringLiteral("isrc_db.jet-2.mdb")));
}

// Two Jet files are placed under the program's file names, with an ini that points at their
// folder; TUVRA_INI makes the connections read that ini. Before a converter is registered, opening
// the main database fails as an invalid SQLite file. Afterwards, the first connection converts the
// main file in place. The lookup file is instead replaced by the program's own lookup database,
// which is why ISRC_pais_tb, absent from nwind, is found.
TEST(ConversaoJet, primeiraConexaoConverteOPrincipalETrocaOBancoDeConsulta)
{
    const QString principal = fixtureJet("DateTestDatabase.mdb");
    const QString consulta = fixtureJet("nwind.mdb");
    EXIGE_FIXTURE(principal);
    EXIGE_FIXTURE(consulta);
    QTemporaryDir dir;
    const QString pasta = dir.path() + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(principal, pasta + QStringLiteral("isrc_db.mdb")));
    ASSERT_TRUE(QFile::copy(consulta, pasta + QStringLiteral("isrc_db_lookup.mdb")));
    const QString ini = dir.filePath(QStringLiteral("TUVRA.ini"));
    {
        QFile arquivo(ini);
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        // The DATABASE value ends with a slash, the same form that init writes.
        arquivo.write("[DATABASEDIR]\nDATABASE=" + QFile::encodeName(pasta) + "\n");
    }
    // Kept so the variable can be put back after the test.
    const QByteArray iniAnterior = qgetenv("TUVRA_INI");
    qputenv("TUVRA_INI", QFile::encodeName(ini));
    // The lookup file the converter copies in. The lambda captures it by reference, and it is
    // still alive whenever the lambda runs.
    const QString lookupPrograma = apoio::arquivoLookup(dir);
    {
        TDmCnxMain conexoes;
        // Without a conversion the file is what the foundation says it is.
        try {
            conexoes.CnxMain();
            ADD_FAILURE() << "um arquivo do Access não abre como SQLite";
        } catch (const DatabaseError& erro) {
            EXPECT_TRUE(erro.text().contains(QStringLiteral("não é um banco de dados válido")))
                << erro.text().toStdString();
        }
        // The converter receives the file and its role: Principal for the main database, any other
        // role for the lookup database.
        BancoJet::registraConversor([&lookupPrograma](const QString& arquivo, BancoJet::Papel papel) {
            if (papel == BancoJet::Papel::Principal)
                TDmConversaoJet(arquivo).converte();
            else
                TDmConversaoJet::substituiLookup(arquivo, lookupPrograma);
        });
        EXPECT_EQ(Sql::value(conexoes.CnxMain(), QStringLiteral("SELECT count(*) FROM DateTest")).toInt(), 6);
        EXPECT_TRUE(Estrutura::existeTabela(conexoes.cnxBaseLookup(), QStringLiteral("ISRC_pais_tb")));
        // Cleared so later tests open files without this converter.
        BancoJet::registraConversor({});
    }
    qputenv("TUVRA_INI", iniAnterior);
    // The saved originals must match the fixtures byte for byte. Both the conversion and the
    // lookup replacement kept the Jet file under its .jet.mdb name.
    EXPECT_EQ(conteudo(pasta + QStringLiteral("isrc_db.jet.mdb")), conteudo(principal));
    EXPECT_EQ(conteudo(pasta + QStringLiteral("isrc_db_lookup.jet.mdb")), conteudo(consulta));
}

// Runs the command-line tool three times against the same fixture: into a folder it must create,
// into the user's own folder with a separate ini, and into a folder that already holds a database.
// The source file must be unchanged afterwards.
TEST(ImportaJetCli, importaNumaPastaNovaEMostraAsLinhasPorTabela)
{
    const QString origem = fixtureJet("DateTestDatabase.mdb");
    EXIGE_FIXTURE(origem);
    const QByteArray antes = conteudo(origem);
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("dados"));
    QProcess processo;
    // TUVRA_CLI is the tool's path, given at build time. The wait allows two minutes.
    processo.start(QStringLiteral(TUVRA_CLI), {QStringLiteral("import-mdb"), origem, QStringLiteral("--dir"), pasta});
    ASSERT_TRUE(processo.waitForFinished(120000));
    const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
    const QString erros = QString::fromUtf8(processo.readAllStandardError());
    // Exactly one line per table, giving the rows read and written.
    EXPECT_EQ(saida, QStringLiteral("DateTest: 6 linhas lidas, 6 gravadas\n"));
    // Not a database of the program: imported as it is, but the upgrade finds none of its tables.
    EXPECT_EQ(processo.exitCode(), 1);
    EXPECT_TRUE(erros.contains(QStringLiteral("Erro ao atualizar a base de dados importada"))) << erros.toStdString();
    // The folder it made goes with the database, the lookup database and the configuration written in it.
    EXPECT_FALSE(QFileInfo::exists(pasta));
    EXPECT_EQ(conteudo(origem), antes);

    // A folder of the user's own and a configuration file given elsewhere: both as they were.
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString nota = pasta + QStringLiteral("/nota.txt");
    const QString ini = dir.filePath(QStringLiteral("TUVRA.ini"));
    // An ini with CRLF endings and a backslash path, compared byte for byte afterwards.
    const QByteArray configuracao("[DATABASEDIR]\r\nDATABASE=C:\\TUVRA\\\r\n");
    grava(nota, "minha nota");
    grava(ini, configuracao);
    QProcess daPastaPropria;
    daPastaPropria.start(QStringLiteral(TUVRA_CLI), {QStringLiteral("import-mdb"), origem, QStringLiteral("--dir"),
                                                     pasta, QStringLiteral("--ini"), ini});
    ASSERT_TRUE(daPastaPropria.waitForFinished(120000));
    EXPECT_EQ(daPastaPropria.exitCode(), 1);
    // Only the user's note remains, and the ini given with --ini keeps its bytes.
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("nota.txt")});
    EXPECT_EQ(conteudo(nota), QByteArray("minha nota"));
    EXPECT_EQ(conteudo(ini), configuracao);

    // A run never replaces a folder's database.
    const QString banco = pasta + QStringLiteral("/isrc_db.mdb");
    // Any existing isrc_db.mdb makes the command refuse, whatever its content.
    grava(banco, "do usuário");
    QProcess segunda;
    segunda.start(QStringLiteral(TUVRA_CLI), {QStringLiteral("import-mdb"), origem, QStringLiteral("--dir"), pasta});
    ASSERT_TRUE(segunda.waitForFinished(120000));
    EXPECT_EQ(segunda.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(segunda.readAllStandardError()).contains(QStringLiteral("não será substituído")));
    EXPECT_EQ(conteudo(banco), QByteArray("do usuário"));
}

// A damaged file: libmdb's complaints never reach the output; the failure
// shows them in one line, and what the command made goes, nothing else.
TEST(ImportaJetCli, arquivoDanificadoFalhaSemRuidoEDeixaAsPastasComoEstavam)
{
    const QString fixture = fixtureJet("nwind.mdb");
    EXIGE_FIXTURE(fixture);
    QTemporaryDir dir;
    // The damaged copy lives in the temporary folder, so the fixture itself is not touched.
    const QString origem = dir.filePath(QStringLiteral("danificado.mdb"));
    // Cut in the middle of a table's pages: libmdb prints a line for each page it cannot reach.
    grava(origem, conteudo(fixture).left(900000));

    // Returns the exit code and fills saida and erros. It uses EXPECT_TRUE rather than ASSERT_TRUE
    // because GoogleTest's fatal assertions need a function returning void, and this lambda
    // returns an int.
    const auto importa = [&origem](const QStringList& opcoes, QString& saida, QString& erros) {
        QProcess processo;
        processo.start(QStringLiteral(TUVRA_CLI), QStringList{QStringLiteral("import-mdb"), origem} + opcoes);
        EXPECT_TRUE(processo.waitForFinished(120000));
        saida = QString::fromUtf8(processo.readAllStandardOutput());
        erros = QString::fromUtf8(processo.readAllStandardError());
        return processo.exitCode();
    };
    // A failed run prints nothing on stdout. On stderr it prints the fixed failure sentence, with
    // libmdb's complaints gathered into a single line after "Mensagens do leitor do Access: ".
    // There are no blank lines and no double spaces, and "beyond EOF" appears on that line only.
    // ASSERT_EQ here leaves only this lambda.
    const auto confereFalha = [](const QString& saida, const QString& erros) {
        EXPECT_EQ(saida, QString());
        const QStringList linhas = erros.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_TRUE(erros.contains(QStringLiteral("Não foi possível importar o banco de dados.")))
            << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("\n\n"))) << erros.toStdString();
        EXPECT_FALSE(erros.contains(QStringLiteral("  "))) << erros.toStdString();
        EXPECT_EQ(linhas.filter(QStringLiteral("beyond EOF")).size(), 1) << erros.toStdString();
        const QStringList detalhe = linhas.filter(QStringLiteral("Mensagens do leitor do Access: "));
        ASSERT_EQ(detalhe.size(), 1) << erros.toStdString();
        EXPECT_TRUE(detalhe.first().startsWith(QStringLiteral("Mensagens do leitor do Access: ")));
        EXPECT_TRUE(detalhe.first().contains(QStringLiteral("beyond EOF")));
    };

    // A folder the command made: gone, with the folders above it that it made too.
    const QString nova = dir.filePath(QStringLiteral("nova/dados"));
    QString saida, erros;
    // The command creates both nova and nova/dados. On failure it removes both, so no nova is left
    // in dir.
    EXPECT_EQ(importa({QStringLiteral("--dir"), nova}, saida, erros), 1);
    confereFalha(saida, erros);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nova"))));

    // A folder of the user's own stays, with the user's file and nothing more.
    const QString pasta = dir.filePath(QStringLiteral("minha"));
    // A pre-created folder holding the user's note. The failed run keeps the note and adds
    // nothing.
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString nota = pasta + QStringLiteral("/nota.txt");
    grava(nota, "minha nota");
    EXPECT_EQ(importa({QStringLiteral("--dir"), pasta}, saida, erros), 1);
    confereFalha(saida, erros);
    EXPECT_EQ(QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("nota.txt")});
    EXPECT_EQ(conteudo(nota), QByteArray("minha nota"));
}
