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

// A save or delete aimed at one row found it gone (another window or
// workstation deleted it). Thrown inside the write's transaction, so the
// guard undoes everything the save had written before it noticed.
class RegistroExcluido : public DatabaseError
{
public:
    RegistroExcluido() : DatabaseError(mensagem()) {}
    static QString mensagem()
    {
        return QStringLiteral("Este registro foi excluído por outra janela ou estação.");
    }
};

// TUVRA.ini is missing: nothing can be opened. Whoever handles it shows the
// text and asks the program to end.
class IniAusente : public DatabaseError
{
public:
    using DatabaseError::DatabaseError;
};

// A window's own message followed by the database's reason, so a locked
// database or a full disk does not read like a refusal.
inline QString comMotivo(const QString& mensagem, const DatabaseError& erro)
{
    return mensagem + QStringLiteral("\n\n") + erro.text();
}
