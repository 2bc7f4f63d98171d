/*
 * Checks the base window class. While a window is open, the action, button and widget that opened
 * it stay disabled. They are enabled again when it closes or is destroyed, and stay disabled while
 * it refuses to close. A window added to an MDI area is centred and cannot be resized. Return and
 * keypad Enter move focus to the next input, except in multi-line boxes and controls that claim
 * Enter. Errors thrown while showing, or from handlers wired through conectaProtegido, become
 * dialogs instead of escaping.
 */
#include "core/FrmFormBasico.h"

#include "ScriptedDialogs.h"
#include "core/Aplicacao.h"
#include "core/Errors.h"
#include "core/Protegido.h"

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A window with a fixed content size and a few inputs.
class Janela : public TfrmFormBasico
{
public:
    // The inputs are created in a fixed order: two plain edits, a multi-line box, a search edit
    // that declares its own Enter, then a last edit. The Enter test walks focus through that
    // order. Fixing the body size lets the centring test predict the window size.
    explicit Janela(const Abertura& abertura = {}, QSize tamanho = QSize(300, 200)) : TfrmFormBasico(abertura)
    {
        auto* layout = new QVBoxLayout(corpo());
        for (const char* nome : {"txtA", "txtB"}) {
            auto* e = new QLineEdit(corpo());
            e->setObjectName(QString::fromLatin1(nome));
            layout->addWidget(e);
        }
        auto* obs = new QPlainTextEdit(corpo());
        obs->setObjectName(QStringLiteral("txtObs"));
        layout->addWidget(obs);
        auto* busca = new QLineEdit(corpo());
        busca->setObjectName(QStringLiteral("txtBusca"));
        declaraEnterProprio(busca);
        layout->addWidget(busca);
        auto* ultimo = new QLineEdit(corpo());
        ultimo->setObjectName(QStringLiteral("txtUltimo"));
        layout->addWidget(ultimo);
        corpo()->setFixedSize(tamanho);
    }
    // Read by podeFechar. A test sets it to false to make close() fail without destroying the
    // window.
    bool deixaFechar = true;

protected:
    bool podeFechar() override { return deixaFechar; }
};

// A window whose first reading of the database fails.
class JanelaQueFalha : public TfrmFormBasico
{
protected:
    // Throws from the show hook, so the test can check that show() still returns, with the window
    // visible and the error turned into a dialog.
    void aoMostrar() override { throw DatabaseError(QStringLiteral("database is locked")); }
};

// A receiver whose handler fails; the sender carries an argument the handler ignores.
class Receptor : public QObject
{
public:
    // Counts calls, so the test can tell that the handler did run once before its exception was
    // caught.
    int chamadas = 0;
    void falha()
    {
        ++chamadas;
        throw DatabaseError(QStringLiteral("disk I/O error"));
    }
};

// One opener of each kind an Abertura accepts: an action, a tool button and a widget. Qt creates
// all three enabled.
struct Abridores
{
    QAction acao{QStringLiteral("Titular")};
    QToolButton botao;
    QWidget janela;
};

// Focus tests need an active window, so this waits for the window system to confirm activation. It
// returns false if the wait times out.
bool mostraAtiva(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class FrmFormBasicoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aberturaDesativadaEnquantoAberta_data();
    void aberturaDesativadaEnquantoAberta();
    void fechamentoRecusadoMantemAbertura();
    void abridorDestruidoAntes();
    void destruidaSemFecharReativa();
    void centralizaNaAreaMdi_data();
    void centralizaNaAreaMdi();
    void enterPassaAoProximoCampo();
    void erroAoAbrirEMostradoNaoLancado();
    void handlerConectadoProtegido();
    void iconeDoPrograma();
};

// Runs once as an MDI child and once as a top-level window, so disabling the openers must not
// depend on the MDI area.
void FrmFormBasicoTest::aberturaDesativadaEnquantoAberta_data()
{
    QTest::addColumn<bool>("mdi");
    QTest::newRow("filha MDI") << true;
    QTest::newRow("sozinha") << false;
}

