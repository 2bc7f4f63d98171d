/*
 * Tests TDmSincronizacaoInstrumentos directly against a data fixture with GoogleTest. SetUp
 * rewrites the groups, instruments and musicians' instrument rows to a small local registry and
 * sets the id_instrumento counter to 100. sincroniza runs the merge against mestre(), optionally
 * collecting the non-empty progress lines and the error text. The scenario table adds each case's
 * rows, runs once and compares a single query's result string with the expected one. The other
 * tests check the order of progress lines, that a second run leaves every row equal, that a
 * failure rolls everything back, and the listing and replacement of pending instruments.
 */
#include "FixtureDados.h"
#include "core/Clock.h"
#include "core/Sql.h"
#include "reference/DmSincronizacaoInstrumentos.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Every row of the two instrument tables and of the musicians' instrument rows.
QStringList dump(const QSqlDatabase& db)
{
    // Every column of every row, with nulls as "<null>", joined by '|' and ordered by key, so two
    // dumps compare line by line.
    QStringList linhas;
    for (const char* consulta : {"SELECT * FROM ISRC_grupo_instrumento_tb ORDER BY id_grupo_instrumento",
                                 "SELECT * FROM ISRC_instrumento_tb ORDER BY id_instrumento",
                                 "SELECT * FROM ISRC_fono_titular_instru_tb ORDER BY id_fono_titular_instru"}) {
        QSqlQuery q = Sql::run(db, QString::fromLatin1(consulta));
        while (q.next()) {
            QStringList valores;
            for (int i = 0; i < q.record().count(); ++i)
                valores << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            linhas << valores.join(u'|');
        }
    }
    return linhas;
}

// A small master list: strings, winds, percussion and the professions group.
MestreInstrumentos mestre()
{
    // Master ids differ from the local ones (VIOLÃO is 10 here and 1 locally), so the scenarios
    // show matching by name: local FLAUTA, moved to group 1, returns to group 2.
    MestreInstrumentos m;
    m.grupos = {{1, QStringLiteral("CORDAS")},
                {2, QStringLiteral("SOPROS")},
                {3, QStringLiteral("PERCUSSÃO")},
                {126, QStringLiteral("PROFISSÕES")}};
    // PANDEIRO D'ÁGUA and 'CAVACO' carry quotes inside the name, which the scenarios use to check
    // quoting: the first stays live, the second is withdrawn.
    m.instrumentos = {{10, 1, QStringLiteral("VIOLÃO")},    {11, 1, QStringLiteral("GUITARRA")},
                      {20, 2, QStringLiteral("FLAUTA")},    {30, 3, QStringLiteral("PANDEIRO D'ÁGUA")},
                      {40, 126, QStringLiteral("MAESTRO")}, {50, 1, QStringLiteral("'CAVACO'")}};
    return m;
}

class SincronizacaoInstrumentos : public FixtureDados
{
protected:
    void SetUp() override
    {
        // One statement per line, with the apostrophe doubled as SQL needs; with the counter at
        // 100, a new instrument takes id 101.
        executa("DELETE FROM ISRC_fono_titular_instru_tb\n"
                "DELETE FROM ISRC_instrumento_tb\n"
                "DELETE FROM ISRC_grupo_instrumento_tb\n"
                "INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome, ind_part_calc_musico_acomp)"
                " VALUES (1, 'CORDAS', 'S'), (2, 'SOPROS', 'S'), (3, 'PERCUSSÃO', 'S')\n"
                "INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome)"
                " VALUES (1, 1, 'VIOLÃO'), (2, 1, 'GUITARRA'), (3, 2, 'FLAUTA'), (4, 3, 'PANDEIRO D''ÁGUA')\n"
                "DELETE FROM ISRC_sq_objeto_tb WHERE nome_objeto = 'id_instrumento'\n"
                "INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_instrumento', 100)");
    }
    // Statements of a fixture, one a line.
    void executa(const char* comandos)
    {
        // Empty parts are skipped, so an empty preparo runs nothing; a statement may not span
        // lines.
        for (const QString& comando : QString::fromUtf8(comandos).split(u'\n', Qt::SkipEmptyParts))
            Sql::run(db(), comando);
    }
    QString valor(const char* consulta) { return Sql::value(db(), QString::fromUtf8(consulta)).toString(); }
    // The progress callback ignores its number argument and drops empty lines.
    bool sincroniza(QStringList* linhas = nullptr, QString* erro = nullptr)
    {
        return m_dm.Sincroniza(
            mestre(),
            [linhas](const QString& linha, int) {
                if (linhas && !linha.isEmpty())
                    *linhas << linha;
            },
            erro);
    }

    TDmSincronizacaoInstrumentos m_dm;
};

