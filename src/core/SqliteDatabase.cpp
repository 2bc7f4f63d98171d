#include "core/SqliteDatabase.h"

#include <QCollator>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QVarLengthArray>
#include <QVariant>
#include <algorithm>
#include <cstring>
#include <link.h>
#include <sqlite3.h>
#include <string_view>

namespace {

QString textArgument(sqlite3_value* value)
{
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    return QString::fromUtf8(bytes, sqlite3_value_bytes(value));
}

void resultText(sqlite3_context* context, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(context, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, textArgument(argv[0]).toUpper());
}

void lowerFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, textArgument(argv[0]).toLower());
}

// A text argument as case-folded code points. Names fit the inline buffer, so
// matching a row allocates nothing.
using Folded = QVarLengthArray<char32_t, 256>;

// '%' matches any run, '_' one character, `escape` makes the next one literal
// (a trailing escape matches nothing). Greedy, going back only to the last '%'
// seen: a later '%' can absorb whatever an earlier one could, so trying the
// earlier ones again never finds a match the last one misses. Time is thus
// bounded by the lengths' product, whatever wildcards the pattern mixes.
bool likeMatches(const Folded& pattern, const Folded& text, char32_t escape, bool hasEscape)
{
    const auto isPercent = [&](qsizetype p) { return pattern[p] == U'%' && !(hasEscape && pattern[p] == escape); };
    // Where a '%' followed by a plain character can next resume: that character's next place in the text.
    const auto skipToLiteral = [&](qsizetype p, qsizetype t) {
        if (p < pattern.size() && pattern[p] != U'%' && pattern[p] != U'_' && !(hasEscape && pattern[p] == escape)) {
            while (t < text.size() && text[t] != pattern[p])
                ++t;
        }
        return t;
    };
    qsizetype p = 0;
    qsizetype t = 0;
    qsizetype afterPercent = -1; // pattern position after the last '%', -1 before any
    qsizetype resumeAt = 0;      // text position that '%' currently absorbs up to
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t c = pattern[p];
            if (isPercent(p)) {
                afterPercent = ++p;
                if (p == pattern.size())
                    return true;
                resumeAt = skipToLiteral(p, t);
                t = resumeAt;
                continue;
            }
            if (hasEscape && c == escape) {
                if (p + 1 < pattern.size() && pattern[p + 1] == text[t]) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == U'_' || c == text[t]) {
                ++p;
                ++t;
                continue;
            }
        }
        if (afterPercent < 0)
            return false;
        p = afterPercent;
        resumeAt = skipToLiteral(p, resumeAt + 1);
        t = resumeAt;
    }
    while (p < pattern.size() && isPercent(p))
        ++p;
    return p == pattern.size();
}

void foldText(sqlite3_value* value, Folded& folded)
{
    const auto* bytes = sqlite3_value_text(value);
    const int size = sqlite3_value_bytes(value);
    folded.clear();
    for (int i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            folded.append(lead >= 'A' && lead <= 'Z' ? char32_t(lead + ('a' - 'A')) : char32_t(lead));
            ++i;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (i + length > size)
            break;
        char32_t codePoint = lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        folded.append(QChar::toCaseFolded(codePoint));
        i += length;
    }
}

// A pattern as one statement uses it on every row, folded once. The usual
// search "%text%" with a plain ASCII text is also kept as lower-case bytes,
// looked for directly in each row's UTF-8 the way the built-in like() does,
// without decoding and folding the row.
struct CompiledPattern
{
    Folded pattern;
    char32_t escape = 0;
    bool hasEscape = false;
    QByteArray asciiInfix; // non-empty: the pattern is '%' + these bytes + '%'
};

