#pragma once

#include "core/FrmListaEdicao.h"
#include "works/DmIAG.h"

class QComboBox;
class QLabel;
class QPlainTextEdit;
class TEditMaiusculo;

// "Dados da IAG": the generative-AI elements of one work or one phonogram,
// one row per element with the tools and the prompt used. The two sides
// differ in the elements offered, in their labels and in what a save requires:
// the phonogram side asks for an explicit element and for the tools, the work
// side preselects the first element and accepts empty tools.
//
// Opened modally on an owner id (a phonogram being inserted has a negative
// one); opened for Visualizacao it only shows the rows.
class TfrmIAG : public TfrmListaEdicao
{
    Q_OBJECT

public:
    TfrmIAG(LadoIAG lado, QWidget* parent = nullptr);

    LadoIAG lado() const { return m_dm.lado(); }
    // Id_Obra on the work side, iId_Fono on the phonogram side; set before showing.
    int idDono() const { return m_idDono; }
    void setIdDono(int id) { m_idDono = id; }
    // The opening mode: Visualizacao shows only; anything else edits (Nenhuma once shown).
    Operacao operacao() const { return m_operacao; }
    void setOperacao(Operacao operacao) { m_operacao = operacao; }

    // Shows the current row in the inputs.
    void p_FORM_Load();
    // The prompt as the box holds it, line breaks as LF.
    QString textoPrompt() const;

    // Shows the window modally over `pai` and returns when it has closed.
    static void abreModal(LadoIAG lado, QWidget* pai, int idDono, Operacao operacao = Operacao::Nenhuma);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(m_idDono); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(m_idDono, chave.toInt()); }
    QWidget* primeiroCampo() const override;
    void aoMostrar() override;

private:
    void setupUi();
    void mostra(const ElementoIAG& elemento);
    void CarregaElementos();
    void removeExtras();
    // The element of the chosen item; null when none is chosen.
    QVariant idEscolhido() const;

    QComboBox* cbxElemento = nullptr;
    TEditMaiusculo* txtFerramentas = nullptr;
    QPlainTextEdit* txtPrompt = nullptr;

    TDmIAG m_dm;
    int m_idDono = 0;
    Operacao m_operacao = Operacao::Nenhuma;
    int m_oferecidos = 0;
    // The stored prompt and what the box showed of it: an untouched prompt is
    // written back as stored (a CR LF from another program stays).
    QString m_promptGravado;
    QString m_promptMostrado;
};
