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
};
