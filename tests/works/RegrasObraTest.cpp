/*
 * Tests rules that need no database. PercentualAutoral sums and limits authorship shares in
 * hundredths, so rounding errors in doubles do not count, and formats them with a decimal comma.
 * Iswc turns a typed ISWC into its compact form and checks its digit. validaObraTitular checks a
 * work holder entry, with its three queries given as stubs, and reports the failures in a fixed
 * order.
 */
#include "works/Iswc.h"
#include "works/PercentualAutoral.h"
#include "works/ValidacaoObraTitular.h"

#include <gtest/gtest.h>

TEST(PercentualAutoral, TotaisEMaximosEmCentesimos)
{
    // 25,1 + 25,1 + 25,1 + 24,7 is 100,00000000000001 in doubles: a true 100.
    EXPECT_GT(25.1 + 25.1 + 25.1 + 24.7, 100.0);
    // The new share comes first, the others after. The small excess over 100 in doubles is not
    // flagged.
    EXPECT_FALSE(PercentualAutoral::totalAcimaDeCem(24.7, {25.1, 25.1, 25.1}));
    EXPECT_FALSE(PercentualAutoral::totalAcimaDeCem(0, {60, 40}));
    // A single hundredth over 100 is already flagged.
    EXPECT_TRUE(PercentualAutoral::totalAcimaDeCem(0.01, {60, 40}));
    EXPECT_TRUE(PercentualAutoral::totalAcimaDeCem(70, {40}));
    // A share equal to the category maximum, or equal to it after rounding, as with 0.1 + 0.2
    // against 0.3, is not above it.
    EXPECT_FALSE(PercentualAutoral::acimaDoMaximo(33.33, 33.33));
    EXPECT_FALSE(PercentualAutoral::acimaDoMaximo(0.1 + 0.2, 0.3));
    EXPECT_TRUE(PercentualAutoral::acimaDoMaximo(50.01, 50));
    // The sum itself is close enough to 100 for EXPECT_DOUBLE_EQ.
    EXPECT_DOUBLE_EQ(PercentualAutoral::soma({25.1, 25.1, 25.1, 24.7}), 100.0);
}

TEST(PercentualAutoral, FormatoComVirgulaEPercento)
{
    // Dot for thousands, comma for decimals, two decimal places rounded, then a percent sign.
    EXPECT_EQ(PercentualAutoral::formata(50), QStringLiteral("50,00%"));
    EXPECT_EQ(PercentualAutoral::formata(1234.5), QStringLiteral("1.234,50%"));
    EXPECT_EQ(PercentualAutoral::formata(33.333333), QStringLiteral("33,33%"));
}

TEST(Iswc, FormaImpressaViraCompactaEODigitoEConferido)
{
    const struct
    {
        const char* digitado;
        const char* guardado;
        bool digitoErrado;
    } casos[] = {
        {"T-034.524.680-1", "T0345246801", false},
        {"T-034.524.680-2", "T0345246802", true},
        {"T0345246801", "T0345246801", false},
        {"T0345246809", "T0345246809", true},
        // Anything else stays as typed and is never flagged.
        {"T-034.524.680", "T-034.524.680", false},
        {"ABC", "ABC", false},
        {"", "", false},
        {"T034524680", "T034524680", false},
    };
    // Only the full printed form loses its hyphen and dots. A form that is too short, or any other
    // text, is kept as typed. Only a compact form is checked for its digit.
    for (const auto& c : casos) {
        const QString guardado = Iswc::compacta(QString::fromUtf8(c.digitado));
        EXPECT_EQ(guardado, QString::fromUtf8(c.guardado)) << c.digitado;
        EXPECT_EQ(Iswc::digitoNaoConfere(guardado), c.digitoErrado) << c.digitado;
    }
}

