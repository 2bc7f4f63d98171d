#pragma once

#include "core/FrmListaEdicao.h"
#include "works/DmObraTitular.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TNumberEdit;

// "Titulares da Obra": the authorship holders of one work, each in one
// category with its share. A holder appears once per category; a share may
// not pass its category's maximum, nor the work's shares 100 together. Under
// the grid, the running total of the work's shares.
class TfrmObraTitular : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmObraTitular(const Abertura& abertura = {}, QWidget* parent = nullptr);

    // The work whose holders are shown; set by the opener before showing.
    int iId_Obra = 0;
    // The holder picker (authorial side): answers the chosen holder and
    // pseudonym, {0, 0} when nothing was chosen. Replaceable by tests.
    std::function<std::pair<int, int>(QWidget* dono)> escolheTitular;

    // The pseudonym the holder is credited under (0 for none).
    int iId_Pseudonimo() const { return m_idPseudonimo; }

protected:
    Linhas lerLinhas() override;
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    bool valida(Operacao operacao) override;
    QVariant gravaRegistro(Operacao operacao, const QVariant& chave) override;
    bool excluiRegistro(const QVariant& chave) override { return m_dm.Excluir(chave.toInt()); }
    bool aoIncluir() override;
    void travaControles(Operacao operacao, bool editando) override;
    QWidget* primeiroCampo() const override;

private:
    void setupUi();
    void mostra(const LinhaObraTitular& linha);
    // What the inputs hold, for row `chave` (0 for a new one).
    LinhaObraTitular digitado(int chave) const;
    // "Valida Titular": looks the code up again with the principal pseudonym.
    void btnBuscaTitularClick();
    // "Busca Titular": the holder picker, then the look-up.
    void btnLocalizaTitularClick();
    // Enter in the code box: the picker for a blank code or "0", else the look-up.
    void txtCodTitularEnter();
    void localizaTitular();
    void mostraTotal(const Linhas& linhas);

    QLineEdit* txtCodTitular = nullptr;
    QToolButton* btnLocalizaTitular = nullptr;
    QToolButton* btnBuscaTitular = nullptr;
    QLabel* lblNmTitular = nullptr;
    QComboBox* cbxCategoria2 = nullptr;
    TNumberEdit* txtPercAutor = nullptr;
    QLabel* lblTotal = nullptr;

    TDmObraTitular m_dm;
    int m_idPseudonimo = 0;
};

// The holder window of work `idObra`, not yet shown.
TfrmObraTitular* criaObraTitular(const Abertura& abertura, int idObra);
