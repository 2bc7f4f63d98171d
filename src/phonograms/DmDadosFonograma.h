#pragma once

#include "core/ModuloDados.h"

#include <QString>

// Phonogram data module. For now it carries the ISRC operations: issuing the
// next code from the producer's parameters, the duplicate test and the
// validation of a code's country prefix. The rest of the phonogram record
// joins it with the phonogram window.
class TDmDadosFonograma : public ModuloDados
{
public:
    explicit TDmDadosFonograma(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    struct ProximoIsrc
    {
        QString codigo;        // empty when there is no parameter row or none is left
        bool esgotado = false; // every designation of the base year is taken
        int anoBase = 0;
    };
    // The next free code from the producer's prefix and base year. The stored
    // counter is not advanced for the code returned, only past codes found
    // taken, and only with operacao 1 (so it lags the last issued designation
    // by one). When every designation of the base year is taken it answers
    // `esgotado` instead of searching forever; the caller shows
    // mensagemIsrcEsgotado.
    ProximoIsrc RetornaISRC(int operacao);

    // True when a live phonogram other than `iId` (0: any) holds the code.
    bool ExisteISRC(const QString& codigo, int iId);

    // True when `pRadical` is a valid ISRC country prefix of the country
    // `pRadicalBR` (its own code or one of its group codes), or of any country
    // when `pRadicalBR` is empty.
    bool ValidaRadical(const QString& pRadical, const QString& pRadicalBR);
    // True when `pRadical` is some country's code or some group code.
    bool ValidaPaisISRC(const QString& pRadical);

    // Base year of the live parameter row; 0 when there is none.
    int RetornaAnoBase();

    static QString mensagemIsrcEsgotado(int anoBase);
};