TEST_F(SincronizacaoInstrumentos, ProgressLinesInOrder)
{
    QStringList linhas;
    ASSERT_TRUE(sincroniza(&linhas));
    // "Processando Instrumentos Pendentes..." is expected twice, once before and once after the
    // names are checked.
    const char* const esperadas[] = {"Iniciando sincronização...",
                                     "Corrigindo base de instrumentos...",
                                     "Corrigindo Duplicidades...",
                                     "Sincronizando Instrumentos...",
                                     "Processando Instrumentos Pendentes...",
                                     "Atualizando Grupo de Instrumentos...",
                                     "Verificando Nomes de Instrumentos...",
                                     "Processando Instrumentos Pendentes...",
                                     "Sincronização concluída com sucesso!"};
    QStringList textos;
    for (const char* e : esperadas)
        textos << QString::fromUtf8(e);
    EXPECT_EQ(linhas, textos);
}

// Each scenario: its own rows over the common registry, then what the run leaves.
TEST_F(SincronizacaoInstrumentos, Scenarios)
{
    const struct
    {
        const char* nome;
        const char* preparo;
        const char* consulta;
        const char* esperado;
    } casos[] = {
        {"duplicates merge into the lowest id, musician rows re-pointed once each",
         "INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (7, 1, 'violão')\n"
         "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento)"
         " VALUES (1, 1, 7), (2, 2, 1), (3, 2, 7)",
         "SELECT (SELECT group_concat(id_instrumento) FROM ISRC_instrumento_tb WHERE upper(nome) = 'VIOLÃO') || ' / ' "
         "||"
         " (SELECT group_concat(id_fonograma_titular || ':' || id_instrumento, ',') FROM"
         "  (SELECT * FROM ISRC_fono_titular_instru_tb ORDER BY id_fono_titular_instru))",
         "1 / 1:1,2:1"},
        {"a local-only instrument is withdrawn, its musician keeps it",
         "INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (6, 3, 'BERIMBAU')\n"
         "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento)"
         " VALUES (1, 1, 6)",
         "SELECT is_deleted || ' ' || (SELECT id_instrumento FROM ISRC_fono_titular_instru_tb)"
         " FROM ISRC_instrumento_tb WHERE nome = 'BERIMBAU'",
         "-1 6"},
        {"an instrument moves to its master group",
         "UPDATE ISRC_instrumento_tb SET id_grupo_instrumento = 1 WHERE id_instrumento = 3",
         "SELECT id_grupo_instrumento || ' ' || is_deleted FROM ISRC_instrumento_tb WHERE id_instrumento = 3", "2 0"},
        {"a new instrument takes the counter's id; a profession is withdrawn", "",
         "SELECT id_instrumento || ' ' || id_grupo_instrumento || ' ' || is_deleted || ' ' || usuario"
         " FROM ISRC_instrumento_tb WHERE nome = 'MAESTRO'",
         "101 126 -1 KEMO"},
        {"a quoted name is withdrawn even though the master has it", "",
         "SELECT id_grupo_instrumento || ' ' || is_deleted FROM ISRC_instrumento_tb WHERE nome = '''CAVACO'''", "1 -1"},
        {"a name with an apostrophe stays live", "",
         "SELECT count(*) || ' ' || max(is_deleted) FROM ISRC_instrumento_tb WHERE nome = 'PANDEIRO D''ÁGUA'", "1 0"},
        {"a new group comes without the share flag", "",
         "SELECT nome || ' ' || coalesce(ind_part_calc_musico_acomp, '<null>') || ' ' || is_deleted || ' ' || usuario"
         " FROM ISRC_grupo_instrumento_tb WHERE id_grupo_instrumento = 126",
         "PROFISSÕES <null> 0 KEMO"},
        {"a group the master does not have is withdrawn",
         "INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome) VALUES (9, 'EXTINTO')",
         "SELECT is_deleted FROM ISRC_grupo_instrumento_tb WHERE id_grupo_instrumento = 9", "-1"},
    };
    // GoogleTest calls SetUp once per test, so the loop calls it again to give each case the same
    // registry.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        SetUp();
        executa(caso.preparo);
        QString erro;
        // ASSERT stops the loop at the first failed run and prints its error text.
        ASSERT_TRUE(sincroniza(nullptr, &erro)) << erro.toStdString();
        EXPECT_EQ(valor(caso.consulta).toStdString(), caso.esperado);
    }
}

