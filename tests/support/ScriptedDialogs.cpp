#include "ScriptedDialogs.h"

#include <QStringList>

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(m_previous);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& entry : m_shown)
        result << entry.text;
    return result;
}

void ScriptedDialogs::message(const QString& caption, const QString& text, Icon icon)
{
    m_shown.append({caption, text, icon, false});
}

bool ScriptedDialogs::question(const QString& caption, const QString& text)
{
    m_shown.append({caption, text, Icon::Question, true});
    return m_answers.isEmpty() ? false : m_answers.dequeue();
}

QString ScriptedDialogs::nextFile()
{
    return m_files.isEmpty() ? QString() : m_files.dequeue();
}

QString ScriptedDialogs::openFileName(const QString&, const QString&, const QString&)
{
    return nextFile();
}

QString ScriptedDialogs::saveFileName(const QString&, const QString&, const QString&)
{
    return nextFile();
}

QString ScriptedDialogs::existingFolder(const QString&, const QString&)
{
    return nextFile();
}
