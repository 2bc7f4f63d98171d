/*
 * Reads and writes collectives and the holders' memberships in them, through parameterized SQL run
 * on the module's connection. List queries answer Linhas rows, which registro and registroMembro
 * turn into the records the window edits. Incluir, Alterar, IncluirTitular and AlterarTitular
 * write those records back, stamped with the current time and user. Ids and codes are drawn
 * through proximoId, keyed by column name. Incluir and Excluir each run inside one Transaction, so
 * the drawn numbers and the row, or the check and the delete, are committed together.
 */
#include "registry/DmColetivo.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlError>

namespace {

// The holder's principal pseudonym, for a query whose holder column is `coluna`.
QString pseudonimoPrincipal(const QString& coluna)
{
    // The correlated subquery picks the lowest-numbered principal pseudonym for each row. A holder
    // with several pseudonyms marked principal still yields one value, and a holder with none
    // yields NULL. `coluna` is pasted into the SQL text rather than bound, so it has to be a
    // column reference written in this file.
    return QStringLiteral("(SELECT TP.pseudonimo FROM ISRC_titular_pseudonimo_tb TP"
                          " WHERE TP.id_titular = %1 AND TP.is_principal <> 0"
                          " ORDER BY TP.id_pseudonimo LIMIT 1) AS pseudonimo")
        .arg(coluna);
}

// What an inclusion and an alteration write of a collective, stamped now;
// only an inclusion writes its code.
QVariantMap valoresColetivo(const Coletivo& coletivo, int id, std::optional<int> codigo = std::nullopt)
{
    // One map serves both statements: the INSERT uses every key and the UPDATE uses all but
    // :codigo. is_nacional gets the flag of the negation, so internacional = true stores the flag
    // for false. An unset sigla or kind binds null.
    QVariantMap valores{{QStringLiteral(":id"), id},
                        {QStringLiteral(":nome"), coletivo.nome},
                        {QStringLiteral(":pseudonimo"), coletivo.pseudonimo},
                        {QStringLiteral(":cae"), coletivo.codCae},
                        {QStringLiteral(":nacional"), Sql::flag(!coletivo.internacional)},
                        {QStringLiteral(":sigla"), Sql::nullIfAbsent(coletivo.sigla)},
                        {QStringLiteral(":tipo"), Sql::nullIfAbsent(coletivo.idColetivoTipo)},
                        {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
                        {QStringLiteral(":usuario"), RetornaUsuario()}};
    // Only Incluir passes a code, so an alteration never binds :codigo.
    if (codigo)
        valores.insert(QStringLiteral(":codigo"), *codigo);
    return valores;
}

} // namespace

Linhas TDmColetivo::MostraDados(const QString& pFiltro, int idIncluido)
{
    // The wildcards are joined in SQL around the bound filter, so the text stays a parameter. An
    // empty filter gives the pattern '%%', which matches every non-null name. Ties on the name
    // fall back to the id, which keeps the order stable.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT * FROM ISRC_coletivo_tb"
                                             " WHERE (nome LIKE '%' || :nome || '%' OR id_coletivo = :incluido)"
                                             "   AND is_deleted = 0"
                                             " ORDER BY nome COLLATE PTBR, id_coletivo"),
                              {{QStringLiteral(":nome"), pFiltro}, {QStringLiteral(":incluido"), idIncluido}}));
}

Linhas TDmColetivo::MostraColetivo(int iId)
{
    // Answers zero or one row; a collective marked deleted reads as empty.
    return lerLinhas(
        Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_coletivo_tb WHERE id_coletivo = :id AND is_deleted = 0"),
                 {{QStringLiteral(":id"), iId}}));
}

Coletivo TDmColetivo::registro(const QSqlRecord& linha)
{
    Coletivo c;
    c.idColetivo = linha.value(QStringLiteral("id_coletivo")).toInt();
    c.codColetivo = linha.value(QStringLiteral("cod_coletivo")).toInt();
    c.nome = linha.value(QStringLiteral("nome")).toString();
    c.pseudonimo = linha.value(QStringLiteral("pseudonimo")).toString();
    c.codCae = linha.value(QStringLiteral("cod_cae")).toString();
    // This reads back the negation that valoresColetivo wrote, so is_nacional 0 becomes
    // internacional = true.
    c.internacional = !Sql::isSet(linha.value(QStringLiteral("is_nacional")));
    // A null sigla or kind leaves the optional unset, and Alterar's coalesce then keeps whatever
    // the row already holds.
    if (const QVariant sigla = linha.value(QStringLiteral("sigla")); !sigla.isNull())
        c.sigla = sigla.toString();
    if (const QVariant tipo = linha.value(QStringLiteral("id_coletivo_tipo")); !tipo.isNull())
        c.idColetivoTipo = tipo.toInt();
    return c;
}

