#include "core/EditMaiusculo.h"

#include <QValidator>

namespace {

class ValidadorMaiusculo final : public QValidator
{
public:
    explicit ValidadorMaiusculo(QLineEdit* edit) : QValidator(edit), m_edit(edit) {}

    State validate(QString& texto, int& posicao) const override
    {
        // Some letters grow when upper-cased (ß -> SS): cut back to the maximum.
        texto = texto.toUpper().left(m_edit->maxLength());
        posicao = std::min(posicao, int(texto.size()));
        return Acceptable;
    }

private:
    QLineEdit* m_edit;
};

} // namespace

TEditMaiusculo::TEditMaiusculo(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new ValidadorMaiusculo(this));
}

TEditMaiusculo::TEditMaiusculo(int tamanhoMaximo, QWidget* parent) : TEditMaiusculo(parent)
{
    m_tamanhoMaximo = tamanhoMaximo;
    setMaxLength(tamanhoMaximo);
}

void TEditMaiusculo::carrega(const QString& texto)
{
    // A stored value longer than the limit keeps its length until it is loaded again.
    setMaxLength(std::max(m_tamanhoMaximo, int(texto.size())));
    const QValidator* validador = validator();
    setValidator(nullptr);
    setText(texto);
    setValidator(validador);
}
