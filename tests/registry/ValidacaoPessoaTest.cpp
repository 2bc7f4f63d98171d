/*
 * Runs validaPessoa over a table of cases and compares the ordered failure messages and fields
 * with what each case expects. The fake ConsultaDocumentos reports a duplicate only for two fixed
 * documents and records each look-up, so a test can also show which checks ran and that the person
 * being edited, id 7, was passed to every look-up.
 */
#include "registry/ValidacaoPessoa.h"

#include <gtest/gtest.h>

namespace {

const QString cpfValido = QStringLiteral("52998224725");
// cpfDuplicado and cnpjDuplicado are the only documents the fake look-ups treat as already
// registered.
const QString cpfDuplicado = QStringLiteral("12345678909");
const QString cnpjDuplicado = QStringLiteral("11222333000181");

struct Caso
{
    const char* nome;
    EntradaPessoa entrada;
    QStringList mensagens;
    QList<FalhaPessoa::Campo> campos;
};

// Lets GoogleTest print the case name when a parameterised case fails.
std::ostream& operator<<(std::ostream& os, const Caso& caso)
{
    return os << caso.nome;
}

// Aggregate initialisation is positional, so the value order must follow the EntradaPessoa
// declaration. The id is 7 so the look-up check can match it, and the CNPJ slot holds a fixed
// value so only the CPF side varies.
EntradaPessoa fisica(const QString& cpf, int tipoCpf, const QString& cae = {})
{
    return {7, true, QStringLiteral("NOME"), cpf, QStringLiteral("99999999999999"), tipoCpf, cae};
}

EntradaPessoa juridica(const QString& cnpj, const QString& cae = {})
{
    return {7, false, QStringLiteral("NOME"), QStringLiteral("00000000000"), cnpj, 1, cae};
}

class ValidacaoPessoaTest : public testing::TestWithParam<Caso>
{
};

TEST_P(ValidacaoPessoaTest, ChecksInOrder)
{
    // CPF look-ups push the id and CNPJ look-ups push its negation, so one list records both kinds
    // and their order.
    QList<int> consultas; // which duplicate look-ups ran, and for whom
    ConsultaDocumentos consulta{
        [&](const QString& doc, int id) {
            consultas << id;
            return doc == cpfDuplicado;
        },
        [&](const QString& doc, int id) {
            consultas << -id;
            return doc == cnpjDuplicado;
        },
    };
    QStringList mensagens;
    QList<FalhaPessoa::Campo> campos;
    // Messages and fields are gathered in return order, and the comparison fails if validaPessoa
    // reorders its checks.
    for (const FalhaPessoa& falha : validaPessoa(GetParam().entrada, consulta)) {
        mensagens << falha.mensagem;
        campos << falha.campo;
    }
    EXPECT_EQ(mensagens, GetParam().mensagens);
    EXPECT_EQ(campos, GetParam().campos);
    // The person being edited is the one excluded from the look-up.
    for (int id : consultas)
        EXPECT_EQ(std::abs(id), 7);
}

using C = FalhaPessoa::Campo;

// The cases fix the rules. A blank name hides every later failure. CPF kinds 1 and 3 require a
// CPF, but 0 and 4 do not. Kind 2 is never checked for duplicates. An invalid CAE suppresses the
// duplicate look-ups. A blank CNPJ passes.
INSTANTIATE_TEST_SUITE_P(
    Casos, ValidacaoPessoaTest,
    testing::Values(
        Caso{"blank name stops everything",
             {7, true, QStringLiteral("  "), QStringLiteral("1"), {}, 1, QStringLiteral("1")},
             {QStringLiteral("Nome obrigatório !")},
             {C::Nome}},
        Caso{"own CPF required", fisica({}, 1), {QStringLiteral("CPF obrigatório !")}, {C::Cpf}},
        Caso{"guardian's CPF required",
             fisica(QStringLiteral("   "), 3),
             {QStringLiteral("CPF obrigatório !")},
             {C::Cpf}},
        Caso{"foreigner without CPF", fisica({}, 4), {}, {}}, Caso{"no CPF kind, no CPF", fisica({}, 0), {}, {}},
        Caso{"invalid CPF and invalid CAE: both",
             fisica(QStringLiteral("52998224715"), 4, QStringLiteral("123456791")),
             {QStringLiteral("CPF inválido !"), QStringLiteral("CAE inválido !")},
             {C::Cpf, C::Cae}},
        Caso{"bad CAE alone skips the duplicate checks",
             fisica(cpfDuplicado, 1, QStringLiteral("1234")),
             {QStringLiteral("CAE inválido !")},
             {C::Cae}},
        Caso{"own CPF already used",
             fisica(cpfDuplicado, 1, QStringLiteral("123456790")),
             {QStringLiteral("CPF já cadastrado !")},
             {C::Cpf}},
        Caso{"parent's CPF is never a duplicate", fisica(cpfDuplicado, 2), {}, {}},
        Caso{"valid own CPF", fisica(cpfValido, 1), {}, {}},
        Caso{
            "invalid CNPJ", juridica(QStringLiteral("11222333000182")), {QStringLiteral("CNPJ inválido !")}, {C::Cnpj}},
        Caso{"alphanumeric CNPJ", juridica(QStringLiteral("12ABC34501DE35")), {}, {}},
        Caso{"CNPJ already used", juridica(cnpjDuplicado), {QStringLiteral("CNPJ já cadastrado !")}, {C::Cnpj}},
        Caso{"blank CNPJ", juridica(QStringLiteral(" ")), {}, {}}));

} // namespace
