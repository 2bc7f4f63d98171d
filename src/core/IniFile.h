#pragma once

#include <QString>

// A plain INI file read and written one value at a time. Section and key
// names match without regard to case, as Windows INI files do; quotes around
// a whole value are dropped. A write changes only the line of its key (or
// adds it): every other line keeps its bytes and line end, so a file written
// on Windows in its ANSI code page stays so. Lines that are not UTF-8 read as
// Latin-1.
class IniFile
{
public:
    explicit IniFile(QString path) : m_path(std::move(path)) {}

    const QString& path() const { return m_path; }
    bool exists() const;

    QString value(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // Replaces the file whole (write to a temporary file, then rename); false when that fails.
    bool setValue(const QString& section, const QString& key, const QString& value);

private:
    QString m_path;
};
