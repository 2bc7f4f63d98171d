/*
 * Loads and saves a person together with its holder row, checks that documents are unique, guards
 * deletion with a reference check, and creates a default musician found by its cod_kemo.
 * MostraDados and MostraTitular read rows into Pessoa and Titular records. Grava writes both back
 * in one transaction and creates the holder when none exists. IncluiPessoa, GaranteTitular and
 * IncluiMusicoPadrao each create rows inside a Transaction, drawing their ids through NewId.
 * Excluir refuses when temReferencias finds uses; otherwise it deletes the dependent rows before
 * the person row.
 */
#include "registry/DmDadosPessoa.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlError>

namespace {

// Role check boxes are stored as 1 or 0.
int papel(bool marcado)
{
    return marcado ? 1 : 0;
}

// Rows elsewhere that must keep the person: its holder on works and
// phonograms, and the producer named by the parameters.
bool temReferencias(const QSqlDatabase& db, int iId)
{
    // One bound map serves both queries. Pseudonyms, memberships, addresses, contacts and phones
    // do not block deletion, because Excluir removes them. The parameters check counts rows
    // whatever their is_deleted value.
    const QVariantMap id{{QStringLiteral(":id"), iId}};
    return Sql::exists(db,
                       QStringLiteral(
                           "SELECT 1 FROM ISRC_titular_tb T"
                           " WHERE T.id_pessoa = :id"
                           "   AND (EXISTS (SELECT 1 FROM ISRC_obra_titular_tb OT WHERE OT.id_titular = T.id_titular)"
                           "    OR EXISTS (SELECT 1 FROM ISRC_fonograma_titular_tb FT"
                           "                WHERE FT.id_titular = T.id_titular))"),
                       id) ||
           Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_parametro_tb WHERE id_produtor_fonografico = :id"), id);
}

} // namespace

std::optional<Pessoa> TDmDadosPessoa::MostraDados(int iId)
{
    // The columns are read by position below, so the index reads must follow this select list. For
    // example, dt_inclusao is read at index 24 as dt_cadastro. There is no is_deleted filter, so a
    // deleted person still loads.
    QSqlQuery linha = Sql::run(db(),
                               QStringLiteral("SELECT id_pessoa, cod_pessoa, tp_pessoa, nome_razao, email, observacao,"
                                              " cpf_cnpj, tp_cpf, cod_kemo, dt_nascimento, sexo, estado_civil,"
                                              " identidade, orgao_emissor, nacionalidade, profissao, fantasia,"
                                              " insc_estadual, insc_municipal, is_autor, is_editora, is_produtor_fono,"
                                              " is_interprete, is_musico, dt_inclusao AS dt_cadastro,"
                                              " dt_alteracao AS dt_modificado, usuario"
                                              " FROM ISRC_pessoa_tb WHERE id_pessoa = :id"),
                               {{QStringLiteral(":id"), iId}});
    // No row for the id answers nullopt.
    if (!linha.next())
        return std::nullopt;
    Pessoa p;
    p.idPessoa = linha.value(0).toInt();
    p.codPessoa = linha.value(1).toInt();
    // Any value other than exactly "F", including null or empty, reads as a legal person, "J".
    p.tpPessoa = linha.value(2).toString() == u"F" ? QStringLiteral("F") : QStringLiteral("J");
    p.nomeRazao = linha.value(3).toString();
    p.email = linha.value(4).toString();
    p.observacao = linha.value(5).toString();
    p.cpfCnpj = linha.value(6).toString();
    // A null tp_cpf leaves the optional unset, and Grava writes it back as null.
    if (!linha.value(7).isNull())
        p.tpCpf = linha.value(7).toInt();
    p.codKemo = linha.value(8).toString();
    p.dtNascimento = Sql::toDate(linha.value(9));
    p.sexo = linha.value(10).toString();
    p.estadoCivil = linha.value(11).toString();
    p.identidade = linha.value(12).toString();
    p.orgaoEmissor = linha.value(13).toString();
    p.nacionalidade = linha.value(14).toString();
    p.profissao = linha.value(15).toString();
    p.fantasia = linha.value(16).toString();
    p.inscEstadual = linha.value(17).toString();
    p.inscMunicipal = linha.value(18).toString();
    // Each role flag is true only when its value is above 0, so null, 0 or negative read as false.
    p.isAutor = linha.value(19).toInt() > 0;
    p.isEditora = linha.value(20).toInt() > 0;
    p.isProdutorFono = linha.value(21).toInt() > 0;
    p.isInterprete = linha.value(22).toInt() > 0;
    p.isMusico = linha.value(23).toInt() > 0;
    p.dtCadastro = Sql::toDateTime(linha.value(24));
    // dtModificado stays unset when the column is null or empty text, as it is for a person never
    // altered.
    if (!linha.value(25).isNull() && !linha.value(25).toString().isEmpty())
        p.dtModificado = Sql::toDateTime(linha.value(25));
    p.usuario = linha.value(26).toString();
    return p;
}

