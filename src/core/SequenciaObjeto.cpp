#include "core/SequenciaObjeto.h"

#include "core/Sql.h"

int SequenciaObjeto::proximo(const QSqlDatabase& db, const QString& nomeObjeto)
{
    const QVariantMap nome = {{QStringLiteral(":nome"), nomeObjeto}};
    // The name compares without case even where the column does not (an old
    // database converted as it was); where such a database still holds the
    // name twice, the row with the highest value is the counter.
    const QVariant valor =
        Sql::value(db,
                   QStringLiteral("UPDATE ISRC_sq_objeto_tb SET sequencial = COALESCE(sequencial, 0) + 1 "
                                  "WHERE rowid = (SELECT rowid FROM ISRC_sq_objeto_tb WHERE nome_objeto = :nome "
                                  "COLLATE NOCASE ORDER BY sequencial DESC LIMIT 1) RETURNING sequencial"),
                   nome);
    if (valor.isValid())
        return valor.toInt();
    // First use; should another connection create the row meanwhile, the unique name makes this a draw.
    return Sql::value(db,
                      QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES (:nome, 1) "
                                     "ON CONFLICT DO UPDATE SET sequencial = sequencial + 1 RETURNING sequencial"),
                      nome)
        .toInt();
}
