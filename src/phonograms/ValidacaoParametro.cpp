/*
 * Checks the parameters window's inputs before a save and returns the failures in order, each with
 * the input to focus; an empty list lets the save go on.
 */
#include "phonograms/ValidacaoParametro.h"

QList<FalhaParametro> validaParametro(const EntradaParametro& entrada, int anoArmazenado, int anoAtual,
                                      const std::function<bool(const QString&)>& paisIsrcValido)
{
    using Campo = FalhaParametro::Campo;
    QList<FalhaParametro> falhas;
    if (entrada.produtor.trimmed().isEmpty())
        falhas.append({QStringLiteral("Selecione um Produtor Fonográfico !"), Campo::Produtor});
    else if (entrada.sglIfpi.trimmed().isEmpty())
        falhas.append({QStringLiteral("Sigla IFPI obrigatória !"), Campo::SglIfpi});
    else if (entrada.pais.trimmed().isEmpty() || !entrada.paisEncontrado)
        falhas.append({QStringLiteral("Selecione um País !"), Campo::Pais});
    else if (entrada.anoBase.trimmed() == QLatin1String("0") || entrada.anoBase.trimmed().isEmpty())
        falhas.append({QStringLiteral("Ano Base obrigatório !"), Campo::AnoBase});
    else if (!paisIsrcValido(entrada.sglRadicalIfpi.trimmed()))
        falhas.append({QStringLiteral("País/Radical do ISRC não existe."), Campo::SglRadicalIfpi});

    // This check runs whatever the chain above found. An empty or "0" year becomes 0, which
    // matches neither year unless one of them is 0, so that input gets both the required-year
    // message and this one.
    const int novo = entrada.anoBase.trimmed().toInt();
    if (novo != anoArmazenado && novo != anoAtual)
        falhas.append({QStringLiteral("Novo ANO BASE não pode ser diferente do ANO ATUAL!"), Campo::AnoBase});
    return falhas;
}
