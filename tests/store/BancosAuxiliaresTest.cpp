// The generated lookup and history databases: their shape and the reference
// content that other parts of the program rely on.
#include "Apoio.h"
#include "EsquemaEsperado.h"
#include "TempDatabase.h"
#include "store/Schema.h"

#include <gtest/gtest.h>

namespace {

// The history database as the program writes it out at every start.
class Historico : public testing::Test
{
protected:
    // Each call asks the temporary database's connection object for the history connection afresh.
    QSqlDatabase db() { return m_temp.cnx().cnxBaseAuxiliar(); }
    TempDatabase m_temp;
};

TEST_F(Historico, versoesComOsCodigosFixos)
{
    ASSERT_TRUE(db().isOpen());
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM VERSOES")), 71);
    // Samples chosen on both sides of the gap and at the jumps between release series, checked by
    // looking up the text.
    const std::pair<int, const char*> codigos[] = {{1, "1.6.4"},   {14, "1.6.5"},  {20, "1.8.0"},  {21, "1.9.0"},
                                                   {60, "1.9.39"}, {61, "1.9.40"}, {71, "1.9.50"}, {72, "1.9.51"},
                                                   {73, "2.0.00"}, {79, "2.0.06"}, {80, "2.1.00"}, {83, "2.1.03"}};
    for (const auto& [codigo, versao] : codigos) {
        // The way the upgrade reads it: by the version text, as a string parameter.
        EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT COD_VERSAO FROM VERSOES WHERE DSC_VERSAO = :DSC_VERSAO"),
                             {{QStringLiteral(":DSC_VERSAO"), QString::fromLatin1(versao)}})
                      .toInt(),
                  codigo)
            << versao;
    }
    // Codes 2 to 13 were never used.
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM VERSOES WHERE COD_VERSAO BETWEEN 2 AND 13")), 0);
    // With codes 2 to 13 empty, a maximum of 83 and a count of 71 mean codes 1 and 14 to 83 are
    // all present: 1 + 70 = 71.
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT MAX(COD_VERSAO) FROM VERSOES")).toInt(), 83);
}

TEST_F(Historico, notasDaVersaoAtualLiberadasComTiposConhecidos)
{
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT group_concat(DSC_TIPMODIFICACAO, '|') FROM (SELECT * FROM "
                                              "TIPO_MODIFICACAO ORDER BY COD_TIPO)"))
                  .toString(),
              QStringLiteral("Novidade|Melhoria|Correção"));
    // The current version, 2.1.03, must have at least one note marked as released.
    EXPECT_GT(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM VERSAO_SISTEMA VS, VERSOES V "
                                                 "WHERE VS.COD_VERSAO = V.COD_VERSAO AND V.DSC_VERSAO = '2.1.03' "
                                                 "AND VS.IND_LIBERADA = 'S'")),
              0);
    // Every note hangs on a known version and kind, carries the release date
    // of its version and separates its lines with CR LF.
    EXPECT_EQ(apoio::contar(
                  db(), QStringLiteral("SELECT COUNT(*) FROM VERSAO_SISTEMA VS "
                                       "LEFT JOIN VERSOES V ON V.COD_VERSAO = VS.COD_VERSAO "
                                       "LEFT JOIN TIPO_MODIFICACAO T ON T.COD_TIPO = VS.COD_TIPO "
                                       "WHERE V.COD_VERSAO IS NULL OR T.COD_TIPO IS NULL "
                                       "OR VS.DAT_LIBERACAO IS NOT V.DAT_LIBERACAO "
                                       "OR replace(VS.TXT_DESCRICAO, char(13, 10), '') LIKE '%' || char(10) || '%'")),
              0);
}

