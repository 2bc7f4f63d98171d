/*
 * Builds the medley search window, with a filter box and Código/Nome radio buttons, a results grid
 * fed by TDmPoutPorrit, and the frame's new button. Pesquisar picks the query type from the ticked
 * radio and the text, then fills the model. AbrePoutPorrit, or the new button, opens a
 * TfrmDadosPoutPorrit window with the medley id, or 0 for a new medley.
 */
#include "works/FrmBwPoutPorrit.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "works/CodigoPoutPorrit.h"
#include "works/FrmDadosPoutPorrit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

TfrmBwPoutPorrit::TfrmBwPoutPorrit(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
    // An id of 0 opens the medley window on a new medley.
    fraPoutPorrit->onFormInsere = [this] {
        abreDados(0);
        // The search window itself never edits.
        return false;
    };
}

void TfrmBwPoutPorrit::setupUi()
{
    setObjectName(QStringLiteral("frmBwPoutPorrit"));
    setWindowTitle(QStringLiteral("Cadastro de Pout-Pourrit"));
    setRedimensionavel(true);
    QWidget* c = corpo();

    fraPoutPorrit = nomeado(new TfraIAEC(c), "fraPoutPorrit");
    // The frame's editing buttons are hidden, along with its close button.
    for (QToolButton* b : {fraPoutPorrit->cmd_cad_exclui, fraPoutPorrit->cmd_cad_altera, fraPoutPorrit->cmd_cad_grava,
                           fraPoutPorrit->cmd_cad_cancela, fraPoutPorrit->btnFecharForm})
        b->hide();
    QHBoxLayout* topo = barra(fraPoutPorrit);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro"), c), "grpFiltro");
    txtFiltro = nomeado(new TEditMaiusculo(60, filtro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    conectaProtegido(txtFiltro, &QLineEdit::returnPressed, this, &TfrmBwPoutPorrit::Pesquisar);
    rdbCodigo = nomeado(new QRadioButton(QStringLiteral("Código"), filtro), "rdbCodigo");
    rdbNome = nomeado(new QRadioButton(QStringLiteral("Nome"), filtro), "rdbNome");
    rdbNome->setChecked(true);
    // Clicking either radio only moves focus back to the filter; the mode is read when Pesquisar
    // runs.
    for (QRadioButton* radio : {rdbCodigo, rdbNome})
        connect(radio, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), filtro), "btnPesquisar");
    btnPesquisar->setAutoDefault(false);
    conectaProtegido(btnPesquisar, &QPushButton::clicked, this, &TfrmBwPoutPorrit::Pesquisar);
    auto* layoutFiltro = new QGridLayout(filtro);
    layoutFiltro->addWidget(txtFiltro, 0, 0, 1, 3);
    layoutFiltro->addWidget(btnPesquisar, 0, 3);
    layoutFiltro->addWidget(rdbCodigo, 1, 0);
    layoutFiltro->addWidget(rdbNome, 1, 1);
    // Column 2 takes the spare width, so the radios stay packed to the left under the box.
    layoutFiltro->setColumnStretch(2, 1);

    m_modelo = new TModeloLinhas(this);
    // Bound by field name, with the code column right-aligned.
    m_modelo->setColunas(
        {{QStringLiteral("cod_poutporrit"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("nome"), QStringLiteral("Nome")}});
    DbgPoutPorrit = criaGradeLeitura(c, QStringLiteral("DbgPoutPorrit"), m_modelo);
    DbgPoutPorrit->setColumnWidth(0, 80);
    DbgPoutPorrit->setMinimumSize(520, 260);
    // The grid stays disabled until a search finds rows.
    DbgPoutPorrit->setEnabled(false);
    aoEnter(DbgPoutPorrit, [this] { AbrePoutPorrit(); });
    conectaProtegido(DbgPoutPorrit, &QTableView::doubleClicked, this, &TfrmBwPoutPorrit::AbrePoutPorrit);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(topo);
    layout->addWidget(filtro);
    layout->addWidget(DbgPoutPorrit, 1);
}

void TfrmBwPoutPorrit::aoMostrar()
{
    txtFiltro->setFocus();
}

void TfrmBwPoutPorrit::Pesquisar()
{
    const QString filtro = txtFiltro->text();
    int tipo = TDmPoutPorrit::Todos;
    if (!filtro.trimmed().isEmpty()) {
        // This is the same codigoDecimal test MostraDados applies. A text refused here would find
        // nothing there, so checking first turns an empty result into a warning.
        if (rdbCodigo->isChecked() && !codigoDecimal(filtro)) {
            Dialogs::warning(windowTitle(), QStringLiteral("Código Inválido !"));
            txtFiltro->setFocus();
            return;
        }
        tipo = rdbCodigo->isChecked() ? TDmPoutPorrit::PorCodigo : TDmPoutPorrit::PorNome;
    }
    // The untrimmed text is passed on, and for a name search its spaces become part of the LIKE
    // pattern. For example, "ROCK " only matches names that contain "ROCK ".
    m_modelo->setLinhas(m_dm.MostraDados(filtro, tipo));
    if (m_modelo->rowCount() == 0) {
        // An empty result disables the grid and sends focus back to the filter for another try.
        DbgPoutPorrit->setEnabled(false);
        Dialogs::information(windowTitle(), QStringLiteral("Nenhum registro encontrado !"));
        txtFiltro->setFocus();
        return;
    }
    DbgPoutPorrit->setEnabled(true);
    // Row 0 is current and the grid has focus, so Enter opens that medley straight away.
    DbgPoutPorrit->setCurrentIndex(m_modelo->index(0, 1));
    DbgPoutPorrit->setFocus();
}

void TfrmBwPoutPorrit::AbrePoutPorrit()
{
    const int linha = DbgPoutPorrit->currentIndex().row();
    // With no rows or no current row, nothing opens and a message is shown instead.
    if (m_modelo->rowCount() == 0 || linha < 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return;
    }
    abreDados(TDmPoutPorrit::idPoutPorrit(m_modelo->linha(linha)));
}

void TfrmBwPoutPorrit::abreDados(int idPoutPorrit)
{
    Abertura abertura;
    abertura.janela = this;
    // The medley id is given to the constructor; id 0 stands for a new medley.
    auto* janela = new TfrmDadosPoutPorrit(abertura, idPoutPorrit);
    // Without an MDI area the medley window is shown as a top-level widget.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}
