#include "core/Sql.h"
#include "core/SqliteDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Patterns where '%' and '_' alternate, on names of the length people have:
// a matcher that backtracks over every split of the text never finishes them,
// and the test's time limit fails it.
TEST(LikeLongNames, wildcardRunsStayLinearInTheText)
{
    QTemporaryDir dir;
    QString error;
    QSqlDatabase db = SqliteDatabase::open(QStringLiteral("like"), dir.filePath(QStringLiteral("t.db")),
                                           SqliteDatabase::Criacao::CriarSeAusente, &error);
    ASSERT_TRUE(db.isOpen()) << error.toStdString();
    Sql::run(db, QStringLiteral("CREATE TABLE pessoa (nome TEXT)"));
    for (int i = 0; i < 20; ++i) {
        // 60 characters, accented, none of them a Q.
        const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO D'ÁVILA ") + QString(33, QChar(u'A' + i % 16)) + u'Z';
        Sql::run(db, QStringLiteral("INSERT INTO pessoa VALUES (:n)"), {{QStringLiteral(":n"), nome}});
    }
    const auto conta = [&db](const QString& padrao) {
        return Sql::value(db, QStringLiteral("SELECT count(*) FROM pessoa WHERE nome LIKE :p"),
                          {{QStringLiteral(":p"), padrao}})
            .toInt();
    };
    EXPECT_EQ(conta(QStringLiteral("_%_%_%_%_%_%_%_%_%_%Q")), 0);
    EXPECT_EQ(conta(QStringLiteral("%_%_%_%_%_%_%_%_%_%_%_%q%")), 0);
    EXPECT_EQ(conta(QStringLiteral("_%_%_%_%_%_%_%_%_%_%z")), 20);
    EXPECT_EQ(conta(QStringLiteral("j%_%_%ç%_%_%á%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%_%z")), 20);
    db = QSqlDatabase();
    SqliteDatabase::close(QStringLiteral("like"));
}

} // namespace
