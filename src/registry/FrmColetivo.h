#pragma once

#include "core/FrmFormBasico.h"
#include "registry/DmColetivo.h"

#include <functional>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class TDateEditGMA;
class TDblComboBoxText;
class TEditMaiusculo;
class ControladorListaEdicao;
class TfraIAEC;

// "Coletivos": bands, groups and orchestras, and their members, edited in one
// window of two list-and-edit parts, the members a detail of the collectives.
// While one part edits, the other is locked; members can be added only once a
// collective is listed.
class TfrmColetivo : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmColetivo(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmColetivo() override;

    // The holder picker (performers, musicians and producers); answers the
    // chosen holder, 0 when none. Replaceable, so tests need no modal dialog.
    std::function<int(QWidget* dono)> escolheTitular;

    // "Pesquisar" and Enter in the filter.
    void Pesquisar();
    // "Valida Titular": shows the name of the holder whose code is typed.
    void ValidaTitular();
    // "Busca Titular": the picker, then "Valida Titular" on its choice.
    void BuscaTitular();

private:
    class GanchosColetivo;
    class GanchosMembro;

    // Controls (tests reach them by object name). Collectives:
    QGroupBox* pnlColetivo = nullptr;
    TfraIAEC* fraColetivo = nullptr;
    QGroupBox* gbxFiltro = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableView* DbgColetivo = nullptr;
    QWidget* pnlDadosColetivo = nullptr;
    QLabel* pnlCodColetivo = nullptr;
    TEditMaiusculo* txtNome = nullptr;
    TEditMaiusculo* txtPseudonimo = nullptr;
    TEditMaiusculo* txtCodCAE = nullptr;
    QCheckBox* ckbInternacional = nullptr;
    TDblComboBoxText* cbSiglaPais = nullptr;
    TDblComboBoxText* cbTipoColetivo = nullptr;

    // Members:
    QGroupBox* PanelTitular = nullptr;
    TfraIAEC* fraTitular = nullptr;
    QTableView* DbgTitular = nullptr;
    QWidget* pnlDadosTitular = nullptr;
    QLineEdit* txtCodTitular = nullptr;
    QPushButton* btnBuscaTitular = nullptr;
    QPushButton* btnLocalizaTitular = nullptr;
    QLabel* lblNmTitular = nullptr;
    TDateEditGMA* txtDtEntrada = nullptr;
    TDateEditGMA* txtDtSaida = nullptr;

    void setupUi();
    void montaColetivo();
    void montaTitular();
    void carregaCombos();
    void mostraColetivo(const Coletivo& coletivo);
    Coletivo digitadoColetivo() const;
    void mostraMembro(const MembroColetivo& membro);
    MembroColetivo digitadoMembro() const;
    void codigoTitularEnter();
    // The holder typed in "Titular *" when it may be a member; 0 after showing why not.
    int validaMembro();

    TDmColetivo m_dm;
    std::unique_ptr<GanchosColetivo> m_ganchosColetivo;
    std::unique_ptr<GanchosMembro> m_ganchosMembro;
    ControladorListaEdicao* m_coletivos = nullptr;
    ControladorListaEdicao* m_membros = nullptr;
    // The filter of the last search, and a collective saved since, kept in view.
    QString m_filtro;
    int m_idIncluido = 0;
    bool m_pesquisado = false;
};
