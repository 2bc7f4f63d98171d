#include "reference/FrmInstrumento.h"

#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "core/Sql.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QPalette>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Withdrawn instruments stay listed, greyed out, so the user sees why they can no longer be chosen.
class ModeloInstrumentos final : public QIdentityProxyModel
{
public:
    ModeloInstrumentos(TModeloLinhas* origem, QObject* parent) : QIdentityProxyModel(parent), m_origem(origem)
    {
        setSourceModel(origem);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if ((role == Qt::ForegroundRole || role == Qt::ToolTipRole) && retirado(index.row())) {
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Instrumento retirado da lista da associação");
            return QPalette().color(QPalette::Disabled, QPalette::Text);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    bool retirado(int linha) const
    {
        return linha >= 0 && linha < m_origem->rowCount() &&
               Sql::isSet(m_origem->linha(linha).value(QStringLiteral("is_deleted")));
    }

    TModeloLinhas* m_origem;
};

TfraIAEC* criaFrame(QWidget* pai, const QString& nome)
{
    auto* frame = new TfraIAEC(pai);
    frame->setObjectName(nome);
    return frame;
}

// Consultation: no insert, alter or delete can start.
void bloqueiaEdicao(TfraIAEC* frame)
{
    for (QToolButton* b : {frame->cmd_cad_novo, frame->cmd_cad_altera, frame->cmd_cad_exclui})
        b->setEnabled(false);
}

QGroupBox* painel(QWidget* pai, const QString& titulo, TfraIAEC* frame, QTableView* grade, TEditMaiusculo* nome)
{
    auto* grupo = new QGroupBox(titulo, pai);
    frame->setParent(grupo);
    grade->setParent(grupo);
    nome->setParent(grupo);
    auto* rotulo = new QLabel(QStringLiteral("Nome *"), grupo);
    rotulo->setBuddy(nome);
    nome->setEnabled(false);
    auto* barra = new QHBoxLayout;
    barra->addWidget(frame);
    barra->addStretch();
    auto* layout = new QVBoxLayout(grupo);
    layout->addLayout(barra);
    layout->addWidget(grade, 1);
    layout->addWidget(rotulo);
    layout->addWidget(nome);
    return grupo;
}

} // namespace

TfrmInstrumento::TfrmInstrumento(const Abertura& abertura, QWidget* parent) : TfrmFormBasico(abertura, parent)
{
    setupUi();
    m_grupos->setLinhas(m_dm.MostraDados());
    if (m_grupos->rowCount() > 0)
        DbgGrupo->setCurrentIndex(m_grupos->index(0, 0));
    grupoMudou();
}

void TfrmInstrumento::setupUi()
{
    setObjectName(QStringLiteral("frmInstrumento"));
    setWindowTitle(QStringLiteral("Instrumentos"));

    m_grupos = new TModeloLinhas(this);
    m_grupos->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")},
                          {QStringLiteral("ind_part_calc_musico_acomp_aux"),
                           QStringLiteral("Calcula Percent. de Músico Executante"),
                           {},
                           Qt::AlignCenter}});
    m_instrumentos = new TModeloLinhas(this);
    m_instrumentos->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")}});

    fraGrupo = criaFrame(corpo(), QStringLiteral("fraGrupo"));
    DbgGrupo = criaGradeLeitura(corpo(), QStringLiteral("DbgGrupo"), m_grupos);
    DbgGrupo->horizontalHeader()->resizeSection(0, 200);
    DbgGrupo->setMinimumSize(440, 320);
    txtNomeGrupo = new TEditMaiusculo(45, corpo());
    txtNomeGrupo->setObjectName(QStringLiteral("txtNomeGrupo"));

    fraInstrumento = criaFrame(corpo(), QStringLiteral("fraInstrumento"));
    DbgInstrumento =
        criaGradeLeitura(corpo(), QStringLiteral("DbgInstrumento"), new ModeloInstrumentos(m_instrumentos, this));
    DbgInstrumento->setMinimumSize(300, 320);
    txtNomeInstrumento = new TEditMaiusculo(45, corpo());
    txtNomeInstrumento->setObjectName(QStringLiteral("txtNomeInstrumento"));

    auto* layout = new QHBoxLayout(corpo());
    layout->addWidget(painel(corpo(), QStringLiteral("Grupos"), fraGrupo, DbgGrupo, txtNomeGrupo), 3);
    layout->addWidget(
        painel(corpo(), QStringLiteral("Instrumentos"), fraInstrumento, DbgInstrumento, txtNomeInstrumento), 2);

    bloqueiaEdicao(fraGrupo);
    bloqueiaEdicao(fraInstrumento);

    connect(DbgGrupo->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { protegido([this] { grupoMudou(); }); });
    connect(DbgInstrumento->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmInstrumento::instrumentoMudou);
}

void TfrmInstrumento::grupoMudou()
{
    bloqueiaEdicao(fraGrupo);
    p_Grupo_Load();
}

void TfrmInstrumento::p_Grupo_Load()
{
    const int linha = DbgGrupo->currentIndex().row();
    const QSqlRecord grupo = linha >= 0 ? m_grupos->linha(linha) : QSqlRecord();
    txtNomeGrupo->setText(grupo.value(QStringLiteral("nome")).toString());
    if (m_grupos->rowCount() == 0)
        return;
    m_instrumentos->setLinhas(m_dm.MostraInstrumentos(grupo.value(QStringLiteral("id_grupo_instrumento")).toInt()));
    if (m_instrumentos->rowCount() > 0)
        DbgInstrumento->setCurrentIndex(DbgInstrumento->model()->index(0, 0));
    instrumentoMudou();
}

void TfrmInstrumento::instrumentoMudou()
{
    bloqueiaEdicao(fraInstrumento);
    const int linha = DbgInstrumento->currentIndex().row();
    txtNomeInstrumento->setText(linha >= 0 ? m_instrumentos->linha(linha).value(QStringLiteral("nome")).toString()
                                           : QString());
}
