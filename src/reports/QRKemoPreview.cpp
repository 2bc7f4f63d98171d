/*
 * A print preview window over a DocumentoRelatorio. It has a toolbar of zoom, navigation, search,
 * print, save and caller-supplied actions, a side panel of page thumbnails and search results, and
 * the current page painted by PintorPagina in a scroll area. The dialog keeps the current page and
 * a zoom mode: whole page, width or percentage. aplicaZoom turns the mode into pixels per
 * millimetre, mostraPagina changes the page while keeping that scale, and both end in
 * PaginaPreview. atualizaEstado keeps the page label and thumbnail selection in step. Prompts and
 * opening a preview go through the replaceable entrada and gancho.
 */
#include "reports/QRKemoPreview.h"

#include "core/Dialogs.h"
#include "core/Protegido.h"
#include "reports/PintorPagina.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Bounds of a typed zoom percentage; other values fall back to 100.
constexpr int zoomMinimo = 70;
constexpr int zoomMaximo = 200;
// Room around the page inside the view.
constexpr int borda = 12;

double pixelsPorMmTela(const QWidget* w)
{
    // Screen pixels per millimetre from the logical dpi: 96 dpi gives about 3.78, so at 100 % the
    // 210 mm A4 width is about 794 pixels.
    return w->logicalDpiX() / 25.4;
}

} // namespace

// The current page, painted white on the view's grey at the chosen zoom.
class PaginaPreview final : public QWidget
{
public:
    explicit PaginaPreview(QWidget* pai) : QWidget(pai) { setObjectName(QStringLiteral("pgPagina")); }

    void mostra(const Pagina* pagina, const QSizeF& tamanho, double pixelsPorMm)
    {
        m_pagina = pagina;
        m_tamanho = tamanho;
        m_escala = pixelsPorMm;
        // The widget is the page plus the border on each side, so the scroll area scrolls over the
        // whole sheet.
        setFixedSize(int(tamanho.width() * pixelsPorMm) + 2 * borda, int(tamanho.height() * pixelsPorMm) + 2 * borda);
        update();
    }
    double escala() const { return m_escala; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRectF folha(borda, borda, m_tamanho.width() * m_escala, m_tamanho.height() * m_escala);
        // A dark shadow offset by 3 pixels, then the white sheet over it.
        painter.fillRect(folha.translated(3, 3), QColor(90, 90, 90));
        painter.fillRect(folha, Qt::white);
        // With no page set only the blank sheet is drawn.
        if (m_pagina)
            PintorPagina::pinta(painter, *m_pagina, m_tamanho, folha);
    }

private:
    // Points into the dialog's document, which outlives this widget since both belong to the
    // dialog.
    const Pagina* m_pagina = nullptr;
    QSizeF m_tamanho{210, 297};
    double m_escala = 1;
};

TQRKemoPreview::Entrada& TQRKemoPreview::entrada()
{
    // The default prompt; a cancelled dialog yields a null string. Returned by reference, so
    // assigning another function changes every later prompt.
    static Entrada e = [](QWidget* pai, const QString& titulo, const QString& rotulo, const QString& proposto) {
        bool ok = false;
        const QString texto = QInputDialog::getText(pai, titulo, rotulo, QLineEdit::Normal, proposto, &ok);
        return ok ? texto : QString();
    };
    return e;
}

int TQRKemoPreview::zoomDoTexto(const QString& texto)
{
    bool ok = false;
    const int zoom = texto.trimmed().toInt(&ok);
    // Example: " 150 " gives 150, while "250", "50" or "abc" give 100.
    return ok && zoom >= zoomMinimo && zoom <= zoomMaximo ? zoom : 100;
}

int TQRKemoPreview::paginaDoTexto(const QString& texto, int total)
{
    bool ok = false;
    const int pagina = texto.trimmed().toInt(&ok);
    // Out-of-range or non-numeric text gives page 1: "7" with 5 pages gives 1, not 5.
    return ok && pagina >= 1 && pagina <= total ? pagina : 1;
}

TQRKemoPreview::TQRKemoPreview(const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras, QWidget* parent)
    : QDialog(parent), m_documento(documento)
{
    // An empty report still gets one blank page, so m_pagina - 1 is a valid index.
    if (m_documento.paginas.isEmpty())
        m_documento.paginas << Pagina{};
    // The report's title names the printer job.
    m_impressora.setDocName(m_documento.titulo);
    m_impressora.setPageSize(QPageSize(QPageSize::A4));
    m_impressora.setFullPage(true);
    // Order matters: the thumbnails need ThumbGrid from setupUi, and aplicaZoom and atualizaEstado
    // need the view, toolbar and labels.
    setupUi(extras);
    montaMiniaturas();
    aplicaZoom();
    atualizaEstado();
}

