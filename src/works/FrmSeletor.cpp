/*
 * Builds the shared picker dialog from a Descricao and holds the chosen key. pesquisa resets the
 * key, asks the subclass for a fresh data module, and empties the grid before running the modal
 * loop. A subclass's Escolhe ends that loop through escolhe, which stores the key and accepts.
 * Every close passes through done, which calls libera before Qt closes the dialog.
 */
#include "works/FrmSeletor.h"

#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FrmFormBasico.h"
#include "core/GradeLeitura.h"
#include "core/Protegido.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Formulario;

TfrmSeletor::TfrmSeletor(const Descricao& descricao, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(descricao.nome));
    setWindowTitle(descricao.titulo);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro"), this), "grpFiltro");
    m_txtFiltro = nomeado(new TEditMaiusculo(filtro), "txtFiltro");
    m_rdbCodigo = nomeado(new QRadioButton(QStringLiteral("Código"), filtro), "rdbCodigo");
    m_rdbTitulo = nomeado(new QRadioButton(QStringLiteral("Título"), filtro), "rdbTitulo");
    m_rdbTitulo->setChecked(true);
    m_btnBuscar = nomeado(new QPushButton(QStringLiteral("Buscar"), filtro), "btnBuscar");
    // Enter belongs to the box and the grid, never to a default button.
    m_btnBuscar->setAutoDefault(false);
    auto* grade = new QGridLayout(filtro);
    // With escolhasEmCima, the radio buttons take row 0 and the box and button take row 1;
    // otherwise the two rows swap.
    const int linhaEscolhas = descricao.escolhasEmCima ? 0 : 1;
    grade->addWidget(m_txtFiltro, 1 - linhaEscolhas, 0, 1, 3);
    grade->addWidget(m_btnBuscar, 1 - linhaEscolhas, 3);
    grade->addWidget(m_rdbCodigo, linhaEscolhas, 0);
    grade->addWidget(m_rdbTitulo, linhaEscolhas, 1);
    grade->setColumnStretch(2, 1);

    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas(descricao.colunas);
    m_grade = criaGradeLeitura(this, QString::fromLatin1(descricao.nomeGrade), m_modelo);
    // The first column starts 80 pixels wide.
    m_grade->setColumnWidth(0, 80);
    m_grade->setMinimumSize(descricao.tamanhoGrade);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(m_grade, 1);

    // The button and the double click run inside protegido, while the Enter handlers below call
    // Buscar and Escolhe directly.
    connect(m_btnBuscar, &QPushButton::clicked, this, [this] { protegido([this] { Buscar(); }); });
    connect(m_grade, &QTableView::doubleClicked, this, [this] { protegido([this] { Escolhe(); }); });
    for (QRadioButton* radio : {m_rdbCodigo, m_rdbTitulo})
        connect(radio, &QRadioButton::clicked, m_txtFiltro, [this] { m_txtFiltro->setFocus(); });
    TfrmFormBasico::aoEnter(m_txtFiltro, [this] { Buscar(); });
    TfrmFormBasico::aoEnter(m_grade, [this] { Escolhe(); });
}

TfrmSeletor::~TfrmSeletor() = default;

void TfrmSeletor::preparaPesquisa()
{
    // Codigo stays 0 unless escolhe runs, so a picker closed without a choice answers 0.
    m_codigo = 0;
    reinicia();
    m_modelo->setLinhas({});
}

int TfrmSeletor::pesquisa()
{
    preparaPesquisa();
    return exec();
}

void TfrmSeletor::escolhe(int chave)
{
    m_codigo = chave;
    accept();
}

int TfrmSeletor::linhaAtual() const
{
    // With no current index the row is -1, which is raised to 0.
    return std::max(m_grade->currentIndex().row(), 0);
}

void TfrmSeletor::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The filter box takes focus each time the dialog is shown, after Qt's own show handling has
    // run.
    m_txtFiltro->setFocus();
}

void TfrmSeletor::done(int resultado)
{
    // However the picker closes, its data module goes with it.
    libera();
    QDialog::done(resultado);
}
