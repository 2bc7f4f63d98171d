/*
 * Reads and writes a person's phones in ISRC_telefone_tb. MostraDados lists the live ones for the
 * grid, and registro turns a listed row back into a Telefone. Incluir and Alterar share the bound
 * values built by valores, each adding its own key. The type is the only field that may be absent,
 * and the two writes treat that case differently.
 */
#include "registry/DmTelefone.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

namespace {

// Binds the fields both writes set, plus the current time and user. :agora goes to dt_inclusao on
// insert and to dt_alteracao on alter, and an absent type is bound through Sql::nullIfAbsent.
QVariantMap valores(const Telefone& t)
{
    return {{QStringLiteral(":ddi"), t.ddi},
            {QStringLiteral(":ddd"), t.ddd},
            {QStringLiteral(":telefone"), t.telefone},
            {QStringLiteral(":ramal"), t.ramal},
            {QStringLiteral(":tipo"), Sql::nullIfAbsent(t.tpTelefone)},
            {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
            {QStringLiteral(":usuario"), RetornaUsuario()}};
}

} // namespace

Linhas TDmTelefone::MostraDados(int iId)
{
    // The type code is trimmed before matching, so ' 2' reads as 'Comercial'; NULL and unknown
    // codes fall to 'Celular'. SELECT * supplies every column that registro reads.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT *, CASE trim(tp_telefone) WHEN '1' THEN 'Residencial'"
                                             " WHEN '2' THEN 'Comercial' WHEN '3' THEN 'Fax' ELSE 'Celular' END AS Tipo"
                                             " FROM ISRC_telefone_tb WHERE is_deleted = 0 AND id_pessoa = :id"
                                             " ORDER BY id_telefone"),
                              {{QStringLiteral(":id"), iId}}));
}

Telefone TDmTelefone::registro(const QSqlRecord& linha)
{
    Telefone t;
    t.idTelefone = linha.value(QStringLiteral("id_telefone")).toInt();
    t.idPessoa = linha.value(QStringLiteral("id_pessoa")).toInt();
    t.ddi = linha.value(QStringLiteral("ddi")).toString();
    t.ddd = linha.value(QStringLiteral("ddd")).toString();
    t.telefone = linha.value(QStringLiteral("telefone")).toString();
    t.ramal = linha.value(QStringLiteral("ramal")).toString();
    const QVariant tipo = linha.value(QStringLiteral("tp_telefone"));
    // A present type is kept as read, untrimmed, so a later alter writes it back unchanged.
    if (!tipo.isNull() && !tipo.toString().trimmed().isEmpty())
        t.tpTelefone = tipo.toString();
    return t;
}

int TDmTelefone::NewId()
{
    return proximoId(QStringLiteral("id_telefone"));
}

bool TDmTelefone::Excluir(int iId)
{
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_telefone_tb WHERE id_telefone = :id"),
             {{QStringLiteral(":id"), iId}});
    return true;
}

int TDmTelefone::Incluir(const Telefone& telefone)
{
    const int id = NewId();
    QVariantMap v = valores(telefone);
    v.insert(QStringLiteral(":id"), id);
    v.insert(QStringLiteral(":pessoa"), telefone.idPessoa);
    // is_deleted is written as 0 so the new phone shows in MostraDados at once.
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_telefone_tb (id_telefone, id_pessoa, ddi, ddd, telefone, ramal,"
                            " tp_telefone, dt_inclusao, usuario, is_deleted)"
                            " VALUES (:id, :pessoa, :ddi, :ddd, :telefone, :ramal, :tipo, :agora, :usuario, 0)"),
             v);
    return id;
}

void TDmTelefone::Alterar(const Telefone& telefone)
{
    QVariantMap v = valores(telefone);
    v.insert(QStringLiteral(":id"), telefone.idTelefone);
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_telefone_tb SET ddi = :ddi, ddd = :ddd, telefone = :telefone,"
                            " ramal = :ramal, tp_telefone = coalesce(:tipo, tp_telefone),"
                            " dt_alteracao = :agora, usuario = :usuario WHERE id_telefone = :id"),
             v);
}
