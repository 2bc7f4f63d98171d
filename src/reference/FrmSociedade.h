#pragma once

#include "core/FrmListaEdicao.h"
#include "reference/DmSociedade.h"

class QCheckBox;
class TEditMaiusculo;

// "Sociedades Autorais": the authors' societies. The user inserts societies
// and alters or deletes the ones he created; the office's rows (user 'KEMO')
// stay as they came.
class TfrmSociedade : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmSociedade(const Abertura& abertura = {}, QWidget* parent = nullptr);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }

private:
    void setupUi();
    void mostra(const Sociedade& sociedade);
    Sociedade digitado() const;

    TDmSociedade m_dm;
    TEditMaiusculo* txtSigla = nullptr;
    TEditMaiusculo* txtNome = nullptr;
    QCheckBox* ckbNacional = nullptr;
};