TQRKemoPreview::~TQRKemoPreview() = default;

QAction* TQRKemoPreview::acao(const char* nome, const QString& texto, const QString& dica,
                              std::function<void()> executa)
{
    auto* a = barra->addAction(texto);
    a->setObjectName(QString::fromLatin1(nome));
    a->setToolTip(dica);
    a->setStatusTip(dica);
    // Each action runs its handler through protegido.
    connect(a, &QAction::triggered, this, [executa] { protegido(executa); });
    return a;
}

void TQRKemoPreview::setupUi(const QList<AcaoPreview>& extras)
{
    setObjectName(QStringLiteral("QRKemoPreview"));
    setWindowTitle(QStringLiteral("Preview de Impressão"));
    if (!m_documento.titulo.isEmpty())
        setWindowTitle(m_documento.titulo);
    setWindowFlags(Qt::Window);
    resize(1100, 800);

    barra = new QToolBar(this);
    barra->setObjectName(QStringLiteral("tlbPreview"));
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* inteira = acao("ZoomFit", QStringLiteral("Inteira"), QStringLiteral("Página Inteira"), [this] { ZoomFit(); });
    auto* largura =
        acao("ZoomToWidth", QStringLiteral("Largura"), QStringLiteral("Ajusta à janela"), [this] { ZoomToWidth(); });
    auto* cem = acao("Zoom100", QStringLiteral("100%"), QStringLiteral("100%"), [this] { Zoom100(); });
    auto* escolhido = acao("DefZoom", QStringLiteral("Zoom"), QStringLiteral("Ajusta o Zoom"), [this] { DefZoom(); });
    // The four zoom actions are the only checkable ones; aplicaZoom checks the one whose object
    // name matches the mode.
    for (QAction* a : {inteira, largura, cem, escolhido})
        a->setCheckable(true);
    barra->addSeparator();
    acao("FirstPage", QStringLiteral("|<"), QStringLiteral("Primeira Página"), [this] { FirstPage(); });
    acao("PreviousPage", QStringLiteral("<"), QStringLiteral("Página Anterior"), [this] { PreviousPage(); });
    acao("NextPage", QStringLiteral(">"), QStringLiteral("Próxima Página"), [this] { NextPage(); });
    acao("LastPage", QStringLiteral(">|"), QStringLiteral("Ultima Página"), [this] { LastPage(); });
    acao("GotoPageButton", QStringLiteral("Ir para..."), QStringLiteral("Ir para Página"), [this] { GotoPage(); });
    barra->addSeparator();
    acao("FindButton", QStringLiteral("Localizar"), QStringLiteral("Localizar um texto"), [this] { FindButton(); });
    acao("PrintSetup", QStringLiteral("Configurar"), QStringLiteral("Configuração da Impressora"),
         [this] { PrintSetup(); });
    acao("Print", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), [this] { Print(); });
    acao("SaveReport", QStringLiteral("Salvar"), QStringLiteral("Salvar o Relatório"), [this] { SaveReport(); });
    for (const AcaoPreview& extra : extras) {
        const auto executa = extra.executa;
        // Extra actions receive the preview itself, so they can act on its window.
        acao(extra.nome.toLatin1().constData(), extra.texto, extra.dica, [this, executa] { executa(this); });
    }
    barra->addSeparator();
    acao("ExitButton", QStringLiteral("&Sair"), QStringLiteral("Close preview"), [this] { close(); });

    QRPreview = new QScrollArea(this);
    QRPreview->setObjectName(QStringLiteral("QRPreview"));
    QRPreview->setAlignment(Qt::AlignCenter);
    QRPreview->setBackgroundRole(QPalette::Dark);
    m_vista = new PaginaPreview(QRPreview);
    QRPreview->setWidget(m_vista);
    // Key presses in the scroll area and its viewport pass through eventFilter first.
    QRPreview->installEventFilter(this);
    QRPreview->viewport()->installEventFilter(this);

    tabLateral = new QTabWidget(this);
    tabLateral->setObjectName(QStringLiteral("tabLateral"));
    ThumbGrid = new QListWidget(tabLateral);
    ThumbGrid->setObjectName(QStringLiteral("ThumbGrid"));
    ThumbGrid->setViewMode(QListView::IconMode);
    ThumbGrid->setFlow(QListView::TopToBottom);
    ThumbGrid->setWrapping(false);
    ThumbGrid->setMovement(QListView::Static);
    ThumbGrid->setIconSize(QSize(110, 156));
    ThumbGrid->setSpacing(6);
    // Selecting a thumbnail shows its page; -1, when no row is current, is ignored.
    connect(ThumbGrid, &QListWidget::currentRowChanged, this, [this](int linha) {
        if (linha >= 0)
            mostraPagina(linha + 1);
    });
    tabLateral->addTab(ThumbGrid, QStringLiteral("Imagens"));
    auto* busca = new QWidget(tabLateral);
    lblTextoBusca = new QLabel(busca);
    lblTextoBusca->setObjectName(QStringLiteral("lblTextoBusca"));
    lstResultado = new QListWidget(busca);
    lstResultado->setObjectName(QStringLiteral("lstResultado"));
    connect(lstResultado, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        const QVariant pagina = item->data(Qt::UserRole);
        // Only page entries carry a page number; the not-found line has none and is ignored.
        if (pagina.isValid())
            mostraPagina(pagina.toInt());
    });
    auto* layoutBusca = new QVBoxLayout(busca);
    layoutBusca->addWidget(lblTextoBusca);
    layoutBusca->addWidget(lstResultado);
    tabLateral->addTab(busca, QStringLiteral("Resultado da Busca"));
    tabLateral->setMinimumWidth(170);
    tabLateral->setMaximumWidth(230);

    auto* divisor = new QSplitter(this);
    divisor->addWidget(tabLateral);
    divisor->addWidget(QRPreview);
    divisor->setStretchFactor(1, 1);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("stbPreview"));
    status->setSizeGripEnabled(false);
    prgGauge = new QProgressBar(status);
    prgGauge->setObjectName(QStringLiteral("prgGauge"));
    prgGauge->setFixedSize(100, 10);
    prgGauge->setTextVisible(false);
    // The pages are laid out before the preview opens.
    prgGauge->setValue(100);
    lblPaginas = new QLabel(status);
    lblPaginas->setObjectName(QStringLiteral("lblPaginas"));
    lblTitulo = new QLabel(m_documento.titulo, status);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    status->addWidget(prgGauge);
    status->addWidget(lblPaginas);
    status->addWidget(lblTitulo, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(barra);
    layout->addWidget(divisor, 1);
    layout->addWidget(status);
}

