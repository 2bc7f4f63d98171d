// The schema upgrade: a registry kept since the oldest release reaches the
// current version as the same database a new installation makes, with its
// data carried over by every step.
#include "Apoio.h"
#include "BancoAntigo.h"
#include "Comparacao.h"
#include "core/Versao.h"
#include "store/DmValidaVersao.h"
#include "store/Estrutura.h"
#include "store/Schema.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using Situacao = ResultadoAtualizacao::Situacao;

// Runs a statement whose result the test never reads; the text is taken as UTF-8 for the accented
// names used below.
void executa(const QSqlDatabase& db, const char* sql)
{
    Sql::run(db, QString::fromUtf8(sql));
}

// Returns the query's value as text, so each group_concat result below compares as one string.
QString texto(const QSqlDatabase& db, const char* sql)
{
    return Sql::value(db, QString::fromUtf8(sql)).toString();
}

// A small registry as a producer kept it in release 1.3.0.
void preencheRegistro(const QSqlDatabase& db)
{
    // Reference data of that time: ids that differ from today's lookup, rows the lookup no longer has.
    executa(db, "INSERT INTO ISRC_sociedade_tb (id_sociedade, sgl_sociedade, nome, ind_nacional, dt_inclusao, usuario) "
                "VALUES (7, 'UBC', 'UNIAO BRASILEIRA DE COMPOSITORES', -1, '2003-01-01', 'KEMO'), "
                "(91, 'ANTIGA', 'SOCIEDADE EXTINTA', -1, '2003-01-01', 'KEMO'), "
                "(92, 'MINHA', 'SOCIEDADE CRIADA PELO USUARIO', 0, '2005-05-05', 'JOAO')");
    // Codes are two characters wide, with a trailing space on the one-letter ones, which is why
    // later queries wrap cod_categoria in trim(). The highest id here is 25, and the withdrawn
    // musician categories checked later are numbered 26 to 29, right after it.
    executa(db, "INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria, tp_direito, pct_max, "
                "is_deleted, usuario) VALUES (1, 'A ', 'AUTOR', 'A', 100, 0, 'KEMO'), "
                "(2, 'I ', 'INTERPRETE', 'C', 41.7, 0, 'KEMO'), (3, 'C ', 'COMPOSITOR', 'A', 100, 0, 'KEMO'), "
                "(4, 'CA', 'AUTOR E COMPOSITOR', 'A', 100, 0, 'KEMO'), (9, 'SE', 'SUBEDITORA', 'A', 50, 0, 'KEMO'), "
                "(10, 'PF', 'PRODUTOR FONOGRAFICO', 'C', 41.7, 0, 'KEMO'), "
                "(21, 'MA', 'MUSICO ACOMPANHANTE', 'C', 16.6, 0, 'KEMO'), "
                "(25, 'ND', 'MUSICO NAO DECLARADO', 'C', 16.6, 0, 'KEMO')");
    // Genre ids that are not their codes, in a cycle: 1 -> 2, 2 -> 3, 3 -> 1.
    executa(db, "INSERT INTO ISRC_genero_tb (id_genero, cod_genero, nome) VALUES (1, 2, 'ROCK'), (2, 3, 'SAMBA'), "
                "(3, 1, 'FREVO'), (4, 4, 'BLUES')");
    // Countries 1 to 7 include codes the upgrade is expected to rename (DI and DE come back as DK
    // and AL). With 7 as the highest id, the country only the lookup has is expected at id 8.
    executa(db, "INSERT INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES (1, 'BR', 'BRASIL'), "
                "(2, 'US', 'ESTADOS UNIDOS'), (3, 'AF', 'AFEGANISTAO'), (4, 'DI', 'DINAMARCA'), (5, 'DE', 'ALEMANHA'), "
                "(6, 'PT', 'PORTUGAL'), (7, 'IR', 'IRA')");
    executa(db,
            "INSERT INTO ISRC_uf_tb (id_uf, sigla, nome) VALUES (1, 'SP', 'SAO PAULO'), (2, 'RJ', 'RIO DE JANEIRO')");
    // Only groups 1, 2 and 6 exist here. The upgrade is expected to add group 126 and move
    // instruments 913 and 3264 into it, while 10 stays in group 2 and instrument 5573 appears in
    // group 6.
    executa(db, "INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome, dt_inclusao, usuario) "
                "VALUES (1, 'SOPRO', '2003-01-01', 'KEMO'), (2, 'CORDAS/STRINGS', '2003-01-01', 'KEMO'), "
                "(6, 'ESPECIAIS', '2003-01-01', 'KEMO')");
    executa(db, "INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome, dt_inclusao, usuario) "
                "VALUES (10, 2, 'VIOLAO', '2003-01-01', 'KEMO'), (913, 1, 'APITO DE JUIZ', '2003-01-01', 'KEMO'), "
                "(3264, 6, 'ENGENHEIRO DE SOM', '2003-01-01', 'KEMO')");
    executa(db, "INSERT INTO ISRC_tipo_fonograma_tb (id_tipo_fonograma, dsc_tipo_fonograma) VALUES (1, 'MUSICAL'), "
                "(2, 'LITERO-MUSICAL'), (3, 'LITERARIO'), (7, 'JINGLE')");

    // People with every form of document the padding meets.
    executa(db, "INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, tp_cpf, cod_kemo, "
                "is_autor, is_interprete, is_musico, dt_inclusao, usuario) VALUES "
                "(10, 10, 'MARIA DA SILVA', 'F', '123', 1, NULL, 1, 1, 0, '2004-04-01 09:00:00', 'ANA'), "
                "(11, 11, 'JOSE SOUZA', 'F', '12345678909', 1, NULL, 1, 0, 1, '2004-04-02 09:00:00', 'ANA'), "
                "(12, 12, 'EDITORA SOM LTDA', 'J', '1222333000181', 0, NULL, 0, 0, 0, '2004-04-03 09:00:00', 'ANA'), "
                "(13, 13, 'CARLOS LONGO', 'F', '123456789012', 1, NULL, 1, 1, 0, NULL, NULL), "
                "(14, 14, 'SEM DOCUMENTO', 'F', '', 1, NULL, 0, 1, 0, '2004-04-05 09:00:00', 'ANA'), "
                "(15, 15, 'DOCUMENTO NULO', 'F', NULL, NULL, NULL, 0, 1, 0, '2004-04-06 09:00:00', 'ANA'), "
                "(16, 16, 'MUSICO NÃO DECLARADO', 'J', NULL, 0, '14132870', 0, 0, 1, '2004-04-07 09:00:00', 'ANA')");
    // Pseudonyms cover each case the move meets: a real name (10, 13, 14), blanks only (11) and
    // NULL (12, 16); only 10, 13 and 14 should gain a pseudonym row. Person 15 has no holder row,
    // and holder 1, used by credits below, is not inserted here. The closing counts of 8 persons
    // and 7 holders are each one more than this function adds.
    executa(db, "INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, id_sociedade, cod_cae, pseudonimo, is_nacional, "
                "dt_inclusao, usuario) VALUES "
                "(10, 10, 7, '00123456789', 'MARIA BONITA', -1, '2004-04-01 09:00:00', 'ANA'), "
                "(11, 11, 7, NULL, '   ', -1, '2004-04-02 09:00:00', 'ANA'), "
                "(12, 12, NULL, NULL, NULL, -1, '2004-04-03 09:00:00', 'ANA'), "
                "(13, 13, 92, NULL, 'CARLITO', 0, NULL, NULL), "
                "(14, 14, NULL, NULL, 'SEM DOC', -1, '2004-04-05 09:00:00', 'BETO'), "
                "(16, 16, NULL, NULL, NULL, 0, '2004-04-07 09:00:00', 'ANA')");
    // Address and telephone both belong to person 10, and the final counts expect exactly one of
    // each.
    executa(db, "INSERT INTO ISRC_endereco_tb (id_endereco, id_pessoa, endereco, cidade, cep, id_uf, id_pais, "
                "is_correspondencia, usuario) VALUES (1, 10, 'RUA DAS FLORES, 10', 'SAO PAULO', '01000000', 1, 1, 1, "
                "'ANA')");
    executa(db, "INSERT INTO ISRC_telefone_tb (id_telefone, id_pessoa, tp_telefone, ddd, telefone, usuario) "
                "VALUES (1, 10, '1', '11', '55551234', 'ANA')");

    // Collectives and their members.
    executa(db, "INSERT INTO ISRC_coletivo_tb (id_coletivo, cod_coletivo, nome, pseudonimo, CODOLD, is_nacional, "
                "usuario) VALUES (1, 1, 'BANDA AZUL', 'AZUL', 'B00001', -1, 'ANA'), "
                "(2, 2, 'TRIO SOL', 'SOL', NULL, -1, 'ANA')");
    // Holders 10 and 14 join collective 1; the final count expects these 2 rows.
    executa(db, "INSERT INTO ISRC_titular_coletivo_tb (id_titular_coletivo, id_titular, id_coletivo, dt_entrada, "
                "usuario) VALUES (1, 10, 1, '2001-01-01', 'ANA'), (2, 14, 1, '2002-01-01', 'ANA')");

    // Works with holders, and a medley of two of them.
    executa(db, "INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, id_genero, is_nacional, usuario) "
                "VALUES (1, 1, 'CANCAO DO MAR', 1, -1, 'ANA'), (2, 2, 'SAMBA DE RODA', 2, -1, 'ANA'), "
                "(3, 3, 'FREVO NOVO', 3, -1, 'ANA'), (4, 4, 'BLUES DA ESQUINA', 4, 0, 'ANA')");
    // Credits 1 and 3 belong to holders that gain a pseudonym (10 and 13), and credits 2 and 4 to
    // holders that gain none (11 and 12). The check after the upgrade expects only the first pair
    // to point at that pseudonym.
    executa(db, "INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular, id_categoria, pct_autoral, "
                "usuario) VALUES (1, 1, 10, 1, 50, 'ANA'), (2, 1, 11, 3, 50, 'ANA'), (3, 2, 13, 4, 100, 'ANA'), "
                "(4, 3, 12, 9, 100, 'ANA')");
    // Medley 1 groups works 1 and 2, and ISRC_poutporrit_obra_tb is expected to still list 1,2
    // afterwards.
    executa(db, "INSERT INTO ISRC_poutporrit_tb (id_poutporrit, cod_poutporrit, nome, cod_IWC, usuario) "
                "VALUES (1, 1, 'POUT-POURRI DE VERAO', 'T1234567890', 'ANA')");
    executa(db, "INSERT INTO ISRC_poutporrit_obra_tb (id_poutporrit_obra, id_poutporrit, id_obra, usuario) "
                "VALUES (1, 1, 1, 'ANA'), (2, 1, 2, 'ANA')");

    // Phonograms: one with a collective, one whose collective is gone, one without.
    executa(db, "INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC, cod_GRA, id_obra, id_poutporrit, id_genero, "
                "tp_fonograma, id_tipo_fonograma, is_nacional, is_gravacao_propria, tmp_duracao_min, tmp_duracao_seg, "
                "id_coletivo, usuario) VALUES "
                "(1, 'BRX1Z0400001', 'G0000001', 1, NULL, 1, 'M', NULL, -1, -1, 3, 25, 1, 'ANA'), "
                "(2, 'BRX1Z0400002', NULL, NULL, 1, 2, 'M', 2, -1, -1, 7, 5, 99, 'ANA'), "
                "(3, 'BRX1Z0400003', NULL, 3, NULL, 3, 'L', 1, -1, 0, 2, 59, NULL, 'ANA')");
    // Phonogram 1 above has a null id_tipo_fonograma and is expected at type 1 afterwards.
    // Phonogram 2 refers to collective 99, which does not exist, so only 1:1 reaches
    // FONOGRAMA_COLETIVO. Among these credits, 2 and 4 name holders 10 and 13, the only ones
    // expected to carry a pseudonym afterwards.
    executa(db, "INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular, "
                "id_categoria, id_coletivo, pct_participacao, usuario) VALUES "
                "(1, 1, 1, 10, NULL, 41.7, 'ANA'), (2, 1, 10, 2, 1, 41.7, 'ANA'), (3, 1, 11, 21, NULL, 16.6, 'ANA'), "
                "(4, 2, 13, 2, NULL, 50, 'ANA'), (5, 2, 1, 10, NULL, 50, 'ANA')");
    // Both instrument rows hang on credit 3, and instrument 913 is one the upgrade is expected to
    // move to group 126.
    executa(db, "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, "
                "id_instrumento, id_categoria, usuario) VALUES (1, 3, 10, 21, 'ANA'), (2, 3, 913, 21, 'ANA')");
}

