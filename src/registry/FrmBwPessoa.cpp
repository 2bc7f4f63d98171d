/*
 * Implements the person search window. A filter box with a text field, a radio group for the kind
 * of search and a role combo feeds TDmPessoa::MostraDados, whose rows fill a read-only four-column
 * model shown in the grid. Moving the current row refreshes the summary labels through
 * ResumoPessoa. Enter, a double click or the frame's new button open TfrmDadosPessoa as a separate
 * window, passing this window and its codKemoMusico along. The grid is enabled only while the last
 * search has returned rows.
 */
#include "registry/FrmBwPessoa.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Errors.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/Protegido.h"
#include "core/Sql.h"
#include "registry/FrmDadosPessoa.h"
#include "registry/ResumoPessoa.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// The result grid: "Código", "Nome", "Pseudônimo", "Dt. Cadastro".
class ModeloPessoas final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Every search replaces the whole list, so a model reset is used, and views treat every
    // earlier index as stale.
    void setLinhas(QList<LinhaPessoa> linhas)
    {
        beginResetModel();
        m_linhas = std::move(linhas);
        endResetModel();
    }
    const QList<LinhaPessoa>& linhas() const { return m_linhas; }

    // A flat table: only the invisible root has children, so any valid parent has none.
    int rowCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 4; }

    QVariant data(const QModelIndex& indice, int papel) const override
    {
        // Guards against indices that outlive a reset.
        if (!indice.isValid() || indice.row() >= m_linhas.size())
            return {};
        const LinhaPessoa& l = m_linhas.at(indice.row());
        // The code and date columns are centred; the name and pseudonym sit to the left.
        if (papel == Qt::TextAlignmentRole)
            return indice.column() == 0 || indice.column() == 3 ? QVariant(Qt::AlignCenter)
                                                                : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (papel != Qt::DisplayRole)
            return {};
        switch (indice.column()) {
        case 0:
            // A person with no live holder has idTitular 0 and shows an empty code rather than 0.
            return l.idTitular > 0 ? QString::number(l.idTitular) : QString();
        case 1:
            return l.nomeRazao;
        case 2:
            return l.pseudonimo;
        default:
            // Turns the stored date text into day/month/year for display.
            return Sql::toDate(l.dtInclusao).toString(QStringLiteral("dd/MM/yyyy"));
        }
    }

    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override
    {
        // QStringList::value gives an empty string for a section past the fourth instead of
        // indexing out of range.
        static const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("Nome"),
                                            QStringLiteral("Pseudônimo"), QStringLiteral("Dt. Cadastro")};
        if (orientacao == Qt::Horizontal && papel == Qt::DisplayRole)
            return titulos.value(secao);
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    }

private:
    QList<LinhaPessoa> m_linhas;
};

TfrmBwPessoa::TfrmBwPessoa(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent), m_dm(std::make_unique<TDmPessoa>()), m_codKemoMusico(abertura.codKemoMusico)
{
    setupUi();
    // The frame's new button opens a blank person window.
    fraPessoa->onFormInsere = [this] {
        NovaPessoa();
        // The search window itself never edits.
        return false;
    };
}

TfrmBwPessoa::~TfrmBwPessoa() = default;

using Formulario::nomeado;

