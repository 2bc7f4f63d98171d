#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the work picker ("Listagem de Obras"): live works with
// id_obra, cod_obra and titulo_original, ordered by title.
class TdmListaObras : public ModuloDados
{
public:
    explicit TdmListaObras(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    enum Filtro { PorTitulo = 1, PorCodigo = 2, Todas = 3 };

    // PorTitulo: the title contains cFiltro; PorCodigo: cod_obra is cFiltro
    // (a text that is no number finds nothing); otherwise every work.
    // Throws DatabaseError.
    Linhas MostraObra(int iFiltro, const QString& cFiltro);
    // The work of a row of MostraObra.
    static int idObra(const QSqlRecord& linha);
};
