#pragma once

#include "core/ModuloDados.h"

#include <QString>
#include <optional>

// The producer as the reports' headers print it.
struct ProdutorRelatorio
{
    QString nome;
    QString tpPessoa;
    QString versao;
    QString cpfCnpj;
    QString endereco;
    QString complemento;
    QString bairro;
    QString cidade;
    QString cep;
    QString uf;
    QString ddd;
    QString telefone;
};

// Data module of the report template: the producer of the parameters.
class TDmModeloRelatorio : public ModuloDados
{
public:
    using ModuloDados::ModuloDados;

    // The producer with one address (the correspondence one, else the first
    // registered) and the first registered phone; nothing without a live
    // parameter row and producer.
    std::optional<ProdutorRelatorio> MontaQryParametro();
};
