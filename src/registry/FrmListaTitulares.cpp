/*
 * A modal picker of holders. The filter box (code, text, and the Nome/Pseudônimo choice) feeds
 * Buscar, which asks a TdmListaTitulares for rows and puts them in the grid's model. Escolhe then
 * reads the current row into iIdTitular and iIdPseudo and accepts. pesquisa first calls
 * preparaPesquisa, which resets the choice, the model and the data module, and then runs the
 * dialog. done drops the data module and the searched flag however the dialog closes. m_pesquisado
 * links these steps: Escolhe does nothing until a search has run.
 */
#include "registry/FrmListaTitulares.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FrmFormBasico.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// Keeps only the digits of whatever is typed or pasted.
class ValidadorDigitos final : public QValidator
{
public:
    using QValidator::QValidator;

    // Never refuses input: the text is rebuilt from its ASCII digits and the cursor keeps its
    // place. Example: "12a3" with the cursor at 3 gives "123" with the cursor at 2. The check
    // below 128 also drops digits from other scripts.
    State validate(QString& texto, int& posicao) const override
    {
        QString digitos;
        int novaPosicao = 0;
        for (int i = 0; i < texto.size(); ++i) {
            if (texto.at(i).isDigit() && texto.at(i).unicode() < 128) {
                digitos += texto.at(i);
                if (i < posicao)
                    ++novaPosicao;
            }
        }
        texto = digitos;
        posicao = novaPosicao;
        return Acceptable;
    }
};

} // namespace

