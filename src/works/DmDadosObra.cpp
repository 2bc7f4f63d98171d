/*
 * Reads and writes one work of ISRC_obra_tb for the work window, along with the genre list and the
 * fixed AI-use choices. tipIagDe and dscIagDe both translate through the one cdsIAG list, in
 * opposite directions. Grava and Excluir each run inside one Transaction and check the element,
 * phonogram and medley rows before writing, so the check and the write see the same data. Grava
 * copies the new id and code back into the Obra only after the commit.
 */
#include "works/DmDadosObra.h"

#include "core/Clock.h"
#include "core/Sql.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"

#include <QSqlRecord>

const QList<TDmDadosObra::OpcaoIAG>& TDmDadosObra::cdsIAG()
{
    // The first entry is also the fallback of dscIagDe, so the order of this list matters.
    static const QList<OpcaoIAG> opcoes = {{QStringLiteral("N"), QStringLiteral("NÃO")},
                                           {QStringLiteral("P"), QStringLiteral("PARCIAL")},
                                           {QStringLiteral("T"), QStringLiteral("TOTAL")}};
    return opcoes;
}

QString TDmDadosObra::tipIagDe(const QString& dsc)
{
    // Matching ignores case, so "parcial" gives "P". Any other text, empty included, gives "N".
    for (const OpcaoIAG& o : cdsIAG()) {
        if (o.dscIag.compare(dsc, Qt::CaseInsensitive) == 0)
            return o.tipIag;
    }
    return QStringLiteral("N");
}

QString TDmDadosObra::dscIagDe(const QString& tip)
{
    for (const OpcaoIAG& o : cdsIAG()) {
        // The code is trimmed and uppercased before comparing, so " t" gives "TOTAL".
        if (o.tipIag == tip.trimmed().toUpper())
            return o.dscIag;
    }
    return cdsIAG().first().dscIag;
}

std::optional<Obra> TDmDadosObra::MostraDados(int iId)
{
    // An id below 1 is never a stored work (0 marks a new one), so no query is run.
    if (iId < 1)
        return std::nullopt;
    const Linhas linhas = lerLinhas(Sql::run(db(),
                                             QStringLiteral("SELECT id_obra, cod_obra, titulo_original, subtitulo,"
                                                            " versao, cod_ISWC, id_genero, is_nacional,"
                                                            " is_instrumental, tip_iag FROM ISRC_obra_tb"
                                                            " WHERE id_obra = :id"),
                                             {{QStringLiteral(":id"), iId}}));
    if (linhas.isEmpty())
        return std::nullopt;
    const QSqlRecord& r = linhas.at(0);
    Obra o;
    o.idObra = r.value(QStringLiteral("id_obra")).toInt();
    o.codObra = r.value(QStringLiteral("cod_obra")).toInt();
    o.tituloOriginal = r.value(QStringLiteral("titulo_original")).toString();
    o.subtitulo = r.value(QStringLiteral("subtitulo")).toString();
    o.versao = r.value(QStringLiteral("versao")).toString();
    o.codIswc = r.value(QStringLiteral("cod_ISWC")).toString();
    // Kept as a QVariant so that a NULL genre stays null instead of becoming 0.
    o.idGenero = r.value(QStringLiteral("id_genero"));
    o.nacional = Sql::isSet(r.value(QStringLiteral("is_nacional")));
    o.instrumental = Sql::isSet(r.value(QStringLiteral("is_instrumental")));
    o.tipIag = r.value(QStringLiteral("tip_iag")).toString();
    return o;
}

Linhas TDmDadosObra::MostraGenero()
{
    // Only rows not flagged as deleted are listed, sorted by name with the PTBR collation.
    return lerLinhas(Sql::run(db(), QStringLiteral("SELECT id_genero, nome FROM ISRC_genero_tb WHERE is_deleted = 0"
                                                   " ORDER BY nome COLLATE PTBR")));
}

bool TDmDadosObra::TemElementosIAG(int iId)
{
    // LIMIT 1 stops at the first element row, because only whether one exists matters.
    return Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_obra_elemento_tb WHERE id_obra = :id LIMIT 1"),
                       {{QStringLiteral(":id"), iId}});
}

int TDmDadosObra::NewId()
{
    return proximoId(QStringLiteral("id_obra"));
}

int TDmDadosObra::NewCodObra()
{
    return proximoId(QStringLiteral("cod_obra"));
}

