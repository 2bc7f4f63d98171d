/*
 * Searches collectives by name, attaches chosen ones to the phonogram in `id_fonograma` and
 * detaches them again, showing which collectives are attached and their holders. Attaching goes
 * through `abreMembros`, which by default opens the modal `TfrmColetivoTitular`; that window picks
 * the collective's members and saves them with `Associa`. Each show reloads the attached
 * collectives and their holders, and so does each attach or detach. When `operacao` is
 * `Visualizacao`, attaching and detaching do nothing. Every action runs inside `protegido`.
 */
#include "phonograms/FrmFonogramaColetivo.h"

#include "core/Dialogs.h"
#include "core/Formulario.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

using Formulario::nomeado;

namespace {

// Field name and column title pairs; the search grid and the attached grid share these columns, so
// `idColetivo` reads a row from either one.
QList<TModeloLinhas::Coluna> colunasColetivo()
{
    return {{QStringLiteral("id_coletivo"), QStringLiteral("Cód. Coletivo")},
            {QStringLiteral("nome"), QStringLiteral("Nome do Coletivo")},
            {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")}};
}

QList<TModeloLinhas::Coluna> colunasTitular()
{
    return {{QStringLiteral("id_titular"), QStringLiteral("Cód. Titular")},
            {QStringLiteral("nome_razao"), QStringLiteral("Nome do Titular")},
            {QStringLiteral("id_coletivo"), QStringLiteral("Cód. Coletivo")},
            {QStringLiteral("nome_coletivo"), QStringLiteral("Nome do Coletivo")}};
}

// The model is parented to `pai`, so it goes away with the dialog.
TModeloLinhas* modelo(QObject* pai, const QList<TModeloLinhas::Coluna>& colunas)
{
    auto* m = new TModeloLinhas(pai);
    m->setColunas(colunas);
    return m;
}

// Every column but the last as wide as its title and values.
void ajustaColunas(QTableView* grade)
{
    // The loop stops one column short: with 3 columns, only columns 0 and 1 are sized to their
    // contents, and the last keeps the header's own mode.
    for (int coluna = 0; coluna + 1 < grade->model()->columnCount(); ++coluna)
        grade->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
}

// The current row; nothing when no row is current.
std::optional<QSqlRecord> atual(const QTableView* grade, const TModeloLinhas* m)
{
    // Besides an invalid index, this rejects a current row past the model's end, for example after
    // `setLinhas` loaded a shorter list.
    const QModelIndex i = grade->currentIndex();
    if (!i.isValid() || i.row() >= m->rowCount())
        return std::nullopt;
    return m->linha(i.row());
}

} // namespace

TfrmFonogramaColetivo::TfrmFonogramaColetivo(QWidget* parent) : QDialog(parent)
{
    setupUi();
    // A modal member window for the collective, which gets its code as text and the same
    // phonogram; this lambda may be replaced before the dialog is shown.
    abreMembros = [this](int idColetivo) {
        TfrmColetivoTitular janela(this);
        janela.cod_coletivo = QString::number(idColetivo);
        janela.id_fonograma = id_fonograma;
        janela.exec();
    };
}

void TfrmFonogramaColetivo::setupUi()
{
    setObjectName(QStringLiteral("frmFonogramaColetivo"));
    setWindowTitle(QStringLiteral("Associção de Coletivo ao Fonograma"));
    auto* layout = new QVBoxLayout(this);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Nome do Coletivo:"), this));
    edNomeColetivo = nomeado(new QLineEdit(this), "edNomeColetivo");
    busca->addWidget(edNomeColetivo, 1);
    btPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), this), "btPesquisar");
    busca->addWidget(btPesquisar);
    layout->addLayout(busca);

    m_coletivos = modelo(this, colunasColetivo());
    m_associados = modelo(this, colunasColetivo());
    m_titulares = modelo(this, colunasTitular());
    dbgColetivo = criaGradeLeitura(this, QStringLiteral("dbgColetivo"), m_coletivos);
    dbgColetivoAssoc = criaGradeLeitura(this, QStringLiteral("dbgColetivoAssoc"), m_associados);
    dbgTitular = criaGradeLeitura(this, QStringLiteral("dbgTitular"), m_titulares);
    for (QTableView* g : {dbgColetivo, dbgColetivoAssoc, dbgTitular}) {
        // The minimum height fits five rows.
        g->setMinimumSize(560, alturaParaLinhas(g, 5));
        ajustaColunas(g);
    }

    btAssociar = nomeado(new QPushButton(QStringLiteral("Associar"), this), "btAssociar");
    btAssociar->setToolTip(QStringLiteral("Filtro"));
    btDesassociar = nomeado(new QPushButton(QStringLiteral("Desassociar"), this), "btDesassociar");
    btConfirmar = nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "btConfirmar");

    layout->addWidget(dbgColetivo);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btAssociar);
    botoes->addWidget(btDesassociar);
    botoes->addStretch();
    layout->addLayout(botoes);
    layout->addWidget(new QLabel(QStringLiteral("Coletivos associados"), this));
    layout->addWidget(dbgColetivoAssoc);
    layout->addWidget(new QLabel(QStringLiteral("Titulares dos coletivos"), this));
    layout->addWidget(dbgTitular);
    layout->addWidget(btConfirmar, 0, Qt::AlignRight);

    // The search runs from both the button and Enter in the name box.
    connect(btPesquisar, &QPushButton::clicked, this, [this] { protegido([this] { Pesquisar(); }); });
    connect(edNomeColetivo, &QLineEdit::returnPressed, this, [this] { protegido([this] { Pesquisar(); }); });
    connect(btAssociar, &QPushButton::clicked, this, [this] { protegido([this] { Associar(); }); });
    connect(btDesassociar, &QPushButton::clicked, this, [this] { protegido([this] { Desassociar(); }); });
    connect(btConfirmar, &QPushButton::clicked, this, &QDialog::accept);
}

