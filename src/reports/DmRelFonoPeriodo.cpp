/*
 * Builds the phonograms-by-period report. One UNION query lists the live phonograms of works and
 * of medleys issued within the dates, optionally narrowed to own or third-party recordings; then
 * each phonogram's performers and collectives are read with one query apiece. The anonymous
 * helpers supply the recording-type condition and the read-first-column loop both name lists
 * share.
 */
#include "DmRelFonoPeriodo.h"

#include "core/Sql.h"
#include "phonograms/Categorias.h"

namespace {

// Any non-zero is_gravacao_propria counts as own; Ambas adds no condition, so the fragment is
// empty.
QString condicaoTipo(TDmRelFonoPeriodo::Tipo tipo)
{
    switch (tipo) {
    case TDmRelFonoPeriodo::Tipo::Propria:
        return QStringLiteral(" AND F.is_gravacao_propria <> 0 ");
    case TDmRelFonoPeriodo::Tipo::Terceiros:
        return QStringLiteral(" AND F.is_gravacao_propria = 0 ");
    case TDmRelFonoPeriodo::Tipo::Ambas:
        break;
    }
    return {};
}

// The first column of every row the query on one phonogram (`:id`) gives.
QStringList nomes(const QSqlDatabase& db, const QString& sql, int idFonograma, QVariantMap binds = {})
{
    // binds is a copy, so :id is added without touching the caller's map, and a caller's own :id
    // would be replaced.
    binds.insert(QStringLiteral(":id"), idFonograma);
    QSqlQuery q = Sql::run(db, sql, binds);
    QStringList lista;
    while (q.next())
        lista << q.value(0).toString();
    return lista;
}

} // namespace

QList<FonogramaPeriodo> TDmRelFonoPeriodo::MontaQryFonoCadPeriodo(const QDate& inicio, const QDate& fim, Tipo tipo)
{
    // The same fragment follows each UNION branch, since a condition after only one would filter
    // just that branch; each branch also takes its own placeholder pair for the same two dates,
    // and ORDER BY isrc sorts the combined rows.
    const QString tipoSql = condicaoTipo(tipo);
    // date() drops the time an issue date may carry, so the last day counts whole.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT F.id_fonograma, F.cod_isrc AS isrc, F.dt_emissao,"
                                          "       O.titulo_original AS titulo"
                                          "  FROM ISRC_fonograma_tb F"
                                          "       INNER JOIN ISRC_obra_tb O ON F.id_obra = O.id_obra"
                                          " WHERE F.id_fonograma > 0"
                                          "   AND date(F.dt_emissao) BETWEEN :a AND :b"
                                          "   AND F.is_deleted = 0") +
                               tipoSql +
                               QStringLiteral(" UNION ALL "
                                              "SELECT F.id_fonograma, F.cod_isrc AS isrc, F.dt_emissao,"
                                              "       PP.nome AS titulo"
                                              "  FROM ISRC_fonograma_tb F"
                                              "       INNER JOIN ISRC_poutporrit_tb PP"
                                              "          ON F.id_poutporrit = PP.id_poutporrit"
                                              " WHERE F.id_fonograma > 0"
                                              "   AND date(F.dt_emissao) BETWEEN :c AND :d"
                                              "   AND F.is_deleted = 0") +
                               tipoSql + QStringLiteral(" ORDER BY isrc"),
                           {{QStringLiteral(":a"), Sql::date(inicio)},
                            {QStringLiteral(":b"), Sql::date(fim)},
                            {QStringLiteral(":c"), Sql::date(inicio)},
                            {QStringLiteral(":d"), Sql::date(fim)}});
    QList<FonogramaPeriodo> fonogramas;
    while (q.next()) {
        FonogramaPeriodo f;
        f.id = q.value(0).toInt();
        f.isrc = q.value(1).toString();
        f.dtEmissao = Sql::toDate(q.value(2));
        f.titulo = q.value(3).toString();
        fonogramas << f;
    }
    // The name lists are read only after the main query is fully consumed, two extra queries per
    // phonogram: 50 phonograms make 101 queries in all.
    for (FonogramaPeriodo& f : fonogramas) {
        f.interpretes = MostraInterpretes(f.id);
        f.coletivos = MostraColetivos(f.id);
    }
    return fonogramas;
}

// Only live holders whose person is flagged as performer and whose trimmed category code equals
// Categoria::Interprete; names come sorted in the PTBR collation, and a phonogram with none gives
// an empty list.
QStringList TDmRelFonoPeriodo::MostraInterpretes(int idFonograma)
{
    // The performer category by its code: its id differs between databases.
    return nomes(db(),
                 QStringLiteral("SELECT P.nome_razao"
                                "  FROM ISRC_fonograma_titular_tb FT"
                                "       INNER JOIN ISRC_titular_tb T ON FT.id_titular = T.id_titular"
                                "       INNER JOIN ISRC_pessoa_tb P ON T.id_pessoa = P.id_pessoa"
                                "       INNER JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                                " WHERE FT.id_fonograma = :id"
                                "   AND trim(C.cod_categoria) = :interprete"
                                "   AND P.is_interprete = 1"
                                "   AND T.is_deleted = 0"
                                " ORDER BY P.nome_razao COLLATE PTBR"),
                 idFonograma, {{QStringLiteral(":interprete"), Categoria::Interprete}});
}

// Collectives linked to the phonogram, deleted ones left out, sorted by name in the PTBR
// collation.
QStringList TDmRelFonoPeriodo::MostraColetivos(int idFonograma)
{
    return nomes(db(),
                 QStringLiteral("SELECT C.nome"
                                "  FROM FONOGRAMA_COLETIVO FC"
                                "       INNER JOIN ISRC_coletivo_tb C ON C.id_coletivo = FC.id_coletivo"
                                " WHERE FC.id_fonograma = :id"
                                "   AND C.is_deleted = 0"
                                " ORDER BY C.nome COLLATE PTBR"),
                 idFonograma);
}
