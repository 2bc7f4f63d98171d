/*
 * Turns stored ISRC codes, dates and percentages into the text the reports print.
 */
#include "FormatosRelatorio.h"

#include <QRegularExpression>
#include <utility>

QString FormatosRelatorio::isrc(const QString& codigo)
{
    const QString c = codigo.trimmed();
    QString formatado = c.left(2);
    // Dashes appear only as far as the code reaches: four characters give CC-RR, twelve give the
    // full form.
    for (const auto& [inicio, tamanho] : {std::pair{2, 3}, std::pair{5, 2}, std::pair{7, 5}}) {
        if (c.size() > inicio)
            formatado += u'-' + c.mid(inicio, tamanho);
    }
    return formatado;
}

QString FormatosRelatorio::data(const QDate& data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString FormatosRelatorio::percentual(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    // Eight decimals, then trailing zeros and a bare point go: 12.5 gives 12,5 and 100 gives 100.
    return QString::number(valor.toDouble(), 'f', 8)
        .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
        .replace(u'.', u',');
}
