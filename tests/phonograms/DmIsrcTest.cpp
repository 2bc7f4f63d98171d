/*
 * Checks how TDmIsrc issues ISRC codes from the parameter row that SetUp writes, whose country BR,
 * registrant ABC, year 2025 and counter 0 show in the expectations below. Proximo builds the
 * prefix from that row and searches for the next designation no live phonogram holds.
 * Proximo(false) only computes the code, while Proximo(true) also stores the counter. The seq and
 * defineSeq helpers read and place that counter directly, so a test can choose where a search
 * starts and check where it stops. Existe, AnoBase, ValidaRadical and ValidaPais are checked
 * against the same data.
 */
#include "phonograms/DmIsrc.h"

#include "Cadastro.h"
#include "FixtureDados.h"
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

    // Reads the counter with no WHERE, so it relies on the table holding the one row SetUp wrote.
    int seq() { return Sql::value(db(), QStringLiteral("SELECT seq_ISRC FROM ISRC_parametro_tb")).toInt(); }
    // Updates every parameter row, which moves the point where the next search starts.
    void defineSeq(int valor)
    {
        Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET seq_ISRC = :v"), {{QStringLiteral(":v"), valor}});
    }

    TDmIsrc m_dm;
};

// The issued code comes as the value type when the parameter row makes a
// valid ISRC, and only as text when parts edited elsewhere do not.
TEST_F(IsrcEmissaoTest, IssuedCodeIsAnIsrcWhenTheParametersMakeOne)
{
    const ProximoIsrc proximo = m_dm.Proximo(false);
    ASSERT_TRUE(proximo.isrc.has_value());
    // The hyphenated text and the compact codigo parse to the same value, and prefixo joins
    // country, registrant and year: BR + ABC + 25.
    EXPECT_EQ(proximo.isrc, Isrc::parse(QStringLiteral("BR-ABC-25-00001")));
    EXPECT_EQ(proximo.isrc->codigo(), proximo.codigo);
    EXPECT_EQ(proximo.isrc->prefixo(), QStringLiteral("BRABC25"));
    // Existe on the value type stays false until a phonogram row carries the code, and turns true
    // right after Cadastro::fonograma stores it.
    EXPECT_FALSE(m_dm.Existe(*proximo.isrc));

    Cadastro::fonograma(db(), proximo.codigo);
    EXPECT_TRUE(m_dm.Existe(*proximo.isrc));

    // A two-letter registrant gives the 11-character text BR + AB + 25 + 00001, which Isrc does
    // not accept, so only the text comes back; esgotado stays false because a free code was still
    // found.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET sgl_IFPI = 'AB'"));
    const ProximoIsrc torto = m_dm.Proximo(false);
    EXPECT_EQ(torto.codigo, QStringLiteral("BRAB2500001"));
    EXPECT_FALSE(torto.isrc.has_value());
    EXPECT_FALSE(torto.esgotado);
}

// The counter keeps the designation just before the one returned: issuing 00001 leaves it at 0,
// and once 00001 is stored the next issue returns 00002 and moves it to 1.
TEST_F(IsrcEmissaoTest, IssuedCodesLeaveTheCounterOneBehind)
{
    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 0);
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"));

    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500002"));
    EXPECT_EQ(seq(), 1);
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500002"));

    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500003"));
    EXPECT_EQ(seq(), 2);
}

TEST_F(IsrcEmissaoTest, OperationZeroOnlyComputes)
{
    // Taken by hand-typed codes and an issued one, a run of three to skip.
    for (const char* codigo : {"BRABC2500001", "brabc2500002", "BRABC2500003"})
        Cadastro::fonograma(db(), QString::fromLatin1(codigo));
    // The lowercase stored code still blocks, so taken codes are matched without case;
    // Proximo(false) skips to 00004 and leaves the counter at 0, and Proximo(true) finds the same
    // code and leaves it at 3.
    EXPECT_EQ(m_dm.Proximo(false).codigo, QStringLiteral("BRABC2500004"));
    EXPECT_EQ(seq(), 0);
    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500004"));
    EXPECT_EQ(seq(), 3);
}

TEST_F(IsrcEmissaoTest, OnlyLiveCodesOfThisPrefixAndYearBlock)
{
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"), true); // deleted
    Cadastro::fonograma(db(), QStringLiteral("BRABC2400001"));       // another year
    Cadastro::fonograma(db(), QStringLiteral("BXABC2500001"));       // another country code
    // A deleted row, a 2024 code and a code of another country code do not block 00001, and the
    // counter stays at 0.
    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 0);
}

TEST_F(IsrcEmissaoTest, DesignationWrapsAfter99999)
{
    defineSeq(99999);
    // The designation is the counter plus one, taken modulo 100000: 99999 + 1 gives 00000. Once
    // 00000 is stored the counter goes on to 100000 instead of back to 0, and 100000 + 1 gives
    // 00001.
    EXPECT_EQ(m_dm.Proximo(false).codigo, QStringLiteral("BRABC2500000"));
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500000"));
    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(seq(), 100000);
}

