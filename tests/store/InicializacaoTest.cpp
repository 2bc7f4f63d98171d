// A new data folder made by TDmInicializacao, the logic behind `tuvra-cli init`.
#include "Apoio.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/IniFile.h"
#include "store/DmInicializacao.h"
#include "store/Schema.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace {

// Fixes the clock at 2026-03-09 10:20:30 and the current user as "ana" for every test, so
// inclusion dates, user names and the default year are predictable. Both are reset afterwards, so
// other tests see the real values.
class Inicializacao : public testing::Test
{
protected:
    Inicializacao()
    {
        Clock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(10, 20, 30)));
        CurrentUser::setOverride(QStringLiteral("ana"));
    }
    ~Inicializacao() override
    {
        Clock::reset();
        CurrentUser::setOverride(QString());
    }

    // The data folder is not created here; executar has to make it.
    QString pasta() const { return m_dir.filePath(QStringLiteral("dados")); }
    // The ini lives in a conf subfolder that does not exist before the run.
    QString ini() const { return m_dir.filePath(QStringLiteral("conf/TUVRA.ini")); }

    // Each call builds a fresh TDmInicializacao with the folder, the ini and the optional
    // producer. It points the object at a lookup file kept in a separate temporary folder, then
    // returns executar's success flag, with any message left in erro.
    bool criar(std::optional<ProdutorInicial> produtor, QString* erro)
    {
        TDmInicializacao init({pasta(), ini(), std::move(produtor)});
        init.setArquivoLookup(apoio::arquivoLookup(m_lookupDir));
        return init.executar(erro);
    }

    // Every file under the test's folder (the lookup copy lives elsewhere).
    QStringList arquivos() const
    {
        QStringList lista;
        // Paths are absolute and sorted, so they compare directly with expected lists. Hidden
        // files are counted too, so any leftovers from a run show up.
        QDirIterator it(m_dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            lista << it.next();
        lista.sort();
        return lista;
    }

    QTemporaryDir m_dir;
    QTemporaryDir m_lookupDir;
};

// The name is padded with spaces and mixed in case, to check trimming and upper-casing. The sigla
// is lower case, to check it is stored as XZ9. Country is empty and year is 2026 by default.
ProdutorInicial produtor(const QString& documento, const QString& sigla = QStringLiteral("xz9"),
                         const QString& pais = {}, const QString& ano = QStringLiteral("2026"))
{
    return {QStringLiteral("  Selo Ária Discos  "), documento, sigla, pais, ano};
}

// Without a producer, init writes exactly the two databases and the ini. The main database gets a
// copy of each reference table of the lookup, with the same row count, and no person, holder or
// parameter.
TEST_F(Inicializacao, semProdutorCriaOsBancosEAConfiguracao)
{
    QString erro;
    ASSERT_TRUE(criar(std::nullopt, &erro)) << erro.toStdString();
    QStringList esperados{pasta() + QStringLiteral("/isrc_db.mdb"), pasta() + QStringLiteral("/isrc_db_lookup.mdb"),
                          ini()};
    esperados.sort();
    EXPECT_EQ(arquivos(), esperados);
    // The folder is stored as an absolute path with a trailing slash.
    EXPECT_EQ(IniFile(ini()).value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              QDir(pasta()).absolutePath() + QLatin1Char('/'));

    apoio::Conexao principal(QStringLiteral("principal"), pasta() + QStringLiteral("/isrc_db.mdb"));
    apoio::Conexao lookup(QStringLiteral("lookup"), pasta() + QStringLiteral("/isrc_db_lookup.mdb"));
    for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela.tabela);
        EXPECT_GT(apoio::contar(lookup.db(), contagem), 0) << tabela.tabela.toStdString();
        EXPECT_EQ(apoio::contar(principal.db(), contagem), apoio::contar(lookup.db(), contagem))
            << tabela.tabela.toStdString();
    }
    for (const char* tabela : {"ISRC_pessoa_tb", "ISRC_titular_tb", "ISRC_parametro_tb"})
        EXPECT_EQ(
            apoio::contar(principal.db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))),
            0);
}

