/*
 * Builds the phonogram search as one UNION ALL: phonograms tied to a work, titled by the work's
 * original title, and phonograms tied to a medley, titled by the medley's name. Both halves keep
 * only positive ids and rows not deleted, take the same filter condition and end in one shared
 * ORDER BY. The two static helpers read the key and the stored code back from a row of that
 * result.
 */
#include "phonograms/DmFonograma.h"

#include "core/Sql.h"

Linhas TDmFonograma::MostraDados(const QString& sFiltro, int iTipo)
{
    QString condicaoObra;
    QString condicaoPout;
    QString ordem;
    switch (iTipo) {
    case Titulo:
        // A contains match: sFiltro "amor" becomes LIKE '%amor%'. The code filters below are
        // prefix matches instead.
        condicaoObra = QStringLiteral(" O.titulo_original LIKE '%' || :filtro || '%' AND");
        condicaoPout = QStringLiteral(" P.nome LIKE '%' || :filtro2 || '%' AND");
        ordem = QStringLiteral(" Titulo COLLATE PTBR, id_fonograma");
        break;
    case CodGra:
        condicaoObra = QStringLiteral(" F.cod_gra LIKE :filtro || '%' AND");
        condicaoPout = QStringLiteral(" F.cod_gra LIKE :filtro2 || '%' AND");
        ordem = QStringLiteral(" cod_gra COLLATE PTBR, id_fonograma");
        break;
    case CodIsrc:
        condicaoObra = QStringLiteral(" F.cod_isrc LIKE :filtro || '%' AND");
        condicaoPout = QStringLiteral(" F.cod_isrc LIKE :filtro2 || '%' AND");
        ordem = QStringLiteral(" cod_ISRC DESC, id_fonograma");
        break;
    default:
        ordem = QStringLiteral(" cod_ISRC DESC, id_fonograma");
        break;
    }
    // %1 receives each half's title column. Any tip_iag other than 'T' or 'P', including 'N' and
    // NULL, reads as 'NÃO'.
    const QString colunas =
        QStringLiteral("SELECT F.id_fonograma, F.cod_gra, F.cod_ISRC, %1 AS Titulo,"
                       " CASE F.tip_iag WHEN 'T' THEN 'TOTAL' WHEN 'P' THEN 'PARCIAL' ELSE 'NÃO' END AS tip_iag");
    // Each condition ends in AND so it chains in front of F.is_deleted = 0. The ORDER BY after the
    // second half sorts the whole union by the first half's column names.
    const QString sql = colunas.arg(QStringLiteral("O.titulo_original")) +
                        QStringLiteral(" FROM ISRC_fonograma_tb F, ISRC_obra_tb O"
                                       " WHERE F.id_fonograma > 0 AND F.id_obra = O.id_obra AND") +
                        condicaoObra + QStringLiteral(" F.is_deleted = 0 UNION ALL ") +
                        colunas.arg(QStringLiteral("P.nome")) +
                        QStringLiteral(" FROM ISRC_fonograma_tb F, ISRC_poutporrit_tb P"
                                       " WHERE F.id_fonograma > 0 AND F.id_poutporrit = P.id_poutporrit AND") +
                        condicaoPout + QStringLiteral(" F.is_deleted = 0 ORDER BY") + ordem;
    // Each part of the union has its own name for the same value.
    QVariantMap parametros;
    // Filters are bound only for the three types whose conditions reference them.
    if (iTipo == Titulo || iTipo == CodGra || iTipo == CodIsrc) {
        parametros.insert(QStringLiteral(":filtro"), sFiltro);
        parametros.insert(QStringLiteral(":filtro2"), sFiltro);
    }
    return lerLinhas(Sql::run(db(), sql, parametros));
}

int TDmFonograma::idFonograma(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_fonograma")).toInt();
}

QString TDmFonograma::codIsrc(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("cod_ISRC")).toString();
}
