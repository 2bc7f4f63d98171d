#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// Holder rows of phonograms for the tests of shares, instruments and
// collectives, written straight into a test database.
namespace Titulares {

// The phonogram categories as delivered, and a few instrument groups:
// 3 (percussion) and 7, 8 (counted once together), 5 (each counts), 126
// (marked "N"), with instruments 31, 32 (group 3), 51, 52 (5), 71 (7), 81 (8), 1261 (126).
void referencias(const QSqlDatabase& db);

// A holder row; `pct` null leaves the share empty. Answers its key.
int linha(const QSqlDatabase& db, int idFonograma, int idTitular, const QString& codigo, const QVariant& pct = {},
          int idColetivo = 0, bool excluido = false);
int instrumento(const QSqlDatabase& db, int idFonogramaTitular, int idInstrumento, bool excluido = false);

QVariant pct(const QSqlDatabase& db, int idFonogramaTitular);
bool calcAuto(const QSqlDatabase& db, int idFonogramaTitular);

} // namespace Titulares
