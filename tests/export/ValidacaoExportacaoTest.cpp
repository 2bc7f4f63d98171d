// The checks before an export: each one tripped by the smallest change to a
// registry that passes, with its exact summary line under its phonogram.
#include "export/ValidacaoExportacao.h"

#include "FixtureDados.h"
#include "FixtureExportacao.h"
#include "core/Errors.h"
#include "export/DmExportaFono.h"

#include <gtest/gtest.h>

namespace {

// Converts a UTF-8 literal to QString, so expected lines with accents compare exactly with the
// summary.
QString u(const char* s)
{
    return QString::fromUtf8(s);
}

// The message that every failed check returns. Which check failed is shown only by the summary
// line.
const QString pendencias = u("Fonogramas com pendências de cadastro. Verifique o Resumo da Exportação!");

// Each test starts from the fixture registry, which passes validation, and changes it as little as
// is needed.
class ValidacaoExportacaoTest : public FixtureDados
{
protected:
    void SetUp() override { FixtureExportacao::monta(m_banco.db()); }

    // `resumo` is cleared before the call and again whenever the validation asks for a clear. It
    // then collects each line, so it holds only this validation's summary.
    ResultadoValidacao valida(const SelecaoExportacao& selecao)
    {
        resumo.clear();
        SaidaResumo saida;
        saida.limpa = [this] { resumo.clear(); };
        saida.linha = [this](const QString& linha) { resumo << linha; };
        return ValidaExportacao(dm, selecao, saida);
    }
    ResultadoValidacao validaTudo()
    {
        // This interval covers both fixture phonograms.
        return valida(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400002")));
    }

    TDmExportaFono dm;
    QStringList resumo;
};

TEST_F(ValidacaoExportacaoTest, ACompleteRegistryPasses)
{
    const ResultadoValidacao r = validaTudo();
    EXPECT_TRUE(r.ok);
    // The summary is a heading, a blank line, and one "Analisando" line for each phonogram, with
    // no other lines.
    EXPECT_EQ(resumo, QStringList({u("Validando os Fonogramas. Aguarde!"),
                                   {},
                                   u("Analisando Fonograma: BRABC2400001"),
                                   u("Analisando Fonograma: BRABC2400002")}));
}

TEST_F(ValidacaoExportacaoTest, EachCheckWithItsLine)
{
    struct Caso
    {
        const char* mudanca;
        int fonograma; // 1 or 2: under which phonogram the line shows
        const char* linha;
    };
    // Each change either deletes the rows a check needs or points a holder at another person. It
    // is run inside a transaction that is rolled back after validating, so each case starts from
    // the passing registry.
    const Caso casos[] = {
        {"DELETE FROM ISRC_obra_titular_tb WHERE id_obra = 10 AND id_categoria IN (1, 3)", 1, "   Obra sem autor."},
        {"DELETE FROM ISRC_poutporrit_obra_tb", 2, "   Pout-Pourrit sem obra."},
        {"DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = 1", 1,
         "   Fonograma sem Produtor Fonográfico."},
        {"DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = 6", 2,
         "   Fonograma Estrangeiro sem Produtor Fonográfico Licenciado."},
        {"DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular = 5", 2,
         "   Fonograma Estrangeiro sem Produtor Fonográfico Original."},
        {"UPDATE ISRC_fonograma_titular_tb SET id_titular = 1 WHERE id_fonograma_titular = 5", 2,
         " Fonograma Estrangeiro com mesmo titular para Produtor Fonográfico e Licenciado."},
        {"DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma_titular IN (2, 4)", 1,
         "   Fonograma sem intérprete."},
        {"DELETE FROM ISRC_fono_titular_instru_tb", 1, "   Músico(s) sem instrumento(s)."},
        {"DELETE FROM ISRC_fonograma_elemento_tb", 1, "   Fonograma IAG sem Dados de IAG."},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mudanca);
        m_banco.db().transaction();
        FixtureExportacao::executa(m_banco.db(), u(caso.mudanca));
        const ResultadoValidacao r = validaTudo();
        // The rollback happens before the expectations, so a failed case cannot leave its change
        // behind for the next one.
        m_banco.db().rollback();
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, pendencias);
        QStringList esperado = {u("Validando os Fonogramas. Aguarde!"),
                                {},
                                u("Analisando Fonograma: BRABC2400001"),
                                u("Analisando Fonograma: BRABC2400002")};
        // Index 3 falls right after phonogram 1's line (heading 0, blank 1, first phonogram 2).
        // Index 4 falls after phonogram 2's line, so the problem line sits under its phonogram.
        esperado.insert(caso.fonograma == 1 ? 3 : 4, u(caso.linha));
        EXPECT_EQ(resumo, esperado);
    }
}

