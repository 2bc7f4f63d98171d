/*
 * Compares, sums and formats authorship shares by first turning each one into whole hundredths
 * with llround, so shares typed with two decimals compare exactly.
 */
#include "works/PercentualAutoral.h"

#include <QLocale>
#include <cmath>

namespace PercentualAutoral {

qint64 centesimos(double percentual)
{
    // Example: 25.1 * 100 is not exactly 2510 as a double, but llround gives 2510.
    return std::llround(percentual * 100.0);
}

bool acimaDoMaximo(double percentual, double maximo)
{
    return centesimos(percentual) > centesimos(maximo);
}

bool totalAcimaDeCem(double percentual, const QList<double>& outros)
{
    qint64 total = centesimos(percentual);
    for (const double outro : outros)
        total += centesimos(outro);
    // 100 % is 10000 hundredths.
    return total > 100 * 100;
}

double soma(const QList<double>& percentuais)
{
    qint64 total = 0;
    for (const double p : percentuais)
        total += centesimos(p);
    return double(total) / 100.0;
}

QString formata(double percentual)
{
    return QLocale().toString(double(centesimos(percentual)) / 100.0, 'f', 2) + u'%';
}

} // namespace PercentualAutoral
