#pragma once

#include "store/DmValidaVersao.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

// A data folder whose main database starts at the oldest version the upgrade
// knows (1.3.0, from the baseline script) with a producer and its parameter
// row, beside a copy of the lookup database and of the history database and
// a TUVRA.ini that names the folder. A database at any later version is built
// by running the real chain up to it, never kept as a snapshot.
class BancoAntigo
{
public:
    // How the 1.3.0 text columns compare. Databases converted from Access
    // carry no collation of their own: SQLite then compares with case, where
    // Access compared without.
    enum class Texto { IgnoraCaixa, DistingueCaixa };

    explicit BancoAntigo(Texto texto = Texto::IgnoraCaixa);
    ~BancoAntigo();

    BancoAntigo(const BancoAntigo&) = delete;
    BancoAntigo& operator=(const BancoAntigo&) = delete;

    // Connections through the program's open path, under names of this folder.
    QSqlDatabase db() const { return m_db; }
    QSqlDatabase lookup();
    QSqlDatabase historico();
    ContextoAtualizacao contexto();

    // Runs the steps from the stored version until `versao`; the result says how it went.
    ResultadoAtualizacao avancaAte(const QString& versao);

    // Closes this folder's connections, for a test that hands the folder to the program's own.
    void fechaConexoes();

    QString pasta() const;
    QString arquivoIni() const;
    QString arquivoBanco() const;

    // Creates the 1.3.0 tables in an empty database.
    static void criaEsquema130(const QSqlDatabase& db, Texto texto = Texto::IgnoraCaixa);

private:
    QTemporaryDir m_dir;
    QString m_prefixo;
    QSqlDatabase m_db;
};
