/*
 * Tests the document validators for CPF, CNPJ and CAE, the modulo-11 check digit, the fixed-width
 * text helpers, the path separator, the document masks, line-break removal and the current-user
 * lookup. The three validator suites share CasoValidacao, which pairs an input text with its
 * expected verdict, and each runs once per value given to INSTANTIATE_TEST_SUITE_P.
 */
#include "core/Utilitarios.h"

#include "core/CurrentUser.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

struct CasoValidacao
{
    const char* texto;
    bool valido;
};

// gtest finds this printer by argument-dependent lookup in the same unnamed namespace, so a
// failing case is shown by its text and verdict.
std::ostream& operator<<(std::ostream& os, const CasoValidacao& caso)
{
    return os << '"' << caso.texto << "\" -> " << (caso.valido ? "valid" : "invalid");
}

class CpfTest : public testing::TestWithParam<CasoValidacao>
{
};

TEST_P(CpfTest, ValidaCPF)
{
    EXPECT_EQ(ValidaCPF(QString::fromUtf8(GetParam().texto)), GetParam().valido);
}

// Under the usual CPF rule, 123456789 gives the check digits 0 (210 mod 11 = 1, below 2) and 9
// (255 mod 11 = 2, and 11 − 2 = 9). So "-09" passes and "-08" fails.
INSTANTIATE_TEST_SUITE_P(Casos, CpfTest,
                         testing::Values(CasoValidacao{"123.456.789-09", true}, CasoValidacao{"12345678909", true},
                                         CasoValidacao{"529.982.247-25", true}, CasoValidacao{"39053344705", true},
                                         CasoValidacao{"  52998224725  ", true},
                                         // Eleven equal digits with matching check digits pass.
                                         CasoValidacao{"11111111111", true}, CasoValidacao{"000.000.000-00", true},
                                         CasoValidacao{"123.456.789-08", false}, CasoValidacao{"12345678990", false},
                                         CasoValidacao{"52998224715", false},
                                         // Malformed input answers false instead of raising.
                                         CasoValidacao{"1234567890", false}, CasoValidacao{"123456789091", false},
                                         CasoValidacao{"1234567890A", false}, CasoValidacao{"123.456.78A-09", false},
                                         CasoValidacao{"", false}, CasoValidacao{"   .   .   -  ", false},
                                         // A bare CNPJ has 14 characters but is not a masked CPF.
                                         CasoValidacao{"11222333000181", false}));

class CnpjTest : public testing::TestWithParam<CasoValidacao>
{
};

TEST_P(CnpjTest, ValidaCNPJ)
{
    EXPECT_EQ(ValidaCNPJ(QString::fromUtf8(GetParam().texto)), GetParam().valido);
}

// Lowercase letters and spaces used as separators are refused, as is a check digit that is missing
// or is a letter.
INSTANTIATE_TEST_SUITE_P(
    Casos, CnpjTest,
    testing::Values(CasoValidacao{"11.222.333/0001-81", true}, CasoValidacao{"11222333000181", true},
                    CasoValidacao{"33.000.167/0001-01", true}, CasoValidacao{"00.000.000/0001-91", true},
                    CasoValidacao{"19100000000000", true},
                    // Alphanumeric: letters in the first twelve positions count by their code minus 48.
                    CasoValidacao{"12.ABC.345/01DE-35", true}, CasoValidacao{"12ABC34501DE35", true},
                    CasoValidacao{"12.ABC.345/01DE-36", false}, CasoValidacao{"12.ABD.345/01DE-35", false},
                    CasoValidacao{"12abc34501de35", false},
                    // Zeros only: check digits compute to 0 and 0 but the number is refused.
                    CasoValidacao{"00.000.000/0000-00", false}, CasoValidacao{"00000000000000", false},
                    CasoValidacao{"11.222.333/0001-82", false}, CasoValidacao{"11.222.333/0001-8", false},
                    CasoValidacao{"11.222.333/0001-8A", false}, CasoValidacao{"112223330001810", false},
                    CasoValidacao{"11 222 333 0001 81", false}, CasoValidacao{"", false}));

class CaeTest : public testing::TestWithParam<CasoValidacao>
{
};

TEST_P(CaeTest, ValidaCAE)
{
    EXPECT_EQ(ValidaCAE(QString::fromUtf8(GetParam().texto)), GetParam().valido);
}

// Only the first nine characters are read, digits only.
INSTANTIATE_TEST_SUITE_P(Casos, CaeTest,
                         testing::Values(CasoValidacao{"123456790", true}, CasoValidacao{"253915069", true},
                                         CasoValidacao{"100000093", true},
                                         // Weighted sum a multiple of 101, and remainder 1: check number 00.
                                         CasoValidacao{"100398900", true}, CasoValidacao{"100399800", true},
                                         CasoValidacao{"100398901", false}, CasoValidacao{"123456791", false},
                                         // Characters after the ninth are not read.
                                         CasoValidacao{"12345679000", true},
                                         // One check character is read as a number of its own.
                                         CasoValidacao{"00000000", true},
                                         // Too short, or non-digits where read, answer false.
                                         CasoValidacao{"123456", false}, CasoValidacao{"1234567", false},
                                         CasoValidacao{"12345A790", false}, CasoValidacao{"1234567X0", false},
                                         CasoValidacao{"", false}));