TEST_F(Historico, listasMestras)
{
    // The history list numbers its collective kinds from 0.
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT group_concat(ID_COLETIVO_TIPO || ' ' || DESCRICAO, '|') FROM "
                                              "(SELECT * FROM COLETIVO_TIPO ORDER BY ID_COLETIVO_TIPO)"))
                  .toString(),
              QStringLiteral("0 INDEFINIDO|1 GRUPO|2 BANDA|3 DUPLA|4 TRIO|5 QUARTETO|6 CONJUNTO|7 BLOCO|8 CORAL|9 CORO|"
                             "10 ORQUESTRA|11 QUINTETO|12 SEXTETO|13 G.R.E.S."));
    EXPECT_EQ(
        Sql::value(db(), QStringLiteral("SELECT group_concat(COD_GRUPOINSTRUMENTO || ' ' || NOM_GRUPOINSTRUMENTO, "
                                        "'|') FROM (SELECT * FROM GRUPO_INSTRUMENTO ORDER BY COD_GRUPOINSTRUMENTO)"))
            .toString(),
        QStringLiteral("1 SOPRO|2 CORDAS/STRINGS|3 PERCUSSAO|4 TECLADO|5 SINTETIZADOR|6 ESPECIAIS|"
                       "66 FLAUTA BARROCA|86 HAMMOND XB3|126 PROFISSÕES"));
    // A lower bound only, so adding instruments to the master list does not break the test.
    EXPECT_GE(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM Instrumentos")), 300);
    // Every instrument is in a group of the list, names are unique.
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM Instrumentos I LEFT JOIN GRUPO_INSTRUMENTO G "
                                                 "ON G.COD_GRUPOINSTRUMENTO = I.id_grupo_instrumento "
                                                 "WHERE G.COD_GRUPOINSTRUMENTO IS NULL")),
              0);
    // Total minus distinct is the number of duplicated names; zero means every name is unique.
    EXPECT_EQ(
        apoio::contar(db(), QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT nom_instrumento) FROM Instrumentos")), 0);
    // Each spot-check name must appear exactly once, so a dropped or duplicated entry fails.
    for (const char* nome : {"BERRANTE", "CLARINETE", "CONTRA FAGOTE", "CAVAQUINHO", "PANDEIRO", "BOUZOUK"}) {
        EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM Instrumentos WHERE nom_instrumento = :n"),
                                {{QStringLiteral(":n"), QString::fromLatin1(nome)}}),
                  1)
            << nome;
    }
}

// The lookup database as the build makes it.
class Lookup : public testing::Test
{
protected:
    // m_dir is declared before m_conexao, so the folder already exists when the lookup file is
    // placed in it.
    Lookup() : m_conexao(QStringLiteral("lookup-teste"), apoio::arquivoLookup(m_dir)) {}
    const QSqlDatabase& db() const { return m_conexao.db(); }
    qint64 contar(const QString& sql) const { return apoio::contar(db(), sql); }
    // Returns the first column of the first row as text.
    QString texto(const QString& sql) const { return Sql::value(db(), sql).toString(); }

    QTemporaryDir m_dir;
    apoio::Conexao m_conexao;
};

// The upgrade copies lookup rows by position: each table must match the main
// database's table column for column, type for type.
TEST_F(Lookup, asQuinzeTabelasTemAsColunasDoBancoPrincipal)
{
    ASSERT_TRUE(db().isOpen());
    // A fresh main database serves as the reference for column definitions.
    TempDatabase principal;
    QStringList nomes;
    // ifnull keeps a column without a default from turning the whole concatenation into NULL,
    // since SQLite's || yields NULL when any operand is NULL.
    const QString descricao = QStringLiteral("SELECT group_concat(name || ' ' || type || ' ' || \"notnull\" || ' ' || "
                                             "ifnull(dflt_value, '') || ' ' || pk, '|') FROM pragma_table_info(:t)");
    for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
        nomes << tabela.tabela;
        const QVariantMap bind{{QStringLiteral(":t"), tabela.tabela}};
        const QString noLookup = Sql::value(db(), descricao, bind).toString();
        // An empty description means the table is missing from the lookup.
        EXPECT_FALSE(noLookup.isEmpty()) << tabela.tabela.toStdString();
        EXPECT_EQ(noLookup, Sql::value(principal.db(), descricao, bind).toString()) << tabela.tabela.toStdString();
    }
    // The reference list must name exactly 15 tables.
    EXPECT_EQ(nomes.size(), 15);
    // Sorted without regard to case, so the comparison below does not depend on the order of the
    // reference list. The lookup must hold these tables and no others.
    nomes.sort(Qt::CaseInsensitive);
    EXPECT_EQ(apoio::tabelasDe(db()), nomes);
}

