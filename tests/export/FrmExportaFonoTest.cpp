/*
 * Drives the phonogram export window and the phonogram list against the fixture registry using Qt
 * Test. initTestCase applies regional formats and pins the clock and user once for the whole run.
 * init builds a fresh FixtureJanela, fills its database with FixtureExportacao::monta and writes a
 * new temporary folder to the EXTRACTFILEPATH/FILEPATH key before any window opens. Messages and
 * file choices go through m_fx->dialogs(): tests queue answers with chooseNextFile and check the
 * recorded texts. cleanup discards the fixture and the folder, so no database change or exported
 * file carries into the next test.
 */
#include "export/FrmExportaFono.h"

#include "FixtureExportacao.h"
#include "FixtureJanela.h"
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
    // Opens a new window through the fixture. The QPointer clears itself if that widget is
    // deleted.
    TfrmExportaFono* abre();
    // Saves a picture of `janela` when TUVRA_SCREENSHOTS names a folder.
    void fotografa(QWidget* janela, const QString& nome);

    // A control of `janela`, by object name.
    template <typename T> static T* c(const QObject* janela, const char* nome)
    {
        // Finds the control through controle<T> by its object name.
        return controle<T>(janela, QString::fromLatin1(nome));
    }

    // Rebuilt in init and released in cleanup for each test.
    std::unique_ptr<FixtureJanela> m_fx;
    // Removing the QTemporaryDir deletes the folder and any file exported into it.
    std::unique_ptr<QTemporaryDir> m_pasta;
    QPointer<TfrmExportaFono> m_janela;
};

