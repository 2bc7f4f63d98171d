/*
 * Builds the works search window, which has a filter with three modes, a grid of works and a grid
 * of the current work's holders. A search fills the works model from TDmObra and makes the first
 * row current. Each change of current row reloads the holders model for that work. Double click or
 * Enter on a row, or the frame's new button, opens a TfrmDadosObra window, and that window's
 * fechada signal reruns the search. In holder mode the filter box is swapped for a panel where a
 * holder code is typed, validated or picked from a list.
 */
#include "works/FrmBwObra.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "registry/FrmListaTitulares.h"
#include "works/FrmDadosObra.h"
#include "works/LocalizaTitularObra.h"
#include "works/PercentualAutoral.h"
#include "works/ValidacaoObraTitular.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Formulario;

TfrmBwObra::TfrmBwObra(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    // The default picker builds the holder list on the stack with the given owner, runs its
    // authorial search and returns the chosen code. The list is destroyed when the lambda returns.
    escolheTitular = [](QWidget* dono) {
        TfrmListaTitulares picker(dono);
        picker.pesquisa(TdmListaTitulares::Autoral);
        return picker.Codigo();
    };
    setupUi();
    fraObra->onFormInsere = [this] {
        protegido([this] { NovaObra(); });
        // The search window itself never edits.
        return false;
    };
}

TfrmBwObra::~TfrmBwObra() = default;

