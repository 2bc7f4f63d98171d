#pragma once

#include "core/ModuloDados.h"

#include <QString>
#include <functional>

// How an auto-correction run ended.
struct ResultadoCorrecao
{
    int total = 0;       // phonograms found
    int corrigidos = 0;  // phonograms recalculated and kept
    int alterados = 0;   // of those, phonograms whose rows changed
    qint64 idFalhou = 0; // the phonogram whose write failed (keeps its old shares)
    QString erro;        // empty when every phonogram was recalculated
    bool ok() const { return erro.isEmpty(); }
};

// The auto-correction run: every phonogram that has holder rows recalculated
// as the holder window's automatic calculation does it.
class CorrecaoPercentuais : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // Recalculates every phonogram that has holder rows, in id order, each
    // written all or nothing; after a failure the run stops and the phonograms
    // before it keep their new shares. `progresso` is called after each one.
    ResultadoCorrecao Executa(const std::function<void(int feitos, int total)>& progresso = {});
};
