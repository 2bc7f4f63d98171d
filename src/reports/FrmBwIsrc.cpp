/*
 * Builds the ISRC report window and runs its two actions. PesquisaFonogramas reads the filter kind
 * and text, loads the matching rows into qrySQL and selects the first. GeraRelatorio turns the
 * selected grid rows into phonogram ids, lays the report out through TRelFonograma and opens it in
 * the preview. Enter in the text box or the Pesquisar button searches; a double-click on the grid,
 * or Enter on it caught by eventFilter, builds the report.
 */
#include "reports/FrmBwIsrc.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "export/FiltroFonogramas.h"
#include "phonograms/Logotipo.h"
#include "reports/DmRelFonograma.h"
#include "reports/QRKemoPreview.h"
#include "reports/RelFonograma.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

TfrmBwIsrc::TfrmBwIsrc(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
}

void TfrmBwIsrc::setupUi()
{
    setObjectName(QStringLiteral("frmBwIsrc"));
    setWindowTitle(QStringLiteral("Relatório de ISRC"));
    setRedimensionavel(true);
    QWidget* c = corpo();

    // The editing frame of this window only closes it.
    auto* fraIsrc = nomeado(new TfraIAEC(c), "fraIsrc");
    // Only the close button of the frame stays visible; new, delete, edit, save and cancel are
    // hidden.
    for (QWidget* botao :
         std::initializer_list<QWidget*>{fraIsrc->cmd_cad_novo, fraIsrc->cmd_cad_exclui, fraIsrc->cmd_cad_altera,
                                         fraIsrc->cmd_cad_grava, fraIsrc->cmd_cad_cancela})
        botao->hide();
    connect(fraIsrc->btnFecharForm, &QToolButton::clicked, this, &TfrmFormBasico::btnFecharFormClick);

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), c);
    // PesquisaFonogramas casts the checked button's id to TDmRelFonograma::Filtro, so the ids
    // these buttons get must follow that enum.
    m_filtros = FiltroFonogramas::cria(filtro, {"rdbTituloObra", "rdbCodGRA", "rdbCodISRC"});
    txtFiltro = nomeado(new TEditMaiusculo(60, filtro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    conectaProtegido(txtFiltro, &QLineEdit::returnPressed, this, &TfrmBwIsrc::PesquisaFonogramas);
    auto* btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), filtro), "btnPesquisar");
    // Keeps the button from becoming the default one that Enter presses; Enter in the filter goes
    // through its own returnPressed connection.
    btnPesquisar->setAutoDefault(false);
    conectaProtegido(btnPesquisar, &QPushButton::clicked, this, &TfrmBwIsrc::PesquisaFonogramas);
    chkExibePrompt = nomeado(new QCheckBox(QStringLiteral("Exibe Prompts IAG"), filtro), "chkExibePrompt");
    auto* tipos = new QHBoxLayout;
    for (QAbstractButton* r : m_filtros->buttons()) {
        tipos->addWidget(r);
        // Choosing a filter kind sends focus back to the text so the search can be typed at once.
        connect(r, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    }
    tipos->addStretch();
    tipos->addWidget(chkExibePrompt);
    auto* layoutFiltro = new QGridLayout(filtro);
    layoutFiltro->addLayout(tipos, 0, 0, 1, 2);
    layoutFiltro->addWidget(txtFiltro, 1, 0);
    layoutFiltro->addWidget(btnPesquisar, 1, 1);

    qrySQL = new TModeloLinhas(this);
    // Only title, GRA and ISRC are shown; the row also holds the phonogram id, which
    // TDmRelFonograma::idFonograma reads back.
    qrySQL->setColunas({{QStringLiteral("titulo"), QStringLiteral("Título")},
                        {QStringLiteral("cod_gra"), QStringLiteral("Cód. GRA")},
                        {QStringLiteral("cod_isrc"), QStringLiteral("Cód. ISRC")}});
    DbgFonograma = criaGradeLeitura(c, QStringLiteral("DbgFonograma"), qrySQL);
    // Several phonograms can be selected and go into one report.
    DbgFonograma->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DbgFonograma->horizontalHeader()->setStretchLastSection(false);
    // The title column takes the spare width; GRA and ISRC keep fixed widths, never under 65.
    DbgFonograma->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DbgFonograma->horizontalHeader()->setMinimumSectionSize(65);
    DbgFonograma->setColumnWidth(0, 240);
    DbgFonograma->setColumnWidth(1, 65);
    DbgFonograma->setColumnWidth(2, 96);
    DbgFonograma->setMinimumSize(560, 300);
    TfrmFormBasico::declaraEnterProprio(DbgFonograma);
    // Enter on the grid is caught in eventFilter to build the report.
    DbgFonograma->installEventFilter(this);
    conectaProtegido(DbgFonograma, &QTableView::doubleClicked, this, &TfrmBwIsrc::GeraRelatorio);

    auto* barra = new QHBoxLayout;
    barra->addWidget(fraIsrc);
    barra->addStretch();
    auto* layout = new QVBoxLayout(c);
    layout->addLayout(barra);
    layout->addWidget(filtro);
    layout->addWidget(DbgFonograma, 1);
}

void TfrmBwIsrc::aoMostrar()
{
    txtFiltro->setFocus();
}

void TfrmBwIsrc::PesquisaFonogramas()
{
    const auto filtro = static_cast<TDmRelFonograma::Filtro>(m_filtros->checkedId());
    // Each search uses a new data module and replaces every row of the model; a blank text lists
    // all phonograms.
    qrySQL->setLinhas(TDmRelFonograma().PesquisaFonogramas(txtFiltro->text(), filtro));
    // Selecting the first row lets Enter or a double-click build a report straight after a search.
    if (qrySQL->rowCount() > 0)
        DbgFonograma->selectRow(0);
}

void TfrmBwIsrc::GeraRelatorio()
{
    if (qrySQL->rowCount() == 0)
        return;
    QList<int> linhas;
    for (const QModelIndex& indice : DbgFonograma->selectionModel()->selectedRows())
        linhas << indice.row();
    if (linhas.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um Fonograma!"));
        txtFiltro->setFocus();
        return;
    }
    // The report follows the list's order, whatever order the rows were picked in.
    std::sort(linhas.begin(), linhas.end());
    QList<int> ids;
    for (int linha : linhas)
        ids << TDmRelFonograma::idFonograma(qrySQL->linha(linha));

    TRelFonograma relatorio(chkExibePrompt->isChecked());
    // A false answer is shown as a warning that there are no phonogram records, and no preview
    // opens.
    if (!relatorio.RelMostraFono(ids, Logotipo::caminho())) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Não há registros de fonogramas para este relatório !"));
        return;
    }
    TQRKemoPreviewInterface::Show(relatorio.documento());
}

bool TfrmBwIsrc::eventFilter(QObject* alvo, QEvent* event)
{
    if (alvo == DbgFonograma && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this] { GeraRelatorio(); });
            // Consumed so the grid does not also handle the key; every other key goes on to the
            // base filter.
            return true;
        }
    }
    return TfrmFormBasico::eventFilter(alvo, event);
}
