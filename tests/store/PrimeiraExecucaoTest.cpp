// The desktop program's first start without any TUVRA.ini: the data folder
// and the INI are made in the user's folders; an INI that was named or found
// is never replaced.
#include "store/PrimeiraExecucao.h"

#include "ScriptedDialogs.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/Sql.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A user whose home and XDG folders are temporary; the variables come back at the end.
class PrimeiraExecucaoTest : public testing::Test
{
protected:
    PrimeiraExecucaoTest()
    {
        for (const char* nome : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TUVRA_INI"})
            m_antes.append({nome, qgetenv(nome)});
        qputenv("HOME", m_dir.filePath(QStringLiteral("home")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toLocal8Bit());
        qunsetenv("TUVRA_INI");
    }
    ~PrimeiraExecucaoTest() override
    {
        for (const auto& [nome, valor] : m_antes) {
            if (valor.isNull())
                qunsetenv(nome);
            else
                qputenv(nome, valor);
        }
    }

    QString iniDoUsuario() const { return m_dir.filePath(QStringLiteral("config/tuvra/TUVRA.ini")); }
    QString pastaDados() const { return m_dir.filePath(QStringLiteral("data/tuvra")); }
    QString banco() const { return QDir(pastaDados()).filePath(QStringLiteral("isrc_db.mdb")); }

    static QByteArray resumo(const QString& arquivo)
    {
        QFile f(arquivo);
        return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                           : QByteArray();
    }

    QTemporaryDir m_dir;
    ScriptedDialogs m_dialogs;

private:
    QList<std::pair<const char*, QByteArray>> m_antes;
};

TEST_F(PrimeiraExecucaoTest, semIniEmLugarNenhumCriaOsBancosNaPastaDoUsuarioESegueParaAConfiguracaoInicial)
{
    QString erro;
    ASSERT_EQ(PrimeiraExecucao::preparar(&erro), PrimeiraExecucao::Resultado::PastaCriada) << erro.toStdString();
    EXPECT_EQ(IniFile(iniDoUsuario()).value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              pastaDados() + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(QDir(pastaDados()).filePath(QStringLiteral("isrc_db_lookup.mdb"))));

    // The program connects through the INI it finds, and no producer is registered yet:
    // the start goes on to "Configuração Inicial".
    TDmCnxMain cnx;
    EXPECT_FALSE(Sql::exists(cnx.CnxMain(), QStringLiteral("SELECT 1 FROM ISRC_parametro_tb")));
    EXPECT_TRUE(cnx.cnxBaseLookup().isOpen());

    // The next start finds the INI and does nothing.
    EXPECT_EQ(PrimeiraExecucao::preparar(&erro), PrimeiraExecucao::Resultado::NadaAFazer);
    EXPECT_TRUE(m_dialogs.shown().isEmpty());
}

TEST_F(PrimeiraExecucaoTest, iniPerdidoAoLadoDeBancosExistentesApontaParaElesSemTocaLos)
{
    ASSERT_TRUE(QDir().mkpath(pastaDados()));
    QFile dados(banco());
    ASSERT_TRUE(dados.open(QIODevice::WriteOnly));
    dados.write("dados do usuário");
    dados.close();
    const QByteArray antes = resumo(banco());

    QString erro;
    EXPECT_EQ(PrimeiraExecucao::preparar(&erro), PrimeiraExecucao::Resultado::IniGravado) << erro.toStdString();
    EXPECT_EQ(IniFile(iniDoUsuario()).value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")),
              pastaDados() + QLatin1Char('/'));
    EXPECT_EQ(resumo(banco()), antes);
}

// An INI that TUVRA_INI names but is missing, and an INI whose folder holds no
// database: nothing is made, and the connection still says what is wrong.
TEST_F(PrimeiraExecucaoTest, iniNomeadoOuEncontradoNuncaEhSubstituido)
{
    const QString ausente = m_dir.filePath(QStringLiteral("outro/TUVRA.ini"));
    const QString semBanco = iniDoUsuario();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(semBanco).absolutePath()));
    ASSERT_TRUE(IniFile(semBanco).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"),
                                           m_dir.filePath(QStringLiteral("vazia")) + QLatin1Char('/')));
    const struct
    {
        const char* caso;
        QString tuvraIni;
        bool iniAusente;
    } casos[] = {
        {"TUVRA_INI names a missing file", ausente, true},
        {"the user's INI names a folder without databases", QString(), false},
    };
    for (const auto& caso : casos) {
        if (caso.tuvraIni.isEmpty())
            qunsetenv("TUVRA_INI");
        else
            qputenv("TUVRA_INI", caso.tuvraIni.toLocal8Bit());
        QString erro;
        EXPECT_EQ(PrimeiraExecucao::preparar(&erro), PrimeiraExecucao::Resultado::NadaAFazer) << caso.caso;
        EXPECT_FALSE(QFile::exists(ausente)) << caso.caso;
        EXPECT_FALSE(QDir(pastaDados()).exists()) << caso.caso;
        EXPECT_FALSE(QDir(m_dir.filePath(QStringLiteral("vazia"))).exists()) << caso.caso;

        TDmCnxMain cnx;
        try {
            cnx.CnxMain();
            ADD_FAILURE() << "connected: " << caso.caso;
        } catch (const IniAusente& e) {
            EXPECT_TRUE(caso.iniAusente) << caso.caso;
            EXPECT_EQ(e.text(), QStringLiteral("Arquivo TUVRA.INI não encontrado!"));
        } catch (const DatabaseError& e) {
            EXPECT_FALSE(caso.iniAusente) << caso.caso;
            EXPECT_TRUE(e.text().contains(QStringLiteral("isrc_db.mdb"))) << e.text().toStdString();
        }
    }
    qunsetenv("TUVRA_INI");
}

} // namespace
