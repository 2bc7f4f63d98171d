/*
 * Defines the chain of database upgrade steps, one per release, each taking a database stamped
 * with one version to the next. Each step is a free function over a ContextoAtualizacao, which
 * supplies the main database, the codKemoMusico value and optional callables for the history and
 * lookup databases. Steps work through the Sql, Estrutura and SequenciaObjeto helpers, and most
 * look for a table, column or row before adding it. montaCadeia lists the steps as from/to version
 * pairs, passosAtualizacao keeps that list built once, and passoDe finds the step whose starting
 * version matches a given text exactly.
 */
#include "store/PassosAtualizacao.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SequenciaObjeto.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "store/Estrutura.h"

#include <QHash>

// Each step brings the structure and the office's data of one release. Where
// a table or column the step adds may already be there (a database that was
// mended by hand, a leftover of an interrupted run), the step looks first, so
// an error that remains is a genuine one. Columns are added with the types,
// defaults and constraints a new database gets, so that the end of the chain
// and a new database agree column for column. Text is compared without
// regard to case, as the registry compared it before: a database converted
// from an old one may declare its columns without a collation of their own.

namespace {

using Estrutura::adicionaColuna;
using Estrutura::existeColuna;
using Estrutura::existeTabela;

// Stored as usuario on the rows the steps seed themselves (media types, categories, arrangements'
// group and instrument rows), unlike the moved pseudonyms, which take RetornaUsuario.
const QString kemo = QStringLiteral("KEMO");

// Current moment from Clock in Sql's date-time form; tiposMidia reads it once per inserted row,
// while pseudonimos reads it once for the whole move.
QVariant agora()
{
    return Sql::dateTime(Clock::now());
}

// Runs a statement and drops the query Sql::run returns; steps that need rows or an affected count
// call Sql::run themselves.
void executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {})
{
    Sql::run(db, sql, binds);
}

// Reads the single value of a scalar query as a 64-bit integer; the callers pass counts and
// COALESCE'd maxima, so an empty table gives 0.
qint64 numero(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds = {})
{
    return Sql::value(db, sql, binds).toLongLong();
}

// Runs the CREATE only when no table of that name exists, so a rerun does not fail on a table left
// by an earlier attempt; an existing table keeps whatever columns it has.
void criaTabela(const QSqlDatabase& db, const QString& tabela, const QString& ddl)
{
    if (!existeTabela(db, tabela))
        executa(db, ddl);
}

// Body of each step that only moves the version: it touches nothing, so running it again is
// harmless.
void apenasCarimbo(ContextoAtualizacao&) {}

// 1.3.0: pseudonyms leave the holder row for a table of their own.
void pseudonimos(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Made before the copy below, so the NOT EXISTS subquery has a table to read even on a first
    // run.
    criaTabela(db, QStringLiteral("ISRC_titular_pseudonimo_tb"),
               QStringLiteral("CREATE TABLE ISRC_titular_pseudonimo_tb (\n"
                              "    id_pseudonimo INTEGER NOT NULL,\n"
                              "    id_titular INTEGER NOT NULL,\n"
                              "    pseudonimo TEXT NOT NULL,\n"
                              "    is_principal INTEGER NOT NULL,\n"
                              "    dt_inclusao TEXT NOT NULL,\n"
                              "    dt_alteracao TEXT,\n"
                              "    usuario TEXT NOT NULL,\n"
                              "    CONSTRAINT PK_ISRC_titular_pseudonimo_tb PRIMARY KEY (id_pseudonimo)\n"
                              ")"));
    // The holder column is the only source; when it is already gone, nothing is copied and the
    // credit and version columns below are still ensured.
    if (existeColuna(db, QStringLiteral("ISRC_titular_tb"), QStringLiteral("pseudonimo"))) {
        // A holder whose pseudonym already has its row (a table left by an interrupted run) keeps that row.
        QSqlQuery titulares = Sql::run(db, QStringLiteral("SELECT T.id_titular, T.pseudonimo, T.dt_inclusao, T.usuario "
                                                          "FROM ISRC_titular_tb T WHERE NOT EXISTS (SELECT 1 FROM "
                                                          "ISRC_titular_pseudonimo_tb P WHERE P.id_titular = "
                                                          "T.id_titular) ORDER BY T.id_titular"));
        // The new table wants both audit values; an old holder row without them gets the moment of the move.
        const QVariant momento = agora();
        // Read once, before the loop, so every moved row missing its user gets the same value.
        const QString usuario = RetornaUsuario();
        while (titulares.next()) {
            // A holder whose pseudonym is empty or only spaces gets no row at all.
            if (titulares.value(1).toString().trimmed().isEmpty())
                continue;
            // Each moved pseudonym becomes its holder's principal (is_principal 1), with an id
            // from the id_pseudonimo sequence; the text is stored as read, untrimmed.
            executa(
                db,
                QStringLiteral("INSERT INTO ISRC_titular_pseudonimo_tb (id_pseudonimo, id_titular, pseudonimo, "
                               "is_principal, dt_inclusao, usuario) VALUES (:id, :titular, :pseudonimo, 1, "
                               ":inclusao, :usuario)"),
                {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("id_pseudonimo"))},
                 {QStringLiteral(":titular"), titulares.value(0)},
                 {QStringLiteral(":pseudonimo"), titulares.value(1).toString()},
                 {QStringLiteral(":inclusao"), titulares.value(2).isNull() ? momento : titulares.value(2)},
                 {QStringLiteral(":usuario"), titulares.value(3).isNull() ? QVariant(usuario) : titulares.value(3)}});
        }
    }
    for (const QString& tabela :
         {QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("ISRC_fonograma_titular_tb")}) {
        // Only a column added now is filled: where it was there, a null means no pseudonym was credited.
        if (!adicionaColuna(db, tabela, QStringLiteral("id_pseudonimo"), QStringLiteral("INTEGER")))
            continue;
        // Each credit row takes its holder's principal pseudonym, the lowest id among several
        // principals, and stays null when the holder has none. Example: holder 7 with pseudonyms
        // 12 (is_principal 0) and 15 (is_principal 1) gets 15.
        executa(db, QStringLiteral("UPDATE %1 SET id_pseudonimo = (SELECT TP.id_pseudonimo "
                                   "FROM ISRC_titular_pseudonimo_tb TP WHERE TP.id_titular = %1.id_titular "
                                   "ORDER BY TP.is_principal DESC, TP.id_pseudonimo LIMIT 1)")
                        .arg(tabela));
    }
    // The version column lands here too, so a database coming from 1.3.0 ends with it just as one
    // from 1.4.0 does.
    adicionaColuna(db, QStringLiteral("ISRC_parametro_tb"), QStringLiteral("versao"), QStringLiteral("TEXT"));
    // Moved, the old column goes, so the table is the one a new database has.
    Estrutura::removeColuna(db, QStringLiteral("ISRC_titular_tb"), QStringLiteral("pseudonimo"));
}

