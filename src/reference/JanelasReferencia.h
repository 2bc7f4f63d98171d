#pragma once

class CatalogoJanelas;

// The windows of the reference tables, by the menu entries that open them:
// "mnuSociedade", "mnuCategoria", "mnuGenero", "mnuInstrumento", "mnuPais",
// "mnuTipoMidia", "mnuUf", "mnuAgregadora".
void registraJanelasReferencia(CatalogoJanelas& catalogo);
