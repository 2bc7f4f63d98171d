#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// A small registry with every kind of record the export file carries: a
// company producer, a person with and without pseudonym, a foreign holder, a
// work with version, subtitle and AI elements with and without prompt, a
// foreign instrumental work, a medley holding one work twice, a collective
// with members, a national phonogram with a collective, musicians and
// instruments, and a foreign licensed phonogram of the medley.
namespace FixtureExportacao {

void monta(const QSqlDatabase& db);

// Inserts one row; columns bound by name.
void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& colunas);
int categoria(const QSqlDatabase& db, const QString& codigo);
// Runs a fixed statement of the test.
void executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {});

} // namespace FixtureExportacao
