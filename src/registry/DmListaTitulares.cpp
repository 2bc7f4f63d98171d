/*
 * Builds and runs the holder picker's query and maps its rows. montaSql assembles the statement
 * text and fills the bindings, MostraTitular runs it, and registro reads one row. The LEFT join
 * gives one line per pseudonym, or one line with a null pseudonym for a holder that has none.
 */
#include "registry/DmListaTitulares.h"

#include "core/Sql.h"

QString TdmListaTitulares::montaSql(int iFiltro, const QString& cFiltro, int iTp, QVariantMap* valores)
{
    QString sql = QStringLiteral("SELECT T.id_titular, TP.id_pseudonimo, TP.pseudonimo, P.nome_razao"
                                 " FROM (ISRC_pessoa_tb P INNER JOIN ISRC_titular_tb T ON P.id_pessoa = T.id_pessoa)"
                                 " LEFT OUTER JOIN ISRC_titular_pseudonimo_tb TP ON T.id_titular = TP.id_titular"
                                 " WHERE T.is_deleted = 0 AND P.is_deleted = 0");
    // Any iTp other than Autoral takes the performer, musician and producer branch.
    if (iTp == Autoral)
        sql += QStringLiteral(" AND (P.is_autor <> 0 OR P.is_editora <> 0)");
    else
        sql += QStringLiteral(" AND (P.is_interprete <> 0 OR P.is_musico <> 0 OR P.is_produtor_fono <> 0)");

    const QString filtro = QStringLiteral(":filtro");
    switch (iFiltro) {
    case PorNome:
        // The filter text is bound and concatenated inside SQL, so it never enters the statement
        // text. Any % or _ it contains still acts as a wildcard.
        sql += QStringLiteral(" AND P.nome_razao LIKE '%' || :filtro || '%'");
        valores->insert(filtro, cFiltro);
        break;
    case PorPseudonimo:
        sql += QStringLiteral(" AND (TP.pseudonimo IS NOT NULL AND TP.pseudonimo LIKE '%' || :filtro || '%')");
        valores->insert(filtro, cFiltro);
        break;
    case PorCodigo: {
        bool numero = false;
        // Surrounding blanks are ignored: " 42 " gives 42. A text like "4a" binds a typed null,
        // and id_titular = NULL matches no row.
        const qlonglong codigo = cFiltro.trimmed().toLongLong(&numero);
        sql += QStringLiteral(" AND T.id_titular = :filtro");
        valores->insert(filtro, numero ? QVariant(codigo) : QVariant(QMetaType::fromType<qlonglong>()));
        break;
    }
    default:
        break;
    }
    // Lines of one holder stay together, its pseudonyms in alphabetical order.
    return sql + QStringLiteral(" ORDER BY P.nome_razao COLLATE PTBR, T.id_titular, TP.pseudonimo COLLATE PTBR");
}

Linhas TdmListaTitulares::MostraTitular(int iFiltro, const QString& cFiltro, int iTp)
{
    QVariantMap valores;
    const QString sql = montaSql(iFiltro, cFiltro, iTp, &valores);
    return lerLinhas(Sql::run(db(), sql, valores));
}

TitularListado TdmListaTitulares::registro(const QSqlRecord& linha)
{
    TitularListado t;
    t.idTitular = linha.value(QStringLiteral("id_titular")).toInt();
    // A null id_pseudonimo converts to 0, and std::max turns any negative value into 0 as well.
    t.idPseudonimo = std::max(linha.value(QStringLiteral("id_pseudonimo")).toInt(), 0);
    t.nomeRazao = linha.value(QStringLiteral("nome_razao")).toString();
    t.pseudonimo = linha.value(QStringLiteral("pseudonimo")).toString();
    return t;
}
