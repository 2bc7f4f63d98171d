#pragma once

#include <QList>
#include <QString>

// A message an edit step of the phonogram window answers for the window to
// show: a warning, or the error of a database that refused.
struct AvisoFonograma
{
    enum class Tipo { Aviso, Erro };
    Tipo tipo = Tipo::Aviso;
    QString titulo;
    QString texto;

    static AvisoFonograma aviso(const QString& titulo, const QString& texto) { return {Tipo::Aviso, titulo, texto}; }
    static AvisoFonograma erro(const QString& titulo, const QString& texto) { return {Tipo::Erro, titulo, texto}; }
};

// Shows `avisos` in their order through Dialogs.
void mostraAvisos(const QList<AvisoFonograma>& avisos);
// Puts `pergunta` (its caption and text) to the user; true for Yes.
bool pergunta(const AvisoFonograma& pergunta);
