/*
 * Drives TfraIAEC, the frame with new, delete, alter, save, cancel and close buttons. It checks
 * the order in which the frame calls its six callbacks, which buttons are enabled in each state,
 * and where its keyboard shortcuts act. Registro logs each callback with the frame's state at that
 * moment and returns configurable answers; habilitados lists the enabled buttons in a fixed order,
 * so a whole step compares as a list and two strings. The data-driven protocolo covers accepted
 * and refused actions; the other tests cover callbacks that throw, delete-on-save mode, hidden
 * buttons, two frames in one window, MDI sub-windows and closing.
 */
#include "core/FraIAEC.h"

#include "ScriptedDialogs.h"
#include "core/Errors.h"

#include <QAction>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wires a frame's six callbacks to a log: each entry names the callback, its
// arguments, and the frame's state while it ran.
// The trace's letter for each state of the frame.
QChar letra(Operacao op)
{
    // Nenhuma and any state not listed map to C, which is why unlocking logs Lock(C,0).
    switch (op) {
    case Operacao::Inclusao:
        return u'I';
    case Operacao::Alteracao:
        return u'A';
    case Operacao::Exclusao:
        return u'E';
    default:
        return u'C';
    }
}

// The three flags are the answers of the Boolean callbacks; they are read at each call, so a test
// can change them after liga.
struct Registro
{
    QStringList log;
    bool insere = true;
    bool altera = true;
    bool grava = true;

    void liga(TfraIAEC* f, const QString& prefixo = {})
    {
        // Reads the frame's operation when the callback runs, so the log shows the state during
        // the callback rather than at wiring time.
        const auto estado = [f] { return QStringLiteral("[") + letra(f->operacao()) + QStringLiteral("]"); };
        // prefixo and estado are copied into each callback while this is captured, so this
        // Registro must outlive the callbacks; one log can collect several frames, told apart by
        // prefix.
        f->onFormInsere = [=, this] {
            log << prefixo + QStringLiteral("Insere") + estado();
            return insere;
        };
        f->onFormAltera = [=, this] {
            log << prefixo + QStringLiteral("Altera") + estado();
            return altera;
        };
        f->onFormDeleta = [=, this] { log << prefixo + QStringLiteral("Deleta") + estado(); };
        f->onFormGrava = [=, this](Operacao op) {
            log << prefixo + QStringLiteral("Grava(") + letra(op) + QStringLiteral(")") + estado();
            return grava;
        };
        f->onFormCancela = [=, this] { log << prefixo + QStringLiteral("Cancela") + estado(); };
        // Logs the operation and editing flag the frame passes in, not the frame's current state.
        f->onFormLock = [=, this](Operacao op, bool editando) {
            log << prefixo + QStringLiteral("Lock(") + letra(op) + (editando ? QStringLiteral(",1)") : QStringLiteral(",0)"));
        };
    }
};

QString habilitados(const TfraIAEC& f)
{
    QStringList nomes;
    // The order is fixed and the close button is left out, so results compare directly with
    // emNavegacao and emEdicao.
    for (QToolButton* b : {f.cmd_cad_novo, f.cmd_cad_exclui, f.cmd_cad_altera, f.cmd_cad_grava, f.cmd_cad_cancela}) {
        if (b->isEnabled())
            nomes << b->objectName();
    }
    return nomes.join(u' ');
}

QToolButton* botao(const TfraIAEC& f, const QString& nome)
{
    // Finds a button by object name, so data rows can name buttons as strings.
    return f.findChild<QToolButton*>(nome);
}

// Enabled buttons while browsing and while editing.
const QString emNavegacao = QStringLiteral("cmd_cad_novo cmd_cad_exclui cmd_cad_altera");
const QString emEdicao = QStringLiteral("cmd_cad_grava cmd_cad_cancela");

