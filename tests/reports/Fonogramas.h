#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Works, medleys, phonograms and their holders written straight into a test
// database (the phonogram windows are not needed to build a report).
namespace Fonogramas {

// Inserts one row; `colunas` names the columns (constants of the test). Returns the key given or drawn.
int insere(const QSqlDatabase& db, const QString& tabela, const QString& chave, QVariantMap colunas);

// The holder categories and AI elements of the distributed reference data.
void referencias(const QSqlDatabase& db);

int obra(const QSqlDatabase& db, const QString& titulo, const QVariantMap& colunas = {});
int poutporrit(const QSqlDatabase& db, const QString& nome, const QList<int>& obras);
// A phonogram of a work (`idObra`) or of a medley (`idPoutporrit`).
int fonograma(const QSqlDatabase& db, const QString& isrc, const QVariantMap& colunas);
void titularObra(const QSqlDatabase& db, int idObra, int idTitular, const QString& categoria, double pct,
                 const QVariantMap& colunas = {});
int titularFonograma(const QSqlDatabase& db, int idFonograma, int idTitular, const QString& categoria, double pct,
                     const QVariantMap& colunas = {});
void instrumento(const QSqlDatabase& db, int idFonogramaTitular, const QString& nome);
int coletivo(const QSqlDatabase& db, const QString& nome, const QString& pseudonimo);
void coletivoFonograma(const QSqlDatabase& db, int idFonograma, int idColetivo);
void elemento(const QSqlDatabase& db, int idFonograma, const QString& elemento, const QString& ferramenta,
              const QVariant& prompt);

} // namespace Fonogramas
