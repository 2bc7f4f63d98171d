#pragma once

#include "core/Linhas.h"
#include "core/ModeloLinhas.h"

#include <QDialog>
#include <QSize>

class QPushButton;
class QRadioButton;
class QTableView;
class TEditMaiusculo;

// What the work and medley pickers share: a modal dialog with a filter box,
// "Código"/"Título" choices, "Buscar" and a grid. Enter in the box searches,
// Enter or a double click in the grid chooses; the chosen row's key is
// Codigo(), 0 when the picker closed without a choice. Each picker searches
// its own way (its data module, its messages).
class TfrmSeletor : public QDialog
{
    Q_OBJECT

public:
    ~TfrmSeletor() override;

    // Shows the picker modally; answers the dialog's result. Read Codigo() afterwards.
    int pesquisa();
    // What pesquisa does before showing: nothing chosen, a fresh search, an empty grid.
    void preparaPesquisa();
    int Codigo() const { return m_codigo; }

    // "Buscar" (also Enter in the filter box).
    virtual void Buscar() = 0;
    // Double click or Enter in the grid.
    virtual void Escolhe() = 0;

protected:
    struct Descricao
    {
        const char* nome;      // the dialog's object name
        QString titulo;        // its caption
        const char* nomeGrade; // the grid's object name
        QList<TModeloLinhas::Coluna> colunas;
        QSize tamanhoGrade;  // the grid's minimum size
        bool escolhasEmCima; // the choices above the box (else below)
    };
    TfrmSeletor(const Descricao& descricao, QWidget* parent);

    // A fresh data module for a new search; the old one goes when the picker closes.
    virtual void reinicia() = 0;
    virtual void libera() = 0;
    // Takes `chave` as the choice and closes the picker.
    void escolhe(int chave);

    TEditMaiusculo* txtFiltro() const { return m_txtFiltro; }
    QRadioButton* rdbCodigo() const { return m_rdbCodigo; }
    QRadioButton* rdbTitulo() const { return m_rdbTitulo; }
    QTableView* grade() const { return m_grade; }
    TModeloLinhas* modelo() const { return m_modelo; }
    // The current row of the grid, the first when none is current.
    int linhaAtual() const;

    void showEvent(QShowEvent* event) override;
    void done(int resultado) override;

private:
    int m_codigo = 0;
    TEditMaiusculo* m_txtFiltro = nullptr;
    QRadioButton* m_rdbCodigo = nullptr;
    QRadioButton* m_rdbTitulo = nullptr;
    QPushButton* m_btnBuscar = nullptr;
    QTableView* m_grade = nullptr;
    TModeloLinhas* m_modelo = nullptr;
};
