#include "works/FrmListaObras.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmListaObras::TfrmListaObras(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

TfrmListaObras::~TfrmListaObras() = default;

void TfrmListaObras::setupUi()
{
    setObjectName(QStringLiteral("frmListaObras"));
    setWindowTitle(QStringLiteral("Listagem de Obras"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    auto* filtro = new QGroupBox(QStringLiteral("Filtro"), this);
    filtro->setObjectName(QStringLiteral("grpFiltro"));
    txtFiltro = new TEditMaiusculo(filtro);
    txtFiltro->setObjectName(QStringLiteral("txtFiltro"));
    rdbCodigo = new QRadioButton(QStringLiteral("Código"), filtro);
    rdbCodigo->setObjectName(QStringLiteral("rdbCodigo"));
    rdbTitulo = new QRadioButton(QStringLiteral("Título"), filtro);
    rdbTitulo->setObjectName(QStringLiteral("rdbTitulo"));
    rdbTitulo->setChecked(true);
    btnBuscar = new QPushButton(QStringLiteral("Buscar"), filtro);
    btnBuscar->setObjectName(QStringLiteral("btnBuscar"));
    // Enter belongs to the box and the grid, never to a default button.
    btnBuscar->setAutoDefault(false);
    auto* grade = new QGridLayout(filtro);
    grade->addWidget(txtFiltro, 0, 0, 1, 3);
    grade->addWidget(btnBuscar, 0, 3);
    grade->addWidget(rdbCodigo, 1, 0);
    grade->addWidget(rdbTitulo, 1, 1);
    grade->setColumnStretch(2, 1);

    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas({{QStringLiteral("cod_obra"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("titulo_original"), QStringLiteral("Título")}});
    dbgObras = criaGradeLeitura(this, QStringLiteral("dbgObras"), m_modelo);
    dbgObras->horizontalHeader()->resizeSection(0, 80);
    dbgObras->setMinimumSize(560, 300);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(dbgObras, 1);

    connect(btnBuscar, &QPushButton::clicked, this, [this] { protegido([this] { btnBuscarClick(); }); });
    connect(dbgObras, &QTableView::doubleClicked, this, &TfrmListaObras::Escolhe);
    for (QRadioButton* radio : {rdbCodigo, rdbTitulo})
        connect(radio, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    txtFiltro->installEventFilter(this);
    dbgObras->installEventFilter(this);
}

void TfrmListaObras::preparaPesquisa()
{
    m_codigo = 0;
    m_dm = std::make_unique<TdmListaObras>();
    m_pesquisado = false;
    m_modelo->setLinhas({});
}

int TfrmListaObras::pesquisa()
{
    preparaPesquisa();
    return exec();
}

void TfrmListaObras::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtFiltro->setFocus();
}

void TfrmListaObras::done(int resultado)
{
    // However the picker closes, its data module goes with it.
    m_dm.reset();
    m_pesquisado = false;
    QDialog::done(resultado);
}

bool TfrmListaObras::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this, watched] {
                if (watched == dbgObras)
                    Escolhe();
                else
                    btnBuscarClick();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmListaObras::btnBuscarClick()
{
    int filtro = rdbCodigo->isChecked()   ? TdmListaObras::PorCodigo
                 : rdbTitulo->isChecked() ? TdmListaObras::PorTitulo
                                          : 0;
    if (filtro == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um tipo de filtro!"));
        return;
    }
    if (txtFiltro->text().isEmpty()) {
        filtro = TdmListaObras::Todas;
    } else if (filtro == TdmListaObras::PorCodigo) {
        bool numero = false;
        txtFiltro->text().trimmed().toLongLong(&numero);
        if (!numero) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Código Inválido !"));
            txtFiltro->setFocus();
            return;
        }
    }
    if (!m_dm)
        m_dm = std::make_unique<TdmListaObras>();
    const Linhas linhas = m_dm->MostraObra(filtro, txtFiltro->text());
    // The grid is bound to the list by the first search that finds rows; from then on it shows every result.
    if (m_pesquisado || !linhas.isEmpty())
        m_modelo->setLinhas(linhas);
    if (linhas.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro->setFocus();
        return;
    }
    m_pesquisado = true;
    dbgObras->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmListaObras::Escolhe()
{
    if (!m_pesquisado)
        return;
    if (m_modelo->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione uma Obra!"));
        txtFiltro->setFocus();
        return;
    }
    const int linha = std::max(dbgObras->currentIndex().row(), 0);
    m_codigo = m_modelo->linha(linha).value(QStringLiteral("id_obra")).toInt();
    accept();
}