TDmDadosObra::Gravacao TDmDadosObra::Grava(Obra& obra)
{
    Transaction transacao(db());
    // An id of 0 or below means a new work. This one flag chooses both the check below and insert
    // versus update.
    const bool nova = obra.idObra < 1;
    // Checked here as well as in the window: the element rows may have
    // changed since the window last looked.
    if (!nova && obra.tipIag == u"N" && TemElementosIAG(obra.idObra))
        return Gravacao::ComElementosIAG;

    // One map serves both statements. :id, and for a new work :codigo, are added per branch,
    // because only the insert takes :codigo.
    QVariantMap valores = {{QStringLiteral(":titulo"), obra.tituloOriginal},
                           {QStringLiteral(":subtitulo"), obra.subtitulo},
                           {QStringLiteral(":versao"), obra.versao},
                           {QStringLiteral(":iswc"), obra.codIswc},
                           {QStringLiteral(":genero"), obra.idGenero},
                           {QStringLiteral(":nacional"), Sql::flag(obra.nacional)},
                           {QStringLiteral(":instrumental"), Sql::flag(obra.instrumental)},
                           {QStringLiteral(":iag"), obra.tipIag},
                           {QStringLiteral(":agora"), Sql::dateTime(Clock::now())},
                           {QStringLiteral(":usuario"), RetornaUsuario()}};
    // Start from the caller's values so that an update keeps the work's id and code; only a new
    // work replaces them.
    int id = obra.idObra;
    int codigo = obra.codObra;
    if (nova) {
        id = NewId();
        codigo = NewCodObra();
        valores.insert(QStringLiteral(":id"), id);
        valores.insert(QStringLiteral(":codigo"), codigo);
        // The insert writes is_deleted as 0 and puts :agora in dt_inclusao, where an update puts
        // it in dt_alteracao.
        Sql::run(db(),
                 QStringLiteral("INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, subtitulo, versao,"
                                " cod_ISWC, id_genero, is_nacional, is_instrumental, tip_iag, is_deleted,"
                                " dt_inclusao, usuario)"
                                " VALUES (:id, :codigo, :titulo, :subtitulo, :versao, :iswc, :genero, :nacional,"
                                " :instrumental, :iag, 0, :agora, :usuario)"),
                 valores);
    } else {
        valores.insert(QStringLiteral(":id"), id);
        // A genre not chosen leaves the stored one. A work deleted meanwhile
        // is not written again.
        Sql::runOnRow(db(),
                      QStringLiteral("UPDATE ISRC_obra_tb SET titulo_original = :titulo, subtitulo = :subtitulo,"
                                     " versao = :versao, cod_ISWC = :iswc, id_genero = coalesce(:genero, id_genero),"
                                     " is_nacional = :nacional, is_instrumental = :instrumental, tip_iag = :iag,"
                                     " dt_alteracao = :agora, usuario = :usuario WHERE id_obra = :id"),
                      valores);
    }
    // idObra and codObra are written back only after the commit, so a throw leaves the caller's
    // Obra at id 0 and a retry inserts it afresh.
    transacao.commitOrThrow();
    obra.idObra = id;
    obra.codObra = codigo;
    return Gravacao::Gravada;
}

TDmDadosObra::Exclusao TDmDadosObra::Excluir(int iId)
{
    // This one parameter map serves every statement of the deletion.
    const QVariantMap id = {{QStringLiteral(":id"), iId}};
    Transaction transacao(db());
    // No foreign key guards these references (older rows carry id 0), so the
    // check is ours, inside the same transaction as the deletes.
    if (Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_fonograma_tb WHERE id_obra = :id LIMIT 1"), id) ||
        Sql::exists(db(), QStringLiteral("SELECT 1 FROM ISRC_poutporrit_obra_tb WHERE id_obra = :id LIMIT 1"), id))
        return Exclusao::EmUso;
    // Holders and AI element rows are deleted before the work row, so the last delete alone
    // decides whether the work existed.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_obra_elemento_tb WHERE id_obra = :id"), id);
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_obra_titular_tb WHERE id_obra = :id"), id);
    // A work already gone throws, undoing the deletes above.
    Sql::runOnRow(db(), QStringLiteral("DELETE FROM ISRC_obra_tb WHERE id_obra = :id"), id);
    // Excluida is returned only once the commit has gone through.
    transacao.commitOrThrow();
    return Exclusao::Excluida;
}
