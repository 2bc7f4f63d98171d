#include "phonograms/DmDadosFonograma.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "ScriptedDialogs.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

class IsrcEmissaoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        Cadastro::paises(db());
        Cadastro::parametro(db(), 1);
    }

    int seq() { return Sql::value(db(), QStringLiteral("SELECT seq_ISRC FROM ISRC_parametro_tb")).toInt(); }
    void defineSeq(int valor)
    {
        Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET seq_ISRC = :v"), {{QStringLiteral(":v"), valor}});
    }

    TDmDadosFonograma m_dm;
};

TEST_F(IsrcEmissaoTest, IssuedCodesLeaveTheCounterOneBehind)
{
    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 0);
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"));

    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500002"));
    EXPECT_EQ(seq(), 1);
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500002"));

    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500003"));
    EXPECT_EQ(seq(), 2);
}

TEST_F(IsrcEmissaoTest, OperationZeroOnlyComputes)
{
    // Taken by hand-typed codes and an issued one, a run of three to skip.
    for (const char* codigo : {"BRABC2500001", "brabc2500002", "BRABC2500003"})
        Cadastro::fonograma(db(), QString::fromLatin1(codigo));
    EXPECT_EQ(m_dm.RetornaISRC(0).codigo, QStringLiteral("BRABC2500004"));
    EXPECT_EQ(seq(), 0);
    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500004"));
    EXPECT_EQ(seq(), 3);
}

TEST_F(IsrcEmissaoTest, OnlyLiveCodesOfThisPrefixAndYearBlock)
{
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"), true); // deleted
    Cadastro::fonograma(db(), QStringLiteral("BRABC2400001"));       // another year
    Cadastro::fonograma(db(), QStringLiteral("BXABC2500001"));       // another country code
    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 0);
}

TEST_F(IsrcEmissaoTest, DesignationWrapsAfter99999)
{
    defineSeq(99999);
    EXPECT_EQ(m_dm.RetornaISRC(0).codigo, QStringLiteral("BRABC2500000"));
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500000"));
    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 100000);
}

TEST_F(IsrcEmissaoTest, StopsWhenTheYearHasNoCodeLeft)
{
    // Every designation of 2025 taken.
    Sql::run(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
                                  " INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC)"
                                  " SELECT i + 1, 'BRABC25' || substr('0000' || i, -5) FROM n"));
    defineSeq(4711);
    for (int operacao : {0, 1}) {
        const TDmDadosFonograma::ProximoIsrc proximo = m_dm.RetornaISRC(operacao);
        EXPECT_TRUE(proximo.esgotado);
        EXPECT_EQ(proximo.codigo, QString());
        EXPECT_EQ(proximo.anoBase, 2025);
        EXPECT_EQ(seq(), 4711);
    }
    // One freed code is found again, wherever it lies.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_tb SET is_deleted = -1 WHERE Cod_ISRC = 'BRABC2500017'"));
    EXPECT_EQ(m_dm.RetornaISRC(1).codigo, QStringLiteral("BRABC2500017"));
    EXPECT_EQ(seq(), 4711 + 100000 - 4712 + 17);
}

// Parameter rows edited elsewhere or brought from old data: the prefix is as
// long as its parts, and a taken code past designation 09999 is still seen.
TEST_F(IsrcEmissaoTest, OddParameterPartsStillSeeTakenCodes)
{
    const struct
    {
        const char* registrante;
        int ano;
        const char* tomado;
        const char* proximo;
    } casos[] = {
        {"AB", 2025, "BRAB2510001", "BRAB2510002"},
        {"ABC", 5, "BRABC510001", "BRABC510002"},
        {"A", 25, "BRA2510001", "BRA2510002"},
    };
    for (const auto& caso : casos) {
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_tb"));
        Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET sgl_IFPI = :r, ano_base = :a, seq_ISRC = 10000"),
                 {{QStringLiteral(":r"), QString::fromLatin1(caso.registrante)}, {QStringLiteral(":a"), caso.ano}});
        Cadastro::fonograma(db(), QString::fromLatin1(caso.tomado));
        EXPECT_EQ(m_dm.RetornaISRC(1).codigo.toStdString(), caso.proximo) << caso.registrante << " " << caso.ano;
        EXPECT_EQ(seq(), 10001);
    }
}

