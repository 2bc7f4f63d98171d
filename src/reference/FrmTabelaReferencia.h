#pragma once

#include "core/FrmListaEdicao.h"
#include "reference/DmTabelaReferencia.h"

#include <functional>

// One input of a consultation window, loaded from the current row.
struct CampoConsulta
{
    enum class Tipo {
        Texto,  // upper-case text, at most `tamanho` characters
        Numero, // number shown through `formato`
        Marca,  // check box: set when the column is not 0
        Lista,  // drop-down of `opcoes`; `opcao` picks the item
        Opcoes, // group of radio buttons `opcoes` titled `rotulo`; `opcao` picks the button (-1 none)
    };
    Tipo tipo;
    QString nome; // object name
    QString rotulo;
    QString campo;
    int tamanho = 0;
    QString formato = {};
    QStringList opcoes = {};
    std::function<int(const QVariant&)> opcao = {};
};

// What a consultation window shows of its table.
struct DescricaoConsulta
{
    TabelaReferencia tabela;
    QString nome; // object name of the window
    QString titulo;
    QString nomeGrade;
    QList<TModeloLinhas::Coluna> colunas;
    QList<CampoConsulta> campos;
    int largura; // of the grid
};

// The description of each consulted table: "Categorias", "Gêneros Musicais",
// "País", "Tipos de Mídia", "UF" and "Agregadoras".
const DescricaoConsulta& descricaoConsulta(TabelaReferencia tabela);

// A reference table shown for consultation: the list in the table's order and
// the current row in inputs that stay disabled; new, alter and delete never start.
class TfrmTabelaReferencia : public TfrmListaEdicao
{
    Q_OBJECT

public:
    explicit TfrmTabelaReferencia(TabelaReferencia tabela, const Abertura& abertura = {}, QWidget* parent = nullptr);

protected:
    Linhas lerLinhas() override { return m_dm.MostraDados(); }
    void carregaCampos(const QSqlRecord& linha) override;
    void limpaCampos() override;
    QVariant gravaRegistro(Operacao, const QVariant&) override { return {}; }
    bool excluiRegistro(const QVariant&) override { return false; }

private:
    void setupUi();

    const DescricaoConsulta& m_descricao;
    TDmTabelaReferencia m_dm;
    QHash<QString, QWidget*> m_campos;
};