TEST(ValidacaoObraTitular, OrdemDasVerificacoes)
{
    // The stubs answer, in order, whether the holder exists, whether it is already in the work for
    // this category, and the other holders' shares.
    const auto consulta = [](bool valido, bool duplicado, QList<double> outros) {
        return ConsultaObraTitular{[valido](int, int) { return valido; }, [duplicado](int, int) { return duplicado; },
                                   [outros] { return outros; }};
    };
    // The base entry passes every check, and each case changes one thing in it or in the stubs.
    EntradaObraTitular base;
    base.categoria = QStringLiteral("AUTOR");
    base.idCategoria = 1;
    base.pctMax = 100;
    base.codigo = QStringLiteral("12");
    base.percentual = 50;

    const struct
    {
        const char* caso;
        std::function<void(EntradaObraTitular&)> muda;
        ConsultaObraTitular consulta;
        QStringList mensagens;
    } casos[] = {
        {"sem categoria",
         [](EntradaObraTitular& e) { e.categoria = QStringLiteral("  "); },
         consulta(true, false, {}),
         {QStringLiteral("Selecione uma Categoria !")}},
        {"sem titular",
         [](EntradaObraTitular& e) { e.codigo = QStringLiteral(" "); },
         consulta(true, false, {}),
         {QStringLiteral("Selecione um Titular !")}},
        {"código com letra",
         [](EntradaObraTitular& e) { e.codigo = QStringLiteral("12A"); },
         consulta(true, false, {}),
         {QStringLiteral("Código do titular inválido!")}},
        {"código com SQL",
         [](EntradaObraTitular& e) { e.codigo = QStringLiteral("1 OR 1=1"); },
         consulta(true, false, {}),
         {QStringLiteral("Código do titular inválido!")}},
        {"apóstrofo",
         [](EntradaObraTitular& e) { e.codigo = QStringLiteral("'"); },
         consulta(true, false, {}),
         {QStringLiteral("Código do titular inválido!")}},
        {"não encontrado",
         [](EntradaObraTitular&) {},
         consulta(false, false, {}),
         {QStringLiteral("Código do titular inválido!")}},
        {"repetido",
         [](EntradaObraTitular&) {},
         consulta(true, true, {}),
         {QStringLiteral("Este titular já está cadastrado para esta obra nesta categoria!")}},
        {"negativo",
         [](EntradaObraTitular& e) { e.percentual = -5; },
         consulta(true, false, {}),
         {QStringLiteral("Percentual do titular não pode ser negativo!")}},
        {"acima do máximo e do total",
         [](EntradaObraTitular& e) {
             // Above the category maximum and above the total: both messages come, maximum first,
             // so the share checks do not stop at the first failure.
             e.pctMax = 50;
             e.percentual = 60;
         },
         consulta(true, false, {50}),
         {QStringLiteral("Percentual do titular não pode ser maior que o percentual da categoria!"),
          QStringLiteral("Total de percentual do titular não pode ser maior 100 !")}},
        {"só o total",
         [](EntradaObraTitular&) {},
         consulta(true, false, {60}),
         {QStringLiteral("Total de percentual do titular não pode ser maior 100 !")}},
        {"máximo igual e total de 100 em doubles",
         [](EntradaObraTitular& e) {
             // 24.7 equals its maximum and, with three 25.1, makes 100 in hundredths, so no
             // message.
             e.pctMax = 24.7;
             e.percentual = 24.7;
         },
         consulta(true, false, {25.1, 25.1, 25.1}),
         {}},
        {"terceiro com zero", [](EntradaObraTitular& e) { e.percentual = 0; }, consulta(true, false, {60, 40}), {}},
    };
    for (const auto& c : casos) {
        // Each case starts from a copy, so no change carries over to the next case.
        EntradaObraTitular e = base;
        c.muda(e);
        QStringList mensagens;
        // The messages are collected in the order validaObraTitular reports them, which the
        // expected lists check.
        for (const FalhaObraTitular& f : validaObraTitular(e, c.consulta))
            mensagens << f.mensagem;
        EXPECT_EQ(mensagens, c.mensagens) << c.caso;
    }
}
