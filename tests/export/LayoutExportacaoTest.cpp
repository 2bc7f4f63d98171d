// Every field of every record kind at the position and width the
// association's tables give, and the fill rules applied to values.
#include "export/LayoutExportacao.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

using Posicoes = std::vector<std::pair<int, int>>; // (position, width)

// Expected layout of one record kind, as (position, width) pairs in the layout's field order;
// `nome` only labels failures.
struct Caso
{
    TipoRegistro tipo;
    const char* nome;
    Posicoes campos;
};

// The four leading fields that each detail record shares fill columns 1–8: 1+3 = 4, 4+1 = 5, 5+3 =
// 8, 8+1 = 9. Each detail kind's own fields therefore begin at 9. The group header and trailer
// list the same four inline.
const Posicoes prefixo = {{1, 3}, {4, 1}, {5, 3}, {8, 1}};

// Puts the shared prefix in front of one kind's own fields, so the resulting list is in file
// order.
Posicoes comPrefixo(const Posicoes& resto)
{
    Posicoes p = prefixo;
    p.insert(p.end(), resto.begin(), resto.end());
    return p;
}

const std::vector<Caso>& casos()
{
    // The fields in each list follow one another with no gap. For example, the file header runs
    // 1+3 = 4, 4+13 = 17, 17+8 = 25, 25+10 = 35, and ends at 35+2−1 = 36.
    static const std::vector<Caso> c = {
        {TipoRegistro::CabecalhoArquivo, "file header", {{1, 3}, {4, 13}, {17, 8}, {25, 10}, {35, 2}}},
        {TipoRegistro::CabecalhoGrupo, "group header", {{1, 3}, {4, 1}, {5, 3}, {8, 1}, {9, 5}, {14, 2}}},
        {TipoRegistro::RodapeGrupo, "group trailer", {{1, 3}, {4, 1}, {5, 3}, {8, 1}, {9, 2}}},
        {TipoRegistro::RodapeArquivo, "file trailer", {{1, 3}, {4, 13}, {17, 8}, {25, 8}, {33, 2}}},
        {TipoRegistro::Tit1, "TIT 1",
         comPrefixo({{9, 13},   {22, 15},  {37, 1},   {38, 45},  {83, 1},  {84, 8},  {92, 8},   {100, 45},
                     {145, 45}, {190, 45}, {235, 45}, {280, 2},  {282, 1}, {283, 2}, {285, 45}, {330, 2},
                     {332, 2},  {334, 1},  {335, 2},  {337, 11}, {348, 3}, {351, 2}})},
        {TipoRegistro::Tit2, "TIT 2",
         comPrefixo({{9, 13},   {22, 15},  {37, 11},  {48, 14},  {62, 7},   {69, 8},   {77, 12},
                     {89, 2},   {91, 3},   {94, 3},   {97, 65},  {162, 5},  {167, 15}, {182, 8},
                     {190, 5},  {195, 5},  {200, 2},  {202, 2},  {204, 16}, {220, 16}, {236, 16},
                     {252, 65}, {317, 45}, {362, 45}, {407, 13}, {420, 1},  {421, 10}})},
        {TipoRegistro::Tit4, "TIT 4", comPrefixo({{9, 13}, {22, 15}, {37, 2}, {39, 2}, {41, 11}, {52, 45}, {97, 1}})},
        {TipoRegistro::Obm1, "OBM 1",
         comPrefixo({{9, 13},   {22, 15},  {37, 95},  {132, 1},  {133, 1},  {134, 1},  {135, 8},
                     {143, 8},  {151, 8},  {159, 11}, {170, 6},  {176, 2},  {178, 10}, {188, 1},
                     {189, 1},  {190, 1},  {191, 13}, {204, 15}, {219, 2},  {221, 1},  {222, 3},
                     {225, 22}, {247, 22}, {269, 2},  {271, 1},  {272, 30}, {302, 1},  {303, 1}})},
        {TipoRegistro::Obm2, "OBM 2",
         comPrefixo({{9, 13},
                     {22, 15},
                     {37, 13},
                     {50, 15},
                     {65, 45},
                     {110, 1},
                     {111, 11},
                     {122, 14},
                     {136, 11},
                     {147, 6},
                     {153, 2},
                     {155, 2},
                     {157, 5},
                     {162, 8},
                     {170, 8},
                     {178, 1},
                     {179, 1},
                     {180, 22},
                     {202, 45}})},
        {TipoRegistro::Obm3, "OBM 3", comPrefixo({{9, 13}, {22, 15}, {37, 2}, {39, 50}})},
        {TipoRegistro::Obm6, "OBM 6", comPrefixo({{9, 13}, {22, 15}, {37, 2}, {39, 200}})},
        {TipoRegistro::Obm7, "OBM 7", comPrefixo({{9, 13}, {22, 15}, {37, 2}, {39, 100}})},
        {TipoRegistro::Pop1, "POP 1", comPrefixo({{9, 9}, {18, 15}, {33, 90}, {123, 6}, {129, 11}})},
        {TipoRegistro::Pop2, "POP 2", comPrefixo({{9, 9}, {18, 15}, {33, 13}, {46, 15}, {61, 3}, {64, 6}})},
        {TipoRegistro::Col1, "COL 1",
         comPrefixo({{9, 10}, {19, 10}, {29, 2}, {31, 10}, {41, 60}, {101, 1}, {102, 11}, {113, 8}, {121, 60}})},
        {TipoRegistro::Col2, "COL 2",
         comPrefixo({{9, 10},
                     {19, 10},
                     {29, 13},
                     {42, 15},
                     {57, 45},
                     {102, 1},
                     {103, 11},
                     {114, 14},
                     {128, 11},
                     {139, 1},
                     {140, 8},
                     {148, 8}})},
        // The duration (130, 6) is held as its three parts: "00", minutes, seconds.
        {TipoRegistro::Fon1, "FON 1",
         comPrefixo({{9, 9},    {18, 15}, {33, 13}, {46, 15},  {61, 9},   {70, 15},  {85, 8},   {93, 12},  {105, 8},
                     {113, 8},  {121, 8}, {129, 1}, {130, 2},  {132, 2},  {134, 2},  {136, 12}, {148, 1},  {149, 2},
                     {151, 10}, {161, 3}, {164, 6}, {170, 60}, {230, 10}, {240, 1},  {241, 2},  {243, 30}, {273, 2},
                     {275, 6},  {281, 1}, {282, 3}, {285, 50}, {335, 3},  {338, 10}, {348, 1},  {349, 1}})},
        {TipoRegistro::Fon4, "FON 4", comPrefixo({{9, 9}, {18, 15}, {33, 10}, {43, 10}})},
        {TipoRegistro::Fon2, "FON 2",
         comPrefixo({{9, 9},    {18, 15},  {33, 13},  {46, 15}, {61, 45},  {106, 1}, {107, 11},
                     {118, 14}, {132, 11}, {143, 4},  {147, 1}, {148, 10}, {158, 1}, {159, 22},
                     {181, 45}, {226, 10}, {236, 10}, {246, 8}, {254, 8},  {262, 1}})},
        {TipoRegistro::Fon3, "FON 3", comPrefixo({{9, 9}, {18, 15}, {33, 13}, {46, 15}, {61, 4}, {65, 45}})},
        {TipoRegistro::Fon6, "FON 6", comPrefixo({{9, 9}, {18, 15}, {33, 2}, {35, 200}})},
        {TipoRegistro::Fon7, "FON 7", comPrefixo({{9, 9}, {18, 15}, {33, 2}, {35, 100}})},
    };
    return c;
}

