#pragma once

#include "store/FonteBanco.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

struct TabelaImportada
{
    QString tabela;
    qint64 lidas = 0;
    qint64 gravadas = 0;
};

struct ResultadoImportacao
{
    QList<TabelaImportada> tabelas;
    // Columns left behind, one line each ("Tabela.Coluna (tipo)").
    QStringList colunasIgnoradas;
};

// The table being copied (1-based) of how many there are.
using ProgressoImportacao = std::function<void(const QString& tabela, int indice, int total)>;

// Replicates a database of the Windows releases as it is, at its own
// version, into an empty SQLite database: every user table with its columns
// in their order and types mapped, its primary key and unique indexes, and
// every row. The upgrade chain takes it from there.
class TDmImportaJet
{
public:
    explicit TDmImportaJet(FonteBanco& fonte) : m_fonte(fonte) {}

    // One transaction; the row counts are checked against the source before
    // it commits. Throws DatabaseError (nothing is left written then), with
    // one line of what the reader reported when it reported anything.
    ResultadoImportacao importa(const QSqlDatabase& db, const ProgressoImportacao& progresso = {});

    // A table of the program (any release), where a column of a kind the
    // program never uses means the file is not what it should be.
    static bool tabelaDoPrograma(const QString& tabela);

private:
    ResultadoImportacao copia(const QSqlDatabase& db, const ProgressoImportacao& progresso);

    FonteBanco& m_fonte;
};
