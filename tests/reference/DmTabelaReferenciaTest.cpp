/*
 * Checks the read-only listings of reference tables. A parameterised suite seeds one table per
 * case, opens TDmTabelaReferencia on it and compares one column of MostraDados() with an expected
 * list. The cases cover deleted rows, accent-insensitive name order and the aggregator's computed
 * texts. A second fixture seeds instrument groups and instruments, then checks TDmInstrumento's
 * group listing, its per-group instrument listing and the static readers used on those rows.
 */
#include "reference/DmTabelaReferencia.h"

#include "FixtureDados.h"
#include "core/Sql.h"
#include "reference/DmInstrumento.h"

#include <gtest/gtest.h>

namespace {

// A column of rows as text, a null shown as "<null>".
QStringList comNulos(const Linhas& linhas, const QString& campo)
{
    QStringList lista;
    for (const QSqlRecord& r : linhas)
        lista << (r.value(campo).isNull() ? QStringLiteral("<null>") : r.value(campo).toString());
    return lista;
}

// One case: which reference table to open, the SQL that seeds it, the column to read, and that
// column's expected values in listing order.
struct Caso
{
    TabelaReferencia tabela;
    const char* insercao; // rows of the table: live ones out of order, one deleted with -1
    const char* campo;
    QStringList esperado;
};

class DmTabelaReferenciaTest : public FixtureDados, public testing::WithParamInterface<Caso>
{
};

TEST_P(DmTabelaReferenciaTest, LiveRowsInTheTablesOrder)
{
    Sql::run(db(), QString::fromUtf8(GetParam().insercao));
    const TDmTabelaReferencia dm(GetParam().tabela);
    EXPECT_EQ(comNulos(dm.MostraDados(), QString::fromLatin1(GetParam().campo)), GetParam().esperado);
}

// Worked orders: ÉDITOR sorts between AUTOR and INTÉRPRETE, ÁXÉ before BAIÃO, ÁUSTRIA after
// ARGENTINA and PARÁ before PARANÁ, so accents are ignored when ordering, and each -1 row is left
// out. For aggregators, codes 10, 20, 25, 30 and 40 map N, E, A, NULL and Z to NACIONAL,
// ESTRANGEIRO, AMBOS, NAO INFORMADO and NAO INFORMADO. Only an upper-case 'A' situation reads
// ATIVA: 'a' and 'I' both give INATIVA.
INSTANTIATE_TEST_SUITE_P(
    Tabelas, DmTabelaReferenciaTest,
    testing::Values(
        Caso{TabelaReferencia::Categoria,
             "INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria, tp_direito, pct_max,"
             " is_deleted, usuario) VALUES (1, 'I ', 'INTÉRPRETE', 'C', 41.7, 0, 'KEMO'),"
             " (2, 'A ', 'AUTOR', 'A', 100, 0, 'KEMO'), (3, 'X', 'APAGADA', 'A', 1, -1, 'KEMO'),"
             " (4, 'E', 'ÉDITOR', 'A', 16.6, 0, 'KEMO')",
             "desc_categoria",
             {QStringLiteral("AUTOR"), QStringLiteral("ÉDITOR"), QStringLiteral("INTÉRPRETE")}},
        Caso{TabelaReferencia::Genero,
             "INSERT INTO ISRC_genero_tb (id_genero, cod_genero, nome, is_deleted) VALUES"
             " (1, 10, 'SAMBA', 0), (2, 11, 'ÁXÉ', 0), (3, 12, 'BAIÃO', 0), (4, 13, 'ANTIGO', -1)",
             "nome",
             {QStringLiteral("ÁXÉ"), QStringLiteral("BAIÃO"), QStringLiteral("SAMBA")}},
        Caso{TabelaReferencia::Pais,
             "INSERT INTO ISRC_pais_tb (id_pais, sigla, nome, is_convroma, is_deleted) VALUES"
             " (1, 'BR', 'BRASIL', -1, 0), (2, 'AT', 'ÁUSTRIA', -1, 0), (3, 'AR', 'ARGENTINA', 0, 0),"
             " (4, 'YU', 'IUGOSLÁVIA', 0, -1)",
             "nome",
             {QStringLiteral("ARGENTINA"), QStringLiteral("ÁUSTRIA"), QStringLiteral("BRASIL")}},
        Caso{TabelaReferencia::TipoMidia,
             "INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao, is_deleted) VALUES"
             " (1, 'VINIL', '2020-01-01', 0), (2, 'ÁUDIO DIGITAL', '2020-01-01', 0), (3, 'FITA', '2020-01-01', -1)",
             "dsc_tipo_midia",
             {QStringLiteral("ÁUDIO DIGITAL"), QStringLiteral("VINIL")}},
        Caso{TabelaReferencia::Uf,
             "INSERT INTO ISRC_uf_tb (id_uf, sigla, nome, is_deleted) VALUES"
             " (1, 'SP', 'SÃO PAULO', 0), (2, 'PA', 'PARÁ', 0), (3, 'PR', 'PARANÁ', 0), (4, 'GB', 'GUANABARA', -1)",
             "nome",
             {QStringLiteral("PARÁ"), QStringLiteral("PARANÁ"), QStringLiteral("SÃO PAULO")}},
        // The aggregators have no is_deleted: every row, by code, with the computed texts.
        Caso{TabelaReferencia::Agregadora,
             "INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao, sgl_pais,"
             " ind_nacionalidade) VALUES (30, 'C', 'I', 'US', NULL), (10, 'A', 'A', 'BR', 'N'),"
             " (20, 'B', 'A', 'BR', 'E'), (25, 'B2', 'X', 'BR', 'A'), (40, 'D', 'A', 'BR', 'Z')",
             "nacionalidade",
             {QStringLiteral("NACIONAL"), QStringLiteral("ESTRANGEIRO"), QStringLiteral("AMBOS"),
              QStringLiteral("NAO INFORMADO"), QStringLiteral("NAO INFORMADO")}},
        Caso{TabelaReferencia::Agregadora,
             "INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao) VALUES"
             " (3, 'C', 'I'), (1, 'A', 'A'), (2, 'B', 'a')",
             "situacao",
             {QStringLiteral("ATIVA"), QStringLiteral("INATIVA"), QStringLiteral("INATIVA")}}));

class DmInstrumentoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // Group 126 has flag 'N', CORDAS has NULL and ANTIGOS is deleted. All instruments belong
        // to groups 3 and 1, and ÚTAR is withdrawn.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome,"
                                      " ind_part_calc_musico_acomp, is_deleted) VALUES"
                                      " (1, 'SOPROS', 'S', 0), (126, 'PROFISSÕES', 'N', 0),"
                                      " (3, 'CORDAS', NULL, 0), (4, 'ANTIGOS', 'S', -1),"
                                      " (5, 'ÓRGÃOS', 'S', 0)"));
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento,"
                                      " nome, is_deleted) VALUES"
                                      " (10, 3, 'VIOLINO', 0), (11, 3, 'ÚTAR', -1), (12, 3, 'BANDOLIM', 0),"
                                      " (13, 1, 'FLAUTA', 0)"));
    }
    TDmInstrumento m_dm;
};

