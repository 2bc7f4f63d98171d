#pragma once

#include "core/CatalogoJanelas.h"

// Every subsystem's windows and start-up steps, in one list.
void registraModulos(CatalogoJanelas& catalogo, EtapasInicio& etapas);