std::optional<Titular> TDmDadosPessoa::MostraTitular(int iId)
{
    // When a person has several holder rows, the lowest id_titular is taken. There is no
    // is_deleted filter, so Grava finds a deleted holder and sets is_deleted back to 0.
    QSqlQuery linha = Sql::run(db(),
                               QStringLiteral("SELECT id_titular, id_pessoa, id_sociedade, cod_cae, cod_omb, cod_ipn,"
                                              " is_nacional FROM ISRC_titular_tb WHERE id_pessoa = :id"
                                              " ORDER BY id_titular LIMIT 1"),
                               {{QStringLiteral(":id"), iId}});
    if (!linha.next())
        return std::nullopt;
    Titular t;
    t.idTitular = linha.value(0).toInt();
    t.idPessoa = linha.value(1).toInt();
    if (!linha.value(2).isNull())
        t.idSociedade = linha.value(2).toInt();
    t.codCae = linha.value(3).toString();
    t.codOmb = linha.value(4).toString();
    t.codIpn = linha.value(5).toString();
    t.isNacional = Sql::isSet(linha.value(6));
    return t;
}

Linhas TDmDadosPessoa::MostraSociedade()
{
    // Only live societies, ordered by their acronym.
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_sociedade, sgl_sociedade FROM ISRC_sociedade_tb"
                                                   " WHERE is_deleted = 0 ORDER BY sgl_sociedade COLLATE PTBR")));
}

int TDmDadosPessoa::NewId(const QString& sVar)
{
    // sVar is the column name whose next number proximoId draws.
    return proximoId(sVar);
}

bool TDmDadosPessoa::ValidarCnpj(const QString& sCpfCnpj, int iId)
{
    // True when another live person holds the same document, of any type. iId excludes the person
    // being edited; a new person, passing an id that no row has, is compared against every live
    // row.
    return Sql::exists(db(),
                       QStringLiteral("SELECT id_pessoa FROM ISRC_pessoa_tb"
                                      " WHERE id_pessoa <> :id AND cpf_cnpj = :documento AND is_deleted = 0"),
                       {{QStringLiteral(":id"), iId}, {QStringLiteral(":documento"), sCpfCnpj}});
}

bool TDmDadosPessoa::ValidarCpf(const QString& sCpfCnpj, int iId)
{
    // The same check, but only rows with tp_cpf = 1 count, and Grava writes tp_cpf = 0 for every
    // legal person.
    return Sql::exists(db(),
                       QStringLiteral("SELECT id_pessoa FROM ISRC_pessoa_tb"
                                      " WHERE id_pessoa <> :id AND cpf_cnpj = :documento AND is_deleted = 0"
                                      "   AND tp_cpf = 1"),
                       {{QStringLiteral(":id"), iId}, {QStringLiteral(":documento"), sCpfCnpj}});
}

