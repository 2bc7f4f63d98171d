#include "core/Aplicacao.h"

#include "core/Dialogs.h"
#include "core/Errors.h"

namespace {
QString tituloAplicacao = QStringLiteral("ISRC");
}

QString TAplicacao::titulo()
{
    return tituloAplicacao;
}

void TAplicacao::setTitulo(const QString& titulo)
{
    tituloAplicacao = titulo;
}

TAplicacao::TAplicacao(int& argc, char** argv) : QApplication(argc, argv) {}

bool TAplicacao::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const SilentAbort&) {
    } catch (const DatabaseError& error) {
        Dialogs::error(titulo(), error.text());
    } catch (const std::exception& error) {
        Dialogs::error(titulo(), QString::fromLocal8Bit(error.what()));
    }
    return false;
}
