/*
 * Qt Test cases that drive the work search window TfrmBwObra through its named controls inside the
 * FixtureJanela MDI area. init seeds three live works and a deleted one, and gives D'ÁGUA two
 * holders at 50% each; cleanup drops the fixture after each case. m_janela is a QPointer, so it
 * reads null once the window is gone. Every message is read through the fixture's scripted dialogs
 * and cleared before the next check.
 */
#include "works/FrmBwObra.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "Obras.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "works/FrmDadosObra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmBwObraTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listaEmOrdemComTitulares();
    void filtrosPorTituloECodigo();
    void filtroPorTitular();
    void abreObraEPesquisaDeNovoAoFechar();
    void novaObraPeloQuadro();

private:
    TfrmBwObra* abre();
    TfrmDadosObra* janelaObra() const;
    // A control of `janela`, by object name.
    template <typename T> static T* c(const QObject* janela, const char* nome)
    {
        return controle<T>(janela, QString::fromLatin1(nome));
    }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmBwObra> m_janela;
    int m_titular = 0;
    int m_agua = 0;
};

void FrmBwObraTest::init()
{
    // A new fixture per case, so each test starts from the same seeded database and an empty
    // window area.
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    const QSqlDatabase db = m_fx->db();
    Obras::obra(db, QStringLiteral("ZEBRA"), {{QStringLiteral("tip_iag"), QStringLiteral("T")}});
    Obras::obra(db, QStringLiteral("BALADA"), {{QStringLiteral("tip_iag"), QStringLiteral("P")}});
    m_agua = Obras::obra(db, QStringLiteral("D'ÁGUA"), {{QStringLiteral("tip_iag"), QVariant()}});
    Obras::obra(db, QStringLiteral("APAGADA"), {{QStringLiteral("is_deleted"), -1}});
    const int autor = Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int editora = Obras::categoria(db, QStringLiteral("E"), QStringLiteral("EDITORA"), 100);
    m_titular = Obras::autor(db, QStringLiteral("MARIA BETHÂNIA"));
    const int pseudo = Cadastro::pseudonimo(db, m_titular, QStringLiteral("BETHA"), true);
    // D'ÁGUA gets the holder with pseudonym BETHA under one category and a second holder under the
    // other, 50 each. These are the rows the holder grid shows.
    Obras::obraTitular(db, m_agua, m_titular, autor, 50, pseudo);
    Obras::obraTitular(db, m_agua, Obras::autor(db, QStringLiteral("EDIÇÕES LTDA")), editora, 50);
}

void FrmBwObraTest::cleanup()
{
    m_fx.reset();
}

TfrmBwObra* FrmBwObraTest::abre()
{
    // The fixture takes the new window into its area, and m_janela guards the pointer.
    m_janela = m_fx->abre(new TfrmBwObra);
    return m_janela;
}

TfrmDadosObra* FrmBwObraTest::janelaObra() const
{
    // Only the work data window casts; other sub-windows give null. The result is null when no
    // data window is open.
    for (QMdiSubWindow* janela : m_fx->area().subWindowList())
        if (auto* obra = qobject_cast<TfrmDadosObra*>(janela))
            return obra;
    return nullptr;
}

