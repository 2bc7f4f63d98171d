/*
 * Brings the local instrument groups and instruments in line with a master list, and replaces a
 * withdrawn instrument with a live one. LeMestre reads the master from the history database.
 * Sincroniza then runs, in one transaction, the case-insensitive duplicate merge, the load of the
 * master into temporary tables, the insertion of missing groups and instruments, the group moves
 * and the withdrawals, and collects the phonograms whose musicians were touched. Substitui
 * repoints musician rows the same way for a single instrument. Both pass the touched phonograms to
 * one callback that all instances share, which registraRecalculo sets and which is skipped while
 * unset.
 */
#include "reference/DmSincronizacaoInstrumentos.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/SequenciaObjeto.h"
#include "core/Sql.h"
#include "core/Transaction.h"

#include <algorithm>

namespace {

// Stamped as the user on every group and instrument row that the run inserts.
const QString usuarioKemo = QStringLiteral("KEMO");

// A function-local static, so every instance sees the same callback. It is empty until
// registraRecalculo is called, and each later registration replaces it.
TDmSincronizacaoInstrumentos::RecalculoMusicos& recalculoMusicos()
{
    static TDmSincronizacaoInstrumentos::RecalculoMusicos recalculo;
    return recalculo;
}

// The phonograms with a live holder row that plays an instrument `filtro`
// selects (a condition on I, the instrument).
QList<int> fonogramasQueTocam(const QSqlDatabase& db, const QString& filtro, const QVariantMap& valores = {})
{
    // The filter text is spliced into the statement and its placeholders are bound from `valores`.
    // DISTINCT and the ORDER BY give each phonogram once, in ascending order.
    QSqlQuery q = Sql::run(db,
                           QStringLiteral("SELECT DISTINCT FT.id_fonograma"
                                          "  FROM ISRC_fono_titular_instru_tb FTI"
                                          "  JOIN ISRC_fonograma_titular_tb FT"
                                          "    ON FT.id_fonograma_titular = FTI.id_fonograma_titular"
                                          "  JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento"
                                          " WHERE FT.is_deleted = 0 AND (") +
                               filtro + QStringLiteral(") ORDER BY FT.id_fonograma"),
                           valores);
    QList<int> ids;
    while (q.next())
        ids.append(q.value(0).toInt());
    return ids;
}

// Appends the ids not yet present, then sorts. For example, {3, 7} joined with {5, 7} becomes {3,
// 7, 5} and then {3, 5, 7}, the ascending order the callback is promised.
void juntaFonogramas(QList<int>& ids, const QList<int>& mais)
{
    for (const int id : mais)
        if (!ids.contains(id))
            ids.append(id);
    std::sort(ids.begin(), ids.end());
}

void recalculaMusicos(const QSqlDatabase& db, const QList<int>& fonogramas)
{
    // Does nothing when no phonogram was touched or no callback is registered.
    if (!fonogramas.isEmpty() && recalculoMusicos())
        recalculoMusicos()(db, fonogramas);
}

// A musician row names an instrument once: after re-pointing rows to
// `instrumento`, the later copies of one musician row go, so that the share
// weighting never counts the instrument twice.
void removeInstrumentoRepetido(const QSqlDatabase& db, const QVariant& instrumento)
{
    // The correlated subquery keeps the lowest row id per holder and touches only rows on
    // `instrumento`. For example, holder 9 with rows 12 and 15, both on instrument 4, loses row
    // 15.
    Sql::run(
        db,
        QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb"
                       " WHERE id_instrumento = :instrumento"
                       "   AND id_fono_titular_instru > (SELECT min(X.id_fono_titular_instru)"
                       "                                   FROM ISRC_fono_titular_instru_tb X"
                       "                                  WHERE X.id_instrumento = :instrumento"
                       "                                    AND X.id_fonograma_titular ="
                       "                                        ISRC_fono_titular_instru_tb.id_fonograma_titular)"),
        {{QStringLiteral(":instrumento"), instrumento}});
}

