/*
 * Tests the SQLite connection helper. Each fixture test opens a named connection on a fresh file
 * in a temporary folder, and eval runs a bare expression as a SELECT. The tests cover accent-aware
 * upper and lower, LIKE checked against fixed cases, against a table scan and against a random
 * regular-expression oracle, the PTBR collation, and the error messages open gives for a missing
 * file, a foreign file and a locked database.
 */
#include "core/SqliteDatabase.h"

#include "core/Sql.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>

namespace {

class SqliteDatabaseTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        db = SqliteDatabase::open(QStringLiteral("helpers"), dir.filePath(QStringLiteral("t.db")),
                                  SqliteDatabase::Criacao::CriarSeAusente, &error);
        ASSERT_TRUE(db.isOpen()) << error.toStdString();
    }
    void TearDown() override
    {
        // The fixture's handle is dropped first, so nothing in the test still refers to the
        // connection when it is closed by name.
        db = QSqlDatabase();
        SqliteDatabase::close(QStringLiteral("helpers"));
    }
    QVariant eval(const QString& expression, const QVariantMap& binds = {})
    {
        // Because "SELECT " is put in front, the expression must give a single value, and binds
        // fills its named placeholders.
        return Sql::value(db, QStringLiteral("SELECT ") + expression, binds);
    }

    // Members are destroyed in reverse order, so db goes before the folder that holds its file.
    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_F(SqliteDatabaseTest, upperAndLowerKnowAccents)
{
    EXPECT_EQ(eval(QStringLiteral("upper('joão çé ñ')")).toString(), QStringLiteral("JOÃO ÇÉ Ñ"));
    EXPECT_EQ(eval(QStringLiteral("lower('ÁGUA ÊXITO')")).toString(), QStringLiteral("água êxito"));
    // NULL stays NULL; it is not turned into an empty string.
    EXPECT_TRUE(eval(QStringLiteral("upper(NULL)")).isNull());
}

TEST_F(SqliteDatabaseTest, likeIgnoresCaseOfAccentedLetters)
{
    struct Case
    {
        QString text;
        QString pattern;
        bool matches;
    };
    // "%b_" on ABXBCD is false because the last two characters are CD, not b plus one character.
    // "%ab_" on ABCABD must skip the first AB and match ABD at the end.
    const Case cases[] = {
        {QStringLiteral("JOSÉ D'ÁVILA"), QStringLiteral("%d'ávila%"), true},
        {QStringLiteral("josé"), QStringLiteral("JOSÉ"), true},
        {QStringLiteral("JOSE"), QStringLiteral("josé"), false}, // accents still count
        {QStringLiteral("D'AVILA FILHO"), QStringLiteral("%d'avila%"), true},
        {QStringLiteral("MARIA"), QStringLiteral("M_RIA"), true},
        {QStringLiteral("MARIA"), QStringLiteral("M_IA"), false},
        {QStringLiteral("ABC"), QStringLiteral("%"), true},
        {QStringLiteral(""), QStringLiteral("%"), true},
        {QStringLiteral("100%"), QStringLiteral("100!%"), true},
        {QStringLiteral("1000"), QStringLiteral("100!%"), false},
        {QStringLiteral("A_B"), QStringLiteral("%!_%"), true},
        {QStringLiteral("AB"), QStringLiteral("%!_%"), false},
        {QStringLiteral("A!"), QStringLiteral("A!!"), true},
        {QStringLiteral("A"), QStringLiteral("A!"), false}, // a trailing escape matches nothing
        {QStringLiteral("AXBXC"), QStringLiteral("a%b_c"), true},
        {QStringLiteral("ABXBCD"), QStringLiteral("%b_"), false},
        {QStringLiteral("ABCABD"), QStringLiteral("%ab_"), true},
        {QStringLiteral("MISSISSIPPI"), QStringLiteral("%s_s%p_"), true},
    };
    for (const Case& c : cases) {
        // Patterns without '!' use the two-argument LIKE, so both forms get exercised.
        const bool withEscape = c.pattern.contains(QLatin1Char('!'));
        const QString expression = withEscape ? QStringLiteral(":t LIKE :p ESCAPE '!'") : QStringLiteral(":t LIKE :p");
        // LIKE gives 1 or 0, so the boolean is compared as an integer.
        EXPECT_EQ(eval(expression, {{QStringLiteral(":t"), c.text}, {QStringLiteral(":p"), c.pattern}}).toInt(),
                  c.matches ? 1 : 0)
            << c.text.toStdString() << " LIKE " << c.pattern.toStdString();
    }
}