Linhas TDmColetivo::MostraSiglas()
{
    // Lists every country row, with no is_deleted filter and no ORDER BY, so the drop-down shows
    // the order the database returns.
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_pais, sigla FROM ISRC_pais_tb")));
}

Linhas TDmColetivo::MostraTipos()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_coletivo_tipo, descricao"
                                                   " FROM COLETIVO_TIPO WHERE is_deleted = 0")));
}

Linhas TDmColetivo::MostraColetivoTitular(int iIdColetivo)
{
    // The implicit joins drop any membership whose holder or person row is missing. Only the
    // membership row is checked for is_deleted; the holder and person rows are not.
    return lerLinhas(
        Sql::run(db(),
                 QStringLiteral("SELECT TC.*, P.nome_razao, ") + pseudonimoPrincipal(QStringLiteral("TC.id_titular")) +
                     QStringLiteral(" FROM ISRC_titular_coletivo_tb TC, ISRC_titular_tb T, ISRC_pessoa_tb P"
                                    " WHERE TC.is_deleted = 0 AND TC.id_titular = T.id_titular"
                                    "   AND T.id_pessoa = P.id_pessoa AND TC.id_coletivo = :coletivo"
                                    " ORDER BY P.nome_razao COLLATE PTBR, TC.id_titular_coletivo"),
                 {{QStringLiteral(":coletivo"), iIdColetivo}}));
}

MembroColetivo TDmColetivo::registroMembro(const QSqlRecord& linha)
{
    MembroColetivo m;
    m.idTitularColetivo = linha.value(QStringLiteral("id_titular_coletivo")).toInt();
    m.idColetivo = linha.value(QStringLiteral("id_coletivo")).toInt();
    m.idTitular = linha.value(QStringLiteral("id_titular")).toInt();
    m.dtEntrada = Sql::toDate(linha.value(QStringLiteral("dt_entrada")));
    m.dtSaida = Sql::toDate(linha.value(QStringLiteral("dt_saida")));
    return m;
}

Linhas TDmColetivo::MostraTitular(int iIdTitular)
{
    // A holder qualifies only when its person has at least one of the three role flags non-zero,
    // and both the holder and the person are live.
    return lerLinhas(Sql::run(
        db(),
        QStringLiteral("SELECT T.id_titular, P.nome_razao, ") + pseudonimoPrincipal(QStringLiteral("T.id_titular")) +
            QStringLiteral(" FROM ISRC_titular_tb T, ISRC_pessoa_tb P"
                           " WHERE T.id_titular = :titular AND T.is_deleted = 0 AND P.is_deleted = 0"
                           "   AND (P.is_interprete <> 0 OR P.is_musico <> 0 OR P.is_produtor_fono <> 0)"
                           "   AND P.id_pessoa = T.id_pessoa"),
        {{QStringLiteral(":titular"), iIdTitular}}));
}

std::optional<QString> TDmColetivo::NomeMembroPossivel(int iIdTitular)
{
    // Going through MostraTitular means a holder outside the allowed roles answers nullopt, not an
    // empty name.
    const Linhas titular = MostraTitular(iIdTitular);
    if (titular.isEmpty())
        return std::nullopt;
    return titular.at(0).value(QStringLiteral("nome_razao")).toString();
}

QString TDmColetivo::PegaNomeTitular(int iIdTitular)
{
    // Unlike MostraTitular, this query filters neither roles nor is_deleted, so it also names
    // deleted or role-less persons.
    return Sql::value(db(),
                      QStringLiteral("SELECT P.nome_razao FROM ISRC_pessoa_tb P, ISRC_titular_tb T"
                                     " WHERE P.id_pessoa = T.id_pessoa AND T.id_titular = :titular"),
                      {{QStringLiteral(":titular"), iIdTitular}})
        .toString();
}

int TDmColetivo::NewId()
{
    // Each number is drawn by passing its column name to proximoId; the three counters are drawn
    // independently of one another.
    return proximoId(QStringLiteral("id_coletivo"));
}

int TDmColetivo::NewCodColetivo()
{
    return proximoId(QStringLiteral("cod_coletivo"));
}

int TDmColetivo::NewTitularColetivo()
{
    return proximoId(QStringLiteral("id_titular_coletivo"));
}

