#include "maintenance/FrmBackupRestore.h"

#include "ArquivosZip.h"
#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/RegionalFormats.h"
#include "core/Termination.h"

#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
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
    int pessoas() { return Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_pessoa_tb")); }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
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
    m_banco = std::make_unique<TempDatabase>();
    Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("MARIA DAS DORES")}});
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_saida = std::make_unique<QTemporaryDir>();
}

void FrmBackupRestoreTest::cleanup()
{
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
    m_saida.reset();
    Termination::clear();
}

TfrmBackupRestore* FrmBackupRestoreTest::abre()
{
    m_janela = new TfrmBackupRestore();
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

void FrmBackupRestoreTest::escolheOArquivoDeCadaAcao()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Cópia de Segurança - TUVRA Database"));
    QVERIFY(m_janela->rdbAcaoBackup->isChecked());
    QCOMPARE(m_janela->grbConsulta->title(), QStringLiteral("Informe o diretório"));
    // The save dialog adds its default extension.
    m_dialogs->chooseNextFile(m_saida->filePath(QStringLiteral("copia")));
    m_janela->btnBuscaDir->click();
    QCOMPARE(m_janela->txtDir->text(), m_saida->filePath(QStringLiteral("copia.bak")));

    m_janela->rdbAcaoRestore->click();
    QCOMPARE(m_janela->grbConsulta->title(), QStringLiteral("Informe o arquivo a restaurar"));
    m_dialogs->chooseNextFile(m_saida->filePath(QStringLiteral("outra.zip")));
    m_janela->btnBuscaDir->click();
    QCOMPARE(m_janela->txtDir->text(), m_saida->filePath(QStringLiteral("outra.zip")));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void FrmBackupRestoreTest::semArquivoPedeOArquivo()
{
    abre();
    m_dialogs->chooseNextFile(m_saida->filePath(QStringLiteral("copia.bak")));
    m_janela->btnExportar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Informe o diretório/arquivo da cópia de segurança!")});
    QCOMPARE(m_dialogs->shown().first().icon, Dialogs::Icon::Warning);
    QCOMPARE(m_janela->txtDir->text(), m_saida->filePath(QStringLiteral("copia.bak")));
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
    m_janela->txtDir->setText(copia);
    m_dialogs->answerNext(sobrescreve);
    m_janela->btnExportar->click();
    QCOMPARE(m_dialogs->shown().first().caption, QStringLiteral("Atenção!"));
    QCOMPARE(m_dialogs->shown().first().text, QStringLiteral("Arquivo já existe. Deseja sobrescrevê-lo?"));
    QVERIFY(m_dialogs->shown().first().question);
    QVERIFY(m_banco->cnx().conectado());
    if (!sobrescreve) {
        QCOMPARE(m_dialogs->shown().size(), 1);
        QCOMPARE(conteudo(copia), QByteArray("cópia antiga"));
        return;
    }
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(ArquivosZip::nomes(copia), QStringList{QStringLiteral("isrc_db.mdb")});
}

void FrmBackupRestoreTest::restauraEEncerraSemPerguntar()
{
    const QString copia = m_saida->filePath(QStringLiteral("backup_isrc.bak"));
    abre();
    m_janela->txtDir->setText(copia);
    m_janela->btnExportar->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Cópia de segurança gerada com sucesso!"));
    Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DEPOIS DA CÓPIA")}});
    QCOMPARE(pessoas(), 2);

    m_dialogs->clear();
    m_janela->rdbAcaoRestore->click();
    m_janela->btnExportar->click();
    QCOMPARE(m_dialogs->texts(),
             QStringList{QStringLiteral("Cópia de segurança restaurada com sucesso! O sistema "
                                        "precisa ser reiniciado! Clique em OK para sair do sistema")});
    QCOMPARE(m_dialogs->shown().first().icon, Dialogs::Icon::Warning);
    QVERIFY(Termination::requested());
    QVERIFY(!m_banco->cnx().conectado());
    QCOMPARE(pessoas(), 1);
}

void FrmBackupRestoreTest::restauracaoRecusadaReabreOBanco()
{
    const QString copia = m_saida->filePath(QStringLiteral("lixo.bak"));
    QFile lixo(copia);
    QVERIFY(lixo.open(QIODevice::WriteOnly));
    lixo.write("não é uma cópia");
    lixo.close();
    const QByteArray antes = conteudo(m_banco->mainDatabasePath());

    abre();
    m_janela->rdbAcaoRestore->click();
    m_janela->txtDir->setText(copia);
    m_janela->btnExportar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não foi possível restaurar a cópia de segurança!")});
    QCOMPARE(m_dialogs->shown().first().icon, Dialogs::Icon::Error);
    QVERIFY(!Termination::requested());
    QVERIFY(m_banco->cnx().conectado());
    QCOMPARE(conteudo(m_banco->mainDatabasePath()), antes);
}

QTEST_MAIN(FrmBackupRestoreTest)
#include "FrmBackupRestoreTest.moc"