// Names compare as the office's database compares them: without regard to case.
// Answers the phonograms whose musicians play one of the merged instruments.
QList<int> corrigeDuplicidades(const QSqlDatabase& db)
{
    // Taken before the merge: once the copies are deleted, no name counts more than once and this
    // query would find nothing.
    const QList<int> afetados =
        fonogramasQueTocam(db, QStringLiteral("upper(I.nome) IN (SELECT upper(nome) FROM ISRC_instrumento_tb"
                                              "                   WHERE nome IS NOT NULL"
                                              "                   GROUP BY upper(nome) HAVING count(*) > 1)"));
    // Each name's lowest id survives. For example, 'Piano' with id 4 and 'PIANO' with id 9 give
    // the key 'PIANO' and the survivor 4.
    QSqlQuery duplicados = Sql::run(db, QStringLiteral("SELECT upper(nome), min(id_instrumento)"
                                                       "  FROM ISRC_instrumento_tb"
                                                       " WHERE nome IS NOT NULL"
                                                       " GROUP BY upper(nome)"
                                                       " HAVING count(*) > 1"));
    // The groups are collected first, so the writes below run only after the grouping query has
    // been read to its end.
    QList<std::pair<QString, QVariant>> grupos;
    while (duplicados.next())
        grupos.append({duplicados.value(0).toString(), duplicados.value(1)});
    for (const auto& [nome, minimo] : grupos) {
        // Every instrument of the group, the survivor included, has its musician rows pointed at
        // the survivor. A holder who had two of the copies is then left with repeats, which the
        // next call removes.
        Sql::run(db,
                 QStringLiteral("UPDATE ISRC_fono_titular_instru_tb SET id_instrumento = :minimo"
                                " WHERE id_instrumento IN (SELECT id_instrumento FROM ISRC_instrumento_tb"
                                "                           WHERE upper(nome) = :nome)"),
                 {{QStringLiteral(":minimo"), minimo}, {QStringLiteral(":nome"), nome}});
        removeInstrumentoRepetido(db, minimo);
    }
    // Deletes every instrument that has a lower id with the same case-insensitive name. A null
    // name finds no minimum, so it is never deleted. This runs after the repointing, so no
    // musician row is left on a deleted id.
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_instrumento_tb"
                                " WHERE id_instrumento > (SELECT min(A.id_instrumento) FROM ISRC_instrumento_tb A"
                                "                          WHERE upper(A.nome) = upper(ISRC_instrumento_tb.nome))"));
    return afetados;
}

// The work tables live in the connection's temporary schema: a rollback or
// a crash leaves none behind to block the next run.
void criaTabelasDeTrabalho(const QSqlDatabase& db, const MestreInstrumentos& mestre)
{
    // Dropping first lets a table left on this connection by an earlier failed run be created
    // again.
    Sql::run(db, QStringLiteral("DROP TABLE IF EXISTS temp.GRUPO_INSTRU_TEMP"));
    Sql::run(db, QStringLiteral("DROP TABLE IF EXISTS temp.INSTRUMENTO_TEMP"));
    Sql::run(db, QStringLiteral("CREATE TEMP TABLE GRUPO_INSTRU_TEMP"
                                " (id_grupo_instrumento INTEGER NOT NULL, nome TEXT NOT NULL)"));
    for (const MestreInstrumentos::Grupo& grupo : mestre.grupos)
        Sql::run(db, QStringLiteral("INSERT INTO temp.GRUPO_INSTRU_TEMP VALUES (:id, :nome)"),
                 {{QStringLiteral(":id"), grupo.id}, {QStringLiteral(":nome"), grupo.nome}});
    Sql::run(db, QStringLiteral("CREATE TEMP TABLE INSTRUMENTO_TEMP"
                                " (id_instrumento INTEGER, id_grupo_instrumento INTEGER, nome TEXT)"));
    for (const MestreInstrumentos::Instrumento& instrumento : mestre.instrumentos)
        Sql::run(db, QStringLiteral("INSERT INTO temp.INSTRUMENTO_TEMP VALUES (:id, :grupo, :nome)"),
                 {{QStringLiteral(":id"), instrumento.id},
                  {QStringLiteral(":grupo"), instrumento.idGrupo},
                  {QStringLiteral(":nome"), instrumento.nome}});
}

