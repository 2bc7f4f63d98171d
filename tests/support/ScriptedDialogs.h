#pragma once

#include "core/Dialogs.h"

#include <QList>
#include <QQueue>
#include <QString>
#include <optional>

// Test double of the dialog seam: records every message and question, and
// answers questions and file dialogs from a script. Installs itself for its
// lifetime. An unscripted question answers "No" and is recorded all the same,
// so a test sees that it was asked.
//
// Strict: when it goes away, an error message the test never read (through
// shown(), texts(), lastText() or clear()) and a scripted answer or file
// nobody asked for fail the running test, so an error cannot pass unseen.
class ScriptedDialogs final : public Dialogs
{
public:
    struct Shown
    {
        QString caption;
        QString text;
        Icon icon;
        bool question;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void answerNext(bool yes) { m_answers.enqueue(yes); }
    void chooseNextFile(const QString& path) { m_files.enqueue(path); }

    const QList<Shown>& shown() const
    {
        m_read = m_shown.size();
        return m_shown;
    }
    // Texts of everything shown, in order.
    QStringList texts() const;
    QString lastText() const
    {
        m_read = m_shown.size();
        return m_shown.isEmpty() ? QString() : m_shown.last().text;
    }
    // Whether the last save dialog was to ask its own question about an
    // existing file; nothing when no save dialog was opened.
    std::optional<bool> saveDialogAsksOverwrite() const { return m_saveAsksOverwrite; }
    void clear()
    {
        m_shown.clear();
        m_read = 0;
    }

    // How a GoogleTest program records a failure; Qt Test programs need none.
    static void setFailureHandler(void (*handler)(const QString& message));

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool question(const QString& caption, const QString& text) override;
    QString openFileName(const QString& caption, const QString& folder, const QString& filter) override;
    QString saveFileName(const QString& caption, const QString& proposed, const QString& filter) override;
    QString saveFileNameNoOverwriteQuestion(const QString& caption, const QString& proposed,
                                            const QString& filter) override;
    QString existingFolder(const QString& caption, const QString& folder) override;

private:
    QString nextFile();

    QList<Shown> m_shown;
    mutable qsizetype m_read = 0;
    QQueue<bool> m_answers;
    QQueue<QString> m_files;
    std::optional<bool> m_saveAsksOverwrite;
    Dialogs* m_previous = nullptr;
};
