/*
 * Resolves the connection each data module works on and draws counter values on that connection.
 */
#include "core/ModuloDados.h"

#include "core/DmCnxMain.h"
#include "core/SequenciaObjeto.h"

QSqlDatabase ModuloDados::db() const
{
    // A default-constructed, invalid m_db falls back to the main connection.
    return m_db.isValid() ? m_db : DmCnxMain().CnxMain();
}

int ModuloDados::proximoId(const QString& nomeObjeto) const
{
    return SequenciaObjeto::proximo(db(), nomeObjeto);
}