// One valid producer, and what init must store for it.
struct CasoProdutor
{
    const char* nome;
    ProdutorInicial produtor;
    const char* documento; // as stored
    const char* tipo;
    // 1 for a CPF, 0 for a CNPJ.
    int tpCpf;
    const char* radical;
    const char* pais; // sigla of the parameter row's country
    // -1 when the parameter's country is Brazil and 0 otherwise, as the cases show.
    int nacional;
    int ano;
};

// GoogleTest calls this to name a parameter in its messages, instead of printing the struct's
// bytes.
void PrintTo(const CasoProdutor& caso, std::ostream* os)
{
    *os << caso.nome;
}

class ProdutorInit : public Inicializacao, public testing::WithParamInterface<CasoProdutor>
{
};

// Reads the single parameter row joined to its producer and holder, and checks every stored field
// against the case.
TEST_P(ProdutorInit, criaPessoaTitularEParametros)
{
    const CasoProdutor& caso = GetParam();
    QString erro;
    ASSERT_TRUE(criar(caso.produtor, &erro)) << erro.toStdString();

    apoio::Conexao conexao(QStringLiteral("produtor"), pasta() + QStringLiteral("/isrc_db.mdb"));
    const QSqlDatabase& db = conexao.db();
    QSqlQuery p =
        Sql::run(db, QStringLiteral("SELECT P.nome_razao, P.tp_pessoa, P.cpf_cnpj, P.tp_cpf, P.is_produtor_fono, "
                                    "P.is_autor + P.is_editora + P.is_interprete + P.is_musico, P.is_deleted, "
                                    "P.dt_inclusao, P.usuario, T.is_nacional, T.is_deleted, "
                                    "R.sgl_radical_IFPI, R.sgl_IFPI, R.ano_base, R.seq_ISRC, R.versao, "
                                    "(SELECT sigla FROM ISRC_pais_tb WHERE id_pais = R.id_pais), R.is_deleted "
                                    "FROM ISRC_parametro_tb R "
                                    "JOIN ISRC_pessoa_tb P ON P.id_pessoa = R.id_produtor_fonografico "
                                    "JOIN ISRC_titular_tb T ON T.id_pessoa = P.id_pessoa"));
    ASSERT_TRUE(p.next());
    // Trimmed and upper-cased, with the accent kept.
    EXPECT_EQ(p.value(0).toString(), QStringLiteral("SELO ÁRIA DISCOS"));
    EXPECT_EQ(p.value(1).toString(), QString::fromLatin1(caso.tipo));
    EXPECT_EQ(p.value(2).toString(), QString::fromLatin1(caso.documento));
    EXPECT_EQ(p.value(3).toInt(), caso.tpCpf);
    EXPECT_EQ(p.value(4).toInt(), 1);
    // The other four role flags sum to 0, so the producer holds only the producer role.
    EXPECT_EQ(p.value(5).toInt(), 0);
    EXPECT_EQ(p.value(6).toInt(), 0);
    // The inclusion date and user come from the fixture's fixed clock and user.
    EXPECT_EQ(p.value(7).toString(), QStringLiteral("2026-03-09 10:20:30"));
    EXPECT_EQ(p.value(8).toString(), QStringLiteral("ana"));
    EXPECT_EQ(p.value(9).toInt(), caso.nacional);
    EXPECT_EQ(p.value(10).toInt(), 0);
    EXPECT_EQ(p.value(11).toString(), QString::fromLatin1(caso.radical));
    EXPECT_EQ(p.value(12).toString(), QStringLiteral("XZ9"));
    EXPECT_EQ(p.value(13).toInt(), caso.ano);
    EXPECT_EQ(p.value(14).toInt(), 0);
    EXPECT_EQ(p.value(15).toString(), QStringLiteral("2.1.03"));
    EXPECT_EQ(p.value(16).toString(), QString::fromLatin1(caso.pais));
    EXPECT_EQ(p.value(17).toInt(), 0);
    EXPECT_FALSE(p.next()) << "one parameter row, one holder";
    // The producer's keys came from their counters.
    EXPECT_EQ(Sql::value(db, QStringLiteral("SELECT group_concat(nome_objeto || '=' || sequencial, ' ') FROM "
                                            "(SELECT * FROM ISRC_sq_objeto_tb WHERE nome_objeto IN "
                                            "('id_pessoa', 'cod_pessoa', 'id_titular', 'id_parametro') "
                                            "ORDER BY id_sq_objeto)"))
                  .toString(),
              QStringLiteral("id_pessoa=1 cod_pessoa=1 id_titular=1 id_parametro=1"));
}