TEST(LayoutExportacao, EveryFieldAtItsPositionAndWidth)
{
    // Checks that the number of kinds matches first, so that no layout goes unchecked.
    ASSERT_EQ(casos().size(), todosLayouts().size());
    for (const Caso& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        const LayoutRegistro& layout = layoutRegistro(caso.tipo);
        // The field count must match before the fields are compared one by one, so an extra or
        // missing field fails here rather than shifting every later comparison.
        ASSERT_EQ(static_cast<size_t>(layout.campos.size()), caso.campos.size());
        for (size_t i = 0; i < caso.campos.size(); ++i) {
            const Campo& campo = layout.campos.at(static_cast<qsizetype>(i));
            EXPECT_EQ(campo.posicao, caso.campos[i].first) << campo.nome.toStdString();
            EXPECT_EQ(campo.largura, caso.campos[i].second) << campo.nome.toStdString();
        }
        const auto& ultimo = caso.campos.back();
        // The record length is the end of its last field. For FON 2 that is 262 + 1 − 1 = 262, the
        // length the inspector expects for that record.
        EXPECT_EQ(layout.tamanho, ultimo.first + ultimo.second - 1);
        // A record built with no values set must already have the full length, so every field is
        // filled even when it is empty.
        EXPECT_EQ(Registro(caso.tipo).monta().size(), layout.tamanho);
    }
}

