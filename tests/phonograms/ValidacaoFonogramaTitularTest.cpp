#include "phonograms/ValidacaoFonogramaTitular.h"

#include <gtest/gtest.h>

namespace {

// A registry where the holder exists, has its documents and nothing else
// stands in the way: only the category's own rules can fail.
ConsultaFonogramaTitular consultaLivre()
{
    ConsultaFonogramaTitular c;
    c.existeTitular = [](int, int) { return true; };
    c.produtorDosParametros = [](int) { return false; };
    c.verificaCpfCnpj = [](int) { return true; };
    c.duplicidadePF_LI = [](int, int, int, const QString&, Operacao) { return false; };
    c.qtdCategoria = [](const QString&) { return 0; };
    c.proximoIsrc = [] { return QString(); };
    c.titularEhCategoria = [](int, int, int) { return false; };
    return c;
}

struct Caso
{
    const char* nome;
    const char* codigo;
    const char* descricao;
    QList<FalhaFonogramaTitular::Campo> esperadas;
};

std::ostream& operator<<(std::ostream& os, const Caso& caso)
{
    return os << caso.nome;
}

class CategoriaPorCodigoTest : public testing::TestWithParam<Caso>
{};

// The description is the reference table's text, which the office may reword:
// the rules follow the category's code.
TEST_P(CategoriaPorCodigoTest, RulesFollowTheCodeNotTheDescription)
{
    EntradaFonogramaTitular e;
    e.operacao = Operacao::Alteracao; // a change of a collective's row, without contract dates
    e.idFonograma = 1;
    e.idFonogramaTitular = 7;
    e.codigoTitular = QStringLiteral("40");
    e.idCategoria = 3;
    e.codCategoria = QString::fromLatin1(GetParam().codigo);
    e.descCategoria = QString::fromUtf8(GetParam().descricao);
    e.idColetivoAtual = 5;

    QList<FalhaFonogramaTitular::Campo> campos;
    for (const FalhaFonogramaTitular& f : ValidacaoFonogramaTitular::ValidaDados(e, consultaLivre()))
        campos << f.campo;
    EXPECT_EQ(campos, GetParam().esperadas);
}

using C = FalhaFonogramaTitular::Campo;

INSTANTIATE_TEST_SUITE_P(
    Casos, CategoriaPorCodigoTest,
    testing::Values(Caso{"InterpreteComAcento", "I ", "INTÉRPRETE", {}},
                    Caso{"LicencianteRenomeado", "PL", "LICENCIANTE (CONTRATO)", {C::Categoria, C::Contrato}},
                    Caso{"DescricaoDeOutraCategoria", "MA", "LICENCIANTE", {C::Categoria}}),
    [](const testing::TestParamInfo<Caso>& caso) { return std::string(caso.param.nome); });

} // namespace
