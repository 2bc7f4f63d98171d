/*
 * Builds the layout pieces that the register windows share: captions tied to their inputs as
 * buddies, separator lines, read-only value panels, button bars and rows of controls. Each helper
 * creates plain Qt widgets or layouts and either places them in the grid it is given or returns
 * them; the caller's layout or parent then holds them.
 */
#include "core/Formulario.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace Formulario {

QLabel* campo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* controle, int colunas)
{
    // The caption starts on the control's parent; adding both to the grid puts them on the grid's
    // widget when it has one.
    auto* texto = new QLabel(rotulo, controle->parentWidget());
    texto->setBuddy(controle);
    grade->addWidget(texto, linha, coluna, 1, colunas);
    // The input sits on the row below its caption, so each field takes two grid rows: a field at
    // linha 2 fills rows 2 and 3.
    grade->addWidget(controle, linha + 1, coluna, 1, colunas);
    return texto;
}

QFrame* separador(QWidget* pai)
{
    auto* linha = new QFrame(pai);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    return linha;
}

QLabel* painelValor(QWidget* pai, const char* nome, int larguraMinima)
{
    auto* rotulo = nomeado(new QLabel(pai), nome);
    rotulo->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    rotulo->setTextInteractionFlags(Qt::TextSelectableByMouse);
    rotulo->setMinimumWidth(larguraMinima);
    return rotulo;
}

QHBoxLayout* barra(QWidget* frame, std::initializer_list<QWidget*> botoes)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(frame);
    for (QWidget* botao : botoes)
        layout->addWidget(botao, 0, Qt::AlignBottom);
    layout->addStretch();
    return layout;
}

QWidget* linhaDeControles(QWidget* pai, std::initializer_list<QWidget*> controles)
{
    auto* linha = new QWidget(pai);
    auto* layout = new QHBoxLayout(linha);
    // Zero margins keep the row's controls level with the single inputs beside it in a grid.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* controle : controles) {
        // Each control is moved onto the row widget, whatever parent it had before.
        controle->setParent(linha);
        layout->addWidget(controle);
    }
    layout->addStretch();
    return linha;
}

QLabel* rotulo(const QString& texto, QWidget* controle)
{
    auto* r = new QLabel(texto, controle->parentWidget());
    r->setBuddy(controle);
    return r;
}

QLabel* campoAoLado(QGridLayout* grade, int linha, int coluna, const QString& texto, QWidget* controle, int colunas)
{
    QLabel* r = rotulo(texto, controle);
    grade->addWidget(r, linha, coluna);
    // A field placed beside its caption takes colunas + 1 grid columns: coluna 0 with colunas 2
    // fills columns 0 to 2.
    grade->addWidget(controle, linha, coluna + 1, 1, colunas);
    return r;
}

} // namespace Formulario
