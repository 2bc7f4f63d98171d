#pragma once

#include "phonograms/DmFonogramaTitular.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

// "Cáculo de Percentual Automático": runs the share calculation of the ticked
// groups of one phonogram. Closing is refused while it runs.
class TFrmCalculoAutomatico : public QDialog
{
public:
    explicit TFrmCalculoAutomatico(QWidget* parent = nullptr);

    int id_fonograma = 0;

    bool executando() const { return m_executando; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QCheckBox* chkPF = nullptr;
    QCheckBox* chkInter = nullptr;
    QCheckBox* chkMa = nullptr;
    QPushButton* btConfirmar = nullptr;
    QProgressBar* GaugeWait = nullptr;

    void setupUi();
    void btConfirmarClick();

    TDmFonogramaTitular m_dm;
    int MusicoAcompanhante = 0;
    bool m_executando = false;
};
