#include "core/Configuracao.h"

#include "ScriptedDialogs.h"
#include "core/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ConfiguracaoTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        iniPath = dir.filePath(QStringLiteral("TUVRA.ini"));
        qputenv("TUVRA_INI", iniPath.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("TUVRA_INI"); }

    void writeIni(const QByteArray& content)
    {
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray readIni()
    {
        QFile file(iniPath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    QString iniPath;
    ScriptedDialogs dialogs;
};

TEST_F(ConfiguracaoTest, environmentVariableNamesTheFile)
{
    EXPECT_EQ(Configuracao::caminhoIni(), iniPath);
}

TEST_F(ConfiguracaoTest, modesReadWriteOrDoNothing)
{
    writeIni("[DATABASEDIR]\r\nDATABASE=/dados/tuvra/\r\n");
    struct Case
    {
        const char* mode;
        const char* value;
        const char* expected;
    };
    const Case cases[] = {
        {"L", "ignorado", "/dados/tuvra/"}, {"l", "", "/dados/tuvra/"}, {"E", "/novo/", "/novo/"},
        {"e", "/outro/", "/outro/"},        {"X", "/nada/", ""},        {"", "/nada/", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AcessaIni(QString::fromLatin1(c.mode), QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"),
                            QString::fromLatin1(c.value)),
                  QString::fromLatin1(c.expected))
            << "mode " << c.mode;
    }
    EXPECT_EQ(AcessaIni(QStringLiteral("L"), QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              QStringLiteral("/outro/"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(ConfiguracaoTest, missingKeyReadsEmpty)
{
    writeIni("[DATABASEDIR]\nDATABASE=/x/\n");
    EXPECT_EQ(AcessaIni(QStringLiteral("L"), QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")), QString());
}

TEST_F(ConfiguracaoTest, missingFileShowsMessageAndAnswersEmpty)
{
    for (const char* mode : {"L", "E"}) {
        dialogs.clear();
        EXPECT_EQ(AcessaIni(QString::fromLatin1(mode), QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"),
                            QStringLiteral("/tmp/")),
                  QString());
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Arquivo TUVRA.INI não encontrado!"));
        EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("Atenção"));
        EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Information);
    }
    EXPECT_FALSE(QFile::exists(iniPath)) << "writing must not create a configuration";
}

TEST_F(ConfiguracaoTest, writingKeepsTheRestOfTheFile)
{
    writeIni("; configuração do TUVRA\n[databasedir]\ndatabase = /dados/\n\n[OUTRA]\nchave=valor\n");
    IniFile ini(iniPath);
    ASSERT_TRUE(ini.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), QStringLiteral("/novos/")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"), QStringLiteral("/exp/")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("OUTRA"), QStringLiteral("nova"), QStringLiteral("São Paulo")));
    EXPECT_EQ(readIni(), QByteArray("; configuração do TUVRA\n[databasedir]\nDATABASE=/novos/\n\n[OUTRA]\nchave=valor\n"
                                    "nova=São Paulo\n\n[EXTRACTFILEPATH]\nFILEPATH=/exp/\n"));
    EXPECT_EQ(ini.value(QStringLiteral("outra"), QStringLiteral("NOVA")), QStringLiteral("São Paulo"));
}

} // namespace
