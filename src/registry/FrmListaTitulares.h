#pragma once

#include "registry/DmListaTitulares.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QRadioButton;
class QPushButton;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;

// "Listagem de Titulares": the modal holder picker. Lists the holders of one
// kind (1 authorial side; any other value connected side), one line per
// pseudonym, and hands back the chosen holder and pseudonym.
//
//     TfrmListaTitulares picker(this);
//     picker.pesquisa(1);
//     if (picker.Codigo() != 0) ... picker.Pseudo() ...
class TfrmListaTitulares : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmListaTitulares(QWidget* parent = nullptr);
    ~TfrmListaTitulares() override;

    // Shows the picker modally for holders of kind `iTpTitular`; answers the
    // dialog's result. Read Codigo() and Pseudo() afterwards.
    int pesquisa(int iTpTitular);
    // What pesquisa does before showing: the kind, nothing chosen, a fresh data module.
    void preparaPesquisa(int iTpTitular);

    // The chosen holder's id_titular; 0 when nothing was chosen.
    int Codigo() const { return iIdTitular; }
    // The chosen line's id_pseudonimo; 0 when none or the line has no pseudonym.
    int Pseudo() const { return iIdPseudo; }

    int iTp = 0;

    // "Buscar".
    void Buscar();
    // Double click or Enter in the grid.
    void Escolhe();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void setupUi();

    QLineEdit* edCodigo = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QRadioButton* rdbNome = nullptr;
    QRadioButton* rdbPseudonimo = nullptr;
    QPushButton* btnBuscar = nullptr;
    QTableView* dbgTitulares = nullptr;

    int iIdTitular = 0;
    int iIdPseudo = 0;
    std::unique_ptr<TdmListaTitulares> m_dm;
    TModeloLinhas* m_modelo = nullptr;
    bool m_pesquisado = false;
};
