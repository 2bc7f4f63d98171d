#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Questions about, and small changes to, the structure of a database of any
// version: the upgrade steps and the reference-data synchronization use them
// to look before they add or drop. Names compare without regard to case.
namespace Estrutura {

bool existeTabela(const QSqlDatabase& db, const QString& tabela);
bool existeColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna);
// Column names in the table's order.
QStringList colunas(const QSqlDatabase& db, const QString& tabela);

// Adds the column (`definicao`: type and constraints) unless the table has
// it already; true when it was added.
bool adicionaColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna, const QString& definicao);
// Drops the column, and first the indexes that cover it (SQLite refuses to
// drop an indexed column), when the table has it.
void removeColuna(const QSqlDatabase& db, const QString& tabela, const QString& coluna);

// An identifier read from a database's own catalog, quoted for SQL.
QString citado(const QString& identificador);

// Named counters of ISRC_sq_objeto_tb (names compare without regard to case).
void defineContador(const QSqlDatabase& db, const QString& nome, qint64 valor);
// Raises the counter to at least `valor`; never lowers it.
void elevaContador(const QSqlDatabase& db, const QString& nome, qint64 valor);
// The effect of drawing the counter `vezes` times.
void avancaContador(const QSqlDatabase& db, const QString& nome, qint64 vezes);
bool existeContador(const QSqlDatabase& db, const QString& nome);

} // namespace Estrutura
