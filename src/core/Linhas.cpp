/*
 * Collects every row of a query, keeping its columns without values.
 */
#include "core/Linhas.h"

Linhas lerLinhas(QSqlQuery query)
{
    Linhas linhas;
    linhas.colunas = query.record();
    linhas.colunas.clearValues();
    while (query.next())
        linhas.registros.append(query.record());
    return linhas;
}