TEST_F(IsrcEmissaoTest, TheFirstRowIsReadEvenWhenDeleted)
{
    Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET is_deleted = -1"));
    EXPECT_EQ(m_dm.RetornaISRC(0).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(m_dm.RetornaAnoBase(), 0);
}

class IsrcSemParametroTest : public FixtureDados
{
};

TEST_F(IsrcSemParametroTest, NoParameterRowGivesNothing)
{
    TDmDadosFonograma dm;
    EXPECT_EQ(dm.RetornaISRC(1).codigo, QString());
    EXPECT_EQ(dm.RetornaAnoBase(), 0);
}

TEST_F(IsrcEmissaoTest, BaseYearOfTheLiveRow)
{
    EXPECT_EQ(m_dm.RetornaAnoBase(), 2025);
}

TEST_F(IsrcEmissaoTest, ExisteIsrcIgnoresDeletedRowsAndTheGivenPhonogram)
{
    const int vivo = Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"));
    const int excluido = Cadastro::fonograma(db(), QStringLiteral("BRABC2500002"), true);
    EXPECT_TRUE(m_dm.ExisteISRC(QStringLiteral("BRABC2500001"), 0));
    EXPECT_TRUE(m_dm.ExisteISRC(QStringLiteral("brabc2500001"), excluido));
    EXPECT_FALSE(m_dm.ExisteISRC(QStringLiteral("BRABC2500001"), vivo));
    EXPECT_FALSE(m_dm.ExisteISRC(QStringLiteral("BRABC2500002"), 0));
    EXPECT_FALSE(m_dm.ExisteISRC(QString(), 0));
    // A quote in a typed code is only a character.
    EXPECT_FALSE(m_dm.ExisteISRC(QStringLiteral("X' OR '1'='1"), 0));
}

struct CasoRadical
{
    const char* radical;
    const char* pais;
    bool valido;
};

std::ostream& operator<<(std::ostream& os, const CasoRadical& caso)
{
    return os << caso.radical << '/' << caso.pais;
}

class ValidaRadicalTest : public FixtureDados, public testing::WithParamInterface<CasoRadical>
{
};

TEST_P(ValidaRadicalTest, PrefixOfACountryOrOfAny)
{
    Cadastro::paises(db());
    TDmDadosFonograma dm;
    const QString radical = QString::fromLatin1(GetParam().radical);
    const QString pais = QString::fromLatin1(GetParam().pais);
    EXPECT_EQ(dm.ValidaRadical(radical, pais), GetParam().valido);
    if (pais.isEmpty()) {
        EXPECT_EQ(dm.ValidaPaisISRC(radical), GetParam().valido);
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, ValidaRadicalTest,
                         testing::Values(CasoRadical{"BX", "BR", true}, CasoRadical{"BR", "BR", true},
                                         CasoRadical{"BC", "BR", true}, CasoRadical{"BK", "BR", true},
                                         CasoRadical{"bx", "BR", true}, CasoRadical{"QM", "BR", false},
                                         CasoRadical{"AR", "BR", false}, CasoRadical{"QM", "US", true},
                                         CasoRadical{"QM", "", true}, CasoRadical{"AR", "", true},
                                         CasoRadical{"UK", "", true}, CasoRadical{"ZZ", "", false},
                                         CasoRadical{"", "", false}, CasoRadical{"' OR 1=1 --", "", false}));

} // namespace

namespace {

// Every column the phonogram window shows, compared one by one.
void confere(const FonogramaGravado& lido, const DadosFonograma& d, const QString& isrc)
{
    const DadosFonograma& l = lido.dados;
    EXPECT_EQ(l.codGra, d.codGra);
    EXPECT_EQ(l.numCatalogo, d.numCatalogo);
    EXPECT_EQ(l.emissao, d.emissao);
    EXPECT_EQ(l.gravacaoPropria, d.gravacaoPropria);
    EXPECT_EQ(l.nacional, d.nacional);
    EXPECT_EQ(l.instrumental, d.instrumental);
    EXPECT_EQ(l.publicacaoSimultanea, d.publicacaoSimultanea);
    EXPECT_EQ(l.minutos, d.minutos);
    EXPECT_EQ(l.segundos, d.segundos);
    EXPECT_EQ(l.gravacao, d.gravacao);
    EXPECT_EQ(l.lancamento, d.lancamento);
    EXPECT_EQ(l.obs, d.obs);
    EXPECT_EQ(l.idGenero, d.idGenero);
    EXPECT_EQ(l.idTipoFonograma, d.idTipoFonograma);
    EXPECT_EQ(l.idTipoMidia, d.idTipoMidia);
    EXPECT_EQ(l.idPaisOrigem, d.idPaisOrigem);
    EXPECT_EQ(l.idPaisPublicacao, d.idPaisPublicacao);
    EXPECT_EQ(l.codArranjo, d.codArranjo);
    EXPECT_EQ(l.complementoArranjo, d.complementoArranjo);
    EXPECT_EQ(l.idPacote, d.idPacote);
    EXPECT_EQ(l.idObra, d.idObra);
    EXPECT_EQ(l.idPoutPorrit, d.idPoutPorrit);
    EXPECT_EQ(l.codAgregadora, d.codAgregadora);
    EXPECT_EQ(l.tipIag, d.tipIag);
    EXPECT_EQ(lido.codIsrc, isrc);
    EXPECT_TRUE(lido.incluido);
}

class FonogramaGravadoTest : public FixtureDados
{
protected:
    TDmDadosFonograma m_dm;
};

// What the window loads is what a save wrote: a renamed column shows here.
TEST_F(FonogramaGravadoTest, ASavedPhonogramComesBackFieldByField)
{
    DadosFonograma cheio;
    cheio.codGra = QStringLiteral("GRA-77");
    cheio.numCatalogo = QStringLiteral("cat 12");
    cheio.emissao = QDate(2026, 1, 2);
    cheio.gravacaoPropria = false;
    cheio.nacional = false;
    cheio.instrumental = true;
    cheio.publicacaoSimultanea = true;
    cheio.minutos = 3;
    cheio.segundos = 0; // zero seconds is a value, not an empty box
    cheio.gravacao = QDate(2024, 2, 29);
    cheio.lancamento = QDate(2025, 12, 31);
    cheio.obs = QString(300, u'x') + QStringLiteral(" fim");
    cheio.idGenero = 2;
    cheio.idTipoFonograma = 3;
    cheio.idTipoMidia = 4;
    cheio.idPaisOrigem = 5;
    cheio.idPaisPublicacao = 6;
    cheio.codArranjo = 7;
    cheio.complementoArranjo = QStringLiteral("de cordas");
    cheio.idPacote = 8;
    cheio.idObra = 9;
    cheio.idPoutPorrit = 10;
    cheio.codAgregadora = 11;
    cheio.tipIag = QStringLiteral("P");
    const int id = m_dm.IncluiTemporario();
    m_dm.GravaNovo(id, cheio, QStringLiteral("BRABC2600001"));
    confere(m_dm.Le(id), cheio, QStringLiteral("BRABC2600001"));

    // The other way round: flags on, nothing optional.
    DadosFonograma vazio;
    vazio.gravacaoPropria = true;
    vazio.nacional = true;
    m_dm.GravaAlteracao(id, vazio);
    confere(m_dm.Le(id), vazio, QStringLiteral("BRABC2600001"));

    // A phonogram without a row reads as all empty, never saved.
    const FonogramaGravado nenhum = m_dm.Le(id + 1000);
    EXPECT_FALSE(nenhum.incluido);
    EXPECT_FALSE(nenhum.dados.gravacaoPropria);
    EXPECT_FALSE(nenhum.dados.minutos.has_value());
    EXPECT_TRUE(nenhum.codIsrc.isEmpty());
}

TEST_F(FonogramaGravadoTest, TitleOfAWorkAndNameOfAMedleyOnlyWhenLive)
{
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_obra_tb (id_obra, titulo_original, is_deleted) VALUES"
                                  " (1, 'VIVA', 0), (2, 'APAGADA', -1)"));
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_PoutPorrit_tb (id_poutporrit, nome, is_deleted) VALUES"
                                  " (1, 'MEDLEY', 0), (2, 'VELHO', -1)"));
    EXPECT_EQ(m_dm.TituloObra(1), std::optional<QString>(QStringLiteral("VIVA")));
    EXPECT_FALSE(m_dm.TituloObra(2).has_value());
    EXPECT_FALSE(m_dm.TituloObra(3).has_value());
    EXPECT_EQ(m_dm.NomePoutPorrit(1), std::optional<QString>(QStringLiteral("MEDLEY")));
    EXPECT_FALSE(m_dm.NomePoutPorrit(2).has_value());
}

} // namespace
