/*
 * Puts phonogram-window messages in front of the user through Dialogs, as errors, warnings or a
 * yes/no question.
 */
#include "phonograms/AvisoFonograma.h"

#include "core/Dialogs.h"

void mostraAvisos(const QList<AvisoFonograma>& avisos)
{
    for (const AvisoFonograma& a : avisos) {
        if (a.tipo == AvisoFonograma::Tipo::Erro)
            Dialogs::error(a.titulo, a.texto);
        else
            Dialogs::warning(a.titulo, a.texto);
    }
}

bool pergunta(const AvisoFonograma& pergunta)
{
    return Dialogs::ask(pergunta.titulo, pergunta.texto);
}