// 1.4.0: that release moved the pseudonyms itself; its step only adds the
// version column. What the old holder column still holds is what the move
// left behind, so it is dropped unread: a pseudonym deleted since must not
// come back from it. The credit columns a 1.4.0 database has are added empty
// where missing, so the tables are the ones a new database has.
void colunaDeVersao(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // A column already present is left as it is, so each call here only fills a gap.
    adicionaColuna(db, QStringLiteral("ISRC_parametro_tb"), QStringLiteral("versao"), QStringLiteral("TEXT"));
    for (const QString& tabela : {QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("ISRC_fonograma_titular_tb")})
        adicionaColuna(db, tabela, QStringLiteral("id_pseudonimo"), QStringLiteral("INTEGER"));
    Estrutura::removeColuna(db, QStringLiteral("ISRC_titular_tb"), QStringLiteral("pseudonimo"));
}

void codigosKemo(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Only category SE, matched without regard to case, gets the ceiling of 100; other categories
    // keep theirs.
    executa(db, QStringLiteral("UPDATE ISRC_categoria_tb SET pct_max = 100 WHERE cod_categoria = 'SE' COLLATE NOCASE"));
    // The three code columns are nullable and left empty; no existing row gets a value here.
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("cod_fonograma_KEMO"),
                   QStringLiteral("INTEGER"));
    adicionaColuna(db, QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("cod_poutporrit_KEMO"),
                   QStringLiteral("INTEGER"));
    adicionaColuna(db, QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("cod_coletivo_KEMO"),
                   QStringLiteral("INTEGER"));
}

void paisesDoFonograma(ContextoAtualizacao& c)
{
    // Both country columns are plain nullable integers; existing phonograms get no country from
    // this step.
    adicionaColuna(c.db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_pais_origem"),
                   QStringLiteral("INTEGER"));
    adicionaColuna(c.db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_pais_publicacao"),
                   QStringLiteral("INTEGER"));
}

void tiposMidia(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    criaTabela(db, QStringLiteral("ISRC_tipo_midia_tb"),
               QStringLiteral("CREATE TABLE ISRC_tipo_midia_tb (\n"
                              "    id_tipo_midia INTEGER NOT NULL PRIMARY KEY,\n"
                              "    dsc_tipo_midia TEXT NOT NULL,\n"
                              "    dt_inclusao TEXT NOT NULL,\n"
                              "    dt_alteracao TEXT,\n"
                              "    is_deleted INTEGER NOT NULL DEFAULT 0,\n"
                              "    usuario TEXT\n"
                              ")"));
    // Fixed ids for the first four media types; the counter for later ids is brought past them
    // only by the 1.7.2 step.
    const std::pair<int, const char*> midias[] = {{1, "CD"}, {2, "DVD"}, {3, "SVCD"}, {4, "VCD"}};
    for (const auto& [id, nome] : midias) {
        // The NOT EXISTS guard makes the insert do nothing for an id already present, so a rerun
        // or a hand-made row with that id keeps its own description.
        executa(db,
                QStringLiteral("INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao, "
                               "dt_alteracao, is_deleted, usuario) SELECT :id, :nome, :agora, NULL, 0, :kemo "
                               "WHERE NOT EXISTS (SELECT 1 FROM ISRC_tipo_midia_tb WHERE id_tipo_midia = :id)"),
                {{QStringLiteral(":id"), id},
                 {QStringLiteral(":nome"), QString::fromLatin1(nome)},
                 {QStringLiteral(":agora"), agora()},
                 {QStringLiteral(":kemo"), kemo}});
    }
    // Added after the media rows; existing phonograms have no media type until edited.
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_tipo_midia"), QStringLiteral("INTEGER"));
}

// 1.5.1: the ISRC column loses the unique constraint it had; rebuilt through
// a copy so the values survive the drop.
void codigoIsrcSemRestricao(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    const QString fonograma = QStringLiteral("ISRC_fonograma_tb");
    // The temporary copy and the rebuilt column share this type, so ISRC values keep comparing
    // without regard to case.
    const QString tipo = QStringLiteral("TEXT COLLATE NOCASE");
    // Cod_ISRC2 holds the values while Cod_ISRC is dropped and re-added: add the copy, fill it,
    // drop the index, drop the original, re-add it bare, copy back, drop the copy.
    adicionaColuna(db, fonograma, QStringLiteral("Cod_ISRC2"), tipo);
    // The fill is skipped when Cod_ISRC is already gone, so an attempt that stopped after its
    // removal keeps the values already in the copy.
    if (existeColuna(db, fonograma, QStringLiteral("Cod_ISRC")))
        executa(db, QStringLiteral("UPDATE ISRC_fonograma_tb SET Cod_ISRC2 = Cod_ISRC"));
    // The index named Cod_ISRC is dropped before the column; IF EXISTS lets a database without it
    // pass.
    executa(db, QStringLiteral("DROP INDEX IF EXISTS Cod_ISRC"));
    Estrutura::removeColuna(db, fonograma, QStringLiteral("Cod_ISRC"));
    adicionaColuna(db, fonograma, QStringLiteral("Cod_ISRC"), tipo);
    // Every row is copied back, so the re-added column ends with the values the original had.
    executa(db, QStringLiteral("UPDATE ISRC_fonograma_tb SET Cod_ISRC = Cod_ISRC2"));
    Estrutura::removeColuna(db, fonograma, QStringLiteral("Cod_ISRC2"));
}

