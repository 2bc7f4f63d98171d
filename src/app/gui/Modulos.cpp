#include "Modulos.h"

#include "phonograms/DmParametro.h"
#include "phonograms/FrmConfiguracaoInicial.h"
#include "phonograms/FrmParametro.h"
#include "registry/DmDadosPessoa.h"
#include "registry/FrmBwPessoa.h"

void registraModulos(CatalogoJanelas& catalogo, EtapasInicio& etapas)
{
    // Each subsystem adds its windows and start-up steps here as it is built.

    // People and producer parameters
    catalogo.registra(QStringLiteral("mnuTitular"),
                      [](const Abertura& abertura) { return new TfrmBwPessoa(abertura); });
    catalogo.registra(QStringLiteral("mnuParametros"),
                      [](const Abertura& abertura) { return new TfrmParametro(abertura); });
    etapas.configuracaoInicial = &TfrmConfiguracaoInicial::executa;
    etapas.verificaAnoBase = &TDmParametro::verificaAnoBase;
    etapas.musicoPadrao = &TDmDadosPessoa::garanteMusicoPadrao;
}
