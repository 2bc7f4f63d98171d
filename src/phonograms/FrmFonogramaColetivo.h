#pragma once

#include "core/Operacao.h"
#include "phonograms/DmFonogramaColetivo.h"

#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QTableView;
class TModeloLinhas;

// "Associção de Coletivo ao Fonograma": credits collectives on a phonogram.
// Associating one opens its member list; the chosen members become
// interpreter rows carrying the collective. With Operacao::Visualizacao the lists can
// be searched and looked at, but nothing changes.
class TfrmFonogramaColetivo : public QDialog
{
public:
    explicit TfrmFonogramaColetivo(QWidget* parent = nullptr);

    int id_fonograma = 0;
    Operacao operacao = Operacao::Alteracao;

    // Opens the member window for a collective; by default TfrmColetivoTitular, modally.
    std::function<void(int idColetivo)> abreMembros;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLineEdit* edNomeColetivo = nullptr;
    QPushButton* btPesquisar = nullptr;
    QPushButton* btAssociar = nullptr;
    QPushButton* btDesassociar = nullptr;
    QPushButton* btConfirmar = nullptr;
    QTableView* dbgColetivo = nullptr;
    QTableView* dbgColetivoAssoc = nullptr;
    QTableView* dbgTitular = nullptr;

    void setupUi();
    void Pesquisar();
    void Associar();
    void Desassociar();
    void recarrega();
    bool somenteLeitura() const;

    TDmFonogramaColetivo m_dm;
    TModeloLinhas* m_coletivos = nullptr;
    TModeloLinhas* m_associados = nullptr;
    TModeloLinhas* m_titulares = nullptr;
};

// "Titulares do Coletivo": the members of one collective; the selected ones
// (the current one when none is selected) are credited on the phonogram.
class TfrmColetivoTitular : public QDialog
{
public:
    explicit TfrmColetivoTitular(QWidget* parent = nullptr);

    QString cod_coletivo;
    int id_fonograma = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTableView* dbgTitular = nullptr;
    QPushButton* btConfirmar = nullptr;

    void Confirmar();

    TDmFonogramaColetivo m_dm;
    TModeloLinhas* m_membros = nullptr;
};
