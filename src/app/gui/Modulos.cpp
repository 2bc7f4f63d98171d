/*
 * Wires every subsystem into the shared start-up objects. registraModulos fills the window
 * catalogue with one factory per menu-entry object name and assigns each step of EtapasInicio. It
 * also installs cross-layer hooks through static registration functions: the Jet converter, the
 * person detail windows, the phonogram recalculation and the IAG data window. The catalogue only
 * stores factories; a window is built later, with the Abertura that opened it. Registering the
 * same entry name twice keeps the last factory, because QHash::insert replaces the earlier one.
 */
#include "Modulos.h"

#include "core/Versao.h"
#include "export/FrmExportaFono.h"
#include "maintenance/FrmBackupRestore.h"
#include "maintenance/FrmHistoricoModificacoes.h"
#include "phonograms/DmFonogramaTitular.h"
#include "phonograms/FrmAutoCorrecao.h"
#include "phonograms/FrmBwFonograma.h"
#include "phonograms/FrmConfiguracaoInicial.h"
#include "phonograms/FrmParametro.h"
#include "phonograms/InicioFonogramas.h"
#include "reference/DmSincronizacaoInstrumentos.h"
#include "reference/JanelasReferencia.h"
#include "registry/FrmBwPessoa.h"
#include "registry/FrmColetivo.h"
#include "registry/FrmContato.h"
#include "registry/FrmDadosPessoa.h"
#include "registry/FrmDePara.h"
#include "registry/FrmEndereco.h"
#include "registry/FrmPseudonimo.h"
#include "registry/FrmTelefone.h"
#include "registry/InicioRegistro.h"
#include "reports/FrmBwIsrc.h"
#include "reports/FrmRelFonoPeriodo.h"
#include "store/FrmImportaJet.h"
#include "store/FrmValidaVersao.h"
#include "works/FrmBwObra.h"
#include "works/FrmBwPoutPorrit.h"
#include "works/FrmDadosObra.h"
#include "works/FrmObraIAG.h"

void registraModulos(CatalogoJanelas& catalogo, EtapasInicio& etapas)
{
    // Each subsystem adds its windows and start-up steps here as it is built.

    // People and producer parameters
    catalogo.registra(QStringLiteral("mnuTitular"),
                      [](const Abertura& abertura) { return new TfrmBwPessoa(abertura); });
    // Each factory returns a new subwindow built from the Abertura, and the catalogue's caller
    // decides where it goes.
    catalogo.registra(QStringLiteral("mnuParametros"),
                      [](const Abertura& abertura) { return new TfrmParametro(abertura); });

    // Collectives and the person merge
    catalogo.registra(QStringLiteral("mnuColetivo"),
                      [](const Abertura& abertura) { return new TfrmColetivo(abertura); });
    catalogo.registra(QStringLiteral("mnuDePara"), [](const Abertura& abertura) { return new TfrmDePara(abertura); });

    // Each step is a free function or a static member stored in a std::function; the start-up
    // skips any step left unset here.
    etapas.configuracaoInicial = &TfrmConfiguracaoInicial::executa;
    etapas.verificaAnoBase = &verificaAnoBase;
    etapas.musicoPadrao = &garanteMusicoPadrao;
    etapas.percentual = &Tfrm_AutoCorrecao::executa;
    etapas.atualizaBanco = &TfrmValidaVersao::executa;
    etapas.limpaTemporarios = &descartaFonogramasTemporarios;
    // Databases of the Windows releases are converted at the first connection.
    BancoJet::registraConversor(&TfrmImportaJet::executa);

    // Holder details, opened by the person window's buttons, and the reference tables
    using Detalhe = TfrmDadosPessoa::Detalhe;
    // Each detail kind is mapped to a creator function, which TfrmDadosPessoa uses when that
    // detail's button is pressed.
    TfrmDadosPessoa::registraDetalhe(Detalhe::Pseudonimo, &criaPseudonimo);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Endereco, &criaEndereco);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Telefone, &criaTelefone);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Contato, &criaContato);
    // The reference-table windows register themselves into the same catalogue through their own
    // function.
    registraJanelasReferencia(catalogo);
    // Phonogram recalculation is handed to the instrument sync as a function pointer, so the sync
    // calls TDmFonogramaTitular::RecalculaFonogramas without naming it itself.
    TDmSincronizacaoInstrumentos::registraRecalculo(&TDmFonogramaTitular::RecalculaFonogramas);

    // Backup and restore, version history
    catalogo.registra(QStringLiteral("mnuCopiaSeguranca"),
                      [](const Abertura& abertura) { return new TfrmBackupRestore(abertura); });
    // Also opened by the start-up, with no version highlighted.
    catalogo.registra(QStringLiteral("mnuHistoricoVersoes"), [](const Abertura& abertura) {
        // The third argument "-1" is the value that stands for no highlighted version.
        return new TfrmHistoricoModificacoes(abertura, Versao::nomeProduto(), QStringLiteral("-1"));
    });
    // Reports
    catalogo.registra(QStringLiteral("mnuRelIsrc"), [](const Abertura& abertura) { return new TfrmBwIsrc(abertura); });
    catalogo.registra(QStringLiteral("mnuRelFonoPeriodo"),
                      [](const Abertura& abertura) { return new TFrmRelFonoPeriodo(abertura); });
    // Export to the association
    catalogo.registra(QStringLiteral("mnuExportacao"),
                      [](const Abertura& abertura) { return new TfrmExportaFono(abertura); });
    // Works
    catalogo.registra(QStringLiteral("mnuObra"), [](const Abertura& abertura) { return new TfrmBwObra(abertura); });
    // Medleys
    catalogo.registra(QStringLiteral("mnuPoutPourrit"),
                      [](const Abertura& abertura) { return new TfrmBwPoutPorrit(abertura); });
    // The works data window opens the IAG window through this hook, as a modal dialog.
    TfrmDadosObra::registraDadosIAG(&TFrmObraIAG::abreModal);
    // Phonograms
    catalogo.registra(QStringLiteral("mnuFonograma"),
                      [](const Abertura& abertura) { return new TfrmBwFonograma(abertura); });
}
