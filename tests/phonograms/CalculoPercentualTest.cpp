/*
 * Checks CalculoPercentual against fixed cases, to the last of eight decimals. Each Caso lists
 * rows in a compact form, which monta turns into LinhaTitular values. The test runs one operation,
 * compares every listed row's share exactly with the double parsed from the 8-decimal text, and
 * keeps each share within 0 to 100. It also compares the three flags of ValidarCategorias.
 * Separate tests cover the rounding helpers and the list of changed rows.
 */
#include "phonograms/CalculoPercentual.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A row of a case: key, holder, code, collective, typed share (nullptr: empty),
// instruments as "group+participates" ("3S 5S 126N").
struct Linha
{
    qint64 id;
    qint64 titular;
    const char* codigo;
    qint64 coletivo;
    // A null share makes monta set both pctNulo and calcAuto, with pct 0.
    const char* pct;
    // Each token is a group number followed by S or N; null means no instruments.
    const char* instrumentos;
};

enum class Operacao
{
    Tudo,         // CalcularPercentual
    Interprete50, // CalcInterprete(50)
    ResiduoI417,  // AcertaResiduoPorCat("I", 41.7)
    ResiduoI10,   // AcertaResiduoPorCat("I", 10)
    Nenhuma,      // only the check
};

struct Caso
{
    const char* nome;
    std::vector<Linha> linhas;
    Operacao operacao;
    // Expected share of each row, by key, as the 8-decimal text.
    std::vector<std::pair<qint64, const char*>> esperado;
    // Expected ValidarCategorias flags; a case lists them only when one is false.
    bool produtorOk = true;
    bool interpreteOk = true;
    bool musicoOk = true;
};

std::ostream& operator<<(std::ostream& os, const Caso& caso)
{
    return os << caso.nome;
}

qint64 idCategoria(const QString& codigo)
{
    static const QStringList codigos = {QStringLiteral("PF"), QStringLiteral("LI"), QStringLiteral("PL"),
                                        QStringLiteral("I"),  QStringLiteral("MA"), QStringLiteral("MR"),
                                        QStringLiteral("MJ"), QStringLiteral("CV"), QStringLiteral("ND")};
    static const qint64 ids[] = {10, 11, 12, 2, 21, 22, 23, 24, 25};
    // The two tables are parallel, so "I", the fourth code, maps to 2.
    return ids[codigos.indexOf(codigo)];
}

std::vector<LinhaTitular> monta(const std::vector<Linha>& linhas)
{
    std::vector<LinhaTitular> resultado;
    for (const Linha& l : linhas) {
        LinhaTitular t;
        t.idFonogramaTitular = l.id;
        t.idTitular = l.titular;
        t.codCategoria = QString::fromLatin1(l.codigo);
        t.idCategoria = idCategoria(t.codCategoria);
        // Every row gets the same maximum of 16.6.
        t.pctMax = 16.6;
        t.idColetivo = l.coletivo;
        t.pctNulo = l.pct == nullptr;
        t.pct = l.pct ? QString::fromLatin1(l.pct).toDouble() : 0.0;
        t.calcAuto = l.pct == nullptr;
        const QStringList instrumentos =
            QString::fromLatin1(l.instrumentos ? l.instrumentos : "").split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& i : instrumentos)
            t.instrumentos.append({i.chopped(1).toLongLong(), i.endsWith(QLatin1Char('S'))});
        resultado.push_back(t);
    }
    return resultado;
}

class CalculoPercentualTest : public testing::TestWithParam<Caso>
{
};

