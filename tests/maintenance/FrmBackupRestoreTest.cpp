#include "maintenance/FrmBackupRestore.h"

#include "ArquivosZip.h"
#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/RegionalFormats.h"
#include "core/Termination.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

QByteArray conteudo(const QString& caminho)
{
    QFile arquivo(caminho);
    return arquivo.open(QIODevice::ReadOnly) ? arquivo.readAll() : QByteArray();
}

} // namespace

class FrmBackupRestoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void escolheOArquivoDeCadaAcao();
    void semArquivoPedeOArquivo();
    void backupSobreArquivoExistente_data();
    void backupSobreArquivoExistente();
    void restauraEEncerraSemPerguntar();
    void restauracaoRecusadaReabreOBanco();

private:
    TfrmBackupRestore* abre();
    int pessoas() { return Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_pessoa_tb")); }
    // A control of the open window, by object name.
    template <typename T> T* c(const char* nome) const { return controle<T>(m_janela, QString::fromLatin1(nome)); }

    std::unique_ptr<FixtureJanela> m_fx;
    std::unique_ptr<QTemporaryDir> m_saida;
    QPointer<TfrmBackupRestore> m_janela;
};

void FrmBackupRestoreTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmBackupRestoreTest::init()
{
    Termination::clear();
    m_fx = std::make_unique<FixtureJanela>();
    Cadastro::pessoa(m_fx->db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
    m_saida = std::make_unique<QTemporaryDir>();
}

void FrmBackupRestoreTest::cleanup()
{
    m_fx.reset();
    m_saida.reset();
    Termination::clear();
}

TfrmBackupRestore* FrmBackupRestoreTest::abre()
{
    m_janela = m_fx->abre(new TfrmBackupRestore());
    return m_janela;
}

void FrmBackupRestoreTest::escolheOArquivoDeCadaAcao()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Cópia de Segurança - TUVRA Database"));
    QVERIFY(c<QRadioButton>("rdbAcaoBackup")->isChecked());
    QCOMPARE(c<QGroupBox>("grbConsulta")->title(), QStringLiteral("Informe o diretório"));
    // The save dialog adds its default extension.
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("copia")));
    c<QToolButton>("btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("copia.bak")));

    c<QRadioButton>("rdbAcaoRestore")->click();
    QCOMPARE(c<QGroupBox>("grbConsulta")->title(), QStringLiteral("Informe o arquivo a restaurar"));
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("outra.zip")));
    c<QToolButton>("btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("outra.zip")));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void FrmBackupRestoreTest::semArquivoPedeOArquivo()
{
    abre();
    m_fx->dialogs().chooseNextFile(m_saida->filePath(QStringLiteral("copia.bak")));
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Informe o diretório/arquivo da cópia de segurança!")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QCOMPARE(c<QLineEdit>("txtDir")->text(), m_saida->filePath(QStringLiteral("copia.bak")));
    // Choosing the file does not start the operation.
    QVERIFY(!QFile::exists(m_saida->filePath(QStringLiteral("copia.bak"))));
}

void FrmBackupRestoreTest::backupSobreArquivoExistente_data()
{
    QTest::addColumn<bool>("sobrescreve");
    QTest::newRow("Não") << false;
    QTest::newRow("Sim") << true;
}

void FrmBackupRestoreTest::backupSobreArquivoExistente()
{
    QFETCH(bool, sobrescreve);
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    QFile antiga(copia);
    QVERIFY(antiga.open(QIODevice::WriteOnly));
    antiga.write("cópia antiga");
    antiga.close();

    abre();
    c<QLineEdit>("txtDir")->setText(copia);
    m_fx->dialogs().answerNext(sobrescreve);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Atenção!"));
    QCOMPARE(m_fx->dialogs().shown().first().text, QStringLiteral("Arquivo já existe. Deseja sobrescrevê-lo?"));
    QVERIFY(m_fx->dialogs().shown().first().question);
    QVERIFY(m_fx->banco().cnx().conectado());
    if (!sobrescreve) {
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QCOMPARE(conteudo(copia), QByteArray("cópia antiga"));
        return;
    }
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(ArquivosZip::nomes(copia), QStringList{QStringLiteral("isrc_db.mdb")});
}

void FrmBackupRestoreTest::restauraEEncerraSemPerguntar()
{
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    abre();
    c<QLineEdit>("txtDir")->setText(copia);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    Cadastro::pessoa(m_fx->db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    QCOMPARE(pessoas(), 2);

    m_fx->dialogs().clear();
    c<QRadioButton>("rdbAcaoRestore")->click();
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Cópia de segurança restaurada com sucesso! O sistema "
                                        "precisa ser reiniciado! Clique em OK para sair do sistema")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QVERIFY(Termination::requested());
    QVERIFY(!m_fx->banco().cnx().conectado());
    QCOMPARE(pessoas(), 1);
}

void FrmBackupRestoreTest::restauracaoRecusadaReabreOBanco()
{
    const QString copia = m_saida->filePath(QStringLiteral("lixo.bak"));
    QFile lixo(copia);
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é uma cópia");
    lixo.close();
    const QByteArray antes = conteudo(m_fx->banco().mainDatabasePath());

    abre();
    c<QRadioButton>("rdbAcaoRestore")->click();
    c<QLineEdit>("txtDir")->setText(copia);
    c<QPushButton>("btnExportar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não foi possível restaurar a cópia de segurança!")});
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Error);
    QVERIFY(!Termination::requested());
    QVERIFY(m_fx->banco().cnx().conectado());
    QCOMPARE(conteudo(m_fx->banco().mainDatabasePath()), antes);
}

QTEST_MAIN(FrmBackupRestoreTest)
#include "FrmBackupRestoreTest.moc"
