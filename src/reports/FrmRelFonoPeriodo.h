#pragma once

#include "core/FrmFormBasico.h"

class QPushButton;
class QRadioButton;
class TDateEditGMA;

// "Relatório de Fonograma por Período": the period and the kind of recording
// of the phonograms-by-period report.
class TFrmRelFonoPeriodo : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TFrmRelFonoPeriodo(const Abertura& abertura = {}, QWidget* parent = nullptr);

    void btnGeraRelClick();

private:
    void setupUi();

    TDateEditGMA* dtedtIni = nullptr;
    TDateEditGMA* dtedtFim = nullptr;
    QRadioButton* rdbtnPropria = nullptr;
    QRadioButton* rdbtnTerceiros = nullptr;
    QRadioButton* rdbtnAmbas = nullptr;
    QPushButton* btnGeraRel = nullptr;
};
