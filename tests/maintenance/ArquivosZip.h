#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Archives made by hand for the restore tests, and a look inside the ones the program writes.
namespace ArquivosZip {

using Entrada = QPair<QString, QByteArray>;

// A ZIP file at `caminho` holding `entradas` (name, content) as given, names unchecked.
void grava(const QString& caminho, const QList<Entrada>& entradas);
// Names of the entries of a ZIP file, in archive order.
QStringList nomes(const QString& caminho);
// Compression method of every entry is Deflate.
bool tudoDeflate(const QString& caminho);

} // namespace ArquivosZip
