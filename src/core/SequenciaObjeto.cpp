#include "core/SequenciaObjeto.h"

#include "core/Sql.h"

int SequenciaObjeto::proximo(const QSqlDatabase& db, const QString& nomeObjeto)
{
    return Sql::value(db,
                      QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES (:nome, 1) "
                                     "ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = sequencial + 1 "
                                     "RETURNING sequencial"),
                      {{QStringLiteral(":nome"), nomeObjeto}})
        .toInt();
}
