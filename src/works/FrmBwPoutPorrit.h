#pragma once

#include "core/FrmFormBasico.h"
#include "works/DmPoutPorrit.h"

class QPushButton;
class QRadioButton;
class QTableView;
class TEditMaiusculo;
class TfraIAEC;
class TModeloLinhas;

// "Cadastro de Pout-Pourrit": searches the medleys by code or by name and
// opens the medley window on the chosen one or on a new one.
class TfrmBwPoutPorrit : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBwPoutPorrit(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // "Pesquisar", or Enter in the filter.
    void Pesquisar();
    // Double click or Enter in the grid.
    void AbrePoutPorrit();

protected:
    void aoMostrar() override;

private:
    void setupUi();
    void abreDados(int idPoutPorrit);

    TfraIAEC* fraPoutPorrit = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QRadioButton* rdbCodigo = nullptr;
    QRadioButton* rdbNome = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableView* DbgPoutPorrit = nullptr;

    TDmPoutPorrit m_dm;
    TModeloLinhas* m_modelo = nullptr;
};
