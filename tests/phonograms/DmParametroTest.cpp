/*
 * Checks TDmParametro, which reads and writes the ISRC parameter row and lists the producers and
 * countries behind it, together with the rule function validaParametro and the start-up step
 * verificaAnoBase. SetUp fixes the clock and the user so that Grava's audit columns can be
 * compared as plain text. It also registers people of several kinds so the producer list has
 * something to filter out. The validation cases need no database: validaParametro gets the typed
 * entry, the stored year, the current year and a country-code predicate, and returns its failures
 * in order.
 */
#include "phonograms/DmParametro.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "ScriptedDialogs.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Sql.h"
#include "phonograms/InicioFonogramas.h"
#include "phonograms/ValidacaoParametro.h"

#include <gtest/gtest.h>

namespace {

class DmParametroTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        CurrentUser::setOverride(QStringLiteral("MARIA"));
        Cadastro::paises(db());
        // Of the four people, only SELO ZETA and ÁGUIA DISCOS are live producers; the author and
        // the deleted producer exist to be left out of MostraProdutor.
        m_produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ZETA")},
                                             {QStringLiteral("is_produtor_fono"), 1}});
        m_outro = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("ÁGUIA DISCOS")},
                                          {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::pessoa(db(),
                         {{QStringLiteral("nome_razao"), QStringLiteral("AUTOR SÓ")}, {QStringLiteral("is_autor"), 1}});
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("APAGADO")},
                                {QStringLiteral("is_produtor_fono"), 1},
                                {QStringLiteral("is_deleted"), -1}});
    }
    // Reduces producer rows to their names, so a whole list can be compared in one expectation.
    static QStringList nomes(const Linhas& produtores) { return valores(produtores, QStringLiteral("nome_razao")); }

    TDmParametro m_dm;
    // Ids from Cadastro::pessoa, used as the parameter row's producer; m_outro is the one Grava
    // switches to.
    int m_produtor = 0;
    int m_outro = 0;
};

TEST_F(DmParametroTest, ProducerListFollowsTheParameterRow)
{
    // Without a parameter row there is no data, the producer id is 0, and the list holds every
    // live producer with ÁGUIA before SELO, so the accented letter sorts with A.
    EXPECT_FALSE(m_dm.isJaExiste());
    EXPECT_FALSE(m_dm.MostraDados().has_value());
    EXPECT_EQ(m_dm.RetornaIdProdutor(), 0);
    // Without parameters: every live producer, accented names in their place.
    EXPECT_EQ(nomes(m_dm.MostraProdutor()), QStringList({QStringLiteral("ÁGUIA DISCOS"), QStringLiteral("SELO ZETA")}));

    // Once a row exists, the list narrows to that row's producer.
    Cadastro::parametro(db(), m_produtor, {{QStringLiteral("id_pais"), 1}});
    EXPECT_TRUE(m_dm.isJaExiste());
    EXPECT_EQ(m_dm.RetornaIdProdutor(), m_produtor);
    EXPECT_EQ(nomes(m_dm.MostraProdutor()), QStringList{QStringLiteral("SELO ZETA")});

    // A deleted row still counts as existing but is not shown.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET is_deleted = -1"));
    // isJaExiste counts the deleted row, while MostraDados and RetornaIdProdutor ignore it.
    EXPECT_TRUE(m_dm.isJaExiste());
    EXPECT_FALSE(m_dm.MostraDados().has_value());
    EXPECT_EQ(m_dm.RetornaIdProdutor(), 0);
}

TEST_F(DmParametroTest, CountriesByName)
{
    // Countries come ordered by name, which puts BRASIL at index 1 for the read below.
    EXPECT_EQ(valores(m_dm.MostraPais(), QStringLiteral("nome")),
              QStringList({QStringLiteral("ARGENTINA"), QStringLiteral("BRASIL"), QStringLiteral("ESTADOS UNIDOS"),
                           QStringLiteral("REINO UNIDO")}));
    // What the start-up dialog reads of a row: the key and the ISRC country code.
    const TDmParametro::Pais brasil = TDmParametro::pais(m_dm.MostraPais().at(1));
    EXPECT_EQ(brasil.nome, QStringLiteral("BRASIL"));
    EXPECT_EQ(brasil.sigla, QStringLiteral("BR"));
    EXPECT_EQ(brasil.idPais,
              Sql::value(db(), QStringLiteral("SELECT id_pais FROM ISRC_pais_tb WHERE nome = 'BRASIL'")).toInt());
}

TEST_F(DmParametroTest, SaveWritesWhatWasLocatedAndResetsTheCounterOnANewYear)
{
    // The row starts with seq_ISRC 41. The first Grava does not assign a producer or a country,
    // and the row keeps the stored ones; without zeraSequencia the counter stays at 41, and the
    // audit columns take the overridden user and the fixed clock.
    const int id =
        Cadastro::parametro(db(), m_produtor, {{QStringLiteral("id_pais"), 1}, {QStringLiteral("seq_ISRC"), 41}});
    AlteracaoParametro alteracao;
    alteracao.idParametro = id;
    alteracao.sglRadicalIfpi = QStringLiteral("BX");
    alteracao.sglIfpi = QStringLiteral("XYZ");
    alteracao.anoBase = 2025;
    m_dm.Grava(alteracao);
    Parametro lido = *m_dm.MostraDados();
    EXPECT_EQ(lido.idProdutorFonografico, m_produtor);
    EXPECT_EQ(lido.idPais, 1);
    EXPECT_EQ(lido.sglRadicalIfpi, QStringLiteral("BX"));
    EXPECT_EQ(lido.sglIfpi, QStringLiteral("XYZ"));
    EXPECT_EQ(lido.seqIsrc, 41);
    EXPECT_EQ(
        Sql::value(db(), QStringLiteral("SELECT usuario || ' ' || dt_alteracao FROM ISRC_parametro_tb")).toString(),
        QStringLiteral("MARIA 2026-05-06 07:08:09"));

    // The second Grava changes producer, country and year, and zeraSequencia brings the counter
    // down to 0.
    alteracao.idProdutorFonografico = m_outro;
    alteracao.idPais = 2;
    alteracao.anoBase = 2026;
    alteracao.zeraSequencia = true;
    m_dm.Grava(alteracao);
    lido = *m_dm.MostraDados();
    EXPECT_EQ(lido.idProdutorFonografico, m_outro);
    EXPECT_EQ(lido.idPais, 2);
    EXPECT_EQ(lido.anoBase, 2026);
    EXPECT_EQ(lido.seqIsrc, 0);
}

