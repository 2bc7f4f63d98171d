#pragma once

#include "core/FrmFormBasico.h"
#include "core/Operacao.h"
#include "works/DmDadosObra.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDblComboBoxText;
class TEditMaiusculo;
class TfraIAEC;

// "Dados da Obra": one work, new or stored. The window is always inserting
// or altering while it is open; a new work gets its id and code only when its
// first save succeeds, and then its holder window opens at once. "Novo" after
// a save starts another new work with empty inputs; cancelling it shows the
// stored work again. A save or delete that finds its work gone (deleted in
// another window or workstation) says so and writes nothing.
//
// Generative-AI element rows may exist only for a work stored as "PARCIAL"
// or "TOTAL": "Dados da IAG" opens for such a work only (a work switched to
// one of them opens it right after the save), and "NÃO" is refused while
// rows exist.
class TfrmDadosObra : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmDadosObra(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmDadosObra() override;

    // The window of the work's generative-AI elements, added by its
    // subsystem: shown modally over `janela` for work `idObra`, returning
    // when it closes. Without it "Dados da IAG" stays disabled.
    using AbreDadosIAG = std::function<void(QWidget* janela, int idObra)>;
    static void registraDadosIAG(AbreDadosIAG abre);
    // The holder window of the work, not yet shown; the window opens it as
    // an MDI child beside itself. Replaceable by tests.
    std::function<QMdiSubWindow*(const Abertura& abertura, int idObra)> criaTitulares;

    // The work to show; 0 for a new work. Set by the opener before showing.
    int iId_Obra = 0;
    bool p_bDbErro() const { return m_dbErro; }

Q_SIGNALS:
    // The window closed; the work search runs its search again.
    void fechada();

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    bool onFormInsere();
    void onFormLock(Operacao operacao, bool editando);
    bool onFormGrava(Operacao operacao);
    void onFormCancela();
    void onFormDeleta();

    void CarregaDados();
    void mostra(const Obra& obra);
    // Inputs emptied for a new work.
    void limpa();
    // The stored work (or a new one) with what the inputs hold.
    Obra digitado() const;
    bool ValidaDados();
    void voltaIagGravado();
    void cbxUsaIAGChange();
    void btnTitularesClick();
    void btnDadosIAGClick();
    QString tipIagGravado() const;

    TfraIAEC* fraDadosObra = nullptr;
    QPushButton* btnTitulares = nullptr;
    QPushButton* btnDadosIAG = nullptr;
    QLabel* pnlCodigo = nullptr;
    QLineEdit* txtCodISWC = nullptr;
    QLabel* lblAvisoISWC = nullptr;
    TEditMaiusculo* txtTitulo = nullptr;
    TEditMaiusculo* txtSubTitulo = nullptr;
    TEditMaiusculo* txtVersao = nullptr;
    TDblComboBoxText* cbxGenero = nullptr;
    QCheckBox* ckbInstrumental = nullptr;
    QCheckBox* ckbEstrangeiro = nullptr;
    QComboBox* cbxUsaIAG = nullptr;

    TDmDadosObra m_dm;
    std::optional<Obra> m_obra; // the stored row, when there is one
    int m_idAnterior = 0;       // the stored work "Novo" left, while the new one is typed
    bool m_temElementos = false;
    bool m_dbErro = false;
};
