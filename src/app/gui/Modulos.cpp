#include "Modulos.h"

#include "export/FrmExportaFono.h"
#include "phonograms/DmParametro.h"
#include "phonograms/FrmConfiguracaoInicial.h"
#include "phonograms/FrmParametro.h"
#include "reference/JanelasReferencia.h"
#include "registry/DmDadosPessoa.h"
#include "registry/FrmBwPessoa.h"
#include "registry/FrmColetivo.h"
#include "registry/FrmContato.h"
#include "registry/FrmDadosPessoa.h"
#include "registry/FrmDePara.h"
#include "registry/FrmEndereco.h"
#include "registry/FrmPseudonimo.h"
#include "registry/FrmTelefone.h"

void registraModulos(CatalogoJanelas& catalogo, EtapasInicio& etapas)
{
    // Each subsystem adds its windows and start-up steps here as it is built.

    // People and producer parameters
    catalogo.registra(QStringLiteral("mnuTitular"),
                      [](const Abertura& abertura) { return new TfrmBwPessoa(abertura); });
    catalogo.registra(QStringLiteral("mnuParametros"),
                      [](const Abertura& abertura) { return new TfrmParametro(abertura); });

    // Collectives and the person merge
    catalogo.registra(QStringLiteral("mnuColetivo"),
                      [](const Abertura& abertura) { return new TfrmColetivo(abertura); });
    catalogo.registra(QStringLiteral("mnuDePara"), [](const Abertura& abertura) { return new TfrmDePara(abertura); });

    etapas.configuracaoInicial = &TfrmConfiguracaoInicial::executa;
    etapas.verificaAnoBase = &TDmParametro::verificaAnoBase;
    etapas.musicoPadrao = &TDmDadosPessoa::garanteMusicoPadrao;

    // Holder details, opened by the person window's buttons, and the reference tables
    using Detalhe = TfrmDadosPessoa::Detalhe;
    TfrmDadosPessoa::registraDetalhe(Detalhe::Pseudonimo, &criaPseudonimo);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Endereco, &criaEndereco);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Telefone, &criaTelefone);
    TfrmDadosPessoa::registraDetalhe(Detalhe::Contato, &criaContato);
    registraJanelasReferencia(catalogo);

    // Export to the association
    catalogo.registra(QStringLiteral("mnuExportacao"),
                      [](const Abertura& abertura) { return new TfrmExportaFono(abertura); });
}
