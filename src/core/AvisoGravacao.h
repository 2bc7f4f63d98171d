#pragma once

#include "core/Dialogs.h"
#include "core/Errors.h"

// The message every register shows when a save did not reach the database.
inline QString mensagemErroGravar()
{
    return QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !");
}

// A save the database refused: first its own text in a plain box, then the
// common warning under `caption` (the window's caption), so a locked
// database or a full disk does not read like bad input.
inline void avisaGravacaoRecusada(const QString& caption, const DatabaseError& erro)
{
    Dialogs::instance().message(QString(), erro.text(), Dialogs::Icon::Information);
    Dialogs::warning(caption, mensagemErroGravar());
}

// The common warning alone, for the registers that show only that box.
inline void avisaGravacaoRecusada(const QString& caption)
{
    Dialogs::warning(caption, mensagemErroGravar());
}
