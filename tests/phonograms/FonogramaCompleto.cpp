/*
 * Builds the database state shared by the phonogram tests and reads it back. `referencias` seeds
 * the lookup tables and registers the people, returning their ids in a `Pessoas` value. `completa`
 * uses that value to attach holders, instruments, a collective and an element row to one existing
 * phonogram, so it must run after `referencias` on the same database. `entradaValida` is an
 * in-memory input matching that state. `despejo` renders the five phonogram tables as text so two
 * database states can be compared, and `conta` and `linhasDoFonograma` count one phonogram's rows.
 */
#include "FonogramaCompleto.h"

#include "Cadastro.h"
#include "Titulares.h"
#include "core/Sql.h"
#include "phonograms/DmDadosFonograma.h"

#include <QStringList>

// Order matters here: the country UPDATE below only changes rows that `Cadastro::paises` has
// already inserted, and the aggregator rows name the countries 'BR' and 'US'.
FonogramaCompleto::Pessoas FonogramaCompleto::referencias(const QSqlDatabase& db)
{
    Titulares::referencias(db);
    Cadastro::paises(db);
    // -1 is the set value of the flag, as with is_deleted elsewhere in these tests; the other
    // countries keep the value they were given.
    Sql::run(db, QStringLiteral("UPDATE ISRC_pais_tb SET is_convroma = -1 WHERE sigla IN ('BR', 'GB', 'AR')"));
    // Fixed keys are chosen on purpose: `entradaValida` names work 5, 'POP', 'NORMAL' and 'CD',
    // and work 6 exists only as a deleted row.
    for (const char* comando : {
             "INSERT INTO ISRC_genero_tb (id_genero, nome) VALUES (1, 'POP')",
             "INSERT INTO ISRC_tipo_fonograma_tb (id_tipo_fonograma, dsc_tipo_fonograma, IND_SITUACAO, ind_trilha)"
             " VALUES (1, 'NORMAL', 'A', 'N'), (2, 'TRILHA', 'A', 'S'), (543, 'BIBLIOTECA', 'A', 'N')",
             "INSERT INTO ISRC_arranjo_tb (cod_arranjo, dsc_arranjo, ind_complemento) VALUES (1, 'ORQUESTRA', 'N'),"
             " (2, 'OUTROS', 'S')",
             "INSERT INTO ISRC_pacote_tb (id_pacote, dsc_pacote) VALUES (1, 'PACOTE UM')",
             "INSERT INTO ISRC_tipo_midia_tb (id_tipo_midia, dsc_tipo_midia, dt_inclusao) VALUES (1, 'CD', "
             "'2025-01-01')",
             "INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao, sgl_pais,"
             " ind_nacionalidade) VALUES (10, 'AGREG NAC', 'A', 'BR', 'N'), (11, 'AGREG EST', 'A', 'US', 'E'),"
             " (12, 'AGREG AMBOS', 'A', 'BR', 'A')",
             "INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, is_deleted) VALUES"
             " (5, 5, 'MINHA OBRA', 0), (6, 6, 'OBRA EXCLUIDA', -1)",
             "INSERT INTO ISRC_poutporrit_tb (id_poutporrit, cod_poutporrit, nome) VALUES (7, 7, 'MEU POUT')",
             "INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) VALUES (1, 'LETRA', 'F'),"
             " (2, 'MELODIA', 'F')",
         })
        Sql::run(db, QString::fromUtf8(comando));

    Pessoas p;
    // The returned value keys the parameter row below, while the out argument fills `p.produtor`,
    // the id that `completa` uses for the producer's holder row.
    const int pessoaProdutor = Cadastro::pessoa(db,
                                                {{QStringLiteral("nome_razao"), QStringLiteral("GRAVADORA")},
                                                 {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                                 {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")}},
                                                &p.produtor);
    // Base year 2026 agrees with the year field '26' of the BR-ABC codes that the search tests
    // insert.
    Cadastro::parametro(db, pessoaProdutor, {{QStringLiteral("ano_base"), 2026}});
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("CANTORA")}}, &p.interprete);
    // The id is kept so that `completa` can set this pseudonym on the interpreter's holder row.
    p.pseudonimo = Cadastro::pseudonimo(db, p.interprete, QStringLiteral("DIVA"), true);
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("BAIXISTA")}}, &p.outroInterprete);
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("BATERISTA")}}, &p.musico);
    // The only person given a cod_kemo, set to `codKemoMusico` converted to text for the field
    // map.
    Cadastro::pessoa(db,
                     {{QStringLiteral("nome_razao"), QStringLiteral("MUSICO NÃO DECLARADO")},
                      {QStringLiteral("cod_kemo"), QString::number(codKemoMusico)}},
                     &p.musicoPadrao);
    // The collective has no helper, so its id is fixed at 40 both in `p` and in the INSERT; the
    // two must agree. `outroInterprete` is then made its member.
    p.coletivo = 40;
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_coletivo_tb (id_coletivo, nome) VALUES (40, 'A BANDA')"));
    Cadastro::membro(db, p.outroInterprete, p.coletivo);
    return p;
}

