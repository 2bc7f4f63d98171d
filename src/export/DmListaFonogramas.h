#pragma once

#include "core/Linhas.h"
#include "core/ModuloDados.h"

#include <QString>

// Data module of the phonogram picker: live, saved phonograms (those being
// edited carry negative ids and are left out), with their work's title or
// their medley's name.
class TdmListaFonogramas : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    enum Filtro { PorTitulo = 0, PorCodGra = 1, PorIsrc = 2, Todos = 3 };

    // id_fonograma, cod_gra, cod_ISRC, Titulo. Title containing the text (by
    // title), GRA code or ISRC starting with it (by code, ISRC descending), or
    // every phonogram by ISRC descending.
    Linhas MostraFonograma(int iFiltro, const QString& sFiltro);
    // The ISRC of a row of MostraFonograma.
    static QString codIsrc(const QSqlRecord& linha);
};
