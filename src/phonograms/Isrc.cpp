/*
 * Parses, cleans, builds and formats ISRC codes. parse is the strict check and limpa only
 * normalises what was typed. Every Isrc object comes from parse, so its 12 characters have already
 * passed the per-position test that the slicing accessors rely on.
 */
#include "phonograms/Isrc.h"

#include "core/Utilitarios.h"

namespace {

// Only ASCII A to Z counts, so accented or lower-case letters fail. parse upper-cases its input
// before it gets here.
bool letra(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

bool digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

std::optional<Isrc> Isrc::parse(const QString& texto)
{
    // Example: " br-abc-25-00001 " becomes "BR-ABC-25-00001", which is 15 characters long, so the
    // hyphen branch runs.
    QString codigo = texto.trimmed().toUpper();
    // Hyphens only where the shown form puts them: CC-RRR-YY-NNNNN.
    if (codigo.size() == tamanho + 3) {
        if (codigo.at(2) != u'-' || codigo.at(6) != u'-' || codigo.at(9) != u'-')
            return std::nullopt;
        // Every hyphen is removed, not only the three checked ones, so an extra hyphen shortens
        // the code below 12 and it is rejected just after.
        codigo.remove(u'-');
    }
    if (codigo.size() != tamanho)
        return std::nullopt;
    for (int i = 0; i < tamanho; ++i) {
        const QChar c = codigo.at(i);
        // Positions 0 and 1 must be letters, 2 to 4 letters or digits, and 5 to 11 digits,
        // matching the country, registrant, year and designation fields.
        const bool valido = i < 2 ? letra(c) : i < 5 ? letra(c) || digito(c) : digito(c);
        if (!valido)
            return std::nullopt;
    }
    return Isrc(codigo);
}

QString Isrc::limpa(const QString& texto)
{
    QString codigo;
    codigo.reserve(texto.size());
    // Blanks, hyphens and underscores are dropped anywhere in the text, and nothing else is
    // checked.
    for (const QChar c : texto)
        if (c != u'-' && c != u'_' && !c.isSpace())
            codigo.append(c);
    return codigo.toUpper();
}

QString Isrc::monta(const QString& pais, const QString& registrante, int anoBase, qint64 n)
{
    return pais.toUpper() + registrante.toUpper() + Direita(QString::number(anoBase), 2) +
           PreencheEsquerda(QString::number(n), u'0', 5);
}

QString Isrc::formatado() const
{
    // Inverse of the hyphenated form that parse accepts.
    return pais() + u'-' + registrante() + u'-' + ano() + u'-' + designacao();
}
