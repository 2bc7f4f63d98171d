#pragma once

#include "core/FrmFormBasico.h"

class QCheckBox;
class QPushButton;
class QRadioButton;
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

    QRadioButton* rdbTituloObra = nullptr;
    QRadioButton* rdbCodGRA = nullptr;
    QRadioButton* rdbCodISRC = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QCheckBox* chkExibePrompt = nullptr;
    QTableView* DbgFonograma = nullptr;
    TModeloLinhas* qrySQL = nullptr;
};
