#include "core/CurrentUser.h"

#include <pwd.h>
#include <unistd.h>

namespace {
QString overrideName;

QString systemLoginName()
{
    // The password database is authoritative; $USER can be changed by anyone.
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name).trimmed();
    return qEnvironmentVariable("USER").trimmed();
}
} // namespace

QString CurrentUser::name()
{
    if (!overrideName.isEmpty())
        return overrideName;
    // Every stamp asks; the login does not change while the program runs.
    static const QString login = systemLoginName();
    return login;
}

void CurrentUser::setOverride(const QString& name)
{
    overrideName = name;
}