// Each test gets its own BancoAntigo, and dm() builds a fresh TDmValidaVersao over its context on
// every call.
class Atualizacao : public testing::Test
{
protected:
    TDmValidaVersao dm() { return TDmValidaVersao(m_banco.contexto()); }
    QSqlDatabase db() { return m_banco.db(); }

    // Holds both the registry under test, reached through db(), and a lookup database, reached
    // through lookup(), which some tests alter to make synchronization fail.
    BancoAntigo m_banco;
};

// A new database holds the same tables, columns and indexes, whatever order
// the columns have.
void confereEsquemaNovo(const QSqlDatabase& atualizado)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("novo.mdb"));
    QString erro;
    {
        // The reference database is opened in its own block so its QSqlDatabase handle is
        // destroyed before close() at the end, the same order Conexao's destructor keeps. It uses
        // its own connection name, so it stays apart from the connection under test.
        QSqlDatabase novo = SqliteDatabase::open(QStringLiteral("esquema-novo"), arquivo,
                                                 SqliteDatabase::Criacao::CriarSeAusente, &erro);
        // An ASSERT here returns only from this helper, and the calling test goes on with its
        // later checks.
        ASSERT_TRUE(Schema::criar(novo, &erro)) << erro.toStdString();
        const QMap<QString, QStringList> esperado = comparacao::colunas(novo);
        const QMap<QString, QStringList> obtido = comparacao::colunas(atualizado);
        // 37 tables and more than 20 indexes keep the comparison from passing trivially on two
        // empty schemas.
        ASSERT_EQ(esperado.size(), 37);
        ASSERT_GT(comparacao::indices(novo).size(), 20);
        EXPECT_EQ(obtido.keys(), esperado.keys());
        for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
            EXPECT_EQ(obtido.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(comparacao::indices(atualizado), comparacao::indices(novo));
        // Each table even has the very definition a new database has.
        const QString definicoes =
            QStringLiteral("SELECT group_concat(lower(name) || ': ' || sql, char(10)) FROM "
                           "(SELECT * FROM sqlite_master WHERE type = 'table' ORDER BY lower(name))");
        // Tables are ordered and labelled by lower(name), so names that differ only in case still
        // line up, while each CREATE text must match exactly.
        EXPECT_EQ(Sql::value(atualizado, definicoes).toString(), Sql::value(novo, definicoes).toString());
    }
    SqliteDatabase::close(QStringLiteral("esquema-novo"));
}

