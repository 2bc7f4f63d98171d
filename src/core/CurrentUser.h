#pragma once

#include <QString>

// Login name of the user running the program, stamped on every saved row.
class CurrentUser
{
public:
    static QString name();

    // Tests set a fixed name; an empty string restores the system's.
    static void setOverride(const QString& name);
};
