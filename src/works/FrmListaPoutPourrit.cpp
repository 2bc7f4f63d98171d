#include "works/FrmListaPoutPourrit.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "works/CodigoPoutPorrit.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

TfrmListaPoutPourrit::TfrmListaPoutPourrit(QWidget* parent) : QDialog(parent)
{
    setupUi();
}

TfrmListaPoutPourrit::~TfrmListaPoutPourrit() = default;

void TfrmListaPoutPourrit::setupUi()
{
    setObjectName(QStringLiteral("frmListaPoutPourrit"));
    setWindowTitle(QStringLiteral("Listagem de Pout-Pourrit"));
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
    // Enter belongs to the filter and the grid, never to a default button.
    btnBuscar->setAutoDefault(false);
    auto* grade = new QGridLayout(filtro);
    grade->addWidget(rdbCodigo, 0, 0);
    grade->addWidget(rdbTitulo, 0, 1);
    grade->addWidget(txtFiltro, 1, 0, 1, 3);
    grade->addWidget(btnBuscar, 1, 3);
    grade->setColumnStretch(2, 1);

    m_modelo = new TModeloLinhas(this);
    m_modelo->setColunas(
        {{QStringLiteral("cod_poutporrit"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
         {QStringLiteral("nome"), QStringLiteral("Título")}});
    dbgPoutPorrit = criaGradeLeitura(this, QStringLiteral("dbgPoutPorrit"), m_modelo);
    dbgPoutPorrit->setColumnWidth(0, 80);
    dbgPoutPorrit->setMinimumSize(520, 280);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(filtro);
    layout->addWidget(dbgPoutPorrit, 1);

    connect(btnBuscar, &QPushButton::clicked, this, [this] { protegido([this] { Buscar(); }); });
    connect(dbgPoutPorrit, &QTableView::doubleClicked, this, &TfrmListaPoutPourrit::Escolhe);
    for (QRadioButton* radio : {rdbCodigo, rdbTitulo})
        connect(radio, &QRadioButton::clicked, txtFiltro, [this] { txtFiltro->setFocus(); });
    txtFiltro->installEventFilter(this);
    dbgPoutPorrit->installEventFilter(this);
}

void TfrmListaPoutPourrit::preparaPesquisa()
{
    m_codigo = 0;
    m_dm = std::make_unique<TdmListaPoutPorrit>();
    m_modelo->setLinhas({});
}

int TfrmListaPoutPourrit::pesquisa()
{
    preparaPesquisa();
    return exec();
}

void TfrmListaPoutPourrit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    txtFiltro->setFocus();
}

void TfrmListaPoutPourrit::done(int resultado)
{
    // However the picker closes, its data module goes with it.
    m_dm.reset();
    QDialog::done(resultado);
}

bool TfrmListaPoutPourrit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            protegido([this, watched] {
                if (watched == dbgPoutPorrit)
                    Escolhe();
                else
                    Buscar();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmListaPoutPourrit::Buscar()
{
    if (!rdbCodigo->isChecked() && !rdbTitulo->isChecked()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um tipo de filtro!"));
        return;
    }
    const QString texto = txtFiltro->text();
    int filtro = rdbCodigo->isChecked() ? TdmListaPoutPorrit::PorCodigo : TdmListaPoutPorrit::PorNome;
    if (texto.trimmed().isEmpty())
        filtro = TdmListaPoutPorrit::Todos;
    // A code that is no number is refused here rather than searched.
    if (filtro == TdmListaPoutPorrit::PorCodigo && !codigoDecimal(texto)) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        txtFiltro->setFocus();
        return;
    }
    if (!m_dm)
        m_dm = std::make_unique<TdmListaPoutPorrit>();
    m_modelo->setLinhas(m_dm->MostraObra(filtro, texto));
    if (m_modelo->rowCount() > 0) {
        dbgPoutPorrit->setCurrentIndex(m_modelo->index(0, 0));
        dbgPoutPorrit->setFocus();
    } else {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro->setFocus();
    }
}

void TfrmListaPoutPourrit::Escolhe()
{
    if (m_modelo->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um Pout-Pourrit!"));
        return;
    }
    const int linha = std::max(dbgPoutPorrit->currentIndex().row(), 0);
    m_codigo = m_modelo->linha(linha).value(QStringLiteral("id_poutporrit")).toInt();
    accept();
}
