/*
 * Builds the main window from a window catalogue, a set of start-up steps and the command-line
 * arguments. It checks the menus, the status bar, opening windows, closing, and start-up. FormShow
 * runs the start-up steps in order, and the tests expect the program to be asked to end through
 * Termination when a step is refused, the INI file is missing, or the percentage run finishes. A
 * temporary database, a fixed clock and an overridden user make the caption and status bar
 * predictable. Clock, user, environment and Termination are global, so the tests reset them.
 */
#include "core/FrmMain.h"

#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Errors.h"
#include "core/FrmManual.h"
#include "core/Protegido.h"
#include "core/Sql.h"
#include "core/Termination.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>

class FrmMainTest : public QObject
{
    Q_OBJECT

private:
    // Turns a menu into the list a user reads: each separator becomes "-", and other entries
    // appear by text, including the & mnemonic.
    static QStringList entryTexts(QMenu* menu)
    {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // Status bar labels are found by the object names stbPainel1 to stbPainel4.
    static QString panel(TfrmMain& window, int index)
    {
        return window.findChild<QLabel*>(QStringLiteral("stbPainel%1").arg(index))->text();
    }

private Q_SLOTS:
    // Termination is process-wide state. Clearing it before each test stops a request from one
    // test affecting the next.
    void init() { Termination::clear(); }

    void menusAsTheUserSeesThem()
    {
        CatalogoJanelas catalogo;
        // An empty catalogue, no start-up steps and no arguments.
        TfrmMain window(catalogo, {}, {});
        const QList<QPair<QString, QStringList>> expected = {
            {QStringLiteral("mnuCadastros"),
             {QStringLiteral("&Sociedades Autorais"), QStringLiteral("&Titular"), QStringLiteral("&Coletivos"),
              QStringLiteral("&Obras"), QStringLiteral("Pou&t-Pourrit"), QStringLiteral("&Fonogramas"),
              QStringLiteral("-"), QStringLiteral("&Sair")}},
            {QStringLiteral("mnuTabelas"),
             {QStringLiteral("&Categorias"), QStringLiteral("&Gêneros Musicais"), QStringLiteral("&Instrumentos"),
              QStringLiteral("&País"), QStringLiteral("&Tipos de Mídia"), QStringLiteral("&UF"),
              QStringLiteral("&Agregadoras")}},
            {QStringLiteral("mnuFerramentas"),
             {QStringLiteral("De/Para"), QStringLiteral("Exportação de Fonogramas"),
              QStringLiteral("Importação de Protocolo de Recebimento"), QStringLiteral("Sincronização de Instrumentos"),
              QStringLiteral("Cópia de Segurança")}},
            {QStringLiteral("mnuSincronizacao"),
             {QStringLiteral("Sincronizar"), QStringLiteral("Instrumentos Pendentes")}},
            {QStringLiteral("mnuRelatorios"),
             {QStringLiteral("&ISRC"), QStringLiteral("Fonogramas Cadastrados por Período")}},
            {QStringLiteral("mnuAdministracao"), {QStringLiteral("&Parâmetros")}},
            {QStringLiteral("mnuAjuda"), {QStringLiteral("Histórico das Versões"), QStringLiteral("Manual")}},
        };
        // Each submenu is looked up by object name, and QVERIFY2 reports which name was not found.
        for (const auto& [name, entries] : expected) {
            auto* menu = window.findChild<QMenu*>(name);
            QVERIFY2(menu, qPrintable(name));
            QCOMPARE(entryTexts(menu), entries);
        }
        QStringList titles;
        for (QAction* action : window.menuBar()->actions())
            titles << action->text();
        QCOMPARE(titles, QStringList({QStringLiteral("&Cadastros"), QStringLiteral("&Tabelas"),
                                      QStringLiteral("Ferramentas"), QStringLiteral("Relatórios"),
                                      QStringLiteral("&Administração"), QStringLiteral("Ajuda")}));

        auto* titular = window.findChild<QAction*>(QStringLiteral("mnuTitular"));
        QCOMPARE(titular->statusTip(), QStringLiteral("Cadastro de Titulares"));
        QCOMPARE(window.findChild<QAction*>(QStringLiteral("mnuManual"))->shortcut(), QKeySequence(Qt::Key_F1));
        // Nothing registered yet: entries stay disabled, but leaving and help always work.
        QVERIFY(!titular->isEnabled());
        QVERIFY(!window.findChild<QToolButton*>(QStringLiteral("btnTitular"))->isEnabled());
        QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuSair"))->isEnabled());
        QVERIFY(window.findChild<QToolButton*>(QStringLiteral("btnSair"))->isEnabled());
        QVERIFY(window.findChild<QAction*>(QStringLiteral("mnuManual"))->isEnabled());
    }

    void statusBarPanels()
    {
        CatalogoJanelas catalogo;
        TfrmMain window(catalogo, {}, {});
        QCOMPARE(window.statusBar()->objectName(), QStringLiteral("stbMain"));
        // Before FormShow, the panels hold fixed placeholder texts.
        QCOMPARE(panel(window, 1), QStringLiteral("Para tirar dúvidas, entre em contato com sua Associação"));
        QCOMPARE(panel(window, 2), QStringLiteral("Versão: "));
        QCOMPARE(panel(window, 3), QStringLiteral("00/00/0000"));
        QCOMPARE(panel(window, 4), QStringLiteral("Usuário:"));
    }

    void registeredWindowOpensFromMenuAndToolbar()
    {
        CatalogoJanelas catalogo;
        QList<Abertura> aberturas;
        // The factory records each Abertura, so the test can check which action and button opened
        // the window. WA_DeleteOnClose lets closing remove it.
        catalogo.registra(QStringLiteral("mnuTitular"), [&aberturas](const Abertura& abertura) {
            aberturas << abertura;
            auto* janela = new QMdiSubWindow;
            janela->setAttribute(Qt::WA_DeleteOnClose);
            janela->setWindowTitle(QStringLiteral("Cadastro de Titulares"));
            return janela;
        });
        catalogo.registra(QStringLiteral("mnuImportacaoProtocolo"), [](const Abertura&) { return new QMdiSubWindow; });
        TfrmMain window(catalogo, {}, {});
        auto* action = window.findChild<QAction*>(QStringLiteral("mnuTitular"));
        auto* button = window.findChild<QToolButton*>(QStringLiteral("btnTitular"));
        QVERIFY(action->isEnabled());
        QVERIFY(button->isEnabled());
        // This entry stays disabled even with a factory registered.
        QVERIFY(!window.findChild<QAction*>(QStringLiteral("mnuImportacaoProtocolo"))->isEnabled());

        // The button and the action each open a new subwindow; here a second instance is not
        // refused.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(aberturas.size(), 1);
        QCOMPARE(aberturas.first().acao, action);
        QCOMPARE(aberturas.first().botao, button);
        action->trigger();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 2);
    }

