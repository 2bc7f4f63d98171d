#include "core/SqliteDatabase.h"

#include "core/Sql.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
        db = QSqlDatabase();
        SqliteDatabase::close(QStringLiteral("helpers"));
    }
    QVariant eval(const QString& expression, const QVariantMap& binds = {})
    {
        return Sql::value(db, QStringLiteral("SELECT ") + expression, binds);
    }

    QTemporaryDir dir;
    QSqlDatabase db;
};

TEST_F(SqliteDatabaseTest, upperAndLowerKnowAccents)
{
    EXPECT_EQ(eval(QStringLiteral("upper('joão çé ñ')")).toString(), QStringLiteral("JOÃO ÇÉ Ñ"));
    EXPECT_EQ(eval(QStringLiteral("lower('ÁGUA ÊXITO')")).toString(), QStringLiteral("água êxito"));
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
    };
    for (const Case& c : cases) {
        const bool withEscape = c.pattern.contains(QLatin1Char('!'));
        const QString expression = withEscape ? QStringLiteral(":t LIKE :p ESCAPE '!'") : QStringLiteral(":t LIKE :p");
        EXPECT_EQ(eval(expression, {{QStringLiteral(":t"), c.text}, {QStringLiteral(":p"), c.pattern}}).toInt(),
                  c.matches ? 1 : 0)
            << c.text.toStdString() << " LIKE " << c.pattern.toStdString();
    }
}

TEST_F(SqliteDatabaseTest, ptbrCollationOrdersLikeADictionary)
{
    Sql::run(db, QStringLiteral("CREATE TABLE nomes (nome TEXT)"));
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
    EXPECT_FALSE(
        SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error).isValid());
    EXPECT_TRUE(error.contains(path));

    QFile text(path);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("Standard Jet DB -- not ours\n" + QByteArray(2000, '\0'));
    text.close();
    error.clear();
    EXPECT_FALSE(
        SqliteDatabase::open(QStringLiteral("x"), path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error).isValid());
    EXPECT_TRUE(error.contains(QStringLiteral("não é um banco de dados válido"))) << error.toStdString();
    EXPECT_FALSE(QSqlDatabase::contains(QStringLiteral("x")));
}

} // namespace