// Answers the phonograms whose musicians play an instrument moved to another group.
QList<int> sincronizaComMestre(const QSqlDatabase& db, const MestreInstrumentos& mestre, const QString& agora)
{
    // The temporary tables must be filled before anything below, since every later statement reads
    // them.
    criaTabelasDeTrabalho(db, mestre);

    // Only group ids missing locally are inserted. Existing groups keep their local names, since
    // nothing here updates them.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome, dt_inclusao, usuario)"
                            " SELECT id_grupo_instrumento, nome, :agora, :usuario FROM temp.GRUPO_INSTRU_TEMP"
                            "  WHERE id_grupo_instrumento NOT IN"
                            "        (SELECT id_grupo_instrumento FROM ISRC_grupo_instrumento_tb)"),
             {{QStringLiteral(":agora"), agora}, {QStringLiteral(":usuario"), usuarioKemo}});

    // New instruments take local ids from the counter, never the master's.
    QSqlQuery novos = Sql::run(db, QStringLiteral("SELECT id_grupo_instrumento, nome FROM temp.INSTRUMENTO_TEMP"
                                                  " WHERE upper(nome) NOT IN (SELECT upper(nome)"
                                                  "                             FROM ISRC_instrumento_tb"
                                                  "                            WHERE nome IS NOT NULL)"
                                                  " ORDER BY id_instrumento"));
    // Rows are read fully before the inserts. A name that the master lists twice therefore gets
    // two local rows. A name already present locally, even withdrawn, is not inserted again.
    QList<std::pair<QVariant, QVariant>> inclusoes;
    while (novos.next())
        inclusoes.append({novos.value(0), novos.value(1)});
    for (const auto& [grupo, nome] : inclusoes) {
        // The counter is drawn once per insert, in the master's id order.
        Sql::run(db,
                 QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                                " dt_inclusao, usuario) VALUES (:id, :grupo, :nome, :agora, :usuario)"),
                 {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("ID_INSTRUMENTO"))},
                  {QStringLiteral(":grupo"), grupo},
                  {QStringLiteral(":nome"), nome},
                  {QStringLiteral(":agora"), agora},
                  {QStringLiteral(":usuario"), usuarioKemo}});
    }

    // Taken before the move, since afterwards the groups agree. IS NOT treats a null group as
    // different from any set one.
    const QList<int> afetados =
        fonogramasQueTocam(db, QStringLiteral("EXISTS (SELECT 1 FROM temp.INSTRUMENTO_TEMP B"
                                              "         WHERE upper(B.nome) = upper(I.nome)"
                                              "           AND B.id_grupo_instrumento IS NOT I.id_grupo_instrumento)"));
    // When the master lists a name in several groups, the group of its highest master id wins. For
    // example, 'BAIXO' with id 10 in group 2 and with id 30 in group 5 ends in group 5.
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_instrumento_tb"
                            "   SET id_grupo_instrumento = (SELECT B.id_grupo_instrumento FROM temp.INSTRUMENTO_TEMP B"
                            "                                WHERE upper(B.nome) = upper(ISRC_instrumento_tb.nome)"
                            "                                ORDER BY B.id_instrumento DESC LIMIT 1)"
                            " WHERE EXISTS (SELECT 1 FROM temp.INSTRUMENTO_TEMP B"
                            "                WHERE upper(B.nome) = upper(ISRC_instrumento_tb.nome)"
                            "                  AND B.id_grupo_instrumento IS NOT"
                            "                      ISRC_instrumento_tb.id_grupo_instrumento)"));

    // Groups absent from the master are withdrawn, not deleted. No statement here sets is_deleted
    // back to 0, so a withdrawn group or instrument stays withdrawn even if the master lists it
    // again.
    Sql::run(db, QStringLiteral("UPDATE ISRC_grupo_instrumento_tb SET is_deleted = -1"
                                " WHERE id_grupo_instrumento NOT IN"
                                "       (SELECT id_grupo_instrumento FROM temp.GRUPO_INSTRU_TEMP)"));

    // Professions are not instruments: a name the master keeps only there is withdrawn.
    Sql::run(db, QStringLiteral("UPDATE ISRC_instrumento_tb SET is_deleted = -1"
                                " WHERE upper(nome) NOT IN"
                                "       (SELECT upper(nome) FROM temp.INSTRUMENTO_TEMP"
                                "         WHERE id_grupo_instrumento NOT IN"
                                "               (SELECT id_grupo_instrumento FROM temp.GRUPO_INSTRU_TEMP"
                                "                 WHERE nome IN ('PROFISSÕES')))"));

    // Only a name that the master keeps outside 'PROFISSÕES' stays live after the statement above.
    // The tables are dropped here on success; after a failure they stay until the next run drops
    // them or the connection closes.
    Sql::run(db, QStringLiteral("DROP TABLE temp.GRUPO_INSTRU_TEMP"));
    Sql::run(db, QStringLiteral("DROP TABLE temp.INSTRUMENTO_TEMP"));
    // Only the group moves count here; withdrawals add no phonograms.
    return afetados;
}

} // namespace

