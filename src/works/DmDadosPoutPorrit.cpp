/*
 * Reads, saves and deletes one medley row of ISRC_poutporrit_tb. Le turns the first row found by
 * MostraDados into a record through registro. Grava chooses insert or update from idPoutPorrit and
 * returns the record as stored. Excluir asks EmUso whether any phonogram points at the medley
 * before it removes the medley's work list and then the medley itself. Grava and Excluir each run
 * inside one Transaction on db() and commit only at their end.
 */
#include "works/DmDadosPoutPorrit.h"

#include "core/Clock.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlRecord>

Linhas TDmDadosPoutPorrit::MostraDados(int iId)
{
    // Ids below 1 are bound as 0, so iId -4 queries id_poutporrit = 0.
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_poutporrit_tb WHERE id_poutporrit = :id"),
                              {{QStringLiteral(":id"), iId < 1 ? 0 : iId}}));
}

std::optional<PoutPorrit> TDmDadosPoutPorrit::Le(int iId)
{
    const Linhas linhas = MostraDados(iId);
    if (linhas.isEmpty())
        return std::nullopt;
    // Only the first row becomes a record.
    return registro(linhas.at(0));
}

PoutPorrit TDmDadosPoutPorrit::registro(const QSqlRecord& linha)
{
    PoutPorrit p;
    p.idPoutPorrit = linha.value(QStringLiteral("id_poutporrit")).toInt();
    p.codPoutPorrit = linha.value(QStringLiteral("cod_poutporrit")).toInt();
    p.nome = linha.value(QStringLiteral("nome")).toString();
    p.codIWC = linha.value(QStringLiteral("cod_IWC")).toString();
    return p;
}

int TDmDadosPoutPorrit::NewId()
{
    return proximoId(QStringLiteral("id_poutporrit"));
}

int TDmDadosPoutPorrit::NewCodPoutPorrit()
{
    return proximoId(QStringLiteral("cod_poutporrit"));
}

PoutPorrit TDmDadosPoutPorrit::Grava(const PoutPorrit& poutPorrit)
{
    // Works on a copy, so the caller's record keeps its values; the new id and code come back only
    // in the return value.
    PoutPorrit gravado = poutPorrit;
    // Opened before NewId and NewCodPoutPorrit, so the keys they draw belong to this transaction.
    Transaction transacao(db());
    const QVariant agora = Sql::dateTime(Clock::now());
    // Any id of 0 or below counts as a new medley, not only 0.
    if (gravado.idPoutPorrit <= 0) {
        gravado.idPoutPorrit = NewId();
        gravado.codPoutPorrit = NewCodPoutPorrit();
        Sql::run(db(),
                 QStringLiteral("INSERT INTO ISRC_poutporrit_tb"
                                " (id_poutporrit, cod_poutporrit, nome, cod_IWC, is_deleted, dt_inclusao, usuario)"
                                " VALUES (:id, :cod, :nome, :iwc, 0, :agora, :usuario)"),
                 {{QStringLiteral(":id"), gravado.idPoutPorrit},
                  {QStringLiteral(":cod"), gravado.codPoutPorrit},
                  {QStringLiteral(":nome"), gravado.nome},
                  {QStringLiteral(":iwc"), gravado.codIWC},
                  {QStringLiteral(":agora"), agora},
                  {QStringLiteral(":usuario"), RetornaUsuario()}});
    } else {
        // A medley deleted meanwhile is not written again.
        Sql::runOnRow(db(),
                      QStringLiteral("UPDATE ISRC_poutporrit_tb SET nome = :nome, cod_IWC = :iwc,"
                                     " dt_alteracao = :agora, usuario = :usuario WHERE id_poutporrit = :id"),
                      {{QStringLiteral(":id"), gravado.idPoutPorrit},
                       {QStringLiteral(":nome"), gravado.nome},
                       {QStringLiteral(":iwc"), gravado.codIWC},
                       {QStringLiteral(":agora"), agora},
                       {QStringLiteral(":usuario"), RetornaUsuario()}});
        // The UPDATE leaves cod_poutporrit alone, so the code the caller passed is ignored and the
        // stored code is read back to be returned.
        gravado.codPoutPorrit =
            Sql::value(db(), QStringLiteral("SELECT cod_poutporrit FROM ISRC_poutporrit_tb WHERE id_poutporrit = :id"),
                       {{QStringLiteral(":id"), gravado.idPoutPorrit}})
                .toInt();
    }
    // Nothing is returned unless the commit succeeds.
    transacao.commitOrThrow();
    return gravado;
}

bool TDmDadosPoutPorrit::EmUso(int iId)
{
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_fonograma_tb WHERE id_poutporrit = :id LIMIT 1"),
                       {{QStringLiteral(":id"), iId}});
}

bool TDmDadosPoutPorrit::Excluir(int iId)
{
    // No foreign key guards the phonograms' reference, so the check runs in
    // the same transaction as the deletes.
    Transaction transacao(db());
    // Returning here skips commitOrThrow, so nothing in this transaction is committed.
    if (EmUso(iId))
        return false;
    const QVariantMap id{{QStringLiteral(":id"), iId}};
    // The medley's work list is deleted before the medley row itself. A medley with no works
    // simply matches no rows here.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_poutporrit_obra_tb WHERE id_poutporrit = :id"), id);
    // A medley already gone throws, undoing the delete above.
    Sql::runOnRow(db(), QStringLiteral("DELETE FROM ISRC_poutporrit_tb WHERE id_poutporrit = :id"), id);
    transacao.commitOrThrow();
    return true;
}
