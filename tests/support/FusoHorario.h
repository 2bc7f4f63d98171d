#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

// Runs a block under another local time zone (the process's TZ), and puts the
// previous one back. America/Sao_Paulo, the users' own, moved its clocks
// forward at midnight: a local midnight of those days does not exist.
class FusoHorario
{
public:
    explicit FusoHorario(const char* zona) : m_havia(qEnvironmentVariableIsSet("TZ")), m_anterior(qgetenv("TZ"))
    {
        qputenv("TZ", zona);
        tzset();
    }
    ~FusoHorario()
    {
        if (m_havia)
            qputenv("TZ", m_anterior);
        else
            qunsetenv("TZ");
        tzset();
    }
    FusoHorario(const FusoHorario&) = delete;
    FusoHorario& operator=(const FusoHorario&) = delete;

    static constexpr const char* saoPaulo = "America/Sao_Paulo";

private:
    bool m_havia;
    QByteArray m_anterior;
};