// One statement over many rows keeps its pattern compiled, and the search for
// "%text%" with a plain text reads the rows' bytes directly: every row must get
// the answer the full comparison gives, accented and odd characters included.
TEST_F(SqliteDatabaseTest, likeSearchOverManyRowsMatchesTheFullComparison)
{
    Sql::run(db, QStringLiteral("CREATE TABLE nomes (id INTEGER PRIMARY KEY, nome TEXT)"));
    const QStringList nomes = {
        QStringLiteral("JOSÉ D'ÁVILA 199993"),
        QStringLiteral("maria conceição"),
        QStringLiteral("ZINHO 4242"),
        QStringLiteral("zinho 42"),
        QStringLiteral("\u212AELVIN"), // KELVIN SIGN folds to 'k'
        QStringLiteral("CA\u017FA"),   // LONG S folds to 's'
        QStringLiteral("ÇA"),
        QStringLiteral(""),
        QStringLiteral("ÁÁ 199993 ÁÁ"),
    };
    for (const QString& nome : nomes)
        Sql::run(db, QStringLiteral("INSERT INTO nomes (nome) VALUES (:nome)"), {{QStringLiteral(":nome"), nome}});
    struct Caso
    {
        QString texto;
        QList<int> ids;
    };
    // The ids 1 to 9 follow insertion order on the new table. "ca" finds only CAſA, since Ç is not
    // C. "casa" needs ſ to fold to s. "" matches every row, including the empty name 8.
    const Caso casos[] = {
        {QStringLiteral("199993"), {1, 9}},  {QStringLiteral("zinho 42"), {3, 4}},
        {QStringLiteral("ZINHO 4242"), {3}}, {QStringLiteral("kel"), {5}},
        {QStringLiteral("casa"), {6}},       {QStringLiteral("ca"), {6}},
        {QStringLiteral("d'ávila"), {1}},    {QStringLiteral("Ção"), {2}},
        {QStringLiteral("x"), {}},           {QStringLiteral(""), {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    };
    // The statement text is the same on every pass, and only the bound value changes between
    // cases.
    for (const Caso& caso : casos) {
        QSqlQuery q =
            Sql::run(db, QStringLiteral("SELECT id FROM nomes WHERE nome LIKE '%' || :texto || '%' ORDER BY id"),
                     {{QStringLiteral(":texto"), caso.texto}});
        QList<int> ids;
        while (q.next())
            ids << q.value(0).toInt();
        EXPECT_EQ(ids, caso.ids) << caso.texto.toStdString();
    }
}

// The direct search relies on these two being the only characters beyond
// ASCII whose case fold is an ASCII character.
TEST(CaseFolding, onlyLongSAndKelvinSignFoldIntoAscii)
{
    // This scans every code point above ASCII, about 1.1 million calls, and keeps those whose fold
    // lands below 0x80.
    QList<char32_t> dobram;
    for (char32_t c = 0x80; c <= 0x10FFFF; ++c)
        if (QChar::toCaseFolded(c) < 0x80)
            dobram << c;
    EXPECT_EQ(dobram, (QList<char32_t>{0x17F, 0x212A}));
}

// Every pattern over a small alphabet against a regular expression built from
// it: wildcards, escapes of wildcards and of the escape itself, in any mix.
TEST_F(SqliteDatabaseTest, likeAgreesWithARegularExpression)
{
    const QString alfabeto = QStringLiteral("aAb%_!");
    // The seed is fixed, so all 3000 cases are the same on every run and a failure can be
    // reproduced.
    std::mt19937 gerador(11);
    const auto sorteia = [&](int maximo) {
        QString s = QStringLiteral(""); // empty, never null: null binds as NULL
        // The length is drawn uniformly from 0 to maximo, and each character uniformly from the
        // alphabet.
        for (int n = std::uniform_int_distribution<int>(0, maximo)(gerador); n > 0; --n)
            s += alfabeto.at(std::uniform_int_distribution<int>(0, int(alfabeto.size()) - 1)(gerador));
        return s;
    };
    for (int caso = 0; caso < 3000; ++caso) {
        const QString padrao = sorteia(7);
        const QString texto = sorteia(8);
        QString expressao;
        bool esperado = true;
        // The pattern becomes a regular expression: '%' turns into ".*", '_' into ".", and '!'
        // escapes the character after it, so "!!a%" becomes "\!a.*". A '!' in last place makes the
        // expected result false.
        for (qsizetype i = 0; i < padrao.size(); ++i) {
            const QChar c = padrao.at(i);
            if (c == u'!') {
                if (++i == padrao.size())
                    esperado = false;
                else
                    expressao += QRegularExpression::escape(padrao.at(i));
            } else {
                expressao += c == u'%' ? QStringLiteral(".*") : c == u'_' ? QStringLiteral(".") : QString(c);
            }
        }
        // The anchoring makes the whole text match, as LIKE does. DotMatchesEverything makes '.'
        // accept any character, as '_' does.
        const QRegularExpression re(QRegularExpression::anchoredPattern(expressao),
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption);
        esperado = esperado && re.match(texto).hasMatch();
        // ASSERT stops at the first disagreement, instead of reporting a single fault thousands of
        // times.
        ASSERT_EQ(eval(QStringLiteral(":t LIKE :p ESCAPE '!'"),
                       {{QStringLiteral(":t"), texto}, {QStringLiteral(":p"), padrao}})
                      .toInt(),
                  esperado ? 1 : 0)
            << texto.toStdString() << " LIKE " << padrao.toStdString();
    }
}

TEST_F(SqliteDatabaseTest, ptbrCollationOrdersLikeADictionary)
{
    Sql::run(db, QStringLiteral("CREATE TABLE nomes (nome TEXT)"));
    // The names go in out of order. The expected order ignores case and accents, so Álvaro comes
    // before ana (l before n) and andré before Ângela (d before g).
    for (const char* nome : {"Zélia", "ÉRICA", "andré", "Álvaro", "Bruno", "ana", "Érico", "Ângela"})
        Sql::run(db, QStringLiteral("INSERT INTO nomes VALUES (:n)"),
                 {{QStringLiteral(":n"), QString::fromUtf8(nome)}});
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT nome FROM nomes ORDER BY nome COLLATE PTBR"));
    QStringList order;
    while (query.next())
        order << query.value(0).toString();
    EXPECT_EQ(order.join(QLatin1Char(',')), QStringLiteral("Álvaro,ana,andré,Ângela,Bruno,ÉRICA,Érico,Zélia"));
}

TEST(SqliteDatabaseOpen, refusesWhatIsNotADatabase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("isrc_db.mdb"));
    QString error;
    // A missing file must fail while the mode requires it to exist, and the error must name the
    // path.
    EXPECT_FALSE(
        SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error).isValid());
    EXPECT_TRUE(error.contains(path));

    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    // The header is not SQLite's, and the zeros give the file a database-like size.
    text.write("Standard Jet DB -- not ours\n" + QByteArray(2000, '\0'));
    text.close();
    error.clear();
    EXPECT_FALSE(
        SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error).isValid());
    EXPECT_TRUE(error.contains(QStringLiteral("não é um banco de dados válido"))) << error.toStdString();
    // A failed open must leave no connection registered under the name "x".
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("x")));
}