TEST_F(Atualizacao, registroDaVersaoMaisAntigaChegaAoEsquemaAtualComOsDadosMigrados)
{
    preencheRegistro(db());
    // The first step expected below starts from this version.
    ASSERT_EQ(dm().VersaoAtual(), QStringLiteral("1.3.0"));

    QStringList passos;
    // Records each Passo event as de>para, so the list shows the exact path taken.
    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema(), [&](const ProgressoAtualizacao& p) {
        if (p.evento == ProgressoAtualizacao::Evento::Passo)
            passos << p.de + QStringLiteral(">") + p.para;
    });
    ASSERT_EQ(resultado.situacao, Situacao::Atualizada) << resultado.erro.toStdString();
    EXPECT_TRUE(resultado.sucesso()) << resultado.erro.toStdString();
    EXPECT_EQ(dm().VersaoAtual(), QStringLiteral("2.1.03"));
    // There is one Passo event per executed step, so the callback's list and the result's count
    // must agree.
    EXPECT_EQ(passos.size(), resultado.passos);
    // The chain holds 82 steps, as CadeiaDeAtualizacao checks. Leaving out those from 1.4.0 and
    // 1.9.51 gives the 80 expected below, with 1.3.0 going straight to 1.4.1.
    EXPECT_EQ(passos.first(), QStringLiteral("1.3.0>1.4.1"));
    EXPECT_EQ(passos.last(), QStringLiteral("2.1.02>2.1.03"));
    // Every later release's step ran once: 1.4.0 and 1.9.51 are never on the way.
    EXPECT_EQ(resultado.passos, 80);

    confereEsquemaNovo(db());

    // Pseudonyms left the holder row for their own table, with the holder's audit values.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_titular || ':' || pseudonimo || ':' || is_principal || ':' || "
                          "dt_inclusao || ':' || usuario, '|') FROM (SELECT * FROM ISRC_titular_pseudonimo_tb "
                          "WHERE id_titular <> 13 ORDER BY id_pseudonimo)"),
              QStringLiteral("10:MARIA BONITA:1:2004-04-01 09:00:00:ANA|14:SEM DOC:1:2004-04-05 09:00:00:BETO"));
    // A holder row without audit values still gives its pseudonym.
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_titular_pseudonimo_tb WHERE id_titular = "
                                                 "13 AND pseudonimo = 'CARLITO' AND dt_inclusao IS NOT NULL "
                                                 "AND usuario IS NOT NULL")),
              1);
    // The LEFT JOIN finds the pseudonym of each credit's holder: coalesce turns a missing one into
    // 'null', and 1 means the credit points at it. Holders 11 and 12 gained none, so credits 2 and
    // 4 read null.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_obra_titular || ':' || coalesce(OT.id_pseudonimo = "
                          "TP.id_pseudonimo, 'null'), '|') FROM ISRC_obra_titular_tb OT LEFT JOIN "
                          "ISRC_titular_pseudonimo_tb TP ON TP.id_titular = OT.id_titular"),
              QStringLiteral("1:1|2:null|3:1|4:null"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(FT.id_fonograma_titular || ':' || coalesce(P.pseudonimo, '-'), '|') "
                          "FROM ISRC_fonograma_titular_tb FT LEFT JOIN ISRC_titular_pseudonimo_tb P "
                          "ON P.id_pseudonimo = FT.id_pseudonimo"),
              QStringLiteral("1:-|2:MARIA BONITA|3:-|4:CARLITO|5:-"));

    // Collectives of a phonogram moved to their own table; a collective that is gone is not carried.
    EXPECT_EQ(texto(db(), "SELECT group_concat(ID_FONOGRAMA || ':' || ID_COLETIVO, '|') FROM FONOGRAMA_COLETIVO"),
              QStringLiteral("1:1"));
    // No phonogram keeps its own collective column filled, including phonogram 2, whose collective
    // 99 was not carried.
    EXPECT_EQ(
        apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_fonograma_tb WHERE id_coletivo IS NOT NULL")), 0);
    // Types 1 to 3 are pinned by name and the table by its total of 14.
    EXPECT_EQ(texto(db(), "SELECT group_concat(ID_COLETIVO_TIPO || ' ' || DESCRICAO, '|') FROM COLETIVO_TIPO "
                          "WHERE ID_COLETIVO_TIPO <= 3"),
              QStringLiteral("1 INDEFINIDO|2 GRUPO|3 BANDA"));
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM COLETIVO_TIPO")), 14);

    // Genre ids became their codes; every work and phonogram moved exactly once.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_genero || ':' || nome, '|') FROM (SELECT * FROM ISRC_genero_tb "
                          "WHERE id_genero <= 4 ORDER BY id_genero)"),
              QStringLiteral("1:FREVO|2:ROCK|3:SAMBA|4:BLUES"));
    // Each work's genre follows its old genre's code. Work 1 had genre id 1 (ROCK, code 2) and now
    // holds 2; work 3 had id 3 (FREVO, code 1) and now holds 1. Through the 1 -> 2 -> 3 -> 1 cycle
    // each row must move exactly once.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_obra || ':' || id_genero, '|') FROM ISRC_obra_tb"),
              QStringLiteral("1:2|2:3|3:1|4:4"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_fonograma || ':' || id_genero, '|') FROM ISRC_fonograma_tb"),
              QStringLiteral("1:2|2:3|3:1"));

    // Documents padded to their width; a longer one keeps every digit; empty and null stay.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_pessoa || ':' || coalesce(cpf_cnpj, 'null'), '|') FROM "
                          "ISRC_pessoa_tb WHERE id_pessoa BETWEEN 10 AND 15"),
              QStringLiteral("10:00000000123|11:12345678909|12:01222333000181|13:123456789012|14:|15:null"));

    // Phonogram columns of later releases, and the ISRC codes through the column's rebuild.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_fonograma || ':' || Cod_ISRC || ':' || id_tipo_fonograma || ':' || "
                          "tip_iag || ':' || is_publsimult, '|') FROM ISRC_fonograma_tb"),
              QStringLiteral("1:BRX1Z0400001:1:N:0|2:BRX1Z0400002:2:N:0|3:BRX1Z0400003:1:N:0"));
    // Every work is expected to take N for tip_iag, and every phonogram credit -1 for
    // IND_CALC_AUTO.
    EXPECT_EQ(texto(db(), "SELECT group_concat(DISTINCT tip_iag) FROM ISRC_obra_tb"), QStringLiteral("N"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(DISTINCT IND_CALC_AUTO) FROM ISRC_fonograma_titular_tb"),
              QStringLiteral("-1"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_fonograma_titular || ':' || id_instrumento, '|') FROM "
                          "ISRC_fono_titular_instru_tb"),
              QStringLiteral("3:10|3:913"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_obra, ',') FROM ISRC_poutporrit_obra_tb"), QStringLiteral("1,2"));
    // The parameter row ends stamped at the target version with BR as the IFPI radical, unlike the
    // PT the intermediate-version test sets by hand and keeps.
    EXPECT_EQ(texto(db(), "SELECT sgl_radical_IFPI || ' ' || versao FROM ISRC_parametro_tb"),
              QStringLiteral("BR 2.1.03"));

    // The default musician is a natural person and a national holder.
    EXPECT_EQ(texto(db(), "SELECT P.tp_pessoa || ' ' || T.is_nacional FROM ISRC_pessoa_tb P JOIN ISRC_titular_tb T "
                          "ON T.id_pessoa = P.id_pessoa WHERE P.cod_kemo = '14132870'"),
              QStringLiteral("F -1"));

    // Countries: renamed codes, the Rome Convention flag, one only the lookup had.
    EXPECT_EQ(texto(db(), "SELECT group_concat(sigla || ':' || is_convroma || ':' || is_deleted, '|') FROM "
                          "(SELECT * FROM ISRC_pais_tb WHERE id_pais <= 7 ORDER BY id_pais)"),
              QStringLiteral("BR:-1:0|US:0:0|AF:0:0|DK:-1:0|AL:-1:0|PT:-1:0|IR:0:0"));
    // Andorra gets id 8, the next after the registry's highest country id, 7.
    EXPECT_EQ(texto(db(), "SELECT id_pais || ':' || nome || ':' || is_convroma || ':' || is_deleted FROM "
                          "ISRC_pais_tb WHERE sigla = 'AD'"),
              QStringLiteral("8:ANDORRA:-1:0"));
    // No country id may appear twice after the lookup rows merge in.
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT id_pais) FROM ISRC_pais_tb")), 0);

    // Categories: the step's additions, the lookup's rows, withdrawal of the office rows it no longer has.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_categoria || ':' || trim(cod_categoria) || ':' || is_deleted, '|') "
                          "FROM (SELECT * FROM ISRC_categoria_tb WHERE cod_categoria IN ('CV', 'MJ', 'MR', 'PL') "
                          "ORDER BY id_categoria)"),
              QStringLiteral("12:PL:0|22:MR:0|23:MJ:0|24:CV:0|26:CV:-1|27:MJ:-1|28:MR:-1|29:PL:-1"));
    // MA is renamed with its 16.6 kept, while SE's pct_max is expected to rise from the 50
    // inserted to 100.
    EXPECT_EQ(texto(db(), "SELECT desc_categoria || ' ' || pct_max FROM ISRC_categoria_tb WHERE cod_categoria = 'MA'"),
              QStringLiteral("MÚSICO EXECUTANTE 16.6"));
    EXPECT_EQ(texto(db(), "SELECT pct_max FROM ISRC_categoria_tb WHERE cod_categoria = 'SE'"), QStringLiteral("100"));

    // Societies: the user's own stays, the office's old one is withdrawn.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_sociedade || ':' || is_deleted, '|') FROM ISRC_sociedade_tb "
                          "WHERE id_sociedade IN (7, 91, 92)"),
              QStringLiteral("7:0|91:-1|92:0"));

    // Media types, arrangements, classifications, elements and country groups of later releases.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_tipo_midia || ':' || dsc_tipo_midia, '|') FROM ISRC_tipo_midia_tb"),
              QStringLiteral("1:CD|2:DVD|3:SVCD|4:VCD|5:VINIL|6:BLU-RAY|7:DIGITAL"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_tipo_fonograma || ':' || IND_SITUACAO || ':' || ind_trilha, '|') "
                          "FROM ISRC_tipo_fonograma_tb"),
              QStringLiteral("1:A:N|2:A:N|3:A:N|7:I:N|543:A:N|544:A:S"));
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_arranjo_tb")), 14);
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_elemento || ':' || dsc_elemento || ':' || ind_uso, '|') FROM "
                          "ISRC_elemento_tb"),
              QStringLiteral("1:LETRA:O|2:MELODIA:O|3:HARMONIA:O|4:VOCAIS:F|5:INSTRUMENTAIS:F|6:ARRANJO:F"));
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_grupo_tb")), 9);

    // Instruments: professions group, the moved ones, the bouzouk.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_grupo_instrumento || ':' || ind_part_calc_musico_acomp, '|') FROM "
                          "ISRC_grupo_instrumento_tb WHERE id_grupo_instrumento IN (1, 126)"),
              QStringLiteral("1:S|126:N"));
    // Instrument 5573 was never in the registry; it is expected from the upgrade, in group 6.
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_instrumento || ':' || id_grupo_instrumento, '|') FROM "
                          "ISRC_instrumento_tb WHERE id_instrumento IN (10, 913, 3264, 5573)"),
              QStringLiteral("10:2|913:126|3264:126|5573:6"));

    // Counters: the temporary phonogram's, and every reference counter past its table's highest key.
    EXPECT_EQ(texto(db(), "SELECT id_sq_objeto || ':' || sequencial FROM ISRC_sq_objeto_tb "
                          "WHERE nome_objeto = 'id_fonograma_tmp'"),
              QStringLiteral("200:0"));
    // Every counter of every reference table must be at least its key column's MAX, so the next
    // key is past every existing row. An empty table gives a NULL MAX, which reads as 0.
    for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
        for (const Schema::Contador& contador : tabela.contadores) {
            EXPECT_GE(Sql::value(db(),
                                 QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = :n"),
                                 {{QStringLiteral(":n"), contador.nome}})
                          .toLongLong(),
                      Sql::value(db(), QStringLiteral("SELECT MAX(%1) FROM %2").arg(contador.coluna, tabela.tabela))
                          .toLongLong())
                << contador.nome.toStdString();
        }
    }

    // Nothing the registry held was lost on the way.
    const std::pair<const char*, int> contagens[] = {
        {"ISRC_pessoa_tb", 8},    {"ISRC_titular_tb", 7},          {"ISRC_endereco_tb", 1},
        {"ISRC_telefone_tb", 1},  {"ISRC_coletivo_tb", 2},         {"ISRC_titular_coletivo_tb", 2},
        {"ISRC_obra_tb", 4},      {"ISRC_obra_titular_tb", 4},     {"ISRC_poutporrit_tb", 1},
        {"ISRC_fonograma_tb", 3}, {"ISRC_fonograma_titular_tb", 5}};
    // The table name goes into the failure message, so a mismatch shows which table lost or gained
    // rows.
    for (const auto& [tabela, linhas] : contagens)
        EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))),
                  linhas)
            << tabela;
}