// No ORDER BY is used, so rows come in the history database's order. toInt turns a null id into 0.
MestreInstrumentos TDmSincronizacaoInstrumentos::LeMestre(const QSqlDatabase& historico)
{
    MestreInstrumentos mestre;
    QSqlQuery grupos = Sql::run(historico, QStringLiteral("SELECT cod_grupoinstrumento, nom_grupoinstrumento"
                                                          "  FROM GRUPO_Instrumento"));
    while (grupos.next())
        mestre.grupos.append({grupos.value(0).toInt(), grupos.value(1).toString()});
    QSqlQuery instrumentos = Sql::run(historico, QStringLiteral("SELECT id_instrumento, id_grupo_instrumento,"
                                                                " nom_instrumento FROM Instrumentos"));
    while (instrumentos.next())
        mestre.instrumentos.append(
            {instrumentos.value(0).toInt(), instrumentos.value(1).toInt(), instrumentos.value(2).toString()});
    return mestre;
}

// Success and failure are told apart by the return value; the text of a failure goes through
// `erro` when it is given.
bool TDmSincronizacaoInstrumentos::Sincroniza(const MestreInstrumentos& mestre, const Progresso& progresso,
                                              QString* erro)
{
    // The steps add 40, 50 and 10, so a full run ends the bar at 100.
    int barra = 0;
    // linha reports text at the current bar value and avanca reports only the new value. Both do
    // nothing when no callback was given.
    const auto linha = [&](const QString& texto) {
        if (progresso)
            progresso(texto, barra);
    };
    const auto avanca = [&](int passo) {
        barra += passo;
        if (progresso)
            progresso(QString(), barra);
    };
    linha(QStringLiteral("Iniciando sincronização..."));
    try {
        QSqlDatabase db = this->db();
        // One timestamp is taken for every row the run writes.
        const QString agora = Sql::dateTime(Clock::now()).toString();
        // Nothing from here on is committed until commitOrThrow below.
        Transaction transacao(db);
        linha(QStringLiteral("Corrigindo base de instrumentos..."));
        linha(QStringLiteral("Corrigindo Duplicidades..."));
        // The merge runs first, so the later case-insensitive name matches find one local row per
        // name.
        QList<int> afetados = corrigeDuplicidades(db);
        avanca(40);

        linha(QStringLiteral("Sincronizando Instrumentos..."));
        linha(QStringLiteral("Processando Instrumentos Pendentes..."));
        linha(QStringLiteral("Atualizando Grupo de Instrumentos..."));
        // Phonograms found by both steps appear once in the joined list.
        juntaFonogramas(afetados, sincronizaComMestre(db, mestre, agora));
        avanca(50);

        linha(QStringLiteral("Verificando Nomes de Instrumentos..."));
        linha(QStringLiteral("Processando Instrumentos Pendentes..."));
        // '''' is one quote in SQL, so names that begin and end with a quote are withdrawn. A
        // one-character name "'" matches too, since it is both the first and the last character.
        // These withdrawals add no phonograms to the recalculation.
        Sql::run(db, QStringLiteral("UPDATE ISRC_instrumento_tb SET is_deleted = -1"
                                    " WHERE substr(nome, 1, 1) = '''' AND substr(nome, -1, 1) = ''''"));
        // The musicians' weights follow their instruments.
        recalculaMusicos(db, afetados);
        avanca(10);

        // A DatabaseError from any step, the recalculation included, lands in the catch before
        // anything is committed.
        transacao.commitOrThrow();
    } catch (const DatabaseError& falha) {
        // The error line is reported at the bar value where the run stopped.
        linha(linhaErro());
        if (erro)
            *erro = falha.text();
        return false;
    }
    // The success line comes only after the commit.
    linha(QStringLiteral("Sincronização concluída com sucesso!"));
    return true;
}

