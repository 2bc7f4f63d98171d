#pragma once

#include "works/DmObraTitular.h"

#include <optional>

class QLabel;
class QLineEdit;

// The holder whose code is typed in `codigo`, on the work side, with pseudonym
// `idPseudonimo` (0: the holder's principal one); its name goes to `nome` as
// "NOME (PSEUDÔNIMO)". A blank code, a code that is no number and a holder not
// found are said (the last also clears both controls); "0" answers none quietly.
std::optional<TitularObra> localizaTitularObra(TDmObraTitular& dm, QLineEdit* codigo, QLabel* nome, int idPseudonimo);