TEST_F(Lookup, paisesEUnidadesDaFederacao)
{
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb")), 249);
    // Every one of the 249 rows has a distinct two-letter upper-case code.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(DISTINCT sigla) FROM ISRC_pais_tb WHERE length(sigla) = 2 "
                                    "AND sigla = upper(sigla)")),
              249);
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM ISRC_pais_tb WHERE sigla = 'BR'")), QStringLiteral("BRASIL"));
    // The office's own setting, the same an upgraded database gets.
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(sigla, ' ') FROM (SELECT sigla FROM ISRC_pais_tb "
                                   "WHERE is_convroma = 0 ORDER BY sigla)")),
              QStringLiteral("AF CD HK IR JE MA ME PR US"));
    // is_convroma may only be 0 or -1, and no name may exceed 40 characters.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb WHERE is_convroma NOT IN (0, -1) "
                                    "OR length(nome) > 40")),
              0);
    // The 27 federal units.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_uf_tb")), 27);
    EXPECT_EQ(texto(QStringLiteral("SELECT nome FROM ISRC_uf_tb WHERE sigla = 'DF'")),
              QStringLiteral("DISTRITO FEDERAL"));
    // Every country group names an ISRC code of a country on the list.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT group_concat(par, ' ') FROM (SELECT G.sgl_pais_grupo || '>' || P.sigla AS par "
                             "FROM ISRC_pais_grupo_tb G JOIN ISRC_pais_tb P ON P.sigla = G.sgl_pais "
                             "ORDER BY G.cod_pais_grupo)")),
        QStringLiteral("UK>GB QM>US BX>BR FX>FR QZ>US BC>BR GX>GB FO>DK BK>BR"));
}

TEST_F(Lookup, categoriasComOsIdsECodigosQueOProgramaUsa)
{
    struct Caso
    {
        int id; // 0 when only the code is fixed
        const char* codigo;
        const char* direito;
    };
    // Codes are two characters wide, so one-letter codes carry a trailing space, as in "I ".
    const Caso casos[] = {{2, "I ", "C"}, {21, "MA", "C"}, {0, "PF", "C"}, {0, "LI", "C"}, {0, "PL", "C"},
                          {0, "MR", "C"}, {0, "MJ", "C"},  {0, "CV", "C"}, {0, "ND", "C"}, {0, "A ", "A"},
                          {0, "V ", "A"}, {0, "CA", "A"},  {0, "C ", "A"}, {0, "AR", "A"}, {0, "AD", "A"},
                          {0, "E ", "A"}, {0, "SE", "A"}};
    for (const Caso& caso : casos) {
        QSqlQuery linha = Sql::run(db(),
                                   QStringLiteral("SELECT id_categoria, tp_direito FROM ISRC_categoria_tb "
                                                  "WHERE cod_categoria = :c AND is_deleted = 0"),
                                   {{QStringLiteral(":c"), QString::fromLatin1(caso.codigo)}});
        // Exactly one live row per code: the first next must succeed and the second must fail.
        ASSERT_TRUE(linha.next()) << caso.codigo;
        // An id of 0 skips the id check and tests only the code and its right.
        if (caso.id) {
            EXPECT_EQ(linha.value(0).toInt(), caso.id) << caso.codigo;
        }
        EXPECT_EQ(linha.value(1).toString(), QString::fromLatin1(caso.direito)) << caso.codigo;
        EXPECT_FALSE(linha.next()) << caso.codigo;
    }
    EXPECT_EQ(texto(QStringLiteral("SELECT desc_categoria FROM ISRC_categoria_tb WHERE id_categoria = 21")),
              QStringLiteral("MÚSICO EXECUTANTE"));
    // The musicians' pool.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_categoria_tb WHERE cod_categoria IN "
                                    "('MA','MR','MJ','CV','ND') AND pct_max = 16.6")),
              5);
    // Descriptions are how the windows find a category again: no two alike.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT desc_categoria) FROM ISRC_categoria_tb")), 0);
}

TEST_F(Lookup, listasDoFonograma)
{
    // Rows 543 and 544: the library type is not a soundtrack and the soundtrack type is.
    EXPECT_EQ(
        texto(QStringLiteral("SELECT group_concat(dsc_tipo_fonograma || ' ' || IND_SITUACAO || ' ' || ind_trilha, "
                             "'|') FROM ISRC_tipo_fonograma_tb WHERE id_tipo_fonograma IN (543, 544)")),
        QStringLiteral("BIBLIOTECA A N|TRILHA A S"));
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(cod_arranjo || ' ' || dsc_arranjo, '|') FROM ISRC_arranjo_tb "
                                   "WHERE ind_complemento = 'S'")),
              QStringLiteral("14 OUTROS"));
    // Fourteen arrangements, of which only code 14 is flagged as the complement.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_arranjo_tb")), 14);
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(dsc_tipo_midia, ' ') FROM (SELECT * FROM ISRC_tipo_midia_tb "
                                   "ORDER BY id_tipo_midia)")),
              QStringLiteral("CD DVD SVCD VCD VINIL BLU-RAY DIGITAL"));
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_pacote_tb")), 0);
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_agregadora_tb WHERE ind_situacao = 'A' "
                                    "AND ind_nacionalidade IN ('N', 'E', 'A')")),
              0);
    // More than 50 genres, and every genre's id equals its code.
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_genero_tb WHERE id_genero = cod_genero")), 50);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_genero_tb WHERE id_genero <> cod_genero")), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(id_elemento || ' ' || dsc_elemento || ' ' || ind_uso, '|') "
                                   "FROM (SELECT * FROM ISRC_elemento_tb ORDER BY id_elemento)")),
              QStringLiteral("1 LETRA O|2 MELODIA O|3 HARMONIA O|4 VOCAIS F|5 INSTRUMENTAIS F|6 ARRANJO F"));
    // The lookup numbers these kinds one above the history list: INDEFINIDO is 0 there and 1 here,
    // and G.R.E.S. is 13 there and 14 here, giving 14 rows in both.
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(ID_COLETIVO_TIPO || ' ' || DESCRICAO, '|') FROM "
                                   "(SELECT * FROM COLETIVO_TIPO WHERE ID_COLETIVO_TIPO IN (1, 2, 14) "
                                   "ORDER BY ID_COLETIVO_TIPO)")),
              QStringLiteral("1 INDEFINIDO|2 GRUPO|14 G.R.E.S."));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM COLETIVO_TIPO")), 14);
}

