/*
 * Reads and writes one holder's pseudonyms in ISRC_titular_pseudonimo_tb. MostraDados lists them
 * for the window's grid, registro turns a listed row back into the editable Pseudonimo, and
 * Incluir and Alterar write it back stamped with the current time and user. MostraPseudoPrincipal,
 * TemPseudo and ExisteOutroPrincipal each run one short query, so the window can check the
 * principal flag before saving.
 */
#include "registry/DmPseudonimo.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

Linhas TDmPseudonimo::MostraDados(int iId)
{
    // The id_pseudonimo tie-break keeps two equal pseudonyms in the same order between reloads.
    return lerLinhas(Sql::run(
        db(),
        QStringLiteral("SELECT id_pseudonimo, id_titular, pseudonimo, dt_inclusao, dt_alteracao, usuario, is_principal,"
                       " CASE WHEN is_principal <> 0 THEN 'SIM' ELSE 'NÃO' END AS principal"
                       " FROM ISRC_titular_pseudonimo_tb WHERE id_titular = :id"
                       " ORDER BY pseudonimo COLLATE PTBR, id_pseudonimo"),
        {{QStringLiteral(":id"), iId}}));
}

// Reads by column name, so it works on any row that carries these columns. The dates, usuario and
// the computed principal text are not read.
Pseudonimo TDmPseudonimo::registro(const QSqlRecord& linha)
{
    Pseudonimo p;
    p.idPseudonimo = linha.value(QStringLiteral("id_pseudonimo")).toInt();
    p.idTitular = linha.value(QStringLiteral("id_titular")).toInt();
    p.pseudonimo = linha.value(QStringLiteral("pseudonimo")).toString();
    p.principal = linha.value(QStringLiteral("is_principal")).toInt() != 0;
    return p;
}

std::optional<QString> TDmPseudonimo::MostraPseudoPrincipal(int iId)
{
    // When more than one row is principal, the alphabetically first one wins. An invalid value
    // from Sql::value is taken as no principal row.
    const QVariant nome = Sql::value(db(),
                                     QStringLiteral("SELECT pseudonimo FROM ISRC_titular_pseudonimo_tb"
                                                    " WHERE is_principal <> 0 AND id_titular = :id"
                                                    " ORDER BY pseudonimo COLLATE PTBR LIMIT 1"),
                                     {{QStringLiteral(":id"), iId}});
    if (!nome.isValid())
        return std::nullopt;
    return nome.toString();
}

bool TDmPseudonimo::TemPseudo(int iId)
{
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_titular_pseudonimo_tb WHERE id_titular = :id LIMIT 1"),
                       {{QStringLiteral(":id"), iId}});
}

bool TDmPseudonimo::ExisteOutroPrincipal(int iIdTitular, int iIdPseudonimo)
{
    // Excluding `iIdPseudonimo` lets the row being edited keep its own principal flag without
    // counting as a conflict with itself.
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_titular_pseudonimo_tb"
                                      " WHERE is_principal <> 0 AND id_titular = :titular AND id_pseudonimo <> :id"
                                      " LIMIT 1"),
                       {{QStringLiteral(":titular"), iIdTitular}, {QStringLiteral(":id"), iIdPseudonimo}});
}

int TDmPseudonimo::NewId()
{
    return proximoId(QStringLiteral("id_pseudonimo"));
}

bool TDmPseudonimo::Excluir(int iId)
{
    // The row is removed outright. The return value is always true, so a failure can only come out
    // as the thrown error.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_titular_pseudonimo_tb WHERE id_pseudonimo = :id"),
             {{QStringLiteral(":id"), iId}});
    return true;
}

int TDmPseudonimo::Incluir(const Pseudonimo& pseudonimo)
{
    // The key is taken before the insert and returned so the caller knows the new row's id.
    // dt_alteracao is left unset on insert.
    const int id = NewId();
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_titular_pseudonimo_tb"
                            " (id_pseudonimo, id_titular, pseudonimo, is_principal, dt_inclusao, usuario)"
                            " VALUES (:id, :titular, :pseudonimo, :principal, :agora, :usuario)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":titular"), pseudonimo.idTitular},
              {QStringLiteral(":pseudonimo"), pseudonimo.pseudonimo},
              {QStringLiteral(":principal"), pseudonimo.principal ? 1 : 0},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    return id;
}

void TDmPseudonimo::Alterar(const Pseudonimo& pseudonimo)
{
    // Only the text, flag, alteration time and user change; id_titular and dt_inclusao keep their
    // stored values.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_titular_pseudonimo_tb SET pseudonimo = :pseudonimo,"
                            " is_principal = :principal, dt_alteracao = :agora, usuario = :usuario"
                            " WHERE id_pseudonimo = :id"),
             {{QStringLiteral(":id"), pseudonimo.idPseudonimo},
              {QStringLiteral(":pseudonimo"), pseudonimo.pseudonimo},
              {QStringLiteral(":principal"), pseudonimo.principal ? 1 : 0},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
}