void TQRKemoPreview::montaMiniaturas()
{
    const QSize tamanho = ThumbGrid->iconSize();
    for (int i = 0; i < totalPaginas(); ++i) {
        // Each thumbnail is painted once at the icon size, with a grey frame; pinta scales the
        // page into the 110 by 156 icon.
        QImage imagem(tamanho, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        {
            QPainter painter(&imagem);
            PintorPagina::pinta(painter, m_documento.paginas.at(i), m_documento.tamanho,
                                QRectF(0, 0, tamanho.width(), tamanho.height()));
            painter.setPen(Qt::gray);
            painter.drawRect(0, 0, tamanho.width() - 1, tamanho.height() - 1);
        }
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(imagem)), QString::number(i + 1), ThumbGrid);
        item->setTextAlignment(Qt::AlignHCenter);
    }
}

int TQRKemoPreview::zoomPercentual() const
{
    // Inverse of the percentage scale, so the prompt proposes the zoom now shown, also after a fit
    // mode.
    return int(std::lround(m_vista->escala() / pixelsPorMmTela(this) * 100));
}

void TQRKemoPreview::aplicaZoom()
{
    double escala = pixelsPorMmTela(this) * m_percentual / 100.0;
    // Usable viewport: the border on both sides plus 4 pixels more.
    const QSize area = QRPreview->viewport()->size() - QSize(2 * borda + 4, 2 * borda + 4);
    const QSizeF mm = m_documento.tamanho;
    // Whole page takes the smaller of the two ratios so width and height both fit. Width takes the
    // viewport less a vertical scroll bar's width.
    if (m_modo == Zoom::PaginaInteira)
        escala = std::min(area.width() / mm.width(), area.height() / mm.height());
    else if (m_modo == Zoom::Largura)
        escala = (area.width() - QRPreview->verticalScrollBar()->sizeHint().width()) / mm.width();
    // A floor of 0.2 pixels per millimetre keeps the page at a positive size in a tiny viewport.
    escala = std::max(escala, 0.2);
    m_vista->mostra(&m_documento.paginas.at(m_pagina - 1), mm, escala);
    // The checked action follows the mode; a percentage of exactly 100 checks 100% rather than
    // Zoom.
    const QString nome = m_modo == Zoom::PaginaInteira ? QStringLiteral("ZoomFit")
                         : m_modo == Zoom::Largura     ? QStringLiteral("ZoomToWidth")
                         : m_percentual == 100         ? QStringLiteral("Zoom100")
                                                       : QStringLiteral("DefZoom");
    for (QAction* a : barra->actions()) {
        if (a->isCheckable())
            a->setChecked(a->objectName() == nome);
    }
}