TEST(CadeiaDeAtualizacao, umaEtapaPorVersaoAteAAtual)
{
    const QList<PassoAtualizacao>& passos = passosAtualizacao();
    EXPECT_EQ(passos.size(), 82);
    QSet<QString> origens;
    for (const PassoAtualizacao& passo : passos) {
        // Each origin appears once, so any version has at most one step out, and each step must
        // raise the numeric version.
        EXPECT_FALSE(origens.contains(passo.de)) << passo.de.toStdString();
        origens.insert(passo.de);
        EXPECT_GT(TDmValidaVersao::numeroVersao(passo.para), TDmValidaVersao::numeroVersao(passo.de))
            << passo.de.toStdString();
    }
    for (const PassoAtualizacao& passo : passos) {
        // Every target is another step's origin or the system version. Together with the rising
        // numbers, this means walking from any origin ends at the current version without a gap.
        // passoDe must return the list's own element, compared by address.
        EXPECT_TRUE(origens.contains(passo.para) || passo.para == Versao::sistema()) << passo.para.toStdString();
        EXPECT_EQ(passoDe(passo.de), &passo);
    }
    // 1.9.51 jumps straight to 2.0.00, and the system version has no step out of it.
    EXPECT_EQ(passoDe(QStringLiteral("1.9.51"))->para, QStringLiteral("2.0.00"));
    EXPECT_EQ(passoDe(Versao::sistema()), nullptr);
}

