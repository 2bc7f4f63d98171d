#pragma once

#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Linhas.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

// The values of one column of a data module's rows, as text, in order.
inline QStringList valores(const Linhas& linhas, const QString& campo)
{
    QStringList lista;
    for (const QSqlRecord& r : linhas)
        lista << r.value(campo).toString();
    return lista;
}

// Base of a data-module test: a fresh database made by the real schema, the
// clock stopped at agora() and the user "JOANA", so stamps are known values.
// A data module built without a connection works on this database.
class FixtureDados : public testing::Test
{
protected:
    FixtureDados()
    {
        Clock::setFixed(agora());
        CurrentUser::setOverride(usuario());
    }
    ~FixtureDados() override
    {
        Clock::reset();
        CurrentUser::setOverride({});
    }

    static QDateTime agora() { return QDateTime(QDate(2026, 2, 3), QTime(4, 5, 6)); }
    static QString usuario() { return QStringLiteral("JOANA"); }
    // How the stamp columns hold agora().
    static QString agoraGravado() { return agora().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

    QSqlDatabase db() { return m_banco.db(); }

    TempDatabase m_banco;
};