// A database that another program holds locked is in use, not damaged.
TEST(SqliteDatabaseOpen, tellsALockedDatabaseFromADamagedOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("isrc_db.mdb"));
    {
        // This is a separate plain connection. BEGIN EXCLUSIVE followed by a write holds a lock
        // that keeps every other reader out.
        QSqlDatabase outro = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("outro"));
        outro.setDatabaseName(path);
        outro.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        ASSERT_TRUE(outro.open());
        Sql::run(outro, QStringLiteral("CREATE TABLE t (x)"));
        Sql::run(outro, QStringLiteral("BEGIN EXCLUSIVE"));
        Sql::run(outro, QStringLiteral("INSERT INTO t VALUES (1)"));

        QString error;
        EXPECT_FALSE(
            SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error)
                .isValid());
        EXPECT_TRUE(error.contains(QStringLiteral("em uso por outro programa"))) << error.toStdString();
        // A locked file must not be reported as damaged.
        EXPECT_FALSE(error.contains(QStringLiteral("não é um banco de dados válido"))) << error.toStdString();

        Sql::run(outro, QStringLiteral("COMMIT"));
        outro.close();
    }
    // The connection is removed only after the block, once the "outro" handle has been destroyed.
    QSqlDatabase::removeDatabase(QStringLiteral("outro"));
    QString error;
    // After the commit and close, the same file opens normally, which shows the earlier failure
    // came only from the lock.
    EXPECT_TRUE(
        SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error).isValid())
        << error.toStdString();
    SqliteDatabase::close(QStringLiteral("x"));
}

} // namespace