TDmDadosPessoa::NovaPessoa TDmDadosPessoa::IncluiPessoa()
{
    QSqlDatabase db = this->db();
    Transaction transacao(db);
    NovaPessoa nova;
    nova.idPessoa = NewId(QStringLiteral("id_pessoa"));
    // The time is turned into text once, so the person row and the holder row carry the same
    // stamp.
    const QString agora = Sql::dateTime(Clock::now()).toString();
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :codigo, 0, :agora, :usuario)"),
             {{QStringLiteral(":id"), nova.idPessoa},
              {QStringLiteral(":codigo"), NewId(QStringLiteral("cod_pessoa"))},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    // The holder id is drawn inside the same transaction that inserted the person.
    nova.idTitular = NewId(QStringLiteral("id_titular"));
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, dt_inclusao, is_deleted, usuario)"
                            " VALUES (:titular, :pessoa, :agora, 0, :usuario)"),
             {{QStringLiteral(":titular"), nova.idTitular},
              {QStringLiteral(":pessoa"), nova.idPessoa},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    transacao.commitOrThrow();
    return nova;
}

int TDmDadosPessoa::GaranteTitular(int idPessoa)
{
    // An existing holder is answered without writing anything; this check runs before the
    // transaction opens.
    if (const std::optional<Titular> titular = MostraTitular(idPessoa))
        return titular->idTitular;
    QSqlDatabase db = this->db();
    Transaction transacao(db);
    const int idTitular = NewId(QStringLiteral("id_titular"));
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, dt_inclusao, is_deleted, usuario)"
                            " VALUES (:titular, :pessoa, :agora, 0, :usuario)"),
             {{QStringLiteral(":titular"), idTitular},
              {QStringLiteral(":pessoa"), idPessoa},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now()).toString()},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    transacao.commitOrThrow();
    return idTitular;
}

