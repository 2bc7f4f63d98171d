#pragma once

#include "works/DmIAG.h"

// The element rows of a phonogram (under its negative id while it is being inserted).
class TDmFonogramaIAG : public TDmIAG
{
public:
    explicit TDmFonogramaIAG(QSqlDatabase db = {}) : TDmIAG(LadoIAG::Fonograma, std::move(db)) {}
};
