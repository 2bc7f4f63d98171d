#pragma once

#include <QMdiSubWindow>
#include <QWidget>

// The window a control lives in: its MDI child window when it has one (an MDI
// child is not a top-level window to Qt), its top-level window otherwise.
inline QWidget* janelaDoControle(QWidget* controle)
{
    QWidget* w = controle;
    while (w && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(w))
        w = w->parentWidget();
    return w;
}
