#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Rows for the tests of works, written straight into a test database. Every
// function returns the new key, and the key's counter goes past it.
namespace Obras {

// A live work. Its cod_obra is id_obra + 100 unless given, so a test can tell the two apart.
int obra(const QSqlDatabase& db, const QString& titulo, const QVariantMap& colunas = {});
// An authorship category ('A' unless given).
int categoria(const QSqlDatabase& db, const QString& codigo, const QString& descricao, double pctMax,
              const QString& tpDireito = QStringLiteral("A"));
int genero(const QSqlDatabase& db, const QString& nome);
// A person who is an author (or the roles in `colunas`) with its holder; answers id_titular.
int autor(const QSqlDatabase& db, const QString& nome, const QVariantMap& colunas = {});
int obraTitular(const QSqlDatabase& db, int idObra, int idTitular, int idCategoria, double pct, int idPseudonimo = 0);
void elemento(const QSqlDatabase& db, int idObra, int idElemento);
int fonogramaDaObra(const QSqlDatabase& db, int idObra);
int medleyComObra(const QSqlDatabase& db, int idObra);
// Current value of a named counter (0 when it was never drawn).
int contador(const QSqlDatabase& db, const QString& nome);

} // namespace Obras