void TDmDadosPessoa::Grava(const GravacaoPessoa& gravacao)
{
    const Pessoa& p = gravacao.pessoa;
    QSqlDatabase db = this->db();
    // One timestamp for every row this save writes.
    const QString agora = Sql::dateTime(Clock::now()).toString();
    Transaction transacao(db);

    // The values shared by both kinds of person; the branch below adds the values for one kind.
    QVariantMap valores{
        {QStringLiteral(":id"), p.idPessoa},
        {QStringLiteral(":agora"), agora},
        {QStringLiteral(":nome"), p.nomeRazao},
        {QStringLiteral(":email"), p.email},
        {QStringLiteral(":observacao"), p.observacao},
        {QStringLiteral(":usuario"), RetornaUsuario()},
        {QStringLiteral(":documento"), p.cpfCnpj},
        {QStringLiteral(":autor"), papel(p.isAutor)},
        {QStringLiteral(":editora"), papel(p.isEditora)},
        {QStringLiteral(":produtor"), papel(p.isProdutorFono)},
        {QStringLiteral(":interprete"), papel(p.isInterprete)},
        {QStringLiteral(":musico"), papel(p.isMusico)},
    };
    QString atribuicoes = QStringLiteral(
        "dt_alteracao = :agora, nome_razao = :nome, email = :email, observacao = :observacao, usuario = :usuario,"
        " cpf_cnpj = :documento, is_autor = :autor, is_editora = :editora, is_produtor_fono = :produtor,"
        " is_interprete = :interprete, is_musico = :musico");
    // The columns of the other kind of person keep what they hold.
    if (p.fisica()) {
        atribuicoes += QStringLiteral(", tp_pessoa = 'F', dt_nascimento = :nascimento, estado_civil = :estado,"
                                      " tp_cpf = :tipoCpf, identidade = :identidade, orgao_emissor = :orgao,"
                                      " nacionalidade = :nacionalidade, profissao = :profissao");
        valores.insert(QStringLiteral(":nascimento"), Sql::date(p.dtNascimento));
        // An empty marital status is stored as NULL rather than as empty text.
        valores.insert(QStringLiteral(":estado"), Sql::nullIfEmpty(p.estadoCivil));
        valores.insert(QStringLiteral(":tipoCpf"), Sql::nullIfAbsent(p.tpCpf));
        valores.insert(QStringLiteral(":identidade"), p.identidade);
        valores.insert(QStringLiteral(":orgao"), p.orgaoEmissor);
        valores.insert(QStringLiteral(":nacionalidade"), p.nacionalidade);
        valores.insert(QStringLiteral(":profissao"), p.profissao);
        // The sex is written only when it is non-empty, so an empty choice keeps the stored value.
        if (!p.sexo.isEmpty()) {
            atribuicoes += QStringLiteral(", sexo = :sexo");
            valores.insert(QStringLiteral(":sexo"), p.sexo);
        }
    } else {
        // tp_cpf is forced to 0 for a legal person, so ValidarCpf never counts it.
        atribuicoes += QStringLiteral(", tp_pessoa = 'J', tp_cpf = 0, fantasia = :fantasia,"
                                      " insc_estadual = :estadual, insc_municipal = :municipal");
        valores.insert(QStringLiteral(":fantasia"), p.fantasia);
        valores.insert(QStringLiteral(":estadual"), p.inscEstadual);
        valores.insert(QStringLiteral(":municipal"), p.inscMunicipal);
    }
    // A person removed meanwhile is not brought back as a holder without a person.
    if (Sql::run(db,
                 QStringLiteral("UPDATE ISRC_pessoa_tb SET ") + atribuicoes + QStringLiteral(" WHERE id_pessoa = :id"),
                 valores)
            .numRowsAffected() == 0)
        throw DatabaseError(QStringLiteral("A pessoa %1 não está mais cadastrada.").arg(p.idPessoa));

    // Every person has its holder; one missing (a row from an older release) is made here.
    std::optional<Titular> titular = MostraTitular(p.idPessoa);
    if (!titular) {
        // Only the id is set on the new holder, and that id is all the code below reads from it.
        Titular novo;
        novo.idTitular = NewId(QStringLiteral("id_titular"));
        Sql::run(db,
                 QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, dt_inclusao, is_deleted, usuario)"
                                " VALUES (:titular, :pessoa, :agora, 0, :usuario)"),
                 {{QStringLiteral(":titular"), novo.idTitular},
                  {QStringLiteral(":pessoa"), p.idPessoa},
                  {QStringLiteral(":agora"), agora},
                  {QStringLiteral(":usuario"), RetornaUsuario()}});
        titular = novo;
    }
    // is_deleted = 0 revives a holder that MostraTitular found even though it was marked deleted.
    QString titularAtribuicoes = QStringLiteral("dt_alteracao = :agora, is_deleted = 0, usuario = :usuario,"
                                                " is_nacional = :nacional, cod_cae = :cae, cod_omb = :omb");
    QVariantMap titularValores{
        {QStringLiteral(":titular"), titular->idTitular}, {QStringLiteral(":agora"), agora},
        {QStringLiteral(":usuario"), RetornaUsuario()},   {QStringLiteral(":nacional"), Sql::flag(gravacao.isNacional)},
        {QStringLiteral(":cae"), gravacao.codCae},        {QStringLiteral(":omb"), gravacao.codOmb},
    };
    // An unset society leaves id_sociedade as it is, so this save never clears it.
    if (gravacao.idSociedade) {
        titularAtribuicoes += QStringLiteral(", id_sociedade = :sociedade");
        titularValores.insert(QStringLiteral(":sociedade"), *gravacao.idSociedade);
    }
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_titular_tb SET ") + titularAtribuicoes +
                 QStringLiteral(" WHERE id_titular = :titular"),
             titularValores);
    // A single commit covers the person update, any holder insert and the holder update; a throw
    // at any step keeps none of them.
    transacao.commitOrThrow();
}

