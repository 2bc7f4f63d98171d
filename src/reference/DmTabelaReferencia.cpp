/*
 * Serves several reference tables through one module. The TabelaReferencia value held in m_tabela
 * picks the listing statement and the key column, and MostraDados runs that listing.
 */
#include "reference/DmTabelaReferencia.h"

#include "core/Sql.h"

QString TDmTabelaReferencia::sqlLista(TabelaReferencia tabela)
{
    // The listings except Agregadora show live rows only and order by name, then by id, so that
    // ties keep a fixed order.
    switch (tabela) {
    case TabelaReferencia::Categoria:
        return QStringLiteral("SELECT * FROM ISRC_categoria_tb WHERE is_deleted = 0"
                              " ORDER BY desc_categoria COLLATE PTBR, id_categoria");
    case TabelaReferencia::Genero:
        return QStringLiteral(
            "SELECT * FROM ISRC_genero_tb WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR, id_genero");
    case TabelaReferencia::Pais:
        return QStringLiteral("SELECT * FROM ISRC_pais_tb WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR, id_pais");
    case TabelaReferencia::TipoMidia:
        return QStringLiteral("SELECT * FROM ISRC_tipo_midia_tb WHERE is_deleted = 0"
                              " ORDER BY dsc_tipo_midia COLLATE PTBR, id_tipo_midia");
    case TabelaReferencia::Uf:
        return QStringLiteral("SELECT * FROM ISRC_uf_tb WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR, id_uf");
    case TabelaReferencia::Agregadora:
        // Agregadora has no is_deleted filter and computes its labels. For example, ind_situacao
        // 'A' gives 'ATIVA', while any other value, null included, gives 'INATIVA'; a null
        // ind_nacionalidade gives 'NAO INFORMADO'.
        return QStringLiteral(
            "SELECT cod_agregadora, nom_agregadora,"
            " CASE WHEN ind_situacao = 'A' THEN 'ATIVA' ELSE 'INATIVA' END AS situacao, sgl_pais,"
            " CASE ind_nacionalidade WHEN 'N' THEN 'NACIONAL' WHEN 'E' THEN 'ESTRANGEIRO' WHEN 'A' THEN 'AMBOS'"
            " ELSE 'NAO INFORMADO' END AS nacionalidade"
            " FROM ISRC_agregadora_tb ORDER BY cod_agregadora");
    }
    // Reached only by a value outside the enum, which yields an empty statement.
    return {};
}

QString TDmTabelaReferencia::campoChave(TabelaReferencia tabela)
{
    switch (tabela) {
    case TabelaReferencia::Categoria:
        return QStringLiteral("id_categoria");
    case TabelaReferencia::Genero:
        return QStringLiteral("id_genero");
    case TabelaReferencia::Pais:
        return QStringLiteral("id_pais");
    case TabelaReferencia::TipoMidia:
        return QStringLiteral("id_tipo_midia");
    case TabelaReferencia::Uf:
        return QStringLiteral("id_uf");
    case TabelaReferencia::Agregadora:
        // This key is a code column, unlike the id columns of the other tables.
        return QStringLiteral("cod_agregadora");
    }
    return {};
}

Linhas TDmTabelaReferencia::MostraDados() const
{
    // The statement depends on m_tabela alone, so each call reruns the full listing.
    return lerLinhas(Sql::run(db(), sqlLista(m_tabela)));
}
