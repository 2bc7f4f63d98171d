/*
 * Reads and writes one person's contacts with parameterized SQL. valores binds the fields that the
 * insert and the update share, stamped with the current time and user. Incluir adds a newly drawn
 * id and the person to those values, and Alterar adds the contact's id. registro turns a row back
 * into the edited record, mapping a null phone to an unset optional.
 */
#include "registry/DmContato.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

namespace {

// An absent phone binds null, so an update can clear the column. :agora fills dt_inclusao on
// insert and dt_alteracao on update.
QVariantMap valores(const Contato& c)
{
    return {{QStringLiteral(":nome"), c.nome},
            {QStringLiteral(":email"), c.email},
            {QStringLiteral(":observacao"), c.observacao},
            {QStringLiteral(":telefone"), Sql::nullIfAbsent(c.idTelefone)},
            {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
            {QStringLiteral(":usuario"), RetornaUsuario()}};
}

} // namespace

Linhas TDmContato::MostraDados(int iId)
{
    // Contacts with the same name are ordered by id, which keeps the list stable.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT * FROM ISRC_contato_tb WHERE is_deleted = 0 AND id_pessoa = :id"
                                             " ORDER BY nome COLLATE PTBR, id_contato"),
                              {{QStringLiteral(":id"), iId}}));
}

Contato TDmContato::registro(const QSqlRecord& linha)
{
    Contato c;
    c.idContato = linha.value(QStringLiteral("id_contato")).toInt();
    c.idPessoa = linha.value(QStringLiteral("id_pessoa")).toInt();
    c.nome = linha.value(QStringLiteral("nome")).toString();
    c.email = linha.value(QStringLiteral("email")).toString();
    c.observacao = linha.value(QStringLiteral("observacao")).toString();
    const QVariant telefone = linha.value(QStringLiteral("id_telefone"));
    // A null phone leaves idTelefone unset, which valores then writes back as null.
    if (!telefone.isNull())
        c.idTelefone = telefone.toInt();
    return c;
}

Linhas TDmContato::MostraTelefone(int iId)
{
    // Lists every live phone of the person, not only the phones some contact points at.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT * FROM ISRC_telefone_tb WHERE is_deleted = 0 AND id_pessoa = :id"
                                             " ORDER BY telefone, ddd, id_telefone"),
                              {{QStringLiteral(":id"), iId}}));
}

int TDmContato::NewId()
{
    return proximoId(QStringLiteral("id_contato"));
}

bool TDmContato::Excluir(int iId)
{
    // A hard delete that always answers true; a failure reaches the caller only as the thrown
    // error.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_contato_tb WHERE id_contato = :id"),
             {{QStringLiteral(":id"), iId}});
    return true;
}

int TDmContato::Incluir(const Contato& contato)
{
    // The id is drawn outside any Transaction, before the insert runs.
    const int id = NewId();
    QVariantMap v = valores(contato);
    v.insert(QStringLiteral(":id"), id);
    v.insert(QStringLiteral(":pessoa"), contato.idPessoa);
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_contato_tb (id_contato, id_pessoa, nome, email, observacao, id_telefone,"
                            " dt_inclusao, usuario, is_deleted)"
                            " VALUES (:id, :pessoa, :nome, :email, :observacao, :telefone, :agora, :usuario, 0)"),
             v);
    return id;
}

void TDmContato::Alterar(const Contato& contato)
{
    QVariantMap v = valores(contato);
    v.insert(QStringLiteral(":id"), contato.idContato);
    // id_pessoa is not in the SET list, so an alteration never moves a contact to another person.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_contato_tb SET nome = :nome, email = :email, observacao = :observacao,"
                            " id_telefone = :telefone, dt_alteracao = :agora, usuario = :usuario"
                            " WHERE id_contato = :id"),
             v);
}
