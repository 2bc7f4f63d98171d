#pragma once

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"

#include <exception>

// Runs an event handler's work so that no exception goes back into Qt's
// widget code (built without exception support, which would leave its
// internal state half-unwound). An operation that showed its own message
// ends silently; any other error is shown in the default error box with its
// own text, as the database gave it.
template <typename Trabalho> void protegido(Trabalho&& trabalho)
{
    try {
        trabalho();
    } catch (const SilentAbort&) {
    } catch (const DatabaseError& erro) {
        Dialogs::error(TAplicacao::titulo(), erro.text());
    } catch (const std::exception& erro) {
        Dialogs::error(TAplicacao::titulo(), QString::fromLocal8Bit(erro.what()));
    }
}