// Needs `referencias` on the same database and an existing phonogram row `idFonograma`. The shares
// add up to 100: 41.7 + 20.85 + 20.85 + 16.6.
void FonogramaCompleto::completa(const QSqlDatabase& db, int idFonograma, const Pessoas& p)
{
    Titulares::linha(db, idFonograma, p.produtor, QStringLiteral("PF"), 41.7);
    // Only this row id is kept, because the pseudonym and the audit fields are set on this row
    // next.
    const int interprete = Titulares::linha(db, idFonograma, p.interprete, QStringLiteral("I"), 20.85);
    // The fixed timestamp, user and contract date give known values to columns that `despejo`
    // prints.
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET id_pseudonimo = :p, IND_CALC_AUTO = -1,"
                            " dt_inclusao = '2026-01-02 03:04:05', usuario = 'ANA', dt_inicontrato = '2025-01-01'"
                            " WHERE id_fonograma_titular = :id"),
             {{QStringLiteral(":p"), p.pseudonimo}, {QStringLiteral(":id"), interprete}});
    // The extra argument ties this interpreter to the collective, matching the FONOGRAMA_COLETIVO
    // row added below.
    Titulares::linha(db, idFonograma, p.outroInterprete, QStringLiteral("I"), 20.85, p.coletivo);
    const int musico = Titulares::linha(db, idFonograma, p.musico, QStringLiteral("MA"), 16.6);
    // Both instrument rows hang off the musician's holder row rather than off the phonogram, so
    // they are found by joining through it.
    Titulares::instrumento(db, musico, 31);
    Titulares::instrumento(db, musico, 51);
    // The key is computed as max + 1 inside the INSERT; on an empty table coalesce yields 0, so
    // the first key is 1.
    Sql::run(db,
             QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO)"
                            " VALUES ((SELECT coalesce(max(ID_FONOGRAMA_COLETIVO), 0) + 1 FROM FONOGRAMA_COLETIVO),"
                            " :f, :c)"),
             {{QStringLiteral(":f"), idFonograma}, {QStringLiteral(":c"), p.coletivo}});
    // Upserts the sequence row for 'id_fonograma_coletivo' so its sequential equals the largest
    // key now in the table. SQLite requires the WHERE clause on an INSERT…SELECT for ON CONFLICT
    // to parse as an upsert.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial)"
                                " SELECT 'id_fonograma_coletivo', max(ID_FONOGRAMA_COLETIVO) FROM FONOGRAMA_COLETIVO"
                                " WHERE 1 ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = excluded.sequencial"));
    // Element 1 gets a tool name and a NULL prompt, so the dump also shows a null cell.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_fonograma_elemento_tb (id_fonograma, id_elemento, dsc_ferramenta,"
                            " dsc_prompt) VALUES (:f, 1, 'FERRAMENTA', NULL)"),
             {{QStringLiteral(":f"), idFonograma}});
}

