/*
 * Turns typed text into an int only when, once trimmed, it is a plain decimal integer with an
 * optional leading sign.
 */
#include "works/CodigoPoutPorrit.h"

std::optional<int> codigoDecimal(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        // A lone "+" or "-" does not count as a sign, so it fails as a non-digit.
        const bool sinal = i == 0 && (c == u'-' || c == u'+') && t.size() > 1;
        if (!sinal && !(c >= u'0' && c <= u'9'))
            return std::nullopt;
    }
    bool ok = false;
    // Digits past the int range make toInt fail, so "99999999999" answers nothing.
    const int valor = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return valor;
}
