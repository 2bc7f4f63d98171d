#include "export/FrmExportaFono.h"

#include "FixtureExportacao.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/EditMaiusculo.h"
#include "core/IniFile.h"
#include "core/RegionalFormats.h"
#include "export/FrmInspecaoExportacao.h"
#include "export/FrmListaFonogramas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <memory>

class FrmExportaFonoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void abreComAPastaDaConfiguracao();
    void escolheAPastaEGuardaNaConfiguracao();
    void intervaloCopiaEValida();
    void exportaMostraHistoricoEInspeciona();
    void pendenciasERecusasDaSelecao();
    void listaDeFonogramasEscolheMarcados();

private:
    TfrmExportaFono* abre();
    // Saves a picture of `janela` when TUVRA_SCREENSHOTS names a folder.
    void fotografa(QWidget* janela, const QString& nome);

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QPointer<TfrmExportaFono> m_janela;
};

void FrmExportaFonoTest::initTestCase()
{
    RegionalFormats::aplicar();
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmExportaFonoTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    FixtureExportacao::monta(m_banco->db());
    m_pasta = std::make_unique<QTemporaryDir>();
    IniFile(m_banco->iniPath())
        .setValue(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"), m_pasta->path());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1100, 860);
    m_area->show();
}

void FrmExportaFonoTest::cleanup()
{
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_pasta.reset();
    m_banco.reset();
}

TfrmExportaFono* FrmExportaFonoTest::abre()
{
    m_janela = new TfrmExportaFono();
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

void FrmExportaFonoTest::fotografa(QWidget* janela, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TUVRA_SCREENSHOTS");
    if (!pasta.isEmpty())
        janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

void FrmExportaFonoTest::abreComAPastaDaConfiguracao()
{
    TfrmExportaFono* j = abre();
    QCOMPARE(j->windowTitle(), QStringLiteral("Exportação de Fonogramas"));
    QCOMPARE(j->txtDir->text(), m_pasta->path());
    QVERIFY(j->txtDir->isReadOnly());
    QCOMPARE(j->pgcExportacao->currentWidget(), j->tabExportar);
    QVERIFY(j->rdbFiltroIntervalo->isChecked());
    QVERIFY(j->gpbFiltroIntervalo->isVisible());
    QVERIFY(!j->gpbFiltroSelecionar->isVisible());
    j->rdbFiltroSelecionarFono->click();
    QVERIFY(!j->gpbFiltroIntervalo->isVisible());
    QVERIFY(j->gpbFiltroSelecionar->isVisible());
    QCOMPARE(j->cbxExportacoes->count(), 0);
}

void FrmExportaFonoTest::escolheAPastaEGuardaNaConfiguracao()
{
    TfrmExportaFono* j = abre();
    QTemporaryDir outra;
    m_dialogs->chooseNextFile(outra.path());
    j->btnBuscaDir->click();
    QCOMPARE(j->txtDir->text(), outra.path());
    QCOMPARE(IniFile(m_banco->iniPath()).value(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")),
             outra.path());
    // Cancelling keeps the folder.
    j->btnBuscaDir->click();
    QCOMPARE(j->txtDir->text(), outra.path());
}

void FrmExportaFonoTest::intervaloCopiaEValida()
{
    TfrmExportaFono* j = abre();
    m_area->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_area.get()));
    j->txtISRCIni->setFocus();
    QTest::keyClicks(j->txtISRCIni, QStringLiteral("brabc2400001"));
    j->btnExportar->setFocus(); // leaving the first field fills the second
    QCOMPARE(j->txtISRCFim->text(), QStringLiteral("BR-ABC-24-00001"));
    j->btnBuscaFonograma1->click();
    QCOMPARE(j->lblNmFonograma1->text(), QStringLiteral("CANCAO DO MAR "));

    j->txtISRCFim->setText(QStringLiteral("BRABC2499999"));
    QTest::keyClick(j->txtISRCFim, Qt::Key_Return);
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Fonograma não encontrado!"));
    QCOMPARE(j->txtISRCFim->text(), QStringLiteral("---"));
    QVERIFY(j->lblNmFonograma2->text().isEmpty());

    j->txtISRCIni->clear();
    j->btnBuscaFonograma1->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Digite o ISRC!"));
}

void FrmExportaFonoTest::exportaMostraHistoricoEInspeciona()
{
    TfrmExportaFono* j = abre();
    j->txtISRCIni->setText(QStringLiteral("BRABC2400001"));
    j->txtISRCFim->setText(QStringLiteral("BRABC2400002"));
    j->btnBuscaFonograma1->click();
    j->btnBuscaFonograma2->click();
    m_dialogs->clear();
    j->btnExportar->click();

    const QString arquivo = QDir(m_pasta->path()).filePath(QStringLiteral("ABC0000000001.IMP"));
    QCOMPARE(m_dialogs->texts(), QStringList({QStringLiteral("Geração concluída! \r\nFavor enviar o arquivo ") +
                                              arquivo + QStringLiteral(" para sua Associação.")}));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QVERIFY(QFileInfo::exists(arquivo));
    QCOMPARE(j->ArquivoGerado(), arquivo);
    const QStringList resumo = j->txtResumo->toPlainText().split(u'\n');
    QCOMPARE(resumo.first(), QStringLiteral("Processando arquivo. Aguarde!"));
    QCOMPARE(resumo.last(), QStringLiteral("Arquivo de Exportação criado com sucesso!"));
    fotografa(j, QStringLiteral("exportacao"));

    j->pgcExportacao->setCurrentWidget(j->tabHistoricoExp);
    QCOMPARE(j->cbxExportacoes->count(), 1);
    QCOMPARE(j->cbxExportacoes->currentText(), QStringLiteral("05/03/2024 09:30:00 - ") + arquivo);
    QCOMPARE(j->dbgHistorico->model()->rowCount(), 2);
    QCOMPARE(j->dbgHistorico->model()->index(0, 0).data().toString(), QStringLiteral("BR-ABC-24-00001"));
    QCOMPARE(j->dbgHistorico->model()->index(1, 1).data().toString(), QStringLiteral("POUT-POURRI DE VERAO"));
    fotografa(j, QStringLiteral("historico"));

    // The button offers the file just written.
    m_dialogs->chooseNextFile({});
    j->btnInspecionar->click();
    TfrmInspecaoExportacao* inspecao = j->inspeciona(arquivo);
    QVERIFY(inspecao);
    QCOMPARE(inspecao->tvwRegistros->topLevelItemCount(), 70);
    QVERIFY(inspecao->lblTotais->text().contains(QStringLiteral("Nenhum problema encontrado.")));
    inspecao->tvwRegistros->topLevelItem(54)->setExpanded(true);
    inspecao->tvwRegistros->scrollToItem(inspecao->tvwRegistros->topLevelItem(54));
    inspecao->show();
    fotografa(inspecao, QStringLiteral("inspecao"));
    inspecao->close();
}

void FrmExportaFonoTest::pendenciasERecusasDaSelecao()
{
    TfrmExportaFono* j = abre();
    j->btnExportar->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Preencha corretamente o intervalo de ISRCs!"));

    FixtureExportacao::executa(m_banco->db(), QStringLiteral("DELETE FROM ISRC_fonograma_elemento_tb"));
    j->txtISRCIni->setText(QStringLiteral("BRABC2400001"));
    j->txtISRCFim->setText(QStringLiteral("BRABC2400002"));
    j->btnExportar->click();
    QCOMPARE(m_dialogs->lastText(),
             QStringLiteral("Fonogramas com pendências de cadastro. Verifique o Resumo da Exportação!"));
    QVERIFY(j->txtResumo->toPlainText().contains(
        QStringLiteral("Analisando Fonograma: BRABC2400001\n   Fonograma IAG sem Dados de IAG.")));
    QVERIFY(QDir(m_pasta->path()).isEmpty());

    j->rdbFiltroSelecionarFono->click();
    j->btnExportar->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Selecione corretamente os fonogramas!"));
    j->defineCodigosSelecionados({QStringLiteral("BRABC2400002")});
    QCOMPARE(j->lblQtdFonogramas->text(), QStringLiteral("Foram selecionados 1 fonogramas."));
    j->btnExportar->click();
    QVERIFY(m_dialogs->lastText().startsWith(QStringLiteral("Geração concluída!")));
}

void FrmExportaFonoTest::listaDeFonogramasEscolheMarcados()
{
    // Neither a phonogram being edited nor a deleted one is offered.
    FixtureExportacao::insere(m_banco->db(), QStringLiteral("ISRC_fonograma_tb"),
                              {{QStringLiteral("id_fonograma"), -5},
                               {QStringLiteral("Cod_ISRC"), QStringLiteral("BRABC2400009")},
                               {QStringLiteral("id_obra"), 10}});
    FixtureExportacao::insere(m_banco->db(), QStringLiteral("ISRC_fonograma_tb"),
                              {{QStringLiteral("id_fonograma"), 105},
                               {QStringLiteral("Cod_ISRC"), QStringLiteral("BRABC2400008")},
                               {QStringLiteral("id_obra"), 10},
                               {QStringLiteral("is_deleted"), -1}});
    TfrmListaFonogramas picker;
    picker.preparaPesquisa(false);
    picker.show();
    picker.Buscar();
    QAbstractItemModel* modelo = picker.dbgFonogramas->model();
    QCOMPARE(modelo->rowCount(), 2);
    QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("BR-ABC-24-00002"));
    fotografa(&picker, QStringLiteral("lista-fonogramas"));
    picker.dbgFonogramas->selectAll();
    picker.Seleciona();
    QCOMPARE(picker.CodigosSelecionados(),
             QStringList({QStringLiteral("BRABC2400002"), QStringLiteral("BRABC2400001")}));

    picker.preparaPesquisa(true);
    picker.txtFiltro->setText(QStringLiteral("VERAO"));
    picker.Buscar();
    QCOMPARE(picker.dbgFonogramas->model()->rowCount(), 1);
    picker.Seleciona();
    QCOMPARE(picker.Codigo(), QStringLiteral("BRABC2400002"));

    picker.preparaPesquisa(true);
    picker.txtFiltro->setText(QStringLiteral("NADA DISSO"));
    picker.Buscar();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Nenhum registro encontrado!"));
    picker.Seleciona();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Selecione um Fonograma!"));
}

QTEST_MAIN(FrmExportaFonoTest)
#include "FrmExportaFonoTest.moc"
