#include "Modulos.h"

void registraModulos(CatalogoJanelas& catalogo, EtapasInicio& etapas)
{
    // Each subsystem adds its windows and start-up steps here as it is built.
    Q_UNUSED(catalogo);
    Q_UNUSED(etapas);
}
