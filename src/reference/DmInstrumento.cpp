/*
 * Reads the live instrument groups and a group's instruments for display, with static helpers that
 * take the name and the withdrawal flag out of a returned row.
 */
#include "reference/DmInstrumento.h"

#include "core/Sql.h"

Linhas TDmInstrumento::MostraDados()
{
    // The id after the name keeps the order fixed when two groups share a name.
    return lerLinhas(Sql::run(
        db(), QStringLiteral("SELECT GI.*, CASE GI.ind_part_calc_musico_acomp WHEN 'S' THEN 'SIM' WHEN 'N' THEN 'NÃO'"
                             " ELSE NULL END AS ind_part_calc_musico_acomp_aux"
                             " FROM ISRC_grupo_instrumento_tb GI WHERE GI.is_deleted = 0"
                             " ORDER BY GI.nome COLLATE PTBR, GI.id_grupo_instrumento")));
}

// The group id is bound as a parameter. Withdrawn instruments are not filtered out, unlike the
// groups of MostraDados.
Linhas TDmInstrumento::MostraInstrumentos(int iId)
{
    // A group id of 0 or less matches nothing, but the columns stay known.
    return lerLinhas(Sql::run(db(),
                              QStringLiteral("SELECT * FROM ISRC_instrumento_tb WHERE id_grupo_instrumento = :id"
                                             " AND :positivo <> 0 ORDER BY nome COLLATE PTBR, id_instrumento"),
                              {{QStringLiteral(":id"), iId}, {QStringLiteral(":positivo"), iId > 0 ? 1 : 0}}));
}

QString TDmInstrumento::nome(const QSqlRecord& linha)
{
    return linha.value(QStringLiteral("nome")).toString();
}

bool TDmInstrumento::retirado(const QSqlRecord& linha)
{
    return Sql::isSet(linha.value(QStringLiteral("is_deleted")));
}
