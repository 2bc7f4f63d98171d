#pragma once

#include "core/ControladorListaEdicao.h"
#include "core/Operacao.h"
#include "phonograms/DmFonogramaTitular.h"
#include "phonograms/ValidacaoFonogramaTitular.h"

#include <QDialog>
#include <functional>
#include <utility>

class QLabel;
class QLineEdit;
class QPushButton;
class TDateEditGMA;
class TDblComboBoxText;
class TNumberEdit;

// "Titulares do Fonograma": the holders of one phonogram by category, with
// the rules of who may be attached where. Opened modally by the phonogram
// window, which sets the fields below first. Under the grid each group's
// total is shown against its pool, red with the reason when the save check
// would refuse it. A removal is marked by "Excluir" and done by "Gravar".
class TfrmFonogramaTitular : public QDialog, private GanchosListaEdicao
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
    Operacao operacao = Operacao::Nenhuma; // Visualizacao: read only

    // Seams to the other windows; by default the holder picker, the
    // instruments window and the calculation window.
    // Answers the chosen holder and pseudonym (0, 0 when nothing was chosen).
    std::function<std::pair<int, int>()> escolheTitular;
    std::function<void(int idFonogramaTitular, Operacao estado)> abreInstrumentos;
    std::function<void()> abreCalculo;

    // What the window is doing: Nenhuma browsing, Visualizacao browsing read
    // only, or the operation of its action bar.
    Operacao estado() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void conecta();
    void TrataComboCat();
    void mostraTotais();
    FonogramaTitular linhaAtual() const;
    void mostra(const FonogramaTitular& linha);
    FonogramaTitular digitado(const EntradaFonogramaTitular& e) const;
    QString codigoCategoria(int idCategoria) const;
    QString codigoEscolhido() const;
    EntradaFonogramaTitular entrada() const;
    ConsultaFonogramaTitular consulta();
    bool mostraFalhas(const QList<FalhaFonogramaTitular>& falhas);
    void BuscaTitular();
    void cbxCategoria2Select();
    void edPctTitularChange();

    // The list-and-edit protocol.
    Linhas lerLinhas() override;
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao op) override;
    QVariant gravaRegistro(Operacao op, const QVariant& chave) override;
    bool aoExcluir() override;
    bool excluiRegistro(const QVariant& chave) override;
    void travaControles(Operacao op, bool editando) override;
    QWidget* primeiroCampo() const override;

    ControladorListaEdicao* m_lista = nullptr;
    QLineEdit* txtCodTitular = nullptr;
    QLineEdit* edNomeTitular = nullptr;
    TDblComboBoxText* cbxCategoria2 = nullptr;
    TNumberEdit* edPctTitular = nullptr;
    TDateEditGMA* edIniContrato = nullptr;
    TDateEditGMA* edFimContrato = nullptr;
    QPushButton* btnLocalizaTitular = nullptr;
    QPushButton* btnInstrumentros = nullptr;
    QPushButton* btnCalculo = nullptr;
    QLabel* lblTotalProdutor = nullptr;
    QLabel* lblTotalInterprete = nullptr;
    QLabel* lblTotalMusico = nullptr;

    TDmFonogramaTitular m_dm;
    Linhas m_categorias;
    int iId_Pseudonimo = 0;
    int m_idMusicoPadrao = 0;
};
