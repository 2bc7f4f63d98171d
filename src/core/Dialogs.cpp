/*
 * Holds the installed Dialogs behind a static pointer that starts at a private silent
 * implementation, so anything asked before install is swallowed and answered No.
 */
#include "core/Dialogs.h"

namespace {

// Answers "No" and cancels every file dialog: nothing happens unseen.
class SilentDialogs final : public Dialogs
{
public:
    void message(const QString&, const QString&, Icon) override {}
    bool question(const QString&, const QString&) override { return false; }
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }
};

SilentDialogs silentDialogs;
Dialogs* installed = &silentDialogs;

} // namespace

Dialogs& Dialogs::instance()
{
    return *installed;
}

Dialogs* Dialogs::install(Dialogs* dialogs)
{
    // The silent default is reported as nullptr, which install accepts back to restore it.
    Dialogs* previous = installed == &silentDialogs ? nullptr : installed;
    installed = dialogs ? dialogs : &silentDialogs;
    return previous;
}
