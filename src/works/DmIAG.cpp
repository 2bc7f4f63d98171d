/*
 * Serves the generative-AI element rows of one owner, which is either a work or a phonogram, from
 * the table that m_lado selects. tabela and colunaDono turn m_lado into a table name and an owner
 * column, and every query splices these in with QString::arg while binding all values.
 * MostraElementos lists the elements that this side may choose. Incluir, Alterar and Excluir write
 * rows, each keyed by the owner id plus id_elemento.
 */
#include "works/DmIAG.h"

#include "core/Sql.h"

#include <QSqlRecord>

QString TDmIAG::tabela() const
{
    return m_lado == LadoIAG::Obra ? QStringLiteral("ISRC_obra_elemento_tb")
                                   : QStringLiteral("ISRC_fonograma_elemento_tb");
}

QString TDmIAG::colunaDono() const
{
    return m_lado == LadoIAG::Obra ? QStringLiteral("id_obra") : QStringLiteral("id_fonograma");
}

Linhas TDmIAG::MostraDados(int iId)
{
    // Both occurrences of %1 are replaced by the owner column. The LEFT JOIN keeps rows whose
    // element was removed, and rows with equal descriptions fall back to id_elemento order.
    return lerLinhas(
        Sql::run(db(),
                 QStringLiteral("SELECT f.%1, f.id_elemento, f.dsc_ferramenta, f.dsc_prompt, e.dsc_elemento"
                                " FROM %2 f LEFT JOIN ISRC_elemento_tb e ON f.id_elemento = e.id_elemento"
                                " WHERE f.%1 = :id ORDER BY e.dsc_elemento COLLATE PTBR, f.id_elemento")
                     .arg(colunaDono(), tabela()),
                 {{QStringLiteral(":id"), iId}}));
}

// A column missing from the row gives an invalid QVariant, which reads as 0 or as an empty string.
ElementoIAG TDmIAG::registro(const QSqlRecord& linha)
{
    ElementoIAG e;
    e.idElemento = linha.value(QStringLiteral("id_elemento")).toInt();
    e.ferramenta = linha.value(QStringLiteral("dsc_ferramenta")).toString();
    e.prompt = linha.value(QStringLiteral("dsc_prompt")).toString();
    e.descricao = linha.value(QStringLiteral("dsc_elemento")).toString();
    return e;
}

// Binds 'O' for works and 'F' for phonograms. With trim and upper applied, a stored ' o ' also
// counts as 'O'.
Linhas TDmIAG::MostraElementos()
{
    // Usage codes written by other programs may carry blanks or lower case.
    return lerLinhas(
        Sql::run(db(),
                 QStringLiteral("SELECT * FROM ISRC_elemento_tb WHERE upper(trim(ind_uso)) = :uso"
                                " ORDER BY dsc_elemento COLLATE PTBR, id_elemento"),
                 {{QStringLiteral(":uso"), m_lado == LadoIAG::Obra ? QStringLiteral("O") : QStringLiteral("F")}}));
}

bool TDmIAG::Excluir(int iId, int idElemento)
{
    Sql::runOnRow(
        db(), QStringLiteral("DELETE FROM %1 WHERE %2 = :id AND id_elemento = :elemento").arg(tabela(), colunaDono()),
        {{QStringLiteral(":id"), iId}, {QStringLiteral(":elemento"), idElemento}});
    // Always true; failures reach the caller only as exceptions.
    return true;
}

bool TDmIAG::ValidaElemento(int iId, int iIdElemento)
{
    // Checks the owner/element pair, which is the same pair Incluir and Alterar use to identify a
    // row.
    return Sql::exists(
        db(), QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :id AND id_elemento = :elemento").arg(tabela(), colunaDono()),
        {{QStringLiteral(":id"), iId}, {QStringLiteral(":elemento"), iIdElemento}});
}

void TDmIAG::Incluir(int iId, const ElementoIAG& elemento)
{
    Sql::run(db(),
             QStringLiteral("INSERT INTO %1 (%2, id_elemento, dsc_ferramenta, dsc_prompt)"
                            " VALUES (:id, :elemento, :ferramenta, :prompt)")
                 .arg(tabela(), colunaDono()),
             {{QStringLiteral(":id"), iId},
              {QStringLiteral(":elemento"), elemento.idElemento},
              {QStringLiteral(":ferramenta"), elemento.ferramenta},
              {QStringLiteral(":prompt"), elemento.prompt}});
}

void TDmIAG::Alterar(int iId, int idElementoAtual, const ElementoIAG& elemento)
{
    // The row is found by its current element and may move to another one. For example,
    // idElementoAtual 3 with elemento.idElemento 5 turns the owner's row for element 3 into a row
    // for element 5.
    Sql::runOnRow(
        db(),
        QStringLiteral("UPDATE %1 SET id_elemento = :elemento, dsc_ferramenta = :ferramenta, dsc_prompt = :prompt"
                       " WHERE %2 = :id AND id_elemento = :atual")
            .arg(tabela(), colunaDono()),
        {{QStringLiteral(":id"), iId},
         {QStringLiteral(":atual"), idElementoAtual},
         {QStringLiteral(":elemento"), elemento.idElemento},
         {QStringLiteral(":ferramenta"), elemento.ferramenta},
         {QStringLiteral(":prompt"), elemento.prompt}});
}