void TQRKemoPreview::ZoomFit()
{
    m_modo = Zoom::PaginaInteira;
    aplicaZoom();
}

void TQRKemoPreview::ZoomToWidth()
{
    m_modo = Zoom::Largura;
    aplicaZoom();
}

void TQRKemoPreview::setZoom(int percentual)
{
    m_modo = Zoom::Percentual;
    m_percentual = percentual;
    aplicaZoom();
}

void TQRKemoPreview::DefZoom()
{
    const QString texto = entrada()(this, QStringLiteral("Zoom"), QStringLiteral("Escolha um Zoom entre 70 e 200 %"),
                                    QString::number(zoomPercentual()));
    // A cancelled prompt returns an empty text, which zoomDoTexto turns into 100 %.
    setZoom(zoomDoTexto(texto));
}

void TQRKemoPreview::mostraPagina(int pagina)
{
    // Clamped to 1 .. total, so any page number passed in is shown as the nearest existing page.
    m_pagina = std::clamp(pagina, 1, totalPaginas());
    m_vista->mostra(&m_documento.paginas.at(m_pagina - 1), m_documento.tamanho, m_vista->escala());
    // A newly shown page opens at its top.
    QRPreview->verticalScrollBar()->setValue(0);
    atualizaEstado();
}

void TQRKemoPreview::GotoPage()
{
    // Qt's number boxes refuse values out of range; the typed text is clamped here instead.
    const QString texto =
        entrada()(this, QStringLiteral("Ir para a página >>"),
                  QStringLiteral("Selecione uma página de 1 a %1").arg(totalPaginas()), QString::number(m_pagina));
    // Null only when the prompt was cancelled; the page then stays.
    if (texto.isNull())
        return;
    mostraPagina(paginaDoTexto(texto, totalPaginas()));
}

void TQRKemoPreview::atualizaEstado()
{
    lblPaginas->setText(QStringLiteral("Página %1 de %2").arg(m_pagina).arg(totalPaginas()));
    // Blocked so setting the row does not fire currentRowChanged and call mostraPagina again.
    const QSignalBlocker bloqueio(ThumbGrid);
    ThumbGrid->setCurrentRow(m_pagina - 1);
}

void TQRKemoPreview::Localiza(const QString& texto, bool diferenciaMaiusculas)
{
    lblTextoBusca->setText(texto);
    // Each search replaces the previous results.
    lstResultado->clear();
    const QList<int> paginas =
        m_documento.localiza(texto, diferenciaMaiusculas ? Qt::CaseSensitive : Qt::CaseInsensitive);
    for (int pagina : paginas) {
        auto* item = new QListWidgetItem(QStringLiteral("Página ") + QString::number(pagina), lstResultado);
        item->setData(Qt::UserRole, pagina);
    }
    if (paginas.isEmpty())
        lstResultado->addItem(QStringLiteral("Texto não encontrado"));
    // The list is disabled when nothing was found.
    lstResultado->setEnabled(!paginas.isEmpty());
    // Switches to the search results tab.
    tabLateral->setCurrentIndex(1);
}

void TQRKemoPreview::FindButton()
{
    TfrmLocalizaTexto dialogo(this);
    // An empty search text is not run.
    if (dialogo.exec() == QDialog::Accepted && !dialogo.texto().isEmpty())
        Localiza(dialogo.texto(), dialogo.diferencia());
}

void TQRKemoPreview::PrintSetup()
{
    // The dialog opens with the full page range proposed and limited to the report's pages.
    m_impressora.setFromTo(1, totalPaginas());
    QPrintDialog dialogo(&m_impressora, this);
    dialogo.setMinMax(1, totalPaginas());
    dialogo.exec();
}

void TQRKemoPreview::Print()
{
    QPainter painter;
    if (!painter.begin(&m_impressora)) {
        Dialogs::error(windowTitle(), QStringLiteral("Não foi possível iniciar a impressão."));
        return;
    }
    // The page range chosen in the printer set-up, else every page.
    const int primeira = m_impressora.fromPage() > 0 ? m_impressora.fromPage() : 1;
    // toPage is clamped to the last page: a range of 2 to 9 on 5 pages prints pages 2 to 5. A
    // first page beyond the last prints nothing.
    const int ultima = m_impressora.toPage() > 0 ? std::min(m_impressora.toPage(), totalPaginas()) : totalPaginas();
    // With full-page mode on, the page rectangle is the whole sheet in printer pixels, and pinta
    // scales the page model onto it.
    const QRectF folha = m_impressora.pageRect(QPrinter::DevicePixel);
    for (int i = primeira; i <= ultima; ++i) {
        if (i > primeira)
            m_impressora.newPage();
        PintorPagina::pinta(painter, m_documento.paginas.at(i - 1), m_documento.tamanho,
                            QRectF(0, 0, folha.width(), folha.height()));
    }
    painter.end();
}