    void closingAsksFirst()
    {
        CatalogoJanelas catalogo;
        ScriptedDialogs dialogs;
        TfrmMain window(catalogo, {}, {});
        window.setWindowTitle(QStringLiteral("TUVRA for Windows - ABC - PRODUTORA"));
        window.show();
        auto* child = new QMdiSubWindow;
        child->setAttribute(Qt::WA_DeleteOnClose);
        window.mdiArea()->addSubWindow(child);
        child->show();

        // The first answer is No: close() returns false, and the window and its child remain. The
        // question is captioned with the window title.
        dialogs.answerNext(false);
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("Deseja sair do sistema?"));
        QCOMPARE(dialogs.shown().first().caption, QStringLiteral("TUVRA for Windows - ABC - PRODUTORA"));
        QVERIFY(dialogs.shown().first().question);

        dialogs.answerNext(true);
        // After Yes, the MDI children are closed along with the window.
        QVERIFY(window.close());
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
    }

    void requestedEndClosesWithoutAsking()
    {
        CatalogoJanelas catalogo;
        ScriptedDialogs dialogs;
        TfrmMain window(catalogo, {}, {});
        window.show();
        // A pending termination request skips the exit question.
        Termination::request();
        QVERIFY(window.close());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void startUpWithoutIniEndsTheProgram()
    {
        QTemporaryDir dir;
        // The variable points to a file in an empty temporary directory, so the INI file is not
        // found.
        qputenv("TUVRA_INI", dir.filePath(QStringLiteral("TUVRA.ini")).toLocal8Bit());
        ScriptedDialogs dialogs;
        CatalogoJanelas catalogo;
        TfrmMain window(catalogo, {}, {});
        {
            // The start-up runs protected: the missing file is shown and the program asked to end.
            TDmCnxMain cnx;
            // Called directly, FormShow throws IniAusente without showing anything. Wrapped in
            // protegido, the same error becomes exactly one dialog plus a termination request.
            QVERIFY_THROWS_EXCEPTION(IniAusente, window.FormShow());
            protegido([&window] { window.FormShow(); });
        }
        QVERIFY(Termination::requested());
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Arquivo TUVRA.INI não encontrado!")});
        // Unsetting the variable keeps it out of later tests.
        qunsetenv("TUVRA_INI");
    }

    void startUpSetsCaptionAndStatusBar()
    {
        TempDatabase temp;
        ScriptedDialogs dialogs;
        Clock::setFixed(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
        CurrentUser::setOverride(QStringLiteral("ana"));
        QStringList steps;
        EtapasInicio etapas;
        // Each step records its name, so the list shows the order in which FormShow calls them.
        // The set-up and version steps return true to let start-up go on.
        etapas.configuracaoInicial = [&steps](QWidget*) {
            steps << QStringLiteral("configuracao");
            return true;
        };
        etapas.verificaAnoBase = [&steps] { steps << QStringLiteral("ano"); };
        etapas.musicoPadrao = [&steps](int cod) { steps << QStringLiteral("musico %1").arg(cod); };
        etapas.atualizaBanco = [&steps](QWidget*, int) {
            steps << QStringLiteral("versao");
            return true;
        };
        CatalogoJanelas catalogo;
        TfrmMain window(catalogo, etapas, {});
        window.FormShow();

        // The default musician code passed to the step is the same one fCodKemoMusico reports.
        QCOMPARE(steps, QStringList({QStringLiteral("configuracao"), QStringLiteral("ano"),
                                     QStringLiteral("musico 14132870"), QStringLiteral("versao")}));
        QCOMPARE(window.fCodKemoMusico(), 14132870);
        // With no parameter or producer rows, both parts of the caption are empty, leaving only
        // the separators.
        QCOMPARE(window.windowTitle(), QStringLiteral("TUVRA for Windows -  - "));
        // The panels now show the version, the fixed date and the user name in upper case.
        QCOMPARE(panel(window, 2), QStringLiteral("Versão: 2.1.03 - 64 Bits"));
        QCOMPARE(panel(window, 3), QStringLiteral("13/12/2026"));
        QCOMPARE(panel(window, 4), QStringLiteral("Usuário: ANA"));
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!Termination::requested());

        // Once a producer and a parameter row pointing to it exist, a second window's caption
        // includes the IFPI acronym and the producer's name.
        Sql::run(temp.db(), QStringLiteral("INSERT INTO ISRC_pessoa_tb (id_pessoa, nome_razao, cpf_cnpj) "
                                           "VALUES (7, 'GRAVADORA SÃO JOÃO LTDA', '11222333000181')"));
        Sql::run(temp.db(), QStringLiteral("INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico, "
                                           "sgl_IFPI) VALUES (1, 7, 'ABC')"));
        TfrmMain second(catalogo, {}, {});
        second.FormShow();
        QCOMPARE(second.windowTitle(), QStringLiteral("TUVRA for Windows - ABC - GRAVADORA SÃO JOÃO LTDA"));
        // The clock and user overrides are global and are undone for later tests.
        Clock::reset();
        CurrentUser::setOverride({});
    }

    void refusedStepEndsTheProgram_data()
    {
        QTest::addColumn<bool>("cancelSetUp");
        QTest::newRow("first-run set-up cancelled") << true;
        QTest::newRow("database version still differs") << false;
    }
    void refusedStepEndsTheProgram()
    {
        QFETCH(bool, cancelSetUp);
        TempDatabase temp;
        CatalogoJanelas catalogo;
        EtapasInicio etapas;
        bool laterStepRan = false;
        // If the first-run set-up is cancelled, the musician step never runs. Otherwise it runs
        // and the version step refuses. Either way, FormShow throws SilentAbort, requests
        // termination and leaves the bare caption.
        etapas.configuracaoInicial = [cancelSetUp](QWidget*) { return !cancelSetUp; };
        etapas.musicoPadrao = [&laterStepRan](int) { laterStepRan = true; };
        etapas.atualizaBanco = [](QWidget*, int) { return false; };
        TfrmMain window(catalogo, etapas, {});
        QVERIFY_THROWS_EXCEPTION(SilentAbort, window.FormShow());
        QVERIFY(Termination::requested());
        QCOMPARE(laterStepRan, !cancelSetUp);
        QCOMPARE(window.windowTitle(), QStringLiteral("TUVRA for Windows"));
    }

    // Only a first argument equal to *PERCENTUAL, ignoring case, selects the percentage run. The
    // star is required, and later positions do not count.
    void percentualArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("selected");
        QTest::newRow("upper") << QStringList{QStringLiteral("tuvra"), QStringLiteral("*PERCENTUAL")} << true;
        QTest::newRow("mixed") << QStringList{QStringLiteral("tuvra"), QStringLiteral("*Percentual")} << true;
        QTest::newRow("second argument") << QStringList{QStringLiteral("tuvra"), QStringLiteral("x"),
                                                        QStringLiteral("*PERCENTUAL")}
                                         << false;
        QTest::newRow("without star") << QStringList{QStringLiteral("tuvra"), QStringLiteral("PERCENTUAL")} << false;
        QTest::newRow("none") << QStringList{QStringLiteral("tuvra")} << false;
    }
    void percentualArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, selected);
        QCOMPARE(TfrmMain::pedePercentual(arguments), selected);
    }

    void percentualRunShowsFirstThenEnds()
    {
        TempDatabase temp;
        CatalogoJanelas catalogo;
        EtapasInicio etapas;
        QStringList steps;
        // In the percentage run, the percentage step comes before the base-year check, and the
        // program is asked to end after start-up.
        etapas.percentual = [&steps](QWidget*) { steps << QStringLiteral("percentual"); };
        etapas.verificaAnoBase = [&steps] { steps << QStringLiteral("ano"); };
        TfrmMain window(catalogo, etapas, {QStringLiteral("tuvra"), QStringLiteral("*percentual")});
        window.FormShow();
        QCOMPARE(steps, QStringList({QStringLiteral("percentual"), QStringLiteral("ano")}));
        QVERIFY(Termination::requested());
    }

    void manualOpensOnItsFirstPage()
    {
        CatalogoJanelas catalogo;
        TfrmMain window(catalogo, {}, {});
        // Triggering Manual opens the manual on its first page. Triggering it again still leaves
        // only one manual window.
        window.findChild<QAction*>(QStringLiteral("mnuManual"))->trigger();
        auto* manual = window.findChild<TfrmManual*>();
        QVERIFY(manual);
        QVERIFY(manual->isVisible());
        auto* browser = manual->findChild<QTextBrowser*>(QStringLiteral("txtManual"));
        QVERIFY(browser->toPlainText().contains(QStringLiteral("Manual do TUVRA")));
        window.findChild<QAction*>(QStringLiteral("mnuManual"))->trigger();
        QCOMPARE(window.findChildren<TfrmManual*>().size(), 1);
    }
};

QTEST_MAIN(FrmMainTest)
#include "FrmMainTest.moc"