// Holder 1 is moved to category 11, and every instrument row gets is_deleted = −1. Validation must
// still pass.
TEST_F(ValidacaoExportacaoTest, ANationalPhonogramPassesWithALicenseeAndAnInstrumentRowMarkedDeleted)
{
    FixtureExportacao::executa(m_banco.db(), u("UPDATE ISRC_fonograma_titular_tb SET id_categoria = 11"
                                               " WHERE id_fonograma_titular = 1"));
    FixtureExportacao::executa(m_banco.db(), u("UPDATE ISRC_fono_titular_instru_tb SET is_deleted = -1"));
    EXPECT_TRUE(validaTudo().ok) << resumo.join(u("\n")).toStdString();
}

TEST_F(ValidacaoExportacaoTest, SelectionRefusalsAndAnEmptySelection)
{
    // An end of interval made of blanks is refused before any phonogram is read. `focoIntervalo`
    // is set, and the summary stops after the heading and the blank line.
    ResultadoValidacao r = valida(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("  ")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.focoIntervalo);
    EXPECT_EQ(r.mensagem, u("Preencha corretamente o intervalo de ISRCs!"));
    EXPECT_EQ(resumo, QStringList({u("Validando os Fonogramas. Aguarde!"), {}}));

    // An empty list is refused with its own message.
    r = valida(SelecaoExportacao::porLista({}));
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.mensagem, u("Selecione corretamente os fonogramas!"));

    // An interval that matches no phonogram still passes, and the summary then carries the warning
    // between blank lines.
    r = valida(SelecaoExportacao::porIntervalo(u("BRXYZ0000000"), u("BRXYZ9999999")));
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(
        resumo,
        QStringList({u("Validando os Fonogramas. Aguarde!"), {}, {}, u("ATENÇÃO!! Exportação sem Fonogramas."), {}}));
}

TEST_F(ValidacaoExportacaoTest, ACheckThatCannotRunStopsTheExport)
{
    // A check whose table is gone throws DatabaseError instead of returning a result.
    FixtureExportacao::executa(m_banco.db(), u("DROP TABLE ISRC_fonograma_elemento_tb"));
    EXPECT_THROW(validaTudo(), DatabaseError);
}

TEST_F(ValidacaoExportacaoTest, TheIntervalIsComparedAsText)
{
    // Adds BRABC2400003 to BRABC2400010; for example, n = 3 gives "BRABC24" + "00003". With the
    // two fixture phonograms, the interval holds 10.
    for (int n = 3; n <= 10; ++n) {
        FixtureExportacao::insere(m_banco.db(), u("ISRC_fonograma_tb"),
                                  {{u("id_fonograma"), 200 + n},
                                   {u("Cod_ISRC"), QStringLiteral("BRABC24%1").arg(n, 5, 10, QLatin1Char('0'))}});
    }
    // Both ISRCs sort after "BRABC2400010" as text ("D" after "C", "25" after "24"), so neither is
    // analysed, and the count stays 10.
    FixtureExportacao::insere(m_banco.db(), u("ISRC_fonograma_tb"),
                              {{u("id_fonograma"), 300}, {u("Cod_ISRC"), u("BRABD2400005")}});
    FixtureExportacao::insere(m_banco.db(), u("ISRC_fonograma_tb"),
                              {{u("id_fonograma"), 301}, {u("Cod_ISRC"), u("BRABC2500005")}});
    valida(SelecaoExportacao::porIntervalo(u("BRABC2400001"), u("BRABC2400010")));
    EXPECT_EQ(resumo.filter(u("Analisando")).size(), 10);
    EXPECT_TRUE(resumo.contains(u("Analisando Fonograma: BRABC2400005")));
}

} // namespace
