#pragma once

#include <QList>
#include <QString>
#include <functional>

// What the holder window of a work holds when the user saves.
struct EntradaObraTitular
{
    QString categoria;   // the category combo's text
    int idCategoria = 0; // the chosen item's id_categoria; 0 when none
    double pctMax = 0;   // the chosen category's maximum; 0 when none
    QString codigo;      // the holder code box, as typed
    int idPseudonimo = 0;
    double percentual = 0;
};

struct FalhaObraTitular
{
    enum class Campo { Categoria, Titular, Percentual };
    QString mensagem;
    Campo campo;
};

// The look-ups of the data module.
struct ConsultaObraTitular
{
    // MostraTitular finds the holder (an author or publisher) with that pseudonym.
    std::function<bool(int idTitular, int idPseudonimo)> titularValido;
    // ValidaTitular: the holder is already in that category of the work (the row altered excluded).
    std::function<bool(int idTitular, int idCategoria)> jaCadastrado;
    // The shares of the work's other rows (Aux).
    std::function<QList<double>()> outrosPercentuais;
};

// The holder code as a whole decimal number; 0 when the text is not one.
int codigoTitular(const QString& texto);

// The save checks of a work's holder, in order. The first four (and a
// negative share) stop at once; the category maximum and the 100 % total are
// both reported when both fail. Shares compare in hundredths.
QList<FalhaObraTitular> validaObraTitular(const EntradaObraTitular& entrada, const ConsultaObraTitular& consulta);