void exportacaoEConvencaoRoma(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    criaTabela(db, QStringLiteral("isrc_controle_exportacao_tb"),
               QStringLiteral("CREATE TABLE isrc_controle_exportacao_tb (\n"
                              "    id_exportacao INTEGER NOT NULL PRIMARY KEY,\n"
                              "    dat_exportacao TEXT NOT NULL,\n"
                              "    nom_arquivo TEXT NOT NULL,\n"
                              "    usuario TEXT NOT NULL\n"
                              ")"));
    criaTabela(db, QStringLiteral("isrc_dados_exportacao_tb"),
               QStringLiteral("CREATE TABLE isrc_dados_exportacao_tb (\n"
                              "    id_exportacao INTEGER NOT NULL,\n"
                              "    cod_isrc TEXT NOT NULL COLLATE NOCASE,\n"
                              "    titulo TEXT,\n"
                              "    CONSTRAINT pk_dados_exportacao PRIMARY KEY (id_exportacao, cod_isrc)\n"
                              ")"));
    // Added NOT NULL with default 0, so existing countries and phonograms start at 0 without a
    // fill of their own.
    adicionaColuna(db, QStringLiteral("ISRC_pais_tb"), QStringLiteral("is_convroma"),
                   QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("is_publsimult"),
                   QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    // Rewrites every country: the two listed acronyms get 0 and all others -1, whatever they held
    // before.
    executa(db, QStringLiteral("UPDATE ISRC_pais_tb SET is_convroma = CASE WHEN sigla COLLATE NOCASE IN ('US', "
                               "'AF') THEN 0 ELSE -1 END"));
}

void semTipoFonogramaAntigo(ContextoAtualizacao& c)
{
    // The old classification column is dropped outright; this step carries its values nowhere.
    Estrutura::removeColuna(c.db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("tp_fonograma"));
}

// 1.7.1: kinds of collective, and the collectives of a phonogram in a table of their own.
void coletivosDoFonograma(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // The two acronym changes run in this order and match without regard to case.
    executa(db, QStringLiteral("UPDATE ISRC_pais_tb SET sigla = 'DK' WHERE sigla = 'DI' COLLATE NOCASE"));
    executa(db, QStringLiteral("UPDATE ISRC_pais_tb SET sigla = 'AL' WHERE sigla = 'DE' COLLATE NOCASE"));
    criaTabela(db, QStringLiteral("FONOGRAMA_COLETIVO"),
               QStringLiteral("CREATE TABLE FONOGRAMA_COLETIVO (\n"
                              "    ID_FONOGRAMA_COLETIVO INTEGER NOT NULL,\n"
                              "    ID_FONOGRAMA INTEGER NOT NULL,\n"
                              "    ID_COLETIVO INTEGER NOT NULL,\n"
                              "    CONSTRAINT PK_FONOGRAMA_COLETIVO PRIMARY KEY (ID_FONOGRAMA_COLETIVO)\n"
                              ")"));
    criaTabela(db, QStringLiteral("COLETIVO_TIPO"),
               QStringLiteral("CREATE TABLE COLETIVO_TIPO (\n"
                              "    ID_COLETIVO_TIPO INTEGER NOT NULL,\n"
                              "    DESCRICAO TEXT NOT NULL,\n"
                              "    CONSTRAINT PK_COLETIVO_TIPO PRIMARY KEY (ID_COLETIVO_TIPO)\n"
                              ")"));
    // A table that already holds kinds keeps them; copying again would repeat every one.
    if (numero(db, QStringLiteral("SELECT COUNT(*) FROM COLETIVO_TIPO")) == 0) {
        // c.historico is a callable that may be empty; it is needed only when there are kinds to
        // copy, and its absence then stops the step with a DatabaseError.
        if (!c.historico)
            throw DatabaseError(QStringLiteral("O banco de histórico não está disponível."));
        // Read in the history's id order; only the description is copied, and each kind gets a new
        // id from the ID_COLETIVO_TIPO sequence instead of the history's own.
        QSqlQuery tipos = Sql::run(c.historico(), QStringLiteral("select id_coletivo_tipo, descricao\n"
                                                                 "from coletivo_tipo\n"
                                                                 "order by id_coletivo_tipo"));
        while (tipos.next()) {
            executa(db, QStringLiteral("INSERT INTO COLETIVO_TIPO (ID_COLETIVO_TIPO, DESCRICAO) VALUES (:id, :nome)"),
                    {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("ID_COLETIVO_TIPO"))},
                     {QStringLiteral(":nome"), tipos.value(1).toString()}});
        }
    }
    // Both new collective columns start null.
    adicionaColuna(db, QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("sigla"),
                   QStringLiteral("TEXT COLLATE NOCASE"));
    adicionaColuna(db, QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo_tipo"),
                   QStringLiteral("INTEGER"));

    // Only phonograms whose collective still exists get a link row; a dangling id_coletivo is not
    // copied, and the clear below removes it too.
    QSqlQuery fonogramas = Sql::run(db, QStringLiteral("SELECT F.id_fonograma, F.id_coletivo FROM ISRC_fonograma_tb F "
                                                       "WHERE F.id_coletivo IS NOT NULL AND EXISTS (SELECT 1 FROM "
                                                       "ISRC_coletivo_tb C WHERE C.id_coletivo = F.id_coletivo) "
                                                       "ORDER BY F.id_fonograma"));
    // One link row per phonogram, with an id from the ID_FONOGRAMA_COLETIVO sequence; once
    // id_coletivo is cleared below, a later run selects nothing here, so no link is made twice.
    while (fonogramas.next()) {
        executa(db,
                QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO) "
                               "VALUES (:id, :fonograma, :coletivo)"),
                {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("ID_FONOGRAMA_COLETIVO"))},
                 {QStringLiteral(":fonograma"), fonogramas.value(0)},
                 {QStringLiteral(":coletivo"), fonogramas.value(1)}});
    }
    // Every phonogram loses its direct collective; the link table is now the only record of it.
    executa(db, QStringLiteral("UPDATE ISRC_fonograma_tb SET id_coletivo = NULL"));
}

// Inserts a category with tp_direito 'C' and an id from the ID_CATEGORIA sequence; it inserts
// without looking for the code first.
void insereCategoria(const QSqlDatabase& db, const QString& codigo, const QString& descricao, double pctMax)
{
    executa(db,
            QStringLiteral("INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria, tp_direito, "
                           "pct_max, is_deleted, usuario) VALUES (:id, :codigo, :descricao, 'C', :pct, 0, :kemo)"),
            {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("ID_CATEGORIA"))},
             {QStringLiteral(":codigo"), codigo},
             {QStringLiteral(":descricao"), descricao},
             {QStringLiteral(":pct"), pctMax},
             {QStringLiteral(":kemo"), kemo}});
}

