/*
 * Lists the phonogram picker's rows: one fixed union query gives every phonogram with its title,
 * and the filter kind picks the condition added to it, the order of the rows and whether the
 * filter text is bound.
 */
#include "export/DmListaFonogramas.h"

#include "core/Sql.h"

#include <QSqlRecord>

Linhas TdmListaFonogramas::MostraFonograma(int iFiltro, const QString& sFiltro)
{
    QString condicao;
    QString ordem;
    switch (iFiltro) {
    case PorTitulo:
        condicao = QStringLiteral(" AND Titulo LIKE '%' || :filtro || '%'");
        ordem = QStringLiteral(" ORDER BY Titulo COLLATE PTBR, cod_ISRC");
        break;
    case PorCodGra:
        // Prefix match on the first length(:filtro) characters, so the filter "AB1" matches
        // cod_gra "AB123"; an empty filter has length 0 and matches every row.
        condicao = QStringLiteral(" AND substr(cod_gra, 1, length(:filtro)) = :filtro");
        ordem = QStringLiteral(" ORDER BY cod_gra, cod_ISRC");
        break;
    case PorIsrc:
        // COLLATE NOCASE makes the ISRC prefix compare without regard to letter case, so "br"
        // finds codes that start with "BR".
        condicao = QStringLiteral(" AND substr(cod_ISRC, 1, length(:filtro)) = :filtro COLLATE NOCASE");
        ordem = QStringLiteral(" ORDER BY cod_ISRC DESC");
        break;
    default:
        ordem = QStringLiteral(" ORDER BY cod_ISRC DESC");
    }
    // The first branch titles a phonogram with its work's original title; the second takes only
    // phonograms whose id_obra is null or not positive and titles them with their medley's name.
    const QString sql =
        QStringLiteral(
            "SELECT * FROM ("
            " SELECT F.id_fonograma, F.cod_GRA AS cod_gra, F.Cod_ISRC AS cod_ISRC, O.titulo_original AS Titulo"
            "   FROM ISRC_fonograma_tb F JOIN ISRC_obra_tb O ON O.id_obra = F.id_obra"
            "  WHERE F.id_fonograma > 0 AND F.is_deleted = 0"
            " UNION ALL"
            " SELECT F.id_fonograma, F.cod_GRA, F.Cod_ISRC, P.nome"
            "   FROM ISRC_fonograma_tb F JOIN ISRC_poutporrit_tb P ON P.id_poutporrit = F.id_poutporrit"
            "  WHERE F.id_fonograma > 0 AND F.is_deleted = 0 AND COALESCE(F.id_obra, 0) <= 0"
            ") WHERE 1 = 1") +
        condicao + ordem;
    QVariantMap binds;
    if (!condicao.isEmpty())
        binds.insert(QStringLiteral(":filtro"), sFiltro);
    return lerLinhas(Sql::run(db(), sql, binds));
}

QString TdmListaFonogramas::codIsrc(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("cod_ISRC")).toString();
}
