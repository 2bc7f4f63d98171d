#pragma once

#include "core/FrmListaEdicao.h"
#include "registry/DmEndereco.h"

class QCheckBox;
class QLineEdit;
class TDblComboBoxText;
class TEditMaiusculo;

// "Endereço": the addresses of one person. Exactly one of them, when there are
// any, is the principal (correspondence) address: the first address must be
// principal, a second principal cannot be saved, and the window does not
// close while the person has addresses but no principal.
class TfrmEndereco : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmEndereco(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The person whose addresses are shown; set by the opener before showing.
    int iId_Pessoa = 0;
    // The address being altered; 0 while inserting.
    int iId_Endereco = 0;

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_Pessoa); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool aoIncluir() override;
    bool aoAlterar() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    bool podeFechar() override;

private:
    void setupUi();
    bool validaCampos();
    void mostra(const Endereco& endereco);
    Endereco digitado() const;

    TDmEndereco m_dm;
    TEditMaiusculo* txtEndereco = nullptr;
    TEditMaiusculo* txtComplemento = nullptr;
    TEditMaiusculo* txtBairro = nullptr;
    TEditMaiusculo* txtCidade = nullptr;
    QLineEdit* txtCep = nullptr;
    QCheckBox* ckbCorrespondencia = nullptr;
    TDblComboBoxText* cbxUf = nullptr;
    TDblComboBoxText* cbxPais = nullptr;
};

// The window for the addresses of person `idPessoa`, not yet shown.
TfrmEndereco* criaEndereco(const Abertura& abertura, int idPessoa);
