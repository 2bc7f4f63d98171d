#pragma once

#include "core/FrmFormBasico.h"
#include "reports/DmRelFonoPeriodo.h"
#include "reports/QRKemoPreview.h"

class QButtonGroup;
class TDateEditGMA;

// "Relatório de Fonograma por Período": the period and the kind of recording
// of the phonograms-by-period report.
class TFrmRelFonoPeriodo : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TFrmRelFonoPeriodo(const Abertura& abertura = {}, QWidget* parent = nullptr);

    void btnGeraRelClick();
    // The preview's "Exportar planilha" for these rows.
    static AcaoPreview acaoPlanilha(const QList<FonogramaPeriodo>& fonogramas);

protected:
    void aoMostrar() override;

private:
    void setupUi();

    TDateEditGMA* dtedtIni = nullptr;
    TDateEditGMA* dtedtFim = nullptr;
    // The kind of recording, by TDmRelFonoPeriodo::Tipo.
    QButtonGroup* m_tipos = nullptr;
};
