#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// The reference tables that are only consulted.
enum class TabelaReferencia { Categoria, Genero, Pais, TipoMidia, Uf, Agregadora };

// Data module of one consulted reference table: its list, live rows only
// (the aggregators have no is_deleted), in the table's order. Computed
// columns: the aggregators' `situacao` ('ATIVA'/'INATIVA') and
// `nacionalidade` ('NACIONAL', 'ESTRANGEIRO', 'AMBOS', 'NAO INFORMADO').
class TDmTabelaReferencia : public ModuloDados
{
public:
    explicit TDmTabelaReferencia(TabelaReferencia tabela, QSqlDatabase db = {})
        : ModuloDados(std::move(db)), m_tabela(tabela)
    {}

    TabelaReferencia tabela() const { return m_tabela; }
    // Throws DatabaseError.
    Linhas MostraDados() const;

    static QString sqlLista(TabelaReferencia tabela);
    // The column that identifies a row of the list.
    static QString campoChave(TabelaReferencia tabela);

private:
    TabelaReferencia m_tabela;
};
