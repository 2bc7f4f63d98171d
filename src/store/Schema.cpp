/*
 * Builds the main database's schema from three SQL scripts carried as resources: the reference
 * tables, then the record tables, then the indexes, which come last because they need their
 * tables. criar runs all three in one Transaction and turns a DatabaseError into a message.
 * definicaoTabela parses the two table scripts once and keeps each CREATE TABLE under its
 * lowercase table name. tabelasReferencia is a fixed list built on the first call.
 */
#include "store/Schema.h"

#include "core/Errors.h"
#include "core/Transaction.h"
#include "store/SqlScript.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

namespace {

const QString arquivoReferencia = QStringLiteral(":/tuvra/schema/tabelas-referencia.sql");
const QString arquivoRegistro = QStringLiteral(":/tuvra/schema/tabelas-registro.sql");
const QString arquivoIndices = QStringLiteral(":/tuvra/schema/indices.sql");

} // namespace

bool Schema::criar(const QSqlDatabase& db, QString* error)
{
    try {
        // A DatabaseError from any script leaves this scope before commit is reached, and the
        // catch passes its text to the caller.
        Transaction transaction(db);
        SqlScript::executar(db, arquivoReferencia);
        SqlScript::executar(db, arquivoRegistro);
        criarIndices(db);
        if (transaction.commit())
            return true;
        // A commit that returns false without throwing is the only failure reported with a fixed
        // message instead of the database's own text.
        if (error)
            *error = QStringLiteral("O banco de dados recusou a gravação do esquema.");
    } catch (const DatabaseError& failure) {
        if (error)
            *error = failure.text();
    }
    return false;
}

void Schema::criarIndices(const QSqlDatabase& db)
{
    SqlScript::executar(db, arquivoIndices);
}

QString Schema::definicaoTabela(const QString& tabela)
{
    // Built on the first call and kept from then on. A resource that cannot be opened is skipped,
    // so its tables answer an empty string rather than an error.
    static const QHash<QString, QString> definicoes = [] {
        QHash<QString, QString> mapa;
        // Only CREATE TABLE at the very start of the text, followed by a bare word name and then
        // '(', matches. A quoted name or IF NOT EXISTS leaves the statement out of the map.
        static const QRegularExpression criacao(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\\w+)\\s*\\("),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QString& arquivo : {arquivoReferencia, arquivoRegistro}) {
            QFile file(arquivo);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            for (QString comando : SqlScript::comandos(QString::fromUtf8(file.readAll()))) {
                // Drop the comment lines that lead the statement.
                QStringList linhas = comando.split(QLatin1Char('\n'));
                // For example, "-- genres\n\nCREATE TABLE ISRC_genero_tb (" loses its comment line
                // and its blank line, then matches the pattern. The stored definition is kept
                // without those leading lines.
                while (!linhas.isEmpty() &&
                       (linhas.first().trimmed().startsWith(QLatin1String("--")) || linhas.first().trimmed().isEmpty()))
                    linhas.removeFirst();
                comando = linhas.join(QLatin1Char('\n'));
                const QRegularExpressionMatch encontrado = criacao.match(comando);
                if (encontrado.hasMatch())
                    mapa.insert(encontrado.captured(1).toLower(), comando);
            }
        }
        return mapa;
    }();
    // QHash::value gives an empty QString for a table that is not in the map.
    return definicoes.value(tabela.toLower());
}

const QList<Schema::TabelaReferencia>& Schema::tabelasReferencia()
{
    // Each entry holds the table, the key column used to match rows, and its counters as name and
    // column pairs. ISRC_pais_tb and ISRC_uf_tb match on sigla while their counters number id_pais
    // and id_uf. ISRC_genero_tb is the only table with two counters.
    static const QList<TabelaReferencia> tabelas = {
        {QStringLiteral("COLETIVO_TIPO"),
         QStringLiteral("ID_COLETIVO_TIPO"),
         {{QStringLiteral("ID_COLETIVO_TIPO"), QStringLiteral("ID_COLETIVO_TIPO")}}},
        {QStringLiteral("ISRC_arranjo_tb"),
         QStringLiteral("cod_arranjo"),
         {{QStringLiteral("COD_ARRANJO"), QStringLiteral("cod_arranjo")}}},
        {QStringLiteral("ISRC_categoria_tb"),
         QStringLiteral("id_categoria"),
         {{QStringLiteral("id_categoria"), QStringLiteral("id_categoria")}}},
        {QStringLiteral("ISRC_genero_tb"),
         QStringLiteral("id_genero"),
         {{QStringLiteral("id_genero"), QStringLiteral("id_genero")},
          {QStringLiteral("cod_genero"), QStringLiteral("cod_genero")}}},
        {QStringLiteral("ISRC_grupo_instrumento_tb"),
         QStringLiteral("id_grupo_instrumento"),
         {{QStringLiteral("id_grupo_instrumento"), QStringLiteral("id_grupo_instrumento")}}},
        {QStringLiteral("ISRC_instrumento_tb"),
         QStringLiteral("id_instrumento"),
         {{QStringLiteral("id_instrumento"), QStringLiteral("id_instrumento")}}},
        {QStringLiteral("ISRC_pais_tb"),
         QStringLiteral("sigla"),
         {{QStringLiteral("id_pais"), QStringLiteral("id_pais")}}},
        {QStringLiteral("ISRC_sociedade_tb"),
         QStringLiteral("id_sociedade"),
         {{QStringLiteral("id_sociedade"), QStringLiteral("id_sociedade")}}},
        {QStringLiteral("ISRC_tipo_fonograma_tb"),
         QStringLiteral("id_tipo_fonograma"),
         {{QStringLiteral("id_tipo_fonograma"), QStringLiteral("id_tipo_fonograma")}}},
        {QStringLiteral("ISRC_tipo_midia_tb"),
         QStringLiteral("id_tipo_midia"),
         {{QStringLiteral("id_tipo_midia"), QStringLiteral("id_tipo_midia")}}},
        {QStringLiteral("ISRC_uf_tb"), QStringLiteral("sigla"), {{QStringLiteral("id_uf"), QStringLiteral("id_uf")}}},
        {QStringLiteral("ISRC_pacote_tb"),
         QStringLiteral("id_pacote"),
         {{QStringLiteral("id_pacote"), QStringLiteral("id_pacote")}}},
        {QStringLiteral("ISRC_agregadora_tb"),
         QStringLiteral("cod_agregadora"),
         {{QStringLiteral("cod_agregadora"), QStringLiteral("cod_agregadora")}}},
        {QStringLiteral("ISRC_pais_grupo_tb"),
         QStringLiteral("cod_pais_grupo"),
         {{QStringLiteral("cod_pais_grupo"), QStringLiteral("cod_pais_grupo")}}},
        {QStringLiteral("ISRC_elemento_tb"),
         QStringLiteral("id_elemento"),
         {{QStringLiteral("id_elemento"), QStringLiteral("id_elemento")}}},
    };
    return tabelas;
}
