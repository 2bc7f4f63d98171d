#pragma once

#include <QString>
#include <QStringList>

// Reads PDFs back with poppler-utils, as a user's viewer would.
namespace Pdf {

// False when pdftotext/pdfinfo are not installed (the test then skips).
bool ferramentasPresentes();
// The text in content order (pdftotext -raw); pages separated by a form feed.
QString texto(const QString& arquivo);
// "Title", "Creator", "Pages"... as pdfinfo prints them.
QString info(const QString& arquivo, const QString& campo);
// Number of images the PDF holds (pdfimages -list).
int imagens(const QString& arquivo);
// Words of `texto`, for comparisons that ignore how blanks were laid out.
QStringList palavras(const QString& texto);

} // namespace Pdf
