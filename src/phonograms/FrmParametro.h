#pragma once

#include "core/FrmFormBasico.h"
#include "core/Operacao.h"
#include "phonograms/DmParametro.h"

#include <memory>

class QLabel;
class QLineEdit;
class QToolButton;
class QPushButton;
class TDblComboBoxDescText;
class TDblComboBoxText;
class TEditMaiusculo;
class TfraIAEC;

// "Parâmetros": the producer's parameter row. Only the base year and the
// ISRC country code can be changed here; producer, registrant code, country
// and counter are shown. The logo is replaced or removed at once, outside
// save and cancel.
class TfrmParametro : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmParametro(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmParametro() override;

    // Set when a save failed in the database.
    bool p_bDbErro() const { return m_dbErro; }

protected:
    void aoMostrar() override;

private:
    void setupUi();
    void CarregaCampos();
    void CarregaLogo();
    void FormLock(Operacao operacao, bool habilita);
    bool FormAltera();
    bool FormGrava(Operacao operacao);
    void FormCancela();
    bool ValidaDados(int anoArmazenado);
    void btnProcurarClick();
    void SpeedButton1Click();

    std::unique_ptr<TDmParametro> m_dm;
    std::optional<Parametro> m_parametro;
    bool m_dbErro = false;

    TfraIAEC* fraParametro = nullptr;
    TDblComboBoxText* cbxProdutorFonografico = nullptr;
    TEditMaiusculo* txtSglRadicalIFPI = nullptr;
    TEditMaiusculo* txtSigla = nullptr;
    QLineEdit* txtSeqISRC = nullptr;
    QLineEdit* txtAnoBase = nullptr;
    TDblComboBoxDescText* cbxPais = nullptr;
    QLabel* imgLogo = nullptr;
    QPushButton* btnProcurar = nullptr;
    QToolButton* SpeedButton1 = nullptr;
};
