#pragma once

#include "core/FrmFormBasico.h"
#include "works/DmDadosPoutPorrit.h"

class QLineEdit;
class QPushButton;
class TEditMaiusculo;
class TfraIAEC;

// "Dados do Pout-Pourrit": one medley's name and work code. A new medley gets
// its code when it is first saved and then opens its works window at once.
class TfrmDadosPoutPorrit : public TfrmFormBasico
{
    Q_OBJECT

public:
    TfrmDadosPoutPorrit(const Abertura& abertura = {}, int idPoutPorrit = 0, QWidget* parent = nullptr);

    // The medley shown; 0 for a new one until its first save has committed.
    int iId_PoutPorrit = 0;

protected:
    void aoMostrar() override;

private:
    void setupUi();
    // Opens the works window of the medley.
    void btnObrasClick();
    // Shows the stored medley (blank when it is gone).
    void carregaCampos();
    void mostra(const PoutPorrit& poutPorrit);
    bool FormGrava();
    void FormDeleta();
    void FormCancela();
    void FormLock(bool editando);

    TfraIAEC* fraDadosPoutPorrit = nullptr;
    QPushButton* btnObras = nullptr;
    QLineEdit* pnlCodigo = nullptr;
    TEditMaiusculo* txtNome = nullptr;
    TEditMaiusculo* txtCodIWC = nullptr;

    TDmDadosPoutPorrit m_dm;
    bool p_bDbErro = false;
};