void TQRKemoPreview::SaveReport()
{
    QString arquivo = Dialogs::instance().saveFileName(QStringLiteral("Salvar o Relatório"),
                                                       m_documento.titulo + QStringLiteral(".pdf"),
                                                       QStringLiteral("Arquivo do Adobe Reader (*.pdf)"));
    if (arquivo.isEmpty())
        return;
    // The extension is added when the chosen name lacks it.
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QStringLiteral(".pdf");
    QString erro;
    if (!PintorPagina::gravaPdf(m_documento, arquivo, &erro))
        Dialogs::error(windowTitle(), erro);
}

bool TQRKemoPreview::teclaNavegacao(const QKeyEvent* event)
{
    // Ctrl turns Page Up and Page Down into first and last page.
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        ctrl ? FirstPage() : PreviousPage();
        return true;
    case Qt::Key_PageDown:
        ctrl ? LastPage() : NextPage();
        return true;
    case Qt::Key_Home:
        FirstPage();
        return true;
    case Qt::Key_End:
        LastPage();
        return true;
    default:
        // Other keys are left to the caller's default handling.
        return false;
    }
}

void TQRKemoPreview::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the preview directly.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (!teclaNavegacao(event))
        QDialog::keyPressEvent(event);
}

bool TQRKemoPreview::eventFilter(QObject* alvo, QEvent* event)
{
    // The scroll area would take the page keys for scrolling.
    if (event->type() == QEvent::KeyPress && teclaNavegacao(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(alvo, event);
}

void TQRKemoPreview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // Fit modes depend on the viewport size and are recomputed; a fixed percentage keeps its
    // scale.
    if (m_modo != Zoom::Percentual)
        aplicaZoom();
}

TfrmLocalizaTexto::TfrmLocalizaTexto(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLocalizaTexto"));
    setWindowTitle(QStringLiteral("Localizar Texto"));
    auto* rotulo = new QLabel(QStringLiteral("Localizar :"), this);
    txtLocalizar = new QLineEdit(this);
    txtLocalizar->setObjectName(QStringLiteral("txtLocalizar"));
    txtLocalizar->setMinimumWidth(260);
    rotulo->setBuddy(txtLocalizar);
    ckbDiferencia = new QCheckBox(QStringLiteral("Diferenciar maiúsculas de minúsculas"), this);
    ckbDiferencia->setObjectName(QStringLiteral("ckbDiferencia"));
    auto* btnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
    btnLocalizar->setDefault(true);
    auto* btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Localizar is the default button, so Enter in the text box accepts.
    connect(btnLocalizar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rotulo);
    linha->addWidget(txtLocalizar);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnLocalizar);
    botoes->addWidget(btnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(linha);
    layout->addWidget(ckbDiferencia);
    layout->addLayout(botoes);
}

QString TfrmLocalizaTexto::texto() const
{
    return txtLocalizar->text();
}

bool TfrmLocalizaTexto::diferencia() const
{
    return ckbDiferencia->isChecked();
}

TQRKemoPreviewInterface::Gancho& TQRKemoPreviewInterface::gancho()
{
    // The default way of opening a preview; returned by reference so it can be replaced.
    static Gancho g = [](const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras) {
        // A window of its own that outlives the window that asked for it, but
        // not the main window: closing the program closes it too.
        QWidget* principal = nullptr;
        // The last main window among the top-level widgets becomes the parent; with none, the
        // preview has no parent.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMainWindow*>(w))
                principal = w;
        }
        auto* preview = new TQRKemoPreview(documento, extras, principal);
        // The preview deletes itself on close; the only pointer to it here is local.
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->show();
        // The page keys work at once, without a click on the new window.
        preview->activateWindow();
        // Width fit is applied after show, when the viewport has its real size.
        preview->ZoomToWidth();
    };
    return g;
}

void TQRKemoPreviewInterface::Show(const DocumentoRelatorio& documento, const QList<AcaoPreview>& extras)
{
    // Every preview opens through the current hook.
    gancho()(documento, extras);
}
