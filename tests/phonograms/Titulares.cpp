/*
 * Writes the holder rows of phonograms, and their instruments, straight into a test database for
 * the share, instrument and collective tests. referencias seeds categories, instrument groups and
 * instruments, and it must run before linha, which looks up the category id by its code. linha and
 * instrumento each take the next free key as max plus one, insert one row and raise the matching
 * entry in ISRC_sq_objeto_tb to at least that key. pct and calcAuto read a holder row's share and
 * its auto-calculation flag back.
 */
#include "Titulares.h"

#include "CategoriasSemente.h"
#include "core/Sql.h"

namespace {

// Runs a query that yields a single value and reads it as an int; both callers use it to compute
// the next key.
int proximo(const QSqlDatabase& db, const QString& consulta)
{
    return Sql::value(db, consulta).toInt();
}

} // namespace

void Titulares::referencias(const QSqlDatabase& db)
{
    // Categories come first so that linha's INSERT … SELECT finds a category row for each code.
    CategoriasSemente::insere(db);
    // Group 126 is the only one stored with ind_part_calc_musico_acomp = 'N'; groups 3, 5, 7 and 8
    // are stored with 'S'.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome,"
                                " ind_part_calc_musico_acomp, is_deleted) VALUES"
                                " (3, 'PERCUSSAO', 'S', 0), (5, 'CORDAS', 'S', 0), (7, 'SETE', 'S', 0),"
                                " (8, 'OITO', 'S', 0), (126, 'PROFISSÕES', 'N', 0)"));
    // Instrument 53 is the only one inserted with is_deleted = -1; the others have 0.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                                " is_deleted) VALUES"
                                " (31, 3, 'BATERIA', 0), (32, 3, 'CAJON', 0), (51, 5, 'GUITARRA', 0),"
                                " (52, 5, 'VIOLINO', 0), (71, 7, 'SETE UM', 0), (81, 8, 'OITO UM', 0),"
                                " (1261, 126, 'TRIANGULO', 0), (53, 5, 'VIOLA ANTIGA', -1)"));
}

int Titulares::linha(const QSqlDatabase& db, int idFonograma, int idTitular, const QString& codigo,
                     const QVariant& pct, int idColetivo, bool excluido)
{
    // The key is one more than the largest existing key, so it is 1 on an empty table.
    const int id = proximo(db, QStringLiteral("SELECT coalesce(max(id_fonograma_titular), 0) + 1"
                                              " FROM ISRC_fonograma_titular_tb"));
    // The category id comes from the category whose trimmed code matches and whose tp_direito is
    // 'C'. With no match the SELECT yields nothing and no row is inserted, yet the computed key is
    // still recorded and returned. IND_CALC_AUTO is written as 0.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular,"
                            " id_categoria, id_coletivo, pct_participacao, IND_CALC_AUTO, is_deleted)"
                            " SELECT :id, :fonograma, :titular, id_categoria, :coletivo, :pct, 0, :excluido"
                            "   FROM ISRC_categoria_tb WHERE trim(cod_categoria) = :codigo AND tp_direito = 'C'"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":fonograma"), idFonograma},
              {QStringLiteral(":titular"), idTitular},
              {QStringLiteral(":coletivo"), idColetivo != 0 ? QVariant(idColetivo) : QVariant(QMetaType::fromType<int>())},
              {QStringLiteral(":pct"), pct.isValid() ? pct : QVariant(QMetaType::fromType<double>())},
              {QStringLiteral(":excluido"), Sql::flag(excluido)},
              {QStringLiteral(":codigo"), codigo}});
    // The upsert keeps the sequence at max(stored, id), so keys drawn from it later land above
    // these rows and the sequence is never lowered.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_fonograma_titular', :v)"
                            " ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = max(sequencial, :v)"),
             {{QStringLiteral(":v"), id}});
    return id;
}

// Same scheme as linha: the next key by max plus one, then the sequence raised to it.
int Titulares::instrumento(const QSqlDatabase& db, int idFonogramaTitular, int idInstrumento, bool excluido)
{
    const int id = proximo(db, QStringLiteral("SELECT coalesce(max(id_fono_titular_instru), 0) + 1"
                                              " FROM ISRC_fono_titular_instru_tb"));
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular,"
                            " id_instrumento, is_deleted) VALUES (:id, :linha, :instrumento, :excluido)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":linha"), idFonogramaTitular},
              {QStringLiteral(":instrumento"), idInstrumento},
              {QStringLiteral(":excluido"), Sql::flag(excluido)}});
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_fono_titular_instru', :v)"
                            " ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = max(sequencial, :v)"),
             {{QStringLiteral(":v"), id}});
    return id;
}

// Returned as a QVariant so a caller can tell an empty share from a value.
QVariant Titulares::pct(const QSqlDatabase& db, int idFonogramaTitular)
{
    return Sql::value(db,
                      QStringLiteral("SELECT pct_participacao FROM ISRC_fonograma_titular_tb"
                                     " WHERE id_fonograma_titular = :id"),
                      {{QStringLiteral(":id"), idFonogramaTitular}});
}

// Interprets the stored flag through Sql::isSet instead of reading the raw column.
bool Titulares::calcAuto(const QSqlDatabase& db, int idFonogramaTitular)
{
    return Sql::isSet(Sql::value(db,
                                 QStringLiteral("SELECT IND_CALC_AUTO FROM ISRC_fonograma_titular_tb"
                                                " WHERE id_fonograma_titular = :id"),
                                 {{QStringLiteral(":id"), idFonogramaTitular}}));
}
