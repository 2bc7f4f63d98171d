#pragma once

#include "core/Dialogs.h"

class QWidget;

// The dialog seam as the user sees it: Qt message boxes with Portuguese
// buttons and the desktop's file dialogs.
class QtDialogs final : public Dialogs
{
public:
    void message(const QString& caption, const QString& text, Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) override;
    QString saveFileNameNoOverwriteQuestion(const QString& caption, const QString& proposed,
                                            const QString& filter) override;
    QString existingFolder(const QString& caption, const QString& folder) override;

private:
    static QWidget* parentWindow();
};
