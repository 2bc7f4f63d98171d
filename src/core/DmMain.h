#pragma once

#include "core/ModuloDados.h"

#include <QString>

// The producer's identity that the main window shows in its caption.
struct DadosParametros
{
    bool encontrado = false;
    QString sglIfpi;
    QString nomeRazao;
    QString cpfCnpj;
};

class TDmMain : public ModuloDados
{
public:
    explicit TDmMain(QSqlDatabase db = {}) : ModuloDados(std::move(db)) {}

    // The parameter row joined with the producer's person; not found when there is no parameter row.
    DadosParametros MostraDadosParametros() const;

    // "TUVRA for Windows - <registrant> - <producer>"; the separators stay when the values are empty.
    static QString tituloJanela(const DadosParametros& parametros);
};