TEST(CadeiaDeAtualizacao, numeroDaVersaoEQuantasTabelasSeSincronizam)
{
    // The expected values match reading the digits with the dots removed: 2.1.03 gives 2103 and
    // 1.9.9 gives 199, while text without digits gives 0.
    EXPECT_EQ(TDmValidaVersao::numeroVersao(QStringLiteral("2.1.03")), 2103);
    EXPECT_EQ(TDmValidaVersao::numeroVersao(QStringLiteral("1.9.9")), 199);
    EXPECT_EQ(TDmValidaVersao::numeroVersao(QStringLiteral("abc")), 0);
    // Pins the count on each side of three boundaries: 60 gives 11 but 61 gives 12, 71 gives 12
    // but 72 gives 14, 79 gives 14 but 80 gives 15, and 120 still gives 15.
    const std::pair<int, int> casos[] = {{0, 11},  {60, 11}, {61, 12}, {71, 12}, {72, 14},
                                         {79, 14}, {80, 15}, {83, 15}, {120, 15}};
    for (const auto& [codigo, tabelas] : casos)
        EXPECT_EQ(TDmValidaVersao::quantidadeTabelasSincronizadas(codigo), tabelas) << codigo;
}

// What real databases carry at middle versions: columns and tables a later
// step adds already there, a leftover work table of the instrument
// synchronization, reference tables whose columns are in another order.
TEST_F(Atualizacao, versoesIntermediariasComAsPeculiaridadesDeBancosReais)
{
    // Advances by real steps to 1.9.23, then adds by hand a column, a table and values that later
    // steps also add, so those steps meet them already present.
    ASSERT_EQ(m_banco.avancaAte(QStringLiteral("1.9.23")).situacao, Situacao::Atualizada);
    executa(db(), "ALTER TABLE ISRC_parametro_tb ADD COLUMN sgl_radical_IFPI TEXT");
    executa(db(), "UPDATE ISRC_parametro_tb SET sgl_radical_IFPI = 'PT'");
    executa(db(), "ALTER TABLE ISRC_titular_tb ADD COLUMN cod_ipn TEXT");
    executa(db(), "ALTER TABLE ISRC_fonograma_tb ADD COLUMN id_pacote INTEGER");
    executa(db(), "CREATE TABLE ISRC_pacote_tb (id_pacote INTEGER NOT NULL PRIMARY KEY, dsc_pacote TEXT NOT NULL, "
                  "is_deleted INTEGER NOT NULL DEFAULT 0)");
    // The steps up to 2.0.06 must still succeed over those pre-existing columns and table.
    ASSERT_EQ(m_banco.avancaAte(QStringLiteral("2.0.06")).situacao, Situacao::Atualizada);
    executa(db(), "CREATE TABLE GRUPO_INSTRU_TEMP (id_grupo_instrumento INTEGER NOT NULL, nome TEXT NOT NULL)");
    // Media types with their columns in another order than the lookup database's, and one the user lost.
    executa(db(),
            "CREATE TABLE midia (usuario TEXT, is_deleted INTEGER NOT NULL DEFAULT 0, dt_alteracao TEXT, "
            "dt_inclusao TEXT NOT NULL, dsc_tipo_midia TEXT NOT NULL, id_tipo_midia INTEGER NOT NULL PRIMARY KEY)");
    // Copies every media type except VINIL into the reordered table, then swaps it in by drop and
    // rename. Afterwards VINIL is expected back at id 5 with the lookup's values, whatever the
    // column order.
    executa(db(), "INSERT INTO midia SELECT usuario, is_deleted, dt_alteracao, dt_inclusao, dsc_tipo_midia, "
                  "id_tipo_midia FROM ISRC_tipo_midia_tb WHERE dsc_tipo_midia <> 'VINIL'");
    executa(db(), "DROP TABLE ISRC_tipo_midia_tb");
    executa(db(), "ALTER TABLE midia RENAME TO ISRC_tipo_midia_tb");
    // An aggregator the lookup database does not hold: the table has no withdrawal column.
    executa(db(), "INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao, sgl_pais) "
                  "VALUES (999, 'AGREGADORA LOCAL', 'A', 'BR')");

    // The run starts where avancaAte stopped, so versaoInicial is 2.0.06.
    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema());
    ASSERT_TRUE(resultado.sucesso()) << resultado.erro.toStdString();
    EXPECT_EQ(resultado.versaoInicial, QStringLiteral("2.0.06"));

    confereEsquemaNovo(db());
    // The PT set by hand survives, rather than the BR the full upgrade gives.
    EXPECT_EQ(texto(db(), "SELECT sgl_radical_IFPI FROM ISRC_parametro_tb"), QStringLiteral("PT"));
    EXPECT_EQ(texto(db(), "SELECT id_tipo_midia || ':' || dsc_tipo_midia || ':' || is_deleted || ':' || usuario || ':' "
                          "|| coalesce(dt_alteracao, 'null') FROM ISRC_tipo_midia_tb WHERE dsc_tipo_midia = 'VINIL'"),
              QStringLiteral("5:VINIL:0:KEMO:null"));
    // The local aggregator stays as inserted, still A.
    EXPECT_EQ(texto(db(), "SELECT nom_agregadora || ':' || ind_situacao FROM ISRC_agregadora_tb "
                          "WHERE cod_agregadora = 999"),
              QStringLiteral("AGREGADORA LOCAL:A"));
}

