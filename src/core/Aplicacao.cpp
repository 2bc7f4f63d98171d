#include "core/Aplicacao.h"

#include "core/Dialogs.h"
#include "core/Errors.h"

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const DatabaseError& error) {
        Dialogs::error(applicationDisplayName(), error.text());
    } catch (const std::exception& error) {
        Dialogs::error(applicationDisplayName(), QString::fromLocal8Bit(error.what()));
    }
    return false;
}
