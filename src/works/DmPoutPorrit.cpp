/*
 * Builds the medley search query from one fixed column list plus a WHERE tail chosen by the search
 * type, and runs it with named parameters. idPoutPorrit reads the key back from one of the
 * returned rows.
 */
#include "works/DmPoutPorrit.h"

#include "core/Sql.h"
#include "works/CodigoPoutPorrit.h"

#include <QSqlRecord>

Linhas TDmPoutPorrit::MostraDados(const QString& sFiltro, int iTipo)
{
    QString sql = QStringLiteral("SELECT id_poutporrit, cod_poutporrit, nome, cod_IWC FROM ISRC_poutporrit_tb WHERE ");
    QVariantMap valores;
    if (iTipo == PorCodigo) {
        const auto codigo = codigoDecimal(sFiltro);
        sql += QStringLiteral("cod_poutporrit = :filtro AND is_deleted = 0 ORDER BY cod_poutporrit");
        // When codigoDecimal yields nothing, the parameter is bound as a null int. "cod_poutporrit
        // = NULL" matches no row, so a text that is not a code returns an empty list rather than
        // an error.
        valores.insert(QStringLiteral(":filtro"), codigo ? QVariant(*codigo) : QVariant(QMetaType::fromType<int>()));
    } else if (iTipo == PorNome) {
        // The text is bound inside the LIKE pattern, so '%' or '_' typed by the user still act as
        // wildcards.
        sql += QStringLiteral("nome LIKE '%' || :filtro || '%' AND is_deleted = 0 ORDER BY nome COLLATE PTBR");
        valores.insert(QStringLiteral(":filtro"), sFiltro);
    } else {
        sql += QStringLiteral("is_deleted = 0 ORDER BY nome COLLATE PTBR");
    }
    return lerLinhas(Sql::run(db(), sql, valores));
}

int TDmPoutPorrit::idPoutPorrit(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_poutporrit")).toInt();
}