// 1.7.2: counters that were missing, the musicians' categories and the state of a classification.
void categoriasDeMusicos(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Two calls bring the ID_TIPO_MIDIA counter in line with the media table: one from its row
    // count, then one from its highest id.
    Estrutura::avancaContador(db, QStringLiteral("ID_TIPO_MIDIA"),
                              numero(db, QStringLiteral("SELECT COUNT(*) FROM ISRC_tipo_midia_tb")));
    // Ids with gaps would otherwise be handed out again.
    Estrutura::elevaContador(
        db, QStringLiteral("ID_TIPO_MIDIA"),
        numero(db, QStringLiteral("SELECT COALESCE(MAX(id_tipo_midia), 0) FROM ISRC_tipo_midia_tb")));
    // From the highest id, not the number of rows, for the same reason.
    Estrutura::defineContador(
        db, QStringLiteral("id_categoria"),
        numero(db, QStringLiteral("SELECT COALESCE(MAX(id_categoria), 0) FROM ISRC_categoria_tb")));
    // Inserted after the category counter is set from the highest id, so the three new rows get
    // ids after the existing ones; each takes a ceiling of 16.60.
    insereCategoria(db, QStringLiteral("CV"), QStringLiteral("CORO / VOZ"), 16.60);
    insereCategoria(db, QStringLiteral("MJ"), QStringLiteral("ARRANJADOR"), 16.60);
    insereCategoria(db, QStringLiteral("MR"), QStringLiteral("REGENTE"), 16.60);
    // Phonograms with no classification get classification 1, one of the three marked active
    // below.
    executa(db, QStringLiteral("UPDATE ISRC_fonograma_tb SET id_tipo_fonograma = 1 WHERE id_tipo_fonograma IS NULL"));
    // The group and instrument counters are set from their tables' highest ids, the same way as
    // the category counter.
    Estrutura::defineContador(
        db, QStringLiteral("id_grupo_instrumento"),
        numero(db, QStringLiteral("SELECT COALESCE(MAX(id_grupo_instrumento), 0) FROM ISRC_grupo_instrumento_tb")));
    Estrutura::defineContador(
        db, QStringLiteral("id_instrumento"),
        numero(db, QStringLiteral("SELECT COALESCE(MAX(id_instrumento), 0) FROM ISRC_instrumento_tb")));
    // Filled only when the column is added now: every classification becomes 'I', then ids 1, 2
    // and 3 become 'A'; a database that already had the column keeps its values.
    if (adicionaColuna(db, QStringLiteral("ISRC_tipo_fonograma_tb"), QStringLiteral("IND_SITUACAO"),
                       QStringLiteral("TEXT"))) {
        executa(db, QStringLiteral("UPDATE ISRC_tipo_fonograma_tb SET IND_SITUACAO = 'I'"));
        executa(db, QStringLiteral("UPDATE ISRC_tipo_fonograma_tb SET IND_SITUACAO = 'A' "
                                   "WHERE id_tipo_fonograma IN (1, 2, 3)"));
    }
}

void licencianteEContratos(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // LICENCIANTE goes in through the same helper as the 1.7.2 categories, with a 47.70 ceiling.
    insereCategoria(db, QStringLiteral("PL"), QStringLiteral("LICENCIANTE"), 47.70);
    const QString tabela = QStringLiteral("ISRC_fonograma_titular_tb");
    adicionaColuna(db, tabela, QStringLiteral("dt_inicontrato"), QStringLiteral("TEXT"));
    adicionaColuna(db, tabela, QStringLiteral("dt_fimcontrato"), QStringLiteral("TEXT"));
    // Added NOT NULL with default -1, and the update after it sets -1 on every row again, which
    // also covers a column that was already there with other values.
    adicionaColuna(db, tabela, QStringLiteral("IND_CALC_AUTO"), QStringLiteral("INTEGER NOT NULL DEFAULT -1"));
    executa(db, QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET IND_CALC_AUTO = -1"));
}

// Inserts a media type dated now and marked with kemo, its id from the id_tipo_midia sequence; it
// does not check for the name.
void insereTipoMidia(const QSqlDatabase& db, const QString& nome)
{
    executa(db,
            QStringLiteral("INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao, dt_alteracao, "
                           "is_deleted, usuario) VALUES (:id, :nome, :agora, NULL, 0, :kemo)"),
            {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("id_tipo_midia"))},
             {QStringLiteral(":nome"), nome},
             {QStringLiteral(":agora"), agora()},
             {QStringLiteral(":kemo"), kemo}});
}

// Sets the counter to the table's highest id before inserting, so the new id comes after every
// existing one even when the counter lagged. Example: types 1 to 5 present and the counter at 4,
// it becomes 5 before the insert.
void midiaAposMaior(const QSqlDatabase& db, const QString& nome)
{
    Estrutura::defineContador(
        db, QStringLiteral("id_tipo_midia"),
        numero(db, QStringLiteral("SELECT COALESCE(MAX(id_tipo_midia), 0) FROM ISRC_tipo_midia_tb")));
    insereTipoMidia(db, nome);
}

void midiaVinil(ContextoAtualizacao& c)
{
    midiaAposMaior(c.db, QStringLiteral("VINIL"));
}

void midiaBluRay(ContextoAtualizacao& c)
{
    // Unlike the 1.9.11 step, this one inserts whether or not a row of that name exists.
    midiaAposMaior(c.db, QStringLiteral("BLU-RAY"));
}

void contadorFonogramaTemporario(ContextoAtualizacao& c)
{
    // Registers the id_fonograma_tmp sequence under the fixed id 200 with sequencial 0, written
    // straight into the sequence table.
    executa(c.db, QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (id_sq_objeto, nome_objeto, sequencial) "
                                 "VALUES (200, 'id_fonograma_tmp', 0)"));
}

void midiaSeAusente(const QSqlDatabase& db, const QString& nome)
{
    // Looked up without regard to case, so a row named 'Blu-Ray' already stops the insert.
    if (!Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_tipo_midia_tb WHERE dsc_tipo_midia = :nome COLLATE NOCASE"),
                     {{QStringLiteral(":nome"), nome}}))
        insereTipoMidia(db, nome);
}

void midiaBluRaySeAusente(ContextoAtualizacao& c)
{
    midiaSeAusente(c.db, QStringLiteral("BLU-RAY"));
}

void midiaDigital(ContextoAtualizacao& c)
{
    midiaSeAusente(c.db, QStringLiteral("DIGITAL"));
}

void garanteGrupoProfissoes(const QSqlDatabase& db)
{
    // Creates group 126, PROFISSÕES, dated today rather than now, only when no row has that id;
    // both steps that move instruments into it call this first, so the group exists whichever path
    // a database took.
    executa(db,
            QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome, dt_inclusao, "
                           "is_deleted, usuario) SELECT 126, :nome, :hoje, 0, :kemo WHERE NOT EXISTS (SELECT 1 FROM "
                           "ISRC_grupo_instrumento_tb WHERE id_grupo_instrumento = 126)"),
            {{QStringLiteral(":nome"), QStringLiteral("PROFISSÕES")},
             {QStringLiteral(":hoje"), Sql::date(Clock::today())},
             {QStringLiteral(":kemo"), kemo}});
}

// Moves each listed instrument into group 126, one statement per id; an id with no row changes
// nothing.
void moveParaProfissoes(const QSqlDatabase& db, const QList<int>& instrumentos)
{
    for (const int id : instrumentos) {
        executa(db,
                QStringLiteral("UPDATE ISRC_instrumento_tb SET id_grupo_instrumento = 126 WHERE id_instrumento = :id"),
                {{QStringLiteral(":id"), id}});
    }
}

