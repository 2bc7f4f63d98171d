/*
 * Builds the main window from two tables: menuPrincipal gives the menus and their actions,
 * botoesBarra gives the toolbar buttons, which trigger those actions by object name, and the
 * catalogue decides which entries can open a window. Each menu action goes through abreJanela,
 * which hands the catalogue the action, its toolbar button and the musician code, so the new MDI
 * child can disable whatever opened it. The first show defers the start-up steps to the event
 * loop; they check for a second instance, run the injected steps and fill the status bar. Closing
 * asks for confirmation unless the program is already ending.
 */
#include "core/FrmMain.h"

#include "core/Aplicacao.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Dialogs.h"
#include "core/DmMain.h"
#include "core/Errors.h"
#include "core/FrmManual.h"
#include "core/Processos.h"
#include "core/Protegido.h"
#include "core/RegionalFormats.h"
#include "core/Termination.h"
#include "core/Versao.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

struct Entrada
{
    const char* nome; // object name; empty for a separator
    QString texto;
    QString dica;
    QKeySequence atalho = {};
};

struct Menu
{
    const char* nome;
    QString texto;
    QString dica;
    QList<Entrada> entradas;
    QString submenu = {}; // entries after the first one go into this submenu
};

// Order matters: "mnuFerramentas" must come before "mnuSincronizacao", because criaMenus inserts
// the synchronisation submenu into the tools menu it has already built, ahead of its
// "mnuCopiaSeguranca" entry.
QList<Menu> menuPrincipal()
{
    return {
        {"mnuCadastros",
         QStringLiteral("&Cadastros"),
         {},
         {
             {"mnuSociedade", QStringLiteral("&Sociedades Autorais"),
              QStringLiteral("Cadastro de Sociedades Autorais")},
             {"mnuTitular", QStringLiteral("&Titular"), QStringLiteral("Cadastro de Titulares")},
             {"mnuColetivo", QStringLiteral("&Coletivos"), QStringLiteral("Cadastro de Coletivos")},
             {"mnuObra", QStringLiteral("&Obras"), QStringLiteral("Cadastro de Obras")},
             {"mnuPoutPourrit", QStringLiteral("Pou&t-Pourrit"), QStringLiteral("Cadastros de Pout-Pourrit")},
             {"mnuFonograma", QStringLiteral("&Fonogramas"), QStringLiteral("Cadastro de Fonogramas")},
             {"", {}, {}},
             {"mnuSair", QStringLiteral("&Sair"), QStringLiteral("Sair do Sistema")},
         }},
        {"mnuTabelas",
         QStringLiteral("&Tabelas"),
         {},
         {
             {"mnuCategoria", QStringLiteral("&Categorias"), QStringLiteral("Tabela de Categorias")},
             {"mnuGenero", QStringLiteral("&Gêneros Musicais"), QStringLiteral("Tabela de Gêneros Musicais")},
             {"mnuInstrumento", QStringLiteral("&Instrumentos"), QStringLiteral("Tabela de Instrumentos")},
             {"mnuPais", QStringLiteral("&País"), QStringLiteral("Tabela de Países")},
             {"mnuTipoMidia", QStringLiteral("&Tipos de Mídia"), QStringLiteral("Tabela de Tipos de Mídia")},
             {"mnuUf", QStringLiteral("&UF"), QStringLiteral("Tabela de Estados")},
             {"mnuAgregadora", QStringLiteral("&Agregadoras"), QStringLiteral("Tabela de Agregadoras")},
         }},
        {"mnuFerramentas",
         QStringLiteral("Ferramentas"),
         {},
         {
             {"mnuDePara", QStringLiteral("De/Para"), {}},
             {"mnuExportacao", QStringLiteral("Exportação de Fonogramas"), {}},
             {"mnuImportacaoProtocolo", QStringLiteral("Importação de Protocolo de Recebimento"), {}},
             {"mnuCopiaSeguranca", QStringLiteral("Cópia de Segurança"), {}},
         }},
        {"mnuSincronizacao",
         QStringLiteral("Sincronização de Instrumentos"),
         {},
         {
             {"mnuSincronizar", QStringLiteral("Sincronizar"), {}},
             {"mnuInstrumentosPendentes", QStringLiteral("Instrumentos Pendentes"), {}},
         }},
        {"mnuRelatorios",
         QStringLiteral("Relatórios"),
         {},
         {
             {"mnuRelIsrc", QStringLiteral("&ISRC"), QStringLiteral("Relatório de Gravação")},
             {"mnuRelFonoPeriodo", QStringLiteral("Fonogramas Cadastrados por Período"),
              QStringLiteral("Relatório de Fonogramas Cadastrados por Período")},
         }},
        {"mnuAdministracao",
         QStringLiteral("&Administração"),
         QStringLiteral("Configurações do Sistema"),
         {
             {"mnuParametros", QStringLiteral("&Parâmetros"), QStringLiteral("Parâmetros do Sistema")},
         }},
        {"mnuAjuda",
         QStringLiteral("Ajuda"),
         {},
         {
             {"mnuHistoricoVersoes", QStringLiteral("Histórico das Versões"), {}},
             {"mnuManual", QStringLiteral("Manual"), {}, QKeySequence(Qt::Key_F1)},
         }},
    };
}