void TfrmBwObra::setupUi()
{
    setObjectName(QStringLiteral("frmBwObra"));
    setWindowTitle(QStringLiteral("Cadastro de Obras"));
    QWidget* c = corpo();

    fraObra = nomeado(new TfraIAEC(c), "fraObra");
    // The frame's delete, alter, save and cancel buttons are hidden, since this window has no
    // record of its own to edit.
    for (QWidget* botao : std::initializer_list<QWidget*>{fraObra->cmd_cad_exclui, fraObra->cmd_cad_altera,
                                                          fraObra->cmd_cad_grava, fraObra->cmd_cad_cancela})
        botao->hide();
    QHBoxLayout* topo = barra(fraObra);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro"), c), "grpFiltro");
    rdbTitulo = nomeado(new QRadioButton(QStringLiteral("Título"), filtro), "rdbTitulo");
    rdbTitulo->setChecked(true);
    rdbCodigo = nomeado(new QRadioButton(QStringLiteral("Código"), filtro), "rdbCodigo");
    rdbTitular = nomeado(new QRadioButton(QStringLiteral("Titular"), filtro), "rdbTitular");
    // Título and Código share one handler that restores the text filter; only Titular swaps in the
    // holder panel.
    connect(rdbTitulo, &QRadioButton::clicked, this, &TfrmBwObra::rdbCodigoClick);
    connect(rdbCodigo, &QRadioButton::clicked, this, &TfrmBwObra::rdbCodigoClick);
    connect(rdbTitular, &QRadioButton::clicked, this, &TfrmBwObra::rdbTitularClick);

    txtFiltro = nomeado(new TEditMaiusculo(60, filtro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    // Enter in the filter runs the same search as the button.
    conectaProtegido(txtFiltro, &QLineEdit::returnPressed, this, &TfrmBwObra::btnPesquisarClick);
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), filtro), "btnPesquisar");
    // Without autoDefault the button is not pressed by Enter typed in other fields of the window.
    btnPesquisar->setAutoDefault(false);
    conectaProtegido(btnPesquisar, &QPushButton::clicked, this, &TfrmBwObra::btnPesquisarClick);

    // In the place of the filter box while "Titular" is ticked.
    pnlBuscaTitular = nomeado(new QWidget(filtro), "pnlBuscaTitular");
    txtCodTitular = nomeado(new QLineEdit(pnlBuscaTitular), "txtCodTitular");
    // The holder code box takes at most 10 characters.
    txtCodTitular->setMaxLength(10);
    txtCodTitular->setMaximumWidth(110);
    btnBuscaTitular = nomeado(new QToolButton(pnlBuscaTitular), "btnBuscaTitular");
    btnBuscaTitular->setToolTip(QStringLiteral("Valida Titular"));
    btnBuscaTitular->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    btnLocalizaTitular = nomeado(new QToolButton(pnlBuscaTitular), "btnLocalizaTitular");
    btnLocalizaTitular->setToolTip(QStringLiteral("Busca Titular"));
    btnLocalizaTitular->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    lblNmTitular = nomeado(new QLabel(pnlBuscaTitular), "lblNmTitular");
    conectaProtegido(btnBuscaTitular, &QToolButton::clicked, this, &TfrmBwObra::btnBuscaTitularClick);
    conectaProtegido(btnLocalizaTitular, &QToolButton::clicked, this, &TfrmBwObra::btnLocalizaTitularClick);
    auto* linhaTitular = new QHBoxLayout(pnlBuscaTitular);
    linhaTitular->setContentsMargins(0, 0, 0, 0);
    linhaTitular->addWidget(txtCodTitular);
    linhaTitular->addWidget(btnBuscaTitular);
    linhaTitular->addWidget(btnLocalizaTitular);
    linhaTitular->addWidget(lblNmTitular, 1);
    pnlBuscaTitular->hide();

    auto* radios = new QHBoxLayout;
    radios->addWidget(rdbTitulo);
    radios->addWidget(rdbCodigo);
    radios->addWidget(rdbTitular);
    radios->addStretch();
    auto* layoutFiltro = new QGridLayout(filtro);
    layoutFiltro->addLayout(radios, 0, 0, 1, 2);
    layoutFiltro->addWidget(txtFiltro, 1, 0);
    layoutFiltro->addWidget(pnlBuscaTitular, 2, 0);
    layoutFiltro->addWidget(btnPesquisar, 1, 1);
    layoutFiltro->setColumnStretch(0, 1);

    // Columns are bound by field name, and the Usa IAG column is right-aligned.
    m_obras = new TModeloLinhas(this);
    m_obras->setColunas(
        {{QStringLiteral("cod_obra"), QStringLiteral("Código")},
         {QStringLiteral("titulo_original"), QStringLiteral("Título")},
         {QStringLiteral("tip_iag"), QStringLiteral("Usa IAG"), {}, Qt::AlignRight | Qt::AlignVCenter}});
    DbgObra = criaGradeLeitura(c, QStringLiteral("DbgObra"), m_obras);
    DbgObra->horizontalHeader()->setStretchLastSection(false);
    // Only the title column stretches; code and Usa IAG keep fixed widths of 80 and 90.
    DbgObra->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DbgObra->setColumnWidth(0, 80);
    DbgObra->setColumnWidth(2, 90);
    DbgObra->setMinimumSize(640, alturaParaLinhas(DbgObra, 10));
    // The grid stays disabled until a search has returned at least one row.
    DbgObra->setEnabled(false);
    aoEnter(DbgObra, [this] { DbgObraDblClick(); });
    conectaProtegido(DbgObra, &QTableView::doubleClicked, this, &TfrmBwObra::DbgObraDblClick);
    // Every change of current row reloads the holders grid through DsObraDataChange.
    conectaProtegido(DbgObra->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     &TfrmBwObra::DsObraDataChange);

    auto* titulares = nomeado(new QGroupBox(QStringLiteral("Titulares"), c), "grpTitulares");
    m_autores = new TModeloLinhas(this);
    // A null pct_autoral shows as blank rather than as a formatted zero.
    m_autores->setColunas(
        {{QStringLiteral("nome_razao"), QStringLiteral("Nome")},
         {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")},
         {QStringLiteral("desc_categoria"), QStringLiteral("Categoria")},
         {QStringLiteral("pct_autoral"), QStringLiteral("Partic."),
          [](const QVariant& v) { return v.isNull() ? QString() : PercentualAutoral::formata(v.toDouble()); },
          Qt::AlignRight | Qt::AlignVCenter}});
    DbgAutores = criaGradeLeitura(titulares, QStringLiteral("DbgAutores"), m_autores);
    DbgAutores->horizontalHeader()->setStretchLastSection(false);
    DbgAutores->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    DbgAutores->setColumnWidth(1, 150);
    DbgAutores->setColumnWidth(2, 150);
    DbgAutores->setColumnWidth(3, 80);
    DbgAutores->setMinimumHeight(alturaParaLinhas(DbgAutores, 5));
    auto* layoutTitulares = new QVBoxLayout(titulares);
    layoutTitulares->addWidget(DbgAutores);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(topo);
    layout->addWidget(filtro);
    layout->addWidget(DbgObra, 2);
    layout->addWidget(titulares, 1);
}

void TfrmBwObra::aoMostrar()
{
    txtFiltro->setFocus();
}

void TfrmBwObra::rdbCodigoClick()
{
    pnlBuscaTitular->hide();
    txtFiltro->show();
    txtFiltro->setEnabled(true);
    txtFiltro->setFocus();
}

void TfrmBwObra::rdbTitularClick()
{
    // Hiding and disabling txtFiltro is only visual: btnPesquisarClick picks the holder path by
    // rdbTitular, not by which box is shown.
    txtFiltro->hide();
    pnlBuscaTitular->show();
    txtFiltro->setEnabled(false);
    txtCodTitular->setFocus();
}

