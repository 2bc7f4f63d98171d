#include "core/FrmFormBasico.h"

#include "core/Aplicacao.h"
#include "core/FiltroTeclado.h"
#include "core/Protegido.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>

namespace {
const char* const propriedadeEnterProprio = "tuvraEnterProprio";

// Runs an action on Enter in the control it watches.
class FiltroEnter : public QObject
{
public:
    FiltroEnter(QWidget* controle, std::function<void()> acao) : QObject(controle), m_acao(std::move(acao)) {}

protected:
    bool eventFilter(QObject* alvo, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(alvo, event);
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return false;
        protegido(m_acao);
        return true;
    }

private:
    std::function<void()> m_acao;
};
} // namespace

TfrmFormBasico::TfrmFormBasico(const Abertura& abertura, QWidget* parent)
    : QMdiSubWindow(parent, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_acao(abertura.acao), m_botao(abertura.botao), m_janela(abertura.janela), m_codKemoMusico(abertura.codKemoMusico)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(TAplicacao::icone());
    m_corpo = new QWidget(this);
    m_corpo->setObjectName(QStringLiteral("corpo"));
    setWidget(m_corpo);
    // The window's "key preview": the application's key filter hands it the keys of its controls.
    FiltroTeclado::instala();
}

TfrmFormBasico::~TfrmFormBasico()
{
    // Destroyed without a close (the main window going away): the opener still comes back.
    FormClose();
}

void TfrmFormBasico::declaraEnterProprio(QWidget* controle, bool proprio)
{
    controle->setProperty(propriedadeEnterProprio, proprio);
}

bool TfrmFormBasico::temEnterProprio(const QWidget* controle)
{
    return controle->property(propriedadeEnterProprio).toBool();
}

void TfrmFormBasico::aoEnter(QWidget* controle, std::function<void()> acao)
{
    declaraEnterProprio(controle);
    controle->installEventFilter(new FiltroEnter(controle, std::move(acao)));
}

void TfrmFormBasico::executaModal(QWidget* pai)
{
    QPointer<TfrmFormBasico> janela = this;
    setWindowModality(Qt::ApplicationModal);
    if (pai)
        move(pai->geometry().center() - rect().center());
    QEventLoop laco;
    connect(this, &QObject::destroyed, &laco, &QEventLoop::quit);
    show();
    if (janela)
        laco.exec();
}

void TfrmFormBasico::showEvent(QShowEvent* event)
{
    QMdiSubWindow::showEvent(event);
    if (m_mostrada || event->spontaneous())
        return;
    m_mostrada = true;
    FormShow();
    // Runs inside Qt's show handling: a database error here is shown, not thrown through it.
    protegido([this] { aoMostrar(); });
}

void TfrmFormBasico::FormShow()
{
    // The opener stays disabled while this window is open.
    if (m_acao)
        m_acao->setEnabled(false);
    if (m_janela && !m_janela->isAncestorOf(this))
        m_janela->setEnabled(false);
    if (m_botao)
        m_botao->setEnabled(false);
    m_aberturaDesativada = true;

    if (!m_redimensionavel)
        setFixedSize(size().expandedTo(sizeHint()));
    centraliza();
}

void TfrmFormBasico::centraliza()
{
    // Integer division truncates toward zero: a window larger than the area gets a negative offset.
    if (QMdiArea* area = mdiArea()) {
        const QSize cliente = area->viewport()->size();
        move((cliente.width() - width()) / 2, (cliente.height() - height()) / 2);
    } else if (isWindow() && screen()) {
        const QRect tela = screen()->availableGeometry();
        const QSize propria = frameGeometry().size();
        move(tela.x() + (tela.width() - propria.width()) / 2, tela.y() + (tela.height() - propria.height()) / 2);
    }
}

void TfrmFormBasico::closeEvent(QCloseEvent* event)
{
    if (!podeFechar()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
    if (event->isAccepted())
        FormClose();
}

void TfrmFormBasico::FormClose()
{
    if (!m_aberturaDesativada)
        return;
    m_aberturaDesativada = false;
    if (m_acao)
        m_acao->setEnabled(true);
    if (m_janela && !m_janela->isAncestorOf(this))
        m_janela->setEnabled(true);
    if (m_botao)
        m_botao->setEnabled(true);
}

bool TfrmFormBasico::FormKeyDown(QObject* alvo, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only the first delivery, to the focused control of this window; Enter a
    // control passed on to its parents is not the window's business.
    QWidget* foco = QApplication::focusWidget();
    if (!foco || alvo != foco || !isAncestorOf(foco))
        return false;
    for (QWidget* w = foco; w && w != this; w = w->parentWidget()) {
        if (temEnterProprio(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            return false;
    }
    focusNextPrevChild(true);
    return true;
}
