#pragma once

#include <QString>
#include <functional>

class QFileDevice;

// The backup archive: a ZIP file (Deflate) that any zip tool reads.
namespace TCompacta {

// Share of the work done, 0 to 1; answering false cancels the operation.
using Progresso = std::function<bool(double fracao)>;

// Writes `destinoZip` (created or truncated) holding `arquivo` as its only
// entry, named `nomeEntrada`. False, with the reason in `erro`, on any failure.
bool compacta(const QString& arquivo, const QString& nomeEntrada, const QString& destinoZip, const Progresso& progresso,
              QString* erro);

// Copies the entry named exactly `nomeEntrada` (no folder part) of
// `arquivoZip` into `destino`, an open file. Every other entry is ignored. The
// entry's CRC and size are checked; false, with the reason in `erro`, when the
// archive is unreadable, the entry is missing or its data is damaged.
bool extraiEntrada(const QString& arquivoZip, const QString& nomeEntrada, QFileDevice& destino, QString* erro);

} // namespace TCompacta