int TDmColetivo::Incluir(const Coletivo& coletivo)
{
    QSqlDatabase db = this->db();
    // The two counters and the row together: a refused insert draws no numbers.
    Transaction transacao(db);
    // Both the id and the code (NewCodColetivo, called while the bound values are built) are drawn
    // after the transaction opens.
    const int id = NewId();
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_coletivo_tb (id_coletivo, cod_coletivo, nome, pseudonimo, cod_cae,"
                            " is_nacional, sigla, id_coletivo_tipo, is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :codigo, :nome, :pseudonimo, :cae, :nacional, :sigla, :tipo, 0, :agora,"
                            " :usuario)"),
             valoresColetivo(coletivo, id, NewCodColetivo()));
    // Any throw from Sql::run skips this commit, so neither the drawn numbers nor the row are
    // kept.
    transacao.commitOrThrow();
    return id;
}

void TDmColetivo::Alterar(const Coletivo& coletivo)
{
    // Keyed by idColetivo; cod_coletivo is never written. Example: with sigla unset, :sigla is
    // null, and coalesce(null, sigla) leaves the stored sigla in place.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_coletivo_tb SET nome = :nome, pseudonimo = :pseudonimo, cod_cae = :cae,"
                            " is_nacional = :nacional, sigla = coalesce(:sigla, sigla),"
                            " id_coletivo_tipo = coalesce(:tipo, id_coletivo_tipo),"
                            " dt_alteracao = :agora, usuario = :usuario"
                            " WHERE id_coletivo = :id"),
             valoresColetivo(coletivo, coletivo.idColetivo));
}

int TDmColetivo::IncluirTitular(const MembroColetivo& membro)
{
    // Runs without a Transaction of its own, so here the drawing of the id and the insert are not
    // committed as one unit.
    const int id = NewTitularColetivo();
    Sql::run(db(),
             QStringLiteral("INSERT INTO ISRC_titular_coletivo_tb (id_titular_coletivo, id_titular, id_coletivo,"
                            " dt_entrada, dt_saida, is_deleted, dt_inclusao, usuario)"
                            " VALUES (:id, :titular, :coletivo, :entrada, :saida, 0, :agora, :usuario)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":titular"), membro.idTitular},
              {QStringLiteral(":coletivo"), membro.idColetivo},
              {QStringLiteral(":entrada"), Sql::date(membro.dtEntrada)},
              {QStringLiteral(":saida"), Sql::date(membro.dtSaida)},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
    return id;
}

void TDmColetivo::AlterarTitular(const MembroColetivo& membro)
{
    // The membership's collective is not updated; only the holder and the two dates can change.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_titular_coletivo_tb SET id_titular = :titular, dt_entrada = :entrada,"
                            " dt_saida = :saida, dt_alteracao = :agora, usuario = :usuario"
                            " WHERE id_titular_coletivo = :id"),
             {{QStringLiteral(":id"), membro.idTitularColetivo},
              {QStringLiteral(":titular"), membro.idTitular},
              {QStringLiteral(":entrada"), Sql::date(membro.dtEntrada)},
              {QStringLiteral(":saida"), Sql::date(membro.dtSaida)},
              {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
              {QStringLiteral(":usuario"), RetornaUsuario()}});
}

bool TDmColetivo::CreditadoEmFonograma(int iId)
{
    // A SELECT with no FROM answers one row when any of the three EXISTS holds. The same :id is
    // bound to all three subqueries.
    return Sql::exists(db(),
                       QStringLiteral("SELECT 1 WHERE"
                                      " EXISTS (SELECT 1 FROM FONOGRAMA_COLETIVO WHERE ID_COLETIVO = :id)"
                                      " OR EXISTS (SELECT 1 FROM ISRC_fonograma_titular_tb WHERE id_coletivo = :id)"
                                      " OR EXISTS (SELECT 1 FROM ISRC_fonograma_tb WHERE id_coletivo = :id)"),
                       {{QStringLiteral(":id"), iId}});
}

bool TDmColetivo::Excluir(int iId)
{
    QSqlDatabase db = this->db();
    // The check and the delete see the same data.
    Transaction transacao(db);
    // Returning here skips commitOrThrow, so nothing is written.
    if (CreditadoEmFonograma(iId))
        return false;
    // A hard DELETE rather than an is_deleted mark, even though every reader in this file filters
    // on is_deleted.
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_coletivo_tb WHERE id_coletivo = :id"),
             {{QStringLiteral(":id"), iId}});
    transacao.commitOrThrow();
    return true;
}

bool TDmColetivo::ExcluirColetivoTitular(int iId)
{
    // Always answers true; a failure reaches the caller only as the thrown error.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_titular_coletivo_tb WHERE id_titular_coletivo = :id"),
             {{QStringLiteral(":id"), iId}});
    return true;
}