CompiledPattern* compilePattern(sqlite3_value* value, char32_t escape, bool hasEscape)
{
    auto* compiled = new CompiledPattern;
    foldText(value, compiled->pattern);
    compiled->escape = escape;
    compiled->hasEscape = hasEscape;
    const Folded& p = compiled->pattern;
    if (p.size() < 3 || p.front() != U'%' || p.back() != U'%' ||
        (hasEscape && (p.front() == escape || p.back() == escape)))
        return compiled;
    QByteArray infix;
    for (qsizetype i = 1; i + 1 < p.size(); ++i) {
        const char32_t c = p[i];
        if (c >= 0x80 || c == U'%' || c == U'_' || (hasEscape && c == escape))
            return compiled;
        infix.append(char(c));
    }
    compiled->asciiInfix = infix;
    return compiled;
}

// Whether the UTF-8 `text` holds `needle` (ASCII, lower case) ignoring the
// case of ASCII letters. Bytes of other characters never equal an ASCII byte,
// so a match found is a match; only the two characters outside ASCII whose
// case fold is an ASCII letter could make one this scan misses, and then the
// answer is left to the full comparison.
enum class Infix { Found, Absent, Undecided };

Infix findAsciiInfix(const unsigned char* text, int size, const QByteArray& needle)
{
    const auto fold = [](unsigned char b) { return b >= 'A' && b <= 'Z' ? static_cast<unsigned char>(b | 0x20) : b; };
    const int length = static_cast<int>(needle.size());
    const auto* n = reinterpret_cast<const unsigned char*>(needle.constData());
    bool beyondAscii = false;
    for (int i = 0; i + length <= size; ++i) {
        const unsigned char b = text[i];
        beyondAscii = beyondAscii || b >= 0x80;
        if (fold(b) != n[0])
            continue;
        int j = 1;
        while (j < length && fold(text[i + j]) == n[j])
            ++j;
        if (j == length)
            return Infix::Found;
    }
    if (!beyondAscii) {
        for (int i = std::max(0, size - length); i < size; ++i)
            beyondAscii = beyondAscii || text[i] >= 0x80;
    }
    if (!beyondAscii)
        return Infix::Absent;
    // U+017F LATIN SMALL LETTER LONG S folds to 's', U+212A KELVIN SIGN to 'k'.
    const char* t = reinterpret_cast<const char*>(text);
    const std::string_view view(t, static_cast<std::size_t>(size));
    if (view.find("\xC5\xBF") != std::string_view::npos || view.find("\xE2\x84\xAA") != std::string_view::npos)
        return Infix::Undecided;
    return Infix::Absent;
}

void deleteCompiledPattern(void* compiled)
{
    delete static_cast<CompiledPattern*>(compiled);
}

// like(pattern, text [, escape]): what "text LIKE pattern [ESCAPE e]" calls.
// The pattern is compiled once per statement and kept by SQLite as long as
// it stays the same.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    char32_t escape = 0;
    if (argc == 3) {
        Folded folded;
        foldText(argv[2], folded);
        if (folded.size() != 1)
            return sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
        escape = folded.front();
    }
    const bool hasEscape = argc == 3;
    auto* compiled = static_cast<CompiledPattern*>(sqlite3_get_auxdata(context, 0));
    const bool kept = compiled && compiled->hasEscape == hasEscape && compiled->escape == escape;
    if (!kept)
        compiled = compilePattern(argv[0], escape, hasEscape);

    bool matches = false;
    Infix infix = Infix::Undecided;
    if (!compiled->asciiInfix.isEmpty())
        infix = findAsciiInfix(sqlite3_value_text(argv[1]), sqlite3_value_bytes(argv[1]), compiled->asciiInfix);
    if (infix == Infix::Undecided) {
        Folded text;
        foldText(argv[1], text);
        matches = likeMatches(compiled->pattern, text, escape, hasEscape);
    } else {
        matches = infix == Infix::Found;
    }
    sqlite3_result_int(context, matches ? 1 : 0);
    // Last: SQLite may free the pattern before this returns.
    if (!kept)
        sqlite3_set_auxdata(context, 0, compiled, deleteCompiledPattern);
}