// Any nonzero flag counts as pending, the -1 written by the run included. A null flag matches
// neither this list nor MostraInstrumentos.
Linhas TDmSincronizacaoInstrumentos::MostraPendentes()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_instrumento_tb WHERE is_deleted <> 0"
                                                   " ORDER BY nome COLLATE PTBR, id_instrumento")));
}

Linhas TDmSincronizacaoInstrumentos::MostraInstrumentos()
{
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT * FROM ISRC_instrumento_tb WHERE is_deleted = 0"
                                                   " ORDER BY nome COLLATE PTBR, id_instrumento")));
}

TDmSincronizacaoInstrumentos::Substituicao
TDmSincronizacaoInstrumentos::Substitui(int idPendente, const QString& nomeSubstituto, QString* erro)
{
    try {
        QSqlDatabase db = this->db();
        Transaction transacao(db);
        // The name is trimmed and compared without regard to case. Withdrawn rows and the pending
        // id itself are excluded, and the lowest id wins when several rows match.
        const QVariant substituto =
            Sql::value(db,
                       QStringLiteral("SELECT id_instrumento FROM ISRC_instrumento_tb"
                                      " WHERE is_deleted = 0 AND upper(nome) = upper(:nome) AND id_instrumento <> :id"
                                      " ORDER BY id_instrumento LIMIT 1"),
                       {{QStringLiteral(":nome"), nomeSubstituto.trimmed()}, {QStringLiteral(":id"), idPendente}});
        // This returns before any write, so nothing is committed.
        if (substituto.isNull())
            return Substituicao::SubstitutoInexistente;
        // Taken before the repointing, while the musician rows still name the pending id.
        const QList<int> afetados =
            fonogramasQueTocam(db, QStringLiteral("I.id_instrumento = :id"), {{QStringLiteral(":id"), idPendente}});
        Sql::run(db,
                 QStringLiteral("UPDATE ISRC_fono_titular_instru_tb SET id_instrumento = :substituto"
                                " WHERE id_instrumento = :id"),
                 {{QStringLiteral(":substituto"), substituto}, {QStringLiteral(":id"), idPendente}});
        // A holder who played both instruments now has two rows for the substitute; the later one
        // goes.
        removeInstrumentoRepetido(db, substituto);
        // The pending row is deleted outright, not only flagged.
        Sql::run(db, QStringLiteral("DELETE FROM ISRC_instrumento_tb WHERE id_instrumento = :id"),
                 {{QStringLiteral(":id"), idPendente}});
        recalculaMusicos(db, afetados);
        transacao.commitOrThrow();
        return Substituicao::Substituido;
    } catch (const DatabaseError& falha) {
        if (erro)
            *erro = falha.text();
        return Substituicao::Erro;
    }
}

// Replaces the shared callback. Passing an empty function turns the recalculation off, since
// recalculaMusicos tests it before calling.
void TDmSincronizacaoInstrumentos::registraRecalculo(RecalculoMusicos recalculo)
{
    recalculoMusicos() = std::move(recalculo);
}

InstrumentoListado TDmSincronizacaoInstrumentos::registro(const QSqlRecord& linha)
{
    return {linha.value(QStringLiteral("id_instrumento")).toInt(), linha.value(QStringLiteral("nome")).toString()};
}
