#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

// A registry for trying the program and for measuring it: people and
// companies with pseudonyms, addresses, phones and contacts, collectives,
// works with their authors, medleys, and phonograms with their ISRCs, holders,
// instruments and computed shares, a few of them declaring generative-AI use.
// The same seed and date give the same registry.
struct OpcoesDemonstracao
{
    int fonogramas = 200;
    quint32 semente = 1;
    // Emission and release dates fall on or before it; the base year is its year.
    QDate hoje;
};

struct ResumoDemonstracao
{
    int pessoas = 0;
    int coletivos = 0;
    int obras = 0;
    int poutporrits = 0;
    int fonogramas = 0;
    int titularesFonograma = 0;
};

namespace Demonstracao {

// Fills `db`, which holds the schema, this release's reference data and the
// producer's parameters and nothing else, in one transaction. Throws
// DatabaseError (nothing written) when the database refuses.
ResumoDemonstracao gera(const QSqlDatabase& db, const OpcoesDemonstracao& opcoes);

// A new data folder as `tuvra-cli init` makes it, with the demonstration
// producer, filled by gera(). Refuses a folder that already exists. The
// configuration `arquivoIni` names the folder. False with the reason in `erro`.
bool criaPasta(const QString& pasta, const QString& arquivoIni, const OpcoesDemonstracao& opcoes,
               ResumoDemonstracao* resumo, QString* erro);

} // namespace Demonstracao
