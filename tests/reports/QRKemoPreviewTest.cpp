/*
 * Drives the report preview window through its toolbar actions, keys and search list against a
 * three-page document. The tests check tooltips, zoom limits, page limits, search results, PDF
 * saving and extra actions. init swaps the preview's text-entry hook for a lambda that logs each
 * prompt and answers with m_resposta, then builds and shows a new preview. cleanup destroys that
 * preview before the scripted dialogs. A test sets m_resposta or queues a file before it triggers
 * the action that asks for it.
 */
#include "reports/QRKemoPreview.h"

#include "ScriptedDialogs.h"
#include "reports/ModeloRelatorio.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class QRKemoPreviewTest : public QObject
{
    Q_OBJECT

private:
    // Three pages; page 2 says "Água" and page 3 "ÁGUA".
    static DocumentoRelatorio documento()
    {
        DocumentoRelatorio doc;
        doc.titulo = QStringLiteral("Relatório de teste");
        for (const QString& texto :
             {QStringLiteral("primeira"), QStringLiteral("Água de beber"), QStringLiteral("OLHOS D'ÁGUA")}) {
            // Every page comes from a Bloco laid out with one text line at the same place; its
            // items are copied into a new Pagina.
            Bloco bloco;
            bloco.texto(10, 10, 100, 6, texto, Fonte::arial(10));
            Pagina pagina;
            for (const ItemPagina& item : bloco.itens)
                pagina.itens << item;
            doc.paginas << pagina;
        }
        return doc;
    }
    // Looks an action up by objectName and answers null when none has that name, which
    // toolbarHintsAndCaption checks before it dereferences.
    QAction* acao(const char* nome) { return m_preview->findChild<QAction*>(QString::fromLatin1(nome)); }
    QStringList resultados()
    {
        QStringList textos;
        // The result list is used without a null check, so it must exist; its row texts come back
        // in row order.
        auto* lista = m_preview->findChild<QListWidget*>(QStringLiteral("lstResultado"));
        for (int i = 0; i < lista->count(); ++i)
            textos << lista->item(i)->text();
        return textos;
    }

    std::unique_ptr<TQRKemoPreview> m_preview;
    std::unique_ptr<ScriptedDialogs> m_dialogos;
    QString m_resposta;
    QStringList m_perguntas;

private Q_SLOTS:
    void init()
    {
        m_dialogos = std::make_unique<ScriptedDialogs>();
        m_perguntas.clear();
        // The hook records "title|label" for every prompt and returns m_resposta, and its fourth
        // argument is ignored. It is installed before the preview is built, and m_perguntas is
        // cleared just above, so each test sees only its own prompts.
        TQRKemoPreview::entrada() = [this](QWidget*, const QString& titulo, const QString& rotulo, const QString&) {
            m_perguntas << titulo + u'|' + rotulo;
            return m_resposta;
        };
        m_preview = std::make_unique<TQRKemoPreview>(documento());
        m_preview->show();
        // Waits until the window is on screen, because key clicks and the window-dependent fit
        // zoom need a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_preview.get()));
    }
    void cleanup()
    {
        // The preview is destroyed first, while the scripted dialogs still exist.
        m_preview.reset();
        m_dialogos.reset();
    }

    void toolbarHintsAndCaption()
    {
        // Pairs each toolbar action's object name with its expected tooltip; every action must
        // exist.
        const QList<std::pair<const char*, QString>> dicas = {
            {"ZoomFit", QStringLiteral("Página Inteira")},
            {"ZoomToWidth", QStringLiteral("Ajusta à janela")},
            {"Zoom100", QStringLiteral("100%")},
            {"DefZoom", QStringLiteral("Ajusta o Zoom")},
            {"FirstPage", QStringLiteral("Primeira Página")},
            {"PreviousPage", QStringLiteral("Página Anterior")},
            {"NextPage", QStringLiteral("Próxima Página")},
            {"LastPage", QStringLiteral("Ultima Página")},
            {"GotoPageButton", QStringLiteral("Ir para Página")},
            {"FindButton", QStringLiteral("Localizar um texto")},
            {"PrintSetup", QStringLiteral("Configuração da Impressora")},
            {"Print", QStringLiteral("Imprimir")},
            {"SaveReport", QStringLiteral("Salvar o Relatório")},
            {"ExitButton", QStringLiteral("Close preview")},
        };
        for (const auto& [nome, dica] : dicas) {
            QVERIFY2(acao(nome), nome);
            QCOMPARE(acao(nome)->toolTip(), dica);
        }
        // The exit action is the only one whose caption is checked as well as its tooltip.
        QCOMPARE(acao("ExitButton")->text(), QStringLiteral("&Sair"));
        QCOMPARE(m_preview->windowTitle(), QStringLiteral("Relatório de teste"));
        // A new preview opens on page 1 of 3 and shows one thumbnail per page.
        QCOMPARE(m_preview->findChild<QLabel*>(QStringLiteral("lblPaginas"))->text(), QStringLiteral("Página 1 de 3"));
        QCOMPARE(m_preview->findChild<QListWidget*>(QStringLiteral("ThumbGrid"))->count(), 3);
    }

    void zoomBox_data()
    {
        // Accepted answers run from 70 to 200 inclusive. An answer below or above that range, a
        // non-number or a cancelled prompt (a null string) yields 100.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("zoom");
        QTest::newRow("lowest") << QStringLiteral("70") << 70;
        QTest::newRow("highest") << QStringLiteral("200") << 200;
        QTest::newRow("below") << QStringLiteral("69") << 100;
        QTest::newRow("above") << QStringLiteral("250") << 100;
        QTest::newRow("no number") << QStringLiteral("grande") << 100;
        QTest::newRow("cancelled") << QString() << 100;
    }
    void zoomBox()
    {
        QFETCH(QString, texto);
        QFETCH(int, zoom);
        // Starting at 150 shows that a rejected answer resets the zoom to 100 instead of keeping
        // the current value. Every case still ends in percentage mode.
        m_preview->setZoom(150);
        m_resposta = texto;
        acao("DefZoom")->trigger();
        // Each trigger asks exactly once, with the title "Zoom".
        QCOMPARE(m_perguntas, QStringList{QStringLiteral("Zoom|Escolha um Zoom entre 70 e 200 %")});
        QCOMPARE(m_preview->modoZoom(), TQRKemoPreview::Zoom::Percentual);
        QCOMPARE(m_preview->zoomPercentual(), zoom);
    }

    void fitModesFollowTheWindow()
    {
        acao("ZoomFit")->trigger();
        QCOMPARE(m_preview->modoZoom(), TQRKemoPreview::Zoom::PaginaInteira);
        QVERIFY(acao("ZoomFit")->isChecked());
        const int inteira = m_preview->zoomPercentual();
        // In this window, fitting to the width gives a larger percentage than fitting the whole
        // page.
        acao("ZoomToWidth")->trigger();
        QVERIFY(m_preview->zoomPercentual() > inteira);
        // Widening the window by 300 pixels must raise the width fit by more than 20 points.
        // QTRY_VERIFY polls because the zoom follows the resize only once events are processed.
        m_preview->resize(m_preview->width() + 300, m_preview->height());
        QTRY_VERIFY(m_preview->zoomPercentual() > inteira + 20);
    }

    void goToBox_data()
    {
        // From page 3, a number from 1 to 3 goes to that page; 0, 4 or a non-number all land on
        // page 1.
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("pagina");
        QTest::newRow("a page") << QStringLiteral("2") << 2;
        QTest::newRow("the last") << QStringLiteral("3") << 3;
        QTest::newRow("zero") << QStringLiteral("0") << 1;
        QTest::newRow("past the last") << QStringLiteral("4") << 1;
        QTest::newRow("no number") << QStringLiteral("x") << 1;
    }
    void goToBox()
    {
        QFETCH(QString, texto);
        QFETCH(int, pagina);
        // Starting on the last page makes a jump to page 1 distinguishable from staying put.
        m_preview->mostraPagina(3);
        m_resposta = texto;
        acao("GotoPageButton")->trigger();
        QCOMPARE(m_perguntas, QStringList{QStringLiteral("Ir para a página >>|Selecione uma página de 1 a 3")});
        QCOMPARE(m_preview->paginaAtual(), pagina);
    }

    void keysAndButtonsMoveBetweenPages()
    {
        // Keys go to the scroll area. Ctrl+PageDown and End reach the last page, and Ctrl+PageUp
        // and Home reach the first. PageUp and PageDown move one page and stop at either end.
        // Escape on the window hides it.
        QWidget* vista = m_preview->findChild<QScrollArea*>(QStringLiteral("QRPreview"));
        QTest::keyClick(vista, Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(m_preview->paginaAtual(), 3);
        QTest::keyClick(vista, Qt::Key_PageUp);
        QCOMPARE(m_preview->paginaAtual(), 2);
        QTest::keyClick(vista, Qt::Key_Home);
        QCOMPARE(m_preview->paginaAtual(), 1);
        QTest::keyClick(vista, Qt::Key_PageUp);
        QCOMPARE(m_preview->paginaAtual(), 1);
        QTest::keyClick(vista, Qt::Key_End);
        QCOMPARE(m_preview->paginaAtual(), 3);
        QTest::keyClick(vista, Qt::Key_PageDown);
        QCOMPARE(m_preview->paginaAtual(), 3);
        QTest::keyClick(vista, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(m_preview->paginaAtual(), 1);
        // From page 1, two NextPage triggers reach page 3; PreviousPage then updates the page
        // label.
        acao("NextPage")->trigger();
        acao("NextPage")->trigger();
        QCOMPARE(m_preview->paginaAtual(), 3);
        acao("PreviousPage")->trigger();
        QCOMPARE(m_preview->findChild<QLabel*>(QStringLiteral("lblPaginas"))->text(), QStringLiteral("Página 2 de 3"));
        QTest::keyClick(m_preview.get(), Qt::Key_Escape);
        QVERIFY(!m_preview->isVisible());
    }

    void searchWithAndWithoutTheCaseBox()
    {
        // The second argument of Localiza asks for case-sensitive matching. "água" without it
        // finds "Água" and "ÁGUA" on pages 2 and 3, while "ÁGUA" with it finds page 3 only.
        m_preview->Localiza(QStringLiteral("água"), false);
        QCOMPARE(resultados(), (QStringList{QStringLiteral("Página 2"), QStringLiteral("Página 3")}));
        m_preview->Localiza(QStringLiteral("ÁGUA"), true);
        QCOMPARE(resultados(), QStringList{QStringLiteral("Página 3")});
        auto* lista = m_preview->findChild<QListWidget*>(QStringLiteral("lstResultado"));
        QVERIFY(lista->isEnabled());
        // Double-clicking a result row moves to the page that row names.
        Q_EMIT lista->itemDoubleClicked(lista->item(0));
        QCOMPARE(m_preview->paginaAtual(), 3);
        // This text differs from page 2's text only in the case of one letter, so a case-sensitive
        // search finds nothing. The list then shows a message and is disabled, while the label
        // keeps the searched text.
        m_preview->Localiza(QStringLiteral("Água de Beber"), true);
        QCOMPARE(resultados(), QStringList{QStringLiteral("Texto não encontrado")});
        QVERIFY(!lista->isEnabled());
        QCOMPARE(m_preview->findChild<QLabel*>(QStringLiteral("lblTextoBusca"))->text(),
                 QStringLiteral("Água de Beber"));
    }

    void savesAsPdf()
    {
        QTemporaryDir pasta;
        // The chosen name has no extension; the saved file gets ".pdf" appended and must begin
        // with the PDF header bytes.
        m_dialogos->chooseNextFile(pasta.filePath(QStringLiteral("relatorio")));
        acao("SaveReport")->trigger();
        QVERIFY(QFile::exists(pasta.filePath(QStringLiteral("relatorio.pdf"))));
        QFile pdf(pasta.filePath(QStringLiteral("relatorio.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Cancelling writes nothing.
        acao("SaveReport")->trigger();
        // No file is queued for the second save, so the folder must still hold only the first PDF.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::Files).size(), 1);
    }

    void extraActionsReachTheirReport()
    {
        int chamadas = 0;
        // An extra action is given as an object name, a second string not checked here, a tooltip
        // and a callback taking a widget. Each trigger runs the callback once.
        TQRKemoPreview preview(documento(), {{QStringLiteral("btnExportaPlanilha"), QStringLiteral("Planilha"),
                                              QStringLiteral("Exportar planilha"), [&](QWidget*) { ++chamadas; }}});
        auto* extra = preview.findChild<QAction*>(QStringLiteral("btnExportaPlanilha"));
        QVERIFY(extra);
        QCOMPARE(extra->toolTip(), QStringLiteral("Exportar planilha"));
        extra->trigger();
        QCOMPARE(chamadas, 1);
    }
};

// QTEST_MAIN supplies main with an application object. The moc include is needed because this
// Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(QRKemoPreviewTest)
#include "QRKemoPreviewTest.moc"
