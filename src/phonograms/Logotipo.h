#pragma once

#include <QString>

// The producer's logo, "logo.bmp" in the data folder (the folder of
// isrc_db.mdb): the program's own folder is not writable on an installed
// system. The parameters window replaces it; the reports print it.
namespace Logotipo {

// Full path of logo.bmp; empty when the data folder is unknown.
QString caminho();
bool existe();

// Puts a copy of `origem` in place of the logo. The copy is made beside it
// and then renamed over it, so a failed copy leaves the old logo as it was.
// False with the reason in `erro`.
bool substitui(const QString& origem, QString* erro);

// Removes the logo; true when none is left.
bool remove();

} // namespace Logotipo
