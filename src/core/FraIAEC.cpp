/*
 * Implements the editing bar of a register window: six tool buttons, each paired with an action
 * that carries its Ctrl shortcut, and a switch between browsing and editing states that calls the
 * window's callbacks. A click runs executaBotao; a shortcut triggers its action, which clicks the
 * button only when that button is enabled and visible. The actions are attached to the frame's
 * window, so their keys work from any control in it. The application key filter asks reservaAtalho
 * whether a key belongs to the bar, and a key wanted by several frames of one window goes to the
 * frame nearest the focus. An event filter copies each button's enabled and visible state onto its
 * action.
 */
#include "core/FraIAEC.h"

#include "core/FiltroTeclado.h"
#include "core/JanelaDoControle.h"
#include "core/Protegido.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QShortcutEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// WidgetWithChildrenShortcut makes the key live only while the focus is inside the widget the
// action is added to; anexaAtalhos adds it to the window.
QAction* criaAcao(QObject* dono, const QString& nome, const QString& texto, const QString& dica,
                  const QKeySequence& atalho)
{
    auto* acao = new QAction(texto, dono);
    acao->setObjectName(nome);
    acao->setToolTip(dica);
    acao->setStatusTip(dica);
    acao->setShortcut(atalho);
    acao->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    return acao;
}

// Depth, counted from the top, of the deepest widget that holds both `a` and `b`; -1 when none.
int profundidadeComum(const QWidget* a, const QWidget* b)
{
    // b's ancestor chain is stored top-first, so the index of the first shared ancestor found
    // walking up from a is its depth. For example, window > frame and window > edit share only the
    // window, which gives 0, and a null a or b gives -1.
    QList<const QWidget*> ancestraisB;
    for (const QWidget* w = b; w; w = w->parentWidget())
        ancestraisB.prepend(w);
    for (const QWidget* w = a; w; w = w->parentWidget()) {
        const qsizetype i = ancestraisB.indexOf(w);
        if (i >= 0)
            return int(i);
    }
    return -1;
}

} // namespace

