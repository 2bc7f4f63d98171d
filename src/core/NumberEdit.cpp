/*
 * Numeric entry that keeps two forms. While focused, the text is the plain number being typed.
 * Without focus, m_valor and m_vazio hold the value and the text is that value written through the
 * parsed display format. Focus-in swaps the formatted text for the plain form; focus-out parses
 * the text back into the stored fields and redisplays it. valor and vazio read the live text while
 * focused and the stored fields otherwise.
 */
#include "core/NumberEdit.h"

#include <QFocusEvent>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <cmath>

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent)
{
    // The validator accepts an optional minus, digits, at most one locale decimal point and more
    // digits, e.g. "-12,5" in a Portuguese locale; partial text such as "-" or "12," also passes.
    const QString decimal = QRegularExpression::escape(QLocale().decimalPoint());
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("-?[0-9]*(") + decimal + QStringLiteral("[0-9]*)?")), this));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setDisplayFormat(QStringLiteral("0"));
}

void TNumberEdit::setDisplayFormat(const QString& formato)
{
    m_formato = formato;
    // Digits placeholders are '0' (always shown) and '#' (shown when needed); anything else is literal text.
    const qsizetype inicio = formato.indexOf(QRegularExpression(QStringLiteral("[#0,.]")));
    const qsizetype fim = formato.lastIndexOf(QRegularExpression(QStringLiteral("[#0,.]")));
    const QString numero = inicio < 0 ? QString() : formato.mid(inicio, fim - inicio + 1);
    m_prefixo = inicio < 0 ? formato : formato.left(inicio);
    m_sufixo = inicio < 0 ? QString() : formato.mid(fim + 1);
    m_agrupa = numero.contains(u',');
    const qsizetype ponto = numero.indexOf(u'.');
    const QString decimais = ponto < 0 ? QString() : numero.mid(ponto + 1);
    m_decimaisMin = int(decimais.count(u'0'));
    m_decimaisMax = int(decimais.count(u'0') + decimais.count(u'#'));
    // While focused, the text being typed is left alone.
    if (!hasFocus())
        mostra();
}

bool TNumberEdit::vazio() const
{
    if (!hasFocus())
        return m_vazio;
    const QString t = text();
    return t.isEmpty() || t == u"-";
}

double TNumberEdit::valor() const
{
    if (!hasFocus())
        return m_valor;
    if (vazio())
        return 0;
    QString t = text();
    // A trailing decimal point left by typing is dropped before parsing: "12," reads as 12.
    if (t.endsWith(QLocale().decimalPoint()))
        t.chop(QLocale().decimalPoint().size());
    bool ok = false;
    const double v = QLocale().toDouble(t, &ok);
    return ok ? v : 0;
}

void TNumberEdit::setValor(double valor)
{
    m_valor = valor;
    m_vazio = false;
    if (hasFocus())
        setText(textoEdicao(valor));
    else
        mostra();
}

void TNumberEdit::limpa()
{
    m_valor = 0;
    m_vazio = true;
    clear();
}

QString TNumberEdit::textoEdicao(double valor) const
{
    QLocale local;
    local.setNumberOptions(QLocale::OmitGroupSeparator);
    // The shortest text that gives the value back: typing never loses what is stored.
    return local.toString(valor, 'f', QLocale::FloatingPointShortest);
}

QString TNumberEdit::textoExibicao(double valor) const
{
    QLocale local;
    local.setNumberOptions(m_agrupa ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // Rounds to the maximum decimals, then trims trailing zeros down to the minimum. With format
    // "0.0#", 3.5 gives "3,50" and then "3,5", and 3 gives "3,00" and then "3,0". With "0.##", 3
    // gives "3,00", which trims to "3," and then to "3".
    QString t = local.toString(valor, 'f', m_decimaisMax);
    // Optional decimals ('#') are dropped when they are zeros.
    const QString decimal = local.decimalPoint();
    const qsizetype ponto = t.indexOf(decimal);
    if (ponto >= 0) {
        qsizetype minimo = ponto + decimal.size() + m_decimaisMin;
        while (t.size() > minimo && t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(decimal))
            t.chop(decimal.size());
    }
    return m_prefixo + t + m_sufixo;
}

void TNumberEdit::mostra()
{
    setText(m_vazio ? QString() : textoExibicao(m_valor));
}

void TNumberEdit::focusInEvent(QFocusEvent* event)
{
    // Swaps the formatted text for the editable form before the base handler places the cursor.
    setText(m_vazio ? QString() : textoEdicao(m_valor));
    QLineEdit::focusInEvent(event);
}

void TNumberEdit::focusOutEvent(QFocusEvent* event)
{
    // The base handler runs first; the text is then parsed and shown formatted again.
    QLineEdit::focusOutEvent(event);
    const QString t = text();
    m_vazio = t.isEmpty() || t == u"-";
    if (!m_vazio) {
        QString numero = t;
        if (numero.endsWith(QLocale().decimalPoint()))
            numero.chop(QLocale().decimalPoint().size());
        bool ok = false;
        const double v = QLocale().toDouble(numero, &ok);
        m_valor = ok ? v : 0;
        // Text that does not parse leaves the field empty, not holding 0.
        m_vazio = !ok;
    } else {
        m_valor = 0;
    }
    mostra();
}