// A 1.4.0 database has the pseudonyms' table but no version column. Its
// step only adds that column: the pseudonyms were moved by 1.4.0 itself, so a
// holder whose rows were deleted since keeps none, whatever the old holder
// column still holds, and the credits already there stay as they are.
TEST_F(Atualizacao, versao140SemColunaDeVersao)
{
    // Rebuilds the 1.4.0 layout by hand: the pseudonym table with one row for holder 1, then
    // id_pseudonimo columns on both credit tables.
    executa(db(),
            "CREATE TABLE ISRC_titular_pseudonimo_tb (id_pseudonimo INTEGER NOT NULL, id_titular INTEGER NOT NULL, "
            "pseudonimo TEXT NOT NULL, is_principal INTEGER NOT NULL, dt_inclusao TEXT NOT NULL, "
            "dt_alteracao TEXT, usuario TEXT NOT NULL, CONSTRAINT PK_ISRC_titular_pseudonimo_tb "
            "PRIMARY KEY (id_pseudonimo))");
    executa(db(), "INSERT INTO ISRC_titular_pseudonimo_tb VALUES (1, 1, 'SELO', 1, '2004-03-01', NULL, 'ANA')");
    executa(db(), "UPDATE ISRC_titular_tb SET pseudonimo = 'SELO' WHERE id_titular = 1");
    executa(db(), "INSERT INTO ISRC_pessoa_tb (id_pessoa, nome_razao, tp_pessoa) VALUES (2, 'ANA LIMA', 'F')");
    // Holder 2 has a pseudonym in the old holder column but no row in the pseudonym table, and the
    // step must not create one.
    executa(db(), "INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, pseudonimo, dt_inclusao, usuario) "
                  "VALUES (2, 2, 'ANINHA', '2004-05-01', 'ANA')");
    executa(db(), "ALTER TABLE ISRC_obra_titular_tb ADD COLUMN id_pseudonimo INTEGER");
    executa(db(), "ALTER TABLE ISRC_fonograma_titular_tb ADD COLUMN id_pseudonimo INTEGER");
    // This credit of holder 1 starts with a null pseudonym, and the test expects it to stay null
    // although holder 1 has pseudonym 1.
    executa(db(), "INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular, id_categoria) "
                  "VALUES (1, 1, 1, 1)");
    // The pseudonym counter matches the one row. Its staying at 1 afterwards shows that no
    // pseudonym was handed out.
    executa(db(), "INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_pseudonimo', 1)");
    ASSERT_EQ(dm().VersaoAtual(), QStringLiteral("1.4.0"));

    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema());
    ASSERT_TRUE(resultado.sucesso()) << resultado.erro.toStdString();
    EXPECT_EQ(resultado.versaoInicial, QStringLiteral("1.4.0"));
    confereEsquemaNovo(db());
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_pseudonimo || ':' || id_titular || ':' || pseudonimo, '|') FROM "
                          "ISRC_titular_pseudonimo_tb"),
              QStringLiteral("1:1:SELO"));
    EXPECT_EQ(texto(db(), "SELECT coalesce(id_pseudonimo, 'null') FROM ISRC_obra_titular_tb"), QStringLiteral("null"));
    EXPECT_EQ(texto(db(), "SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = 'id_pseudonimo'"),
              QStringLiteral("1"));
}

// A database stamped 1.9.51 (a release that only some producers received) goes straight to 2.0.00.
TEST_F(Atualizacao, versao1951VaiDiretoPara2000)
{
    // Runs the real steps to 1.9.50, then only rewrites the stamp to 1.9.51.
    ASSERT_EQ(m_banco.avancaAte(QStringLiteral("1.9.50")).situacao, Situacao::Atualizada);
    executa(db(), "UPDATE ISRC_parametro_tb SET versao = '1.9.51'");
    const ResultadoAtualizacao resultado = m_banco.avancaAte(QStringLiteral("2.0.00"));
    EXPECT_EQ(resultado.situacao, Situacao::Atualizada);
    // A single step reaches 2.0.00, and that step must still leave ISRC_pais_grupo_tb behind.
    EXPECT_EQ(resultado.passos, 1);
    EXPECT_TRUE(Estrutura::existeTabela(db(), QStringLiteral("ISRC_pais_grupo_tb")));
}

// A step that fails (here at its version stamp, after all its work) leaves
// the database exactly as it was, at the version before.
TEST_F(Atualizacao, etapaQueFalhaDeixaOBancoNaVersaoAnteriorIntacto)
{
    preencheRegistro(db());
    // The steps up to 1.9.27 commit normally before the failing one is armed.
    ASSERT_EQ(m_banco.avancaAte(QStringLiteral("1.9.27")).situacao, Situacao::Atualizada);
    // Snapshot of the whole content at 1.9.27, compared after the failed run.
    const QString antes = comparacao::conteudo(db());
    // The TEMP trigger lives only on this connection and aborts only the update that writes
    // 1.9.28. It is dropped right after the run, so the snapshot compares the tables alone.
    executa(db(), "CREATE TEMP TRIGGER falha BEFORE UPDATE ON ISRC_parametro_tb WHEN NEW.versao = '1.9.28' "
                  "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");

    QList<int> erros;
    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema(), [&](const ProgressoAtualizacao& p) {
        if (p.evento == ProgressoAtualizacao::Evento::Erro)
            erros << p.linha;
    });
    executa(db(), "DROP TRIGGER temp.falha");

    EXPECT_EQ(resultado.situacao, Situacao::Falha);
    EXPECT_FALSE(resultado.sucesso());
    EXPECT_EQ(resultado.versaoFinal, QStringLiteral("1.9.27"));
    EXPECT_TRUE(resultado.erro.contains(QStringLiteral("falha simulada"))) << resultado.erro.toStdString();
    // A version with no path gives the error events 2 and 3 too, while a missing version gives
    // only 1, as the cases below show.
    EXPECT_EQ(erros, (QList<int>{2, 3}));
    EXPECT_EQ(comparacao::conteudo(db()), antes);
    // The stamp is still 1.9.27, so validation against the system version fails.
    EXPECT_FALSE(dm().ValidaVersao(Versao::sistema()));
}