// The default callbacks accept every operation and do nothing, so the frame works before the
// window assigns its own.
TfraIAEC::TfraIAEC(QWidget* parent)
    : QFrame(parent), cmd_cad_novo(new QToolButton(this)), cmd_cad_exclui(new QToolButton(this)),
      cmd_cad_altera(new QToolButton(this)), cmd_cad_grava(new QToolButton(this)),
      cmd_cad_cancela(new QToolButton(this)), btnFecharForm(new QToolButton(this)),
      actIncluir(criaAcao(this, QStringLiteral("actIncluir"), QStringLiteral("Novo"), QStringLiteral("Novo Registro"),
                          QKeySequence(Qt::CTRL | Qt::Key_I))),
      actExclui(criaAcao(this, QStringLiteral("actExclui"), QStringLiteral("Excluir"),
                         QStringLiteral("Excluir Registro"), QKeySequence(Qt::CTRL | Qt::Key_E))),
      actAlterar(criaAcao(this, QStringLiteral("actAlterar"), QStringLiteral("Alterar"),
                          QStringLiteral("Alterar Registro"), QKeySequence(Qt::CTRL | Qt::Key_A))),
      actSalvar(criaAcao(this, QStringLiteral("actSalvar"), QStringLiteral("Gravar"), QStringLiteral("Gravar"),
                         QKeySequence(Qt::CTRL | Qt::Key_S))),
      actCancelar(criaAcao(this, QStringLiteral("actCancelar"), QStringLiteral("Cancelar"), QStringLiteral("Cancelar"),
                           QKeySequence(Qt::CTRL | Qt::Key_N))),
      actFecharForm(criaAcao(this, QStringLiteral("actFecharForm"), QStringLiteral("Fechar"),
                             QStringLiteral("Fechar Janela"), QKeySequence(Qt::CTRL | Qt::Key_F))),
      onFormInsere([] { return true; }), onFormAltera([] { return true; }), onFormDeleta([] {}),
      onFormGrava([](Operacao) { return true; }), onFormCancela([] {}), onFormLock([](Operacao, bool) {})
{
    setObjectName(QStringLiteral("fraIAEC"));
    // One row per button: its action, its object name, a theme icon name and a style icon used
    // when the theme lacks that name.
    const struct
    {
        QToolButton* botao;
        QAction* acao;
        const char* nome;
        const char* tema;
        QStyle::StandardPixmap padrao;
    } botoes[] = {
        {cmd_cad_novo, actIncluir, "cmd_cad_novo", "document-new", QStyle::SP_FileIcon},
        {cmd_cad_exclui, actExclui, "cmd_cad_exclui", "edit-delete", QStyle::SP_TrashIcon},
        {cmd_cad_altera, actAlterar, "cmd_cad_altera", "document-edit", QStyle::SP_FileDialogDetailedView},
        {cmd_cad_grava, actSalvar, "cmd_cad_grava", "document-save", QStyle::SP_DialogSaveButton},
        {cmd_cad_cancela, actCancelar, "cmd_cad_cancela", "dialog-cancel", QStyle::SP_DialogCancelButton},
        {btnFecharForm, actFecharForm, "btnFecharForm", "window-close", QStyle::SP_DialogCloseButton},
    };

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (const auto& b : botoes) {
        b.botao->setObjectName(QString::fromLatin1(b.nome));
        b.botao->setText(b.acao->text());
        // The hint is the action's text alone; the key shows in the status bar and to screen readers.
        b.botao->setToolTip(b.acao->toolTip());
        // The status tip and the accessible description add the key to the action's text, for
        // example "Gravar (Ctrl+S)", and are rebuilt whenever the action changes.
        const auto mostraAtalho = [botao = b.botao, acao = b.acao] {
            QString dica = acao->statusTip();
            if (!acao->shortcut().isEmpty())
                dica += QStringLiteral(" (") + acao->shortcut().toString(QKeySequence::NativeText) + u')';
            botao->setStatusTip(dica);
            botao->setAccessibleDescription(dica);
        };
        mostraAtalho();
        connect(b.acao, &QAction::changed, b.botao, mostraAtalho);
        b.botao->setIcon(QIcon::fromTheme(QString::fromLatin1(b.tema), style()->standardIcon(b.padrao)));
        b.botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b.botao->setAutoRaise(true);
        // Three average character widths of space set the close button apart from the editing
        // buttons.
        if (b.botao == btnFecharForm)
            layout->addSpacing(fontMetrics().averageCharWidth() * 3);
        layout->addWidget(b.botao);
        // Clicks and triggered actions take separate paths; an action reaches the button only
        // through acaoDisparada.
        connect(b.botao, &QToolButton::clicked, this, [this, botao = b.botao] { botaoClicado(botao); });
        connect(b.acao, &QAction::triggered, this, [this, acao = b.acao] { acaoDisparada(acao); });
    }
    // Key preview: the application's key filter asks the frames of the focused
    // control's window first, to let their shortcuts beat the inputs' own
    // (Ctrl+A selects all in a line edit). The frame itself watches only its
    // buttons (to keep their shortcuts in step) and its actions (to settle keys
    // that several frames of one window want).
    FiltroTeclado::instala();
    // The frame filters only its own buttons and actions; the checks in eventFilter depend on
    // their parent being this frame.
    for (const auto& b : botoes) {
        b.botao->installEventFilter(this);
        b.acao->installEventFilter(this);
    }
    // Created browsing; the lock call reaches the default callback, before the window has assigned its own.
    passoNavegacao();
}

QWidget* TfraIAEC::janela() const
{
    // The window is found from the frame itself, so it changes when the frame is reparented, and
    // anexaAtalhos follows it.
    return janelaDoControle(const_cast<TfraIAEC*>(this));
}

void TfraIAEC::botaoClicado(QToolButton* botao)
{
    // Closing goes straight to the window and skips the editing callbacks.
    if (botao == btnFecharForm) {
        if (QWidget* w = janela())
            w->close();
        return;
    }
    protegido([this, botao] { executaBotao(botao); });
}

