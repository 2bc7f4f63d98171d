/*
 * Saves and restores window layout in an INI-format QSettings file: the main window's normal
 * rectangle, maximized flag and toolbar/dock state, and for each MDI sub-window its size and the
 * column widths of its named grids, under a key taken from the sub-window's class name or object
 * name. As an event filter it restores a sub-window once, on its first Show, marked by a dynamic
 * property, and saves it on each Close. Each save syncs the file at once, and the destructor syncs
 * again.
 */
#include "core/EstadoJanelas.h"

#include <QDir>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QVariant>

namespace {

// Dynamic property set on a sub-window once it has been restored, so later Show events, after
// hiding or un-minimizing, do not resize it again.
const char* const jaRestaurada = "tuvraEstadoRestaurado";

// For example, base "janelas/X" and a grid named "grade" give the key "janelas/X/grade/colunas".
QString chaveGrade(const QString& janela, const QTableView& grade)
{
    return janela + QLatin1Char('/') + grade.objectName() + QStringLiteral("/colunas");
}

} // namespace

// An empty path falls back to arquivoPadrao(); the settings object is a child of this filter and
// is destroyed with it.
EstadoJanelas::EstadoJanelas(const QString& arquivo, QObject* pai)
    : QObject(pai), m_settings(new QSettings(arquivo.isEmpty() ? arquivoPadrao() : arquivo, QSettings::IniFormat, this))
{}

EstadoJanelas::~EstadoJanelas()
{
    m_settings->sync();
}

QString EstadoJanelas::arquivoPadrao()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("tuvra/janelas.conf"));
}

bool EstadoJanelas::mostraPrincipal(QMainWindow& janela)
{
    // The window's own rectangle and state rather than saveGeometry(), whose
    // frame Qt guesses before the window is shown.
    const QRect retangulo = m_settings->value(QStringLiteral("principal/retangulo")).toRect();
    // An invalid rectangle means the key was never written, as on a first run, so the caller keeps
    // its own layout.
    if (!retangulo.isValid())
        return false;
    janela.setGeometry(retangulo);
    // The geometry is applied before the screen check, so trazParaATela judges the rectangle the
    // window would really appear at.
    trazParaATela(janela);
    janela.restoreState(m_settings->value(QStringLiteral("principal/estado")).toByteArray());
    if (m_settings->value(QStringLiteral("principal/maximizada")).toBool())
        janela.showMaximized();
    else
        janela.show();
    return true;
}

void EstadoJanelas::guardaPrincipal(const QMainWindow& janela)
{
    // While maximized or full screen, normalGeometry() is stored, so the next run gets the
    // un-maximized rectangle and maximizes on top of it; full screen comes back only as maximized.
    const bool maximizada = janela.isMaximized() || janela.isFullScreen();
    m_settings->setValue(QStringLiteral("principal/retangulo"),
                         maximizada ? janela.normalGeometry() : janela.geometry());
    m_settings->setValue(QStringLiteral("principal/maximizada"), maximizada);
    m_settings->setValue(QStringLiteral("principal/estado"), janela.saveState());
    m_settings->sync();
}

QString EstadoJanelas::chave(const QMdiSubWindow& janela)
{
    // The class names the register; a plain sub-window goes by its object name.
    const QString classe = QString::fromLatin1(janela.metaObject()->className());
    // A subclass, such as a register window, is keyed by its class name, so every instance of it
    // shares one entry; a plain QMdiSubWindow with no object name gets an empty key and is neither
    // restored nor saved.
    if (classe != QLatin1String("QMdiSubWindow"))
        return QStringLiteral("janelas/") + classe;
    return janela.objectName().isEmpty() ? QString() : QStringLiteral("janelas/") + janela.objectName();
}

