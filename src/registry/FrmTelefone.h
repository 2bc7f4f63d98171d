#pragma once

#include "core/FrmListaEdicao.h"
#include "registry/DmTelefone.h"

class QComboBox;
class TEditMaiusculo;

// "Telefone": the phones of one person.
class TfrmTelefone : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmTelefone(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The person whose phones are shown; set by the opener before showing.
    int iId_Pessoa = 0;

    // A number of eight digits as 9999-9999 and of nine as 99999-9999; any
    // other text as it is.
    static QString formataNumero(const QString& telefone);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_Pessoa); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    QWidget* primeiroCampo() const override;

private:
    void setupUi();
    void mostra(const Telefone& telefone);
    Telefone digitado() const;

    TDmTelefone m_dm;
    TEditMaiusculo* txtDDI = nullptr;
    TEditMaiusculo* txtDDD = nullptr;
    TEditMaiusculo* txtTelefone = nullptr;
    TEditMaiusculo* txtRamal = nullptr;
    // "Residencial", "Comercial", "Fax", "Celular": tp_telefone '1' to '4'.
    QComboBox* cbxTipo = nullptr;
};

// The window for the phones of person `idPessoa`, not yet shown.
TfrmTelefone* criaTelefone(const Abertura& abertura, int idPessoa);
