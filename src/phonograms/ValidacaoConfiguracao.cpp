/*
 * Checks the first-run set-up input field by field and stops at the first failure. The failure
 * names the field to focus. The ISRC country-code check uses the caller's radicalValido, so the
 * country table is looked up outside this code.
 */
#include "phonograms/ValidacaoConfiguracao.h"

#include "core/Utilitarios.h"

#include <QRegularExpression>

std::optional<FalhaConfiguracao>
validaConfiguracao(const EntradaConfiguracao& e,
                   const std::function<bool(const QString& radical, const QString& pais)>& radicalValido)
{
    using Campo = FalhaConfiguracao::Campo;
    // Every failure is built here as a message plus the field it belongs to.
    const auto falha = [](const QString& mensagem, Campo campo) { return FalhaConfiguracao{mensagem, campo}; };

    // A name made only of blanks counts as missing.
    if (e.nome.trimmed().isEmpty())
        return falha(QStringLiteral("Nome obrigatório !"), Campo::Nome);
    const QString documento = e.documento.trimmed();
    // The producer's document identifies it to the office: required here.
    if (e.fisica && documento.isEmpty())
        return falha(QStringLiteral("CPF obrigatório !"), Campo::Documento);
    if (e.fisica && !ValidaCPF(documento))
        return falha(QStringLiteral("CPF inválido !"), Campo::Documento);
    if (!e.fisica && documento.isEmpty())
        return falha(QStringLiteral("CNPJ obrigatório !"), Campo::Documento);
    if (!e.fisica && !ValidaCNPJ(documento))
        return falha(QStringLiteral("CNPJ inválido !"), Campo::Documento);
    if (e.siglaPais.isEmpty())
        return falha(QStringLiteral("Selecione um País !"), Campo::Pais);
    const QString radical = e.radical.trimmed();
    // The two calls are ordered on purpose. An empty country first asks whether the code exists at
    // all, then the chosen country is passed to ask whether the code belongs to it, so each case
    // gets its own message.
    if (!radicalValido(radical, QString()))
        return falha(QStringLiteral("País/Radical do ISRC não existe."), Campo::Radical);
    if (!radicalValido(radical, e.siglaPais))
        return falha(QStringLiteral("Sigla Radical ISRC inválido !"), Campo::Radical);
    // Only upper-case letters and digits match, and the registrant is not upper-cased here, so
    // "abc" fails and "ABC" or "A1B" passes.
    static const QRegularExpression tresCaracteres(QStringLiteral("^[0-9A-Z]{3}$"));
    if (e.registrante.trimmed().isEmpty())
        return falha(QStringLiteral("Sigla IFPI obrigatória !"), Campo::Registrante);
    if (!tresCaracteres.match(e.registrante.trimmed()).hasMatch())
        return falha(QStringLiteral("Sigla IFPI inválida: são três letras ou dígitos."), Campo::Registrante);
    // Four digits not starting with zero: "2025" passes, while "25", "0999" and a blank field all
    // fail with the same message.
    static const QRegularExpression ano(QStringLiteral("^[1-9][0-9]{3}$"));
    if (!ano.match(e.anoBase.trimmed()).hasMatch())
        return falha(QStringLiteral("Ano Base obrigatório !"), Campo::AnoBase);
    return std::nullopt;
}
