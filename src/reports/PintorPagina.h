#pragma once

#include "Pagina.h"

#include <QFont>
#include <QStringList>

class QPainter;

// Paints the page model on any QPainter (screen, printer, PDF) and measures
// the texts the layout places, so layout and painting agree.
namespace PintorPagina {

// The Qt font of `fonte` for a device of `pixelsPorMm` pixels per millimetre.
QFont fonteQt(const Fonte& fonte, double pixelsPorMm);

// Width of `texto` in millimetres.
double largura(const QString& texto, const Fonte& fonte);
// Height of one line in millimetres.
double alturaLinha(const Fonte& fonte);
// `texto` broken at blanks (and within a word too long for it) into lines no
// wider than `larguraMm`; an empty text gives one empty line.
QStringList quebra(const QString& texto, const Fonte& fonte, double larguraMm);

// Paints `pagina`, of `tamanho` millimetres, into `destino` (device pixels).
void pinta(QPainter& painter, const Pagina& pagina, const QSizeF& tamanho, const QRectF& destino);

// Writes the whole document as an A4 PDF with its title and creator; the file
// is replaced only when the whole document was written. False with the reason
// in `erro`.
bool gravaPdf(const DocumentoRelatorio& documento, const QString& arquivo, QString* erro);

} // namespace PintorPagina
