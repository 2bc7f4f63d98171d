/*
 * Answers the fixed moment while one is set, and the system's current time otherwise; reset clears
 * the fixed moment.
 */
#include "core/Clock.h"

namespace {
QDateTime fixedMoment;
}

QDateTime Clock::now()
{
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment)
{
    fixedMoment = moment;
}

void Clock::reset()
{
    fixedMoment = QDateTime();
}
