/*
 * Checks the person's typed fields in two stages: format checks first, then the duplicate look-ups
 * through the callbacks in ConsultaDocumentos, which are called only when every format check
 * passed.
 */
#include "registry/ValidacaoPessoa.h"

#include "core/Utilitarios.h"

QList<FalhaPessoa> validaPessoa(const EntradaPessoa& entrada, const ConsultaDocumentos& consulta)
{
    using Campo = FalhaPessoa::Campo;
    if (entrada.nome.trimmed().isEmpty())
        return {{QStringLiteral("Nome obrigatório !"), Campo::Nome}};

    QList<FalhaPessoa> falhas;
    const QString cpf = entrada.cpf.trimmed();
    const QString cnpj = entrada.cnpj.trimmed();
    // Tipo CPF 1 to 3 demands a CPF; blank (0) and foreign (4) may leave it empty.
    const bool cpfExigido = entrada.tipoCpf >= 1 && entrada.tipoCpf <= 3;

    // At most one document message comes out of this chain: a company is checked by CNPJ only, a
    // natural person by CPF only, and a blank CNPJ always passes.
    if (!entrada.fisica && !cnpj.isEmpty() && !ValidaCNPJ(cnpj))
        falhas.append({QStringLiteral("CNPJ inválido !"), Campo::Cnpj});
    else if (entrada.fisica && cpfExigido && cpf.isEmpty())
        falhas.append({QStringLiteral("CPF obrigatório !"), Campo::Cpf});
    else if (entrada.fisica && !cpf.isEmpty() && !ValidaCPF(cpf))
        falhas.append({QStringLiteral("CPF inválido !"), Campo::Cpf});

    const QString cae = entrada.cae.trimmed();
    if (!cae.isEmpty() && !ValidaCAE(cae))
        falhas.append({QStringLiteral("CAE inválido !"), Campo::Cae});
    // A bad CAE alone is enough to skip the duplicate look-ups, so the callbacks never see
    // rejected input.
    if (!falhas.isEmpty())
        return falhas;

    // Only own CPFs are compared, and only with other own CPFs; a CNPJ with every other live person.
    if (!entrada.fisica && !cnpj.isEmpty() && consulta.cnpjCadastrado(cnpj, entrada.idPessoa))
        falhas.append({QStringLiteral("CNPJ já cadastrado !"), Campo::Cnpj});
    else if (entrada.fisica && !cpf.isEmpty() && entrada.tipoCpf == 1 && consulta.cpfCadastrado(cpf, entrada.idPessoa))
        falhas.append({QStringLiteral("CPF já cadastrado !"), Campo::Cpf});
    return falhas;
}
