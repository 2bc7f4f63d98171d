#pragma once

#include <QString>
#include <stdexcept>

// Thrown by an operation that has already shown its own message and must stop.
// The application's event dispatcher swallows it.
class SilentAbort : public std::exception
{
public:
    const char* what() const noexcept override { return "silent abort"; }
};

// A database error no caller handles; the application shows its text in the
// default error box.
class DatabaseError : public std::runtime_error
{
public:
    explicit DatabaseError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};
