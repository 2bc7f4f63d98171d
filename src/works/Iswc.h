#pragma once

#include <QString>

// The ISWC as the work window keeps it: up to 11 characters, never refused.
// Two helps on top: the printed form is stored compact, and a code of the
// right shape whose check digit is wrong can be pointed out.
namespace Iswc {

// "T-034.524.680-1" (the printed form) becomes "T0345246801"; any other text is returned as it is.
QString compacta(const QString& texto);
// True for "T" followed by ten digits whose last digit does not match the first nine.
bool digitoNaoConfere(const QString& texto);
// The hint shown beside the box when digitoNaoConfere.
inline QString avisoDigito()
{
    return QStringLiteral("Dígito verificador do ISWC não confere");
}

} // namespace Iswc
