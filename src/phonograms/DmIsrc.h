#pragma once

#include "core/ModuloDados.h"
#include "phonograms/Isrc.h"

#include <QString>
#include <optional>

// What the next free code of the producer's prefix is.
struct ProximoIsrc
{
    // As the parameter row's parts make it; empty when there is no parameter
    // row or none is left. A row edited elsewhere may make a code that is not
    // a valid ISRC (isrc is then empty).
    QString codigo;
    std::optional<Isrc> isrc;
    bool esgotado = false; // every designation of the base year is taken
    int anoBase = 0;
};

// Issuing of ISRC codes from the producer's parameters (prefix, base year
// and counter in ISRC_parametro_tb) and the checks of codes and prefixes
// against the phonograms and the countries.
class TDmIsrc : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // The next free code from the producer's prefix and base year. The stored
    // counter is not advanced for the code returned, only past codes found
    // taken, and only with `avancaContador` (so it lags the last issued
    // designation by one). When every designation of the base year is taken
    // it answers `esgotado` instead of searching forever; the caller shows
    // mensagemEsgotado.
    ProximoIsrc Proximo(bool avancaContador);

    // True when a live phonogram other than `excetoFonograma` (0: any) holds the code.
    bool Existe(const QString& codigo, int excetoFonograma = 0);
    bool Existe(const Isrc& codigo, int excetoFonograma = 0) { return Existe(codigo.codigo(), excetoFonograma); }

    // True when `radical` is a valid ISRC country prefix of the country
    // `pais` (its own code or one of its group codes), or of any country
    // when `pais` is empty.
    bool ValidaRadical(const QString& radical, const QString& pais);
    // True when `radical` is some country's code or some group code.
    bool ValidaPais(const QString& radical) { return ValidaRadical(radical, QString()); }

    // Base year of the live parameter row; 0 when there is none.
    int AnoBase();

    static QString mensagemEsgotado(int anoBase);
};
