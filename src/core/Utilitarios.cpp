/*
 * Implements the shared text helpers, the taxpayer-number checks and the display masks declared in
 * the header. Private helpers do the character work: ASCII digit and capital-letter tests, a digit
 * value taken as the character code minus '0', and a mask filler. The checks and the masks are
 * built from those helpers. The padding functions reuse Esquerda and Direita, so a width of zero
 * or less gives an empty text.
 */
#include "core/Utilitarios.h"

#include "core/CurrentUser.h"

#include <QDir>
#include <array>
#include <cmath>

namespace {

bool digitoAscii(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool letraMaiusculaAscii(QChar c)
{
    return c >= u'A' && c <= u'Z';
}

int valorDigito(QChar c)
{
    // For a capital letter this gives its code minus 48, which ValidaCNPJ relies on: 'A' (65)
    // counts as 17.
    return c.unicode() - u'0';
}

bool somenteDigitos(const QString& texto)
{
    for (const QChar c : texto) {
        if (!digitoAscii(c))
            return false;
    }
    return true;
}

// Precondition: `dados` holds at least as many characters as the mask has '9' and 'a' positions.
// The callers pad to 11 or 14 characters for this reason.
QString aplicaMascara(const QString& mascara, const QString& dados)
{
    // '9' and 'a' take the next data character; anything else is a literal.
    QString resultado;
    int i = 0;
    for (const QChar m : mascara) {
        if (m == u'9' || m == u'a')
            resultado += dados.at(i++);
        else
            resultado += m;
    }
    return resultado;
}

} // namespace

QString RetornaUsuario()
{
    return CurrentUser::name();
}

QString ZerosEsquerda(qint64 valor, int largura)
{
    // The absolute value is taken in unsigned arithmetic, so the most negative qint64 does not
    // overflow. Example: -5 with width 4 gives "5", padded to "005", then "-005".
    const quint64 absoluto = valor < 0 ? quint64(0) - quint64(valor) : quint64(valor);
    const QString digitos = QString::number(absoluto);
    if (valor < 0)
        return QLatin1Char('-') + digitos.rightJustified(largura - 1, u'0');
    return digitos.rightJustified(largura, u'0');
}

QString Esquerda(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.left(n);
}

QString Direita(const QString& texto, int n)
{
    return n <= 0 ? QString() : texto.right(n);
}

QString PreencheEsquerda(const QString& texto, QChar preenchimento, int largura)
{
    // rightJustified does not cut, so Direita does the cutting. Example: "12345" at width 3 stays
    // "12345" and becomes "345".
    return Direita(texto.rightJustified(largura, preenchimento), largura);
}

QString PreencheDireita(const QString& texto, QChar preenchimento, int largura)
{
    return Esquerda(texto.leftJustified(largura, preenchimento), largura);
}

QString IncluiBarra(const QString& caminho)
{
    const QChar separador = QDir::separator();
    return caminho.endsWith(separador) ? caminho : caminho + separador;
}

int Modulo11(double numero)
{
    // Remainder from the truncated quotient. Example: 25 leaves 3, so the result is 8.
    const double resto = numero - std::trunc(numero / 11.0) * 11.0;
    if (resto == 0.0 || resto == 1.0)
        return 0;
    return 11 - static_cast<int>(resto);
}

bool ValidaCPF(const QString& texto)
{
    QString cpf = texto.trimmed();
    if (cpf.size() == 14) {
        // Only the mask's shape counts as a masked CPF, so a bare CNPJ is not read as one.
        if (cpf.at(3) != u'.' || cpf.at(7) != u'.' || cpf.at(11) != u'-')
            return false;
        // Keeps only the digit groups of the mask, giving eleven characters.
        cpf = cpf.mid(0, 3) + cpf.mid(4, 3) + cpf.mid(8, 3) + cpf.mid(12, 2);
    }
    if (cpf.size() != 11 || !somenteDigitos(cpf))
        return false;

    QString base = cpf.left(9);
    // First pass: the nine digits weighted 10..2 give the first check digit, which is appended.
    // Second pass: the ten digits weighted 11..2 give the second. A remainder below 2 gives 0.
    for (int passo = 0; passo < 2; ++passo) {
        const int tamanho = int(base.size());
        int soma = 0;
        for (int i = 0; i < tamanho; ++i)
            soma += valorDigito(base.at(i)) * (tamanho + 1 - i);
        const int resto = soma % 11;
        base += QString::number(resto < 2 ? 0 : 11 - resto);
    }
    return cpf.mid(9, 2) == base.mid(9, 2);
}

bool ValidaCNPJ(const QString& texto)
{
    QString cnpj = texto.trimmed();
    // Separators are removed wherever they sit, so only the count of the remaining characters
    // decides the shape.
    cnpj.remove(u'.').remove(u'/').remove(u'-');
    if (cnpj.size() != 14)
        return false;
    for (int i = 0; i < 12; ++i) {
        if (!digitoAscii(cnpj.at(i)) && !letraMaiusculaAscii(cnpj.at(i)))
            return false;
    }
    if (!digitoAscii(cnpj.at(12)) || !digitoAscii(cnpj.at(13)))
        return false;
    if (cnpj.count(u'0') == cnpj.size())
        return false;

    // Letters count by their character code minus 48, as digits do.
    static constexpr std::array<int, 12> pesos1{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr std::array<int, 13> pesos2{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    double soma1 = 0;
    double soma2 = 0;
    for (int i = 0; i < 12; ++i) {
        soma1 += pesos1[i] * valorDigito(cnpj.at(i));
        soma2 += pesos2[i] * valorDigito(cnpj.at(i));
    }
    // The first check digit then takes the last weight, 2, in the second sum.
    const int k1 = Modulo11(soma1);
    soma2 += pesos2[12] * k1;
    const int k2 = Modulo11(soma2);
    return valorDigito(cnpj.at(12)) == k1 && valorDigito(cnpj.at(13)) == k2;
}

bool ValidaCAE(const QString& texto)
{
    const QString cae = texto.trimmed();
    // At least seven characters are needed. Characters 8-9 are the check number, and anything
    // after them is ignored. A text of exactly seven characters fails on the empty check number.
    if (cae.size() <= 6)
        return false;
    const QString base = cae.left(7);
    const QString verificador = cae.mid(7, 2);
    if (verificador.isEmpty() || !somenteDigitos(base) || !somenteDigitos(verificador))
        return false;

    int soma = 0;
    for (int i = 0; i < 7; ++i)
        soma += (8 - i) * valorDigito(base.at(i));
    const int resto = soma % 101;
    const int esperado = resto < 2 ? 0 : 101 - resto;
    return verificador.toInt() == esperado;
}

QString MascaraCPF(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    QString digitos;
    for (const QChar c : texto) {
        if (digitoAscii(c))
            digitos += c;
    }
    // Non-digits are dropped, then the text is left-padded with zeros and its first 11 are kept.
    // Example: "123" gives 000.000.001-23.
    return aplicaMascara(QStringLiteral("999.999.999-99"), digitos.rightJustified(11, u'0').left(11));
}

QString MascaraCNPJ(const QString& texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    QString dados;
    for (const QChar c : texto) {
        // Keeps ASCII letters and digits, lower case included, and drops separators and any other
        // character.
        if (c.isLetterOrNumber() && c.unicode() < 128)
            dados += c;
    }
    dados = dados.rightJustified(14, u'0').left(14);
    // The check digits are digits only; anything else there shows as the blank '_'.
    for (int i = 12; i < 14; ++i) {
        if (!digitoAscii(dados.at(i)))
            dados[i] = u'_';
    }
    return aplicaMascara(QStringLiteral("aa.aaa.aaa/aaaa-99"), dados);
}

QString MascaraCPFCNPJ(const QString& texto, const QString& tipoPessoa)
{
    // The comparison is exact and case-sensitive, so "f" returns the text unchanged.
    if (tipoPessoa == u"F")
        return MascaraCPF(texto);
    if (tipoPessoa == u"J")
        return MascaraCNPJ(texto);
    return texto;
}

QString RemoveQuebraLinha(const QString& texto)
{
    QString resultado = texto;
    // Other whitespace, such as spaces, is kept.
    resultado.remove(u'\t').remove(u'\n').remove(u'\r');
    return resultado;
}
