/*
 * Two start-up steps that report problems instead of stopping. verificaAnoBase shows the text
 * TDmParametro gives for today's date, if any. descartaFonogramasTemporarios shows the message of
 * a DatabaseError, and any other exception passes to the caller.
 */
#include "phonograms/InicioFonogramas.h"

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Utilitarios.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/DmParametro.h"

void verificaAnoBase()
{
    // A non-empty text from avisoAnoBase is the only thing that raises the warning, and the caller
    // goes on either way.
    const QString aviso = TDmParametro().avisoAnoBase(Clock::today());
    if (!aviso.isEmpty())
        Dialogs::warning(captionAtencao(), aviso);
}

void descartaFonogramasTemporarios()
{
    try {
        TDmDadosFonograma().DescartaTemporarios();
    } catch (const DatabaseError& erro) {
        Dialogs::error(captionAtencao(), erro.text());
    }
}
