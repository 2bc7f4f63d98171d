#pragma once

#include "core/Errors.h"
#include "core/FrmFormBasico.h"
#include "core/Operacao.h"
#include "registry/DmDadosPessoa.h"

#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class TDateEditGMA;
class TDblComboBoxText;
class TEditMaiusculo;
class TfraIAEC;

// "Dados do Titular": one person with its holder row. A new person is written
// at once as a placeholder, so that pseudonyms, addresses, phones and contacts
// can hang on it before the first save; cancelling or closing before that
// save removes it with everything attached. When the person is the producer
// named in the parameters, its identity cannot be changed here.
class TfrmDadosPessoa : public TfrmFormBasico
{
    Q_OBJECT

public:
    // `iId` 0 opens the window on a new person. The opener (the search
    // window) travels in `abertura` and stays disabled while this is open.
    TfrmDadosPessoa(const Abertura& abertura, int iId, QWidget* parent = nullptr);
    ~TfrmDadosPessoa() override;

    // The windows of the four sub-record buttons, added by their subsystem.
    // A button without a window stays disabled. The factory receives this
    // window as the opener and the holder id (pseudonyms) or the person id.
    enum class Detalhe { Pseudonimo, Endereco, Telefone, Contato };
    using FabricaDetalhe = std::function<QMdiSubWindow*(const Abertura& abertura, int id)>;
    static void registraDetalhe(Detalhe detalhe, FabricaDetalhe fabrica);

    int iId_Pessoa() const { return m_idPessoa; }
    int iId_Titular() const { return m_idTitular; }
    bool bGrava() const { return m_grava; }
    bool p_bDbErro() const { return m_dbErro; }
    int fCodKemoMusico() const { return m_codKemoMusico; }

    // The messages of the record.
    static QString mensagemGravado() { return QStringLiteral("Os dados foram gravados !"); }

protected:
    void aoMostrar() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUi();
    QWidget* criaDadosPrincipais();
    QWidget* criaPessoaFisica();
    QWidget* criaPessoaJuridica();
    QWidget* criaTitular();
    QWidget* criaRodape();

    bool onFormInsere();
    bool onFormAltera();
    void onFormLock(Operacao operacao, bool habilita);
    bool onFormGrava(Operacao operacao);
    void onFormCancela();
    void onFormDeleta();

    void CarregaDados();
    void LimpaCampos();
    bool ValidaDados();
    GravacaoPessoa dadosDigitados() const;
    void mostraTipoPessoa(bool fisica);
    void habilitaDetalhes(bool habilita);
    void abreDetalhe(Detalhe detalhe);
    void mostraErroBanco(const DatabaseError& erro);
    // Removes a new person never saved, with everything attached; errors are ignored.
    void descartaNovo();

    TDmDadosPessoa m_dm;
    int m_idPessoa = 0;
    int m_idTitular = 0;
    int m_codKemoMusico = 0;
    bool m_grava = true;
    bool m_dbErro = false;

    TfraIAEC* fraDadosPessoa = nullptr;
    QPushButton* btnPseudonimo = nullptr;
    QPushButton* btnEndereco = nullptr;
    QPushButton* btnTelefone = nullptr;
    QPushButton* btnContato = nullptr;

    QLabel* pnlCodigo = nullptr;
    TEditMaiusculo* txtNome = nullptr;
    TEditMaiusculo* txtEmail = nullptr;
    QLineEdit* txtCodKEMO = nullptr;
    QWidget* grpTipoPessoa = nullptr;
    QRadioButton* rdbFisica = nullptr;
    QRadioButton* rdbJuridica = nullptr;

    QStackedWidget* stkPessoa = nullptr;
    QGroupBox* pnlPFisica = nullptr;
    QLineEdit* txtCpf = nullptr;
    TDateEditGMA* txtDtNasc = nullptr;
    QButtonGroup* grpSexo = nullptr;
    QRadioButton* rdbMasculino = nullptr;
    QRadioButton* rdbFeminino = nullptr;
    QComboBox* cbxEstadoCivil = nullptr;
    TEditMaiusculo* txtNacionalidade = nullptr;
    TEditMaiusculo* txtRG = nullptr;
    TEditMaiusculo* txtProfissao = nullptr;
    TEditMaiusculo* txtOrgaoEmissor = nullptr;
    QComboBox* cbxTipoCpf = nullptr;

    QGroupBox* pnlPJuridica = nullptr;
    TEditMaiusculo* txtFantasia = nullptr;
    QLineEdit* txtCnpj = nullptr;
    TEditMaiusculo* txtInscEstadual = nullptr;
    TEditMaiusculo* txtInscMunicipal = nullptr;

    TDblComboBoxText* cbxSociedade = nullptr;
    TEditMaiusculo* txtCodCAE = nullptr;
    TEditMaiusculo* txtCodOMB = nullptr;
    QLineEdit* txtCodIPN = nullptr;
    QRadioButton* rdbNacional = nullptr;
    QRadioButton* rdbEstrangeira = nullptr;
    QCheckBox* ckbAutor = nullptr;
    QCheckBox* ckbEditora = nullptr;
    QCheckBox* ckbProdutorFono = nullptr;
    QCheckBox* ckbInterprete = nullptr;
    QCheckBox* ckbMusico = nullptr;
    QPlainTextEdit* txtObservacao = nullptr;

    QLabel* pnlCadastro = nullptr;
    QLabel* pnlAtualizado = nullptr;
    QLabel* pnlUsuario = nullptr;
};
