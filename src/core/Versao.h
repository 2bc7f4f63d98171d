#pragma once

#include <QString>

// Program-wide names fixed at build time.
namespace Versao {

inline QString sistema()
{
    return QStringLiteral("2.1.03");
}
inline QString nomeProduto()
{
    return QStringLiteral("TUVRA for Windows");
}
// The default musician's code at the collecting office.
constexpr int codKemoMusico = 14132870;

} // namespace Versao
