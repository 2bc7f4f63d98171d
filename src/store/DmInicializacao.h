#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

// The producer that a new data folder is made for.
struct ProdutorInicial
{
    QString nome;           // name or company name
    QString cpfCnpj;        // CPF (11 digits) or CNPJ (14 characters); the mask's separators are allowed
    QString sglIfpi;        // ISRC registrant code: three letters or digits
    QString sglRadicalIfpi; // ISRC country code; empty gives "BR"
    QString anoBase;        // base year, four digits; empty gives the current year
};

struct OpcoesInicializacao
{
    QString pasta;      // folder of the databases
    QString arquivoIni; // the TUVRA.ini to write
    std::optional<ProdutorInicial> produtor;
};

// Prepares a new data folder: isrc_db.mdb at the current schema version with
// this release's reference data and counters, isrc_db_lookup.mdb, and a
// TUVRA.ini that names the folder. With a producer it also creates the
// producer's person and holder rows and the one parameter row.
//
// Everything is built in a private temporary folder and moved in at the end;
// a refusal or a failure leaves the data folder and the configuration as they
// were. An existing database is never replaced.
class TDmInicializacao
{
public:
    explicit TDmInicializacao(OpcoesInicializacao opcoes);

    // The lookup database to install; by default the one carried inside the program.
    void setArquivoLookup(const QString& caminho) { m_arquivoLookup = caminho; }

    // The first reason the options are refused, or an empty string. Reads the
    // file system only; the producer's country is checked by executar().
    QString validar() const;

    // Validates and creates. False with the reason in `erro`; nothing is written then.
    bool executar(QString* erro);

    // Copies every row of the reference tables of `arquivoLookup` into `db`,
    // which must have the schema and none of those rows yet, and starts the
    // counters that number them after their highest value. One transaction.
    // False with the reason in `erro`. Tests use it to give a fresh database
    // the delivered reference data.
    static bool copiarReferencias(const QSqlDatabase& db, const QString& arquivoLookup, QString* erro);

    // Creates the producer's person, holder and parameter rows in a database
    // that has this release's reference data and no parameter row yet, in a
    // transaction of its own (the program's first start uses it too). False
    // with the reason in `erro`; nothing is written then.
    static bool cadastrarProdutor(const QSqlDatabase& db, const ProdutorInicial& produtor, QString* erro);

    static QString nomeBanco() { return QStringLiteral("isrc_db.mdb"); }
    static QString nomeBancoLookup() { return QStringLiteral("isrc_db_lookup.mdb"); }

private:
    void criarBanco(const QString& arquivoBanco, const QString& arquivoLookup) const;
    bool instalar(const QString& preparados, QString* erro) const;

    OpcoesInicializacao m_opcoes;
    QString m_arquivoLookup;
};
