/*
 * Maintains the holder rows of one work in ISRC_obra_titular_tb for the holder window. MostraDados
 * and registro load the live rows. MostraCategoria, MostraTitular and PegaNomeTitular supply the
 * choices and labels. ValidaTitular and Aux provide the duplicate and share checks, and both leave
 * out the edited row for anything but an insert. Grava and Excluir write rows, and Grava draws a
 * new key with NewId inside its own transaction after checking that the work still exists.
 */
#include "works/DmObraTitular.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlRecord>

Linhas TDmObraTitular::MostraDados(int iId)
{
    // Only rows with a matching category, holder and person appear. pseudonimo is NULL for a row
    // without id_pseudonimo.
    return lerLinhas(Sql::run(
        db(),
        QStringLiteral("SELECT OT.id_obra_titular, OT.id_categoria, OT.id_obra, OT.id_titular, OT.pct_autoral,\n"
                       "  OT.dt_inclusao, OT.dt_alteracao, OT.is_deleted, OT.usuario, OT.id_pseudonimo,\n"
                       "  C.desc_categoria, C.cod_categoria, C.tp_direito, C.pct_max, P.nome_razao,\n"
                       "  (SELECT TP.pseudonimo FROM ISRC_titular_pseudonimo_tb TP\n"
                       "    WHERE TP.id_pseudonimo = OT.id_pseudonimo) AS pseudonimo\n"
                       " FROM ISRC_obra_titular_tb OT, ISRC_categoria_tb C, ISRC_titular_tb T, ISRC_pessoa_tb P\n"
                       " WHERE OT.is_deleted = 0 AND OT.id_obra = :id\n"
                       "   AND OT.id_categoria = C.id_categoria\n"
                       "   AND OT.id_titular = T.id_titular\n"
                       "   AND T.id_pessoa = P.id_pessoa\n"
                       " ORDER BY OT.id_obra_titular"),
        {{QStringLiteral(":id"), iId}}));
}

LinhaObraTitular TDmObraTitular::registro(const QSqlRecord& linha)
{
    LinhaObraTitular l;
    l.idObraTitular = linha.value(QStringLiteral("id_obra_titular")).toInt();
    l.idObra = linha.value(QStringLiteral("id_obra")).toInt();
    l.idTitular = linha.value(QStringLiteral("id_titular")).toInt();
    // A NULL id_pseudonimo reads as 0 and negatives are raised to 0, so 0 is the only value
    // meaning none.
    l.idPseudonimo = std::max(0, linha.value(QStringLiteral("id_pseudonimo")).toInt());
    l.idCategoria = linha.value(QStringLiteral("id_categoria")).toInt();
    // A NULL share stays an empty optional, which keeps it distinct from a stored 0.
    const QVariant pct = linha.value(QStringLiteral("pct_autoral"));
    if (!pct.isNull())
        l.pctAutoral = pct.toDouble();
    return l;
}

QList<CategoriaObra> TDmObraTitular::MostraCategoria()
{
    QList<CategoriaObra> categorias;
    // Only live authorship categories, those with tp_direito 'A', are listed.
    const Linhas linhas = lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_categoria, desc_categoria, pct_max"
                                                                  " FROM ISRC_categoria_tb"
                                                                  " WHERE is_deleted = 0 AND tp_direito = 'A'"
                                                                  " ORDER BY desc_categoria COLLATE PTBR")));
    // Each row maps to id, description and pct_max, in CategoriaObra's member order.
    for (const QSqlRecord& r : linhas)
        categorias.append({r.value(QStringLiteral("id_categoria")).toInt(),
                           r.value(QStringLiteral("desc_categoria")).toString(),
                           r.value(QStringLiteral("pct_max")).toDouble()});
    return categorias;
}

