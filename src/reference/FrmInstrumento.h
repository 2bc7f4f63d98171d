#pragma once

#include "core/FrmFormBasico.h"
#include "reference/DmInstrumento.h"

class QTableView;
class TEditMaiusculo;
class TfraIAEC;
class TModeloLinhas;

// "Instrumentos": the instrument groups and, for the current group, its
// instruments, withdrawn ones included. Consultation only: both change only
// through the schema upgrade and the synchronization with the office's list.
class TfrmInstrumento : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmInstrumento(const Abertura& abertura = {}, QWidget* parent = nullptr);

    TfraIAEC* fraGrupo = nullptr;
    QTableView* DbgGrupo = nullptr;
    TEditMaiusculo* txtNomeGrupo = nullptr;
    TfraIAEC* fraInstrumento = nullptr;
    QTableView* DbgInstrumento = nullptr;
    TEditMaiusculo* txtNomeInstrumento = nullptr;

    // Shows the current group's name and lists its instruments.
    void p_Grupo_Load();

private:
    void setupUi();
    void grupoMudou();
    void instrumentoMudou();

    TDmInstrumento m_dm;
    TModeloLinhas* m_grupos = nullptr;
    TModeloLinhas* m_instrumentos = nullptr;
};
