#pragma once

#include <QApplication>
#include <QIcon>

// The desktop program's application object. Errors that escape an event
// handler end here instead of ending the process: a SilentAbort is dropped
// (its operation has already spoken), any other error is shown in the
// default error box with its own text, and the program carries on.
class TAplicacao final : public QApplication
{
public:
    TAplicacao(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application's title, the caption of the default error box: "ISRC"
    // until the start-up puts the main window's caption there.
    static QString titulo();
    static void setTitulo(const QString& titulo);

    // The program's own icon, drawn rather than shipped: the main window and
    // every child window carry it instead of the toolkit's logo.
    static QIcon icone();
};