std::optional<TitularObra> TDmObraTitular::MostraTitular(int Pr_id_Titular, int Pr_id_Pseudonimo)
{
    // %1 is a column placeholder, so the same subquery serves twice: once for id_pseudonimo and
    // once for pseudonimo. When no pseudonym is given, the holder's principal one is taken. If
    // several are principal, the lowest id_pseudonimo wins; if none is, the result is NULL.
    const QString pseudonimo =
        Pr_id_Pseudonimo != 0 ? QStringLiteral("(SELECT TP.%1 FROM ISRC_titular_pseudonimo_tb TP"
                                               " WHERE TP.id_pseudonimo = :pseudo AND TP.id_titular = T.id_titular)")
                              : QStringLiteral("(SELECT TP.%1 FROM ISRC_titular_pseudonimo_tb TP"
                                               " WHERE TP.id_titular = T.id_titular AND TP.is_principal = 1"
                                               " ORDER BY TP.id_pseudonimo LIMIT 1)");
    // The two-argument arg fills %1 and %2 in one pass, so text already substituted is not scanned
    // again.
    QString sql =
        QStringLiteral("SELECT T.id_titular, P.nome_razao, %1 AS id_pseudonimo, %2 AS pseudonimo"
                       " FROM ISRC_titular_tb T, ISRC_pessoa_tb P"
                       " WHERE T.id_pessoa = P.id_pessoa AND T.id_titular = :titular"
                       " AND T.is_deleted = 0 AND P.is_deleted = 0"
                       " AND (P.is_autor = 1 OR P.is_editora = 1)")
            .arg(pseudonimo.arg(QStringLiteral("id_pseudonimo")), pseudonimo.arg(QStringLiteral("pseudonimo")));
    QVariantMap valores = {{QStringLiteral(":titular"), Pr_id_Titular}};
    // Without this EXISTS, a pseudonym belonging to another holder would only leave the subqueries
    // NULL. With it, the holder is not found at all.
    if (Pr_id_Pseudonimo != 0) {
        // The chosen pseudonym must be the holder's own.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM ISRC_titular_pseudonimo_tb X"
                              " WHERE X.id_pseudonimo = :pseudo AND X.id_titular = T.id_titular)");
        valores.insert(QStringLiteral(":pseudo"), Pr_id_Pseudonimo);
    }
    const Linhas linhas = lerLinhas(Sql::run(db(), sql, valores));
    if (linhas.isEmpty())
        return std::nullopt;
    // Only the first row is used.
    const QSqlRecord& r = linhas.at(0);
    TitularObra t;
    t.idTitular = r.value(QStringLiteral("id_titular")).toInt();
    t.nomeRazao = r.value(QStringLiteral("nome_razao")).toString();
    // A missing pseudonym comes back as NULL, which reads as 0.
    t.idPseudonimo = std::max(0, r.value(QStringLiteral("id_pseudonimo")).toInt());
    t.pseudonimo = r.value(QStringLiteral("pseudonimo")).toString();
    return t;
}

QString TDmObraTitular::PegaNomeTitular(int Pr_id_Titular, int Pr_id_Pseudonimo)
{
    // There is no is_deleted or author filter here: any holder's name is returned, and an unknown
    // holder gives an empty name.
    const QString nome = Sql::value(db(),
                                    QStringLiteral("SELECT P.nome_razao FROM ISRC_titular_tb T, ISRC_pessoa_tb P"
                                                   " WHERE T.id_pessoa = P.id_pessoa AND T.id_titular = :titular"),
                                    {{QStringLiteral(":titular"), Pr_id_Titular}})
                             .toString();
    QString pseudonimo;
    if (Pr_id_Pseudonimo != 0)
        pseudonimo = Sql::value(db(),
                                QStringLiteral("SELECT pseudonimo FROM ISRC_titular_pseudonimo_tb"
                                               " WHERE id_pseudonimo = :pseudo"),
                                {{QStringLiteral(":pseudo"), Pr_id_Pseudonimo}})
                         .toString();
    // Both parts are trimmed. For example, the name "X " with pseudonym 0 gives "X ()".
    return nome.trimmed() + QStringLiteral(" (") + pseudonimo.trimmed() + u')';
}

bool TDmObraTitular::ValidaTitular(int iId, int iIdObra, int iIdTitular, int iIdCategoria, Operacao sTipoOpr)
{
    QString sql = QStringLiteral("SELECT 1 FROM ISRC_obra_titular_tb WHERE is_deleted = 0 AND id_obra = :obra"
                                 " AND id_titular = :titular AND id_categoria = :categoria");
    QVariantMap valores = {{QStringLiteral(":obra"), iIdObra},
                           {QStringLiteral(":titular"), iIdTitular},
                           {QStringLiteral(":categoria"), iIdCategoria}};
    // On an edit, the row being edited is left out, so keeping its own holder and category is not
    // a duplicate. For example, editing row 7 ignores row 7.
    if (sTipoOpr != Operacao::Inclusao) {
        sql += QStringLiteral(" AND id_obra_titular <> :id");
        valores.insert(QStringLiteral(":id"), iId);
    }
    return Sql::exists(db(), sql + QStringLiteral(" LIMIT 1"), valores);
}

