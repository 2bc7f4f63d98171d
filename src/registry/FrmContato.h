#pragma once

#include "core/DblComboBoxText.h"
#include "core/FrmListaEdicao.h"
#include "registry/DmContato.h"

class TEditMaiusculo;

// The person's phones for a contact: each item reads "(DDD) number" and
// carries the phone's id, so two phones with the same number and different
// area codes stay apart.
class TCbxTelefoneContato : public TDblComboBoxText
{
    Q_OBJECT

public:
    explicit TCbxTelefoneContato(QWidget* parent = nullptr);

    // The chosen phone's id; null when the text names none of the phones.
    QVariant idTelefone() const;

protected:
    QString textoItem(const QSqlRecord& linha) const override;
};

// "Contato": the contact people of one person, each optionally with one of the
// person's phones. The phone list is read when the window is shown.
class TfrmContato : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmContato(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The person whose contacts are shown; set by the opener before showing.
    int iId_Pessoa = 0;

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_Pessoa); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    void aoMostrar() override;

private:
    void setupUi();
    void mostra(const Contato& contato);
    Contato digitado() const;

    TDmContato m_dm;
    TEditMaiusculo* txtNome = nullptr;
    TEditMaiusculo* txtEmail = nullptr;
    TCbxTelefoneContato* cbxTelefone = nullptr;
    TEditMaiusculo* txtObs = nullptr;
};

// The window for the contacts of person `idPessoa`, not yet shown.
TfrmContato* criaContato(const Abertura& abertura, int idPessoa);
