/*
 * Checks that ResumoPessoa::de turns a LinhaPessoa into display strings: the joined role list, the
 * formatted phone, the one-line address, and the document label and mask chosen by person type.
 * Each assertion builds on the same row, so fields set earlier stay set for later checks.
 */
#include "registry/ResumoPessoa.h"

#include <gtest/gtest.h>

namespace {

TEST(ResumoPessoaTest, RolesInTheirOrderJoinedByBackslash)
{
    LinhaPessoa l;
    // A row with no role flags yields a null QString rather than an empty separator string.
    EXPECT_EQ(ResumoPessoa::de(l).classificacao, QString());
    l.isAutor = true;
    l.isInterprete = true;
    EXPECT_EQ(ResumoPessoa::de(l).classificacao, QStringLiteral("Autor\\Intérprete"));
    // Editora and Produtor Fonográfico come ahead of Autor, Intérprete and Músico whatever order
    // the flags are set in.
    l.isMusico = l.isEditora = l.isProdutorFono = true;
    EXPECT_EQ(ResumoPessoa::de(l).classificacao,
              QStringLiteral("Editora\\Produtor Fonográfico\\Autor\\Intérprete\\Músico"));
}

TEST(ResumoPessoaTest, PhoneAddressAndDocument)
{
    const struct
    {
        const char* ddd;
        const char* telefone;
        const char* esperado;
    } telefones[] = {{"11", "5555-1234", "(11) 5555-1234"},
                     {" 21 ", " 3333 ", "(21) 3333"},
                     {"", "99999", " 99999"},
                     {"11", "  ", ""},
                     {"", "", ""}};
    for (const auto& caso : telefones) {
        LinhaPessoa l;
        l.ddd = QString::fromLatin1(caso.ddd);
        l.telefone = QString::fromLatin1(caso.telefone);
        // Streaming the raw number names the failing table row in the test output.
        EXPECT_EQ(ResumoPessoa::de(l).telefone, QString::fromLatin1(caso.esperado)) << caso.telefone;
    }

    LinhaPessoa l;
    l.endereco = QStringLiteral("RUA A, 10");
    EXPECT_EQ(ResumoPessoa::de(l).endereco, QStringLiteral("RUA A, 10"));
    l.bairro = QStringLiteral("CENTRO");
    l.cidade = QStringLiteral("SÃO PAULO");
    // Bairro and cidade are added after a comma and joined to each other by " - ".
    EXPECT_EQ(ResumoPessoa::de(l).endereco, QStringLiteral("RUA A, 10, CENTRO - SÃO PAULO"));
    l.complemento = QStringLiteral("APTO 2");
    // The complemento goes between the street part and the bairro.
    EXPECT_EQ(ResumoPessoa::de(l).endereco, QStringLiteral("RUA A, 10, APTO 2, CENTRO - SÃO PAULO"));

    l.tpPessoa = QStringLiteral("F");
    l.cpfCnpj = QStringLiteral("52998224725");
    EXPECT_EQ(ResumoPessoa::de(l).rotuloDocumento, QStringLiteral("CPF:"));
    EXPECT_EQ(ResumoPessoa::de(l).documento, QStringLiteral("529.982.247-25"));
    l.tpPessoa = QStringLiteral("J");
    // Letters in a CNPJ stay in place under the 2.3.3/4-2 mask.
    l.cpfCnpj = QStringLiteral("12ABC34501DE35");
    EXPECT_EQ(ResumoPessoa::de(l).rotuloDocumento, QStringLiteral("CNPJ:"));
    EXPECT_EQ(ResumoPessoa::de(l).documento, QStringLiteral("12.ABC.345/01DE-35"));
    l.cpfCnpj.clear();
    // An empty document gives a null string, not a bare mask.
    EXPECT_EQ(ResumoPessoa::de(l).documento, QString());
}

} // namespace
