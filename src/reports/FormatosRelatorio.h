#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

// How the reports print codes, dates and numbers.
namespace FormatosRelatorio {

// CC-RRR-YY-NNNNN from the stored twelve characters.
QString isrc(const QString& codigo);
// dd/MM/yyyy; empty for no date.
QString data(const QDate& data);
// The stored percentage with a decimal comma and no trailing zeros.
QString percentual(const QVariant& valor);

} // namespace FormatosRelatorio