TEST_F(DmParametroTest, BaseYearWarningOnlyWithAnOutdatedLiveRow)
{
    const QDate hoje(2026, 1, 2);
    // avisoAnoBase compares the live row's year with the given date: no row, or 2026 against
    // 2026-01-02, gives nothing, and 2025 gives the message.
    EXPECT_EQ(m_dm.avisoAnoBase(hoje), QString());
    Cadastro::parametro(db(), m_produtor, {{QStringLiteral("ano_base"), 2026}});
    EXPECT_EQ(m_dm.avisoAnoBase(hoje), QString());
    Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET ano_base = 2025"));
    EXPECT_EQ(m_dm.avisoAnoBase(hoje), QStringLiteral("Favor atualizar ANO BASE no menu Administração!"));

    // The start-up step shows it for today (2026-05-06 here) and goes on.
    ScriptedDialogs dialogs;
    // The ScriptedDialogs in scope collects what verificaAnoBase shows, so the count, caption and
    // icon of the one warning can be checked.
    verificaAnoBase();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Atenção"));
    EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Warning);
}

struct CasoValidacao
{
    // Each case holds a name for the test output, a typed entry, the year already stored and the
    // messages expected in order.
    const char* nome;
    EntradaParametro entrada;
    int anoArmazenado;
    QStringList mensagens;
};

std::ostream& operator<<(std::ostream& os, const CasoValidacao& caso)
{
    return os << caso.nome;
}

class ValidacaoParametroTest : public testing::TestWithParam<CasoValidacao>
{
};

TEST_P(ValidacaoParametroTest, ChecksInOrder)
{
    // The predicate accepts only BR and BX, so the ZZ case fails on the country code alone.
    const auto paisValido = [](const QString& sigla) { return sigla == u"BR" || sigla == u"BX"; };
    QStringList mensagens;
    for (const FalhaParametro& falha : validaParametro(GetParam().entrada, GetParam().anoArmazenado, 2026, paisValido))
        mensagens << falha.mensagem;
    EXPECT_EQ(mensagens, GetParam().mensagens);
}

// The arguments follow EntradaParametro's field order: producer, radical, registrant, country
// name, whether that name was found in the list, and year text. The radical defaults to BR so that
// most cases pass the country-code check.
EntradaParametro entrada(const char* produtor, const char* sigla, const char* pais, bool achado, const char* ano,
                         const char* radical = "BR")
{
    return {QString::fromUtf8(produtor),
            QString::fromUtf8(radical),
            QString::fromUtf8(sigla),
            QString::fromUtf8(pais),
            achado,
            QString::fromUtf8(ano)};
}

// The year rule accepts the stored year or the current one: with 2024 stored and 2026 current,
// 2024 and 2026 pass and 2025 fails.
const QString anoDiferente = QStringLiteral("Novo ANO BASE não pode ser diferente do ANO ATUAL!");

// The cases show that blank-only text counts as missing, that a missing producer skips the
// registrant and country checks while the year is still checked, and that year 0 fails both as
// missing and as different.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoParametroTest,
    testing::Values(CasoValidacao{"unchanged year", entrada("SELO", "ABC", "BRASIL", true, "2024"), 2024, {}},
                    CasoValidacao{"current year", entrada("SELO", "ABC", "BRASIL", true, "2026"), 2024, {}},
                    CasoValidacao{"other year", entrada("SELO", "ABC", "BRASIL", true, "2025"), 2024, {anoDiferente}},
                    CasoValidacao{"no producer, then the year rule too",
                                  entrada(" ", "", "", false, "2025"),
                                  2024,
                                  {QStringLiteral("Selecione um Produtor Fonográfico !"), anoDiferente}},
                    CasoValidacao{"no registrant",
                                  entrada("SELO", "  ", "BRASIL", true, "2024"),
                                  2024,
                                  {QStringLiteral("Sigla IFPI obrigatória !")}},
                    CasoValidacao{"country not in the list",
                                  entrada("SELO", "ABC", "BRAZIL", false, "2024"),
                                  2024,
                                  {QStringLiteral("Selecione um País !")}},
                    CasoValidacao{"year zero",
                                  entrada("SELO", "ABC", "BRASIL", true, "0"),
                                  2024,
                                  {QStringLiteral("Ano Base obrigatório !"), anoDiferente}},
                    CasoValidacao{"unknown country code",
                                  entrada("SELO", "ABC", "BRASIL", true, "2024", "ZZ"),
                                  2024,
                                  {QStringLiteral("País/Radical do ISRC não existe.")}}));

} // namespace
