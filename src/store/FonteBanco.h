#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

// What the importer reads from a database of the Windows releases: its user
// tables with their columns, keys and rows. The program reads Access files
// through libmdb (FonteMdb); tests hand it tables of their own.
struct ColunaFonte
{
    // The value each kind of column delivers in a row (a null is an invalid QVariant):
    enum class Tipo {
        SimNao,      // bool (never null)
        Byte,        // qlonglong
        Inteiro,     // qlonglong
        Longo,       // qlonglong
        Moeda,       // qlonglong, ten-thousandths
        Simples,     // float
        Duplo,       // double
        DataHora,    // double, days since 1899-12-30
        Numerico,    // QString, the decimal's digits ("-12.3400")
        Texto,       // QString
        Memo,        // QString, whole
        NaoSuportado // OLE objects, binary, replication ids: no value is read
    };
    QString nome;
    Tipo tipo = Tipo::Texto;
    // Characters of a text column (Jet 4 stores two bytes per character).
    int tamanho = 0;
    bool autoNumeracao = false;
    // The file's own name of the type, for messages.
    QString nomeTipo;
};

struct IndiceFonte
{
    QString nome;
    QStringList colunas;
    bool primario = false;
    bool unico = false;
};

struct TabelaFonte
{
    QString nome;
    QList<ColunaFonte> colunas;
    QList<IndiceFonte> indices;
    // The row count the file records for the table.
    qint64 linhas = 0;
};

class FonteBanco
{
public:
    virtual ~FonteBanco() = default;
    // The user tables, in the file's catalog order. Throws DatabaseError.
    virtual QList<TabelaFonte> tabelas() = 0;
    // Every row of the table, one call per row with one value per column in
    // the table's order. Throws DatabaseError.
    virtual void leLinhas(const TabelaFonte& tabela, const std::function<void(const QVariantList&)>& linha) = 0;
    // One line of what the reader reported on the way, for a failure's message; empty when nothing.
    virtual QString diagnostico() const { return {}; }
};