void FrmBwObraTest::listaEmOrdemComTitulares()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Cadastro de Obras"));
    // Before any search the grid is disabled; the frame hides save and shows new.
    QVERIFY(!c<QTableView>(m_janela, "DbgObra")->isEnabled());
    QVERIFY(!c<TfraIAEC>(m_janela, "fraObra")->cmd_cad_grava->isVisible());
    QVERIFY(c<TfraIAEC>(m_janela, "fraObra")->cmd_cad_novo->isVisible());
    // With an empty filter the search shows no message and lists the three live works by title,
    // leaving out APAGADA.
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QVERIFY(c<QTableView>(m_janela, "DbgObra")->isEnabled());
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 1),
             (QStringList{QStringLiteral("BALADA"), QStringLiteral("D'ÁGUA"), QStringLiteral("ZEBRA")}));
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 2),
             (QStringList{QStringLiteral("PARCIAL"), QStringLiteral("NÃO"), QStringLiteral("TOTAL")}));
    // Column 0 is the work code, id + 100 for the seeded works.
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 0).at(1), QString::number(m_agua + 100));
    QVERIFY(coluna(c<QTableView>(m_janela, "DbgAutores"), 0).isEmpty());
    // Moving through the list shows each work's holders.
    c<QTableView>(m_janela, "DbgObra")->setCurrentIndex(c<QTableView>(m_janela, "DbgObra")->model()->index(1, 0));
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgAutores"), 0),
             (QStringList{QStringLiteral("MARIA BETHÂNIA"), QStringLiteral("EDIÇÕES LTDA")}));
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgAutores"), 1), (QStringList{QStringLiteral("BETHA"), QString()}));
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgAutores"), 3),
             (QStringList{QStringLiteral("50,00%"), QStringLiteral("50,00%")}));
    capturaJanela(m_janela, QStringLiteral("bw-obra"));
}

void FrmBwObraTest::filtrosPorTituloECodigo()
{
    abre();
    c<TEditMaiusculo>(m_janela, "txtFiltro")->setText(QStringLiteral("D'ÁGUA"));
    // Return in the filter runs the same search as the button.
    QTest::keyClick(c<TEditMaiusculo>(m_janela, "txtFiltro"), Qt::Key_Return);
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 1), QStringList{QStringLiteral("D'ÁGUA")});
    // The injection text finds nothing. The message carries the window title as caption, and the
    // grid is emptied but stays enabled.
    c<TEditMaiusculo>(m_janela, "txtFiltro")->setText(QStringLiteral("' OR '1'='1"));
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Nenhum registro encontrado !")});
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Cadastro de Obras"));
    QVERIFY(coluna(c<QTableView>(m_janela, "DbgObra"), 1).isEmpty());
    QVERIFY(c<QTableView>(m_janela, "DbgObra")->isEnabled());
    m_fx->dialogs().clear();

    c<QRadioButton>(m_janela, "rdbCodigo")->click();
    // Each invalid code gives exactly one message, cleared on every pass so the next pass sees
    // only its own.
    for (const QString& codigo : {QStringLiteral("12A"), QStringLiteral("1 OR 1=1")}) {
        c<TEditMaiusculo>(m_janela, "txtFiltro")->setText(codigo);
        c<QPushButton>(m_janela, "btnPesquisar")->click();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Código Inválido !")});
        m_fx->dialogs().clear();
    }
    c<TEditMaiusculo>(m_janela, "txtFiltro")->setText(QString::number(m_agua + 100));
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 1), QStringList{QStringLiteral("D'ÁGUA")});
    // Without a filter every work, by title, whatever the kind.
    c<TEditMaiusculo>(m_janela, "txtFiltro")->clear();
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(c<QTableView>(m_janela, "DbgObra")->model()->rowCount(), 3);
}

void FrmBwObraTest::filtroPorTitular()
{
    abre();
    // Holder mode shows the holder panel and disables the text filter. An empty holder code is
    // refused with its own message.
    c<QRadioButton>(m_janela, "rdbTitular")->click();
    QVERIFY(c<QWidget>(m_janela, "pnlBuscaTitular")->isVisibleTo(m_janela));
    QVERIFY(!c<TEditMaiusculo>(m_janela, "txtFiltro")->isEnabled());
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Informe o código do titular!")});
    m_fx->dialogs().clear();
    c<QLineEdit>(m_janela, "txtCodTitular")->setText(QStringLiteral("1 OR 1=1"));
    // A non-numeric code is refused both by the search and by the lookup button, one message each.
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    c<QToolButton>(m_janela, "btnBuscaTitular")->click();
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Digite apenas números!"), QStringLiteral("Digite apenas números!")}));
    m_fx->dialogs().clear();

    // The picker's choice goes through "Valida Titular"; nothing chosen passes silently.
    m_janela->escolheTitular = [](QWidget*) { return 0; };
    c<QToolButton>(m_janela, "btnLocalizaTitular")->click();
    QCOMPARE(c<QLineEdit>(m_janela, "txtCodTitular")->text(), QStringLiteral("0"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // Choosing the seeded holder fills the label with name and pseudonym, and the search then
    // lists only D'ÁGUA.
    m_janela->escolheTitular = [this](QWidget*) { return m_titular; };
    c<QToolButton>(m_janela, "btnLocalizaTitular")->click();
    QCOMPARE(c<QLabel>(m_janela, "lblNmTitular")->text(), QStringLiteral("MARIA BETHÂNIA (BETHA)"));
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 1), QStringList{QStringLiteral("D'ÁGUA")});
}

