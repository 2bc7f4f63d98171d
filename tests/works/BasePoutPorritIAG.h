#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Rows for the tests of medleys and generative-AI elements, written straight
// into a test database. Every function returns the new key.
namespace BasePoutPorritIAG {

int obra(const QSqlDatabase& db, const QString& titulo, bool excluida = false);
int poutPorrit(const QSqlDatabase& db, const QString& nome, int codigo);
int poutPorritObra(const QSqlDatabase& db, int idPoutPorrit, int idObra);
// A phonogram row with the given id (negative for a temporary one) recording the medley.
void fonogramaDoPoutPorrit(const QSqlDatabase& db, int idFonograma, int idPoutPorrit);
// The elements a data folder gets from the lookup database: LETRA, MELODIA,
// HARMONIA for works, VOCAIS, INSTRUMENTAIS, ARRANJO for phonograms.
void elementosPadrao(const QSqlDatabase& db);
int elemento(const QSqlDatabase& db, int id, const QString& descricao, const QString& uso);
void linhaIAG(const QSqlDatabase& db, const QString& tabela, const QString& colunaDono, int idDono, int idElemento,
              const QString& ferramenta, const QString& prompt);

// Number of rows of `tabela` (a constant of the test) matching `condicao` with `:id` bound to `id`.
int conta(const QSqlDatabase& db, const QString& tabela, const QString& condicao, int id);

} // namespace BasePoutPorritIAG
