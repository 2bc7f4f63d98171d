#pragma once

#include "works/FrmIAG.h"

// "Dados da IAG" of a phonogram, opened by the phonogram window on its current
// id (negative while it is being inserted), for Visualizacao unless the
// phonogram is being inserted or altered.
class TfrmFonogramaIAG : public TfrmIAG
{
public:
    explicit TfrmFonogramaIAG(QWidget* parent = nullptr) : TfrmIAG(LadoIAG::Fonograma, parent) {}

    int iId_Fono() const { return idDono(); }
    void setIId_Fono(int id) { setIdDono(id); }

    static void abreModal(QWidget* pai, int idFonograma, Operacao operacao)
    {
        TfrmIAG::abreModal(LadoIAG::Fonograma, pai, idFonograma, operacao);
    }
};
