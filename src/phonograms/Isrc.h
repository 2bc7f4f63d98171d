#pragma once

#include <QString>
#include <compare>
#include <optional>

// An International Standard Recording Code: country code (2 letters),
// registrant code (3 letters or digits), year of reference (2 digits) and
// designation code (5 digits). Stored as the 12 characters without
// separators, upper case; shown and typed as CC-RRR-YY-NNNNN.
class Isrc
{
public:
    static constexpr int tamanho = 12;
    static constexpr int maiorDesignacao = 99999;

    // Accepts the stored form and the hyphenated one, in any case, with blanks
    // around; anything else answers nothing.
    static std::optional<Isrc> parse(const QString& texto);

    // A code, or the start of one, as typed or shown: without the blanks,
    // hyphens and input-mask underscores, upper case. For searches and
    // look-ups of what the user typed; not a check (parse is).
    static QString limpa(const QString& texto);

    // The code the producer's prefix gives to designation `n`. The designation
    // keeps its rightmost five digits, so 100000 becomes 00000 as the counter
    // has always done. Fields are taken as given (upper-cased), not checked.
    static QString monta(const QString& pais, const QString& registrante, int anoBase, qint64 n);

    QString pais() const { return m_codigo.left(2); }
    QString registrante() const { return m_codigo.mid(2, 3); }
    QString ano() const { return m_codigo.mid(5, 2); }
    QString designacao() const { return m_codigo.mid(7, 5); }
    // Country, registrant and year: the part a year's designations are counted under.
    QString prefixo() const { return m_codigo.left(7); }

    // Stored form: BRABC2500001.
    const QString& codigo() const { return m_codigo; }
    // Shown form: BR-ABC-25-00001.
    QString formatado() const;

    friend bool operator==(const Isrc& a, const Isrc& b) = default;
    friend std::strong_ordering operator<=>(const Isrc& a, const Isrc& b)
    {
        const int c = QString::compare(a.m_codigo, b.m_codigo);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }

private:
    explicit Isrc(QString codigo) : m_codigo(std::move(codigo)) {}
    QString m_codigo;
};