TEST_F(Atualizacao, versaoDanificadaOuMaisNovaParaSemMudarNada)
{
    ASSERT_EQ(m_banco.avancaAte(QStringLiteral("1.9.10")).situacao, Situacao::Atualizada);
    // Each case pairs a stamp with the refusal it must cause and the linha values of its error
    // events.
    struct Caso
    {
        QVariant versao;
        Situacao situacao;
        QList<int> erros;
    };
    const Caso casos[] = {
        {QStringLiteral("9.9.9"), Situacao::VersaoSemPasso, {2, 3}},
        {QStringLiteral("abc"), Situacao::VersaoSemPasso, {2, 3}},
        {QStringLiteral(""), Situacao::SemVersao, {1}},
        {QVariant(QMetaType::fromType<QString>()), Situacao::SemVersao, {1}},
        {QStringLiteral("2.2.00"), Situacao::MaisNova, {2, 3}},
    };
    // Each case overwrites the stamp, snapshots the content, then runs the upgrade. A refused run
    // must record no step and leave the snapshot equal.
    for (const Caso& caso : casos) {
        Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET versao = :v"),
                 {{QStringLiteral(":v"), caso.versao}});
        const QString antes = comparacao::conteudo(db());
        QList<int> erros;
        const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema(), [&](const ProgressoAtualizacao& p) {
            if (p.evento == ProgressoAtualizacao::Evento::Erro)
                erros << p.linha;
        });
        const std::string nome = caso.versao.toString().toStdString();
        EXPECT_EQ(resultado.situacao, caso.situacao) << nome;
        EXPECT_FALSE(resultado.sucesso()) << nome;
        EXPECT_EQ(resultado.passos, 0) << nome;
        EXPECT_EQ(erros, caso.erros) << nome;
        EXPECT_EQ(comparacao::conteudo(db()), antes) << nome;
    }
}

// Without a parameter row the stamp would change nothing: the step is refused.
TEST_F(Atualizacao, semLinhaDeParametrosNenhumaEtapaAvanca)
{
    executa(db(), "DELETE FROM ISRC_parametro_tb");
    // The snapshot is taken after the delete, so only the upgrade's own effect is compared, and
    // versaoFinal stays at the fixture's 1.3.0.
    const QString antes = comparacao::conteudo(db());
    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema());
    EXPECT_EQ(resultado.situacao, Situacao::Falha);
    EXPECT_EQ(resultado.versaoFinal, QStringLiteral("1.3.0"));
    EXPECT_EQ(comparacao::conteudo(db()), antes);
}

TEST_F(Atualizacao, segundaExecucaoNaoMudaNada)
{
    preencheRegistro(db());
    // A full first upgrade, then a snapshot: the second run must find the current version and
    // change nothing.
    ASSERT_TRUE(dm().AtualizaBase(Versao::sistema()).sucesso());
    const QString antes = comparacao::conteudo(db());
    const ResultadoAtualizacao segunda = dm().AtualizaBase(Versao::sistema());
    EXPECT_EQ(segunda.situacao, Situacao::JaAtualizada);
    EXPECT_TRUE(segunda.sucesso());
    EXPECT_EQ(segunda.passos, 0);
    EXPECT_EQ(comparacao::conteudo(db()), antes);
    EXPECT_TRUE(dm().ValidaVersao(Versao::sistema()));
}

// The synchronization runs in its own transaction: when it fails, the
// reference data stays as the steps left it and the schema stays upgraded.
TEST_F(Atualizacao, sincronizacaoQueFalhaVoltaAtrasEMantemOEsquemaAtualizado)
{
    // Dropping a table on the lookup side makes synchronization fail while the steps still
    // succeed. No registry rows were inserted, so zero countries and no MA category show that the
    // synchronized rows were rolled back.
    executa(m_banco.lookup(), "DROP TABLE ISRC_pais_grupo_tb");
    const ResultadoAtualizacao resultado = dm().AtualizaBase(Versao::sistema());
    EXPECT_EQ(resultado.situacao, Situacao::Atualizada);
    // The steps count as done (Atualizada), yet sucesso() is false because the synchronization
    // failed.
    EXPECT_TRUE(resultado.sincronizacaoFalhou);
    EXPECT_FALSE(resultado.sucesso());
    EXPECT_TRUE(resultado.erro.contains(QStringLiteral("ISRC_pais_grupo_tb"))) << resultado.erro.toStdString();
    EXPECT_TRUE(dm().ValidaVersao(Versao::sistema()));
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb")), 0);
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_categoria_tb WHERE cod_categoria = 'MA'")),
              0);
}

// Counts the sincronizacao_pendente marker row in the counter table, which is 1 while a
// synchronization is owed and 0 once it is done.
qint64 pendencias(const QSqlDatabase& db)
{
    return apoio::contar(
        db, QStringLiteral("SELECT COUNT(*) FROM ISRC_sq_objeto_tb WHERE nome_objeto = 'sincronizacao_pendente'"));
}