void profissoesEBouzouk(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    garanteGrupoProfissoes(db);
    moveParaProfissoes(db, {3264, 913});
    // BOUZOUK is looked up by name, ignoring case, and inserted with the fixed id 5573 in group 6
    // only when absent; an existing row under another id stays as it is.
    if (!Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_instrumento_tb WHERE nome = 'BOUZOUK' COLLATE NOCASE"))) {
        executa(db,
                QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome, "
                               "dt_inclusao, dt_alteracao, is_deleted, usuario) "
                               "VALUES (5573, 6, 'BOUZOUK', :agora, NULL, 0, :kemo)"),
                {{QStringLiteral(":agora"), agora()}, {QStringLiteral(":kemo"), kemo}});
    }
}

// 1.9.17: arrangements of soundtrack phonograms and the classifications that use them.
void arranjos(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    criaTabela(db, QStringLiteral("ISRC_arranjo_tb"),
               QStringLiteral("CREATE TABLE ISRC_arranjo_tb (\n"
                              "    cod_arranjo INTEGER NOT NULL PRIMARY KEY,\n"
                              "    dsc_arranjo TEXT NOT NULL,\n"
                              "    ind_complemento TEXT NOT NULL\n"
                              ")"));
    // Fourteen descriptions whose codes are their position plus one; the loop bound below must
    // stay equal to this array's length.
    const char* const nomes[] = {"ABERTURA", "VINHETA",   "ORIGINAL",  "ACAO",   "TENSO", "SUSPENSE", "ALEGRE",
                                 "COMICO",   "ENGRACADO", "ROMANTICO", "TRISTE", "SEXY",  "PASSAGEM", "OUTROS"};
    // Only the last, OUTROS at code 14, takes 'S' as its complement flag. Each insert is guarded
    // by code, so a rerun adds nothing.
    for (int i = 0; i < 14; ++i) {
        executa(db,
                QStringLiteral("INSERT INTO ISRC_arranjo_tb (cod_arranjo, dsc_arranjo, ind_complemento) "
                               "SELECT :cod, :nome, :complemento WHERE NOT EXISTS (SELECT 1 FROM ISRC_arranjo_tb "
                               "WHERE cod_arranjo = :cod)"),
                {{QStringLiteral(":cod"), i + 1},
                 {QStringLiteral(":nome"), QString::fromLatin1(nomes[i])},
                 {QStringLiteral(":complemento"), i == 13 ? QStringLiteral("S") : QStringLiteral("N")}});
    }
    // The COD_ARRANJO counter starts at 14, past the seeded codes, only when it does not exist
    // yet; an existing counter keeps its value.
    if (!Estrutura::existeContador(db, QStringLiteral("COD_ARRANJO")))
        Estrutura::defineContador(db, QStringLiteral("COD_ARRANJO"), 14);
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("cod_arranjo"), QStringLiteral("INTEGER"));
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("dsc_complemento_arranjo"),
                   QStringLiteral("TEXT"));
    adicionaColuna(db, QStringLiteral("ISRC_tipo_fonograma_tb"), QStringLiteral("ind_trilha"), QStringLiteral("TEXT"));
    const struct
    {
        int id;
        const char* nome;
        const char* trilha;
    } classificacoes[] = {{543, "BIBLIOTECA", "N"}, {544, "TRILHA", "S"}};
    // For each fixed classification an UPDATE sets name, state 'A' and track flag; when it affects
    // no rows the id has no row yet, and the same binds drive an INSERT.
    for (const auto& cl : classificacoes) {
        const QVariantMap binds = {{QStringLiteral(":id"), cl.id},
                                   {QStringLiteral(":nome"), QString::fromLatin1(cl.nome)},
                                   {QStringLiteral(":trilha"), QString::fromLatin1(cl.trilha)}};
        const QSqlQuery alterada = Sql::run(db,
                                            QStringLiteral("UPDATE ISRC_tipo_fonograma_tb SET dsc_tipo_fonograma = "
                                                           ":nome, IND_SITUACAO = 'A', ind_trilha = :trilha "
                                                           "WHERE id_tipo_fonograma = :id"),
                                            binds);
        if (alterada.numRowsAffected() == 0) {
            executa(db,
                    QStringLiteral("INSERT INTO ISRC_tipo_fonograma_tb (id_tipo_fonograma, dsc_tipo_fonograma, "
                                   "IND_SITUACAO, ind_trilha) VALUES (:id, :nome, 'A', :trilha)"),
                    binds);
        }
    }
    // Every other classification without a flag is marked 'N', so the column ends without nulls.
    executa(db, QStringLiteral("UPDATE ISRC_tipo_fonograma_tb SET ind_trilha = 'N' WHERE ind_trilha IS NULL"));
    // Set to 544, the higher of the two fixed ids, so later classifications are numbered after
    // them.
    Estrutura::defineContador(db, QStringLiteral("id_tipo_fonograma"), 544);
}

void participacaoDosGrupos(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Ensured first, since the flag below and the moves that follow both refer to group 126.
    garanteGrupoProfissoes(db);
    adicionaColuna(db, QStringLiteral("ISRC_grupo_instrumento_tb"), QStringLiteral("ind_part_calc_musico_acomp"),
                   QStringLiteral("TEXT"));
    // Every group is rewritten: 126 gets 'N' and all others 'S', whatever they held.
    executa(db, QStringLiteral("UPDATE ISRC_grupo_instrumento_tb SET ind_part_calc_musico_acomp = "
                               "CASE WHEN id_grupo_instrumento = 126 THEN 'N' ELSE 'S' END"));
    moveParaProfissoes(db, {5467, 1014, 1253, 475, 855, 2300, 2339, 1233, 4264, 4574, 313, 493});
}

void radicalIfpi(ContextoAtualizacao& c)
{
    adicionaColuna(c.db, QStringLiteral("ISRC_parametro_tb"), QStringLiteral("sgl_radical_IFPI"),
                   QStringLiteral("TEXT"));
    // Only a null radical becomes 'BR'; a value already set stays.
    executa(c.db,
            QStringLiteral("UPDATE ISRC_parametro_tb SET sgl_radical_IFPI = 'BR' WHERE sgl_radical_IFPI IS NULL"));
}