// A window holding one or two frames, each in its own box with an input.
class JanelaComFrames : public QWidget
{
public:
    // Each frame shares a group box with a line edit, which gives a focus target next to that
    // frame for the shortcut tests.
    explicit JanelaComFrames(int quantos)
    {
        auto* layout = new QVBoxLayout(this);
        for (int i = 0; i < quantos; ++i) {
            auto* caixa = new QGroupBox(this);
            auto* l = new QVBoxLayout(caixa);
            frames << new TfraIAEC(caixa);
            edits << new QLineEdit(caixa);
            l->addWidget(frames.last());
            l->addWidget(edits.last());
            layout->addWidget(caixa);
        }
    }
    QList<TfraIAEC*> frames;
    QList<QLineEdit*> edits;
};

bool mostraAtiva(QWidget* w)
{
    // Window shortcuts reach only the active window, so every test that presses keys needs this.
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

} // namespace

class FraIAECTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void criadoNavegando();
    void protocolo_data();
    void protocolo();
    void callbackQueFalhaNaoDeixaMeioCaminho();
    void exclusaoNaGravacao();
    void atalhos();
    void atalhoDeBotaoOcultoNaoAge();
    void doisFramesNaMesmaJanela();
    void janelasMdiNaoDividemAtalhos();
    void fecharFechaAJanela();
};

