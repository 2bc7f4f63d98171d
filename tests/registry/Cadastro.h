#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// Rows for the tests of people, parameters and ISRC, written straight into a
// test database. Every function returns the new key.
namespace Cadastro {

// A person (columns as in ISRC_pessoa_tb; id_pessoa, tp_pessoa 'F', is_deleted
// 0 unless given) with its holder row; `idTitular` receives the holder key.
int pessoa(const QSqlDatabase& db, const QVariantMap& colunas, int* idTitular = nullptr);
int titular(const QSqlDatabase& db, int idPessoa, bool excluido = false);
int pseudonimo(const QSqlDatabase& db, int idTitular, const QString& nome, bool principal);
int telefone(const QSqlDatabase& db, int idPessoa, const QString& ddd, const QString& numero);
int endereco(const QSqlDatabase& db, int idPessoa, const QVariantMap& colunas);
int contato(const QSqlDatabase& db, int idPessoa, int idTelefone);
int membro(const QSqlDatabase& db, int idTitular, int idColetivo);
int sociedade(const QSqlDatabase& db, const QString& sigla);

// The parameter row; `colunas` overrides the defaults (BR, ABC, 2025, seq 0).
int parametro(const QSqlDatabase& db, int idProdutor, const QVariantMap& colunas = {});
int fonograma(const QSqlDatabase& db, const QString& codigo, bool excluido = false);

// A small country table with the group codes of Brazil and the USA.
void paises(const QSqlDatabase& db);

// Number of rows of `tabela` (a constant of the test) matching `condicao`.
int conta(const QSqlDatabase& db, const QString& tabela, const QString& condicao = QStringLiteral("1 = 1"),
          const QVariantMap& valores = {});

} // namespace Cadastro
