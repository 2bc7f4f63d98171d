#pragma once

#include <QString>
#include <QWidget>
#include <initializer_list>

class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;

// The pieces every register window lays out the same way, so a window's
// setupUi() says what it shows rather than how to stack labels and lines.
namespace Formulario {

// Names a control the tests and the key handling find it by, and hands it back:
//   txtNome = nomeado(new TEditMaiusculo(60, caixa), "txtNome");
template <class W> W* nomeado(W* controle, const char* nome)
{
    controle->setObjectName(QString::fromLatin1(nome));
    return controle;
}

// A caption over its input: the caption at (linha, coluna), the input on the
// row below, both `colunas` wide. The caption's mnemonic focuses the input.
QLabel* campo(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* controle, int colunas = 1);

// The sunken line between a window's bar and its fields.
QFrame* separador(QWidget* pai);

// A value the user reads but never types (a code, a date stamped by the
// system), in a sunken panel; selectable so it can be copied.
QLabel* painelValor(QWidget* pai, const char* nome, int larguraMinima = 90);

// The bar on top of a register window: the editing frame, then the window's
// own buttons level with the frame's, the rest of the row empty.
QHBoxLayout* barra(QWidget* frame, std::initializer_list<QWidget*> botoes = {});

// A row of controls (radio buttons, check boxes) on a widget of its own, for a
// field made of several controls.
QWidget* linhaDeControles(QWidget* pai, std::initializer_list<QWidget*> controles);

// A caption whose mnemonic focuses `controle`, on the control's parent, for
// a row laid out by hand.
QLabel* rotulo(const QString& texto, QWidget* controle);

// A caption beside its input: the caption at (linha, coluna), the input right
// of it, `colunas` wide.
QLabel* campoAoLado(QGridLayout* grade, int linha, int coluna, const QString& rotulo, QWidget* controle,
                    int colunas = 1);

} // namespace Formulario