void FraIAECTest::criadoNavegando()
{
    TfraIAEC f;
    // A new frame browses: new, delete and alter are enabled, and so is close.
    QCOMPARE(f.operacao(), Operacao::Nenhuma);
    QCOMPARE(habilitados(f), emNavegacao);
    QVERIFY(f.btnFecharForm->isEnabled());
    QCOMPARE(f.actSalvar->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    QCOMPARE(f.actFecharForm->toolTip(), QStringLiteral("Fechar Janela"));
    // Hints are the texts alone; the keys show in the status tip.
    const struct
    {
        QToolButton* botao;
        const char* dica;
        const char* atalho;
    } botoes[] = {{f.cmd_cad_novo, "Novo Registro", "Ctrl+I"},      {f.cmd_cad_exclui, "Excluir Registro", "Ctrl+E"},
                  {f.cmd_cad_altera, "Alterar Registro", "Ctrl+A"}, {f.cmd_cad_grava, "Gravar", "Ctrl+S"},
                  {f.cmd_cad_cancela, "Cancelar", "Ctrl+N"},        {f.btnFecharForm, "Fechar Janela", "Ctrl+F"}};
    for (const auto& b : botoes) {
        QCOMPARE(b.botao->toolTip(), QString::fromUtf8(b.dica));
        QCOMPARE(b.botao->statusTip(),
                 QStringLiteral("%1 (%2)").arg(QString::fromUtf8(b.dica), QLatin1String(b.atalho)));
    }
    // A frame whose keys are taken away no longer announces them.
    f.actIncluir->setShortcut({});
    QCOMPARE(f.cmd_cad_novo->statusTip(), QStringLiteral("Novo Registro"));
}

// Each row may click antes first, then clears the log and clicks clique with every Boolean
// callback answering resposta; the log, the final state letter and the enabled buttons are
// compared.
void FraIAECTest::protocolo_data()
{
    QTest::addColumn<QString>("antes");  // button clicked first, or empty
    QTest::addColumn<QString>("clique"); // the button under test
    QTest::addColumn<bool>("resposta");  // the Boolean answer of the callback involved
    QTest::addColumn<QStringList>("log");
    QTest::addColumn<QChar>("estado");
    QTest::addColumn<QString>("botoes");

    const auto l = [](std::initializer_list<const char*> itens) {
        QStringList r;
        for (const char* i : itens)
            r << QString::fromLatin1(i);
        return r;
    };
    QTest::newRow("novo aceito") << QString() << "cmd_cad_novo" << true << l({"Lock(I,1)", "Insere[I]"}) << QChar(u'I')
                                 << emEdicao;
    // A refusal unlocks and then calls Cancela, back in browsing.
    QTest::newRow("novo recusado") << QString() << "cmd_cad_novo" << false
                                   << l({"Lock(I,1)", "Insere[I]", "Lock(C,0)", "Cancela[C]"}) << QChar(u'C')
                                   << emNavegacao;
    QTest::newRow("altera aceito") << QString() << "cmd_cad_altera" << true << l({"Lock(A,1)", "Altera[A]"})
                                   << QChar(u'A') << emEdicao;
    QTest::newRow("altera recusado") << QString() << "cmd_cad_altera" << false
                                     << l({"Lock(A,1)", "Altera[A]", "Lock(C,0)", "Cancela[C]"}) << QChar(u'C')
                                     << emNavegacao;
    // Delete calls Deleta while in E, then unlocks; it never enters editing.
    QTest::newRow("exclui") << QString() << "cmd_cad_exclui" << true << l({"Deleta[E]", "Lock(C,0)"}) << QChar(u'C')
                            << emNavegacao;
    QTest::newRow("grava novo") << "cmd_cad_novo"
                                << "cmd_cad_grava" << true << l({"Grava(I)[I]", "Lock(C,0)"}) << QChar(u'C')
                                << emNavegacao;
    QTest::newRow("grava alteracao") << "cmd_cad_altera"
                                     << "cmd_cad_grava" << true << l({"Grava(A)[A]", "Lock(C,0)"}) << QChar(u'C')
                                     << emNavegacao;
    // A failed save does not unlock: the frame stays in A with save and cancel enabled.
    QTest::newRow("grava falha") << "cmd_cad_altera"
                                 << "cmd_cad_grava" << false << l({"Grava(A)[A]"}) << QChar(u'A') << emEdicao;
    QTest::newRow("cancela") << "cmd_cad_novo"
                             << "cmd_cad_cancela" << true << l({"Lock(C,0)", "Cancela[C]"}) << QChar(u'C')
                             << emNavegacao;
}

void FraIAECTest::protocolo()
{
    QFETCH(QString, antes);
    QFETCH(QString, clique);
    QFETCH(bool, resposta);

    TfraIAEC f;
    Registro r;
    r.liga(&f);
    if (!antes.isEmpty())
        botao(f, antes)->click();
    r.log.clear();
    // The answers are set after the preparatory click, so that click uses the default true.
    r.insere = r.altera = r.grava = resposta;

    botao(f, clique)->click();
    QTEST(r.log, "log");
    QTEST(letra(f.operacao()), "estado");
    QTEST(habilitados(f), "botoes");
}

void FraIAECTest::callbackQueFalhaNaoDeixaMeioCaminho()
{
    ScriptedDialogs dialogs;
    TfraIAEC f;
    Registro r;
    r.liga(&f);
    // The frame stops the error at its own handler and shows the database's text.
    f.onFormInsere = []() -> bool { throw DatabaseError(QStringLiteral("falhou ao incluir")); };
    f.cmd_cad_novo->click();
    // The thrown error leaves the frame browsing, not halfway into an inclusion.
    QCOMPARE(f.operacao(), Operacao::Nenhuma);
    QCOMPARE(habilitados(f), emNavegacao);
    QCOMPARE(dialogs.lastText(), QStringLiteral("falhou ao incluir"));

    f.cmd_cad_altera->click();
    f.onFormGrava = [](Operacao) -> bool { throw DatabaseError(QStringLiteral("falhou ao gravar")); };
    // A save that throws keeps the alteration open, as a refused save does, and reports with the
    // error icon.
    f.cmd_cad_grava->click();
    QCOMPARE(f.operacao(), Operacao::Alteracao);
    QCOMPARE(habilitados(f), emEdicao);
    QCOMPARE(dialogs.lastText(), QStringLiteral("falhou ao gravar"));
    QCOMPARE(dialogs.shown().last().icon, Dialogs::Icon::Error);
}

// Deleting on "Gravar": "Excluir" only marks the record, "Gravar" deletes
// through onFormGrava (a refusal keeps the mark) and "Cancelar" drops it;
// onFormDeleta is never called.
void FraIAECTest::exclusaoNaGravacao()
{
    TfraIAEC f;
    f.setExclusaoNaGravacao(true);
    Registro r;
    r.liga(&f);
    // The first save is refused, to show that the mark survives it.
    r.grava = false;

    f.cmd_cad_exclui->click();
    // Only a lock is logged; Deleta is not called.
    QCOMPARE(r.log, QStringList{QStringLiteral("Lock(E,1)")});
    QCOMPARE(f.operacao(), Operacao::Exclusao);
    QVERIFY(f.exclusaoPendente());
    QCOMPARE(habilitados(f), emEdicao);

    f.cmd_cad_grava->click();
    QCOMPARE(r.log.last(), QStringLiteral("Grava(E)[E]"));
    QCOMPARE(f.operacao(), Operacao::Exclusao);
    QCOMPARE(habilitados(f), emEdicao);

    r.grava = true;
    r.log.clear();
    f.cmd_cad_grava->click();
    // An accepted save unlocks and returns to browsing.
    QCOMPARE(r.log, (QStringList{QStringLiteral("Grava(E)[E]"), QStringLiteral("Lock(C,0)")}));
    QCOMPARE(f.operacao(), Operacao::Nenhuma);
    QCOMPARE(habilitados(f), emNavegacao);

    f.cmd_cad_exclui->click();
    r.log.clear();
    f.cmd_cad_cancela->click();
    QCOMPARE(r.log, (QStringList{QStringLiteral("Lock(C,0)"), QStringLiteral("Cancela[C]")}));
    QVERIFY(!f.exclusaoPendente());
    QCOMPARE(habilitados(f), emNavegacao);
}

void FraIAECTest::atalhos()
{
    // Keys pressed in the line edit of the frame's window act on the frame.
    JanelaComFrames janela(1);
    TfraIAEC* f = janela.frames[0];
    Registro r;
    r.liga(f);
    QVERIFY(mostraAtiva(&janela));
    janela.edits[0]->setFocus();
    r.log.clear();

    // Save is disabled while browsing: Ctrl+S does nothing.
    QTest::keyClick(janela.edits[0], Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(r.log, QStringList());
    QCOMPARE(f->operacao(), Operacao::Nenhuma);

    QTest::keyClick(janela.edits[0], Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(f->operacao(), Operacao::Inclusao);
    QTest::keyClick(janela.edits[0], Qt::Key_I, Qt::ControlModifier);
    QTest::keyClick(janela.edits[0], Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(r.log, (QStringList{QStringLiteral("Lock(I,1)"), QStringLiteral("Insere[I]"),
                                 QStringLiteral("Grava(I)[I]"), QStringLiteral("Lock(C,0)")}));

    QTest::keyClick(janela.edits[0], Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(janela.edits[0], Qt::Key_N, Qt::ControlModifier);
    // mid(4) skips the four entries of the inclusion above; Ctrl+N cancels.
    QCOMPARE(r.log.mid(4), (QStringList{QStringLiteral("Lock(A,1)"), QStringLiteral("Altera[A]"),
                                        QStringLiteral("Lock(C,0)"), QStringLiteral("Cancela[C]")}));
    QTest::keyClick(janela.edits[0], Qt::Key_E, Qt::ControlModifier);
    // Ctrl+E deletes at once, as outside delete-on-save mode.
    QCOMPARE(r.log.mid(8), (QStringList{QStringLiteral("Deleta[E]"), QStringLiteral("Lock(C,0)")}));
}

void FraIAECTest::atalhoDeBotaoOcultoNaoAge()
{
    JanelaComFrames janela(1);
    TfraIAEC* f = janela.frames[0];
    Registro r;
    r.liga(f);
    f->cmd_cad_novo->hide();
    QVERIFY(mostraAtiva(&janela));
    janela.edits[0]->setFocus();
    r.log.clear();

    QTest::keyClick(janela.edits[0], Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(r.log, QStringList());
    f->cmd_cad_novo->show();
    QTest::keyClick(janela.edits[0], Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(f->operacao(), Operacao::Inclusao);
}

void FraIAECTest::doisFramesNaMesmaJanela()
{
    JanelaComFrames janela(2);
    Registro r;
    r.liga(janela.frames[0], QStringLiteral("A:"));
    r.liga(janela.frames[1], QStringLiteral("B:"));
    QVERIFY(mostraAtiva(&janela));
    r.log.clear();

    // Both could take Ctrl+I: the frame nearest to the focus does.
    janela.edits[1]->setFocus();
    QTest::keyClick(janela.edits[1], Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(r.log, (QStringList{QStringLiteral("B:Lock(I,1)"), QStringLiteral("B:Insere[I]")}));
    QCOMPARE(janela.frames[0]->operacao(), Operacao::Nenhuma);

    // Only the editing frame can save, wherever the focus is.
    r.log.clear();
    janela.edits[0]->setFocus();
    QTest::keyClick(janela.edits[0], Qt::Key_S, Qt::ControlModifier);
    // B, still including, takes the save.
    QCOMPARE(r.log, (QStringList{QStringLiteral("B:Grava(I)[I]"), QStringLiteral("B:Lock(C,0)")}));

    r.log.clear();
    // Once B has saved, Ctrl+A goes to A, whose box holds the focus.
    QTest::keyClick(janela.edits[0], Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(r.log, (QStringList{QStringLiteral("A:Lock(A,1)"), QStringLiteral("A:Altera[A]")}));
}

void FraIAECTest::janelasMdiNaoDividemAtalhos()
{
    // One frame per MDI sub-window, with a shared log prefixed by the index.
    QMdiArea area;
    area.resize(800, 600);
    QList<JanelaComFrames*> conteudos;
    QList<QMdiSubWindow*> janelas;
    Registro r;
    for (int i = 0; i < 2; ++i) {
        conteudos << new JanelaComFrames(1);
        r.liga(conteudos.last()->frames[0], QString::number(i) + QLatin1Char(':'));
        janelas << area.addSubWindow(conteudos.last());
    }
    QVERIFY(mostraAtiva(&area));
    r.log.clear();

    area.setActiveSubWindow(janelas[1]);
    conteudos[1]->edits[0]->setFocus();
    QTest::keyClick(conteudos[1]->edits[0], Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(r.log, (QStringList{QStringLiteral("1:Lock(I,1)"), QStringLiteral("1:Insere[I]")}));

    r.log.clear();
    area.setActiveSubWindow(janelas[0]);
    conteudos[0]->edits[0]->setFocus();
    QTest::keyClick(conteudos[0]->edits[0], Qt::Key_S, Qt::ControlModifier);
    // Sub-window 1 is still including, yet Ctrl+S pressed in sub-window 0 does not reach it,
    // unlike two frames in one window.
    QCOMPARE(r.log, QStringList());
}

void FraIAECTest::fecharFechaAJanela()
{
    QMdiArea area;
    auto* conteudo = new JanelaComFrames(1);
    // QPointer turns null when the sub-window is deleted, and WA_DeleteOnClose makes closing
    // delete it.
    QPointer<QMdiSubWindow> janela = area.addSubWindow(conteudo);
    janela->setAttribute(Qt::WA_DeleteOnClose);
    QVERIFY(mostraAtiva(&area));
    area.setActiveSubWindow(janela);
    conteudo->edits[0]->setFocus();

    QTest::keyClick(conteudo->edits[0], Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F closes the sub-window holding the frame; QTRY_VERIFY keeps processing events in case
    // the deletion is queued.
    QTRY_VERIFY(janela.isNull());
}

QTEST_MAIN(FraIAECTest)
#include "FraIAECTest.moc"