// The expected values follow the rule that remainders 0 and 1 give 0 and any other remainder r
// gives 11 − r. For example, 13 mod 11 = 2 gives 9, and 153 mod 11 = 10 gives 1.
TEST(Modulo11Test, RemaindersZeroAndOneGiveZero)
{
    const struct
    {
        double numero;
        int digito;
    } casos[] = {{0, 0}, {11, 0}, {12, 0}, {1, 0}, {23, 0}, {13, 9}, {2, 9}, {21, 1}, {143.0 + 10, 1}};
    for (const auto& caso : casos) {
        // SCOPED_TRACE tags each failure with the number that caused it.
        SCOPED_TRACE(caso.numero);
        EXPECT_EQ(Modulo11(caso.numero), caso.digito);
    }
}

TEST(TextoFixoTest, PaddingAndCutting)
{
    // A text that is too long is cut: PreencheEsquerda keeps the rightmost characters and
    // PreencheDireita keeps the leftmost.
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("12345"), u'0', 3), QStringLiteral("345"));
    EXPECT_EQ(PreencheEsquerda(QStringLiteral("45"), u'0', 5), QStringLiteral("00045"));
    EXPECT_EQ(PreencheEsquerda(QString(), u'_', 2), QStringLiteral("__"));
    EXPECT_EQ(PreencheDireita(QStringLiteral("AB"), u' ', 4), QStringLiteral("AB  "));
    EXPECT_EQ(PreencheDireita(QStringLiteral("ABCDEF"), u' ', 4), QStringLiteral("ABCD"));
    EXPECT_EQ(PreencheDireita(QStringLiteral("AB"), u' ', 0), QString());

    // ZerosEsquerda never cuts, and the minus sign counts toward the width, so -7 at width 4 gives
    // "-007".
    EXPECT_EQ(ZerosEsquerda(42, 5), QStringLiteral("00042"));
    EXPECT_EQ(ZerosEsquerda(123456, 3), QStringLiteral("123456"));
    EXPECT_EQ(ZerosEsquerda(0, 1), QStringLiteral("0"));
    EXPECT_EQ(ZerosEsquerda(-7, 4), QStringLiteral("-007"));

    EXPECT_EQ(Esquerda(QStringLiteral("ISRC"), 2), QStringLiteral("IS"));
    EXPECT_EQ(Esquerda(QStringLiteral("ISRC"), 9), QStringLiteral("ISRC"));
    // A negative count gives an empty string.
    EXPECT_EQ(Esquerda(QStringLiteral("ISRC"), -1), QString());
    EXPECT_EQ(Direita(QStringLiteral("ISRC"), 2), QStringLiteral("RC"));
    EXPECT_EQ(Direita(QStringLiteral("ISRC"), 0), QString());
}

TEST(TextoFixoTest, IncluiBarraAppendsTheSeparatorOnce)
{
    const QString sep = QDir::separator();
    // The separator is added only when it is missing, so an empty path becomes the separator
    // alone.
    EXPECT_EQ(IncluiBarra(QStringLiteral("/dados")), QStringLiteral("/dados") + sep);
    EXPECT_EQ(IncluiBarra(QStringLiteral("/dados") + sep), QStringLiteral("/dados") + sep);
    EXPECT_EQ(IncluiBarra(QString()), sep);
}

// Short input is zero-filled on the left before masking ("345" becomes 000.000.003-45), text made
// only of spaces becomes empty, and already masked text comes back unchanged. The type must be
// exactly "F" or "J"; lowercase "f" leaves the text untouched.
TEST(MascaraTest, Documents)
{
    const struct
    {
        const char* texto;
        const char* tipo;
        const char* esperado;
    } casos[] = {
        {"12345678909", "F", "123.456.789-09"},
        {"345", "F", "000.000.003-45"},
        {"123.456.789-09", "F", "123.456.789-09"},
        {"   ", "F", ""},
        {"11222333000181", "J", "11.222.333/0001-81"},
        {"12ABC34501DE35", "J", "12.ABC.345/01DE-35"},
        {"191", "J", "00.000.000/0001-91"},
        {"12.ABC.345/01DE-35", "J", "12.ABC.345/01DE-35"},
        {"", "J", ""},
        // Any other person type leaves the text alone.
        {"11222333000181", "X", "11222333000181"},
        {"123", "", "123"},
        {" 12 ", "f", " 12 "},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.texto) + " / " + caso.tipo);
        EXPECT_EQ(MascaraCPFCNPJ(QString::fromUtf8(caso.texto), QString::fromUtf8(caso.tipo)),
                  QString::fromUtf8(caso.esperado));
    }
    EXPECT_EQ(MascaraCPF(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    // Check positions that are not digits show as "__".
    EXPECT_EQ(MascaraCNPJ(QStringLiteral("112223330001AB")), QStringLiteral("11.222.333/0001-__"));
}

TEST(RemoveQuebraLinhaTest, StripsTabsAndLineBreaksOnly)
{
    // Only tabs, CR and LF are removed; spaces are kept.
    EXPECT_EQ(RemoveQuebraLinha(QStringLiteral("linha 1\r\nlinha\t2\n")), QStringLiteral("linha 1linha2"));
    EXPECT_EQ(RemoveQuebraLinha(QStringLiteral("  sem quebra  ")), QStringLiteral("  sem quebra  "));
    EXPECT_EQ(RemoveQuebraLinha(QString()), QString());
}

TEST(RetornaUsuarioTest, FollowsTheCurrentUser)
{
    // An empty override goes back to the real user, who must have a name. Resetting it also keeps
    // "maria" out of later tests.
    CurrentUser::setOverride(QStringLiteral("maria"));
    EXPECT_EQ(RetornaUsuario(), QStringLiteral("maria"));
    CurrentUser::setOverride(QString());
    EXPECT_FALSE(RetornaUsuario().isEmpty());
}

} // namespace
