/*
 * Reads and writes the rows that link works to a medley. MostraDados joins each live link to its
 * live work to get the title, and registro turns such a row into an ObraDoPoutPorrit. MostraObra
 * and PegaTituloObra look up a single live work by id. Incluir checks that the medley exists and
 * inserts under a transaction with a key from NewId, while Alterar and Excluir act on one row by
 * its key.
 */
#include "works/DmPoutPorritObra.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlRecord>

Linhas TDmPoutPorritObra::MostraDados(int iId)
{
    // The join drops a link when either the link or its work is marked deleted. The second sort
    // key orders rows with the same title by their link id.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT OP.*, O.titulo_original"
                                             " FROM ISRC_obra_tb O, ISRC_poutporrit_obra_tb OP"
                                             " WHERE OP.id_obra = O.id_obra AND OP.is_deleted = 0 AND O.is_deleted = 0"
                                             " AND OP.id_poutporrit = :id"
                                             " ORDER BY O.titulo_original COLLATE PTBR, OP.id_poutporrit_obra"),
                              {{QStringLiteral(":id"), iId}}));
}

ObraDoPoutPorrit TDmPoutPorritObra::registro(const QSqlRecord& linha)
{
    ObraDoPoutPorrit o;
    // A MostraObra row has no link columns; for those, QSqlRecord::value gives an invalid QVariant
    // and toInt gives 0.
    o.idPoutPorritObra = linha.value(QStringLiteral("id_poutporrit_obra")).toInt();
    o.idPoutPorrit = linha.value(QStringLiteral("id_poutporrit")).toInt();
    o.idObra = linha.value(QStringLiteral("id_obra")).toInt();
    o.tituloOriginal = linha.value(QStringLiteral("titulo_original")).toString();
    return o;
}

Linhas TDmPoutPorritObra::MostraObra(int iIdObra)
{
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT id_obra, cod_obra, titulo_original FROM ISRC_obra_tb"
                                             " WHERE is_deleted = 0 AND id_obra = :id ORDER BY titulo_original"),
                              {{QStringLiteral(":id"), iIdObra}}));
}

QString TDmPoutPorritObra::PegaTituloObra(int iIdObra)
{
    return Sql::value(db(),
                      QStringLiteral("SELECT titulo_original FROM ISRC_obra_tb WHERE is_deleted = 0 AND id_obra = :id"),
                      {{QStringLiteral(":id"), iIdObra}})
        .toString();
}

int TDmPoutPorritObra::NewId()
{
    return proximoId(QStringLiteral("id_poutporrit_obra"));
}

int TDmPoutPorritObra::Incluir(int iIdPoutPorrit, int iIdObra)
{
    // The existence check, the key taken by NewId and the insert all run inside this one
    // transaction, which is committed only after the insert.
    Transaction transacao(db());
    // A medley deleted meanwhile takes no works: they would hang on nothing.
    if (!Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_poutporrit_tb WHERE id_poutporrit = :id"),
                     {{QStringLiteral(":id"), iIdPoutPorrit}}))
        throw RegistroExcluido();
    // The key is taken only once the medley is known to exist, so a refused insert consumes none.
    const int id = NewId();
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_poutporrit_obra_tb"
                            " (id_poutporrit_obra, id_poutporrit, id_obra, is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :poutporrit, :obra, 0, :agora, :usuario)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":poutporrit"), iIdPoutPorrit},
              {QStringLiteral(":obra"), iIdObra},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    transacao.commitOrThrow();
    return id;
}

void TDmPoutPorritObra::Alterar(int iIdPoutPorritObra, int iIdObra)
{
    // Only the work, the change time and the user are rewritten; the row's medley and its
    // dt_inclusao stay as they were inserted.
    Sql::runOnRow(db(),
                  QStringLiteral("UPDATE ISRC_poutporrit_obra_tb SET id_obra = :obra, dt_alteracao = :agora,"
                                 " usuario = :usuario WHERE id_poutporrit_obra = :id"),
                  {{QStringLiteral(":id"), iIdPoutPorritObra},
                   {QStringLiteral(":obra"), iIdObra},
                   {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
                   {QStringLiteral(":usuario"), RetornaUsuario()}});
}

bool TDmPoutPorritObra::Excluir(int iId)
{
    // The row is removed outright rather than marked with is_deleted, unlike the filters the reads
    // apply.
    Sql::runOnRow(db(), QStringLiteral("DELETE FROM ISRC_poutporrit_obra_tb WHERE id_poutporrit_obra = :id"),
                  {{QStringLiteral(":id"), iId}});
    // Every path that returns gives true; failures leave by exception.
    return true;
}