// Dates are dd/MM/yyyy text. Recording 01/01/2020 precedes release 01/02/2020, and emission
// 15/06/2026 is the day the search tests fix the clock to. The duration is 3 min 25 s.
EntradaFonograma FonogramaCompleto::entradaValida(int idFonograma)
{
    EntradaFonograma e;
    e.operacao = Operacao::Inclusao;
    e.idFonograma = idFonograma;
    e.codObra = QStringLiteral("5");
    e.emissao = QStringLiteral("15/06/2026");
    e.gravacao = QStringLiteral("01/01/2020");
    e.lancamento = QStringLiteral("01/02/2020");
    e.minutos = QStringLiteral("3");
    e.segundos = QStringLiteral("25");
    e.genero = QStringLiteral("POP");
    e.classificacao = QStringLiteral("NORMAL");
    e.tipoMidia = QStringLiteral("CD");
    e.paisOrigem = QStringLiteral("BRASIL");
    e.paisPublicacao = QStringLiteral("BRASIL");
    e.usaIag = 1; // the fixture's phonogram has an AI row
    return e;
}

// Each row becomes one line of type:value cells joined by spaces, for example integer:3,
// text:'POP' or null:NULL. A change of storage type therefore shows up even when the values
// compare equal. Tables appear in list order, each headed by its name.
QString FonogramaCompleto::despejo(const QSqlDatabase& db)
{
    using T = TDmDadosFonograma::Tabela;
    // The columns per table come from `TDmDadosFonograma::colunas`, so the dump covers exactly the
    // columns that class lists.
    const QList<std::pair<T, QString>> tabelas{{T::Fonograma, QStringLiteral("ISRC_fonograma_tb")},
                                               {T::Titular, QStringLiteral("ISRC_fonograma_titular_tb")},
                                               {T::TitInstru, QStringLiteral("ISRC_fono_titular_instru_tb")},
                                               {T::Coletivo, QStringLiteral("FONOGRAMA_COLETIVO")},
                                               {T::Elemento, QStringLiteral("ISRC_fonograma_elemento_tb")}};
    QString texto;
    for (const auto& [tabela, nome] : tabelas) {
        QStringList partes;
        for (const QString& coluna : TDmDadosFonograma::colunas(tabela))
            partes << QStringLiteral("typeof(%1) || ':' || quote(%1)").arg(coluna);
        texto += nome + QLatin1Char('\n');
        // ORDER BY 1 sorts on the whole concatenated line, so rows come out in text order of their
        // first column's type and value.
        QSqlQuery q = Sql::run(
            db, QStringLiteral("SELECT %1 FROM %2 ORDER BY 1").arg(partes.join(QStringLiteral(" || ' ' || ")), nome));
        while (q.next())
            texto += q.value(0).toString() + QLatin1Char('\n');
    }
    return texto;
}

// FONOGRAMA_COLETIVO spells the key column in upper case; the other tables use id_fonograma.
int FonogramaCompleto::conta(const QSqlDatabase& db, const QString& tabela, int idFonograma)
{
    const QString coluna =
        tabela == QLatin1String("FONOGRAMA_COLETIVO") ? QStringLiteral("ID_FONOGRAMA") : QStringLiteral("id_fonograma");
    return Cadastro::conta(db, tabela, coluna + QStringLiteral(" = :id"), {{QStringLiteral(":id"), idFonograma}});
}

// Sums the four tables that hold id_fonograma; instrument rows are not counted. Zero means the
// phonogram row and its direct dependents are all gone.
int FonogramaCompleto::linhasDoFonograma(const QSqlDatabase& db, int idFonograma)
{
    int total = 0;
    for (const QString& tabela : {QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("ISRC_fonograma_titular_tb"),
                                  QStringLiteral("FONOGRAMA_COLETIVO"), QStringLiteral("ISRC_fonograma_elemento_tb")})
        total += conta(db, tabela, idFonograma);
    return total;
}
