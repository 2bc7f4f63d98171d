#include "store/Schema.h"

#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"

#include <QStringList>

namespace {

// Only the counter table so far; the whole schema follows.
const QStringList statements = {
    QStringLiteral("CREATE TABLE ISRC_sq_objeto_tb (id_sq_objeto INTEGER PRIMARY KEY, "
                   "nome_objeto TEXT NOT NULL COLLATE NOCASE, sequencial INTEGER NOT NULL DEFAULT 0)"),
    QStringLiteral("CREATE UNIQUE INDEX ux_sq_objeto_nome ON ISRC_sq_objeto_tb (nome_objeto)"),
};

} // namespace

bool Schema::criar(const QSqlDatabase& db, QString* error)
{
    try {
        Transaction transaction(db);
        for (const QString& statement : statements)
            Sql::run(db, statement);
        if (transaction.commit())
            return true;
        if (error)
            *error = QStringLiteral("O banco de dados recusou a gravação do esquema.");
    } catch (const DatabaseError& failure) {
        if (error)
            *error = failure.text();
    }
    return false;
}