void FrmExportaFonoTest::initTestCase()
{
    RegionalFormats::aplicar();
    // The fixed clock makes the history entry's timestamp, "05/03/2024 09:30:00", predictable.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmExportaFonoTest::init()
{
    // A new fixture per test, so the DELETE and the extra phonograms of later tests cannot leak.
    m_fx = std::make_unique<FixtureJanela>();
    m_fx->area().resize(1100, 860);
    FixtureExportacao::monta(m_fx->db());
    m_pasta = std::make_unique<QTemporaryDir>();
    // Written before abre, because the window reads the folder when it opens;
    // abreComAPastaDaConfiguracao expects exactly this path.
    IniFile(m_fx->banco().iniPath())
        .setValue(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH"), m_pasta->path());
}

void FrmExportaFonoTest::cleanup()
{
    // Drops the fixture before its export folder is removed.
    m_fx.reset();
    m_pasta.reset();
}

TfrmExportaFono* FrmExportaFonoTest::abre()
{
    m_janela = m_fx->abre(new TfrmExportaFono());
    return m_janela;
}

void FrmExportaFonoTest::fotografa(QWidget* janela, const QString& nome)
{
    // Without the variable nothing is saved, so the pictures are optional.
    const QString pasta = qEnvironmentVariable("TUVRA_SCREENSHOTS");
    if (!pasta.isEmpty())
        janela->grab().save(QDir(pasta).filePath(nome + QStringLiteral(".png")));
}

void FrmExportaFonoTest::abreComAPastaDaConfiguracao()
{
    TfrmExportaFono* j = abre();
    QCOMPARE(j->windowTitle(), QStringLiteral("Exportação de Fonogramas"));
    QCOMPARE(c<QLineEdit>(j, "txtDir")->text(), m_pasta->path());
    QVERIFY(c<QLineEdit>(j, "txtDir")->isReadOnly());
    QCOMPARE(c<QTabWidget>(j, "pgcExportacao")->currentWidget(), c<QWidget>(j, "tabExportar"));
    QVERIFY(c<QRadioButton>(j, "rdbFiltroIntervalo")->isChecked());
    QVERIFY(c<QGroupBox>(j, "gpbFiltroIntervalo")->isVisible());
    QVERIFY(!c<QGroupBox>(j, "gpbFiltroSelecionar")->isVisible());
    // Switching to selection mode hides the range group and shows the selection group.
    c<QRadioButton>(j, "rdbFiltroSelecionarFono")->click();
    QVERIFY(!c<QGroupBox>(j, "gpbFiltroIntervalo")->isVisible());
    QVERIFY(c<QGroupBox>(j, "gpbFiltroSelecionar")->isVisible());
    // The fixture has no export history yet, so the combo starts empty.
    QCOMPARE(c<QComboBox>(j, "cbxExportacoes")->count(), 0);
}

void FrmExportaFonoTest::escolheAPastaEGuardaNaConfiguracao()
{
    TfrmExportaFono* j = abre();
    QTemporaryDir outra;
    // Queues the answer for the next file dialog only. The second click below has nothing queued.
    m_fx->dialogs().chooseNextFile(outra.path());
    c<QToolButton>(j, "btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>(j, "txtDir")->text(), outra.path());
    QCOMPARE(IniFile(m_fx->banco().iniPath()).value(QStringLiteral("EXTRACTFILEPATH"), QStringLiteral("FILEPATH")),
             outra.path());
    // Cancelling keeps the folder.
    c<QToolButton>(j, "btnBuscaDir")->click();
    QCOMPARE(c<QLineEdit>(j, "txtDir")->text(), outra.path());
}

void FrmExportaFonoTest::intervaloCopiaEValida()
{
    TfrmExportaFono* j = abre();
    // The window must be active for the focus change below to count as leaving the field.
    m_fx->area().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&m_fx->area()));
    c<QLineEdit>(j, "txtISRCIni")->setFocus();
    // Lowercase input comes back upper case and dashed, as BR-ABC-24-00001.
    QTest::keyClicks(c<QLineEdit>(j, "txtISRCIni"), QStringLiteral("brabc2400001"));
    c<QPushButton>(j, "btnExportar")->setFocus(); // leaving the first field fills the second
    QCOMPARE(c<QLineEdit>(j, "txtISRCFim")->text(), QStringLiteral("BR-ABC-24-00001"));
    c<QPushButton>(j, "btnBuscaFonograma1")->click();
    QCOMPARE(c<QLabel>(j, "lblNmFonograma1")->text(), QStringLiteral("CANCAO DO MAR "));

    // An ISRC with no phonogram makes Return show the message, set the field to "---" and clear
    // the name label.
    c<QLineEdit>(j, "txtISRCFim")->setText(QStringLiteral("BRABC2499999"));
    QTest::keyClick(c<QLineEdit>(j, "txtISRCFim"), Qt::Key_Return);
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Fonograma não encontrado!"));
    QCOMPARE(c<QLineEdit>(j, "txtISRCFim")->text(), QStringLiteral("---"));
    QVERIFY(c<QLabel>(j, "lblNmFonograma2")->text().isEmpty());

    // With the start field empty, the lookup asks for an ISRC.
    c<QLineEdit>(j, "txtISRCIni")->clear();
    c<QPushButton>(j, "btnBuscaFonograma1")->click();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Digite o ISRC!"));
}

void FrmExportaFonoTest::exportaMostraHistoricoEInspeciona()
{
    TfrmExportaFono* j = abre();
    c<QLineEdit>(j, "txtISRCIni")->setText(QStringLiteral("BRABC2400001"));
    c<QLineEdit>(j, "txtISRCFim")->setText(QStringLiteral("BRABC2400002"));
    c<QPushButton>(j, "btnBuscaFonograma1")->click();
    c<QPushButton>(j, "btnBuscaFonograma2")->click();
    // Clears earlier lookup messages, so texts() below holds only the export result.
    m_fx->dialogs().clear();
    c<QPushButton>(j, "btnExportar")->click();

    // The file is expected in the configured temporary folder.
    const QString arquivo = QDir(m_pasta->path()).filePath(QStringLiteral("ABC0000000001.IMP"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList({QStringLiteral("Geração concluída! \r\nFavor enviar o arquivo ") +
                                                   arquivo + QStringLiteral(" para sua Associação.")}));
    // The completion message is shown with the Warning icon.
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QVERIFY(QFileInfo::exists(arquivo));
    QCOMPARE(j->ArquivoGerado(), arquivo);
    // The summary log's first and last lines mark the start and the successful end.
    const QStringList resumo = c<QPlainTextEdit>(j, "txtResumo")->toPlainText().split(u'\n');
    QCOMPARE(resumo.first(), QStringLiteral("Processando arquivo. Aguarde!"));
    QCOMPARE(resumo.last(), QStringLiteral("Arquivo de Exportação criado com sucesso!"));
    fotografa(j, QStringLiteral("exportacao"));

    c<QTabWidget>(j, "pgcExportacao")->setCurrentWidget(c<QWidget>(j, "tabHistoricoExp"));
    // One export gives one history entry, labelled with timestamp and path. The grid shows one row
    // per exported phonogram; row 1 shows phonogram 101's medley name.
    QCOMPARE(c<QComboBox>(j, "cbxExportacoes")->count(), 1);
    QCOMPARE(c<QComboBox>(j, "cbxExportacoes")->currentText(), QStringLiteral("05/03/2024 09:30:00 - ") + arquivo);
    QCOMPARE(c<QTableView>(j, "dbgHistorico")->model()->rowCount(), 2);
    QCOMPARE(c<QTableView>(j, "dbgHistorico")->model()->index(0, 0).data().toString(),
             QStringLiteral("BR-ABC-24-00001"));
    QCOMPARE(c<QTableView>(j, "dbgHistorico")->model()->index(1, 1).data().toString(),
             QStringLiteral("POUT-POURRI DE VERAO"));
    fotografa(j, QStringLiteral("historico"));

    // The button offers the file just written.
    m_fx->dialogs().chooseNextFile({});
    c<QPushButton>(j, "btnInspecionar")->click();
    // Opens the inspection window on the file directly. It expects 70 top-level records and no
    // problems; item 54 is expanded only for the picture.
    TfrmInspecaoExportacao* inspecao = j->inspeciona(arquivo);
    QVERIFY(inspecao);
    QCOMPARE(c<QTreeWidget>(inspecao, "tvwRegistros")->topLevelItemCount(), 70);
    QVERIFY(c<QLabel>(inspecao, "lblTotais")->text().contains(QStringLiteral("Nenhum problema encontrado.")));
    c<QTreeWidget>(inspecao, "tvwRegistros")->topLevelItem(54)->setExpanded(true);
    c<QTreeWidget>(inspecao, "tvwRegistros")->scrollToItem(c<QTreeWidget>(inspecao, "tvwRegistros")->topLevelItem(54));
    inspecao->show();
    fotografa(inspecao, QStringLiteral("inspecao"));
    inspecao->close();
}

void FrmExportaFonoTest::pendenciasERecusasDaSelecao()
{
    TfrmExportaFono* j = abre();
    // With both range fields empty, export is refused.
    c<QPushButton>(j, "btnExportar")->click();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Preencha corretamente o intervalo de ISRCs!"));

    // Without AI elements, phonogram 100 (tip_iag "T") is pending. The whole export stops, and the
    // folder stays empty.
    FixtureExportacao::executa(m_fx->db(), QStringLiteral("DELETE FROM ISRC_fonograma_elemento_tb"));
    c<QLineEdit>(j, "txtISRCIni")->setText(QStringLiteral("BRABC2400001"));
    c<QLineEdit>(j, "txtISRCFim")->setText(QStringLiteral("BRABC2400002"));
    c<QPushButton>(j, "btnExportar")->click();
    QCOMPARE(m_fx->dialogs().lastText(),
             QStringLiteral("Fonogramas com pendências de cadastro. Verifique o Resumo da Exportação!"));
    QVERIFY(c<QPlainTextEdit>(j, "txtResumo")
                ->toPlainText()
                .contains(QStringLiteral("Analisando Fonograma: BRABC2400001\n   Fonograma IAG sem Dados de IAG.")));
    QVERIFY(QDir(m_pasta->path()).isEmpty());

    // Selection mode with nothing selected is refused.
    c<QRadioButton>(j, "rdbFiltroSelecionarFono")->click();
    c<QPushButton>(j, "btnExportar")->click();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Selecione corretamente os fonogramas!"));
    // Sets the codes without the picker dialog. Exporting phonogram 101 alone succeeds.
    j->defineCodigosSelecionados({QStringLiteral("BRABC2400002")});
    QCOMPARE(c<QLabel>(j, "lblQtdFonogramas")->text(), QStringLiteral("Foram selecionados 1 fonogramas."));
    c<QPushButton>(j, "btnExportar")->click();
    QVERIFY(m_fx->dialogs().lastText().startsWith(QStringLiteral("Geração concluída!")));
}

// Rows -5 and 105 must not appear, so the list holds only phonograms 100 and 101, with 101 first.
void FrmExportaFonoTest::listaDeFonogramasEscolheMarcados()
{
    // Neither a phonogram being edited nor a deleted one is offered.
    FixtureExportacao::insere(m_fx->db(), QStringLiteral("ISRC_fonograma_tb"),
                              {{QStringLiteral("id_fonograma"), -5},
                               {QStringLiteral("Cod_ISRC"), QStringLiteral("BRABC2400009")},
                               {QStringLiteral("id_obra"), 10}});
    FixtureExportacao::insere(m_fx->db(), QStringLiteral("ISRC_fonograma_tb"),
                              {{QStringLiteral("id_fonograma"), 105},
                               {QStringLiteral("Cod_ISRC"), QStringLiteral("BRABC2400008")},
                               {QStringLiteral("id_obra"), 10},
                               {QStringLiteral("is_deleted"), -1}});
    TfrmListaFonogramas picker;
    // With false, CodigosSelecionados returns the code of every selected row.
    picker.preparaPesquisa(false);
    picker.show();
    picker.Buscar();
    QAbstractItemModel* modelo = c<QTableView>(&picker, "dbgFonogramas")->model();
    QCOMPARE(modelo->rowCount(), 2);
    QCOMPARE(modelo->index(0, 0).data().toString(), QStringLiteral("BR-ABC-24-00002"));
    fotografa(&picker, QStringLiteral("lista-fonogramas"));
    c<QTableView>(&picker, "dbgFonogramas")->selectAll();
    picker.Seleciona();
    QCOMPARE(picker.CodigosSelecionados(),
             QStringList({QStringLiteral("BRABC2400002"), QStringLiteral("BRABC2400001")}));

    // With true, Codigo returns the single chosen code. The filter "VERAO" matches phonogram 101
    // through its medley's name.
    picker.preparaPesquisa(true);
    c<TEditMaiusculo>(&picker, "txtFiltro")->setText(QStringLiteral("VERAO"));
    picker.Buscar();
    QCOMPARE(c<QTableView>(&picker, "dbgFonogramas")->model()->rowCount(), 1);
    picker.Seleciona();
    QCOMPARE(picker.Codigo(), QStringLiteral("BRABC2400002"));

    picker.preparaPesquisa(true);
    // A filter with no match reports so, and Seleciona with no rows asks the user to pick one.
    c<TEditMaiusculo>(&picker, "txtFiltro")->setText(QStringLiteral("NADA DISSO"));
    picker.Buscar();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Nenhum registro encontrado!"));
    picker.Seleciona();
    QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Selecione um Fonograma!"));
}

QTEST_MAIN(FrmExportaFonoTest)
#include "FrmExportaFonoTest.moc"
