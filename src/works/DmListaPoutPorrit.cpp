/*
 * Lists live medleys for the medley picker, narrowed by name or by code according to iFiltro.
 */
#include "works/DmListaPoutPorrit.h"

#include "core/Sql.h"
#include "works/CodigoPoutPorrit.h"

#include <QSqlRecord>

Linhas TdmListaPoutPorrit::MostraObra(int iFiltro, const QString& cFiltro)
{
    QString sql = QStringLiteral("SELECT id_poutporrit, nome, cod_poutporrit FROM ISRC_poutporrit_tb"
                                 " WHERE is_deleted = 0");
    QVariantMap valores;
    if (iFiltro == PorNome) {
        sql += QStringLiteral(" AND nome LIKE '%' || :filtro || '%'");
        valores.insert(QStringLiteral(":filtro"), cFiltro);
    } else if (iFiltro == PorCodigo) {
        const auto codigo = codigoDecimal(cFiltro);
        sql += QStringLiteral(" AND cod_poutporrit = :filtro");
        // Without a code, a NULL of type int is bound, and cod_poutporrit = NULL holds for no row.
        valores.insert(QStringLiteral(":filtro"), codigo ? QVariant(*codigo) : QVariant(QMetaType::fromType<int>()));
    }
    // There is no tiebreak after nome, so medleys sharing a name come in whatever order the
    // database returns.
    return lerLinhas(Sql::run(db(), sql + QStringLiteral(" ORDER BY nome COLLATE PTBR"), valores));
}

int TdmListaPoutPorrit::idPoutPorrit(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_poutporrit")).toInt();
}
