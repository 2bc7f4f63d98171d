#pragma once

#include <QString>

// The desktop program started from the menu, with no TUVRA.ini anywhere and
// no TUVRA_INI: the user's data goes to $XDG_DATA_HOME/tuvra/ and its
// TUVRA.ini to $XDG_CONFIG_HOME/tuvra/. An INI that exists, or that TUVRA_INI
// names, is left alone: the connection reports what is wrong with it.
namespace PrimeiraExecucao {

enum class Resultado {
    NadaAFazer,  // an INI was found, or TUVRA_INI names one
    IniGravado,  // the data folder already held databases: only the INI was written
    PastaCriada, // new databases and the INI that names them
    Falhou,      // nothing was written; see `erro`
};

// The data folder it uses: $XDG_DATA_HOME/tuvra/.
QString pastaDados();

Resultado preparar(QString* erro);

} // namespace PrimeiraExecucao
