/*
 * Searches works by code or title and picks one, on TfrmSeletor with a grid of code and title.
 * reinicia creates the data module and libera drops it, and Buscar creates it again if it is
 * missing. Buscar checks the filter, runs MostraObra and fills the grid, while Escolhe hands the
 * selected row's work id to escolhe only after a search has found rows.
 */
#include "works/FrmListaObras.h"

#include "core/Dialogs.h"
#include "core/EditMaiusculo.h"

#include <QRadioButton>
#include <QTableView>

TfrmListaObras::TfrmListaObras(QWidget* parent)
    : TfrmSeletor({"frmListaObras",
                   QStringLiteral("Listagem de Obras"),
                   "dbgObras",
                   {{QStringLiteral("cod_obra"), QStringLiteral("Código"), {}, Qt::AlignRight | Qt::AlignVCenter},
                    {QStringLiteral("titulo_original"), QStringLiteral("Título")}},
                   QSize(560, 300),
                   false},
                  parent)
{}

TfrmListaObras::~TfrmListaObras() = default;

void TfrmListaObras::reinicia()
{
    m_dm = std::make_unique<TdmListaObras>();
    m_pesquisado = false;
}

void TfrmListaObras::libera()
{
    m_dm.reset();
    m_pesquisado = false;
}

void TfrmListaObras::Buscar()
{
    // 0 means neither filter button is checked.
    int filtro = rdbCodigo()->isChecked()   ? TdmListaObras::PorCodigo
                 : rdbTitulo()->isChecked() ? TdmListaObras::PorTitulo
                                            : 0;
    if (filtro == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione um tipo de filtro!"));
        return;
    }
    const QString texto = txtFiltro()->text();
    // Empty text lists every work, whichever filter is chosen.
    if (texto.isEmpty()) {
        filtro = TdmListaObras::Todas;
    } else if (filtro == TdmListaObras::PorCodigo) {
        bool numero = false;
        // The code must read as an integer once trimmed: " 123 " passes, "12A" is refused, though
        // the untrimmed text is what gets searched.
        texto.trimmed().toLongLong(&numero);
        if (!numero) {
            Dialogs::warning(captionAtencao(), QStringLiteral("Código Inválido !"));
            txtFiltro()->setFocus();
            return;
        }
    }
    if (!m_dm)
        m_dm = std::make_unique<TdmListaObras>();
    const Linhas linhas = m_dm->MostraObra(filtro, texto);
    // The grid is bound to the list by the first search that finds rows; from then on it shows every result.
    if (m_pesquisado || !linhas.isEmpty())
        modelo()->setLinhas(linhas);
    if (linhas.isEmpty()) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Nenhum registro encontrado!"));
        txtFiltro()->setFocus();
        return;
    }
    m_pesquisado = true;
    grade()->setCurrentIndex(modelo()->index(0, 0));
}

void TfrmListaObras::Escolhe()
{
    // Before any search has found rows there is nothing to pick, so the call does nothing.
    if (!m_pesquisado)
        return;
    // A later search that found nothing has emptied the bound grid.
    if (modelo()->rowCount() == 0) {
        Dialogs::warning(captionAtencao(), QStringLiteral("Selecione uma Obra!"));
        txtFiltro()->setFocus();
        return;
    }
    escolhe(TdmListaObras::idObra(modelo()->linha(linhaAtual())));
}