TEST_F(DmInstrumentoTest, GroupsAreLiveByNameWithTheirFlagSpelledOut)
{
    const Linhas grupos = m_dm.MostraDados();
    EXPECT_EQ(comNulos(grupos, QStringLiteral("nome")),
              QStringList({QStringLiteral("CORDAS"), QStringLiteral("ÓRGÃOS"), QStringLiteral("PROFISSÕES"),
                           QStringLiteral("SOPROS")}));
    // The flag is spelled out in a separate _aux column: 'S' becomes SIM, 'N' becomes NÃO, and
    // NULL stays null rather than defaulting to either.
    EXPECT_EQ(
        comNulos(grupos, QStringLiteral("ind_part_calc_musico_acomp_aux")),
        QStringList({QStringLiteral("<null>"), QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("SIM")}));
}

TEST_F(DmInstrumentoTest, InstrumentsOfAGroupIncludeWithdrawnOnes)
{
    // Unlike the group listing, withdrawn instruments stay in, ordered by name among the rest.
    EXPECT_EQ(comNulos(m_dm.MostraInstrumentos(3), QStringLiteral("nome")),
              QStringList({QStringLiteral("BANDOLIM"), QStringLiteral("ÚTAR"), QStringLiteral("VIOLINO")}));
    EXPECT_EQ(comNulos(m_dm.MostraInstrumentos(1), QStringLiteral("nome")), QStringList{QStringLiteral("FLAUTA")});
    // What the window reads of a row.
    QStringList lidos;
    for (const QSqlRecord& r : m_dm.MostraInstrumentos(3))
        lidos << TDmInstrumento::nome(r) + (TDmInstrumento::retirado(r) ? QStringLiteral(" (retirado)") : QString());
    EXPECT_EQ(lidos,
              QStringList({QStringLiteral("BANDOLIM"), QStringLiteral("ÚTAR (retirado)"), QStringLiteral("VIOLINO")}));
    // nome() reads a group row as well as an instrument row, since both expose a nome column.
    EXPECT_EQ(TDmInstrumento::nome(m_dm.MostraDados().at(0)), QStringLiteral("CORDAS"));
    const Linhas nenhum = m_dm.MostraInstrumentos(0);
    EXPECT_TRUE(nenhum.isEmpty());
    // An unknown group yields no rows, yet the column names are still filled, so the columns are
    // known even when the result is empty.
    EXPECT_TRUE(nenhum.colunas.contains(QStringLiteral("nome")));
}

} // namespace
