#pragma once

class CatalogoJanelas;

// The windows of the reference tables, by the menu entries that open them:
// "mnuSociedade", "mnuCategoria", "mnuGenero", "mnuInstrumento", "mnuPais",
// "mnuTipoMidia", "mnuUf", "mnuAgregadora", and the instrument synchronization
// with its pending instruments: "mnuSincronizar", "mnuInstrumentosPendentes".
void registraJanelasReferencia(CatalogoJanelas& catalogo);
