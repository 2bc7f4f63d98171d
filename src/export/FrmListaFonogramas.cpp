/*
 * Modal phonogram picker. preparaPesquisa sets single or multiple mode and creates a fresh data
 * module, Buscar fills the grid from that module by the chosen filter, and Seleciona turns the
 * current or marked rows into ISRC codes before accepting. done drops the data module whenever the
 * dialog closes, so each call of pesquisa or PesquisaCodigos starts from an empty grid and a new
 * module.
 */
#include "export/FrmListaFonogramas.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "export/FiltroFonogramas.h"
#include "phonograms/Isrc.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both the main Return key and the keypad Enter count, and only on key press; releases pass
// through unhandled.
bool teclaEnter(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<const QKeyEvent*>(event)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

// The ISRC column shows the formatted code when the stored text parses as an ISRC, and otherwise
// the stored text unchanged.
QString isrcFormatado(const QVariant& valor)
{
    const auto isrc = Isrc::parse(valor.toString());
    return isrc ? isrc->formatado() : valor.toString();
}

} // namespace

using namespace Formulario;

TfrmListaFonogramas::TfrmListaFonogramas(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

TfrmListaFonogramas::~TfrmListaFonogramas() = default;

void TfrmListaFonogramas::setupUi()
{
    setObjectName(QStringLiteral("frmListaFonogramas"));
    setWindowTitle(QStringLiteral("Listagem de Fonogramas"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    txtFiltro = nomeado(new TEditMaiusculo(this), "txtFiltro");
    // The three radio buttons share a button group whose checked id is the filter value that
    // Buscar passes to MostraFonograma.
    m_filtros = FiltroFonogramas::cria(this, {"rdbTitulo", "rdbCodGra", "rdbIsrc"});
    auto* btnBuscar = nomeado(new QPushButton(QStringLiteral("Buscar"), this), "btnBuscar");
    // With autoDefault off, a focused button does not take Enter; Enter in the filter and in the
    // grid is left to eventFilter.
    btnBuscar->setAutoDefault(false);

    m_modelo = new TModeloLinhas(this);
    // The column keys name the fields of each row that MostraFonograma returns; only the ISRC
    // column has a display function.
    m_modelo->setColunas({{QStringLiteral("cod_ISRC"), QStringLiteral("ISRC"), isrcFormatado},
                          {QStringLiteral("cod_gra"), QStringLiteral("Cód. GRA")},
                          {QStringLiteral("Titulo"), QStringLiteral("Título")}});
    dbgFonogramas = criaGradeLeitura(this, QStringLiteral("dbgFonogramas"), m_modelo);
    dbgFonogramas->horizontalHeader()->resizeSection(0, 140);
    dbgFonogramas->horizontalHeader()->resizeSection(1, 90);
    dbgFonogramas->setMinimumSize(600, 300);
    auto* btnSelecionar =
        nomeado(new QPushButton(QStringLiteral("Selecionar Fonogramas"), this), "btnSelecionarFonogramas");
    btnSelecionar->setAutoDefault(false);

    auto* radios = new QHBoxLayout;
    for (QAbstractButton* r : m_filtros->buttons())
        radios->addWidget(r);
    radios->addStretch(1);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(txtFiltro, 1);
    filtro->addWidget(btnBuscar);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnSelecionar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addLayout(filtro);
    layout->addWidget(dbgFonogramas, 1);
    layout->addLayout(rodape);

    conectaProtegido(btnBuscar, &QPushButton::clicked, this, &TfrmListaFonogramas::Buscar);
    connect(btnSelecionar, &QPushButton::clicked, this, [this] { Seleciona(); });
    connect(dbgFonogramas, &QTableView::doubleClicked, this, [this] { Seleciona(); });
    txtFiltro->installEventFilter(this);
    dbgFonogramas->installEventFilter(this);
}

// Runs before every exec. It clears both results so a cancelled pick leaves none, replaces the
// data module and empties the grid. It then lets the grid mark one row in single mode or many rows
// in multiple mode.
void TfrmListaFonogramas::preparaPesquisa(bool intervalo)
{
    m_intervalo = intervalo;
    m_codigo.clear();
    m_codigos.clear();
    m_dm = std::make_unique<TdmListaFonogramas>();
    m_modelo->setLinhas({});
    dbgFonogramas->setSelectionMode(intervalo ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
}

QString TfrmListaFonogramas::pesquisa()
{
    preparaPesquisa(true);
    // The result is QDialog's code as text: "1" when Seleciona accepted, and "0" when the dialog
    // was closed any other way.
    return QString::number(exec());
}

QString TfrmListaFonogramas::PesquisaCodigos()
{
    preparaPesquisa(false);
    // Room for the note that several rows can be marked.
    resize(width(), height() + 30);
    return QString::number(exec());
}

void TfrmListaFonogramas::done(int resultado)
{
    // Dropping the module here frees it on every way out, accept or reject. Buscar creates a new
    // module if a search runs again before preparaPesquisa.
    m_dm.reset();
    QDialog::done(resultado);
}

bool TfrmListaFonogramas::eventFilter(QObject* watched, QEvent* event)
{
    if (teclaEnter(event)) {
        if (watched == txtFiltro)
            protegido([this] { Buscar(); });
        else
            Seleciona();
        // The key is consumed, so the dialog's own Enter handling does not also act on it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmListaFonogramas::Buscar()
{
    int filtro = m_filtros->checkedId();
    QString texto = txtFiltro->text();
    // Empty text lists every phonogram, whichever radio button is checked.
    if (texto.isEmpty())
        filtro = TdmListaFonogramas::Todos;
    if (filtro == TdmListaFonogramas::PorIsrc)
        texto = Isrc::limpa(texto);
    if (!m_dm)
        m_dm = std::make_unique<TdmListaFonogramas>();
    m_modelo->setLinhas(m_dm->MostraFonograma(filtro, texto));
    if (m_modelo->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro->setFocus();
        return;
    }
    // The first row becomes current, so Enter or Selecionar right after a search picks it.
    dbgFonogramas->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmListaFonogramas::Seleciona()
{
    if (m_modelo->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), m_intervalo ? QStringLiteral("Selecione um Fonograma!")
                                                       : QStringLiteral("Selecione ao menos 1 Fonograma!"));
        return;
    }
    if (m_intervalo) {
        // With no current row, row() is -1, and the first row is taken instead.
        const int linha = std::max(dbgFonogramas->currentIndex().row(), 0);
        m_codigo = TdmListaFonogramas::codIsrc(m_modelo->linha(linha));
    } else {
        QList<int> linhas;
        for (const QModelIndex& i : dbgFonogramas->selectionModel()->selectedRows())
            linhas << i.row();
        // The rows are sorted so the codes come in grid order, whatever order selectedRows returns
        // them in; marking rows 5 and 2 gives row 2's ISRC first.
        std::sort(linhas.begin(), linhas.end());
        m_codigos.clear();
        for (int linha : linhas)
            m_codigos << TdmListaFonogramas::codIsrc(m_modelo->linha(linha));
    }
    accept();
}