TfrmListaTitulares::TfrmListaTitulares(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

TfrmListaTitulares::~TfrmListaTitulares() = default;

using Formulario::nomeado;

void TfrmListaTitulares::setupUi()
{
    setObjectName(QStringLiteral("frmListaTitulares"));
    setWindowTitle(QStringLiteral("Listagem de Titulares"));
    // Removes the title bar's context help button.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro"), this), "grpFiltro");
    edCodigo = nomeado(new QLineEdit(filtro), "edCodigo");
    // The validator is parented to the box, so it is destroyed with it.
    edCodigo->setValidator(new ValidadorDigitos(edCodigo));
    // Ten digits at most, and the box is sized to show all of them.
    edCodigo->setMaxLength(10);
    edCodigo->setMaximumWidth(edCodigo->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
    txtFiltro = nomeado(new TEditMaiusculo(filtro), "txtFiltro");
    rdbNome = nomeado(new QRadioButton(QStringLiteral("Nome"), filtro), "rdbNome");
    rdbNome->setChecked(true);
    rdbPseudonimo = nomeado(new QRadioButton(QStringLiteral("Pseudônimo"), filtro), "rdbPseudonimo");
    btnBuscar = nomeado(new QPushButton(QStringLiteral("Buscar"), filtro), "btnBuscar");
    // Enter belongs to the boxes and the grid, never to a default button.
    btnBuscar->setAutoDefault(false);

    auto* grade = new QGridLayout(filtro);
    Formulario::campo(grade, 0, 0, QStringLiteral("Código"), edCodigo);
    grade->addWidget(rdbNome, 0, 1);
    grade->addWidget(rdbPseudonimo, 0, 2);
    grade->addWidget(txtFiltro, 1, 1, 1, 3);
    grade->addWidget(btnBuscar, 1, 4);
    grade->setColumnStretch(3, 1);

    // The model is owned by the dialog and outlives each search. Only its rows are replaced.
    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas(
        {{QStringLiteral("id_titular"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("nome_razao"), QStringLiteral("Titular")},
         {QStringLiteral("pseudonimo"), QStringLiteral("Pseudônimo")}});
    dbgTitulares = criaGradeLeitura(this, QStringLiteral("dbgTitulares"), m_modelo);
    // Only the code and holder columns get fixed widths; the pseudonym column keeps its default.
    dbgTitulares->horizontalHeader()->resizeSection(0, 80);
    dbgTitulares->horizontalHeader()->resizeSection(1, 330);
    dbgTitulares->setMinimumSize(640, 300);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(dbgTitulares, 1);

    // The button's search goes through protegido, while the Enter handlers below call Buscar
    // directly.
    connect(btnBuscar, &QPushButton::clicked, this, [this] { protegido([this] { Buscar(); }); });
    // Escolhe reads the grid's current row, not the index that was double-clicked.
    connect(dbgTitulares, &QTableView::doubleClicked, this, &TfrmListaTitulares::Escolhe);
    for (QRadioButton* radio : {rdbNome, rdbPseudonimo})
        connect(radio, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    // Enter in a box searches, then takes the first row found; in the grid it takes the current row.
    for (QWidget* caixa : std::initializer_list<QWidget*>{edCodigo, txtFiltro})
        TfrmFormBasico::aoEnter(caixa, [this] {
            Buscar();
            // When the search finds nothing, the user sees both Buscar's warning and then
            // Escolhe's "Selecione um titular!".
            Escolhe();
        });
    TfrmFormBasico::aoEnter(dbgTitulares, [this] { Escolhe(); });
    setTabOrder(edCodigo, rdbNome);
    setTabOrder(rdbNome, rdbPseudonimo);
    setTabOrder(rdbPseudonimo, txtFiltro);
    setTabOrder(txtFiltro, btnBuscar);
    setTabOrder(btnBuscar, dbgTitulares);
}

void TfrmListaTitulares::preparaPesquisa(int iTpTitular)
{
    iTp = iTpTitular;
    // Both answers start at 0, so a dialog closed without choosing reports nothing chosen.
    iIdTitular = 0;
    iIdPseudo = 0;
    // Each search session gets a fresh data module, because done releases the previous one.
    m_dm = std::make_unique<TdmListaTitulares>();
    m_pesquisado = false;
    m_modelo->setLinhas({});
}

int TfrmListaTitulares::pesquisa(int iTpTitular)
{
    preparaPesquisa(iTpTitular);
    return exec();
}

void TfrmListaTitulares::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Every time the picker appears, typing starts in the code box.
    edCodigo->setFocus();
}

void TfrmListaTitulares::done(int resultado)
{
    // However the picker closes, its data module goes with it.
    m_dm.reset();
    // After closing, Escolhe stays inert until the next search.
    m_pesquisado = false;
    QDialog::done(resultado);
}

void TfrmListaTitulares::Buscar()
{
    // The mode comes from the radio buttons. If neither is checked, the mode is 0.
    int filtro = rdbPseudonimo->isChecked() ? TdmListaTitulares::PorPseudonimo
                 : rdbNome->isChecked()     ? TdmListaTitulares::PorNome
                                            : 0;
    // Example: code and text both empty lists every holder of kind iTp, whatever radio is checked.
    if (txtFiltro->text().isEmpty() && edCodigo->text().isEmpty())
        filtro = TdmListaTitulares::Todos;
    // A typed code wins over the text.
    if (!edCodigo->text().trimmed().isEmpty())
        filtro = TdmListaTitulares::PorCodigo;
    // The mode can be 0 only when neither radio is checked and text was typed without a code.
    if (filtro == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um tipo de filtro!"));
        return;
    }
    // Recreates the data module if this method runs without a prior preparaPesquisa.
    if (!m_dm)
        m_dm = std::make_unique<TdmListaTitulares>();
    const QString texto = filtro == TdmListaTitulares::PorCodigo ? edCodigo->text() : txtFiltro->text();
    m_modelo->setLinhas(m_dm->MostraTitular(filtro, texto, iTp));
    m_pesquisado = true;
    // The first row is made current so that a following Escolhe picks it.
    if (m_modelo->rowCount() > 0) {
        dbgTitulares->setCurrentIndex(m_modelo->index(0, 0));
    } else {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro->setFocus();
    }
}

void TfrmListaTitulares::Escolhe()
{
    // Before any search, Enter in the grid or a double click does nothing.
    if (!m_pesquisado)
        return;
    if (m_modelo->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um titular!"));
        txtFiltro->setFocus();
        return;
    }
    // With no current row (-1), the first row is taken.
    const int linha = std::max(dbgTitulares->currentIndex().row(), 0);
    const TitularListado escolhido = TdmListaTitulares::registro(m_modelo->linha(linha));
    // Both answers come from the same line; the pseudonym id is whatever that line carries.
    iIdTitular = escolhido.idTitular;
    iIdPseudo = escolhido.idPseudonimo;
    accept();
}