int ptbrCompare(void* collator, int length1, const void* text1, int length2, const void* text2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(text1), length1);
    const QString b = QString::fromUtf8(static_cast<const char*>(text2), length2);
    const int order = static_cast<QCollator*>(collator)->compare(a, b);
    // Equal under the collator is not equal as text: fall back to the code points so ordering is total.
    return order != 0 ? order : a.compare(b);
}

void deleteCollator(void* collator)
{
    delete static_cast<QCollator*>(collator);
}

int countLoadedSqliteLibraries()
{
    int count = 0;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            if (info->dlpi_name && std::strstr(info->dlpi_name, "libsqlite3.so"))
                ++*static_cast<int*>(data);
            return 0;
        },
        &count);
    return count;
}

// The handle is only safe to use with our sqlite3 functions when the QSQLITE
// driver runs on the very library we link: one copy loaded, same build.
bool sameLibraryAsDriver(const QSqlDatabase& db, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT sqlite_source_id()")) || !query.next()) {
        *error = query.lastError().text();
        return false;
    }
    const QString driverBuild = query.value(0).toString();
    if (driverBuild != QString::fromLatin1(sqlite3_sourceid()) || countLoadedSqliteLibraries() != 1) {
        *error = QStringLiteral("O driver QSQLITE usa outra biblioteca SQLite (%1) que a do programa (%2).")
                     .arg(driverBuild, QString::fromLatin1(sqlite3_sourceid()));
        return false;
    }
    return true;
}

sqlite3* nativeHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool registerHelpers(sqlite3* handle)
{
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    auto* collator = new QCollator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator->setCaseSensitivity(Qt::CaseInsensitive);
    collator->setNumericMode(true);
    return sqlite3_create_function(handle, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(handle, "lower", 1, flags, nullptr, lowerFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(handle, "PTBR", SQLITE_UTF8, collator, ptbrCompare, deleteCollator) == SQLITE_OK;
}

// SQLITE_BUSY or SQLITE_LOCKED, extended codes included.
bool emUso(const QSqlError& erro)
{
    bool ok = false;
    const int codigo = erro.nativeErrorCode().toInt(&ok) & 0xFF;
    return ok && (codigo == SQLITE_BUSY || codigo == SQLITE_LOCKED);
}

QSqlDatabase fail(const QString& connectionName, QString* error, const QString& text)
{
    if (error)
        *error = text;
    SqliteDatabase::close(connectionName);
    return {};
}

} // namespace

QSqlDatabase SqliteDatabase::open(const QString& connectionName, const QString& path, Criacao criacao, QString* error)
{
    if (criacao == Criacao::ArquivoDeveExistir && !QFileInfo(path).isFile())
        return fail(connectionName, error, QStringLiteral("Banco de dados não encontrado: %1").arg(path));

    close(connectionName);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setDatabaseName(path);
    if (!db.open())
        return fail(connectionName, error,
                    QStringLiteral("Não foi possível abrir o banco de dados %1: %2").arg(path, db.lastError().text()));

    QString problem;
    if (!sameLibraryAsDriver(db, &problem))
        return fail(connectionName, error, problem);
    sqlite3* handle = nativeHandle(db);
    if (!handle || !registerHelpers(handle))
        return fail(connectionName, error, QStringLiteral("Não foi possível preparar a conexão com %1.").arg(path));

    // SQLite opens any file lazily; reading the schema is what tells a database from other files.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        // A file another program holds locked is sound; saying otherwise could send the user to a backup.
        if (emUso(probe.lastError()))
            return fail(connectionName, error,
                        QStringLiteral("O banco de dados %1 está em uso por outro programa (%2). Feche-o e tente "
                                       "novamente.")
                            .arg(path, probe.lastError().text()));
        return fail(
            connectionName, error,
            QStringLiteral("O arquivo %1 não é um banco de dados válido: %2").arg(path, probe.lastError().text()));
    }
    return db;
}

void SqliteDatabase::close(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
