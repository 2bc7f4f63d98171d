#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the work search ("Cadastro de Obras"): live works by code,
// title or holder, and the holders of one work. Every filter is bound.
class TDmObra : public ModuloDados
{
public:
    explicit TDmObra(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    enum Tipo { Codigo = 0, Titulo = 1, Todas = 2, Titular = 3 };

    // id_obra, cod_obra, titulo_original and tip_iag ("TOTAL", "PARCIAL" or,
    // for anything else, "NÃO"). Codigo: sFiltro is the work code; Titulo: the
    // title contains sFiltro ('%' and '_' act as wildcards); Titular: sFiltro
    // is an id_titular, and a work where the holder has two categories is
    // listed twice. A code that is not a number finds nothing. Ordered by
    // title (by code for Codigo). Throws DatabaseError.
    Linhas MostraDados(const QString& sFiltro, int iTipo);
    // The work of a row of MostraDados.
    static int idObra(const QSqlRecord& linha);
    // pct_autoral, nome_razao, desc_categoria, pseudonimo of the work's live holder rows.
    Linhas MostraAutores(int iId);
};
