#pragma once

class QCoreApplication;

// Qt's own texts (a text box's context menu, the file, print and
// command-line dialogs) in Brazilian Portuguese, from the translations
// installed with Qt. Without them the program carries on with Qt's English.
namespace Traducoes {

// Installs the translators on `app`, which owns them. True when Qt's base
// translation was found.
bool carregar(QCoreApplication& app);

} // namespace Traducoes
