/*
 * Fills a test database with one registry of linked records for the export tests. Rows are written
 * through insere, which hands each column map to insereLinha, and executa runs fixed SQL for the
 * lookup tables. Every id is fixed, so later rows point at earlier ones by number: persons 1 to 5,
 * works 10 and 11, medley 20, collective 30, phonograms 100 and 101, and genre, country and
 * instrument ids 950 and 951. Category codes become ids through categoria, so the seeded
 * categories must exist before any holder link is written, and monta inserts them first.
 */
#include "FixtureExportacao.h"

#include "CategoriasSemente.h"
#include "InsereLinha.h"
#include "core/Sql.h"

#include <QStringList>

namespace FixtureExportacao {

// Passes the map unchanged to insereLinha; the header exposes it so tests can add rows of their
// own, such as extra phonograms.
void insere(const QSqlDatabase& db, const QString& tabela, const QVariantMap& colunas)
{
    insereLinha(db, tabela, colunas);
}

// Only the stored code is trimmed, so the caller must pass the code without padding. If no row
// matches, the null result converts to 0 through toInt, so an unknown code gives category 0 and
// raises no error.
int categoria(const QSqlDatabase& db, const QString& codigo)
{
    return Sql::value(db, QStringLiteral("SELECT id_categoria FROM ISRC_categoria_tb WHERE trim(cod_categoria) = :c"),
                      {{QStringLiteral(":c"), codigo}})
        .toInt();
}

// Passes the statement and its named binds unchanged to Sql::run; binds defaults to empty for
// statements with no parameters.
void executa(const QSqlDatabase& db, const QString& sql, const QVariantMap& binds)
{
    Sql::run(db, sql, binds);
}

namespace {

using M = QVariantMap;
// Decodes the literal as UTF-8, so literals with accents or symbols such as "★" reach the database
// as the intended characters.
const QString k(const char* s)
{
    return QString::fromUtf8(s);
}

// Writes the person and then a holder row with the same id, so in this fixture id_titular always
// equals id_pessoa. The flag is stored as -1 for true and 0 for false. A null QVariant for cae or
// omb leaves that column null. colunas is taken by value, so adding id_pessoa does not change the
// caller's map.
void pessoa(const QSqlDatabase& db, int id, M colunas, bool nacional, const QVariant& cae, const QVariant& omb)
{
    colunas.insert(k("id_pessoa"), id);
    insere(db, k("ISRC_pessoa_tb"), colunas);
    insere(db, k("ISRC_titular_tb"),
           {{k("id_titular"), id},
            {k("id_pessoa"), id},
            {k("is_nacional"), nacional ? -1 : 0},
            {k("cod_cae"), cae},
            {k("cod_omb"), omb}});
}

// Links a work to a holder. The category code is looked up on every call, and pct becomes
// pct_autoral.
void obraTitular(const QSqlDatabase& db, int id, int obra, int titular, const char* cat, double pct)
{
    insere(db, k("ISRC_obra_titular_tb"),
           {{k("id_obra_titular"), id},
            {k("id_obra"), obra},
            {k("id_titular"), titular},
            {k("id_categoria"), categoria(db, k(cat))},
            {k("pct_autoral"), pct}});
}

// extra carries the optional columns of a row. The five fixed keys are inserted last, and
// QMap::insert replaces an existing key, so they win over any key of the same name in extra.
void fonoTitular(const QSqlDatabase& db, int id, int fono, int titular, const char* cat, double pct, M extra = {})
{
    extra.insert(k("id_fonograma_titular"), id);
    extra.insert(k("id_fonograma"), fono);
    extra.insert(k("id_titular"), titular);
    extra.insert(k("id_categoria"), categoria(db, k(cat)));
    extra.insert(k("pct_participacao"), pct);
    insere(db, k("ISRC_fonograma_titular_tb"), extra);
}

} // namespace

// Rows come before the rows that name their ids: categories, then lookups, persons and pseudonym,
// parameter, works and their holders, medley, collective, and finally phonograms with their
// holders, instruments and elements.
void monta(const QSqlDatabase& db)
{
    // A default-constructed QVariant, used wherever a CAE or OMB code is absent.
    const QVariant nulo;
    CategoriasSemente::insere(db);
    executa(db, k("INSERT OR REPLACE INTO ISRC_genero_tb (id_genero, nome) VALUES (950, 'MPB')"));
    executa(db, k("INSERT OR REPLACE INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES (950, 'US', 'EUA')"));
    executa(db, k("INSERT OR REPLACE INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES (951, 'BR', 'BRASIL')"));
    executa(db, k("INSERT OR REPLACE INTO ISRC_instrumento_tb (id_instrumento, nome) VALUES (950, 'VIOLAO')"));
    // Instrument 951 is stored with surrounding spaces. It is later linked to a holder row only
    // through a row marked deleted.
    executa(db, k("INSERT OR REPLACE INTO ISRC_instrumento_tb (id_instrumento, nome) VALUES (951, ' FLAUTA ')"));

    // Person 1 is a company ("J"); the parameter row names it as id_produtor_fonografico, and it
    // holds both phonograms.
    pessoa(db, 1,
           {{k("nome_razao"), k("GRAVADORA SOL LTDA")},
            {k("tp_pessoa"), k("J")},
            {k("cpf_cnpj"), k("12345678000195")},
            {k("cod_kemo"), k("501")},
            {k("fantasia"), k("SOL DISCOS")},
            {k("email"), k("contato@sol.com.br")},
            {k("tp_cpf"), 2}},
           true, nulo, nulo);
    // Person 2 carries both a CAE and an OMB code and owns pseudonym 1. It appears as "I" on both
    // phonograms.
    pessoa(db, 2,
           {{k("nome_razao"), k("MARIA DA SILVA")},
            {k("tp_pessoa"), k("F")},
            {k("cpf_cnpj"), k("12345678909")},
            {k("cod_kemo"), k("1002")},
            {k("dt_nascimento"), k("1980-05-17")},
            {k("sexo"), k("F")},
            {k("profissao"), k("CANTORA")},
            {k("identidade"), k("1234567")},
            {k("orgao_emissor"), k("SSP")},
            {k("email"), k("maria@ex.com")},
            {k("tp_cpf"), 1}},
           true, k("12345678901"), k("OMB1"));
    // Decomposed "Ã" and a trailing line break: the file carries "JOÃO PEREIRA".
    pessoa(db, 3,
           {{k("nome_razao"), QStringLiteral("JOA\u0303O PEREIRA\n")},
            {k("tp_pessoa"), k("F")},
            {k("cpf_cnpj"), k("98765432100")},
            {k("cod_kemo"), k("1003")},
            {k("sexo"), k("M")},
            {k("profissao"), k("MUSICO")},
            {k("tp_cpf"), 1}},
           true, nulo, k("12345"));
    // Person 4 is the only holder stored as not national, and it has only a name and a type.
    pessoa(db, 4, {{k("nome_razao"), k("NORTH RECORDS INC")}, {k("tp_pessoa"), k("J")}}, false, nulo, nulo);
    // Person 5 has a profession with a non-ASCII symbol and a CAE code but no OMB code.
    pessoa(db, 5,
           {{k("nome_razao"), k("ANA COSTA")},
            {k("tp_pessoa"), k("F")},
            {k("cpf_cnpj"), k("11144477735")},
            {k("cod_kemo"), k("1005")},
            {k("profissao"), k("COMPOSITORA ★")}},
           true, k("98765432"), nulo);
    // Pseudonym 1 is the one that holder row 2 of phonogram 100 points at through id_pseudonimo.
    insere(db, k("ISRC_titular_pseudonimo_tb"),
           {{k("id_pseudonimo"), 1},
            {k("id_titular"), 2},
            {k("pseudonimo"), k("MARIA SOL")},
            {k("is_principal"), 1},
            {k("dt_inclusao"), k("2024-01-01")},
            {k("usuario"), k("TESTE")}});

    // versao keeps its spaces. The expected export file name in the test begins with the same
    // letters as sgl_IFPI.
    insere(db, k("ISRC_parametro_tb"),
           {{k("id_parametro"), 1},
            {k("id_produtor_fonografico"), 1},
            {k("sgl_IFPI"), k("ABC")},
            {k("sgl_radical_IFPI"), k("BR")},
            {k("ano_base"), 2024},
            {k("versao"), k(" 2.1.03 ")}});

    // The title's trailing space is kept; the window test expects "CANCAO DO MAR " with that space
    // when it looks up phonogram 100.
    insere(db, k("ISRC_obra_tb"),
           {{k("id_obra"), 10},
            {k("titulo_original"), k("CANCAO DO MAR ")},
            {k("versao"), k("AO VIVO")},
            {k("subtitulo"), k("MAR ABERTO")},
            {k("cod_ISWC"), k("T1234567890")},
            {k("id_genero"), 950},
            {k("is_nacional"), -1},
            {k("is_instrumental"), 0},
            {k("tip_iag"), k("P")},
            {k("dt_inclusao"), k("2024-01-10 09:30:00")}});
    // Work 11 has a version made only of spaces, no genre, and instrumental set to -1.
    insere(db, k("ISRC_obra_tb"),
           {{k("id_obra"), 11},
            {k("titulo_original"), k("BLUES DISTANTE")},
            {k("versao"), k("  ")},
            {k("is_nacional"), 0},
            {k("is_instrumental"), -1},
            {k("tip_iag"), k("N")}});
    // Work 10's shares are 66.67 + 33.33 + 0 = 100, with holder 1 at zero.
    obraTitular(db, 1, 10, 2, "A", 66.67);
    obraTitular(db, 2, 10, 5, "C", 33.33);
    obraTitular(db, 3, 10, 1, "E", 0);
    // Work 11 has a single holder at 100.
    obraTitular(db, 4, 11, 5, "C", 100);
    insere(db, k("ISRC_obra_elemento_tb"),
           {{k("id_obra"), 10},
            {k("id_elemento"), 1},
            {k("dsc_ferramenta"), k("SUNO")},
            {k("dsc_prompt"), k("Uma canção sobre o mar")}});
    // This element's prompt is only spaces, unlike element 1.
    insere(db, k("ISRC_obra_elemento_tb"),
           {{k("id_obra"), 10},
            {k("id_elemento"), 2},
            {k("dsc_ferramenta"), k("LOCAL TOOL")},
            {k("dsc_prompt"), k("  ")}});

    insere(db, k("ISRC_poutporrit_tb"),
           {{k("id_poutporrit"), 20}, {k("nome"), k("POUT-POURRI DE VERAO")}, {k("cod_IWC"), k("123")}});
    insere(db, k("ISRC_poutporrit_obra_tb"),
           {{k("id_poutporrit_obra"), 1}, {k("id_poutporrit"), 20}, {k("id_obra"), 10}});
    insere(db, k("ISRC_poutporrit_obra_tb"),
           {{k("id_poutporrit_obra"), 2}, {k("id_poutporrit"), 20}, {k("id_obra"), 11}});
    // Links 1 and 3 both point at work 10.
    insere(db, k("ISRC_poutporrit_obra_tb"),
           {{k("id_poutporrit_obra"), 3}, {k("id_poutporrit"), 20}, {k("id_obra"), 10}});

    // Collective 30 is named by its two member links, by phonogram 100's id_coletivo, by
    // FONOGRAMA_COLETIVO and by holder row 4 of phonogram 100.
    insere(db, k("ISRC_coletivo_tb"),
           {{k("id_coletivo"), 30},
            {k("nome"), k("BANDA DO PORTO")},
            {k("pseudonimo"), k("PORTO")},
            {k("cod_cae"), k("555")},
            {k("is_nacional"), -1},
            {k("sigla"), k("BR")},
            {k("id_coletivo_tipo"), 1},
            {k("dt_alteracao"), k("2024-02-01 12:00:00")}});
    // Holder 3 joins with an entry date; the link below for holder 5 has none.
    insere(db, k("ISRC_titular_coletivo_tb"),
           {{k("id_titular_coletivo"), 1},
            {k("id_titular"), 3},
            {k("id_coletivo"), 30},
            {k("dt_entrada"), k("2020-01-01")}});
    insere(db, k("ISRC_titular_coletivo_tb"),
           {{k("id_titular_coletivo"), 2}, {k("id_titular"), 5}, {k("id_coletivo"), 30}});

    // Phonogram 100 is recorded from work 10, with origin country 951 and a duration of 3 min 45
    // s. The window test deletes every fonograma_elemento row and then expects "Fonograma IAG sem
    // Dados de IAG." for this ISRC, so its element row below is what keeps it exportable.
    insere(db, k("ISRC_fonograma_tb"),
           {{k("id_fonograma"), 100},
            {k("Cod_ISRC"), k("BRABC2400001")},
            {k("cod_GRA"), k("777")},
            {k("id_obra"), 10},
            {k("id_genero"), 950},
            {k("id_tipo_fonograma"), 1},
            {k("id_tipo_midia"), 2},
            {k("id_pais_origem"), 951},
            {k("is_nacional"), -1},
            {k("is_publsimult"), -1},
            {k("tmp_duracao_min"), 3},
            {k("tmp_duracao_seg"), 45},
            {k("dt_grav_original"), k("2024-01-15")},
            {k("dt_lancamento"), k("2024-02-01")},
            {k("id_coletivo"), 30},
            {k("cod_arranjo"), 1},
            {k("dsc_complemento_arranjo"), k("ARRANJO NOVO")},
            {k("id_pacote"), 2},
            {k("cod_agregadora"), 3},
            {k("tip_iag"), k("T")}});
    // Phonogram 101 names medley 20 in place of a work, uses country 950 for origin and
    // publication, and is not national.
    insere(db, k("ISRC_fonograma_tb"),
           {{k("id_fonograma"), 101},
            {k("Cod_ISRC"), k("BRABC2400002")},
            {k("id_poutporrit"), 20},
            {k("id_pais_origem"), 950},
            {k("id_pais_publicacao"), 950},
            {k("is_nacional"), 0},
            {k("tmp_duracao_min"), 2},
            {k("tmp_duracao_seg"), 5}});
    // Holder rows 1 to 3 of phonogram 100 come to 41.7 + 41.7 + 16.6 = 100. Row 4 adds 13.90000001
    // through collective 30.
    fonoTitular(db, 1, 100, 1, "PF", 41.7,
                {{k("dt_inicontrato"), k("2024-01-01")}, {k("dt_fimcontrato"), k("1899-12-30")}});
    // IND_CALC_AUTO is set only here.
    fonoTitular(db, 2, 100, 2, "I", 41.7, {{k("id_pseudonimo"), 1}, {k("IND_CALC_AUTO"), 0}});
    fonoTitular(db, 3, 100, 3, "MA", 16.6);
    fonoTitular(db, 4, 100, 5, "I", 13.90000001, {{k("id_coletivo"), 30}});
    // Phonogram 101's shares are 0 + 50 + 50 = 100, with foreign holder 4 at zero.
    fonoTitular(db, 5, 101, 4, "PF", 0);
    fonoTitular(db, 6, 101, 1, "LI", 50);
    fonoTitular(db, 7, 101, 2, "I", 50);
    // Both instrument links hang off holder row 3; the second is flagged is_deleted = -1.
    insere(db, k("ISRC_fono_titular_instru_tb"),
           {{k("id_fono_titular_instru"), 1}, {k("id_fonograma_titular"), 3}, {k("id_instrumento"), 950}});
    insere(db, k("ISRC_fono_titular_instru_tb"),
           {{k("id_fono_titular_instru"), 2},
            {k("id_fonograma_titular"), 3},
            {k("id_instrumento"), 951},
            {k("is_deleted"), -1}});
    // This table and its columns are in upper case, unlike the other tables.
    insere(db, k("FONOGRAMA_COLETIVO"),
           {{k("ID_FONOGRAMA_COLETIVO"), 1}, {k("ID_FONOGRAMA"), 100}, {k("ID_COLETIVO"), 30}});
    // The prompt holds a CRLF line break and accented text.
    insere(db, k("ISRC_fonograma_elemento_tb"),
           {{k("id_fonograma"), 100},
            {k("id_elemento"), 4},
            {k("dsc_ferramenta"), k("VOCAL AI")},
            {k("dsc_prompt"), k("Voz sintética\r\ncom eco")}});
}

} // namespace FixtureExportacao
