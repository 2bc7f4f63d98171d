/*
 * Reads and writes a person's addresses for the address window. The list queries return only live
 * rows, and registro turns one of them into the Endereco the window edits. Incluir and Alterar
 * write that record back through the shared bindings built by valores. The Validar family answers
 * existence questions about a person's flagged or live addresses, and Excluir removes a row
 * outright.
 */
#include "registry/DmEndereco.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Utilitarios.h"

namespace {

QVariantMap valores(const Endereco& e)
{
    // These bindings are shared by insert and update, and each call stamps the current time and
    // user. An unset state or country is bound as null, which lets the coalesce in Alterar keep
    // the stored value.
    return {{QStringLiteral(":endereco"), e.endereco},
            {QStringLiteral(":complemento"), e.complemento},
            {QStringLiteral(":bairro"), e.bairro},
            {QStringLiteral(":cidade"), e.cidade},
            {QStringLiteral(":cep"), e.cep},
            {QStringLiteral(":correspondencia"), e.correspondencia ? 1 : 0},
            {QStringLiteral(":uf"), Sql::nullIfAbsent(e.idUf)},
            {QStringLiteral(":pais"), Sql::nullIfAbsent(e.idPais)},
            {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
            {QStringLiteral(":usuario"), RetornaUsuario()}};
}

std::optional<int> inteiroOpcional(const QVariant& valor)
{
    // A null column gives nullopt rather than 0, so a row without a state reads back as unset and
    // is not mistaken for state 0.
    return valor.isNull() ? std::nullopt : std::optional<int>(valor.toInt());
}

} // namespace

Linhas TDmEndereco::MostraDados(int iId)
{
    // Addresses with the same text are ordered by id, which keeps the order stable.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT * FROM ISRC_endereco_tb WHERE id_pessoa = :id AND is_deleted = 0"
                                             " ORDER BY endereco COLLATE PTBR, id_endereco"),
                              {{QStringLiteral(":id"), iId}}));
}

Endereco TDmEndereco::registro(const QSqlRecord& linha)
{
    Endereco e;
    e.idEndereco = linha.value(QStringLiteral("id_endereco")).toInt();
    e.idPessoa = linha.value(QStringLiteral("id_pessoa")).toInt();
    e.endereco = linha.value(QStringLiteral("endereco")).toString();
    e.complemento = linha.value(QStringLiteral("complemento")).toString();
    e.bairro = linha.value(QStringLiteral("bairro")).toString();
    e.cidade = linha.value(QStringLiteral("cidade")).toString();
    e.cep = linha.value(QStringLiteral("cep")).toString();
    // Any nonzero stored value reads as set, so a legacy value such as 2 counts as principal.
    e.correspondencia = linha.value(QStringLiteral("is_correspondencia")).toInt() != 0;
    e.idUf = inteiroOpcional(linha.value(QStringLiteral("id_uf")));
    e.idPais = inteiroOpcional(linha.value(QStringLiteral("id_pais")));
    return e;
}

Linhas TDmEndereco::MostraUf()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_uf_tb WHERE is_deleted = 0 ORDER BY sigla")));
}

Linhas TDmEndereco::MostraPais()
{
    return lerLinhas(
        Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_pais_tb WHERE is_deleted = 0 ORDER BY nome COLLATE PTBR")));
}

int TDmEndereco::NewId()
{
    return proximoId(QStringLiteral("id_endereco"));
}

bool TDmEndereco::Excluir(int iId)
{
    // This is a physical delete, not an is_deleted flag. It returns true whenever the statement
    // does not throw.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_endereco_tb WHERE id_endereco = :id"),
             {{QStringLiteral(":id"), iId}});
    return true;
}

bool TDmEndereco::Validar(int iIdPessoa, int iIdEndereco, Flag flag)
{
    // The column comes from this constant choice, never from the caller's text.
    const QString coluna =
        flag == Flag::Correspondencia ? QStringLiteral("is_correspondencia") : QStringLiteral("is_entrega");
    // The address being edited is excluded from the check, so it never counts against itself. For
    // example, if person 7 has address 3 as principal, Validar(7, 3, Correspondencia) is false and
    // Validar(7, 5, Correspondencia) is true.
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_endereco_tb WHERE %1 <> 0 AND id_pessoa = :pessoa"
                                      " AND id_endereco <> :endereco AND is_deleted = 0 LIMIT 1")
                           .arg(coluna),
                       {{QStringLiteral(":pessoa"), iIdPessoa}, {QStringLiteral(":endereco"), iIdEndereco}});
}

bool TDmEndereco::ValidarCorresp(int iIdPessoa)
{
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_endereco_tb WHERE is_correspondencia <> 0"
                                      " AND id_pessoa = :pessoa AND is_deleted = 0 LIMIT 1"),
                       {{QStringLiteral(":pessoa"), iIdPessoa}});
}

bool TDmEndereco::TemEndereco(int iIdPessoa)
{
    return Sql::exists(
        db(), QStringLiteral("SELECT 1 FROM ISRC_endereco_tb WHERE id_pessoa = :pessoa AND is_deleted = 0 LIMIT 1"),
        {{QStringLiteral(":pessoa"), iIdPessoa}});
}

int TDmEndereco::Incluir(const Endereco& endereco)
{
    // The id is taken before the insert and returned, so the caller can refer to the new row.
    const int id = NewId();
    QVariantMap v = valores(endereco);
    v.insert(QStringLiteral(":id"), id);
    // The person is bound only on insert; Alterar never moves an address to another person.
    v.insert(QStringLiteral(":pessoa"), endereco.idPessoa);
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_endereco_tb (id_endereco, id_pessoa, endereco, complemento, bairro,"
                            " cidade, cep, is_correspondencia, id_uf, id_pais, dt_inclusao, usuario, is_deleted)"
                            " VALUES (:id, :pessoa, :endereco, :complemento, :bairro, :cidade, :cep,"
                            " :correspondencia, :uf, :pais, :agora, :usuario, 0)"),
             v);
    return id;
}

void TDmEndereco::Alterar(const Endereco& endereco)
{
    QVariantMap v = valores(endereco);
    // The row is matched only by idEndereco, so a record still holding 0 updates nothing.
    v.insert(QStringLiteral(":id"), endereco.idEndereco);
    // A state or country the user left without a match keeps the stored one.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_endereco_tb SET endereco = :endereco, complemento = :complemento,"
                            " bairro = :bairro, cidade = :cidade, cep = :cep, is_correspondencia = :correspondencia,"
                            " id_uf = coalesce(:uf, id_uf), id_pais = coalesce(:pais, id_pais),"
                            " dt_alteracao = :agora, usuario = :usuario WHERE id_endereco = :id"),
             v);
}