TEST(LayoutExportacao, FillRules)
{
    // Builds a throwaway field named "x". Only the fill kind, the width and the trimming flag
    // change between cases.
    const auto campo = [](Preenchimento p, int largura, bool apara) {
        return Campo{QStringLiteral("x"), largura, p, {}, apara, 1};
    };
    // Each case holds the input, the expected output, and whether preencheCampo must report that
    // the value did not fit.
    struct
    {
        Campo campo;
        const char* valor;
        const char* esperado;
        bool naoCabe;
    } casosPreenchimento[] = {
        {campo(Preenchimento::ZerosEsquerda, 5, true), " 42 ", "00042", false},
        {campo(Preenchimento::ZerosEsquerda, 5, true), "", "00000", false},
        {campo(Preenchimento::ZerosEsquerda, 3, true), "1000", "000", true},
        {campo(Preenchimento::ZerosDireita, 6, true), "123", "123000", false},
        {campo(Preenchimento::ZerosDireita, 3, true), "12345", "123", false},
        {campo(Preenchimento::EspacosDireita, 4, false), " AB", " AB ", false},
        {campo(Preenchimento::EspacosDireita, 4, true), " AB", "AB  ", false},
        {campo(Preenchimento::EspacosDireita, 2, false), "ABCD", "AB", false},
        {campo(Preenchimento::ComoEsta, 1, false), "", " ", false},
    };
    for (const auto& c : casosPreenchimento) {
        // The flag starts false on each pass, so a case expecting false really proves that
        // preencheCampo left it unset.
        bool naoCabe = false;
        EXPECT_EQ(preencheCampo(c.campo, QString::fromUtf8(c.valor), &naoCabe), QString::fromUtf8(c.esperado))
            << c.valor;
        EXPECT_EQ(naoCabe, c.naoCabe) << c.valor;
    }
}

TEST(LayoutExportacao, TextBecomesOneBytePerCharacter)
{
    QString perdidos;
    // Decomposed "ç", a tab, a line break, the euro sign and a character with no single-byte form.
    const QString texto = textoArquivo(QStringLiteral("Lanc\u0327a\tmento\r\n €★"), &perdidos);
    // The decomposed c with its cedilla becomes a single ç. The tab leaves no character, the line
    // break and the space leave a single space, and ★ becomes "?" and is listed in `perdidos`.
    EXPECT_EQ(texto, QStringLiteral("Lançamento €?"));
    EXPECT_EQ(perdidos, QStringLiteral("★"));
    // In Windows-1252, ç is 0xE7 and € is 0x80. The literal is split so that the hex escape \xE7
    // does not also take the following "a".
    EXPECT_EQ(paraWindows1252(texto), QByteArray("Lan\xE7"
                                                 "amento \x80?"));
    // 0x81 has no character in Windows-1252, so decoding it gives "?".
    EXPECT_EQ(deWindows1252(QByteArray("\xE7\x80\x81")), QStringLiteral("ç€?"));
}

TEST(LayoutExportacao, ANegativeNumberDoesNotFitAZeroFilledField)
{
    Registro r(TipoRegistro::Fon2);
    // −5 counts as not fitting a zero-filled field, so exactly one problem of kind NaoCabe is
    // recorded.
    r.numero(QStringLiteral("pct_participacao"), -5);
    ASSERT_EQ(r.problemas().size(), 1);
    EXPECT_EQ(r.problemas().at(0).tipo, ProblemaCampo::Tipo::NaoCabe);
}

} // namespace