void FrmFormBasicoTest::aberturaDesativadaEnquantoAberta()
{
    QFETCH(bool, mdi);
    Abridores abridores;
    QMdiArea area;
    // The fourth Abertura value, 42, is only checked as it comes back through codKemoMusico.
    QPointer<Janela> janela = new Janela({&abridores.acao, &abridores.botao, &abridores.janela, 42});
    QCOMPARE(janela->btnNome(), &abridores.botao);
    QCOMPARE(janela->codKemoMusico(), 42);
    if (mdi) {
        area.addSubWindow(janela);
        area.show();
    }
    janela->show();

    // Showing the window has disabled every opener it was given.
    QVERIFY(!abridores.acao.isEnabled());
    QVERIFY(!abridores.botao.isEnabled());
    QVERIFY(!abridores.janela.isEnabled());

    // close() re-enables the openers at once. The window itself is deleted later, so QTRY_VERIFY
    // polls the QPointer until it goes null.
    QVERIFY(janela->close());
    QVERIFY(abridores.acao.isEnabled());
    QVERIFY(abridores.botao.isEnabled());
    QVERIFY(abridores.janela.isEnabled());
    QTRY_VERIFY(janela.isNull());
}

void FrmFormBasicoTest::fechamentoRecusadoMantemAbertura()
{
    Abridores abridores;
    QMdiArea area;
    // Only an action is given; the null button and widget must simply be skipped.
    QPointer<Janela> janela = new Janela({&abridores.acao, nullptr, nullptr, 0});
    area.addSubWindow(janela);
    area.show();
    janela->show();

    janela->deixaFechar = false;
    // A refused close leaves the window alive and the opener disabled. processEvents flushes any
    // deferred deletion before the check.
    QVERIFY(!janela->close());
    QCoreApplication::processEvents();
    QVERIFY(!janela.isNull());
    QVERIFY(!abridores.acao.isEnabled());

    janela->deixaFechar = true;
    // btnFecharFormClick takes the same close path, which is now allowed.
    janela->btnFecharFormClick();
    QVERIFY(abridores.acao.isEnabled());
    QTRY_VERIFY(janela.isNull());
}

// Both openers are deleted while the window is still open. close() must still succeed and the
// window must go away afterwards.
void FrmFormBasicoTest::abridorDestruidoAntes()
{
    auto* acao = new QAction(QStringLiteral("Obras"));
    auto* opener = new QWidget;
    QMdiArea area;
    QPointer<Janela> janela = new Janela({acao, nullptr, opener, 0});
    area.addSubWindow(janela);
    area.show();
    janela->show();
    delete acao;
    delete opener;
    QVERIFY(janela->close());
    QTRY_VERIFY(janela.isNull());
}

// When the QMdiArea leaves scope, it deletes the subwindow and the window inside it without
// close() being called. The openers must still come back enabled, so re-enabling also happens on
// destruction.
void FrmFormBasicoTest::destruidaSemFecharReativa()
{
    Abridores abridores;
    {
        QMdiArea area;
        auto* janela = new Janela({&abridores.acao, &abridores.botao, nullptr, 0});
        area.addSubWindow(janela);
        area.show();
        janela->show();
        QVERIFY(!abridores.acao.isEnabled());
    }
    QVERIFY(abridores.acao.isEnabled());
    QVERIFY(abridores.botao.isEnabled());
}

void FrmFormBasicoTest::centralizaNaAreaMdi_data()
{
    QTest::addColumn<QSize>("conteudo");
    // Still smaller than the 640x480 area, so both offsets stay positive.
    QTest::newRow("menor que a area") << QSize(301, 201);
    // Wider and taller than the area: the offset goes negative.
    QTest::newRow("maior que a area") << QSize(900, 700);
}

