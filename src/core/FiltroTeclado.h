#pragma once

#include <QObject>

// The one application-wide key filter: every key press and shortcut override
// goes to the window of the control it is aimed at (its editing frames first,
// then the window's Enter handling), instead of one filter per window and
// per frame seeing every event of the program.
class FiltroTeclado final : public QObject
{
public:
    // Installs the filter on the running application once; later calls do nothing.
    static void instala();

protected:
    bool eventFilter(QObject* alvo, QEvent* event) override;

private:
    explicit FiltroTeclado(QObject* parent) : QObject(parent) {}
};
