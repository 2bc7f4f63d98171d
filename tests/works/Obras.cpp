/*
 * Helpers that write rows for the works tests straight into a test database and return the new
 * key. obra fills in defaults, lets the caller's columns override them, draws id_obra as one past
 * the largest id and derives cod_obra from it. It then raises the cod_obra counter in
 * ISRC_sq_objeto_tb, so code drawn later does not collide with the test row. The other helpers
 * pass fixed or given columns to insereComChave or to Cadastro::pessoa.
 */
#include "Obras.h"

#include "Cadastro.h"
#include "InsereLinha.h"
#include "core/Sql.h"

#include <QStringList>

int Obras::obra(const QSqlDatabase& db, const QString& titulo, const QVariantMap& colunas)
{
    // Defaults for a live work: is_nacional -1, tip_iag 'N' and a fixed inclusion time, so tests
    // can compare against a known value.
    QVariantMap linha{{QStringLiteral("titulo_original"), titulo},
                      {QStringLiteral("is_nacional"), -1},
                      {QStringLiteral("tip_iag"), QStringLiteral("N")},
                      {QStringLiteral("dt_inclusao"), QStringLiteral("2025-01-01 00:00:00")}};
    // Columns given by the caller replace the defaults of the same name.
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        linha.insert(it.key(), it.value());
    // With ids 1 and 4 in the table the new id is 5. On an empty table coalesce gives 0, so the id
    // is 1.
    if (!linha.contains(QStringLiteral("id_obra")))
        linha.insert(QStringLiteral("id_obra"),
                     Sql::value(db, QStringLiteral("SELECT coalesce(max(id_obra), 0) + 1 FROM ISRC_obra_tb")));
    const int id = linha.value(QStringLiteral("id_obra")).toInt();
    // Id 5 gets code 105, unless the caller gave cod_obra.
    if (!linha.contains(QStringLiteral("cod_obra")))
        linha.insert(QStringLiteral("cod_obra"), id + 100);
    insereComChave(db, QStringLiteral("ISRC_obra_tb"), QStringLiteral("id_obra"), linha);
    // The counter row is created with the code, or raised to the larger of its value and the code;
    // it is never lowered. A counter at 200 with code 105 stays at 200.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('cod_obra', :valor)"
                            " ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = max(sequencial, :valor)"),
             {{QStringLiteral(":valor"), linha.value(QStringLiteral("cod_obra"))}});
    return id;
}

int Obras::categoria(const QSqlDatabase& db, const QString& codigo, const QString& descricao, double pctMax,
                     const QString& tpDireito)
{
    return insereComChave(db, QStringLiteral("ISRC_categoria_tb"), QStringLiteral("id_categoria"),
                          {{QStringLiteral("cod_categoria"), codigo},
                           {QStringLiteral("desc_categoria"), descricao},
                           {QStringLiteral("tp_direito"), tpDireito},
                           {QStringLiteral("pct_max"), pctMax}});
}

int Obras::genero(const QSqlDatabase& db, const QString& nome)
{
    return insereComChave(db, QStringLiteral("ISRC_genero_tb"), QStringLiteral("id_genero"),
                          {{QStringLiteral("nome"), nome}});
}

int Obras::autor(const QSqlDatabase& db, const QString& nome, const QVariantMap& colunas)
{
    // is_autor 1 holds unless colunas overrides it. Any other role column given is added to the
    // same person row.
    QVariantMap linha{{QStringLiteral("nome_razao"), nome}, {QStringLiteral("is_autor"), 1}};
    for (auto it = colunas.cbegin(); it != colunas.cend(); ++it)
        linha.insert(it.key(), it.value());
    // The answer is whatever Cadastro::pessoa leaves in idTitular, which starts at 0.
    int idTitular = 0;
    Cadastro::pessoa(db, linha, &idTitular);
    return idTitular;
}

int Obras::obraTitular(const QSqlDatabase& db, int idObra, int idTitular, int idCategoria, double pct, int idPseudonimo)
{
    // A pseudonym id of 0 or below is stored as NULL.
    return insereComChave(db, QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("id_obra_titular"),
                          {{QStringLiteral("id_obra"), idObra},
                           {QStringLiteral("id_titular"), idTitular},
                           {QStringLiteral("id_categoria"), idCategoria},
                           {QStringLiteral("pct_autoral"), pct},
                           {QStringLiteral("id_pseudonimo"), idPseudonimo > 0 ? QVariant(idPseudonimo) : QVariant()}});
}

void Obras::elemento(const QSqlDatabase& db, int idObra, int idElemento)
{
    // Writes fixed tool and prompt texts and returns no key.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_obra_elemento_tb (id_obra, id_elemento, dsc_ferramenta, dsc_prompt)"
                            " VALUES (:obra, :elemento, 'FERRAMENTA', 'PROMPT')"),
             {{QStringLiteral(":obra"), idObra}, {QStringLiteral(":elemento"), idElemento}});
}

int Obras::fonogramaDaObra(const QSqlDatabase& db, int idObra)
{
    // Each phonogram written here gets the same ISRC code.
    return insereComChave(
        db, QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma"),
        {{QStringLiteral("id_obra"), idObra}, {QStringLiteral("Cod_ISRC"), QStringLiteral("BRABC2500001")}});
}

int Obras::medleyComObra(const QSqlDatabase& db, int idObra)
{
    // Creates a medley named MEDLEY, then links the work to it. The answer is the link's id, not
    // the medley's.
    const int medley = insereComChave(db, QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit"),
                                      {{QStringLiteral("nome"), QStringLiteral("MEDLEY")}});
    return insereComChave(db, QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit_obra"),
                          {{QStringLiteral("id_poutporrit"), medley}, {QStringLiteral("id_obra"), idObra}});
}

int Obras::contador(const QSqlDatabase& db, const QString& nome)
{
    // Answers 0 when no counter of that name exists.
    return Sql::value(db, QStringLiteral("SELECT sequencial FROM ISRC_sq_objeto_tb WHERE nome_objeto = :nome"),
                      {{QStringLiteral(":nome"), nome}})
        .toInt();
}