// A synchronization that failed stays pending in the registry itself: every
// later run tries it again, with or without steps before it, until it commits.
TEST_F(Atualizacao, sincronizacaoQueFalhaFicaPendenteEEhRefeitaAteDarCerto)
{
    preencheRegistro(db());
    // Renamed rather than dropped, so it can be renamed back below and the same registry retried.
    executa(m_banco.lookup(), "ALTER TABLE ISRC_pais_grupo_tb RENAME TO guardada");
    const ResultadoAtualizacao primeira = dm().AtualizaBase(Versao::sistema());
    ASSERT_EQ(primeira.situacao, Situacao::Atualizada) << primeira.erro.toStdString();
    ASSERT_TRUE(primeira.sincronizacaoFalhou);
    EXPECT_TRUE(dm().ValidaVersao(Versao::sistema()));
    EXPECT_EQ(pendencias(db()), 1);

    // Still failing: tried again, nothing of it kept, still pending.
    const ResultadoAtualizacao segunda = dm().AtualizaBase(Versao::sistema());
    // With no steps left the result is JaAtualizada, yet the pending synchronization is still
    // tried and fails again.
    EXPECT_EQ(segunda.situacao, Situacao::JaAtualizada);
    EXPECT_EQ(segunda.passos, 0);
    EXPECT_TRUE(segunda.sincronizacaoFalhou);
    EXPECT_FALSE(segunda.sincronizou);
    EXPECT_FALSE(segunda.sucesso());
    EXPECT_TRUE(segunda.erro.contains(QStringLiteral("ISRC_pais_grupo_tb"))) << segunda.erro.toStdString();
    // Andorra, which only the synchronization brings, is still absent.
    EXPECT_EQ(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb WHERE sigla = 'AD'")), 0);
    EXPECT_EQ(pendencias(db()), 1);

    // Restores the lookup table, so the next run's synchronization can commit.
    executa(m_banco.lookup(), "ALTER TABLE guardada RENAME TO ISRC_pais_grupo_tb");
    const ResultadoAtualizacao terceira = dm().AtualizaBase(Versao::sistema());
    EXPECT_EQ(terceira.situacao, Situacao::JaAtualizada);
    // Although no step runs, the retry alone brings Andorra at id 8, the new MA name and the
    // withdrawal of society 91.
    EXPECT_TRUE(terceira.sincronizou);
    EXPECT_TRUE(terceira.sucesso()) << terceira.erro.toStdString();
    EXPECT_EQ(pendencias(db()), 0);
    EXPECT_EQ(texto(db(), "SELECT id_pais || ':' || nome FROM ISRC_pais_tb WHERE sigla = 'AD'"),
              QStringLiteral("8:ANDORRA"));
    EXPECT_EQ(texto(db(), "SELECT desc_categoria FROM ISRC_categoria_tb WHERE cod_categoria = 'MA'"),
              QStringLiteral("MÚSICO EXECUTANTE"));
    EXPECT_EQ(texto(db(), "SELECT group_concat(id_sociedade || ':' || is_deleted, '|') FROM ISRC_sociedade_tb "
                          "WHERE id_sociedade IN (7, 91, 92)"),
              QStringLiteral("7:0|91:-1|92:0"));
    confereEsquemaNovo(db());

    // Done once, it is not done again.
    const QString antes = comparacao::conteudo(db());
    // A fourth run on the synchronized registry reports no synchronization and leaves the content
    // equal.
    const ResultadoAtualizacao quarta = dm().AtualizaBase(Versao::sistema());
    EXPECT_TRUE(quarta.sucesso());
    EXPECT_FALSE(quarta.sincronizou);
    EXPECT_EQ(comparacao::conteudo(db()), antes);
}

// A step that fails after earlier ones committed leaves the synchronization
// pending too: the next run does the remaining steps and then synchronizes.
TEST_F(Atualizacao, cadeiaInterrompidaSincronizaQuandoTermina)
{
    // The same trigger as the failure test, but from 1.3.0. Steps up to 1.9.27 commit, 1.9.28
    // aborts, and the pending marker is already set.
    executa(db(), "CREATE TEMP TRIGGER falha BEFORE UPDATE ON ISRC_parametro_tb WHEN NEW.versao = '1.9.28' "
                  "BEGIN SELECT RAISE(ABORT, 'falha simulada'); END");
    const ResultadoAtualizacao primeira = dm().AtualizaBase(Versao::sistema());
    executa(db(), "DROP TRIGGER temp.falha");
    ASSERT_EQ(primeira.situacao, Situacao::Falha);
    EXPECT_EQ(pendencias(db()), 1);

    const ResultadoAtualizacao segunda = dm().AtualizaBase(Versao::sistema());
    EXPECT_TRUE(segunda.sucesso()) << segunda.erro.toStdString();
    // The second run resumes at 1.9.27, finishes the chain and then synchronizes, clearing the
    // marker. More than 100 countries can only come from the lookup, since this test inserts none.
    EXPECT_EQ(segunda.versaoInicial, QStringLiteral("1.9.27"));
    EXPECT_EQ(pendencias(db()), 0);
    EXPECT_GT(apoio::contar(db(), QStringLiteral("SELECT COUNT(*) FROM ISRC_pais_tb")), 100);
}

// Databases converted from Access compared text without regard to case,
// whatever their columns declare; SQLite compares such columns with case.
// The upgrade compares as the registry always did.
TEST(AtualizacaoDeBancoQueDistingueCaixa, comparaTextoSemDistinguirCaixa)
{
    // Builds the old registry without NOCASE collations, as the next check confirms.
    BancoAntigo banco(BancoAntigo::Texto::DistingueCaixa);
    const QSqlDatabase db = banco.db();
    ASSERT_EQ(texto(db, "SELECT count(*) FROM sqlite_master WHERE sql LIKE '%NOCASE%'"), QStringLiteral("0"));
    preencheRegistro(db);
    // Counters the old program wrote under names that differ only in case: one counter, the highest value.
    executa(db, "INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('ID_PESSOA', 17), ('Id_Pessoa', 3)");
    // Codes typed in lower case, which the old program's comparisons met as upper case.
    executa(db,
            "INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, tp_cpf, "
            "dt_inclusao, usuario) VALUES (17, 17, 'GRAVADORA MINUSCULA LTDA', 'j', '1222333000181', 0, "
            "'2004-04-08 09:00:00', 'ANA'), (18, 18, 'PEDRO MINUSCULO', 'f', '123', 1, '2004-04-08 09:00:00', 'ANA')");
    // A lowercase hk beside the lookup's own HK. It is expected to keep its code and id 20,
    // unflagged, with no second HK row added.
    executa(db, "INSERT INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES (20, 'hk', 'HONG KONG')");
    // Lowercase di stands where the main test has DI, and is expected to end as DK with the Rome
    // flag at id 4.
    executa(db, "UPDATE ISRC_pais_tb SET sigla = 'di' WHERE sigla = 'DI'");
    // Category 9 is SE written in lowercase, and its pct_max is still expected to become 100.
    executa(db, "UPDATE ISRC_categoria_tb SET cod_categoria = 'se' WHERE id_categoria = 9");

    const ResultadoAtualizacao resultado = TDmValidaVersao(banco.contexto()).AtualizaBase(Versao::sistema());
    ASSERT_TRUE(resultado.sucesso()) << resultado.erro.toStdString();
    EXPECT_EQ(resultado.versaoFinal, QStringLiteral("2.1.03"));
    confereEsquemaNovo(db);

    // The musicians' categories numbered after the highest id, as on a database that ignores case.
    EXPECT_EQ(texto(db, "SELECT group_concat(id_categoria || ':' || trim(cod_categoria) || ':' || is_deleted, '|') "
                        "FROM (SELECT * FROM ISRC_categoria_tb WHERE cod_categoria IN ('CV', 'MJ', 'MR', 'PL') "
                        "ORDER BY id_categoria)"),
              QStringLiteral("12:PL:0|22:MR:0|23:MJ:0|24:CV:0|26:CV:-1|27:MJ:-1|28:MR:-1|29:PL:-1"));
    EXPECT_EQ(texto(db, "SELECT pct_max FROM ISRC_categoria_tb WHERE id_categoria = 9"), QStringLiteral("100"));
    // Persons 17 (tp_pessoa j, 13 digits) and 18 (f, '123') are expected padded to 14 and 11
    // digits, the same as persons 12 and 10 with upper-case types.
    EXPECT_EQ(texto(db, "SELECT group_concat(id_pessoa || ':' || cpf_cnpj, '|') FROM ISRC_pessoa_tb "
                        "WHERE id_pessoa IN (12, 17, 18)"),
              QStringLiteral("12:01222333000181|17:01222333000181|18:00000000123"));
    // Renamed and flagged as its upper-case twin would be; the lookup's own row is not added a second time.
    EXPECT_EQ(texto(db, "SELECT group_concat(id_pais || ':' || sigla || ':' || is_convroma, '|') FROM ISRC_pais_tb "
                        "WHERE sigla IN ('HK', 'DK') COLLATE NOCASE"),
              QStringLiteral("4:DK:-1|20:hk:0"));

    // One row per counter; the next value follows the highest the old rows held.
    EXPECT_EQ(apoio::contar(db, QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT lower(nome_objeto)) "
                                               "FROM ISRC_sq_objeto_tb")),
              0);
    // The counters at 17 and 3 merge into a single row holding 17, the higher.
    EXPECT_EQ(texto(db, "SELECT group_concat(sequencial) FROM ISRC_sq_objeto_tb WHERE lower(nome_objeto) = "
                        "'id_pessoa'"),
              QStringLiteral("17"));
    // The id_categoria counter ends at 29, the highest category id once 26 to 29 are added.
    EXPECT_EQ(texto(db, "SELECT group_concat(sequencial) FROM ISRC_sq_objeto_tb WHERE lower(nome_objeto) = "
                        "'id_categoria'"),
              QStringLiteral("29"));
}

} // namespace
