#pragma once

#include "core/FrmFormBasico.h"
#include "core/Operacao.h"
#include "phonograms/DmDadosFonograma.h"
#include "phonograms/EdicaoFonograma.h"

#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TDateEditGMA;
class TDblComboBoxText;
class TEditMaiusculo;
class TModeloLinhas;

// What the holder window of a phonogram receives from the phonogram window.
struct AberturaTitulares
{
    int idFonograma = 0;
    bool gravPropria = false;
    QString codIsrc; // as stored
    bool estrangeiro = false;
    bool publicacaoSimultanea = false;
    bool geraIsrc = false;
    QString dataGravacao;
    int codKemoMusico = 0;
    int idPaisOrigem = 0;
    Operacao operacao = Operacao::Visualizacao;
};

// "Dados do Fonograma": one phonogram, created, altered or deleted. A new one
// lives under a temporary id and an alteration under a snapshot, so whatever
// the sub-windows attach goes or stays with the phonogram. The rules live in
// EdicaoFonograma and ValidacaoFonograma; the window gathers the inputs,
// applies the control rules and shows the states.
class TfrmDadosFonograma : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmDadosFonograma(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmDadosFonograma() override;

    // Set by the opener before showing.
    int iId_Fonograma = 0;
    int iId_Fono_CopiaConexo = 0;
    int fCodKemoMusico = 0;

    // Sub-windows, all modal; replaceable by tests.
    std::function<void(QWidget* dono, const AberturaTitulares& a)> abreTitulares;
    std::function<void(QWidget* dono, int idFonograma, Operacao operacao)> abreColetivo;
    std::function<void(QWidget* dono, int idFonograma, Operacao operacao)> abreDadosIAG;
    // Pickers: the chosen id, 0 for none.
    std::function<int(QWidget* dono)> escolheObra;
    std::function<int(QWidget* dono)> escolhePoutPorrit;

    Operacao operacao() const { return m_operacao; }
    // The cancel path without a word, for a window going away while editing
    // (its search closing, the program quitting): a new phonogram is
    // discarded, an alteration restored; the window may then close.
    void descartaEdicao();
    // The ISRC box without its mask: the 12 characters, empty when blank.
    QString isrcDigitado() const;

protected:
    void aoMostrar() override;
    bool podeFechar() override;
    bool eventFilter(QObject* alvo, QEvent* event) override;

private:
    // Enters `operacao` and sets the action bar and the inputs for it.
    void ControleBT(Operacao operacao);
    bool editando() const { return m_operacao == Operacao::Inclusao || m_operacao == Operacao::Alteracao; }
    // What the sub-windows may do: edit along, or only look.
    Operacao operacaoSubjanela() const { return editando() ? m_operacao : Operacao::Visualizacao; }
    // The save with its questions put to the user; true when it went through.
    bool salva();
    QWidget* controleDe(CampoFonograma campo) const;
    void CarregaDados();
    void p_Recarrega_Dados() { CarregaDados(); }
    void CarregaCombos();
    // The inputs as a save hands them to the checks.
    EntradaFonograma entrada() const;
    void actIncluirExecute();
    void actAlterarExecute();
    void actExcluirExecute();
    void actSalvarExecute();
    void actCancelarExecute();
    void actFecharExecute();

    // A phonogram comes from a work or from a medley, never both: each
    // origin's code box, the name found for it, its buttons and messages.
    struct Origem
    {
        QLineEdit* codigo = nullptr;
        QToolButton* busca = nullptr;
        QToolButton* localiza = nullptr;
        QLabel* nome = nullptr;
        QString vazio;
        QString ausente;
        std::function<std::optional<QString>(int)> nomeDe;
        std::function<int(QWidget*)> TfrmDadosFonograma::*escolhe = nullptr;
    };
    Origem m_obra;
    Origem m_poutPorrit;
    const Origem& outra(const Origem& origem) const { return &origem == &m_obra ? m_poutPorrit : m_obra; }
    void criaOrigem(Origem& origem, const char* sufixo, const QString& nome);
    void conectaOrigem(const Origem& origem);
    QLayout* linhaOrigem(const Origem& origem);
    // The typed code's name, the other origin emptied.
    void confereCodigo(const Origem& origem);
    // The code picked from the list.
    void localizaCodigo(const Origem& origem);
    void btnTitularesConexoClick();
    void btnColetivoClick();
    void btnDadosIAGClick();

    QGroupBox* gbCodigos = nullptr;
    QLineEdit* txtCodGRA = nullptr;
    QLineEdit* txtCodISRC = nullptr;
    TEditMaiusculo* txtNumCatalogo = nullptr;
    TDateEditGMA* txtDatEmissaoGRA = nullptr;
    TDblComboBoxText* cbxAgregadora = nullptr;
    QLabel* lblNacionalidade = nullptr;

    QGroupBox* gbGravacao = nullptr;
    QRadioButton* rdbGravPropria = nullptr;
    QRadioButton* rdbGravTerceiros = nullptr;
    QCheckBox* ckbISRC = nullptr;

    QGroupBox* gbDadosFono = nullptr;
    TDblComboBoxText* cbxGenero = nullptr;
    TDblComboBoxText* cbxClassificacao = nullptr;
    TDblComboBoxText* cbxPaisOrigem = nullptr;
    TDblComboBoxText* cbxPaisPublicacao = nullptr;
    TDblComboBoxText* cbxTipoMidia = nullptr;
    TDblComboBoxText* cbxArranjos = nullptr;
    TEditMaiusculo* edtComplemento = nullptr;
    TDblComboBoxText* cbxPacotes = nullptr;
    QComboBox* cbxUsaIAG = nullptr;
    TDateEditGMA* txtDtGravacaoOriginal = nullptr;
    TDateEditGMA* txtDtLancamento = nullptr;
    QLabel* Label12 = nullptr;
    QLineEdit* txtTmpDuracaoMin = nullptr;
    QLineEdit* txtTmpDuracaoSeg = nullptr;
    QCheckBox* ckbEstrangeiro = nullptr;
    QCheckBox* ckbInstrumental = nullptr;
    QCheckBox* ckbPublicacaoSimultanea = nullptr;

    QGroupBox* gbObs = nullptr;
    TEditMaiusculo* txtObs = nullptr;
    QGroupBox* gbRecebimento = nullptr;
    QTableView* dbgColetivo = nullptr;

    QAction* actIncluir = nullptr;
    QAction* actExcluir = nullptr;
    QAction* actAlterar = nullptr;
    QAction* actSalvar = nullptr;
    QAction* actCancelar = nullptr;
    QAction* actFechar = nullptr;
    QPushButton* btnTitularesConexo = nullptr;
    QPushButton* btnColetivo = nullptr;
    QPushButton* btnDadosIAG = nullptr;

    void setupUi();
    QLayout* criaBarra(QWidget* pai);
    void criaCodigos(QWidget* pai);
    void conectaCodigos();
    void dispoeCodigos();
    void criaGravacao(QWidget* pai);
    void criaDadosFono(QWidget* pai);
    QWidget* criaDatas(QWidget* pai);
    QLayout* criaBase(QWidget* pai);
    QToolButton* botao(QAction* acao, const QString& nome, QWidget* pai);
    // The arrangement, complement and package inputs the classification
    // asks for; `aoAlterar` when an alteration starts, the lists as loaded.
    void aplicaClassificacao(bool aoAlterar);
    void rdbGravPropriaClick();
    void ckbISRCClick();
    void ckbPublicacaoSimultaneaClick();
    void cbxClassificacaoChange();
    void cbxArranjosChange();
    void cbxUsaIAGChange();
    void cbxAgregadoraClick();
    void limpaDesabilita(QWidget* controle);
    void reabreColetivo();
    void semFonograma();
    void mostra(const FonogramaGravado& g);

    TDmDadosFonograma m_dm;
    EdicaoFonograma m_edicao{m_dm};
    FonogramaGravado m_registro;
    TModeloLinhas* m_coletivos = nullptr;
    Operacao m_operacao = Operacao::Nenhuma;
    bool p_bDbErro = false;
};
