#pragma once

#include "core/FrmFormBasico.h"
#include "core/Linhas.h"
#include "works/DmObra.h"
#include "works/DmObraTitular.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class QWidget;
class TEditMaiusculo;
class TModeloLinhas;
class TfraIAEC;
class TfrmDadosObra;

// "Cadastro de Obras": finds works by title, code or holder, shows the
// holders of the current work and opens the work window for it or for a new
// work. Every work window it opens keeps it disabled and, when it closes,
// runs the search again so the list shows the change.
class TfrmBwObra : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBwObra(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmBwObra() override;

    // The holder picker (authorial side): the chosen id_titular, 0 for none. Replaceable by tests.
    std::function<int(QWidget* dono)> escolheTitular;

    // "Pesquisar" (also Enter in the filter box).
    void btnPesquisarClick();
    // Opens the work window on the current row (double click or Enter in the grid).
    void DbgObraDblClick();
    // Opens the work window on a new work (the frame's new button).
    void NovaObra();
    // "Valida Titular" and "Busca Titular".
    void btnBuscaTitularClick();
    void btnLocalizaTitularClick();

protected:
    void aoMostrar() override;

private:
    void setupUi();
    void rdbCodigoClick();
    void rdbTitularClick();
    void DsObraDataChange();
    void abreObra(int idObra);

    TfraIAEC* fraObra = nullptr;
    QRadioButton* rdbTitulo = nullptr;
    QRadioButton* rdbCodigo = nullptr;
    QRadioButton* rdbTitular = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QWidget* pnlBuscaTitular = nullptr;
    QLineEdit* txtCodTitular = nullptr;
    QToolButton* btnBuscaTitular = nullptr;
    QToolButton* btnLocalizaTitular = nullptr;
    QLabel* lblNmTitular = nullptr;
    QTableView* DbgObra = nullptr;
    QTableView* DbgAutores = nullptr;

    TDmObra m_dm;
    TDmObraTitular m_dmTitular;
    TModeloLinhas* m_obras = nullptr;
    TModeloLinhas* m_autores = nullptr;
};