void TfrmBwObra::btnPesquisarClick()
{
    Linhas linhas;
    // Branch order matters. A blank filter lists every work in title or code mode, before the code
    // is checked, so Código with an empty box gives Todas and no warning. In holder mode the
    // holder code is checked below instead.
    if (txtFiltro->text().trimmed().isEmpty() && !rdbTitular->isChecked()) {
        linhas = m_dm.MostraDados(txtFiltro->text(), TDmObra::Todas);
    } else if (rdbCodigo->isChecked()) {
        bool numero = false;
        // Only the trimmed text must parse as a whole number, but the untrimmed text is what goes
        // to MostraDados. For example, " 123 " passes the check.
        txtFiltro->text().trimmed().toLongLong(&numero);
        if (!numero) {
            Dialogs::warning(windowTitle(), QStringLiteral("Código Inválido !"));
            return;
        }
        linhas = m_dm.MostraDados(txtFiltro->text(), TDmObra::Codigo);
    } else if (rdbTitular->isChecked()) {
        const QString codigo = txtCodTitular->text().trimmed();
        if (codigo.isEmpty()) {
            Dialogs::warning(windowTitle(), QStringLiteral("Informe o código do titular!"));
            txtCodTitular->setFocus();
            return;
        }
        // A result of 0 from codigoTitular stops the search with the digits-only warning and puts
        // focus back on the code box.
        if (codigoTitular(codigo) == 0) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
            txtCodTitular->setFocus();
            return;
        }
        linhas = m_dm.MostraDados(codigo, TDmObra::Titular);
    } else {
        linhas = m_dm.MostraDados(txtFiltro->text(), TDmObra::Titulo);
    }
    m_obras->setLinhas(linhas);
    // An empty result also clears the holders grid, because no row becomes current to clear it.
    if (m_obras->rowCount() == 0) {
        m_autores->setLinhas({});
        Dialogs::information(windowTitle(), QStringLiteral("Nenhum registro encontrado !"));
        return;
    }
    DbgObra->setEnabled(true);
    // Making row 0 current lets currentRowChanged load that work's holders through
    // DsObraDataChange.
    DbgObra->setCurrentIndex(m_obras->index(0, 1));
}

void TfrmBwObra::DsObraDataChange()
{
    const int linha = DbgObra->currentIndex().row();
    // An invalid current index gives row -1, and that, like a row beyond the model, empties the
    // holders grid.
    if (linha < 0 || linha >= m_obras->rowCount()) {
        m_autores->setLinhas({});
        return;
    }
    m_autores->setLinhas(m_dm.MostraAutores(TDmObra::idObra(m_obras->linha(linha))));
}

void TfrmBwObra::DbgObraDblClick()
{
    const int linha = DbgObra->currentIndex().row();
    // Both double click and Enter on the grid come here; with no rows or no current row nothing
    // opens.
    if (m_obras->rowCount() == 0 || linha < 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return;
    }
    abreObra(TDmObra::idObra(m_obras->linha(linha)));
}

void TfrmBwObra::NovaObra()
{
    // An id of 0 asks the work window for a new work.
    abreObra(0);
}

void TfrmBwObra::abreObra(int idObra)
{
    Abertura abertura;
    abertura.janela = this;
    auto* janela = new TfrmDadosObra(abertura);
    janela->iId_Obra = idObra;
    // The list shows what the work window changed; a failure here is not the user's concern.
    const QPointer<TfrmBwObra> busca(this);
    // The QPointer guard turns the slot into a no-op when the search window is already gone by the
    // time the work window closes.
    connect(janela, &TfrmDadosObra::fechada, this, [busca] {
        if (!busca)
            return;
        // Exceptions from the rerun are caught inside the slot, so none propagates out of the
        // fechada emission in the work window's closeEvent.
        try {
            busca->btnPesquisarClick();
        } catch (const std::exception&) {
        }
    });
    // Without an MDI area the work window is shown on its own as a top-level widget.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}

void TfrmBwObra::btnBuscaTitularClick()
{
    // Checks the typed holder code through m_dmTitular and writes the result into lblNmTitular.
    localizaTitularObra(m_dmTitular, txtCodTitular, lblNmTitular, 0);
}

void TfrmBwObra::btnLocalizaTitularClick()
{
    // Whatever the picker returns, 0 included, is written into the code box and then checked the
    // same way as a typed code.
    txtCodTitular->setText(QString::number(escolheTitular(this)));
    btnBuscaTitularClick();
}