void TfraIAEC::executaBotao(QToolButton* botao)
{
    // Only the new and alter callbacks can set resultado to false; every other button leaves it
    // true for the check at the end.
    bool resultado = true;
    if (botao == cmd_cad_novo || botao == cmd_cad_altera) {
        const bool novo = botao == cmd_cad_novo;
        // m_operacao is set before onFormLock, so both the lock callback and the later save know
        // which operation is under way.
        m_operacao = novo ? Operacao::Inclusao : Operacao::Alteracao;
        try {
            // The window's lock callback runs for the operation before onFormInsere or
            // onFormAltera.
            onFormLock(m_operacao, true);
            resultado = novo ? onFormInsere() : onFormAltera();
        } catch (...) {
            // A failing callback must not leave the frame half-way into editing.
            sequenciaCancelamento();
            throw;
        }
    } else if (botao == cmd_cad_exclui && m_exclusaoNaGravacao) {
        // When deletion waits for the save, delete only enters editing with Exclusao, and
        // onFormGrava later receives Exclusao.
        m_operacao = Operacao::Exclusao;
        try {
            onFormLock(m_operacao, true);
        } catch (...) {
            sequenciaCancelamento();
            throw;
        }
        passoEdicao();
    } else if (botao == cmd_cad_exclui) {
        m_operacao = Operacao::Exclusao;
        try {
            // An immediate delete returns to browsing whether onFormDeleta finishes or throws; the
            // exception still propagates.
            onFormDeleta();
        } catch (...) {
            passoNavegacao();
            throw;
        }
        passoNavegacao();
    } else if (botao == cmd_cad_grava) {
        try {
            // A save that returns false leaves the buttons as they are; a throwing save re-enables
            // save and cancel, then rethrows.
            if (onFormGrava(m_operacao))
                passoNavegacao();
        } catch (...) {
            passoEdicao();
            throw;
        }
    } else if (botao == cmd_cad_cancela) {
        sequenciaCancelamento();
    }

    // While editando() holds, a true result enables save and cancel and a false one cancels the
    // operation.
    if (editando()) {
        if (resultado)
            passoEdicao();
        else
            sequenciaCancelamento();
    }
}

void TfraIAEC::sequenciaCancelamento()
{
    // State and buttons are reset before onFormCancela, so the cancel callback sees the frame
    // already browsing.
    m_operacao = Operacao::Nenhuma;
    passoNavegacao();
    onFormCancela();
}

void TfraIAEC::passoNavegacao()
{
    for (QToolButton* b : {cmd_cad_novo, cmd_cad_altera, cmd_cad_exclui}) {
        b->setEnabled(true);
        // setDown(false) clears a pressed look left on a button.
        b->setDown(false);
    }
    cmd_cad_grava->setEnabled(false);
    cmd_cad_cancela->setEnabled(false);
    m_operacao = Operacao::Nenhuma;
    // Every return to browsing calls the lock callback with Nenhuma, the constructor's call
    // included, which reaches the default callback.
    onFormLock(Operacao::Nenhuma, false);
}

void TfraIAEC::passoEdicao()
{
    // The lock callback is not called here; executaBotao has already called it for the operation.
    cmd_cad_novo->setEnabled(false);
    cmd_cad_altera->setEnabled(false);
    cmd_cad_exclui->setEnabled(false);
    cmd_cad_grava->setEnabled(true);
    cmd_cad_cancela->setEnabled(true);
}

QToolButton* TfraIAEC::botaoDa(QAction* acao) const
{
    if (acao == actIncluir)
        return cmd_cad_novo;
    if (acao == actExclui)
        return cmd_cad_exclui;
    if (acao == actAlterar)
        return cmd_cad_altera;
    if (acao == actSalvar)
        return cmd_cad_grava;
    if (acao == actCancelar)
        return cmd_cad_cancela;
    if (acao == actFecharForm)
        return btnFecharForm;
    return nullptr;
}

QAction* TfraIAEC::acaoDo(QToolButton* botao) const
{
    // A linear search over the six actions through botaoDa, so both mappings stay in one place.
    for (QAction* a : {actIncluir, actExclui, actAlterar, actSalvar, actCancelar, actFecharForm}) {
        if (botaoDa(a) == botao)
            return a;
    }
    return nullptr;
}

void TfraIAEC::acaoDisparada(QAction* acao)
{
    // A shortcut clicks its button only when the button is enabled and not hidden.
    QToolButton* botao = botaoDa(acao);
    if (botao && botao->isEnabled() && !botao->isHidden())
        botao->click();
}

void TfraIAEC::sincronizaAcao(QToolButton* botao)
{
    // A disabled action drops out of the shortcut map, so it never competes for its key.
    if (QAction* acao = acaoDo(botao))
        acao->setEnabled(botao->isEnabled() && !botao->isHidden());
}