// The documents show the normalisation: punctuation is removed and letters are upper-cased, so
// "12.abc.345/01de-35" becomes "12ABC34501DE35". In these cases an 11-digit document is stored as
// a CPF of type F, and a 14-character one as a CNPJ of type J. Each instance is named after its
// nome.
INSTANTIATE_TEST_SUITE_P(
    Casos, ProdutorInit,
    testing::Values(CasoProdutor{"cpf", produtor(QStringLiteral("123.456.789-09")), "12345678909", "F", 1, "BR", "BR",
                                 -1, 2026},
                    CasoProdutor{"cnpj", produtor(QStringLiteral("11222333000181")), "11222333000181", "J", 0, "BR",
                                 "BR", -1, 2026},
                    CasoProdutor{"cnpjAlfanumerico", produtor(QStringLiteral("12.abc.345/01de-35")), "12ABC34501DE35",
                                 "J", 0, "BR", "BR", -1, 2026},
                    // An ISRC code of a country group stands for its country.
                    CasoProdutor{"grupoDePaises",
                                 produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), QStringLiteral("bx")),
                                 "12345678909", "F", 1, "BX", "BR", -1, 2026},
                    CasoProdutor{"estrangeiro",
                                 produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), QStringLiteral("PT")),
                                 "12345678909", "F", 1, "PT", "PT", 0, 2026},
                    // Without a year, the current one.
                    CasoProdutor{"anoAtual", produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), {}, {}),
                                 "12345678909", "F", 1, "BR", "BR", -1, 2026}),
    [](const testing::TestParamInfo<CasoProdutor>& caso) { return std::string(caso.param.nome); });

// A producer that init must refuse, with part of the message it must give.
struct Recusa
{
    const char* nome;
    std::optional<ProdutorInicial> produtor;
    const char* mensagem;
};

void PrintTo(const Recusa& recusa, std::ostream* os)
{
    *os << recusa.nome;
}

class RecusaInit : public Inicializacao, public testing::WithParamInterface<Recusa>
{
};

// A refused folder is left exactly as it was, and the configuration untouched.
TEST_P(RecusaInit, recusaSemGravarNada)
{
    const Recusa& recusa = GetParam();
    QString erro;
    EXPECT_FALSE(criar(recusa.produtor, &erro));
    EXPECT_TRUE(erro.contains(QString::fromUtf8(recusa.mensagem))) << erro.toStdString();
    // Nothing is written under the test folder, the ini included, and the data folder itself is
    // not created.
    EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(pasta()));
}

