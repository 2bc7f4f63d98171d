#include "registry/InicioRegistro.h"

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
        Dialogs::instance().message(QString(), erro.text(), Dialogs::Icon::Information);
    }
    Dialogs::warning(QStringLiteral("Musico Padrão"),
                     QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    Termination::request();
    throw SilentAbort();
}
