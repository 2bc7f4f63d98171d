#pragma once

#include "registry/DmPessoa.h"

#include <QString>

// The summary panel of the person search for the current row.
struct ResumoPessoa
{
    QString classificacao;   // set roles joined by "\"
    QString telefone;        // "(ddd) number"
    QString rotuloDocumento; // "CPF:" or "CNPJ:"
    QString documento;       // masked
    QString endereco;
    QString email;

    static ResumoPessoa de(const LinhaPessoa& linha);
};
