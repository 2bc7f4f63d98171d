/*
 * Stands in for the program's dialogs during tests: construction installs it, and destruction puts
 * the previous handler back. Messages and questions are recorded in m_shown, while answers and
 * file names come from queues the test fills, and an empty queue gives "no" or an empty name. At
 * destruction it reports error messages shown after the last texts() call, and any answers or
 * files never asked for, through the failure handler, QTest::qFail or qFatal, in that order of
 * preference.
 */
#include "ScriptedDialogs.h"

#include <QStringList>
#include <QTest>

namespace {
void (*failureHandler)(const QString&) = nullptr;
}

void ScriptedDialogs::setFailureHandler(void (*handler)(const QString& message))
{
    failureHandler = handler;
}

ScriptedDialogs::ScriptedDialogs()
{
    m_previous = Dialogs::install(this);
}

ScriptedDialogs::~ScriptedDialogs()
{
    Dialogs::install(m_previous);
    QStringList problems;
    for (qsizetype i = m_read; i < m_shown.size(); ++i) {
        if (m_shown.at(i).icon == Icon::Error)
            problems << QStringLiteral("error message nobody read: \"%1\"").arg(m_shown.at(i).text);
    }
    for (bool answer : std::as_const(m_answers))
        problems << QStringLiteral("scripted answer nobody asked for: %1")
                        .arg(answer ? QStringLiteral("Sim") : QStringLiteral("Não"));
    for (const QString& file : std::as_const(m_files))
        problems << QStringLiteral("scripted file nobody asked for: %1").arg(file);
    if (problems.isEmpty())
        return;
    const QString message = problems.join(u'\n');
    if (failureHandler)
        failureHandler(message);
    else if (QTest::currentTestFunction())
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    else
        qFatal("%s", qPrintable(message));
}

QStringList ScriptedDialogs::texts() const
{
    // Marks every entry shown so far as read, so the destructor reports only errors that appear
    // after this call.
    m_read = m_shown.size();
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
    // Records whether the last save prompt was one that asks before overwriting.
    m_saveAsksOverwrite = true;
    return nextFile();
}

QString ScriptedDialogs::saveFileNameNoOverwriteQuestion(const QString&, const QString&, const QString&)
{
    m_saveAsksOverwrite = false;
    return nextFile();
}

QString ScriptedDialogs::existingFolder(const QString&, const QString&)
{
    return nextFile();
}
