/*
 * Implements the medley picker on the shared picker dialog. The constructor describes a two-column
 * grid, with the code right-aligned and the title beside it, and puts the filter choices above the
 * box. Buscar turns the checked choice and the typed text into a filter for the data module's
 * MostraObra and fills the grid. Escolhe takes the current row's medley id and closes. reinicia
 * creates the data module for each search and libera drops it when the dialog closes, so Buscar
 * recreates it when it is missing.
 */
#include "works/FrmListaPoutPourrit.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"
#include "works/CodigoPoutPorrit.h"

#include <QRadioButton>
#include <QTableView>

TfrmListaPoutPourrit::TfrmListaPoutPourrit(QWidget* parent)
    : TfrmSeletor({"frmListaPoutPourrit",
                   QStringLiteral("Listagem de Pout-Pourrit"),
                   "dbgPoutPorrit",
                   {{QStringLiteral("cod_poutporrit"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("nome"), QStringLiteral("Título")}},
                   QSize(520, 280),
                   true},
                  parent)
{}

TfrmListaPoutPourrit::~TfrmListaPoutPourrit() = default;

void TfrmListaPoutPourrit::reinicia()
{
    m_dm = std::make_unique<TdmListaPoutPorrit>();
}

void TfrmListaPoutPourrit::libera()
{
    m_dm.reset();
}

void TfrmListaPoutPourrit::Buscar()
{
    if (!rdbCodigo()->isChecked() && !rdbTitulo()->isChecked()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um tipo de filtro!"));
        return;
    }
    const QString texto = txtFiltro()->text();
    int filtro = rdbCodigo()->isChecked() ? TdmListaPoutPorrit::PorCodigo : TdmListaPoutPorrit::PorNome;
    if (texto.trimmed().isEmpty())
        filtro = TdmListaPoutPorrit::Todos;
    // A code that is no number is refused here rather than searched.
    if (filtro == TdmListaPoutPorrit::PorCodigo && !codigoDecimal(texto)) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Digite apenas números!"));
        txtFiltro()->setFocus();
        return;
    }
    // Covers a Buscar after libera has dropped the module, or one that did not go through
    // pesquisa.
    if (!m_dm)
        m_dm = std::make_unique<TdmListaPoutPorrit>();
    modelo()->setLinhas(m_dm->MostraObra(filtro, texto));
    // The first row becomes current and the grid takes focus, so a following Enter chooses it at
    // once.
    if (modelo()->rowCount() > 0) {
        grade()->setCurrentIndex(modelo()->index(0, 0));
        grade()->setFocus();
    } else {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro()->setFocus();
    }
}

void TfrmListaPoutPourrit::Escolhe()
{
    if (modelo()->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um Pout-Pourrit!"));
        return;
    }
    // linhaAtual falls back to row 0 when no cell is current. The grid cannot be empty here,
    // because of the check above.
    escolhe(TdmListaPoutPorrit::idPoutPorrit(modelo()->linha(linhaAtual())));
}