void FrmFormBasicoTest::centralizaNaAreaMdi()
{
    QFETCH(QSize, conteudo);
    QMdiArea area;
    // With the scroll bars off, the viewport is the whole client area and does not change when a
    // large child is added.
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(640, 480);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));

    auto* janela = new Janela({}, conteudo);
    area.addSubWindow(janela);
    janela->show();
    const QSize cliente = area.viewport()->size();
    QVERIFY(janela->width() >= conteudo.width());
    // The expected position is half the free space on each axis. For example, a 320-wide window in
    // a 636-wide viewport sits at x = (636 - 320) / 2 = 158.
    QCOMPARE(janela->pos(), QPoint((cliente.width() - janela->width()) / 2, (cliente.height() - janela->height()) / 2));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(janela->minimumSize(), janela->maximumSize());
}

void FrmFormBasicoTest::enterPassaAoProximoCampo()
{
    auto* janela = new Janela;
    QVERIFY(mostraAtiva(janela));
    auto* a = janela->findChild<QLineEdit*>(QStringLiteral("txtA"));
    auto* b = janela->findChild<QLineEdit*>(QStringLiteral("txtB"));
    auto* obs = janela->findChild<QPlainTextEdit*>(QStringLiteral("txtObs"));
    auto* busca = janela->findChild<QLineEdit*>(QStringLiteral("txtBusca"));
    auto* ultimo = janela->findChild<QLineEdit*>(QStringLiteral("txtUltimo"));

    a->setFocus();
    QTest::keyClicks(a, QStringLiteral("x"));
    // Return is not typed into the edit: focus moves on and the text stays "x".
    QTest::keyClick(a, Qt::Key_Return);
    QVERIFY(b->hasFocus());
    QCOMPARE(a->text(), QStringLiteral("x"));
    // Keypad Enter arrives with KeypadModifier and must behave just like Return.
    QTest::keyClick(b, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(obs->hasFocus());

    // A multi-line box takes Enter as a line break.
    QTest::keyClick(obs, Qt::Key_Return);
    QVERIFY(obs->hasFocus());
    QCOMPARE(obs->toPlainText(), QStringLiteral("\n"));

    // A control that declared its own Enter gets it, and it goes no further.
    busca->setFocus();
    // The spy proves the search edit handled Return itself: returnPressed fires once and focus
    // stays put.
    QSignalSpy pesquisa(busca, &QLineEdit::returnPressed);
    QTest::keyClick(busca, Qt::Key_Return);
    QCOMPARE(pesquisa.count(), 1);
    QVERIFY(busca->hasFocus());

    ultimo->setFocus();
    // Even from the last input, focus moves on, but to another widget inside the window.
    QTest::keyClick(ultimo, Qt::Key_Return);
    QVERIFY(!ultimo->hasFocus());
    QVERIFY(janela->isAncestorOf(QApplication::focusWidget()));
    janela->close();
}

// The failing show hook must surface as exactly one error dialog carrying the exception text.
// show() must still return normally.
void FrmFormBasicoTest::erroAoAbrirEMostradoNaoLancado()
{
    ScriptedDialogs dialogs;
    auto* janela = new JanelaQueFalha;
    janela->show();
    QVERIFY(janela->isVisible());
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown().first().icon, Dialogs::Icon::Error);
    QCOMPARE(dialogs.lastText(), QStringLiteral("database is locked"));
    delete janela;
}

void FrmFormBasicoTest::handlerConectadoProtegido()
{
    ScriptedDialogs dialogs;
    QLineEdit emissor;
    Receptor receptor;
    // textChanged carries a QString that falha does not take. The connection still calls it, and
    // the thrown error becomes one dialog with its message.
    conectaProtegido(&emissor, &QLineEdit::textChanged, &receptor, &Receptor::falha);
    emissor.setText(QStringLiteral("x"));
    QCOMPARE(receptor.chamadas, 1);
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("disk I/O error")});
}

void FrmFormBasicoTest::iconeDoPrograma()
{
    // A window that was never shown already carries the program icon. QIcon has no equality, so
    // 32x32 images are compared instead.
    Janela janela;
    QVERIFY(!janela.windowIcon().isNull());
    QCOMPARE(janela.windowIcon().pixmap(32, 32).toImage(), TAplicacao::icone().pixmap(32, 32).toImage());
}

QTEST_MAIN(FrmFormBasicoTest)
#include "FrmFormBasicoTest.moc"