void TfraIAEC::anexaAtalhos()
{
    QWidget* escopo = janela();
    // Nothing changes while the frame stays in the same window; otherwise the actions leave the
    // previous window before joining the new one.
    if (escopo == m_escopoAtalhos)
        return;
    const QList<QAction*> acoes{actIncluir, actExclui, actAlterar, actSalvar, actCancelar, actFecharForm};
    if (m_escopoAtalhos) {
        for (QAction* a : acoes)
            m_escopoAtalhos->removeAction(a);
    }
    m_escopoAtalhos = escopo;
    if (escopo)
        escopo->addActions(acoes);
}

bool TfraIAEC::event(QEvent* event)
{
    // ParentChange and Show both trigger the check, since the frame may be built before it sits in
    // its window.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
        anexaAtalhos();
    return QFrame::event(event);
}

bool TfraIAEC::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::EnabledChange:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        // Only the frame's own buttons update their actions; the parent check keeps out anything
        // else that shares this filter.
        if (watched->parent() == this) {
            if (auto* botao = qobject_cast<QToolButton*>(watched))
                sincronizaAcao(botao);
        }
        break;
    case QEvent::Shortcut:
        // A shortcut that only one action wants passes on to Qt unchanged; only an ambiguous one
        // is settled here.
        if (watched->parent() == this && static_cast<QShortcutEvent*>(event)->isAmbiguous()) {
            if (auto* acao = qobject_cast<QAction*>(watched))
                return resolveAtalhoAmbiguo(acao);
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

bool TfraIAEC::reservaAtalho(QObject* alvo, const QKeyEvent* event) const
{
    // Filtering the override without accepting it lets the shortcut run
    // instead of the control's own use of the key; a disabled action leaves
    // the key to the control.
    if (!m_escopoAtalhos || !alvo->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(alvo);
    // Keys aimed outside the window the actions are attached to are left alone.
    if (widget != m_escopoAtalhos && !m_escopoAtalhos->isAncestorOf(widget))
        return false;
    // The pressed combination, modifiers included, is matched against each enabled action: Ctrl+A
    // in a line edit of the window is claimed while alter is enabled, so it alters instead of
    // selecting all.
    const QKeySequence tecla(event->keyCombination());
    for (QAction* a : {actIncluir, actExclui, actAlterar, actSalvar, actCancelar, actFecharForm}) {
        if (a->isEnabled() && a->shortcut() == tecla)
            return true;
    }
    return false;
}

bool TfraIAEC::resolveAtalhoAmbiguo(QAction* acao)
{
    // Several frames of one window want the key: the one nearest to the focused control takes it.
    if (!m_escopoAtalhos)
        return true;
    // This always returns true, so the ambiguous Shortcut event stops here whether or not an
    // action fires.
    const QKeySequence tecla = acao->shortcut();
    const QWidget* foco = QApplication::focusWidget();
    QAction* escolhida = nullptr;
    int melhor = -1;
    bool empate = false;
    for (TfraIAEC* frame : m_escopoAtalhos->findChildren<TfraIAEC*>()) {
        // Frames nested in the window but attached to another scope are skipped.
        if (frame->m_escopoAtalhos != m_escopoAtalhos)
            continue;
        for (QAction* a : {frame->actIncluir, frame->actExclui, frame->actAlterar, frame->actSalvar, frame->actCancelar,
                           frame->actFecharForm}) {
            if (a->shortcut() != tecla || !a->isEnabled())
                continue;
            // The frame sharing the deepest ancestor with the focus wins: with the focus inside
            // frame A's panel, A shares that panel while a frame beside it shares only the window.
            const int profundidade = profundidadeComum(frame, foco);
            if (profundidade > melhor) {
                melhor = profundidade;
                escolhida = a;
                empate = false;
            } else if (profundidade == melhor) {
                // A tie at the best depth fires nothing, as with two frames directly under the
                // window while the focus sits outside both.
                empate = true;
            }
        }
    }
    if (escolhida && !empate) {
        // The chosen action may belong to another frame; that owner's acaoDisparada still checks
        // that its button is enabled and visible.
        if (auto* dono = qobject_cast<TfraIAEC*>(escolhida->parent()))
            dono->acaoDisparada(escolhida);
    }
    return true;
}
