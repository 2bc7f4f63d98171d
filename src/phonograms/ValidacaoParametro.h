#pragma once

#include <QList>
#include <QString>
#include <functional>

// What the parameters window has in its inputs when the user saves.
struct EntradaParametro
{
    QString produtor;       // the producer combo's text
    QString sglRadicalIfpi; // "Sigla País"
    QString sglIfpi;        // " Sigla IFPI "
    QString pais;           // the country combo's text
    bool paisEncontrado = false;
    QString anoBase; // the year box's text
};

// A failed check: the message and the input that gets the focus.
struct FalhaParametro
{
    enum class Campo { Produtor, SglRadicalIfpi, SglIfpi, Pais, AnoBase };
    QString mensagem;
    Campo campo;
};

// The save checks in their order. The first four stop at the first failure;
// the year rule runs in every case, so two messages can result. A country
// code that is no country's and no group's is refused like a typed ISRC's
// prefix, since every code issued starts with it.
QList<FalhaParametro> validaParametro(const EntradaParametro& entrada, int anoArmazenado, int anoAtual,
                                      const std::function<bool(const QString&)>& paisIsrcValido);