void TfrmBwPessoa::setupUi()
{
    setObjectName(QStringLiteral("frmBwPessoa"));
    setWindowTitle(QStringLiteral("Cadastro de Titulares"));
    setRedimensionavel(true);
    QWidget* c = corpo();

    fraPessoa = nomeado(new TfraIAEC(c), "fraPessoa");
    // The editing and close buttons are hidden from the frame, since this window edits nothing
    // itself.
    for (QWidget* botao :
         std::initializer_list<QWidget*>{fraPessoa->cmd_cad_exclui, fraPessoa->cmd_cad_altera, fraPessoa->cmd_cad_grava,
                                         fraPessoa->cmd_cad_cancela, fraPessoa->btnFecharForm})
        botao->hide();

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), c);
    txtFiltro = nomeado(new TEditMaiusculo(60, filtro), "txtFiltro");
    TfrmFormBasico::declaraEnterProprio(txtFiltro);
    // Enter in the text field and the button both run the search under protegido.
    connect(txtFiltro, &QLineEdit::returnPressed, this, [this] { protegido([this] { Pesquisar(); }); });
    btnPesquisar = nomeado(new QPushButton(QStringLiteral("Pesquisar"), filtro), "btnPesquisar");
    btnPesquisar->setAutoDefault(false);
    connect(btnPesquisar, &QPushButton::clicked, this, [this] { protegido([this] { Pesquisar(); }); });

    // One entry per kind of search: where to store the button, its object name and its caption.
    const struct
    {
        QRadioButton** botao;
        const char* nome;
        QString texto;
    } tipos[] = {
        {&rdbCodigo, "rdbCodigo", QStringLiteral("Código")},
        {&rdbNome, "rdbNome", QStringLiteral("Nome")},
        {&rdbFantasia, "rdbFantasia", QStringLiteral("Fantasia")},
        {&rdbPseudonimo, "rdbPseudonimo", QStringLiteral("Pseudônimo")},
        {&rdbCpfCnpj, "rdbCpfCnpj", QStringLiteral("CPF/CNPJ")},
    };
    auto* linhaTipos = new QHBoxLayout;
    for (const auto& t : tipos) {
        *t.botao = nomeado(new QRadioButton(t.texto, filtro), t.nome);
        linhaTipos->addWidget(*t.botao);
        // Picking a kind returns focus to the text, so the user can type and press Enter.
        connect(*t.botao, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    }
    // Name is the default kind; tipoPesquisa falls back to Codigo when none of the other kinds is
    // checked.
    rdbNome->setChecked(true);
    linhaTipos->addSpacing(16);
    cbxStatus = nomeado(new QComboBox(filtro), "cbxStatus");
    // The first item is a single space, which filtroPapel trims to nothing, so it means any role.
    cbxStatus->addItems({QStringLiteral(" "), QStringLiteral("Autor"), QStringLiteral("Intérprete"),
                         QStringLiteral("Músico"), QStringLiteral("Editora"), QStringLiteral("Produtor Fonográfico")});
    linhaTipos->addWidget(Formulario::rotulo(QStringLiteral("Classificação:"), cbxStatus));
    linhaTipos->addWidget(cbxStatus);
    linhaTipos->addStretch();

    auto* layoutFiltro = new QGridLayout(filtro);
    layoutFiltro->addWidget(txtFiltro, 0, 0);
    layoutFiltro->addWidget(btnPesquisar, 0, 1);
    layoutFiltro->addLayout(linhaTipos, 1, 0, 1, 2);

    m_modelo = new ModeloPessoas(this);
    DbgPessoa = criaGradeLeitura(c, QStringLiteral("DbgPessoa"), m_modelo);
    DbgPessoa->horizontalHeader()->setStretchLastSection(false);
    DbgPessoa->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    DbgPessoa->setColumnWidth(0, 80);
    DbgPessoa->setColumnWidth(2, 200);
    DbgPessoa->setColumnWidth(3, 100);
    DbgPessoa->setMinimumSize(620, 260);
    // Stays disabled until a search returns rows; Pesquisar enables it.
    DbgPessoa->setEnabled(false);
    aoEnter(DbgPessoa, [this] { AbrePessoa(); });
    connect(DbgPessoa, &QTableView::doubleClicked, this, [this] { protegido([this] { AbrePessoa(); }); });
    // Every change of current row, including the first row that Pesquisar selects, refreshes the
    // summary.
    connect(DbgPessoa->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TfrmBwPessoa::mostraResumo);

    auto* resumo = nomeado(new QGroupBox(c), "pnlResumo");
    const auto valor = [resumo](const char* nome) {
        auto* rotulo = nomeado(new QLabel(resumo), nome);
        rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return rotulo;
    };
    lblClassificacao = valor("lblClassificacao");
    lblEndereco = valor("lblEndereco");
    lblTelefone = valor("lblTelefone");
    lblDocumento = valor("lblDocumento");
    lblEmail = valor("lblEmail");
    // The document's caption names the kind of document of the person shown.
    lblRotuloDocumento = nomeado(new QLabel(QStringLiteral("CPF/CNPJ:"), resumo), "lblRotuloDocumento");
    auto* layoutResumo = new QGridLayout(resumo);
    Formulario::campoAoLado(layoutResumo, 0, 0, QStringLiteral("Classificação:"), lblClassificacao, 3);
    Formulario::campoAoLado(layoutResumo, 1, 0, QStringLiteral("Endereço:"), lblEndereco, 3);
    Formulario::campoAoLado(layoutResumo, 2, 0, QStringLiteral("Telefone:"), lblTelefone);
    layoutResumo->addWidget(lblRotuloDocumento, 2, 2);
    layoutResumo->addWidget(lblDocumento, 2, 3);
    Formulario::campoAoLado(layoutResumo, 3, 0, QStringLiteral("Email:"), lblEmail, 3);
    layoutResumo->setColumnStretch(1, 1);
    layoutResumo->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(c);
    layout->addLayout(Formulario::barra(fraPessoa));
    layout->addWidget(Formulario::separador(c));
    layout->addWidget(filtro);
    layout->addWidget(DbgPessoa, 1);
    layout->addWidget(resumo);
    txtFiltro->setFocus();
}