struct Botao
{
    const char* nome;
    QString texto;
    const char* acao;
    QStyle::StandardPixmap icone;
};

// Each `acao` names an action built by criaMenus; the button looks it up by that name and copies
// its tip, status tip and enabled state.
QList<Botao> botoesBarra()
{
    return {
        {"btnTitular", QStringLiteral("Titular"), "mnuTitular", QStyle::SP_DirHomeIcon},
        {"btnObra", QStringLiteral("Obras"), "mnuObra", QStyle::SP_FileDialogContentsView},
        {"btnFonograma", QStringLiteral("Fonogramas"), "mnuFonograma", QStyle::SP_MediaPlay},
        {"btnParametro", QStringLiteral("Parâmetros"), "mnuParametros", QStyle::SP_FileDialogDetailedView},
        {"btnSair", QStringLiteral("Sair"), "mnuSair", QStyle::SP_DialogCloseButton},
    };
}

// Entries that open nothing in any release.
bool sempreDesabilitada(const QString& nome)
{
    return nome == QLatin1String("mnuImportacaoProtocolo");
}

} // namespace

// setupUi builds the menus before the toolbar, so the toolbar's lookups of actions by name find
// them.
TfrmMain::TfrmMain(const CatalogoJanelas& catalogo, EtapasInicio etapas, QStringList argumentos, QWidget* parent)
    : QMainWindow(parent), m_catalogo(catalogo), m_etapas(std::move(etapas)), m_argumentos(std::move(argumentos))
{
    setupUi();
    setWindowIcon(TAplicacao::icone());
    // A termination signal ends the event loop without closing anything: the
    // child windows go now, while the connections are still there for their
    // cancel paths (a new person's placeholder row is removed on the way out).
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TfrmMain::descartaJanelas);
}

// The sub-windows are deleted, not closed, so podeFechar is not asked; the TfrmFormBasico
// destructor still re-enables each opener. The list is copied first because each deletion changes
// the area's own list.
void TfrmMain::descartaJanelas()
{
    m_fechando = true;
    const QList<QMdiSubWindow*> janelas = m_mdiArea->subWindowList();
    qDeleteAll(janelas);
}

void TfrmMain::setupUi()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(Versao::nomeProduto());
    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setObjectName(QStringLiteral("mdiArea"));
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdiArea);
    criaMenus();
    criaBarraFerramentas();
    criaBarraStatus();
}

void TfrmMain::criaMenus()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("mnuMain"));
    // Stays null until the "mnuFerramentas" definition is reached; the submenu branch relies on
    // that definition coming earlier.
    QMenu* ferramentas = nullptr;
    for (const Menu& definicao : menuPrincipal()) {
        // The instrument synchronisation is a submenu of "Ferramentas", before the backup entry.
        const bool submenu = QLatin1String(definicao.nome) == QLatin1String("mnuSincronizacao");
        // The submenu is not added to the bar; it is parented to the tools menu and placed in it
        // below.
        QMenu* menu = submenu ? new QMenu(definicao.texto, ferramentas) : barra->addMenu(definicao.texto);
        menu->setObjectName(QString::fromLatin1(definicao.nome));
        menu->setStatusTip(definicao.dica);
        menu->setToolTipsVisible(true);
        if (submenu) {
            // The backup entry already exists, because all of the tools entries were added when
            // the tools menu was built.
            QAction* copia = acao(QStringLiteral("mnuCopiaSeguranca"));
            ferramentas->insertMenu(copia, menu);
        }
        if (QLatin1String(definicao.nome) == QLatin1String("mnuFerramentas"))
            ferramentas = menu;

        for (const Entrada& entrada : definicao.entradas) {
            if (QLatin1String(entrada.nome).isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* item = menu->addAction(entrada.texto);
            const QString nome = QString::fromLatin1(entrada.nome);
            item->setObjectName(nome);
            item->setStatusTip(entrada.dica);
            // Entries without a hint show their own text as the tooltip, e.g. "De/Para".
            item->setToolTip(entrada.dica.isEmpty() ? entrada.texto : entrada.dica);
            item->setShortcut(entrada.atalho);
            if (nome == QLatin1String("mnuSair")) {
                connect(item, &QAction::triggered, this, &QWidget::close);
            } else if (nome == QLatin1String("mnuManual")) {
                connect(item, &QAction::triggered, this, &TfrmMain::abreManual);
            } else {
                // Only entries the catalogue can create are enabled, and "mnuImportacaoProtocolo"
                // never is; "mnuSair" and "mnuManual" skip this check and stay enabled.
                item->setEnabled(!sempreDesabilitada(nome) && m_catalogo.contem(nome));
                // The lambda keeps its own copy of the name, so the reference passed to the inner
                // lambda stays valid; protegido keeps an error from abreJanela from escaping the
                // signal.
                connect(item, &QAction::triggered, this,
                        [this, nome] { protegido([this, &nome] { abreJanela(nome); }); });
            }
        }
    }
}