TEST_P(CalculoPercentualTest, SharesToTheDigit)
{
    const Caso& caso = GetParam();
    CalculoPercentual calculo(monta(caso.linhas));
    switch (caso.operacao) {
    case Operacao::Tudo:
        calculo.CalcularPercentual();
        break;
    case Operacao::Interprete50:
        calculo.CalcInterprete(50);
        break;
    case Operacao::ResiduoI417:
        calculo.AcertaResiduoPorCat(QStringLiteral("i"), 41.7);
        break;
    case Operacao::ResiduoI10:
        calculo.AcertaResiduoPorCat(QStringLiteral("I"), 10);
        break;
    case Operacao::Nenhuma:
        break;
    }
    // id is copied into the lambda's capture because C++17 cannot capture structured bindings
    // directly.
    for (const auto& [id, texto] : caso.esperado) {
        const auto linha = std::find_if(calculo.linhas().begin(), calculo.linhas().end(),
                                        [id = id](const LinhaTitular& l) { return l.idFonogramaTitular == id; });
        // ASSERT ends this case if an expected key is missing, so the check below never reads
        // end().
        ASSERT_NE(linha, calculo.linhas().end()) << "row " << id;
        // The stored double is the one nearest the 8-decimal text.
        EXPECT_EQ(linha->pct, QString::fromLatin1(texto).toDouble())
            << "row " << id << ": " << QString::number(linha->pct, 'f', 10).toStdString() << " instead of " << texto;
        EXPECT_GE(linha->pct, 0.0);
        EXPECT_LE(linha->pct, 100.0);
        if (caso.operacao == Operacao::Tudo) {
            // After a full calculation every row is automatic, including rows whose share was
            // typed.
            EXPECT_TRUE(linha->calcAuto) << "row " << id;
        }
    }
    // Validation is checked for every case, including cases that run no operation.
    const ValidacaoCategorias v = calculo.ValidarCategorias();
    EXPECT_EQ(v.produtorOk, caso.produtorOk);
    EXPECT_EQ(v.interpreteOk, caso.interpreteOk);
    EXPECT_EQ(v.musicoOk, caso.musicoOk);
}

// The worked example: producer P, interpreters A1 and A2, collective 70 with
// B1-B3, musicians M1 (guitar g5, drums g3, cajon g3, triangle in a group
// marked N), M2 (violin g5) and M3 (choir, no instruments).
const std::vector<Linha> exemplo = {
    {1, 100, "PF", 0, nullptr, nullptr},  {2, 201, "I", 0, "10", nullptr},
    {3, 202, "I", 0, nullptr, nullptr},   {4, 301, "I", 70, nullptr, nullptr},
    {5, 302, "I", 70, nullptr, nullptr},  {6, 303, "I", 70, nullptr, nullptr},
    {7, 401, "MA", 0, "3", "5S 3S 3S 126N"}, {8, 402, "MA", 0, nullptr, "5S"},
    {9, 403, "CV", 0, nullptr, nullptr},
};
const std::vector<std::pair<qint64, const char*>> esperadoExemplo = {
    {1, "41.70000000"}, {2, "13.90000001"}, {3, "13.90000000"}, {4, "4.63333333"}, {5, "4.63333333"},
    {6, "4.63333333"},  {7, "8.30000000"},  {8, "4.15000000"},  {9, "4.15000000"},
};

