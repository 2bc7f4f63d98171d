#pragma once

#include <QLineEdit>

// Numeric entry box: accepts digits, the decimal comma and a leading minus.
// While it has no focus the value shows through its display format, e.g.
// "#,0.00" (thousands grouped, two decimals) or "#,0.00%" (a literal suffix);
// while typing it shows the plain number.
class TNumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit TNumberEdit(QWidget* parent = nullptr);

    QString DisplayFormat() const { return m_formato; }
    void setDisplayFormat(const QString& formato);

    // True when nothing is typed; the value is then 0.
    bool vazio() const;
    double valor() const;
    void setValor(double valor);
    void limpa();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString textoEdicao(double valor) const;
    QString textoExibicao(double valor) const;
    void mostra();

    QString m_formato;
    // Display format, parsed.
    bool m_agrupa = false;
    int m_decimaisMin = 0;
    int m_decimaisMax = 0;
    QString m_prefixo;
    QString m_sufixo;
    // Value and emptiness while not editing.
    double m_valor = 0;
    bool m_vazio = true;
};
