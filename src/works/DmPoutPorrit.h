#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the medley search: live medleys by code or by part of the name.
class TDmPoutPorrit : public ModuloDados
{
public:
    enum Tipo { PorCodigo = 0, PorNome = 1, Todos = 2 };

    explicit TDmPoutPorrit(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // id_poutporrit, cod_poutporrit, nome, cod_IWC. PorCodigo: the medley with
    // that code, by code (a text that is no decimal integer finds nothing);
    // PorNome: names containing the text, by name; any other value: all, by name.
    Linhas MostraDados(const QString& sFiltro, int iTipo);
    // The medley of a row of MostraDados.
    static int idPoutPorrit(const QSqlRecord& linha);
};