void EstadoJanelas::restaura(QMdiSubWindow& janela)
{
    const QString base = chave(janela);
    if (base.isEmpty())
        return;
    QSize tamanho = m_settings->value(base + QStringLiteral("/tamanho")).toSize();
    // An invalid size means nothing was stored; a window that is already maximized keeps its size.
    if (tamanho.isValid() && !janela.isMaximized()) {
        // Never larger than the area that shows it.
        if (const QMdiArea* area = janela.mdiArea())
            tamanho = tamanho.boundedTo(area->viewport()->size());
        // The stored size is first capped by the MDI viewport and then widened to the minimum size
        // hint: a stored 300x200 with a hint of 400x150 becomes 400x200.
        janela.resize(tamanho.expandedTo(janela.minimumSizeHint()));
    }
    for (QTableView* grade : janela.findChildren<QTableView*>()) {
        if (grade->objectName().isEmpty())
            continue;
        const QVariantList larguras = m_settings->value(chaveGrade(base, *grade)).toList();
        QHeaderView* cabecalho = grade->horizontalHeader();
        // Only columns present both in the stored list and in the header are sized, so a grid that
        // gained columns keeps the defaults for the new ones; zero or unreadable widths are
        // skipped.
        const int colunas = std::min(static_cast<int>(larguras.size()), cabecalho->count());
        for (int coluna = 0; coluna < colunas; ++coluna) {
            if (const int largura = larguras.at(coluna).toInt(); largura > 0)
                cabecalho->resizeSection(coluna, largura);
        }
    }
}

void EstadoJanelas::guarda(const QMdiSubWindow& janela)
{
    const QString base = chave(janela);
    if (base.isEmpty())
        return;
    // A window of fixed size keeps the one its fields give it.
    const bool redimensionavel = janela.minimumSize() != janela.maximumSize();
    if (redimensionavel && !janela.isMaximized() && !janela.isMinimized())
        m_settings->setValue(base + QStringLiteral("/tamanho"), janela.size());
    for (const QTableView* grade : janela.findChildren<QTableView*>()) {
        if (grade->objectName().isEmpty())
            continue;
        const QHeaderView* cabecalho = grade->horizontalHeader();
        QVariantList larguras;
        for (int coluna = 0; coluna < cabecalho->count(); ++coluna)
            larguras << cabecalho->sectionSize(coluna);
        // A header with no columns stores nothing, so widths saved earlier stay in the file.
        if (!larguras.isEmpty())
            m_settings->setValue(chaveGrade(base, *grade), larguras);
    }
    m_settings->sync();
}

void EstadoJanelas::trazParaATela(QWidget& janela)
{
    const QRect moldura = janela.frameGeometry();
    for (const QScreen* tela : QGuiApplication::screens()) {
        // Enough of it shows to be grabbed by its title bar.
        const QRect visivel = tela->availableGeometry().intersected(moldura);
        // Returns as soon as any one screen shows at least 50x30 pixels of the frame; the window
        // then stays where it is.
        if (visivel.width() >= 50 && visivel.height() >= 30)
            return;
    }
    // Otherwise the screen under the frame's centre takes it, or else the primary screen; with no
    // screen at all the window is left alone.
    const QScreen* tela = QGuiApplication::screenAt(moldura.center());
    if (!tela)
        tela = QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    const QSize tamanho = janela.size().boundedTo(area.size());
    janela.resize(tamanho);
    // The window is shrunk to the available area and then centred: a 1000x800 window on a 1280x720
    // area becomes 1000x720 and lands 140 pixels right of the area's left edge and at its top.
    janela.move(area.topLeft() + QPoint((area.width() - tamanho.width()) / 2, (area.height() - tamanho.height()) / 2));
}

// Installed on the application, this filter sees every object's events, but acts only on Show and
// Close of QMdiSubWindow objects and lets every event pass on.
bool EstadoJanelas::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() == QEvent::Show || evento->type() == QEvent::Close) {
        if (auto* janela = qobject_cast<QMdiSubWindow*>(objeto)) {
            if (evento->type() == QEvent::Close)
                guarda(*janela);
            else if (!janela->property(jaRestaurada).toBool()) {
                // The mark is set before restaura, so each window is restored at most once, even
                // if restaura itself shows it again.
                janela->setProperty(jaRestaurada, true);
                restaura(*janela);
            }
        }
    }
    return QObject::eventFilter(objeto, evento);
}
