#pragma once

#include "works/DmIAG.h"

// The element rows of a work.
class TDmObraIAG : public TDmIAG
{
public:
    explicit TDmObraIAG(QSqlDatabase db = {}) : TDmIAG(LadoIAG::Obra, std::move(db)) {}
};