void FrmBwObraTest::abreObraEPesquisaDeNovoAoFechar()
{
    abre();
    // Double-clicking before any search finds no row to open.
    m_janela->DbgObraDblClick();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
    m_fx->dialogs().clear();
    c<TEditMaiusculo>(m_janela, "txtFiltro")->setText(QStringLiteral("ÁGUA"));
    c<QPushButton>(m_janela, "btnPesquisar")->click();
    // Return on the grid opens the data window for the current row. The filter ÁGUA matches D'ÁGUA
    // inside the title, and the search window is disabled while the data window is open.
    QTest::keyClick(c<QTableView>(m_janela, "DbgObra"), Qt::Key_Return);
    QPointer<TfrmDadosObra> obra = janelaObra();
    QVERIFY(obra);
    QCOMPARE(obra->iId_Obra, m_agua);
    QVERIFY(!m_janela->isEnabled());
    capturaJanela(obra, QStringLiteral("dados-obra"));

    // A work in use by nothing is deleted; the search runs again and finds nothing.
    Sql::run(m_fx->db(), QStringLiteral("DELETE FROM ISRC_obra_titular_tb"));
    c<TfraIAEC>(obra, "fraDadosObra")->cmd_cad_cancela->click();
    // The scripted Yes answers the delete confirmation. QTRY_VERIFY waits until the data window
    // has closed and the guarded pointer is null.
    m_fx->dialogs().answerNext(true);
    c<TfraIAEC>(obra, "fraDadosObra")->cmd_cad_exclui->click();
    QTRY_VERIFY(!obra);
    // After the delete, the search runs again and finds nothing, and the search window is enabled
    // once more.
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Confirma Exclusão ?"), QStringLiteral("Registro Excluído !"),
                          QStringLiteral("Nenhum registro encontrado !")}));
    QVERIFY(m_janela->isEnabled());
    QCOMPARE(c<QTableView>(m_janela, "DbgObra")->model()->rowCount(), 0);
}

void FrmBwObraTest::novaObraPeloQuadro()
{
    abre();
    // New opens an empty data window with id 0, while the search frame stays at Operacao::Nenhuma.
    c<TfraIAEC>(m_janela, "fraObra")->cmd_cad_novo->click();
    QCOMPARE(c<TfraIAEC>(m_janela, "fraObra")->operacao(), Operacao::Nenhuma);
    QPointer<TfrmDadosObra> obra = janelaObra();
    QVERIFY(obra);
    QCOMPARE(obra->iId_Obra, 0);
    c<TEditMaiusculo>(obra, "txtTitulo")->setText(QStringLiteral("CANÇÃO NOVA"));
    // Saving with only a title is accepted and reported once.
    c<TfraIAEC>(obra, "fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    // Its holder window opened; close both, and the search lists the new work.
    for (QMdiSubWindow* janela : m_fx->area().subWindowList())
        if (janela != m_janela && janela != obra)
            janela->close();
    // Closing the data window makes the search run again, which now lists the new work in title
    // order.
    obra->close();
    QTRY_VERIFY(!obra);
    QCOMPARE(coluna(c<QTableView>(m_janela, "DbgObra"), 1),
             (QStringList{QStringLiteral("BALADA"), QStringLiteral("CANÇÃO NOVA"), QStringLiteral("D'ÁGUA"),
                          QStringLiteral("ZEBRA")}));
}

// QTEST_MAIN builds the application and runs each private slot between init and cleanup.
QTEST_MAIN(FrmBwObraTest)
#include "FrmBwObraTest.moc"