std::vector<Linha> invertido(std::vector<Linha> linhas)
{
    // Takes its argument by value, so exemplo itself is left in its order.
    std::reverse(linhas.begin(), linhas.end());
    return linhas;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CalculoPercentualTest,
    testing::Values(
        Caso{"worked example", exemplo, Operacao::Tudo, esperadoExemplo},
        // The residue goes by row key, not by the order the rows arrive in.
        Caso{"worked example, rows given backwards", invertido(exemplo), Operacao::Tudo, esperadoExemplo},
        Caso{"two interpreters with a musician: pool 41.7",
             {{1, 1, "I", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}, {3, 3, "ND", 0, nullptr, nullptr},
              {4, 4, "PF", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "20.85000000"}, {2, "20.85000000"}, {3, "16.60000000"}, {4, "41.70000000"}}},
        Caso{"two interpreters without musicians: pool 50",
             {{1, 1, "I", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}, {3, 3, "PF", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "25.00000000"}, {2, "25.00000000"}, {3, "50.00000000"}}},
        Caso{"interpreter alone and a collective of two",
             {{1, 1, "I", 0, nullptr, nullptr}, {2, 2, "I", 9, nullptr, nullptr}, {3, 3, "I", 9, nullptr, nullptr},
              {4, 4, "MA", 0, nullptr, nullptr}, {5, 5, "PF", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "20.85000000"}, {2, "10.42500000"}, {3, "10.42500000"}, {4, "16.60000000"}}},
        Caso{"licensee: PF gets 0, the residue goes to LI and PL only",
             {{1, 1, "PF", 0, "50", nullptr}, {2, 2, "PL", 0, nullptr, nullptr}, {3, 3, "LI", 0, nullptr, nullptr},
              {4, 4, "LI", 0, nullptr, nullptr}, {5, 5, "I", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "0.00000000"}, {2, "16.66666666"}, {3, "16.66666667"}, {4, "16.66666667"}, {5, "50.00000000"}}},
        Caso{"musician whose instruments all weigh 0 is the only one: nothing, and the check fails",
             {{1, 1, "PF", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}, {3, 3, "MA", 0, "5", "126N 126N"}},
             Operacao::Tudo,
             {{1, "41.70000000"}, {2, "41.70000000"}, {3, "0.00000000"}},
             true,
             true,
             false},
        Caso{"weights: groups 7 and 8 together 1, no instrument 1, group 3 once",
             {{1, 1, "PF", 0, nullptr, nullptr},
              {2, 2, "I", 0, nullptr, nullptr},
              {3, 3, "MA", 0, nullptr, "7S 8S 7S"},
              {4, 4, "MA", 0, nullptr, nullptr},
              {5, 5, "MA", 0, nullptr, "3S 3S 5S"}},
             Operacao::Tudo,
             {{3, "4.15000000"}, {4, "4.15000000"}, {5, "8.30000000"}}},
        Caso{"the undeclared musician never takes a residue unit",
             {{1, 1, "PF", 0, nullptr, nullptr},
              {2, 2, "I", 0, nullptr, nullptr},
              {5, 5, "ND", 0, nullptr, nullptr},
              {6, 6, "MA", 0, nullptr, "1S"},
              {7, 7, "MJ", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{5, "5.53333333"}, {6, "5.53333334"}, {7, "5.53333333"}}},
        Caso{"only the undeclared musician: pools of 41.7",
             {{1, 1, "PF", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}, {3, 3, "ND", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "41.70000000"}, {2, "41.70000000"}, {3, "16.60000000"}}},
        // A choir singer's instruments count 1 each for his share but the
        // group total counts him once; the residue brings him back to the pool.
        Caso{"choir singer with instruments alone",
             {{1, 1, "PF", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}, {3, 3, "CV", 0, nullptr, "5S 1S 126N"}},
             Operacao::Tudo,
             {{3, "16.60000000"}}},
        // The same for the undeclared musician, who takes no residue: capped at 100.
        Caso{"undeclared musician with seven instruments stays within 100",
             {{1, 1, "PF", 0, nullptr, nullptr},
              {2, 2, "I", 0, nullptr, nullptr},
              {3, 3, "ND", 0, nullptr, "1S 1S 1S 1S 1S 1S 1S"}},
             Operacao::Tudo,
             {{3, "100.00000000"}},
             true,
             true,
             false},
        // 4,170,000,000 units and no row to take them: the run ends at once.
        Caso{"interpreters without producer rows",
             {{1, 1, "I", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}},
             Operacao::Tudo,
             {{1, "25.00000000"}, {2, "25.00000000"}},
             false},
        Caso{"typed shares are overwritten",
             {{1, 1, "PF", 0, "99", nullptr}, {2, 2, "I", 0, "1", nullptr}},
             Operacao::Tudo,
             {{1, "50.00000000"}, {2, "50.00000000"}}},
        Caso{"no interpreter: the interpreter pool writes nothing",
             {{1, 1, "PF", 0, "12.5", nullptr}},
             Operacao::Interprete50,
             {{1, "12.50000000"}},
             false,
             false},
        Caso{"seven units short: seven steps round the rows",
             {{1, 1, "I", 0, "10", nullptr}, {2, 2, "I", 0, "10", nullptr}, {3, 3, "I", 0, "21.69999993", nullptr}},
             Operacao::ResiduoI417,
             {{1, "10.00000003"}, {2, "10.00000002"}, {3, "21.69999995"}},
             false,
             false},
        Caso{"seven units over: seven steps down",
             {{1, 1, "I", 0, "10", nullptr}, {2, 2, "I", 0, "10", nullptr}, {3, 3, "I", 0, "21.70000007", nullptr}},
             Operacao::ResiduoI417,
             {{1, "9.99999997"}, {2, "9.99999998"}, {3, "21.70000005"}},
             false,
             false},
        Caso{"interpreter residue: rows without collective first, then by collective",
             {{1, 1, "I", 9, "10", nullptr}, {2, 2, "I", 4, "10", nullptr}, {3, 3, "I", 0, "21.69999998", nullptr}},
             Operacao::ResiduoI417,
             {{1, "10.00000000"}, {2, "10.00000001"}, {3, "21.69999999"}},
             false,
             false},
        Caso{"billions of units placed in whole rounds",
             {{1, 1, "I", 0, "0.00000001", nullptr}, {2, 2, "I", 0, "0.00000001", nullptr}},
             Operacao::ResiduoI417,
             {{1, "20.85000000"}, {2, "20.85000000"}},
             false,
             false},
        Caso{"a row that reaches 0 takes no more units",
             {{1, 1, "I", 0, "30", nullptr}, {2, 2, "I", 0, "0.00000001", nullptr}, {3, 3, "I", 0, "0", nullptr}},
             Operacao::ResiduoI10,
             {{1, "10.00000000"}, {2, "0.00000000"}, {3, "0.00000000"}},
             false,
             false},
        Caso{"check: 41.69999999 passes, 41.6999 does not",
             {{1, 1, "PF", 0, "41.69999999", nullptr},
              {2, 2, "I", 0, "41.6999", nullptr},
              {3, 3, "MA", 0, "16.60004", nullptr}},
             Operacao::Nenhuma,
             {},
             true,
             false,
             true},
        Caso{"check without musicians: 50 and 50",
             {{1, 1, "PF", 0, "25", nullptr}, {2, 2, "LI", 0, "25.00004999", nullptr}, {3, 3, "I", 9, "50", nullptr}},
             Operacao::Nenhuma,
             {},
             true,
             true,
             true}));

TEST(CalculoPercentualArredondamento, EightDecimalsHalvesAwayFourDecimalsHalvesEven)
{
    // 1/512 is exactly half a unit at the 9th decimal.
    EXPECT_EQ(CalculoPercentual::unidades8(0.001953125), 195313);
    EXPECT_EQ(CalculoPercentual::unidades8(-0.001953125), -195313);
    // The exact double, not its shortest text: 0.123456785 is 0.12345678499999...
    EXPECT_EQ(CalculoPercentual::unidades8(0.123456785), 12345678);
    // r8 gives back the double nearest the rounded 8-decimal value, so equality is exact.
    EXPECT_EQ(CalculoPercentual::r8(41.7 / 3), 13.9);
    EXPECT_EQ(CalculoPercentual::r8(13.9 / 3), 4.63333333);
    // 41.71875 is an exact tie at the 5th decimal: to the even 41.7188; 41.71865 is not a tie.
    EXPECT_EQ(CalculoPercentual::unidades4(41.71875), 417188);
    EXPECT_EQ(CalculoPercentual::unidades4(41.65625), 416562);
    EXPECT_EQ(CalculoPercentual::unidades4(41.69999999), 417000);
    EXPECT_EQ(CalculoPercentual::unidades4(41.6999), 416999);
    EXPECT_EQ(CalculoPercentual::unidades8(0), 0);
}

TEST(CalculoPercentualArredondamento, OnlyChangedRowsAreReported)
{
    CalculoPercentual calculo(monta({{1, 1, "PF", 0, nullptr, nullptr}, {2, 2, "I", 0, nullptr, nullptr}}));
    calculo.CalcularPercentual();
    // The first run changes both rows, from null shares to 41.7 and 50.
    EXPECT_EQ(calculo.alteradas().size(), 2U);
    CalculoPercentual denovo(calculo.linhas());
    denovo.CalcularPercentual();
    // Running again on the results changes nothing, so no row is reported.
    EXPECT_TRUE(denovo.alteradas().empty());
}

} // namespace
