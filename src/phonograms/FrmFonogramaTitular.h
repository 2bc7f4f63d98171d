#pragma once

#include "phonograms/DmFonogramaTitular.h"
#include "phonograms/ValidacaoFonogramaTitular.h"

#include <QDialog>
#include <functional>
#include <utility>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TDateEditGMA;
class TDblComboBoxText;
class TModeloLinhas;
class TNumberEdit;

// "Titulares do Fonograma": the holders of one phonogram by category, with
// the rules of who may be attached where. Opened modally by the phonogram
// window, which sets the fields below first. Under the grid each group's
// total is shown against its pool, red with the reason when the save check
// would refuse it.
class TfrmFonogramaTitular : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFonogramaTitular(QWidget* parent = nullptr);

    // Set by the phonogram window before showing.
    int iId_Fonograma = 0;
    bool bGravPropria = false;
    QString CodISRC;
    bool IsFonogramaEstrangeiro = false;
    bool IsPublicacaoSimultanea = false;
    bool bGeraISRC = false;
    int fCodKemoMusico = 0;
    QString operacao; // "V": read only

    // Seams to the other windows; by default the holder picker, the
    // instruments window and the calculation window.
    // Answers the chosen holder and pseudonym (0, 0 when nothing was chosen).
    std::function<std::pair<int, int>()> escolheTitular;
    std::function<void(int idFonogramaTitular, const QString& estado)> abreInstrumentos;
    std::function<void()> abreCalculo;

    QString estado() const { return m_estado; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ControleBT(const QString& oper);
    void p_FORM_Load();
    void TrataComboCat();
    bool ValidaRegraProdutores();

    QTableView* DbgFonogramaTitular = nullptr;
    QLineEdit* txtCodTitular = nullptr;
    QLineEdit* edNomeTitular = nullptr;
    TDblComboBoxText* cbxCategoria2 = nullptr;
    TNumberEdit* edPctTitular = nullptr;
    TDateEditGMA* edIniContrato = nullptr;
    TDateEditGMA* edFimContrato = nullptr;
    QPushButton* btnLocalizaTitular = nullptr;
    QPushButton* btnInstrumentros = nullptr;
    QPushButton* btnCalculo = nullptr;
    QAction* actIncluir = nullptr;
    QAction* actAlterar = nullptr;
    QAction* actExclui = nullptr;
    QAction* actSalvar = nullptr;
    QAction* actCancelar = nullptr;
    QAction* actFechar = nullptr;
    QLabel* lblTotalProdutor = nullptr;
    QLabel* lblTotalInterprete = nullptr;
    QLabel* lblTotalMusico = nullptr;

    void setupUi();
    QToolButton* botao(QAction* acao, const QString& nome);
    void MostraDados();
    void mostraTotais();
    FonogramaTitular linhaAtual() const;
    bool temLinhas() const;
    void mostra(const FonogramaTitular& linha);
    FonogramaTitular digitado(const EntradaFonogramaTitular& e) const;
    QString codigoCategoria(int idCategoria) const;
    EntradaFonogramaTitular entrada() const;
    ConsultaFonogramaTitular consulta();
    bool mostraFalhas(const QList<FalhaFonogramaTitular>& falhas);
    void BuscaTitular();
    void cbxCategoria2Select();
    void edPctTitularChange();
    bool salva();
    bool salvaLinha(QChar tipo);
    bool exclui();

    TDmFonogramaTitular m_dm;
    TModeloLinhas* m_modelo = nullptr;
    Linhas m_categorias;
    QString m_estado = QStringLiteral("P");
    int iId_Pseudonimo = 0;
    int m_idMusicoPadrao = 0;
};
