/*
 * Helpers that write works, medleys, phonograms, holders and their links straight into a test
 * database. Every helper goes through insere: it draws the next key when the caller names a key
 * column but gives no value, writes the map with insereLinha and returns the key. The holder and
 * element helpers look up category and element ids by code or description. Those rows come from
 * referencias, so it must run first.
 */
#include "Fonogramas.h"

#include "CategoriasSemente.h"
#include "InsereLinha.h"
#include "core/Sql.h"

#include <QStringList>

// colunas is taken by value so a drawn key can be added without changing the caller's map.
int Fonogramas::insere(const QSqlDatabase& db, const QString& tabela, const QString& chave, QVariantMap colunas)
{
    // The key is max+1 of that column. On an empty table coalesce turns NULL into 0, giving 1, and
    // after keys 1..3 it gives 4. Table and key are pasted into the SQL, so they must be constants
    // of the test.
    if (!chave.isEmpty() && !colunas.contains(chave))
        colunas.insert(chave,
                       Sql::value(db, QStringLiteral("SELECT coalesce(max(%1), 0) + 1 FROM %2").arg(chave, tabela)));
    insereLinha(db, tabela, colunas);
    // Returns 0 when no key column is named, as for the element link rows. A key supplied by the
    // caller is returned through toInt.
    return chave.isEmpty() ? 0 : colunas.value(chave).toInt();
}

void Fonogramas::referencias(const QSqlDatabase& db)
{
    CategoriasSemente::insere(db);
    // elemento() finds these rows by description, so its names must match these spellings exactly.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) VALUES"
                                " (4, 'VOCAIS', 'F'), (5, 'INSTRUMENTAIS', 'F'), (6, 'ARRANJO', 'F')"));
}

int Fonogramas::obra(const QSqlDatabase& db, const QString& titulo, const QVariantMap& colunas)
{
    QVariantMap linha = colunas;
    linha.insert(QStringLiteral("titulo_original"), titulo);
    return insere(db, QStringLiteral("ISRC_obra_tb"), QStringLiteral("id_obra"), linha);
}

// One medley row is written, then one link row per entry of obras, each with its own drawn key. A
// work listed twice is linked twice.
int Fonogramas::poutporrit(const QSqlDatabase& db, const QString& nome, const QList<int>& obras)
{
    const int id = insere(db, QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit"),
                          {{QStringLiteral("nome"), nome}});
    for (int idObra : obras)
        insere(db, QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit_obra"),
               {{QStringLiteral("id_poutporrit"), id}, {QStringLiteral("id_obra"), idObra}});
    return id;
}

int Fonogramas::fonograma(const QSqlDatabase& db, const QString& isrc, const QVariantMap& colunas)
{
    QVariantMap linha = colunas;
    // Written after the copy, so the isrc argument wins over any cod_isrc in colunas. obra does
    // the same with the title.
    linha.insert(QStringLiteral("cod_isrc"), isrc);
    return insere(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma"), linha);
}

namespace {
// The stored code is trimmed before the comparison, so a stored code with trailing spaces still
// matches a bare code such as "CA".
int categoria(const QSqlDatabase& db, const QString& codigo)
{
    return Sql::value(db, QStringLiteral("SELECT id_categoria FROM ISRC_categoria_tb WHERE trim(cod_categoria) = :c"),
                      {{QStringLiteral(":c"), codigo}})
        .toInt();
}
} // namespace

void Fonogramas::titularObra(const QSqlDatabase& db, int idObra, int idTitular, const QString& cat, double pct,
                             const QVariantMap& colunas)
{
    // The ids, category and percentage overwrite any columns of the same name in colunas.
    QVariantMap linha = colunas;
    linha.insert(QStringLiteral("id_obra"), idObra);
    linha.insert(QStringLiteral("id_titular"), idTitular);
    linha.insert(QStringLiteral("id_categoria"), categoria(db, cat));
    linha.insert(QStringLiteral("pct_autoral"), pct);
    insere(db, QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("id_obra_titular"), linha);
}

int Fonogramas::titularFonograma(const QSqlDatabase& db, int idFonograma, int idTitular, const QString& cat, double pct,
                                 const QVariantMap& colunas)
{
    QVariantMap linha = colunas;
    linha.insert(QStringLiteral("id_fonograma"), idFonograma);
    linha.insert(QStringLiteral("id_titular"), idTitular);
    linha.insert(QStringLiteral("id_categoria"), categoria(db, cat));
    // Phonogram holders store the share as pct_participacao, where work holders use pct_autoral.
    linha.insert(QStringLiteral("pct_participacao"), pct);
    return insere(db, QStringLiteral("ISRC_fonograma_titular_tb"), QStringLiteral("id_fonograma_titular"), linha);
}

void Fonogramas::instrumento(const QSqlDatabase& db, int idFonogramaTitular, const QString& nome)
{
    // Each call writes a new instrument row even when one with the same name exists, then links it
    // to the phonogram holder.
    const int id = insere(db, QStringLiteral("ISRC_instrumento_tb"), QStringLiteral("id_instrumento"),
                          {{QStringLiteral("nome"), nome}});
    insere(db, QStringLiteral("ISRC_fono_titular_instru_tb"), QStringLiteral("id_fono_titular_instru"),
           {{QStringLiteral("id_fonograma_titular"), idFonogramaTitular}, {QStringLiteral("id_instrumento"), id}});
}

int Fonogramas::coletivo(const QSqlDatabase& db, const QString& nome, const QString& pseudonimo)
{
    return insere(db, QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo"),
                  {{QStringLiteral("nome"), nome}, {QStringLiteral("pseudonimo"), pseudonimo}});
}

void Fonogramas::coletivoFonograma(const QSqlDatabase& db, int idFonograma, int idColetivo)
{
    // This table and its columns are uppercase, unlike the others, and go into the SQL exactly as
    // given.
    insere(db, QStringLiteral("FONOGRAMA_COLETIVO"), QStringLiteral("ID_FONOGRAMA_COLETIVO"),
           {{QStringLiteral("ID_FONOGRAMA"), idFonograma}, {QStringLiteral("ID_COLETIVO"), idColetivo}});
}

void Fonogramas::elemento(const QSqlDatabase& db, int idFonograma, const QString& nomeElemento,
                          const QString& ferramenta, const QVariant& prompt)
{
    // The id is passed on as the QVariant the query returned, without conversion to int.
    const QVariant id =
        Sql::value(db, QStringLiteral("SELECT id_elemento FROM ISRC_elemento_tb WHERE dsc_elemento = :e"),
                   {{QStringLiteral(":e"), nomeElemento}});
    insere(db, QStringLiteral("ISRC_fonograma_elemento_tb"), QString(),
           {{QStringLiteral("id_fonograma"), idFonograma},
            {QStringLiteral("id_elemento"), id},
            {QStringLiteral("dsc_ferramenta"), ferramenta},
            {QStringLiteral("dsc_prompt"), prompt}});
}
