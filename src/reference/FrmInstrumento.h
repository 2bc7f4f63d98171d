#pragma once

#include "core/FrmFormBasico.h"
#include "reference/DmInstrumento.h"

#include <memory>

class ControladorListaEdicao;
class QTableView;
class TEditMaiusculo;
class TfraIAEC;

// "Instrumentos": the instrument groups and, for the current group, its
// instruments, withdrawn ones included (two list-and-edit parts, the
// instruments a detail of the groups). Consultation only: both change only
// through the schema upgrade and the synchronization with the office's list.
class TfrmInstrumento : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmInstrumento(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmInstrumento() override;

private:
    class Ganchos;

    // Controls (tests reach them by object name).
    TfraIAEC* fraGrupo = nullptr;
    QTableView* DbgGrupo = nullptr;
    TEditMaiusculo* txtNomeGrupo = nullptr;
    TfraIAEC* fraInstrumento = nullptr;
    QTableView* DbgInstrumento = nullptr;
    TEditMaiusculo* txtNomeInstrumento = nullptr;

    void setupUi();

    TDmInstrumento m_dm;
    std::unique_ptr<Ganchos> m_ganchosGrupo;
    std::unique_ptr<Ganchos> m_ganchosInstrumento;
    ControladorListaEdicao* m_grupos = nullptr;
    ControladorListaEdicao* m_instrumentos = nullptr;
};