// Rows seeded as the office's carry its user name, so no window lets them be
// altered or deleted.
TEST_F(Lookup, linhasDoEscritorio)
{
    // IS NOT counts NULL users as well as other names, where <> would skip rows with a NULL user.
    for (const char* tabela : {"ISRC_categoria_tb", "ISRC_sociedade_tb", "ISRC_tipo_midia_tb",
                               "ISRC_grupo_instrumento_tb", "ISRC_instrumento_tb"}) {
        EXPECT_EQ(
            contar(
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE usuario IS NOT 'KEMO'").arg(QString::fromLatin1(tabela))),
            0)
            << tabela;
    }
    // The four Brazilian societies must all be marked national with -1.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_sociedade_tb WHERE sgl_sociedade IN "
                                    "('ABRAMUS', 'UBC', 'AMAR', 'SOCINPRO') AND ind_nacional = -1")),
              4);
}

// The lookup's groups and instruments are the master list of the history
// database, with the professions withdrawn: the instrument synchronization
// finds nothing to add, move or withdraw in a new database.
TEST_F(Lookup, instrumentosIguaisAListaMestra)
{
    // The history file comes from a fresh main database and is attached under the name historico,
    // so one query can join both databases.
    TempDatabase temp;
    const QString historico = temp.cnx().arquivoEmbedded();
    ASSERT_FALSE(historico.isEmpty());
    Sql::run(db(), QStringLiteral("ATTACH DATABASE :h AS historico"), {{QStringLiteral(":h"), historico}});

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_grupo_instrumento_tb")),
              contar(QStringLiteral("SELECT COUNT(*) FROM historico.GRUPO_INSTRUMENTO")));
    // All 9 groups match on id and name, and none is deleted.
    EXPECT_EQ(
        contar(QStringLiteral("SELECT COUNT(*) FROM historico.GRUPO_INSTRUMENTO H JOIN ISRC_grupo_instrumento_tb G "
                              "ON G.id_grupo_instrumento = H.COD_GRUPOINSTRUMENTO "
                              "AND G.nome = H.NOM_GRUPOINSTRUMENTO AND G.is_deleted = 0")),
        9);
    // Only group 126, the professions in the master list, is left out of the accompanying-musician
    // calculation.
    EXPECT_EQ(texto(QStringLiteral("SELECT group_concat(id_grupo_instrumento) FROM ISRC_grupo_instrumento_tb "
                                   "WHERE ind_part_calc_musico_acomp <> 'S'")),
              QStringLiteral("126"));

    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_instrumento_tb")),
              contar(QStringLiteral("SELECT COUNT(*) FROM historico.Instrumentos")));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM historico.Instrumentos H LEFT JOIN ISRC_instrumento_tb I "
                                    "ON I.id_instrumento = H.id_instrumento AND I.nome = H.nom_instrumento "
                                    "AND I.id_grupo_instrumento = H.id_grupo_instrumento "
                                    "WHERE I.id_instrumento IS NULL")),
              0);
    // Each side is a 0-or-1 comparison, so this counts instruments deleted outside group 126 or
    // kept inside it.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_instrumento_tb WHERE "
                                    "(is_deleted = -1) <> (id_grupo_instrumento = 126)")),
              0);
    // Quoted names are withdrawn by the synchronization; none is delivered.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ISRC_instrumento_tb WHERE nome LIKE '''%'''")), 0);
    // Detached so the attachment does not outlive the test on this connection.
    Sql::run(db(), QStringLiteral("DETACH DATABASE historico"));
}

} // namespace
