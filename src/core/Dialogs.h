#pragma once

#include <QString>

// The one seam through which every message box, question and file dialog
// passes. Windows and data modules never call QMessageBox or QFileDialog
// directly: production installs the Qt implementation, tests a scripted one,
// the command-line tool one that writes to stderr.
class Dialogs
{
public:
    enum class Icon { Information, Warning, Error, Question };

    virtual ~Dialogs() = default;

    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // Yes/No question with the buttons "Sim" and "Não"; true means Yes.
    virtual bool question(const QString& caption, const QString& text) = 0;
    // File dialogs answer an empty string when the user cancels.
    virtual QString openFileName(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) = 0;
    // A save dialog that does not ask about an existing file, for a caller
    // that asks its own question when it is about to write: the user is asked once.
    virtual QString saveFileNameNoOverwriteQuestion(const QString& caption, const QString& proposed,
                                                    const QString& filter)
    {
        return saveFileName(caption, proposed, filter);
    }
    virtual QString existingFolder(const QString& caption, const QString& folder) = 0;

    // The installed implementation; a silent one until something is installed.
    static Dialogs& instance();
    // Installs `dialogs` (not owned) and returns the previous one; nullptr restores the silent default.
    static Dialogs* install(Dialogs* dialogs);

    static void information(const QString& caption, const QString& text)
    {
        instance().message(caption, text, Icon::Information);
    }
    static void warning(const QString& caption, const QString& text)
    {
        instance().message(caption, text, Icon::Warning);
    }
    static void error(const QString& caption, const QString& text) { instance().message(caption, text, Icon::Error); }
    static bool ask(const QString& caption, const QString& text) { return instance().question(caption, text); }
};

// The caption most of the program's messages carry.
inline QString captionAtencao()
{
    return QStringLiteral("Atenção");
}
