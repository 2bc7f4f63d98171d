#pragma once

#include <QString>
#include <functional>
#include <optional>

// What the first-run set-up asks for.
struct EntradaConfiguracao
{
    QString nome;
    bool fisica = false;
    QString documento;   // CPF or CNPJ without separators
    QString siglaPais;   // code of the chosen country; empty when none is chosen
    QString radical;     // ISRC country code
    QString registrante; // ISRC registrant code
    QString anoBase;
};

struct FalhaConfiguracao
{
    enum class Campo { Nome, Documento, Pais, Radical, Registrante, AnoBase };
    QString mensagem;
    Campo campo;
};

// The first check the set-up fails, in the order of its inputs. `radicalValido`
// is ValidaRadical: (code, "") any country's code, (code, country) one of it.
std::optional<FalhaConfiguracao>
validaConfiguracao(const EntradaConfiguracao& entrada,
                   const std::function<bool(const QString& radical, const QString& pais)>& radicalValido);