void TfrmMain::criaBarraFerramentas()
{
    m_tlbMain = addToolBar(QStringLiteral("Ferramentas"));
    m_tlbMain->setObjectName(QStringLiteral("tlbMain"));
    m_tlbMain->setMovable(false);
    m_tlbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_tlbMain->setIconSize(QSize(32, 32));
    bool primeiro = true;
    for (const Botao& definicao : botoesBarra()) {
        // Separators go between buttons only, so five buttons get four separators.
        if (!primeiro)
            m_tlbMain->addSeparator();
        primeiro = false;
        QAction* item = acao(QString::fromLatin1(definicao.acao));
        auto* botao = new QToolButton(m_tlbMain);
        botao->setObjectName(QString::fromLatin1(definicao.nome));
        botao->setText(definicao.texto);
        botao->setIcon(style()->standardIcon(definicao.icone));
        botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        botao->setAutoRaise(true);
        botao->setToolTip(item->toolTip());
        botao->setStatusTip(item->statusTip());
        // The button is a separate widget, not the action's own, so it only gets the action's
        // state here. That is why m_botoes keeps it under the action's name: abreJanela hands it
        // to the window, which disables and re-enables it alongside the action.
        botao->setEnabled(item->isEnabled());
        connect(botao, &QToolButton::clicked, item, &QAction::trigger);
        m_tlbMain->addWidget(botao);
        m_botoes.insert(QString::fromLatin1(definicao.acao), botao);
    }
}

void TfrmMain::criaBarraStatus()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("stbMain"));
    barra->setSizeGripEnabled(false);
    // Panel indexes are fixed: 0 shows the hints, 1 the contact message, and 2, 3 and 4 the
    // version, date and user that FormShow writes later. The date text is only a placeholder until
    // then.
    const QStringList textos = {
        QString(),
        QStringLiteral("Para tirar dúvidas, entre em contato com sua Associação"),
        QStringLiteral("Versão: "),
        QStringLiteral("00/00/0000"),
        QStringLiteral("Usuário:"),
    };
    for (qsizetype i = 0; i < textos.size(); ++i) {
        auto* painel = new QLabel(textos[i], barra);
        painel->setObjectName(QStringLiteral("stbPainel%1").arg(i));
        painel->setFrameShape(QFrame::StyledPanel);
        painel->setContentsMargins(4, 0, 4, 0);
        if (i == 1 || i == 3)
            painel->setAlignment(Qt::AlignCenter);
        // The hint panel takes the room that is left; the others fit their text.
        if (i == 0)
            painel->setMinimumWidth(200);
        // A stretch of 1 on panel 0 alone lets it take up the width the others leave.
        barra->addPermanentWidget(painel, i == 0 ? 1 : 0);
        m_paineis.append(painel);
    }
}

QAction* TfrmMain::acao(const QString& nome) const
{
    // Searches every descendant by object name, menu actions included; gives null when no action
    // has that name.
    return findChild<QAction*>(nome);
}

bool TfrmMain::pedePercentual(const QStringList& argumentos)
{
    // Index 0 is skipped; the first argument after it is compared case-insensitively, so
    // "*percentual" matches too.
    return argumentos.size() > 1 && argumentos.at(1).toUpper() == QLatin1String("*PERCENTUAL");
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The flag keeps the start-up to the first show; later shows, such as restoring the window, do
    // not run it again.
    if (!m_inicioExecutado) {
        m_inicioExecutado = true;
        // The zero timer runs the steps from the event loop after the window has been shown, so
        // their dialogs appear over a visible main window.
        QTimer::singleShot(0, this, &TfrmMain::executaInicio);
    }
}

void TfrmMain::executaInicio()
{
    // A step that stops has shown its message and, where needed, asked the program to end.
    protegido([this] { FormShow(); });
}