// Messages are matched as substrings. The cases refuse a sigla of two or four characters, one with
// a hyphen, and one with an accented letter, while a blank sigla is reported as missing. A country
// needs two letters and must be known, and the year needs four digits.
INSTANTIATE_TEST_SUITE_P(
    Casos, RecusaInit,
    testing::Values(
        Recusa{"cpfComDigitoErrado", produtor(QStringLiteral("123.456.789-00")), "CPF inválido !"},
        Recusa{"cnpjComDigitoErrado", produtor(QStringLiteral("11.222.333/0001-82")), "CNPJ inválido !"},
        Recusa{"cnpjDeZeros", produtor(QStringLiteral("00000000000000")), "CNPJ inválido !"},
        Recusa{"documentoCurto", produtor(QStringLiteral("1234567890")), "CPF/CNPJ inválido"},
        Recusa{"documentoEmBranco", produtor(QString()), "CPF/CNPJ inválido"},
        Recusa{"siglaCurta", produtor(QStringLiteral("12345678909"), QStringLiteral("AB")), "Sigla IFPI inválida"},
        Recusa{"siglaLonga", produtor(QStringLiteral("12345678909"), QStringLiteral("ABCD")), "Sigla IFPI inválida"},
        Recusa{"siglaComHifen", produtor(QStringLiteral("12345678909"), QStringLiteral("A-C")), "Sigla IFPI inválida"},
        Recusa{"siglaAcentuada", produtor(QStringLiteral("12345678909"), QStringLiteral("ÁBC")), "Sigla IFPI inválida"},
        Recusa{"siglaEmBranco", produtor(QStringLiteral("12345678909"), QStringLiteral(" ")),
               "Sigla IFPI obrigatória !"},
        Recusa{"paisDesconhecido", produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), QStringLiteral("XX")),
               "País/Radical do ISRC não existe."},
        Recusa{"paisMalFormado", produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), QStringLiteral("BRA")),
               "Sigla Radical ISRC inválido !"},
        Recusa{"anoComDoisDigitos",
               produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), {}, QStringLiteral("26")),
               "Ano Base inválido"},
        Recusa{"nomeEmBranco",
               ProdutorInicial{QStringLiteral("  "), QStringLiteral("12345678909"), QStringLiteral("XZ9"), {}, {}},
               "Nome obrigatório !"}),
    [](const testing::TestParamInfo<Recusa>& caso) { return std::string(caso.param.nome); });

// The program's first start fills in the producer of a folder made without one.
TEST_F(Inicializacao, produtorCadastradoDepoisUmaSoVez)
{
    // A folder is made without a producer, then cadastrarProdutor is called directly on its main
    // database.
    QString erro;
    ASSERT_TRUE(criar(std::nullopt, &erro)) << erro.toStdString();
    apoio::Conexao conexao(QStringLiteral("depois"), pasta() + QStringLiteral("/isrc_db.mdb"));
    const QSqlDatabase& db = conexao.db();
    const QString contagem = QStringLiteral("SELECT (SELECT COUNT(*) FROM ISRC_pessoa_tb) || ' ' || "
                                            "(SELECT COUNT(*) FROM ISRC_titular_tb) || ' ' || "
                                            "(SELECT COUNT(*) FROM ISRC_parametro_tb)");

    EXPECT_FALSE(TDmInicializacao::cadastrarProdutor(db, produtor(QStringLiteral("123.456.789-00")), &erro));
    EXPECT_EQ(erro, QStringLiteral("CPF inválido !"));
    EXPECT_FALSE(TDmInicializacao::cadastrarProdutor(
        db, produtor(QStringLiteral("12345678909"), QStringLiteral("XZ9"), QStringLiteral("ZZ")), &erro));
    EXPECT_EQ(erro, QStringLiteral("País/Radical do ISRC não existe."));
    // The refused calls wrote nothing.
    EXPECT_EQ(Sql::value(db, contagem).toString(), QStringLiteral("0 0 0"));

    EXPECT_TRUE(TDmInicializacao::cadastrarProdutor(db, produtor(QStringLiteral("12345678909")), &erro))
        << erro.toStdString();
    EXPECT_EQ(Sql::value(db, contagem).toString(), QStringLiteral("1 1 1"));
    // A second producer is refused even with a valid document, and the counts stay at one row
    // each.
    EXPECT_FALSE(TDmInicializacao::cadastrarProdutor(db, produtor(QStringLiteral("11222333000181")), &erro));
    EXPECT_EQ(erro, QStringLiteral("Os parâmetros do produtor fonográfico já estão cadastrados."));
    EXPECT_EQ(Sql::value(db, contagem).toString(), QStringLiteral("1 1 1"));
}

