/*
 * Creates the default musician at start-up when it is missing; a database error ends start-up
 * rather than returning to the caller.
 */
#include "registry/InicioRegistro.h"

#include "core/AvisoGravacao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Termination.h"
#include "registry/DmDadosPessoa.h"

void garanteMusicoPadrao(int codKemoMusico)
{
    TDmDadosPessoa dm({}, codKemoMusico);
    try {
        if (dm.ExisteMusicoPadrao())
            return;
        dm.IncluiMusicoPadrao();
        return;
    } catch (const DatabaseError& erro) {
        avisaGravacaoRecusada(QStringLiteral("Musico Padrão"), erro);
    }
    // Reached only through the catch, once the error has been shown.
    Termination::request();
    throw SilentAbort();
}
