#include "phonograms/InicioFonogramas.h"

#include "core/Clock.h"
#include "core/Dialogs.h"
#include "core/Utilitarios.h"
#include "phonograms/DmParametro.h"

void verificaAnoBase()
{
    const QString aviso = TDmParametro().avisoAnoBase(Clock::today());
    if (!aviso.isEmpty())
        Dialogs::warning(captionAtencao(), aviso);
}
