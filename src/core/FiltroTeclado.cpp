/*
 * Routes the whole application's keyboard events to the window that holds the target control.
 * Shortcut overrides go to that window's editing frames, which may claim the key for their
 * shortcuts; key presses go to a TfrmFormBasico window's FormKeyDown.
 */
#include "core/FiltroTeclado.h"

#include "core/FraIAEC.h"
#include "core/FrmFormBasico.h"
#include "core/JanelaDoControle.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {
// A guarded pointer turns null if the filter is destroyed, so a later instala() can install a new
// one.
QPointer<FiltroTeclado> instalado;
}

void FiltroTeclado::instala()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Nothing is done before an application exists, or while the filter already belongs to this
    // application.
    if (!app || (instalado && instalado->parent() == app))
        return;
    instalado = new FiltroTeclado(app);
    app->installEventFilter(instalado);
}

bool FiltroTeclado::eventFilter(QObject* alvo, QEvent* event)
{
    const QEvent::Type tipo = event->type();
    if ((tipo != QEvent::KeyPress && tipo != QEvent::ShortcutOverride) || !alvo->isWidgetType())
        return false;
    auto* controle = static_cast<QWidget*>(alvo);
    QWidget* janela = janelaDoControle(controle);
    if (!janela)
        return false;
    auto* tecla = static_cast<QKeyEvent*>(event);
    if (tipo == QEvent::ShortcutOverride) {
        // The first frame that claims the key wins, and the override is filtered so the shortcut
        // runs.
        for (TfraIAEC* frame : janela->findChildren<TfraIAEC*>()) {
            if (frame->reservaAtalho(controle, tecla))
                return true;
        }
        return false;
    }
    if (auto* form = qobject_cast<TfrmFormBasico*>(janela))
        return form->FormKeyDown(controle, tecla);
    return false;
}
