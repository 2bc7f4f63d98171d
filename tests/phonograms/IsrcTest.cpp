/*
 * Checks Isrc as the tests see it. Parse takes the twelve-character stored form or the hyphenated
 * shown form, trims outer spaces, raises lower case, and returns an empty optional for any wrong
 * field kind, length, hyphen place, separator or non-ASCII letter. The accessors split the stored
 * form into its fields, and values compare by that stored form. monta builds a stored code from a
 * country, a registrant, a full year and a number. limpa strips what users type around a code
 * without validating what is left.
 */
#include "phonograms/Isrc.h"

#include <gtest/gtest.h>

namespace {

// One parse case: the text handed to parse and the stored code expected back, or nullptr when
// parse must return an empty optional.
struct CasoParse
{
    const char* texto;
    const char* codigo; // nullptr: refused
};

// Lets gtest name a failing case by its input text instead of printing the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const CasoParse& caso)
{
    return os << '"' << caso.texto << '"';
}

class IsrcParseTest : public testing::TestWithParam<CasoParse>
{
};

TEST_P(IsrcParseTest, ReadsStoredAndShownForms)
{
    // fromUtf8 so the accented case reaches parse as a real non-ASCII letter and not as two
    // Latin-1 characters.
    const std::optional<Isrc> isrc = Isrc::parse(QString::fromUtf8(GetParam().texto));
    if (!GetParam().codigo) {
        EXPECT_FALSE(isrc.has_value());
        return;
    }
    // ASSERT rather than EXPECT, so a refused text stops the test before the optional is
    // dereferenced below.
    ASSERT_TRUE(isrc.has_value());
    EXPECT_EQ(isrc->codigo(), QString::fromLatin1(GetParam().codigo));
}

// Accepted: hyphens only in the 2-3-2-5 places, lower case and outer spaces are normalised, and
// the registrant may mix letters and digits ("A1C", "9Z9"). Refused: a digit in the country, a
// letter in the year or the designation, 11 or 13 characters, misplaced hyphens, spaces as
// separators, an accented letter, and the empty string.
INSTANTIATE_TEST_SUITE_P(Casos, IsrcParseTest,
                         testing::Values(CasoParse{"BRABC2500001", "BRABC2500001"},
                                         CasoParse{"BR-ABC-25-00001", "BRABC2500001"},
                                         CasoParse{"  br-a1c-25-00001 ", "BRA1C2500001"},
                                         CasoParse{"US9Z90712345", "US9Z90712345"},
                                         // Wrong field kinds, lengths or hyphen places.
                                         CasoParse{"B1ABC2500001", nullptr}, CasoParse{"BRABC2A00001", nullptr},
                                         CasoParse{"BRABC250000X", nullptr}, CasoParse{"BRABC250001", nullptr},
                                         CasoParse{"BRABC25000012", nullptr}, CasoParse{"BRA-BC-25-00001", nullptr},
                                         CasoParse{"BR-ABC-2500001", nullptr}, CasoParse{"BR ABC 25 00001", nullptr},
                                         CasoParse{"BR-ÁBC-25-00001", nullptr}, CasoParse{"", nullptr}));

TEST(IsrcTest, FieldsAndShownForm)
{
    // Dereferenced unchecked: the input is a fixed, valid stored code.
    const Isrc isrc = *Isrc::parse(QStringLiteral("BRABC2512345"));
    EXPECT_EQ(isrc.pais(), QStringLiteral("BR"));
    EXPECT_EQ(isrc.registrante(), QStringLiteral("ABC"));
    EXPECT_EQ(isrc.ano(), QStringLiteral("25"));
    EXPECT_EQ(isrc.designacao(), QStringLiteral("12345"));
    // The prefix is country, registrant and year run together, the first seven characters of the
    // stored form.
    EXPECT_EQ(isrc.prefixo(), QStringLiteral("BRABC25"));
    EXPECT_EQ(isrc.formatado(), QStringLiteral("BR-ABC-25-12345"));
}

TEST(IsrcTest, ComparesByStoredForm)
{
    // Equal because both texts parse to the same stored form, BRABC2500001, whatever their case or
    // hyphens.
    EXPECT_EQ(*Isrc::parse(QStringLiteral("br-abc-25-00001")), *Isrc::parse(QStringLiteral("BRABC2500001")));
    EXPECT_LT(*Isrc::parse(QStringLiteral("BRABC2500001")), *Isrc::parse(QStringLiteral("BRABC2500002")));
    // Order follows the stored string, so the year field decides before the designation: 24…99999
    // sorts before 25…00000.
    EXPECT_LT(*Isrc::parse(QStringLiteral("BRABC2499999")), *Isrc::parse(QStringLiteral("BRABC2500000")));
}

TEST(IsrcTest, DesignationKeepsItsRightmostFiveDigits)
{
    // The number is reduced to its last five digits and zero-padded: 100000 gives 00000 and 100001
    // gives 00001. The lower-case registrant "abc" comes out as ABC.
    const struct
    {
        qint64 n;
        const char* codigo;
    } casos[] = {{1, "BRABC2500001"}, {99999, "BRABC2599999"}, {100000, "BRABC2500000"}, {100001, "BRABC2500001"}};
    for (const auto& caso : casos)
        EXPECT_EQ(Isrc::monta(QStringLiteral("BR"), QStringLiteral("abc"), 2025, caso.n),
                  QString::fromLatin1(caso.codigo))
            << caso.n;
    // The year field is the base year's last two digits.
    EXPECT_EQ(Isrc::monta(QStringLiteral("BR"), QStringLiteral("ABC"), 2009, 7), QStringLiteral("BRABC0900007"));
}

// What the user types in a search or a list of codes: separators, mask
// placeholders and case go, whatever is left is kept (a prefix stays a prefix).
TEST(IsrcTest, LimpaKeepsOnlyTheCodeCharacters)
{
    // Unlike parse, limpa keeps an accented letter ("BRÁBC") and a partial code. It drops hyphens,
    // spaces and underscores and raises case, so "br-abc-2_-_____" becomes "BRABC2".
    const struct
    {
        const char* texto;
        const char* limpo;
    } casos[] = {
        {"BR-ABC-25-00001", "BRABC2500001"},
        {" brabc2500001 ", "BRABC2500001"},
        {"br-abc-2_-_____", "BRABC2"},
        {"BR ABC 25", "BRABC25"},
        {"", ""},
        {"--", ""},
        {"BR-ÁBC", "BRÁBC"},
    };
    for (const auto& caso : casos)
        EXPECT_EQ(Isrc::limpa(QString::fromUtf8(caso.texto)), QString::fromUtf8(caso.limpo)) << caso.texto;
}

} // namespace