// 1.9.27: a genre's id becomes its code. Works and phonograms are moved in
// one statement each, from the old ids, before any genre row changes, so a
// work moved from 1 to 2 is not moved again as if it were on genre 2.
void generosPorCodigo(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Used as the IN list itself, so each table's UPDATE reads it while the genre rows still hold
    // their old ids.
    const QString mudam =
        QStringLiteral("SELECT id_genero FROM ISRC_genero_tb WHERE cod_genero IS NOT NULL AND cod_genero <> id_genero");
    for (const QString& tabela : {QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("ISRC_obra_tb")}) {
        executa(db, QStringLiteral("UPDATE %1 SET id_genero = (SELECT G.cod_genero FROM ISRC_genero_tb G "
                                   "WHERE G.id_genero = %1.id_genero) WHERE id_genero IN (%2)")
                        .arg(tabela, mudam));
    }
    // The key is unique at every row, so the ids pass through a range no key or code uses.
    const qint64 faixa = 3 * numero(db, QStringLiteral("SELECT 1 + MAX(COALESCE(MAX(ABS(id_genero)), 0), "
                                                       "COALESCE(MAX(ABS(cod_genero)), 0)) FROM ISRC_genero_tb"));
    // Example: genre id 1 with code 2 and genre id 2 with code 1. The largest absolute value is 2,
    // so faixa is 9; this update makes the ids 11 and 10, which clash with nothing.
    executa(db,
            QStringLiteral("UPDATE ISRC_genero_tb SET id_genero = cod_genero + :faixa "
                           "WHERE cod_genero IS NOT NULL AND cod_genero <> id_genero"),
            {{QStringLiteral(":faixa"), faixa}});
    // With M the largest absolute value plus one, shifted ids lie between 2M+1 and 4M-1 and
    // untouched ones stay below M, so limite 2M separates them. In the example, ids above 6 drop
    // by 9: 11 and 10 become 2 and 1.
    executa(db, QStringLiteral("UPDATE ISRC_genero_tb SET id_genero = id_genero - :faixa WHERE id_genero > :limite"),
            {{QStringLiteral(":faixa"), faixa}, {QStringLiteral(":limite"), faixa / 3 * 2}});
}

void convencaoRoma(ContextoAtualizacao& c)
{
    // Rewrites every country with a longer list at 0; the 1.6.4 values are replaced, not merged.
    executa(c.db, QStringLiteral("UPDATE ISRC_pais_tb SET is_convroma = CASE WHEN sigla COLLATE NOCASE IN ('IR', "
                                 "'MA', 'US', 'HK', 'JE', 'ME', 'AF', 'PR', 'CD') THEN 0 ELSE -1 END"));
}

void retiradaDeTipos(ContextoAtualizacao& c)
{
    // The country name's new width needs no change: the column is text of any length.
    adicionaColuna(c.db, QStringLiteral("COLETIVO_TIPO"), QStringLiteral("is_deleted"),
                   QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
    // Both kind tables get a NOT NULL deletion flag defaulting to 0, so every existing row reads
    // as not deleted.
    adicionaColuna(c.db, QStringLiteral("ISRC_arranjo_tb"), QStringLiteral("is_deleted"),
                   QStringLiteral("INTEGER NOT NULL DEFAULT 0"));
}

void pacotes(ContextoAtualizacao& c)
{
    criaTabela(c.db, QStringLiteral("ISRC_pacote_tb"),
               QStringLiteral("CREATE TABLE ISRC_pacote_tb (\n"
                              "    id_pacote INTEGER NOT NULL PRIMARY KEY,\n"
                              "    dsc_pacote TEXT NOT NULL,\n"
                              "    is_deleted INTEGER NOT NULL DEFAULT 0\n"
                              ")"));
    adicionaColuna(c.db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_pacote"), QStringLiteral("INTEGER"));
}

void musicoPadraoNacional(ContextoAtualizacao& c)
{
    // The musician code is bound as its decimal text, 57 as '57', and the one binding serves both
    // updates.
    const QVariantMap codigo = {{QStringLiteral(":cod"), QString::number(c.codKemoMusico)}};
    // The person with that code becomes tp_pessoa 'F', and every holder row of that person gets
    // is_nacional -1.
    executa(c.db, QStringLiteral("UPDATE ISRC_pessoa_tb SET tp_pessoa = 'F' WHERE cod_kemo = :cod"), codigo);
    executa(c.db,
            QStringLiteral("UPDATE ISRC_titular_tb SET is_nacional = -1 WHERE id_pessoa IN "
                           "(SELECT id_pessoa FROM ISRC_pessoa_tb WHERE cod_kemo = :cod)"),
            codigo);
}

void agregadorasEGruposDePaises(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    criaTabela(db, QStringLiteral("ISRC_agregadora_tb"),
               QStringLiteral("CREATE TABLE ISRC_agregadora_tb (\n"
                              "    cod_agregadora INTEGER NOT NULL PRIMARY KEY,\n"
                              "    nom_agregadora TEXT NOT NULL,\n"
                              "    ind_situacao TEXT NOT NULL,\n"
                              "    sgl_pais TEXT COLLATE NOCASE\n"
                              ")"));
    adicionaColuna(db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("cod_agregadora"),
                   QStringLiteral("INTEGER"));
    // Reached from 1.9.50 and 1.9.51 alike. When the group table exists the step ends here, so its
    // nine rows are written only along with its creation; the aggregator table and column above
    // are still ensured on every run.
    if (existeTabela(db, QStringLiteral("ISRC_pais_grupo_tb")))
        return;
    executa(db, QStringLiteral("CREATE TABLE ISRC_pais_grupo_tb (\n"
                               "    cod_pais_grupo INTEGER NOT NULL PRIMARY KEY,\n"
                               "    sgl_pais_grupo TEXT NOT NULL COLLATE NOCASE,\n"
                               "    sgl_pais TEXT NOT NULL COLLATE NOCASE\n"
                               ")"));
    // Nine fixed rows with explicit codes, in a single statement.
    executa(db, QStringLiteral("INSERT INTO ISRC_pais_grupo_tb (cod_pais_grupo, sgl_pais_grupo, sgl_pais) VALUES "
                               "(6, 'BC', 'BR'), (9, 'BK', 'BR'), (3, 'BX', 'BR'), (8, 'FO', 'DK'), (4, 'FX', 'FR'), "
                               "(7, 'GX', 'GB'), (2, 'QM', 'US'), (5, 'QZ', 'US'), (1, 'UK', 'GB')"));
}

void codigoIpn(ContextoAtualizacao& c)
{
    adicionaColuna(c.db, QStringLiteral("ISRC_titular_tb"), QStringLiteral("cod_ipn"), QStringLiteral("TEXT"));
}

void nacionalidadeDaAgregadora(ContextoAtualizacao& c)
{
    adicionaColuna(c.db, QStringLiteral("ISRC_agregadora_tb"), QStringLiteral("ind_nacionalidade"),
                   QStringLiteral("TEXT"));
    // Aggregators with no nationality get 'N'; values already set stay.
    executa(c.db,
            QStringLiteral("UPDATE ISRC_agregadora_tb SET ind_nacionalidade = 'N' WHERE ind_nacionalidade IS NULL"));
    Estrutura::removeColuna(c.db, QStringLiteral("ISRC_pais_grupo_tb"), QStringLiteral("Campo1"));
}

// Shared by the main and lookup databases, so the table is the same in both.
const QString ddlElemento = QStringLiteral("CREATE TABLE ISRC_elemento_tb (\n"
                                           "    id_elemento INTEGER NOT NULL,\n"
                                           "    dsc_elemento TEXT,\n"
                                           "    ind_uso TEXT,\n"
                                           "    CONSTRAINT pk_elemento PRIMARY KEY (id_elemento)\n"
                                           ")");

// The lookup database gets the elements' table in a transaction of its own,
// committed first: should the main database's step then roll back, an empty
// table in the lookup database is what the next attempt creates anyway.
void criaTabelaLookup(ContextoAtualizacao& c, const QString& tabela, const QString& ddl)
{
    // An empty c.lookup means there is no lookup database; the step then goes on with the main one
    // alone.
    if (!c.lookup)
        return;
    const QSqlDatabase lookup = c.lookup();
    // A table already in the lookup database is kept, and no transaction is opened.
    if (existeTabela(lookup, tabela))
        return;
    // The transaction is on the lookup connection only; its commit does not touch the main
    // database's work.
    Transaction transacao(lookup);
    executa(lookup, ddl);
    // A refused commit stops the step with a DatabaseError naming the table.
    if (!transacao.commit())
        throw DatabaseError(QStringLiteral("O banco de consulta recusou a criação de %1.").arg(tabela));
}

// 2.0.06: declarations of generative-AI use.
void inteligenciaArtificial(ContextoAtualizacao& c)
{
    const QSqlDatabase& db = c.db;
    // Both tables get tip_iag and then 'N' wherever it is null, which also fills gaps in a column
    // that already existed.
    for (const QString& tabela : {QStringLiteral("ISRC_obra_tb"), QStringLiteral("ISRC_fonograma_tb")}) {
        adicionaColuna(db, tabela, QStringLiteral("tip_iag"), QStringLiteral("TEXT"));
        executa(db, QStringLiteral("UPDATE %1 SET tip_iag = 'N' WHERE tip_iag IS NULL").arg(tabela));
    }
    // Elements are seeded only when the main table is created in this run, so a table that existed
    // keeps its rows and gets no repeats.
    if (!existeTabela(db, QStringLiteral("ISRC_elemento_tb"))) {
        executa(db, ddlElemento);
        // The lookup copy gets the structure only, no element rows.
        criaTabelaLookup(c, QStringLiteral("ISRC_elemento_tb"), ddlElemento);
        // Six elements, each with usage flag 'O' or 'F', inserted in this order with ids from the
        // id_elemento sequence.
        const std::pair<const char*, const char*> elementos[] = {{"LETRA", "O"},         {"MELODIA", "O"},
                                                                 {"HARMONIA", "O"},      {"VOCAIS", "F"},
                                                                 {"INSTRUMENTAIS", "F"}, {"ARRANJO", "F"}};
        for (const auto& [nome, uso] : elementos) {
            executa(db,
                    QStringLiteral("INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) "
                                   "VALUES (:id, :nome, :uso)"),
                    {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("id_elemento"))},
                     {QStringLiteral(":nome"), QString::fromLatin1(nome)},
                     {QStringLiteral(":uso"), QString::fromLatin1(uso)}});
        }
    }
    criaTabela(db, QStringLiteral("ISRC_obra_elemento_tb"),
               QStringLiteral("CREATE TABLE ISRC_obra_elemento_tb (\n"
                              "    id_obra INTEGER NOT NULL,\n"
                              "    id_elemento INTEGER NOT NULL,\n"
                              "    dsc_ferramenta TEXT,\n"
                              "    dsc_prompt TEXT,\n"
                              "    CONSTRAINT pk_obra_elemento PRIMARY KEY (id_obra, id_elemento)\n"
                              ")"));
    criaTabela(db, QStringLiteral("ISRC_fonograma_elemento_tb"),
               QStringLiteral("CREATE TABLE ISRC_fonograma_elemento_tb (\n"
                              "    id_fonograma INTEGER NOT NULL,\n"
                              "    id_elemento INTEGER NOT NULL,\n"
                              "    dsc_ferramenta TEXT,\n"
                              "    dsc_prompt TEXT,\n"
                              "    CONSTRAINT pk_fonograma_elemento PRIMARY KEY (id_fonograma, id_elemento)\n"
                              ")"));
}

