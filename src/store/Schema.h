#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The one definition of the current schema of the main database. The table
// definitions live in SQL files carried as resources (":/tuvra/schema/"); the
// reference tables' file also builds the lookup database, so both agree.
namespace Schema {

// Creates every table and index of the current version in an empty
// database, inside one transaction. False, with the reason in `error`, when
// the database refused a statement.
bool criar(const QSqlDatabase& db, QString* error);

// Creates the indexes that are missing; the ones present are left alone, so
// the upgrade path runs it on databases of any origin. Throws DatabaseError
// (a duplicated counter name, for one, makes the counters' unique index fail).
void criarIndices(const QSqlDatabase& db);

// The CREATE TABLE statement of a table of the current schema (names compare
// without regard to case), or an empty string for a table it does not have.
QString definicaoTabela(const QString& tabela);

// A named counter that numbers a column of a reference table.
struct Contador
{
    QString nome;
    QString coluna;
};

// A reference table of the lookup database, with the column on which its rows
// are matched and the counters that number it.
struct TabelaReferencia
{
    QString tabela;
    QString chave;
    QList<Contador> contadores;
};

// The fifteen reference tables in the order in which they are brought in line
// with the lookup database.
const QList<TabelaReferencia>& tabelasReferencia();

} // namespace Schema
