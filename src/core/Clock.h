#pragma once

#include <QDate>
#include <QDateTime>

// The program's notion of "now"; tests fix it so dates are deterministic.
class Clock
{
public:
    static QDateTime now();
    static QDate today() { return now().date(); }

    static void setFixed(const QDateTime& moment);
    static void reset();
};
