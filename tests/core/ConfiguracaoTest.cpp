/*
 * Google Test checks of Configuracao and IniFile, each run against a TUVRA.ini in a fresh
 * temporary folder that TUVRA_INI points to. They cover which file is used, AcessaIni's read and
 * write modes, the message when the file is absent, quoted values, and how IniFile rewrites a file
 * while keeping its other lines, line ends and encoding. The fixture's ScriptedDialogs collects
 * every message so tests can read them back through shown().
 */
#include "core/Configuracao.h"

#include "ScriptedDialogs.h"
#include "core/IniFile.h"

#include <QDir>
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
    // Unset after each test so the variable does not carry over into the next one.
    void TearDown() override { qunsetenv("TUVRA_INI"); }

    void writeIni(const QByteArray& content)
    {
        // WriteOnly truncates, so each call replaces the whole file.
        QFile file(iniPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray readIni()
    {
        QFile file(iniPath);
        // A file that cannot be opened reads as an empty QByteArray.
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
    // L reads and ignores the value, and E writes the value and returns it, in either letter case.
    // Any other letter or an empty mode does nothing and returns empty. For example, "X" with
    // "/nada/" gives "", and the file still holds "/outro/", as the read below confirms.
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
    // A section absent from the file reads as an empty string.
    EXPECT_EQ(AcessaIni(QStringLiteral("L"), QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")), QString());
}

TEST_F(ConfiguracaoTest, missingFileShowsMessageAndAnswersEmpty)
{
    // Both modes show one Information message under "Atenção" and return empty, and writing does
    // not create the file.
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
    // Section and key names match in any case, so "[databasedir]" and "database = " are found. The
    // rewritten line takes the key as passed and drops the spaces around "=". A new key goes after
    // the last line of its section, and a new section goes at the end after a blank line.
    writeIni("; configuração do TUVRA\n[databasedir]\ndatabase = /dados/\n\n[OUTRA]\nchave=valor\n");
    IniFile ini(iniPath);
    ASSERT_TRUE(ini.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), QStringLiteral("/novos/")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"), QStringLiteral("/exp/")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("OUTRA"), QStringLiteral("nova"), QStringLiteral("São Paulo")));
    EXPECT_EQ(readIni(), QByteArray("; configuração do TUVRA\n[databasedir]\nDATABASE=/novos/\n\n[OUTRA]\nchave=valor\n"
                                    "nova=São Paulo\n\n[EXTRACTFILEPATH]\nFILEPATH=/exp/\n"));
    // Lookups also ignore the case of section and key.
    EXPECT_EQ(ini.value(QStringLiteral("outra"), QStringLiteral("NOVA")), QStringLiteral("São Paulo"));
}

// A TUVRA.ini made on Windows: ANSI (Latin-1) text and CRLF line ends.
TEST_F(ConfiguracaoTest, writingKeepsOtherLinesByteForByte)
{
    // The Latin-1 bytes read back as the characters in the QStringLiteral below.
    const QByteArray antes = "; configura\xe7\xe3o do TUVRA\r\n[DATABASEDIR]\r\nDATABASE=C:\\dados\\\r\n\r\n"
                             "[EXTRACTFILEPATH]\r\nFILEPATH=C:\\exporta\xe7\xe3o\\\r\n";
    writeIni(antes);
    IniFile ini(iniPath);
    EXPECT_EQ(ini.value(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")),
              QStringLiteral("C:\\exportação\\"));
    ASSERT_TRUE(ini.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), QStringLiteral("/dados/")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("NOVA"), QStringLiteral("sim")));
    ASSERT_TRUE(ini.setValue(QStringLiteral("OUTRA"), QStringLiteral("chave"), QStringLiteral("não")));
    // Untouched lines keep their bytes and CRLF, and added lines use CRLF like the rest of the
    // file. The added value is written in UTF-8 next to the Latin-1 lines, and both kinds read
    // back correctly.
    EXPECT_EQ(readIni(), QByteArray("; configura\xe7\xe3o do TUVRA\r\n[DATABASEDIR]\r\nDATABASE=/dados/\r\nNOVA=sim\r\n"
                                    "\r\n[EXTRACTFILEPATH]\r\nFILEPATH=C:\\exporta\xe7\xe3o\\\r\n\r\n[OUTRA]\r\n"
                                    "chave=n\xc3\xa3o\r\n"));
    EXPECT_EQ(ini.value(QStringLiteral("OUTRA"), QStringLiteral("chave")), QStringLiteral("não"));
    EXPECT_EQ(ini.value(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")),
              QStringLiteral("C:\\exportação\\"));

    // A last line without its end gets one before anything is added after it.
    writeIni("[A]\nx=1");
    ASSERT_TRUE(ini.setValue(QStringLiteral("A"), QStringLiteral("y"), QStringLiteral("2")));
    EXPECT_EQ(readIni(), QByteArray("[A]\nx=1\ny=2\n"));
}

TEST_F(ConfiguracaoTest, quotesAroundAWholeValueAreDropped)
{
    // Spaces around the value are trimmed first; quotes are then dropped only when the same kind
    // stands at both ends. Example: " '/dados/tuvra/' " gives /dados/tuvra/, but "/dados/' keeps
    // both marks.
    const struct
    {
        const char* linha;
        const char* valor;
    } casos[] = {
        {"DATABASE=\"/dados/tuvra/\"", "/dados/tuvra/"},
        {"DATABASE = '/dados/tuvra/' ", "/dados/tuvra/"},
        {"DATABASE=\"\"", ""},
        {"DATABASE=\"/dados/tuvra/", "\"/dados/tuvra/"},
        {"DATABASE=\"/dados/'", "\"/dados/'"},
        {"DATABASE=/d\"a\"dos/", "/d\"a\"dos/"},
    };
    for (const auto& caso : casos) {
        writeIni(QByteArray("[DATABASEDIR]\n") + caso.linha + '\n');
        EXPECT_EQ(IniFile(iniPath).value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
                  QString::fromUtf8(caso.valor))
            << caso.linha;
    }
}

// Without TUVRA_INI, the user's configuration folder is searched for the name in any case.
TEST_F(ConfiguracaoTest, fileNameMatchesInAnyCase)
{
    qunsetenv("TUVRA_INI");
    // The current value is kept so it can be restored at the end; a null array means the variable
    // was not set.
    const QByteArray xdgAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    const QDir pasta(dir.filePath(QStringLiteral("tuvra")));
    // With no file present, the path is TUVRA.ini in the "tuvra" folder under XDG_CONFIG_HOME.
    EXPECT_EQ(Configuracao::caminhoIni(), pasta.filePath(QStringLiteral("TUVRA.ini")));
    ASSERT_TRUE(QDir().mkpath(pasta.path()));
    for (const char* nome : {"TUVRA.INI", "tuvra.ini"}) {
        QFile arquivo(pasta.filePath(QString::fromLatin1(nome)));
        ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        arquivo.write("[DATABASEDIR]\r\nDATABASE=/dados/\r\n");
        arquivo.close();
        // A file that exists under another case is answered under its own name.
        EXPECT_EQ(Configuracao::caminhoIni(), arquivo.fileName());
        EXPECT_EQ(AcessaIni(QStringLiteral("L"), QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
                  QStringLiteral("/dados/"));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        // The file is removed so the next name is the only one in the folder.
        arquivo.remove();
    }
    if (xdgAntes.isNull())
        qunsetenv("XDG_CONFIG_HOME");
    else
        qputenv("XDG_CONFIG_HOME", xdgAntes);
}

} // namespace
