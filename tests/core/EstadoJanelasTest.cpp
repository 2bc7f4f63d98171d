// Where the user left the windows comes back at the next start, from a file
// of its own (a temporary one here), and never off every screen.
#include "core/EstadoJanelas.h"

#include <QApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A register window with one grid of three columns.
QMdiSubWindow* janelaComGrade(QMdiArea& area)
{
    // Builds an identical window on each call, with the same object names, so a second copy can
    // get back what the first left behind; WA_DeleteOnClose makes close() destroy it.
    auto* janela = new QMdiSubWindow;
    janela->setObjectName(QStringLiteral("frmTeste"));
    janela->setAttribute(Qt::WA_DeleteOnClose);
    auto* corpo = new QWidget;
    auto* grade = new QTableView(corpo);
    grade->setObjectName(QStringLiteral("grdTitulares"));
    // Two rows and three columns give the header sections whose widths are saved.
    grade->setModel(new QStandardItemModel(2, 3, grade));
    (new QVBoxLayout(corpo))->addWidget(grade);
    janela->setWidget(corpo);
    area.addSubWindow(janela);
    return janela;
}

} // namespace

class EstadoJanelasTest : public QObject
{
    Q_OBJECT

private:
    // One temporary directory for the whole test object; each test writes its state file there.
    QTemporaryDir m_dir;
    QString arquivo() const { return m_dir.filePath(QStringLiteral("janelas.conf")); }

private Q_SLOTS:
    // Runs before every test, so each one starts with no saved state.
    void init() { QFile::remove(arquivo()); }

    void janelaPrincipalVoltaComoFicou()
    {
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        // Inside the available area, so nothing needs to be moved back onto the screen.
        const QRect ficou(tela.topLeft() + QPoint(40, 30), QSize(520, 380));
        {
            // Each block builds its own EstadoJanelas over the same file, as the next start of the
            // program would.
            EstadoJanelas estado(arquivo());
            QMainWindow janela;
            // With nothing saved, mostraPrincipal returns false and leaves the window hidden.
            QVERIFY(!estado.mostraPrincipal(janela));
            QVERIFY(!janela.isVisible());
            janela.setGeometry(ficou);
            janela.show();
            QVERIFY(QTest::qWaitForWindowExposed(&janela));
            estado.guardaPrincipal(janela);
        }
        {
            EstadoJanelas estado(arquivo());
            QMainWindow janela;
            QVERIFY(estado.mostraPrincipal(janela));
            QVERIFY(janela.isVisible());
            QCOMPARE(janela.geometry(), ficou);
            QVERIFY(!janela.isMaximized());
            // Maximized, it comes back maximized over the rectangle it had before.
            janela.showMaximized();
            QVERIFY(QTest::qWaitFor([&janela] { return janela.isMaximized(); }));
            estado.guardaPrincipal(janela);
        }
        EstadoJanelas estado(arquivo());
        QMainWindow janela;
        QVERIFY(estado.mostraPrincipal(janela));
        QVERIFY(janela.isMaximized());
        // normalGeometry, not geometry, holds the rectangle beneath the maximized window.
        QCOMPARE(janela.normalGeometry(), ficou);
    }

    // A second monitor that is gone: the window comes back on the screen there is.
    void janelaForaDeTodaTelaVoltaParaATela()
    {
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        // One point past the bottom-right corner and one above and left of the top-left corner.
        const QPoint longe[] = {tela.bottomRight() + QPoint(2000, 0), tela.topLeft() - QPoint(3000, 2000)};
        for (const QPoint& onde : longe) {
            QMainWindow janela;
            janela.resize(400, 300);
            janela.move(onde);
            // Guards the premise: the window really starts off the screen.
            QVERIFY(!tela.intersects(janela.frameGeometry()));
            EstadoJanelas::trazParaATela(janela);
            // On failure, the message names the starting point that was not brought back.
            QVERIFY2(tela.contains(janela.frameGeometry().topLeft()),
                     qPrintable(QStringLiteral("%1,%2").arg(onde.x()).arg(onde.y())));
            // Beyond its corner, the window's width must also fit the screen.
            QVERIFY(janela.width() <= tela.width());
        }
        // The same through the remembered rectangle of the main window.
        {
            EstadoJanelas estado(arquivo());
            QMainWindow longeDaTela;
            // Saved off screen without ever being shown.
            longeDaTela.setGeometry(QRect(longe[0], QSize(400, 300)));
            estado.guardaPrincipal(longeDaTela);
        }
        EstadoJanelas estado(arquivo());
        QMainWindow janela;
        QVERIFY(estado.mostraPrincipal(janela));
        QVERIFY(tela.contains(janela.frameGeometry().topLeft()));
    }

    void janelaDeCadastroVoltaComSeuTamanhoEAsLargurasDasColunas()
    {
        QMainWindow principal;
        auto* area = new QMdiArea;
        principal.setCentralWidget(area);
        principal.resize(900, 700);
        principal.show();
        QVERIFY(QTest::qWaitForWindowExposed(&principal));
        {
            EstadoJanelas estado(arquivo());
            // The state object sees sub-window events through an application-wide filter, which is
            // removed while estado still exists.
            qApp->installEventFilter(&estado);
            QMdiSubWindow* janela = janelaComGrade(*area);
            janela->show();
            // Resized after show, so the size stored is this one and not the initial one.
            janela->resize(410, 290);
            auto* grade = janela->findChild<QTableView*>();
            grade->horizontalHeader()->resizeSection(0, 140);
            grade->horizontalHeader()->resizeSection(1, 35);
            // The close must go through; the second half reads back what was stored at this point.
            QVERIFY(janela->close());
            qApp->removeEventFilter(&estado);
        }
        EstadoJanelas estado(arquivo());
        qApp->installEventFilter(&estado);
        QMdiSubWindow* janela = janelaComGrade(*area);
        janela->show();
        // The new copy gets its size and the two resized columns back when shown; the third column
        // is not checked.
        QCOMPARE(janela->size(), QSize(410, 290));
        const QHeaderView* cabecalho = janela->findChild<QTableView*>()->horizontalHeader();
        QCOMPARE(cabecalho->sectionSize(0), 140);
        QCOMPARE(cabecalho->sectionSize(1), 35);
        qApp->removeEventFilter(&estado);
    }
};

QTEST_MAIN(EstadoJanelasTest)
#include "EstadoJanelasTest.moc"
