/*
 * Builds the work search lists from one shared column list and one title ordering, with the FROM
 * and WHERE parts chosen by iTipo. Every MostraDados branch keeps only works with is_deleted = 0.
 * MostraAutores lists the holders of a single work.
 */
#include "works/DmObra.h"

#include "core/Sql.h"
#include "works/ValidacaoObraTitular.h"

#include <QSqlRecord>

namespace {

// A NULL tip_iag also falls into the ELSE branch, because comparing NULL with 'T' or 'P' is never
// true.
const QString colunaIag = QStringLiteral("CASE WHEN o.tip_iag = 'T' THEN 'TOTAL' WHEN o.tip_iag = 'P' THEN 'PARCIAL'"
                                         " ELSE 'NÃO' END AS tip_iag");

} // namespace

Linhas TDmObra::MostraDados(const QString& sFiltro, int iTipo)
{
    const QString colunas = QStringLiteral("SELECT o.id_obra, o.cod_obra, o.titulo_original, ") + colunaIag;
    const QString porTitulo = QStringLiteral(" ORDER BY o.titulo_original COLLATE PTBR, o.id_obra");
    switch (iTipo) {
    // The holder rows are joined in, so a work yields one line per matching holder row. Those
    // holder rows are not filtered on their own is_deleted.
    case Titular: {
        // A code that is no number matches no holder, not even rows left with holder 0.
        const int titular = codigoTitular(sFiltro);
        // A holder code of 0 or less binds NULL.
        return lerLinhas(Sql::run(db(),
                                  colunas +
                                      QStringLiteral(" FROM ISRC_obra_tb o, ISRC_obra_titular_tb ot"
                                                     " WHERE o.id_obra = ot.id_obra AND ot.id_titular = :titular"
                                                     " AND o.is_deleted = 0") +
                                      porTitulo,
                                  {{QStringLiteral(":titular"), titular > 0 ? QVariant(titular) : QVariant()}}));
    }
    case Codigo: {
        bool numero = false;
        const qlonglong codigo = sFiltro.trimmed().toLongLong(&numero);
        // Blanks around the code are dropped, so " 7 " finds code 7. A non-number binds NULL.
        return lerLinhas(Sql::run(db(),
                                  colunas + QStringLiteral(" FROM ISRC_obra_tb o WHERE o.cod_obra = :codigo"
                                                           " AND o.is_deleted = 0 ORDER BY o.cod_obra"),
                                  {{QStringLiteral(":codigo"), numero ? QVariant(codigo) : QVariant()}}));
    }
    case Titulo:
        return lerLinhas(Sql::run(db(),
                                  colunas +
                                      QStringLiteral(" FROM ISRC_obra_tb o"
                                                     " WHERE o.titulo_original LIKE '%' || :titulo || '%'"
                                                     " AND o.is_deleted = 0") +
                                      porTitulo,
                                  {{QStringLiteral(":titulo"), sFiltro}}));
    // Todas and any unknown iTipo list every live work.
    default:
        return lerLinhas(
            Sql::run(db(), colunas + QStringLiteral(" FROM ISRC_obra_tb o WHERE o.is_deleted = 0") + porTitulo));
    }
}

// Inner joins drop holder rows whose category, holder or person row is missing. The pseudonym
// subquery gives NULL when the row has none.
Linhas TDmObra::MostraAutores(int iId)
{
    return lerLinhas(Sql::run(
        db(),
        QStringLiteral("SELECT OT.pct_autoral, P.nome_razao, C.desc_categoria,"
                       " (SELECT TP.pseudonimo FROM ISRC_titular_pseudonimo_tb TP"
                       "   WHERE TP.id_pseudonimo = OT.id_pseudonimo) AS pseudonimo"
                       " FROM ISRC_obra_titular_tb OT, ISRC_categoria_tb C, ISRC_pessoa_tb P, ISRC_titular_tb T"
                       " WHERE OT.is_deleted = 0 AND OT.id_obra = :id AND OT.id_categoria = C.id_categoria"
                       " AND T.id_titular = OT.id_titular AND P.id_pessoa = T.id_pessoa"
                       " ORDER BY OT.id_obra_titular"),
        {{QStringLiteral(":id"), iId}}));
}

int TDmObra::idObra(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_obra")).toInt();
}
