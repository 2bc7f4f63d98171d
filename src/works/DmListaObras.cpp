/*
 * Lists live works for the work picker, narrowed by title or by code according to iFiltro.
 */
#include "works/DmListaObras.h"

#include "core/Sql.h"

#include <QSqlRecord>

Linhas TdmListaObras::MostraObra(int iFiltro, const QString& cFiltro)
{
    QString sql = QStringLiteral("SELECT id_obra, cod_obra, titulo_original FROM ISRC_obra_tb WHERE is_deleted = 0");
    QVariantMap valores;
    if (iFiltro == PorTitulo) {
        sql += QStringLiteral(" AND titulo_original LIKE '%' || :titulo || '%'");
        valores.insert(QStringLiteral(":titulo"), cFiltro);
    } else if (iFiltro == PorCodigo) {
        bool numero = false;
        // Surrounding blanks are dropped, so " 42 " finds code 42. A non-number binds NULL, which
        // equals no cod_obra.
        const qlonglong codigo = cFiltro.trimmed().toLongLong(&numero);
        sql += QStringLiteral(" AND cod_obra = :codigo");
        valores.insert(QStringLiteral(":codigo"), numero ? QVariant(codigo) : QVariant());
    }
    // Todas, like any other iFiltro value, adds no filter.
    return lerLinhas(Sql::run(db(), sql + QStringLiteral(" ORDER BY titulo_original COLLATE PTBR, id_obra"), valores));
}

int TdmListaObras::idObra(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("id_obra")).toInt();
}
