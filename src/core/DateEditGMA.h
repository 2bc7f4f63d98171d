#pragma once

#include <QDate>
#include <QLineEdit>

// The one control for typed dates: day, month and four-digit year through the
// mask 99/99/9999 with blanks for empty positions. When the focus leaves it for
// another control of the same window the date is checked; a wrong date shows
// its message and keeps the focus in the box (the empty box is always a way out).
class TDateEditGMA : public QLineEdit
{
    Q_OBJECT

public:
    explicit TDateEditGMA(QWidget* parent = nullptr);

    // Earliest and latest dates accepted; a null date means no limit.
    QDate DataMin() const { return m_dataMin; }
    void setDataMin(const QDate& data) { m_dataMin = data; }
    QDate DataMax() const { return m_dataMax; }
    void setDataMax(const QDate& data) { m_dataMax = data; }

    // The text of an empty box, separators and blanks.
    static QString textoVazio() { return QStringLiteral("  /  /    "); }

    // True when no position is filled.
    bool vazio() const;
    // The date typed, null when the box is empty or the text is no date.
    QDate data() const;
    // Shows `data` in the short date format; a null date empties the box.
    void setData(const QDate& data);
    void limpa() { setData(QDate()); }

    // The check run on leaving: true for an empty box or a date within the
    // limits (the text is then rewritten as the normalised date); otherwise
    // shows the message and answers false.
    bool verifica();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QDate interpreta(const QString& texto);
    void retomaFoco();

    QDate m_dataMin;
    QDate m_dataMax;
    bool m_verificando = false;
};