void TfrmMain::FormShow()
{
    m_inicioExecutado = true;
    m_codKemoMusico = Versao::codKemoMusico;

    // This step asks for the end of the program, but the steps below still run in this call.
    if (pedePercentual(m_argumentos) && m_etapas.percentual) {
        m_etapas.percentual(this);
        Termination::request();
    }

    // The count includes this process, so a value above 1 means another copy of the same
    // executable is running.
    if (Processos::ContaTasks(QCoreApplication::applicationFilePath()) > 1) {
        Dialogs::information(captionAtencao(),
                             QStringLiteral("Já existe uma instância deste sistema em execução na máquina !"));
        Termination::request();
        // The throw skips every later step; the message has already been shown.
        throw SilentAbort();
    }

    if (m_etapas.configuracaoInicial && !m_etapas.configuracaoInicial(this)) {
        Termination::request();
        throw SilentAbort();
    }
    if (m_etapas.verificaAnoBase)
        m_etapas.verificaAnoBase();
    if (m_etapas.musicoPadrao)
        m_etapas.musicoPadrao(m_codKemoMusico);
    // A failed upgrade closes the open windows and asks for the end of the program, through
    // FechaSistema.
    if (m_etapas.atualizaBanco && !m_etapas.atualizaBanco(this, m_codKemoMusico)) {
        FechaSistema();
        throw SilentAbort();
    }
    // After the upgrade: the tables it cleans are then those of this version.
    if (m_etapas.limpaTemporarios)
        m_etapas.limpaTemporarios();

    // Applied before the date panel is written, because that text uses
    // RegionalFormats::formatoData().
    RegionalFormats::aplicar();

    // A temporary data module reads the parameters once, just to build the title.
    const DadosParametros parametros = TDmMain().MostraDadosParametros();
    const QString titulo = TDmMain::tituloJanela(parametros);
    setWindowTitle(titulo);
    TAplicacao::setTitulo(titulo);

    // QT_POINTER_SIZE counts bytes, so a pointer size of 8 gives "64 Bits" and 4 gives "32 Bits".
    m_paineis[2]->setText(QStringLiteral("Versão: ") + Versao::sistema() + QStringLiteral(" - ") +
                          QString::number(QT_POINTER_SIZE * 8) + QStringLiteral(" Bits"));
    m_paineis[3]->setText(Clock::today().toString(QString::fromLatin1(RegionalFormats::formatoData())));
    m_paineis[4]->setText(QStringLiteral("Usuário: ") + CurrentUser::name().toUpper());

    if (m_catalogo.contem(QStringLiteral("mnuHistoricoVersoes")))
        abreJanela(QStringLiteral("mnuHistoricoVersoes"));
}

QMdiSubWindow* TfrmMain::abreJanela(const QString& nomeAcao)
{
    QAction* item = acao(nomeAcao);
    Abertura abertura;
    abertura.acao = item;
    // Entries without a toolbar button get a null button from value(), so the window has only the
    // action to disable.
    abertura.botao = m_botoes.value(nomeAcao);
    abertura.codKemoMusico = m_codKemoMusico;
    QMdiSubWindow* janela = m_catalogo.cria(nomeAcao, abertura);
    if (!janela)
        return nullptr;
    // The window is added to the MDI area before it is shown, so the first-show step of
    // TfrmFormBasico centres it in that area rather than on the screen.
    m_mdiArea->addSubWindow(janela);
    janela->show();
    return janela;
}

void TfrmMain::abreManual()
{
    // Created once with the main window as parent, then reused; later calls just bring it back to
    // the front.
    if (!m_manual)
        m_manual = new TfrmManual(this);
    m_manual->show();
    m_manual->raise();
    m_manual->activateWindow();
}

void TfrmMain::MostraHint(const QString& hint)
{
    m_paineis[0]->setText(hint);
}

bool TfrmMain::event(QEvent* event)
{
    // Hints go to the first panel instead of covering the whole status bar.
    if (event->type() == QEvent::StatusTip) {
        // An empty tip, sent when the pointer leaves an item, clears the panel.
        MostraHint(static_cast<QStatusTipEvent*>(event)->tip());
        // Accepting the event here keeps QMainWindow from writing the tip across the status bar.
        return true;
    }
    return QMainWindow::event(event);
}

void TfrmMain::FechaSistema()
{
    // Set before closing, so closeEvent does not ask the user when the program then ends.
    m_fechando = true;
    m_mdiArea->closeAllSubWindows();
    Termination::request();
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // The question is skipped when the closing started in code (m_fechando) or termination was
    // already requested.
    if (!m_fechando && !Termination::requested() &&
        !Dialogs::ask(windowTitle(), QStringLiteral("Deseja sair do sistema?"))) {
        event->ignore();
        return;
    }
    m_fechando = true;
    // Each sub-window goes through its own closeEvent here, so podeFechar is asked and openers are
    // re-enabled.
    m_mdiArea->closeAllSubWindows();
    event->accept();
}
