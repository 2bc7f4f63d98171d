#pragma once

#include "works/FrmIAG.h"

// "Dados da IAG" of a work, opened by the work window's button on the work's id.
class TFrmObraIAG : public TfrmIAG
{
public:
    explicit TFrmObraIAG(QWidget* parent = nullptr) : TfrmIAG(LadoIAG::Obra, parent) {}

    int Id_Obra() const { return idDono(); }
    void setId_Obra(int id) { setIdDono(id); }

    // The work window re-reads the work's element rows after this returns.
    static void abreModal(QWidget* pai, int idObra) { TfrmIAG::abreModal(LadoIAG::Obra, pai, idObra); }
};
