/*
 * Turns one person-search row into the display strings of the summary panel, each built from that
 * row alone.
 */
#include "registry/ResumoPessoa.h"

#include "core/Utilitarios.h"

#include <QStringList>

ResumoPessoa ResumoPessoa::de(const LinhaPessoa& linha)
{
    ResumoPessoa r;

    QStringList papeis;
    if (linha.isEditora)
        papeis << QStringLiteral("Editora");
    if (linha.isProdutorFono)
        papeis << QStringLiteral("Produtor Fonográfico");
    if (linha.isAutor)
        papeis << QStringLiteral("Autor");
    if (linha.isInterprete)
        papeis << QStringLiteral("Intérprete");
    if (linha.isMusico)
        papeis << QStringLiteral("Músico");
    // Roles keep a fixed order whatever was set: a publisher that is also an author gives
    // "Editora\Autor", and no role gives an empty string.
    r.classificacao = papeis.join(u'\\');

    const QString telefone = linha.telefone.trimmed();
    if (!telefone.isEmpty()) {
        const QString ddd = linha.ddd.trimmed();
        // With DDD "11" and number "5555-1234" this gives "(11) 5555-1234"; a blank DDD leaves a
        // leading space, and a blank number leaves the phone empty even when a DDD is set.
        r.telefone = (ddd.isEmpty() ? QString() : u'(' + ddd + u')') + u' ' + telefone;
    }

    // Any type other than "F", blank included, is labelled and masked as a CNPJ.
    const bool fisica = linha.tpPessoa == u"F";
    r.rotuloDocumento = fisica ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:");
    r.documento = fisica ? MascaraCPF(linha.cpfCnpj) : MascaraCNPJ(linha.cpfCnpj);

    r.endereco = linha.endereco;
    // Each non-empty part adds its own separator, so "Rua A", "", "Centro", "Recife" gives "Rua A,
    // Centro - Recife".
    if (!linha.complemento.isEmpty())
        r.endereco += QStringLiteral(", ") + linha.complemento;
    if (!linha.bairro.isEmpty())
        r.endereco += QStringLiteral(", ") + linha.bairro;
    if (!linha.cidade.isEmpty())
        r.endereco += QStringLiteral(" - ") + linha.cidade;

    r.email = linha.email;
    return r;
}