// An existing database, main or lookup, is never replaced, and nothing else is written either.
TEST_F(Inicializacao, naoSubstituiBancoExistente)
{
    // Each name is tried alone: the test folder is wiped and recreated, holding just that one
    // file.
    for (const QString& existente : {TDmInicializacao::nomeBanco(), TDmInicializacao::nomeBancoLookup()}) {
        // removeRecursively also deletes m_dir's own folder; mkpath below recreates it together
        // with the data folder.
        QDir(m_dir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(pasta()));
        QFile arquivo(QDir(pasta()).filePath(existente));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("dados do usuário");
        arquivo.close();

        QString erro;
        EXPECT_FALSE(criar(produtor(QStringLiteral("12345678909")), &erro));
        EXPECT_TRUE(erro.contains(QStringLiteral("não será substituído"))) << erro.toStdString();
        // The user's file is the only file afterwards, so neither the other database nor the ini
        // was written.
        EXPECT_EQ(arquivos(), QStringList{arquivo.fileName()});
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        EXPECT_EQ(arquivo.readAll(), QByteArray("dados do usuário"));
    }
}

// A configuration already there keeps its other settings; only the folder changes.
TEST_F(Inicializacao, configuracaoExistenteGuardaOsOutrosValores)
{
    // An ini with an unrelated section and an older folder is written before init runs.
    IniFile arquivoIni(ini());
    // The conf folder is made first, so the ini can be written there.
    QDir().mkpath(QFileInfo(ini()).absolutePath());
    ASSERT_TRUE(arquivoIni.setValue(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"),
                                    QStringLiteral("/exportados/")));
    ASSERT_TRUE(
        arquivoIni.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), QStringLiteral("/antiga/")));
    QString erro;
    ASSERT_TRUE(criar(std::nullopt, &erro)) << erro.toStdString();
    EXPECT_EQ(arquivoIni.value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              QDir(pasta()).absolutePath() + QLatin1Char('/'));
    EXPECT_EQ(arquivoIni.value(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")),
              QStringLiteral("/exportados/"));
}

// The folder path is taken by a plain file. Init refuses it and writes no ini.
TEST_F(Inicializacao, pastaQueEArquivoERecusada)
{
    QFile arquivo(pasta());
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    QString erro;
    EXPECT_FALSE(criar(std::nullopt, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("não é uma pasta"))) << erro.toStdString();
    EXPECT_FALSE(QFileInfo::exists(ini()));
}

// A test database gets the delivered reference data; counters already used
// are raised, never lowered, and a second copy changes nothing.
TEST(Referencias, copiaParaUmBancoNovoESobeOsContadores)
{
    // Draws id_categoria 300 times and ID_PAIS once, so both counters hold values of their own
    // before the copy.
    TempDatabase temp;
    QTemporaryDir dir;
    for (int i = 0; i < 300; ++i)
        temp.cnx().RetSeqObj(QStringLiteral("id_categoria"));
    temp.cnx().RetSeqObj(QStringLiteral("ID_PAIS"));

    QString erro;
    ASSERT_TRUE(TDmInicializacao::copiarReferencias(temp.db(), apoio::arquivoLookup(dir), &erro)) << erro.toStdString();
    // 249 countries are copied. The id_pais counter is raised to follow them, so the next draw is
    // 250.
    EXPECT_EQ(apoio::contar(temp.db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb")), 249);
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pais")), 250);
    // 300 draws were made before the copy, so id_categoria gives 301: the copy did not lower it.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_categoria")), 301);

    // A second copy fails with a message. The checks below show the data and counters left as the
    // first copy set them.
    EXPECT_FALSE(TDmInicializacao::copiarReferencias(temp.db(), apoio::arquivoLookup(dir), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(apoio::contar(temp.db(), QStringLiteral("SELECT COUNT(*) FROM COLETIVO_TIPO")), 14);
    // The database is usable afterwards: the lookup file was let go.
    EXPECT_EQ(apoio::contar(temp.db(), QStringLiteral("SELECT COUNT(*) FROM pragma_database_list")), 1);
    // 251 is one more than the draw above, so the failed copy did not raise the counter again.
    EXPECT_EQ(temp.cnx().RetSeqObj(QStringLiteral("id_pais")), 251);
}

} // namespace
