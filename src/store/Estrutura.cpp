#include "store/Estrutura.h"

#include "core/Sql.h"

bool Estrutura::existeTabela(const QSqlDatabase& db, const QString& tabela)
{
    return Sql::exists(
        db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :nome COLLATE NOCASE"),
        {{QStringLiteral(":nome"), tabela}});
}

bool Estrutura::existeColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    return Sql::exists(db,
                       QStringLiteral("SELECT 1 FROM pragma_table_info(:tabela) WHERE name = :coluna COLLATE NOCASE"),
                       {{QStringLiteral(":tabela"), tabela}, {QStringLiteral(":coluna"), coluna}});
}

// Names come back in declaration order (cid); a table that does not exist gives an empty list.
QStringList Estrutura::colunas(const QSqlDatabase& db, const QString& tabela)
{
    QStringList nomes;
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT name FROM pragma_table_info(:tabela) ORDER BY cid"),
                               {{QStringLiteral(":tabela"), tabela}});
    while (query.next())
        nomes << query.value(0).toString();
    return nomes;
}

// False when the column is already there, and then nothing is altered; the table, column and
// definition go into the statement unquoted.
bool Estrutura::adicionaColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna,
                               const QString& definicao)
{
    if (existeColuna(db, tabela, coluna))
        return false;
    Sql::run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabela, coluna, definicao));
    return true;
}

// Doubles each inner quote and wraps the result: a"b becomes "a""b".
QString Estrutura::citado(const QString& identificador)
{
    QString texto = identificador;
    texto.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + texto + QLatin1Char('"');
}

void Estrutura::removeColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna)
{
    if (!existeColuna(db, tabela, coluna))
        return;
    // Index names come from the database's own catalog; they are quoted, never taken from input.
    QStringList indices;
    QSqlQuery query =
        Sql::run(db,
                 QStringLiteral("SELECT L.name FROM pragma_index_list(:tabela) L "
                                "WHERE L.origin = 'c' AND EXISTS (SELECT 1 FROM pragma_index_info(L.name) "
                                "I WHERE I.name = :coluna COLLATE NOCASE)"),
                 {{QStringLiteral(":tabela"), tabela}, {QStringLiteral(":coluna"), coluna}});
    while (query.next())
        indices << query.value(0).toString();
    // The indexes are dropped first because SQLite refuses to drop a column that an index uses.
    // Only indexes with origin 'c' (made by CREATE INDEX) are listed, so constraint indexes are
    // not touched.
    for (const QString& indice : indices)
        Sql::run(db, QStringLiteral("DROP INDEX %1").arg(citado(indice)));
    Sql::run(db, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabela, coluna));
}

namespace {

// Sets the counter's one row to `novoValor` (an expression of `sequencial`
// and :valor), or creates the row with `valor`. The name compares without
// case whatever the column's collation; where an old database holds it
// twice, the row with the highest value is the counter.
void ajustaContador(const QSqlDatabase& db, const QString& nome, const QString& novoValor, qint64 valor)
{
    const QVariantMap binds = {{QStringLiteral(":nome"), nome}, {QStringLiteral(":valor"), valor}};
    const QSqlQuery alterada =
        Sql::run(db,
                 QStringLiteral("UPDATE ISRC_sq_objeto_tb SET sequencial = %1 WHERE rowid = (SELECT rowid FROM "
                                "ISRC_sq_objeto_tb WHERE nome_objeto = :nome COLLATE NOCASE "
                                "ORDER BY sequencial DESC LIMIT 1)")
                     .arg(novoValor),
                 binds);
    // No row changed means no counter of that name exists. The insert stores :valor as it is, so
    // avancaContador("x", 3) on a missing counter creates 3, the same as 0 + 3.
    if (alterada.numRowsAffected() > 0)
        return;
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES (:nome, :valor)"),
             binds);
}

} // namespace

void Estrutura::defineContador(const QSqlDatabase& db, const QString& nome, qint64 valor)
{
    ajustaContador(db, nome, QStringLiteral(":valor"), valor);
}

void Estrutura::elevaContador(const QSqlDatabase& db, const QString& nome, qint64 valor)
{
    // Never lowers the counter: at 10, raising to 7 leaves 10 and raising to 12 gives 12. A NULL
    // sequencial counts as 0.
    ajustaContador(db, nome, QStringLiteral("max(COALESCE(sequencial, 0), :valor)"), valor);
}

void Estrutura::avancaContador(const QSqlDatabase& db, const QString& nome, qint64 vezes)
{
    ajustaContador(db, nome, QStringLiteral("COALESCE(sequencial, 0) + :valor"), vezes);
}

bool Estrutura::existeContador(const QSqlDatabase& db, const QString& nome)
{
    return Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_sq_objeto_tb WHERE nome_objeto = :nome COLLATE NOCASE"),
                       {{QStringLiteral(":nome"), nome}});
}
