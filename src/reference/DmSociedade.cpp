/*
 * Lists, inserts, changes and deletes the authors' societies in ISRC_sociedade_tb. Incluir takes a
 * new id from NewId and stamps the row with the current user and time. Alterar and Excluir add the
 * naoDoEscritorio condition to their WHERE, so a row whose trimmed user is 'KEMO' is never
 * matched. A null user counts as not the office's.
 */
#include "reference/DmSociedade.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

#include <QSqlQuery>

namespace {

// Office-owned rows carry the user 'KEMO', blanks around it ignored.
const QString naoDoEscritorio = QStringLiteral("trim(coalesce(usuario, '')) <> 'KEMO'");

} // namespace

Linhas TDmSociedade::MostraDados()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_sociedade_tb WHERE is_deleted = 0"
                                                   " ORDER BY nome COLLATE PTBR, id_sociedade")));
}

Sociedade TDmSociedade::registro(const QSqlRecord& linha)
{
    Sociedade s;
    s.idSociedade = linha.value(QStringLiteral("id_sociedade")).toInt();
    s.sglSociedade = linha.value(QStringLiteral("sgl_sociedade")).toString();
    s.nome = linha.value(QStringLiteral("nome")).toString();
    // Sql::isSet reads the stored flag back into the bool that Incluir and Alterar write through
    // Sql::flag.
    s.nacional = Sql::isSet(linha.value(QStringLiteral("ind_nacional")));
    return s;
}

int TDmSociedade::NewId()
{
    return proximoId(QStringLiteral("id_sociedade"));
}

bool TDmSociedade::Excluir(int iId)
{
    // This removes the row outright, not by setting is_deleted.
    QSqlQuery q =
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_sociedade_tb WHERE id_sociedade = :id AND ") + naoDoEscritorio,
                 {{QStringLiteral(":id"), iId}});
    // Zero rows come both for an office-owned row and for an id that does not exist; the caller
    // cannot tell them apart.
    return q.numRowsAffected() > 0;
}

int TDmSociedade::Incluir(const Sociedade& sociedade)
{
    // The id is drawn before the insert and returned, so the window can select the new row.
    const int id = NewId();
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_sociedade_tb (id_sociedade, sgl_sociedade, nome, ind_nacional,"
                            " dt_inclusao, usuario, is_deleted)"
                            " VALUES (:id, :sigla, :nome, :nacional, :agora, :usuario, 0)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":sigla"), sociedade.sglSociedade},
              {QStringLiteral(":nome"), sociedade.nome},
              {QStringLiteral(":nacional"), Sql::flag(sociedade.nacional)},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    return id;
}

bool TDmSociedade::Alterar(const Sociedade& sociedade)
{
    // dt_inclusao is left as it was. usuario is overwritten with RetornaUsuario(), so the row's
    // owner becomes whoever edited it last.
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("UPDATE ISRC_sociedade_tb SET sgl_sociedade = :sigla, nome = :nome,"
                                          " ind_nacional = :nacional, dt_alteracao = :agora, usuario = :usuario"
                                          " WHERE id_sociedade = :id AND ") +
                               naoDoEscritorio,
                           {{QStringLiteral(":id"), sociedade.idSociedade},
                            {QStringLiteral(":sigla"), sociedade.sglSociedade},
                            {QStringLiteral(":nome"), sociedade.nome},
                            {QStringLiteral(":nacional"), Sql::flag(sociedade.nacional)},
                            {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
                            {QStringLiteral(":usuario"), RetornaUsuario()}});
    // False when no row matched: either an office-owned row or an unknown id.
    return q.numRowsAffected() > 0;
}
