/*
 * Test helpers that write rows with plain SQL into the work, medley, medley-work, phonogram and
 * element tables, and count rows afterwards. Keys for works, medleys and links are the table's
 * largest key plus one, so an empty table gives 1 and later rows carry on from any rows already
 * there. The caller gives the keys of elements and phonograms.
 */
#include "BasePoutPorritIAG.h"

#include "core/Sql.h"

namespace BasePoutPorritIAG {

int obra(const QSqlDatabase& db, const QString& titulo, bool excluida)
{
    // cod_obra is always id + 1000, so a third work gets id 3 and code 1003; tip_iag is always
    // written as 'N'.
    const int id = Sql::value(db, QStringLiteral("SELECT COALESCE(MAX(id_obra), 0) + 1 FROM ISRC_obra_tb")).toInt();
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, tip_iag, is_deleted)"
                            " VALUES (:id, :id2, :titulo, 'N', :excluida)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":id2"), id + 1000},
              {QStringLiteral(":titulo"), titulo},
              {QStringLiteral(":excluida"), Sql::flag(excluida)}});
    return id;
}

int poutPorrit(const QSqlDatabase& db, const QString& nome, int codigo)
{
    // The medley code is the caller's codigo, not derived from the key.
    const int id =
        Sql::value(db, QStringLiteral("SELECT COALESCE(MAX(id_poutporrit), 0) + 1 FROM ISRC_poutporrit_tb")).toInt();
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_poutporrit_tb (id_poutporrit, cod_poutporrit, nome, is_deleted)"
                            " VALUES (:id, :cod, :nome, 0)"),
             {{QStringLiteral(":id"), id}, {QStringLiteral(":cod"), codigo}, {QStringLiteral(":nome"), nome}});
    return id;
}

int poutPorritObra(const QSqlDatabase& db, int idPoutPorrit, int idObra)
{
    const int id =
        Sql::value(db, QStringLiteral("SELECT COALESCE(MAX(id_poutporrit_obra), 0) + 1 FROM ISRC_poutporrit_obra_tb"))
            .toInt();
    Sql::run(
        db,
        QStringLiteral("INSERT INTO ISRC_poutporrit_obra_tb (id_poutporrit_obra, id_poutporrit, id_obra, is_deleted)"
                       " VALUES (:id, :pp, :obra, 0)"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":pp"), idPoutPorrit}, {QStringLiteral(":obra"), idObra}});
    return id;
}

void fonogramaDoPoutPorrit(const QSqlDatabase& db, int idFonograma, int idPoutPorrit)
{
    // Only the key and medley columns are written; every other phonogram column gets the table's
    // default.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma, id_poutporrit) VALUES (:id, :pp)"),
             {{QStringLiteral(":id"), idFonograma}, {QStringLiteral(":pp"), idPoutPorrit}});
}

void elementosPadrao(const QSqlDatabase& db)
{
    // The table is emptied first, so the six fixed ids 1 to 6 cannot collide with elements already
    // there.
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_elemento_tb"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) VALUES"
                                " (1, 'LETRA', 'O'), (2, 'MELODIA', 'O'), (3, 'HARMONIA', 'O'),"
                                " (4, 'VOCAIS', 'F'), (5, 'INSTRUMENTAIS', 'F'), (6, 'ARRANJO', 'F')"));
}

int elemento(const QSqlDatabase& db, int id, const QString& descricao, const QString& uso)
{
    Sql::run(
        db,
        QStringLiteral("INSERT INTO ISRC_elemento_tb (id_elemento, dsc_elemento, ind_uso) VALUES (:id, :dsc, :uso)"),
        {{QStringLiteral(":id"), id}, {QStringLiteral(":dsc"), descricao}, {QStringLiteral(":uso"), uso}});
    return id;
}

void linhaIAG(const QSqlDatabase& db, const QString& tabela, const QString& colunaDono, int idDono, int idElemento,
              const QString& ferramenta, const QString& prompt)
{
    // Table and owner column are pasted into the SQL text with arg, so they must be names fixed by
    // the test; only the four values are bound.
    Sql::run(db,
             QStringLiteral("INSERT INTO %1 (%2, id_elemento, dsc_ferramenta, dsc_prompt) VALUES (:id, :el, :f, :p)")
                 .arg(tabela, colunaDono),
             {{QStringLiteral(":id"), idDono},
              {QStringLiteral(":el"), idElemento},
              {QStringLiteral(":f"), ferramenta},
              {QStringLiteral(":p"), prompt}});
}

int conta(const QSqlDatabase& db, const QString& tabela, const QString& condicao, int id)
{
    // The condition must use :id, the only placeholder bound. For example, condicao "id_obra =
    // :id" with id 3 counts the rows of work 3.
    return Sql::value(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(tabela, condicao),
                      {{QStringLiteral(":id"), id}})
        .toInt();
}

} // namespace BasePoutPorritIAG
