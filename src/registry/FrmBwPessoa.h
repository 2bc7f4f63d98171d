#pragma once

#include "core/FrmFormBasico.h"
#include "registry/DmPessoa.h"

#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class TEditMaiusculo;
class TfraIAEC;
class ModeloPessoas;

// "Cadastro de Titulares": searches persons by code, name, trade name,
// pseudonym or document, optionally of one role, shows a summary of the
// current person and opens the person window for it or for a new one.
class TfrmBwPessoa : public TfrmFormBasico
{
    Q_OBJECT

public:
    explicit TfrmBwPessoa(const Abertura& abertura = {}, QWidget* parent = nullptr);
    ~TfrmBwPessoa() override;

    int fCodKemoMusico() const { return m_codKemoMusico; }

    // The search ("Pesquisar", or Enter in the text box).
    void Pesquisar();
    // Opens the person window on the current row (double click or Enter in the grid).
    void AbrePessoa();
    // Opens the person window on a new person (the frame's new button).
    void NovaPessoa();

    // The kind of search the radio buttons and the text ask for.
    int tipoPesquisa() const;

private:
    void setupUi();
    void mostraResumo();
    void abreDadosPessoa(int idPessoa);

    std::unique_ptr<TDmPessoa> m_dm;
    int m_codKemoMusico = 0;

    TfraIAEC* fraPessoa = nullptr;
    TEditMaiusculo* txtFiltro = nullptr;
    QRadioButton* rdbCodigo = nullptr;
    QRadioButton* rdbNome = nullptr;
    QRadioButton* rdbFantasia = nullptr;
    QRadioButton* rdbPseudonimo = nullptr;
    QRadioButton* rdbCpfCnpj = nullptr;
    QComboBox* cbxStatus = nullptr;
    QPushButton* btnPesquisar = nullptr;
    QTableView* DbgPessoa = nullptr;
    ModeloPessoas* m_modelo = nullptr;
    QLabel* lblClassificacao = nullptr;
    QLabel* lblEndereco = nullptr;
    QLabel* lblTelefone = nullptr;
    QLabel* lblRotuloDocumento = nullptr;
    QLabel* lblDocumento = nullptr;
    QLabel* lblEmail = nullptr;
};