void TfrmFonogramaColetivo::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // This reloads after every show, so an attachment saved since the last show appears. The
    // search grid keeps its last results.
    protegido([this] { recarrega(); });
}

bool TfrmFonogramaColetivo::somenteLeitura() const
{
    return operacao == Operacao::Visualizacao;
}

void TfrmFonogramaColetivo::recarrega()
{
    m_associados->setLinhas(m_dm.MostraColetivosAssociados(id_fonograma));
    m_titulares->setLinhas(m_dm.MostraTitulares(id_fonograma));
}

void TfrmFonogramaColetivo::Pesquisar()
{
    m_coletivos->setLinhas(m_dm.MostraColetivos(edNomeColetivo->text()));
    // The first result becomes current, so Associar can act without a click.
    if (m_coletivos->rowCount() > 0)
        dbgColetivo->setCurrentIndex(m_coletivos->index(0, 0));
}

void TfrmFonogramaColetivo::Associar()
{
    const std::optional<QSqlRecord> linha = atual(dbgColetivo, m_coletivos);
    // In view mode or with no current collective, the method returns at once and does not reload.
    if (somenteLeitura() || !linha)
        return;
    const int coletivo = TDmFonogramaColetivo::idColetivo(*linha);
    // A collective already attached gets a warning and no member window. Either way the grids
    // reload afterwards, which picks up whatever the member window saved.
    if (m_dm.JaAssociado(id_fonograma, coletivo))
        Dialogs::warning(captionAtencao(), QStringLiteral("Não é permitido selecionar novamente este coletivo !"));
    else
        abreMembros(coletivo);
    recarrega();
}

void TfrmFonogramaColetivo::Desassociar()
{
    const std::optional<QSqlRecord> linha = atual(dbgColetivoAssoc, m_associados);
    if (somenteLeitura() || !linha)
        return;
    // The collective comes from the attached grid, not the search grid, and the grids reload after
    // it is detached.
    m_dm.Desassocia(id_fonograma, TDmFonogramaColetivo::idColetivo(*linha));
    recarrega();
}

TfrmColetivoTitular::TfrmColetivoTitular(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmColetivoTitular"));
    setWindowTitle(QStringLiteral("Titulares do Coletivo"));
    auto* layout = new QVBoxLayout(this);
    m_membros = modelo(this, colunasTitular());
    dbgTitular = criaGradeLeitura(this, QStringLiteral("dbgTitular"), m_membros);
    // Extended selection lets several members be chosen with Ctrl or Shift.
    dbgTitular->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dbgTitular->setMinimumSize(520, alturaParaLinhas(dbgTitular, 8));
    ajustaColunas(dbgTitular);
    layout->addWidget(dbgTitular);
    btConfirmar = nomeado(new QPushButton(QStringLiteral("&Confirmar"), this), "btConfirmar");
    layout->addWidget(btConfirmar, 0, Qt::AlignRight);
    connect(btConfirmar, &QPushButton::clicked, this, [this] { protegido([this] { Confirmar(); }); });
}

void TfrmColetivoTitular::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    protegido([this] {
        // `cod_coletivo` holds text; `toInt` turns text that is not a number into 0.
        m_membros->setLinhas(m_dm.MostraMembros(cod_coletivo.toInt()));
        if (m_membros->rowCount() > 0)
            dbgTitular->setCurrentIndex(m_membros->index(0, 0));
        // The first row becomes current but is left unselected. Confirmar then falls back to it
        // only when the user selects nothing.
        dbgTitular->clearSelection();
    });
}

void TfrmColetivoTitular::Confirmar()
{
    QList<int> linhas;
    for (const QModelIndex& i : dbgTitular->selectionModel()->selectedRows())
        linhas << i.row();
    // With nothing selected and row 2 current, the list is [2]. With nothing selected and no
    // current row, it stays empty.
    if (linhas.isEmpty() && dbgTitular->currentIndex().isValid())
        linhas << dbgTitular->currentIndex().row();
    // The rows are sorted so the ids follow the grid order: selecting row 3 and then row 1 gives
    // [1, 3].
    std::sort(linhas.begin(), linhas.end());
    QList<int> titulares;
    for (int linha : linhas)
        titulares << TDmFonogramaColetivo::idTitular(m_membros->linha(linha));
    // The member ids are saved for this phonogram and collective before the dialog closes with
    // accept.
    m_dm.Associa(id_fonograma, cod_coletivo.toInt(), titulares);
    accept();
}
