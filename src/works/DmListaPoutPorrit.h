#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the medley picker.
class TdmListaPoutPorrit : public ModuloDados
{
public:
    enum Filtro { PorNome = 1, PorCodigo = 2, Todos = 3 };

    explicit TdmListaPoutPorrit(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // id_poutporrit, nome, cod_poutporrit of the live medleys, by name.
    // PorNome: names containing the text; PorCodigo: that code (a text that
    // is no decimal integer finds nothing); any other value: all.
    Linhas MostraObra(int iFiltro, const QString& cFiltro);
    // The medley of a row of MostraObra.
    static int idPoutPorrit(const QSqlRecord& linha);
};
