#pragma once

#include "core/FrmFormBasico.h"
#include "reference/DmSincronizacaoInstrumentos.h"

class QListWidget;
class QProgressBar;
class QToolButton;
class TfraIAEC;

// "Sincronização de Instrumentos": runs the synchronization with the office's
// master list, showing its progress, then opens the pending instruments.
class TfrmSincronizacaoInstrumentos : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmSincronizacaoInstrumentos(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // "Sincronizar Instrumentos".
    void Sincronizar();

private:
    void setupUi();
    void abrePendentes();

    TDmSincronizacaoInstrumentos m_dm;
    TfraIAEC* fraIAEC = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QListWidget* ListBox1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};
