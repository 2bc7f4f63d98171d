#include "core/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// One line of the file as stored: its bytes and the end that followed them
// ("\r\n", "\n" or nothing on a last line without one). Lines the program
// does not change are written back exactly so.
struct Line
{
    QByteArray bytes;
    QByteArray end;
    QString text;
};

// UTF-8 when the bytes are UTF-8; otherwise the file was written by a
// Windows program in its ANSI code page, read as Latin-1.
QString decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<Line> readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray content = file.readAll();
    QList<Line> lines;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype newline = content.indexOf('\n', start);
        Line line;
        if (newline < 0) {
            line.bytes = content.mid(start);
            start = content.size();
        } else {
            qsizetype stop = newline;
            if (stop > start && content.at(stop - 1) == '\r')
                --stop;
            line.bytes = content.mid(start, stop - start);
            line.end = content.mid(stop, newline + 1 - stop);
            start = newline + 1;
        }
        line.text = decode(line.bytes);
        lines.append(line);
    }
    return lines;
}

Line newLine(const QString& text, const QByteArray& end)
{
    return {text.toUtf8(), end, text};
}

// Name of the section a "[name]" line opens, or a null string for other lines.
QString sectionOf(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
        return trimmed.mid(1, trimmed.size() - 2).trimmed();
    return {};
}

bool isKeyLine(const QString& line, const QString& key, QString* value)
{
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return false;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0 || trimmed.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value) {
        *value = trimmed.mid(equals + 1).trimmed();
        // Quotes around the whole value only delimit it, as Windows reads them.
        if (value->size() >= 2 && (value->front() == u'"' || value->front() == u'\'') &&
            value->back() == value->front())
            *value = value->mid(1, value->size() - 2);
    }
    return true;
}

} // namespace

bool IniFile::exists() const
{
    return QFileInfo(m_path).isFile();
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    bool inSection = false;
    for (const Line& line : readLines(m_path)) {
        if (const QString name = sectionOf(line.text); !name.isNull()) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString found;
        if (inSection && isKeyLine(line.text, key, &found))
            return found;
    }
    return defaultValue;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    QList<Line> lines = readLines(m_path);
    // Lines the program adds end as the file's lines do.
    const QByteArray end = !lines.isEmpty() && !lines.first().end.isEmpty() ? lines.first().end : QByteArray("\n");
    if (!lines.isEmpty() && lines.last().end.isEmpty())
        lines.last().end = end;
    const QString entry = key + QLatin1Char('=') + value;

    qsizetype sectionStart = -1;
    qsizetype sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString name = sectionOf(lines[i].text);
        if (name.isNull())
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (name.compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i;
    }

    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().text.trimmed().isEmpty())
            lines.append(newLine(QString(), end));
        lines.append(newLine(QLatin1Char('[') + section + QLatin1Char(']'), end));
        lines.append(newLine(entry, end));
    } else {
        bool replaced = false;
        for (qsizetype i = sectionStart + 1; i < sectionEnd && !replaced; ++i) {
            if (isKeyLine(lines[i].text, key, nullptr)) {
                lines[i] = newLine(entry, lines[i].end);
                replaced = true;
            }
        }
        if (!replaced) {
            // Keep blank lines that separate sections after the new key.
            qsizetype insertAt = sectionEnd;
            while (insertAt > sectionStart + 1 && lines[insertAt - 1].text.trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, newLine(entry, end));
        }
    }

    QByteArray content;
    for (const Line& line : lines)
        content += line.bytes + line.end;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(content);
    return file.commit();
}
