#pragma once

#include <QString>
#include <functional>

// Databases of the Windows releases are Access (Jet) files under the same
// names. The connection module tells them by their header and hands them to
// the conversion the program registered; the conversion lives in a later
// layer (and shows a window in the desktop program).
namespace BancoJet {

// The file starts with a Jet 3 or Jet 4 header ("Standard Jet DB" at byte 4).
bool ehJet(const QString& arquivo);

enum class Papel { Principal, Consulta };

// Converts the Jet file in place, or throws (DatabaseError, or SilentAbort
// after showing its own message); the file is then left as it was.
using Conversor = std::function<void(const QString& arquivo, Papel papel)>;

void registraConversor(Conversor conversor);
const Conversor& conversor();

} // namespace BancoJet