QList<double> TDmObraTitular::Aux(int iId, int iIdObra, Operacao sTipo)
{
    QString sql =
        QStringLiteral("SELECT pct_autoral FROM ISRC_obra_titular_tb WHERE is_deleted = 0 AND id_obra = :obra");
    QVariantMap valores = {{QStringLiteral(":obra"), iIdObra}};
    // This uses the same exclusion as ValidaTitular, so the edited row's old share is not counted
    // against its new one.
    if (sTipo != Operacao::Inclusao) {
        sql += QStringLiteral(" AND id_obra_titular <> :id");
        valores.insert(QStringLiteral(":id"), iId);
    }
    QList<double> percentuais;
    // Column 0 is pct_autoral, and a NULL share reads as 0.0.
    for (const QSqlRecord& r : lerLinhas(Sql::run(db(), sql + QStringLiteral(" ORDER BY id_obra_titular"), valores)))
        percentuais.append(r.value(0).toDouble());
    return percentuais;
}

int TDmObraTitular::NewId()
{
    return proximoId(QStringLiteral("id_obra_titular"));
}

// Removes the row outright rather than setting is_deleted.
bool TDmObraTitular::Excluir(int iId)
{
    Sql::runOnRow(db(), QStringLiteral("DELETE FROM ISRC_obra_titular_tb WHERE id_obra_titular = :id"),
                  {{QStringLiteral(":id"), iId}});
    return true;
}

int TDmObraTitular::Grava(const LinhaObraTitular& linha)
{
    // Opened first, so the work check and NewId both run inside it.
    Transaction transacao(db());
    // These keys are shared by the insert and the update; :id and :obra are added per branch
    // below.
    QVariantMap valores = {
        {QStringLiteral(":titular"), linha.idTitular},
        // A holder without a pseudonym is credited under none, whatever the row had before.
        {QStringLiteral(":pseudo"), linha.idPseudonimo > 0 ? QVariant(linha.idPseudonimo) : QVariant()},
        {QStringLiteral(":categoria"), linha.idCategoria > 0 ? QVariant(linha.idCategoria) : QVariant()},
        {QStringLiteral(":pct"), linha.pctAutoral ? QVariant(*linha.pctAutoral) : QVariant()},
        {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
        {QStringLiteral(":usuario"), RetornaUsuario()}};
    int id = linha.idObraTitular;
    // Any id below 1, including negative ones, means a new row.
    if (id < 1) {
        // A work deleted meanwhile takes no holders: they would hang on nothing.
        if (!Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_obra_tb WHERE id_obra = :obra"),
                         {{QStringLiteral(":obra"), linha.idObra}}))
            throw RegistroExcluido();
        // The key is drawn only after the work is known to exist, so a failed check draws no key.
        id = NewId();
        valores.insert(QStringLiteral(":id"), id);
        valores.insert(QStringLiteral(":obra"), linha.idObra);
        Sql::run(db(),
                 QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular, id_pseudonimo,"
                                " id_categoria, pct_autoral, is_deleted, dt_inclusao, usuario)"
                                " VALUES (:id, :obra, :titular, :pseudo, :categoria, :pct, 0, :agora, :usuario)"),
                 valores);
    } else {
        valores.insert(QStringLiteral(":id"), id);
        // The UPDATE leaves id_obra alone, so a row never moves to another work.
        Sql::runOnRow(db(),
                      QStringLiteral("UPDATE ISRC_obra_titular_tb SET id_titular = :titular, id_pseudonimo = :pseudo,"
                                     " id_categoria = coalesce(:categoria, id_categoria), pct_autoral = :pct,"
                                     " dt_alteracao = :agora, usuario = :usuario WHERE id_obra_titular = :id"),
                      valores);
    }
    // The key is returned only once the commit succeeds.
    transacao.commitOrThrow();
    return id;
}
