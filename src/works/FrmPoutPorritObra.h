#pragma once

#include "core/FrmListaEdicao.h"
#include "works/DmPoutPorritObra.h"

class QLabel;
class QLineEdit;
class QToolButton;

// "Obras do Pout-Pourrit": the works of one medley, in title order. A work is
// entered by its id (validated against the live works) or chosen in the work
// picker; the same work may be added more than once.
class TfrmPoutPorritObra : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmPoutPorritObra(const Abertura& abertura = {}, QWidget* parent = nullptr);

    int iId_PoutPorrit = 0;

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(iId_PoutPorrit); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    QWidget* primeiroCampo() const override;

private:
    void setupUi();
    void mostra(const ObraDoPoutPorrit& linha);
    // "Valida Obra": checks the typed code and shows the work's title.
    void btnBuscaObraClick();
    // "Busca Obra": the chosen work's id into the code box, then validated.
    void btnLocalizaObraClick();
    void enterNoCodigo();

    QLineEdit* txtCodObra = nullptr;
    QToolButton* btnBuscaObra = nullptr;
    QToolButton* btnLocalizaObra = nullptr;
    QLabel* lblNmObra = nullptr;

    TDmPoutPorritObra m_dm;
};
