#pragma once

class QAction;
class QAbstractButton;
class QWidget;

// What opened a window: the menu action, the toolbar button and/or the
// window that asked for it. The window keeps them disabled while it is open,
// so at most one window of each kind exists.
struct Abertura
{
    QAction* acao = nullptr;
    QAbstractButton* botao = nullptr;
    QWidget* janela = nullptr;
    // The collecting office's code of the default musician, for the windows that need it.
    int codKemoMusico = 0;
};
