#include "works/Iswc.h"

#include <QRegularExpression>

namespace Iswc {

QString compacta(const QString& texto)
{
    static const QRegularExpression impresso(QStringLiteral("^T-(\\d{3})\\.(\\d{3})\\.(\\d{3})-(\\d)$"));
    const QRegularExpressionMatch m = impresso.match(texto);
    if (!m.hasMatch())
        return texto;
    return u'T' + m.captured(1) + m.captured(2) + m.captured(3) + m.captured(4);
}

bool digitoNaoConfere(const QString& texto)
{
    static const QRegularExpression compacto(QStringLiteral("^T\\d{10}$"));
    if (!compacto.match(texto).hasMatch())
        return false;
    // The "T" weighs 1; digit i (1 to 9) weighs i; the check digit completes a multiple of 10.
    int soma = 1;
    for (int i = 1; i <= 9; ++i)
        soma += i * texto.at(i).digitValue();
    const int esperado = (10 - soma % 10) % 10;
    return texto.at(10).digitValue() != esperado;
}

} // namespace Iswc