// 2.1.02: CPF and CNPJ left-padded with zeros to their width. A value that is
// already as long or longer is left as it is: cutting it would lose digits.
void documentosComZeros(ContextoAtualizacao& c)
{
    // Example: tp_pessoa 'F' with cpf_cnpj '123' has length 3, under 11, so eleven zeros are
    // prefixed and the last 11 characters kept, giving '00000000123'; a 'J' row pads to 14 the
    // same way. Null and empty values are skipped.
    executa(c.db,
            QStringLiteral("UPDATE ISRC_pessoa_tb\n"
                           "   SET cpf_cnpj = CASE WHEN tp_pessoa = 'J' COLLATE NOCASE\n"
                           "                       THEN substr('00000000000000' || cpf_cnpj, -14)\n"
                           "                       ELSE substr('00000000000' || cpf_cnpj, -11) END\n"
                           " WHERE cpf_cnpj <> '' AND cpf_cnpj IS NOT NULL\n"
                           "   AND length(cpf_cnpj) < CASE WHEN tp_pessoa = 'J' COLLATE NOCASE THEN 14 ELSE 11 END"));
}

// Builds the list in chain order; each entry's from-version is the key passoDe indexes it by.
QList<PassoAtualizacao> montaCadeia()
{
    QList<PassoAtualizacao> passos;
    // Appends one step with its from and to versions and the function that performs it.
    const auto passo = [&passos](const QString& de, const QString& para, void (*executa)(ContextoAtualizacao&)) {
        passos.append({de, para, executa});
    };
    // Releases that changed only the program share one function: the runner stamps the version.
    const auto carimbos = [&passo](const QString& prefixo, int primeiro, int ultimo, int digitos) {
        // Runs from primeiro up to ultimo minus one, zero-padded to digitos. Example: ('2.0.', 0,
        // 4, 2) gives 2.0.00→2.0.01 through 2.0.03→2.0.04, so the next explicit step must start at
        // 2.0.04.
        for (int n = primeiro; n < ultimo; ++n)
            passo(prefixo + QStringLiteral("%1").arg(n, digitos, 10, QLatin1Char('0')),
                  prefixo + QStringLiteral("%1").arg(n + 1, digitos, 10, QLatin1Char('0')), &apenasCarimbo);
    };

    // Two starting points lead to 1.4.1: a 1.3.0 database still needs the pseudonym move, while a
    // 1.4.0 one gets only the structural catch-up.
    passo(QStringLiteral("1.3.0"), QStringLiteral("1.4.1"), &pseudonimos);
    passo(QStringLiteral("1.4.0"), QStringLiteral("1.4.1"), &colunaDeVersao);
    passo(QStringLiteral("1.4.1"), QStringLiteral("1.4.2"), &apenasCarimbo);
    passo(QStringLiteral("1.4.2"), QStringLiteral("1.4.3"), &codigosKemo);
    passo(QStringLiteral("1.4.3"), QStringLiteral("1.4.4"), &paisesDoFonograma);
    passo(QStringLiteral("1.4.4"), QStringLiteral("1.5.0"), &apenasCarimbo);
    passo(QStringLiteral("1.5.0"), QStringLiteral("1.5.1"), &tiposMidia);
    passo(QStringLiteral("1.5.1"), QStringLiteral("1.6.0"), &codigoIsrcSemRestricao);
    // Each carimbos call ends on the version the next explicit step starts from; here 1.6.0
    // through 1.6.3.
    carimbos(QStringLiteral("1.6."), 0, 3, 1);
    passo(QStringLiteral("1.6.3"), QStringLiteral("1.6.4"), &exportacaoEConvencaoRoma);
    passo(QStringLiteral("1.6.4"), QStringLiteral("1.6.5"), &semTipoFonogramaAntigo);
    passo(QStringLiteral("1.6.5"), QStringLiteral("1.6.6"), &apenasCarimbo);
    passo(QStringLiteral("1.6.6"), QStringLiteral("1.6.7"), &apenasCarimbo);
    passo(QStringLiteral("1.6.7"), QStringLiteral("1.7.0"), &apenasCarimbo);
    passo(QStringLiteral("1.7.0"), QStringLiteral("1.7.1"), &apenasCarimbo);
    passo(QStringLiteral("1.7.1"), QStringLiteral("1.7.2"), &coletivosDoFonograma);
    passo(QStringLiteral("1.7.2"), QStringLiteral("1.8.0"), &categoriasDeMusicos);
    passo(QStringLiteral("1.8.0"), QStringLiteral("1.9.0"), &licencianteEContratos);
    carimbos(QStringLiteral("1.9."), 0, 5, 1);
    passo(QStringLiteral("1.9.5"), QStringLiteral("1.9.6"), &midiaVinil);
    carimbos(QStringLiteral("1.9."), 6, 8, 1);
    passo(QStringLiteral("1.9.8"), QStringLiteral("1.9.9"), &midiaBluRay);
    passo(QStringLiteral("1.9.9"), QStringLiteral("1.9.10"), &contadorFonogramaTemporario);
    passo(QStringLiteral("1.9.10"), QStringLiteral("1.9.11"), &apenasCarimbo);
    passo(QStringLiteral("1.9.11"), QStringLiteral("1.9.12"), &midiaBluRaySeAusente);
    passo(QStringLiteral("1.9.12"), QStringLiteral("1.9.13"), &midiaDigital);
    carimbos(QStringLiteral("1.9."), 13, 15, 1);
    passo(QStringLiteral("1.9.15"), QStringLiteral("1.9.16"), &profissoesEBouzouk);
    passo(QStringLiteral("1.9.16"), QStringLiteral("1.9.17"), &apenasCarimbo);
    passo(QStringLiteral("1.9.17"), QStringLiteral("1.9.18"), &arranjos);
    passo(QStringLiteral("1.9.18"), QStringLiteral("1.9.19"), &participacaoDosGrupos);
    carimbos(QStringLiteral("1.9."), 19, 23, 1);
    passo(QStringLiteral("1.9.23"), QStringLiteral("1.9.24"), &radicalIfpi);
    carimbos(QStringLiteral("1.9."), 24, 27, 1);
    passo(QStringLiteral("1.9.27"), QStringLiteral("1.9.28"), &generosPorCodigo);
    carimbos(QStringLiteral("1.9."), 28, 30, 1);
    passo(QStringLiteral("1.9.30"), QStringLiteral("1.9.31"), &convencaoRoma);
    passo(QStringLiteral("1.9.31"), QStringLiteral("1.9.32"), &retiradaDeTipos);
    carimbos(QStringLiteral("1.9."), 32, 39, 1);
    passo(QStringLiteral("1.9.39"), QStringLiteral("1.9.40"), &pacotes);
    carimbos(QStringLiteral("1.9."), 40, 48, 1);
    passo(QStringLiteral("1.9.48"), QStringLiteral("1.9.49"), &musicoPadraoNacional);
    passo(QStringLiteral("1.9.49"), QStringLiteral("1.9.50"), &apenasCarimbo);
    passo(QStringLiteral("1.9.50"), QStringLiteral("2.0.00"), &agregadorasEGruposDePaises);
    passo(QStringLiteral("1.9.51"), QStringLiteral("2.0.00"), &agregadorasEGruposDePaises);
    // From 2.0 on the patch number is padded to two digits, so the step is found under 2.0.04, not
    // 2.0.4.
    carimbos(QStringLiteral("2.0."), 0, 4, 2);
    passo(QStringLiteral("2.0.04"), QStringLiteral("2.0.05"), &codigoIpn);
    passo(QStringLiteral("2.0.05"), QStringLiteral("2.0.06"), &nacionalidadeDaAgregadora);
    passo(QStringLiteral("2.0.06"), QStringLiteral("2.1.00"), &inteligenciaArtificial);
    carimbos(QStringLiteral("2.1."), 0, 2, 2);
    // The chain ends at 2.1.03; no step starts from that version.
    passo(QStringLiteral("2.1.02"), QStringLiteral("2.1.03"), &documentosComZeros);
    return passos;
}

} // namespace

const QList<PassoAtualizacao>& passosAtualizacao()
{
    // Built once on first use and never changed afterwards, which keeps the addresses passoDe
    // stores valid for the program's life.
    static const QList<PassoAtualizacao> passos = montaCadeia();
    return passos;
}

const PassoAtualizacao* passoDe(const QString& versao)
{
    // Maps each step's starting version to its entry in the static list; should two entries share
    // a starting version, insert keeps only the later one.
    static const QHash<QString, const PassoAtualizacao*> porVersao = [] {
        QHash<QString, const PassoAtualizacao*> mapa;
        for (const PassoAtualizacao& passo : passosAtualizacao())
            mapa.insert(passo.de, &passo);
        return mapa;
    }();
    // Returns nullptr for a version with no step, such as 2.1.03 or any text not listed; matching
    // is exact, so '2.0.4' and '2.0.04' differ.
    return porVersao.value(versao, nullptr);
}
