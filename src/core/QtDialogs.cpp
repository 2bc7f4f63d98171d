/*
 * Implements Dialogs with Qt message boxes and file dialogs, each parented to the currently active
 * window and with Portuguese button captions. Every call runs modally and returns only after the
 * user answers.
 */
#include "core/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information:
        return QMessageBox::Information;
    case Dialogs::Icon::Warning:
        return QMessageBox::Warning;
    case Dialogs::Icon::Error:
        return QMessageBox::Critical;
    case Dialogs::Icon::Question:
        return QMessageBox::Question;
    }
    // Reached only for a value outside the listed enumerators.
    return QMessageBox::NoIcon;
}

} // namespace

QWidget* QtDialogs::parentWindow()
{
    // Null when no window of the application is active; the dialog then has no parent.
    return QApplication::activeWindow();
}

void QtDialogs::message(const QString& caption, const QString& text, Icon icon)
{
    // A single button with a fixed "OK" caption replaces the standard buttons.
    QMessageBox box(toQt(icon), caption, text, QMessageBox::NoButton, parentWindow());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool QtDialogs::question(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parentWindow());
    QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    // Enter answers Sim and Esc answers Não, so the result is true only when Sim was chosen.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

QString QtDialogs::openFileName(const QString& caption, const QString& folder, const QString& filter)
{
    // An empty string when the user cancels.
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

QString QtDialogs::saveFileName(const QString& caption, const QString& proposed, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, proposed, filter);
}

QString QtDialogs::saveFileNameNoOverwriteQuestion(const QString& caption, const QString& proposed,
                                                   const QString& filter)
{
    // Qt asks nothing about an existing file, so the caller decides what happens to it.
    return QFileDialog::getSaveFileName(parentWindow(), caption, proposed, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtDialogs::existingFolder(const QString& caption, const QString& folder)
{
    // An empty string when the user cancels.
    return QFileDialog::getExistingDirectory(parentWindow(), caption, folder);
}
