#pragma once

#include "works/DmListaObras.h"

#include <QDialog>
#include <memory>

class QRadioButton;
class QPushButton;
class QTableView;
class TEditMaiusculo;
class TModeloLinhas;

// "Listagem de Obras": the modal work picker. Hands back the id_obra of the
// chosen work (not its visible code).
//
//     TfrmListaObras picker(this);
//     picker.pesquisa();
//     txtCodObra->setText(QString::number(picker.Codigo()));
class TfrmListaObras : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmListaObras(QWidget* parent = nullptr);
    ~TfrmListaObras() override;

    // Shows the picker modally; answers the dialog's result. Read Codigo() afterwards.
    int pesquisa();
    // What pesquisa does before showing: nothing chosen, a fresh data module, an empty grid.
    void preparaPesquisa();
    // The chosen work's id_obra; 0 when the picker closed without a choice.
    int Codigo() const { return m_codigo; }

    TEditMaiusculo* txtFiltro = nullptr;
    QRadioButton* rdbCodigo = nullptr;
    QRadioButton* rdbTitulo = nullptr;
    QPushButton* btnBuscar = nullptr;
    QTableView* dbgObras = nullptr;

    // "Buscar" (also Enter in the filter box).
    void btnBuscarClick();
    // Double click or Enter in the grid.
    void Escolhe();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    void setupUi();

    int m_codigo = 0;
    std::unique_ptr<TdmListaObras> m_dm;
    TModeloLinhas* m_modelo = nullptr;
    bool m_pesquisado = false;
};
