#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the phonogram search ("Cadastro de Fonogramas"): saved,
// live phonograms of works and of medleys together. Every filter is bound;
// '%' and '_' keep their wildcard meaning.
class TDmFonograma : public ModuloDados
{
public:
    explicit TDmFonograma(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    enum Tipo { Titulo = 0, CodGra = 1, CodIsrc = 2, Todos = 3 };

    // id_fonograma, cod_gra, cod_ISRC (as stored), Titulo (the work's title
    // or the medley's name) and tip_iag ("TOTAL", "PARCIAL" or "NÃO").
    // Titulo: the title contains sFiltro, by title; CodGra and CodIsrc: the
    // code starts with sFiltro, by GRA code or by descending ISRC; Todos: all,
    // by descending ISRC. Throws DatabaseError.
    Linhas MostraDados(const QString& sFiltro, int iTipo);
    // The key and the stored code of one of those rows.
    static int idFonograma(const QSqlRecord& linha);
    static QString codIsrc(const QSqlRecord& linha);
};
