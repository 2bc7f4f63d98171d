#pragma once

#include "store/SqlScript.h"

#include <QSqlDatabase>
#include <QString>

// The holder categories as the lookup database ships them, read from the seed
// script itself: test data cannot drift from the ids, codes and pools users get.
namespace CategoriasSemente {

inline QString script()
{
    return QString::fromUtf8(TUVRA_SEMENTE_CATEGORIAS);
}

// Inserts every category of the script; the table must not hold them yet.
inline void insere(const QSqlDatabase& db)
{
    SqlScript::executar(db, script());
}

} // namespace CategoriasSemente