TEST_F(IsrcEmissaoTest, StopsWhenTheYearHasNoCodeLeft)
{
    // Every designation of 2025 taken.
    Sql::run(db(), QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99999)"
                                  " INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC)"
                                  " SELECT i + 1, 'BRABC25' || substr('0000' || i, -5) FROM n"));
    defineSeq(4711);
    // With all 100000 designations of BRABC25 taken, both operations report esgotado with an empty
    // code and the year 2025, and neither moves the counter.
    for (int operacao : {0, 1}) {
        const ProximoIsrc proximo = m_dm.Proximo(operacao == 1);
        EXPECT_TRUE(proximo.esgotado);
        EXPECT_EQ(proximo.codigo, QString());
        EXPECT_EQ(proximo.anoBase, 2025);
        EXPECT_EQ(seq(), 4711);
    }
    // One freed code is found again, wherever it lies.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_tb SET is_deleted = -1 WHERE Cod_ISRC = 'BRABC2500017'"));
    // The search starts at 4712, runs to 99999, wraps and stops at 17, which is designation 100017
    // on the unwrapped count, so the counter ends at 100016.
    EXPECT_EQ(m_dm.Proximo(true).codigo, QStringLiteral("BRABC2500017"));
    EXPECT_EQ(seq(), 4711 + 100000 - 4712 + 17);
}

// Parameter rows edited elsewhere or brought from old data: the prefix is as
// long as its parts, and a taken code past designation 09999 is still seen.
TEST_F(IsrcEmissaoTest, OddParameterPartsStillSeeTakenCodes)
{
    // The prefix takes the registrant and the year as stored, so 2025 gives 25 and 5 gives 5. Each
    // case seeds the counter at 10000, so the taken 10001 must be skipped to reach 10002, leaving
    // the counter at 10001.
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
        // Clears the phonograms so that codes from the previous case cannot block this one.
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_tb"));
        Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET sgl_IFPI = :r, ano_base = :a, seq_ISRC = 10000"),
                 {{QStringLiteral(":r"), QString::fromLatin1(caso.registrante)}, {QStringLiteral(":a"), caso.ano}});
        Cadastro::fonograma(db(), QString::fromLatin1(caso.tomado));
        EXPECT_EQ(m_dm.Proximo(true).codigo.toStdString(), caso.proximo) << caso.registrante << " " << caso.ano;
        EXPECT_EQ(seq(), 10001);
    }
}

TEST_F(IsrcEmissaoTest, TheFirstRowIsReadEvenWhenDeleted)
{
    Sql::run(db(), QStringLiteral("UPDATE ISRC_parametro_tb SET is_deleted = -1"));
    // Proximo still reads the parameter row after it is marked deleted, while AnoBase counts only
    // a live row and gives 0.
    EXPECT_EQ(m_dm.Proximo(false).codigo, QStringLiteral("BRABC2500001"));
    EXPECT_EQ(m_dm.AnoBase(), 0);
}

class IsrcSemParametroTest : public FixtureDados
{
};

TEST_F(IsrcSemParametroTest, NoParameterRowGivesNothing)
{
    TDmIsrc dm;
    // With no parameter row at all, Proximo(true) returns an empty code and AnoBase gives 0.
    EXPECT_EQ(dm.Proximo(true).codigo, QString());
    EXPECT_EQ(dm.AnoBase(), 0);
}

TEST_F(IsrcEmissaoTest, BaseYearOfTheLiveRow)
{
    EXPECT_EQ(m_dm.AnoBase(), 2025);
}

TEST_F(IsrcEmissaoTest, ExisteIsrcIgnoresDeletedRowsAndTheGivenPhonogram)
{
    const int vivo = Cadastro::fonograma(db(), QStringLiteral("BRABC2500001"));
    const int excluido = Cadastro::fonograma(db(), QStringLiteral("BRABC2500002"), true);
    EXPECT_TRUE(m_dm.Existe(QStringLiteral("BRABC2500001"), 0));
    // Existe(text, id) skips deleted rows and the row with the given id, and compares without
    // case: the lowercase code still matches the live row because only the deleted phonogram's id
    // is skipped.
    EXPECT_TRUE(m_dm.Existe(QStringLiteral("brabc2500001"), excluido));
    EXPECT_FALSE(m_dm.Existe(QStringLiteral("BRABC2500001"), vivo));
    EXPECT_FALSE(m_dm.Existe(QStringLiteral("BRABC2500002"), 0));
    EXPECT_FALSE(m_dm.Existe(QString(), 0));
    // A quote in a typed code is only a character.
    EXPECT_FALSE(m_dm.Existe(QStringLiteral("X' OR '1'='1"), 0));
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
    TDmIsrc dm;
    const QString radical = QString::fromLatin1(GetParam().radical);
    const QString pais = QString::fromLatin1(GetParam().pais);
    // With a country, only the prefixes the fixture lists for it pass, in any case; with an empty
    // country any known prefix passes, and ValidaPais must then give the same answer.
    EXPECT_EQ(dm.ValidaRadical(radical, pais), GetParam().valido);
    if (pais.isEmpty()) {
        EXPECT_EQ(dm.ValidaPais(radical), GetParam().valido);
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
