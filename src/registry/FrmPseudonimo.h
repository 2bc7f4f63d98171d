#pragma once

#include "core/FrmListaEdicao.h"
#include "registry/DmPseudonimo.h"

class QCheckBox;
class TEditMaiusculo;

// "Pseudônimos do Titular": the pseudonyms of one holder. Exactly one of them,
// when there are any, is the principal one: a second principal cannot be
// saved, and the window does not close while the holder has pseudonyms but
// no principal.
class TfrmPseudonimo : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmPseudonimo(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The holder whose pseudonyms are shown; set by the opener before showing.
    int iId_Titular = 0;

    // False when the holder has no pseudonym at all.
    bool ExistePseudoPrincipal(int pr_iId_Titular);
    bool TemPseudo(int pr_iId_Titular);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_Titular); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    bool podeFechar() override;

private:
    void setupUi();
    void mostra(const Pseudonimo& pseudonimo);
    Pseudonimo digitado() const;

    TDmPseudonimo m_dm;
    TEditMaiusculo* txtPseudonimo = nullptr;
    QCheckBox* ckbPrincipal = nullptr;
};

// The window for the pseudonyms of holder `idTitular`, not yet shown; the
// opener adds it to its MDI area and shows it.
TfrmPseudonimo* criaPseudonimo(const Abertura& abertura, int idTitular);
