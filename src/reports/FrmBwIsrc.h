#pragma once

#include "core/FrmFormBasico.h"

class QButtonGroup;
class QCheckBox;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;

// "Relatório de ISRC": finds phonograms by title, GRA or ISRC and prints the
// ISRC report of the rows selected.
class TfrmBwIsrc : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBwIsrc(const Abertura& abertura = {}, QWidget* parent = nullptr);

    void PesquisaFonogramas();
    void GeraRelatorio();

protected:
    void aoMostrar() override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

private:
    void setupUi();

    QButtonGroup* m_filtros = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QCheckBox* chkExibePrompt = nullptr;
    QTableView* DbgFonograma = nullptr;
    TModeloLinhas* qrySQL = nullptr;
};
