#pragma once

#include <QList>
#include <QString>

// Authorship shares are percentages typed with two decimals but stored as
// doubles; sums of them drift (25,1 + 25,1 + 25,1 + 24,7 is a hair over 100 in
// doubles). Every comparison of shares therefore runs in whole hundredths.
namespace PercentualAutoral {

qint64 centesimos(double percentual);
// A share above the category's maximum (equality is accepted).
bool acimaDoMaximo(double percentual, double maximo);
// The share plus the others above 100 (exactly 100 is accepted).
bool totalAcimaDeCem(double percentual, const QList<double>& outros);
// The sum, rounded to hundredths.
double soma(const QList<double>& percentuais);
// "#,0.00%": thousands grouped, two decimals, a literal percent sign; the value is not multiplied.
QString formata(double percentual);

} // namespace PercentualAutoral