int TfrmBwPessoa::tipoPesquisa() const
{
    // Empty or blank text lists everyone, whatever radio is checked.
    if (txtFiltro->text().trimmed().isEmpty())
        return TDmPessoa::Todos;
    if (rdbNome->isChecked())
        return TDmPessoa::Nome;
    if (rdbFantasia->isChecked())
        return TDmPessoa::Fantasia;
    if (rdbPseudonimo->isChecked())
        return TDmPessoa::Pseudonimo;
    if (rdbCpfCnpj->isChecked())
        return TDmPessoa::CpfCnpj;
    // rdbCodigo is the remaining case and the fallback.
    return TDmPessoa::Codigo;
}

void TfrmBwPessoa::Pesquisar()
{
    QList<LinhaPessoa> linhas;
    try {
        // A database error is reported and leaves the list empty, so the grid is cleared and the
        // no-records path below also runs.
        linhas = m_dm->MostraDados(txtFiltro->text(), cbxStatus->currentText(), tipoPesquisa());
    } catch (const DatabaseError& erro) {
        Dialogs::instance().message(QString(), erro.text(), Dialogs::Icon::Information);
    }
    m_modelo->setLinhas(std::move(linhas));
    if (m_modelo->linhas().isEmpty()) {
        DbgPessoa->setEnabled(false);
        // Called directly so the labels go blank for the empty list.
        mostraResumo();
        Dialogs::information(windowTitle(), QStringLiteral("Nenhum registro encontrado !"));
        txtFiltro->setFocus();
        return;
    }
    DbgPessoa->setEnabled(true);
    // Making column 1 of the first row current fires currentRowChanged, which fills the summary.
    DbgPessoa->setCurrentIndex(m_modelo->index(0, 1));
    DbgPessoa->setFocus();
}

void TfrmBwPessoa::mostraResumo()
{
    const int linha = DbgPessoa->currentIndex().row();
    // A row outside the list, such as -1 when there is no current index, shows a
    // default-constructed summary and the generic document caption.
    const bool tem = linha >= 0 && linha < m_modelo->linhas().size();
    const ResumoPessoa r = tem ? ResumoPessoa::de(m_modelo->linhas().at(linha)) : ResumoPessoa();
    lblClassificacao->setText(r.classificacao);
    lblEndereco->setText(r.endereco);
    lblTelefone->setText(r.telefone);
    lblRotuloDocumento->setText(tem ? r.rotuloDocumento : QStringLiteral("CPF/CNPJ:"));
    lblDocumento->setText(r.documento);
    lblEmail->setText(r.email);
}

void TfrmBwPessoa::AbrePessoa()
{
    const int linha = DbgPessoa->currentIndex().row();
    // Guards an empty list or a missing current row before indexing.
    if (m_modelo->linhas().isEmpty() || linha < 0) {
        Dialogs::information(windowTitle(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
        return;
    }
    abreDadosPessoa(m_modelo->linhas().at(linha).idPessoa);
}

void TfrmBwPessoa::NovaPessoa()
{
    abreDadosPessoa(0);
}

void TfrmBwPessoa::abreDadosPessoa(int idPessoa)
{
    // The person window gets this window as its opener and the same codKemoMusico; id 0 opens it
    // on a new person.
    Abertura abertura;
    abertura.janela = this;
    abertura.codKemoMusico = m_codKemoMusico;
    auto* janela = new TfrmDadosPessoa(abertura, idPessoa);
    // Added to the MDI area only when this window has one; otherwise the new window is just shown.
    if (QMdiArea* area = mdiArea())
        area->addSubWindow(janela);
    janela->show();
}
