#pragma once

#include "core/Aplicacao.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/Termination.h"

#include <QObject>
#include <exception>

// Runs an event handler's work so that no exception goes back into Qt's
// widget code (built without exception support, which would leave its
// internal state half-unwound). An operation that showed its own message
// ends silently; any other error is shown in the default error box with its
// own text, as the database gave it. Without TUVRA.ini the program ends.
template <typename Trabalho> void protegido(Trabalho&& trabalho)
{
    try {
        trabalho();
    } catch (const SilentAbort&) {
    } catch (const IniAusente& erro) {
        Dialogs::information(captionAtencao(), erro.text());
        Termination::request();
    } catch (const DatabaseError& erro) {
        Dialogs::error(TAplicacao::titulo(), erro.text());
    } catch (const std::exception& erro) {
        Dialogs::error(TAplicacao::titulo(), QString::fromLocal8Bit(erro.what()));
    }
}

// Connects a signal to a member function run through protegido(), so a
// handler that reaches the database cannot forget the protection. The
// handler may take fewer arguments than the signal carries, as with connect().
template <typename Emissor, typename Sinal, typename Receptor, typename R, typename... Args>
QMetaObject::Connection conectaProtegido(Emissor* emissor, Sinal sinal, Receptor* receptor,
                                         R (Receptor::*metodo)(Args...))
{
    return QObject::connect(emissor, sinal, receptor,
                            [receptor, metodo](Args... args) { protegido([&] { (receptor->*metodo)(args...); }); });
}
