/*
 * Shows instrument groups and their instruments as two read-only list-and-edit parts. Each part is
 * a ControladorListaEdicao fed by a Ganchos object whose reader lambda queries TDmInstrumento. The
 * instruments' reader depends on the key of the current group, and ligaDetalhe makes the
 * instruments list a detail of the groups list. A proxy model placed over the instruments' model
 * greys out withdrawn instruments and gives them a tooltip, without changing any other data.
 */
#include "reference/FrmInstrumento.h"

#include "core/ControladorListaEdicao.h"
#include "core/EditMaiusculo.h"
#include "core/Formulario.h"
#include "core/FraIAEC.h"
#include "core/GradeLeitura.h"
#include "core/ModeloLinhas.h"
#include "core/Protegido.h"
#include "core/Sql.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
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
        // Only the foreground and tooltip roles are changed, and only for withdrawn rows; every
        // other role passes straight to the source model.
        if ((role == Qt::ForegroundRole || role == Qt::ToolTipRole) && retirado(index.row())) {
            if (role == Qt::ToolTipRole)
                return QStringLiteral("Instrumento retirado da lista da associação");
            // Uses the text colour of the default palette's Disabled group, so the row looks like
            // a disabled item.
            return QPalette().color(QPalette::Disabled, QPalette::Text);
        }
        return QIdentityProxyModel::data(index, role);
    }

private:
    bool retirado(int linha) const
    {
        // Rows outside the source model, such as row -1 of an invalid index, count as not
        // withdrawn.
        return linha >= 0 && linha < m_origem->rowCount() && TDmInstrumento::retirado(m_origem->linha(linha));
    }

    TModeloLinhas* m_origem;
};

} // namespace

// Both lists are read-only: the hooks only read and show.
class TfrmInstrumento::Ganchos final : public GanchosListaEdicao
{
public:
    // nome is a reference to the form's pointer member, because the hooks are built in the
    // constructor's initializer list, before setupUi creates the edit.
    Ganchos(std::function<Linhas()> ler, TEditMaiusculo*& nome) : m_ler(std::move(ler)), m_nome(nome) {}

    Linhas lerLinhas() override { return m_ler(); }
    // Only the name is shown; the save hook returns no key, the delete hook reports failure, and
    // there are no fields to clear.
    void carregaCampos(const QSqlRecord& linha) override { m_nome->carrega(TDmInstrumento::nome(linha)); }
    void limpaCampos() override {}
    QVariant gravaRegistro(Operacao, const QVariant&) override { return {}; }
    bool excluiRegistro(const QVariant&) override { return false; }

private:
    std::function<Linhas()> m_ler;
    TEditMaiusculo*& m_nome;
};

TfrmInstrumento::TfrmInstrumento(const Abertura& abertura, QWidget* parent)
    : TfrmFormBasico(abertura, parent),
      m_ganchosGrupo(std::make_unique<Ganchos>([this] { return m_dm.MostraDados(); }, txtNomeGrupo)),
      m_ganchosInstrumento(std::make_unique<Ganchos>(
          [this] {
              const QVariant grupo = m_grupos->chaveAtual();
              // The lambda reads m_grupos when it is called, not when it is built; with no current
              // group the key is invalid and the list comes back empty.
              return grupo.isValid() ? m_dm.MostraInstrumentos(grupo.toInt()) : Linhas();
          },
          txtNomeInstrumento))
{
    setupUi();
    // setupUi must run first, because it sets m_grupos, which the instruments' reader
    // dereferences.
    m_grupos->MostraDados();
}

TfrmInstrumento::~TfrmInstrumento() = default;

void TfrmInstrumento::setupUi()
{
    setObjectName(QStringLiteral("frmInstrumento"));
    setWindowTitle(QStringLiteral("Instrumentos"));

    // Builds one titled group holding a controller in consultation mode and a 45-character
    // upper-case name edit, and returns both.
    const auto parte = [this](const QString& titulo, Ganchos& ganchos, const QString& chave,
                              const ControladorListaEdicao::Nomes& nomes, const QString& nomeCampo,
                              TEditMaiusculo*& nome) {
        auto* grupo = new QGroupBox(titulo, corpo());
        auto* lista = new ControladorListaEdicao(ganchos, chave, grupo, nomes);
        lista->setConsulta(true);
        // Writing through the reference fills txtNomeGrupo or txtNomeInstrumento, the same members
        // the Ganchos objects hold.
        nome = new TEditMaiusculo(45, lista->painel());
        nome->setObjectName(nomeCampo);
        auto* layout = new QGridLayout(lista->painel());
        layout->setContentsMargins(0, 0, 0, 0);
        Formulario::campo(layout, 0, 0, QStringLiteral("Nome *"), nome);
        return std::pair{grupo, lista};
    };
    auto [grupos, listaGrupos] =
        parte(QStringLiteral("Grupos"), *m_ganchosGrupo, QStringLiteral("id_grupo_instrumento"),
              {QStringLiteral("fraGrupo"), QStringLiteral("DbgGrupo"), QStringLiteral("pnlGrupo")},
              QStringLiteral("txtNomeGrupo"), txtNomeGrupo);
    auto [instrumentos, listaInstrumentos] =
        parte(QStringLiteral("Instrumentos"), *m_ganchosInstrumento, QStringLiteral("id_instrumento"),
              {QStringLiteral("fraInstrumento"), QStringLiteral("DbgInstrumento"), QStringLiteral("pnlInstrumento")},
              QStringLiteral("txtNomeInstrumento"), txtNomeInstrumento);
    m_grupos = listaGrupos;
    m_instrumentos = listaInstrumentos;
    fraGrupo = m_grupos->frame();
    DbgGrupo = m_grupos->grade();
    fraInstrumento = m_instrumentos->frame();
    DbgInstrumento = m_instrumentos->grade();

    m_grupos->modelo()->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")},
                                    {QStringLiteral("ind_part_calc_musico_acomp_aux"),
                                     QStringLiteral("Calcula Percent. de Músico Executante"),
                                     {},
                                     Qt::AlignCenter}});
    m_instrumentos->modelo()->setColunas({{QStringLiteral("nome"), QStringLiteral("Nome")}});
    // The presentation wraps the instruments' own model, so the grey colour follows the rows
    // currently loaded into that model.
    m_instrumentos->setApresentacao(new ModeloInstrumentos(m_instrumentos->modelo(), this));
    DbgGrupo->setMinimumSize(440, 320);
    DbgInstrumento->setMinimumSize(300, 320);
    m_grupos->ligaDetalhe(m_instrumentos);

    auto* layout = new QHBoxLayout(corpo());
    // The groups part gets three fifths of the width and the instruments part two fifths.
    layout->addWidget(grupos, 3);
    layout->addWidget(instrumentos, 2);
}
