#pragma once

#include <QString>

// Where the program finds TUVRA.ini and what it keeps there.
namespace Configuracao {

// The environment variable TUVRA_INI when set (tests and the command-line
// tool use it), else TUVRA.ini beside the executable when it exists there,
// else $XDG_CONFIG_HOME/tuvra/TUVRA.ini. In both folders the name matches in
// any case.
QString caminhoIni();

inline QString nomeArquivoIni()
{
    return QStringLiteral("TUVRA.ini");
}
inline QString mensagemIniAusente()
{
    return QStringLiteral("Arquivo TUVRA.INI não encontrado!");
}

} // namespace Configuracao

// Reads (mode "L") or writes (mode "E") one value of TUVRA.ini; the mode is
// compared without regard to case and any other mode does nothing. Writing
// answers the value read back from the file. A missing file shows
// "Arquivo TUVRA.INI não encontrado!" and answers an empty string.
QString AcessaIni(const QString& modo, const QString& secao, const QString& chave, const QString& valor = {});
