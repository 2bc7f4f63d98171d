#pragma once

#include "works/DmListaPoutPorrit.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;

// "Listagem de Pout-Pourrit": the modal medley picker of the phonogram window.
//
//     TfrmListaPoutPourrit picker(this);
//     picker.pesquisa();
//     if (picker.Codigo() != 0) ...
class TfrmListaPoutPourrit : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmListaPoutPourrit(QWidget* parent = nullptr);
    ~TfrmListaPoutPourrit() override;

    // Shows the picker modally; answers the dialog's result. Read Codigo() afterwards.
    int pesquisa();
    // What pesquisa does before showing: nothing chosen, a fresh data module.
    void preparaPesquisa();
    // The chosen medley's id_poutporrit; 0 when none was chosen.
    int Codigo() const { return m_codigo; }

    TEditMaiusculo* txtFiltro = nullptr;
    QRadioButton* rdbCodigo = nullptr;
    QRadioButton* rdbTitulo = nullptr;
    QPushButton* btnBuscar = nullptr;
    QTableView* dbgPoutPorrit = nullptr;

    // "Buscar", or Enter in the filter.
    void Buscar();
    // Double click or Enter in the grid.
    void Escolhe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void setupUi();

    int m_codigo = 0;
    std::unique_ptr<TdmListaPoutPorrit> m_dm;
    TModeloLinhas* m_modelo = nullptr;
};