bool TDmDadosPessoa::Excluir(int iId)
{
    QSqlDatabase db = this->db();
    Transaction transacao(db);
    // Returning here skips commitOrThrow, so nothing is deleted.
    if (temReferencias(db, iId))
        return false;
    const QVariantMap id{{QStringLiteral(":id"), iId}};
    // Contacts go before phones: a contact may point at a phone.
    const QStringList exclusoes = {
        QStringLiteral("DELETE FROM ISRC_titular_pseudonimo_tb WHERE id_titular IN"
                       " (SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :id)"),
        QStringLiteral("DELETE FROM ISRC_titular_coletivo_tb WHERE id_titular IN"
                       " (SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :id)"),
        QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :id"),
        QStringLiteral("DELETE FROM ISRC_endereco_tb WHERE id_pessoa = :id"),
        QStringLiteral("DELETE FROM ISRC_contato_tb WHERE id_pessoa = :id"),
        QStringLiteral("DELETE FROM ISRC_telefone_tb WHERE id_pessoa = :id"),
        QStringLiteral("DELETE FROM ISRC_pessoa_tb WHERE id_pessoa = :id"),
    };
    // The pseudonym and membership deletes find their holders through ISRC_titular_tb, so they
    // must run before the holder rows are removed.
    for (const QString& exclusao : exclusoes)
        Sql::run(db, exclusao, id);
    transacao.commitOrThrow();
    return true;
}

bool TDmDadosPessoa::ProdutorDosParametros(int iId)
{
    // Unlike temReferencias, this check counts only parameter rows not marked deleted.
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 FROM ISRC_parametro_tb WHERE is_deleted = 0"
                                      " AND id_produtor_fonografico = :id"),
                       {{QStringLiteral(":id"), iId}});
}

bool TDmDadosPessoa::ExisteMusicoPadrao()
{
    // cod_kemo is compared as text, so the number is turned into a string first. Rows marked
    // deleted still count as existing.
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_pessoa_tb WHERE cod_kemo = :codigo"),
                       {{QStringLiteral(":codigo"), QString::number(fCodKemoMusico)}});
}

void TDmDadosPessoa::IncluiMusicoPadrao()
{
    QSqlDatabase db = this->db();
    Transaction transacao(db);
    const int idPessoa = NewId(QStringLiteral("id_pessoa"));
    const QString agora = Sql::dateTime(Clock::now()).toString();
    // The default musician is a physical person with tp_cpf 1 and the musician flag as its only
    // role.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, cod_kemo, tp_pessoa,"
                            " tp_cpf, is_autor, is_editora, is_produtor_fono, is_interprete, is_musico,"
                            " is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :codigo, :nome, :kemo, 'F', 1, 0, 0, 0, 0, 1, 0, :agora, :usuario)"),
             {{QStringLiteral(":id"), idPessoa},
              {QStringLiteral(":codigo"), NewId(QStringLiteral("cod_pessoa"))},
              {QStringLiteral(":nome"), nomeMusicoPadrao()},
              {QStringLiteral(":kemo"), QString::number(fCodKemoMusico)},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    // The holder id is drawn while the bound values are built, still inside the transaction; the
    // holder is stored as not national.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, is_nacional, dt_inclusao,"
                            " is_deleted, usuario) VALUES (:titular, :pessoa, 0, :agora, 0, :usuario)"),
             {{QStringLiteral(":titular"), NewId(QStringLiteral("id_titular"))},
              {QStringLiteral(":pessoa"), idPessoa},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    transacao.commitOrThrow();
}

int TDmDadosPessoa::RetornaMusicoPadrao(int pCodKemoMusico)
{
    // When several holders belong to persons with this code, the lowest id_titular is taken;
    // deleted rows are not excluded.
    return Sql::value(db(),
                      QStringLiteral("SELECT T.id_titular"
                                     "  FROM ISRC_titular_tb T"
                                     " INNER JOIN ISRC_pessoa_tb P"
                                     "    ON T.id_pessoa = P.id_pessoa"
                                     " WHERE P.cod_kemo = :codigo"
                                     " ORDER BY T.id_titular"),
                      {{QStringLiteral(":codigo"), QString::number(pCodKemoMusico)}})
        .toInt();
}
