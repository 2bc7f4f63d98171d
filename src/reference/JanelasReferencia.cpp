/*
 * Fills the window catalogue with the reference-table windows, each keyed by the name of the menu
 * action that opens it. Four windows have classes of their own, while the six consultation tables
 * share TfrmTabelaReferencia, built with the table it shows. Each registered factory takes the
 * opening parameters and answers a new window.
 */
#include "reference/JanelasReferencia.h"

#include "core/CatalogoJanelas.h"
#include "reference/FrmInstruPendentes.h"
#include "reference/FrmInstrumento.h"
#include "reference/FrmSincronizacaoInstrumentos.h"
#include "reference/FrmSociedade.h"
#include "reference/FrmTabelaReferencia.h"

void registraJanelasReferencia(CatalogoJanelas& catalogo)
{
    catalogo.registra(QStringLiteral("mnuSociedade"), [](const Abertura& a) { return new TfrmSociedade(a); });
    catalogo.registra(QStringLiteral("mnuInstrumento"), [](const Abertura& a) { return new TfrmInstrumento(a); });
    catalogo.registra(QStringLiteral("mnuSincronizar"),
                      [](const Abertura& a) { return new TfrmSincronizacaoInstrumentos(a); });
    catalogo.registra(QStringLiteral("mnuInstrumentosPendentes"),
                      [](const Abertura& a) { return new TfrmInstruPendentes(a); });
    // Action names pair one to one with tables, so a new consultation window is added as one more
    // pair here.
    const QList<QPair<QString, TabelaReferencia>> consultas = {
        {QStringLiteral("mnuCategoria"), TabelaReferencia::Categoria},
        {QStringLiteral("mnuGenero"), TabelaReferencia::Genero},
        {QStringLiteral("mnuPais"), TabelaReferencia::Pais},
        {QStringLiteral("mnuTipoMidia"), TabelaReferencia::TipoMidia},
        {QStringLiteral("mnuUf"), TabelaReferencia::Uf},
        {QStringLiteral("mnuAgregadora"), TabelaReferencia::Agregadora},
    };
    for (const auto& [acao, tabela] : consultas) {
        // The init-capture copies the table into each lambda, because a structured binding cannot
        // be captured by name before C++20.
        catalogo.registra(acao, [tabela = tabela](const Abertura& a) { return new TfrmTabelaReferencia(tabela, a); });
    }
}