TEST_F(SincronizacaoInstrumentos, ASecondRunChangesNothing)
{
    // Adds a duplicate VIOLÃO and a local-only BERIMBAU, each in use, so the first run has real
    // work.
    executa("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (7, 1, 'VIOLÃO')\n"
            "INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (6, 3, 'BERIMBAU')\n"
            "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento)"
            " VALUES (1, 1, 7), (2, 1, 6)");
    ASSERT_TRUE(sincroniza());
    const QStringList depoisDaPrimeira = dump(db());
    // The clock is fixed before the second run, so any row it stamped with the time would show up
    // in the comparison.
    Clock::setFixed(QDateTime(QDate(2026, 5, 7), QTime(8, 0, 0)));
    ASSERT_TRUE(sincroniza());
    EXPECT_EQ(dump(db()), depoisDaPrimeira);
}

TEST_F(SincronizacaoInstrumentos, AFailureHalfWayChangesNothingAndTheNextRunWorks)
{
    // The trigger only refuses updates of is_deleted on groups, so the run fails late, at the
    // group withdrawal, after the duplicate and group fixes.
    executa("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (7, 1, 'VIOLÃO')\n"
            "UPDATE ISRC_instrumento_tb SET id_grupo_instrumento = 1 WHERE id_instrumento = 3\n"
            "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento)"
            " VALUES (1, 1, 7)\n"
            "CREATE TEMP TRIGGER nega BEFORE UPDATE OF is_deleted ON ISRC_grupo_instrumento_tb"
            " BEGIN SELECT RAISE(ABORT, 'negado'); END");
    executa("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome) VALUES (9, 'EXTINTO')");
    const QStringList antes = dump(db());
    QStringList linhas;
    QString erro;
    EXPECT_FALSE(sincroniza(&linhas, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("negado"))) << erro.toStdString();
    EXPECT_EQ(linhas.last(), TDmSincronizacaoInstrumentos::linhaErro());
    // The dump equals the one taken before, so the fixes made before the failure were undone as
    // well.
    EXPECT_EQ(dump(db()), antes);

    executa("DROP TRIGGER temp.nega");
    ASSERT_TRUE(sincroniza(nullptr, &erro)) << erro.toStdString();
    // With the trigger gone, the retry merges the duplicate down to one VIOLÃO.
    EXPECT_EQ(valor("SELECT count(*) FROM ISRC_instrumento_tb WHERE nome = 'VIOLÃO'"), QStringLiteral("1"));
}

TEST_F(SincronizacaoInstrumentos, ReplacingAPendingInstrument)
{
    // BERIMBAU is local-only and is used by musicians 1 and 2; musician 2 already also has
    // PANDEIRO D'ÁGUA (id 4).
    executa("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome) VALUES (6, 3, 'BERIMBAU')\n"
            "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento)"
            " VALUES (1, 1, 6), (2, 2, 6), (3, 2, 4), (4, 3, 1)");
    ASSERT_TRUE(sincroniza());
    // The window reads both lists through registro(): a renamed column fails here.
    QList<int> pendentes;
    // Both lists are read through registro, so a renamed column breaks this test and not only the
    // window.
    for (const QSqlRecord& r : m_dm.MostraPendentes()) {
        const InstrumentoListado i = TDmSincronizacaoInstrumentos::registro(r);
        if (i.nome == u"BERIMBAU")
            pendentes << i.idInstrumento;
    }
    EXPECT_EQ(pendentes, QList<int>{6});
    QStringList vivos;
    for (const QSqlRecord& r : m_dm.MostraInstrumentos()) {
        const InstrumentoListado i = TDmSincronizacaoInstrumentos::registro(r);
        vivos << QString::number(i.idInstrumento) + u':' + i.nome;
    }
    EXPECT_TRUE(vivos.contains(QStringLiteral("4:PANDEIRO D'ÁGUA"))) << vivos.join(u',').toStdString();

    // A name no live instrument has is refused and changes nothing.
    const QStringList antes = dump(db());
    // CUICA never existed, and the run withdrew 'CAVACO' and MAESTRO, so none of them is a live
    // instrument.
    for (const char* nome : {"CUICA", "'CAVACO'", "MAESTRO"})
        EXPECT_EQ(m_dm.Substitui(6, QString::fromUtf8(nome)),
                  TDmSincronizacaoInstrumentos::Substituicao::SubstitutoInexistente)
            << nome;
    EXPECT_EQ(dump(db()), antes);

    // Every musician row passes over, once per musician, and the pending instrument goes.
    EXPECT_EQ(m_dm.Substitui(6, QStringLiteral(" pandeiro d'água ")),
              TDmSincronizacaoInstrumentos::Substituicao::Substituido);
    EXPECT_EQ(valor("SELECT group_concat(id_fonograma_titular || ':' || id_instrumento, ',') FROM"
                    " (SELECT * FROM ISRC_fono_titular_instru_tb ORDER BY id_fono_titular_instru)"),
              QStringLiteral("1:4,2:4,3:1"));
    EXPECT_EQ(valor("SELECT count(*) FROM ISRC_instrumento_tb WHERE id_instrumento = 6"), QStringLiteral("0"));
}

} // namespace
