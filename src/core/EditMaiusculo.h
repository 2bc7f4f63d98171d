#pragma once

#include <QLineEdit>

// Text input of the registry: typed and pasted letters turn upper case,
// accented ones included, and the text never passes its maximum length.
class TEditMaiusculo : public QLineEdit
{
    Q_OBJECT

public:
    explicit TEditMaiusculo(QWidget* parent = nullptr);
    explicit TEditMaiusculo(int tamanhoMaximo, QWidget* parent = nullptr);

    // Shows a stored value as it is: upper-casing and the length limit apply
    // to what the user types, so opening and saving a record never changes it.
    void carrega(const QString& texto);

private:
    int m_tamanhoMaximo = 32767;
};
