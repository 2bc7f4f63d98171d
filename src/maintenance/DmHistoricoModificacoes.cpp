/*
 * Reads the release notes from the history database held by the connection module, producing three
 * lists that nest into one another: released versions, the kinds of change of one version and the
 * notes of one version and kind. Each query runs on the connection looked up by banco at call time
 * and hands its rows over as Linhas through lerLinhas. registro maps any row of the three lists
 * into a NotaHistorico by column name.
 */
#include "maintenance/DmHistoricoModificacoes.h"

#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <QSqlRecord>

// A fresh lookup on every call means a connection closed by the connection module is seen here as
// closed, and every list fails with a DatabaseError instead of querying it.
QSqlDatabase TDmHistoricoModificacoes::banco()
{
    // The history file may have failed to open at start-up; its readers fail when they query.
    QSqlDatabase db = DmCnxMain().cnxBaseAuxiliar();
    if (!db.isOpen())
        throw DatabaseError(QStringLiteral("O banco de dados do histórico de versões não está disponível."));
    return db;
}

// The description and title columns are identical; a version without a release date reads as its
// description followed by " - " and nothing. Only versions with at least one note marked
// IND_LIBERADA = 'S' appear, and the version code breaks ties between versions released the same
// day.
Linhas TDmHistoricoModificacoes::MostraVersao() const
{
    // The release date is written as the program shows dates; a note without one shows none.
    return lerLinhas(Sql::run(
        banco(),
        QStringLiteral(
            "SELECT DISTINCT"
            "       VS.COD_VERSAO,"
            "       (V.DSC_VERSAO || ' - ' || coalesce(strftime('%d/%m/%Y', VS.DAT_LIBERACAO), '')) AS DSC_VERSAO,"
            "       (V.DSC_VERSAO || ' - ' || coalesce(strftime('%d/%m/%Y', VS.DAT_LIBERACAO), '')) AS TITULO,"
            "       VS.DAT_LIBERACAO AS DATA,"
            "       '' AS DSC_DESCRICAO"
            "  FROM VERSAO_SISTEMA VS,"
            "       VERSOES V"
            " WHERE VS.IND_LIBERADA = 'S'"
            "   AND VS.COD_VERSAO = V.COD_VERSAO"
            " ORDER BY VS.DAT_LIBERACAO DESC, VS.COD_VERSAO DESC")));
}

// DISTINCT collapses the several released notes of one kind into a single row per kind for this
// version.
Linhas TDmHistoricoModificacoes::MostraTipoMudanca(qint64 codVersao) const
{
    return lerLinhas(Sql::run(banco(),
                              QStringLiteral("SELECT DISTINCT"
                                             "       TM.DSC_TIPMODIFICACAO AS TITULO,"
                                             "       '' AS DSC_DESCRICAO,"
                                             "       VS.COD_VERSAO,"
                                             "       VS.COD_TIPO"
                                             "  FROM VERSAO_SISTEMA VS,"
                                             "       TIPO_MODIFICACAO TM"
                                             " WHERE VS.COD_VERSAO = :COD_VERSAO"
                                             "   AND VS.IND_LIBERADA = 'S'"
                                             "   AND VS.COD_TIPO = TM.COD_TIPO"
                                             " ORDER BY TM.DSC_TIPMODIFICACAO COLLATE PTBR"),
                              {{QStringLiteral(":COD_VERSAO"), codVersao}}));
}

// Only released notes of the given version and kind are listed, sorted by title with the PTBR
// collation.
Linhas TDmHistoricoModificacoes::MostraMudanca(qint64 codVersao, qint64 codTipo) const
{
    return lerLinhas(Sql::run(banco(),
                              QStringLiteral("SELECT VS.NOM_TITULO AS TITULO,"
                                             "       VS.TXT_DESCRICAO AS DSC_DESCRICAO,"
                                             "       VS.COD_VERSAO,"
                                             "       TM.DSC_TIPMODIFICACAO AS NOM_TIPO"
                                             "  FROM VERSAO_SISTEMA VS,"
                                             "       TIPO_MODIFICACAO TM"
                                             " WHERE VS.COD_VERSAO = :COD_VERSAO"
                                             "   AND VS.COD_TIPO = :COD_TIPO"
                                             "   AND VS.IND_LIBERADA = 'S'"
                                             "   AND VS.COD_TIPO = TM.COD_TIPO"
                                             " ORDER BY VS.NOM_TITULO COLLATE PTBR"),
                              {{QStringLiteral(":COD_VERSAO"), codVersao}, {QStringLiteral(":COD_TIPO"), codTipo}}));
}

// A column missing from the list at hand comes back as an invalid value, so it reads as 0 or an
// empty string; version rows give codTipo 0, and kind rows give an empty dscVersao.
NotaHistorico TDmHistoricoModificacoes::registro(const QSqlRecord& linha)
{
    NotaHistorico n;
    n.codVersao = linha.value(QStringLiteral("COD_VERSAO")).toLongLong();
    n.codTipo = linha.value(QStringLiteral("COD_TIPO")).toLongLong();
    n.dscVersao = linha.value(QStringLiteral("DSC_VERSAO")).toString();
    n.titulo = linha.value(QStringLiteral("TITULO")).toString();
    n.descricao = linha.value(QStringLiteral("DSC_DESCRICAO")).toString();
    return n;
}
