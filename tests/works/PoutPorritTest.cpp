/*
 * Tests the medley (pout-porrit) code against a test database. It covers codigoDecimal's parsing,
 * the work links of TDmPoutPorritObra, saving, reading and deleting medleys through
 * TDmDadosPoutPorrit, and the search of TDmPoutPorrit and TdmListaPoutPorrit. The fixture adds
 * counters for a medley's rows and its links, so a test can check what a deletion left behind.
 * Rows are set up with the shared helpers and then read back through the classes under test.
 */
#include "BasePoutPorritIAG.h"
#include "FixtureDados.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "works/CodigoPoutPorrit.h"
#include "works/DmDadosPoutPorrit.h"
#include "works/DmListaPoutPorrit.h"
#include "works/DmPoutPorrit.h"
#include "works/DmPoutPorritObra.h"

#include <gtest/gtest.h>

using namespace BasePoutPorritIAG;

namespace {

class PoutPorritTest : public FixtureDados
{
protected:
    // Number of work links of a medley, two after the setup in the deletion test.
    int obrasDo(int idPoutPorrit)
    {
        return conta(db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"),
                     idPoutPorrit);
    }
    // 1 while the medley row exists, 0 once it is deleted.
    int poutPorrits(int idPoutPorrit)
    {
        return conta(db(), QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit = :id"), idPoutPorrit);
    }
};

// Only a whole decimal int passes: surrounding blanks and a minus sign are allowed. Letters,
// exponents, hex, inner blanks, a bare minus, full-width digits and a value too big for int all
// give nullopt.
TEST(CodigoDecimal, OnlyWholeDecimalIntegers)
{
    const struct
    {
        const char* texto;
        std::optional<int> esperado;
    } casos[] = {
        {"12", 12},
        {" 7 ", 7},
        {"0", 0},
        {"-3", -3},
        {"12A", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"99999999999", std::nullopt},
        {"-", std::nullopt},
        {"１２", std::nullopt},
    };
    // The input text is printed with any failure.
    for (const auto& c : casos)
        EXPECT_EQ(codigoDecimal(QString::fromUtf8(c.texto)), c.esperado) << c.texto;
}

TEST_F(PoutPorritTest, TheSameWorkTwiceKeepsBothRowsOrderedByTitle)
{
    const int pp = poutPorrit(db(), QStringLiteral("SUCESSOS"), 1);
    const int zebra = obra(db(), QStringLiteral("ZEBRA"));
    const int agua = obra(db(), QStringLiteral("ÁGUA"));
    // The true argument makes the deleted work that the listing below must leave out.
    const int morta = obra(db(), QStringLiteral("BAILE"), true);
    TDmPoutPorritObra dm;
    const int primeira = dm.Incluir(pp, zebra);
    dm.Incluir(pp, agua);
    // Linking the same work again makes a second row with its own id, not an error.
    const int segunda = dm.Incluir(pp, zebra);
    dm.Incluir(pp, morta);

    const Linhas linhas = dm.MostraDados(pp);
    // An accented title sorts with its plain letter; a deleted work is not listed.
    EXPECT_EQ(valores(linhas, QStringLiteral("titulo_original")),
              (QStringList{QStringLiteral("ÁGUA"), QStringLiteral("ZEBRA"), QStringLiteral("ZEBRA")}));
    // mid(1) drops the ÁGUA row. The two ZEBRA rows tie on title and are expected in insertion
    // order, first then second.
    EXPECT_EQ(valores(linhas, QStringLiteral("id_poutporrit_obra")).mid(1),
              (QStringList{QString::number(primeira), QString::number(segunda)}));
    // Insertion stamps the current user and the fixture's fixed time.
    EXPECT_EQ(linhas.at(0).value(QStringLiteral("usuario")).toString(), usuario());
    EXPECT_EQ(linhas.at(0).value(QStringLiteral("dt_inclusao")).toString(), agoraGravado());

    // Alterar takes the link's id and the new work, so the second ZEBRA link now points at ÁGUA.
    dm.Alterar(segunda, agua);
    EXPECT_EQ(valores(dm.MostraDados(pp), QStringLiteral("titulo_original")),
              (QStringList{QStringLiteral("ÁGUA"), QStringLiteral("ÁGUA"), QStringLiteral("ZEBRA")}));
    EXPECT_EQ(dm.PegaTituloObra(agua), QStringLiteral("ÁGUA"));
    // A deleted work and an unknown id both give an empty title and no rows.
    EXPECT_EQ(dm.PegaTituloObra(morta), QString());
    EXPECT_TRUE(dm.MostraObra(morta).isEmpty());
    EXPECT_TRUE(dm.MostraObra(999).isEmpty());
    EXPECT_EQ(dm.MostraObra(agua).size(), 1);
    EXPECT_EQ(TDmPoutPorritObra::registro(dm.MostraObra(agua).at(0)).tituloOriginal, QStringLiteral("ÁGUA"));
}

TEST_F(PoutPorritTest, RowsReadBackAsRecords)
{
    TDmDadosPoutPorrit dados;
    PoutPorrit gravado;
    gravado.nome = QStringLiteral("SUCESSOS D'ÁGUA");
    gravado.codIWC = QStringLiteral("T1234567890");
    // Grava answers the saved record with the new id and code filled in.
    gravado = dados.Grava(gravado);
    const std::optional<PoutPorrit> lido = dados.Le(gravado.idPoutPorrit);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->idPoutPorrit, gravado.idPoutPorrit);
    EXPECT_EQ(lido->codPoutPorrit, gravado.codPoutPorrit);
    EXPECT_GT(lido->codPoutPorrit, 0);
    EXPECT_EQ(lido->nome, gravado.nome);
    EXPECT_EQ(lido->codIWC, gravado.codIWC);
    // The next id and 0 have no medley, so Le answers nullopt.
    EXPECT_FALSE(dados.Le(gravado.idPoutPorrit + 1));
    EXPECT_FALSE(dados.Le(0));

    const int zebra = obra(db(), QStringLiteral("ZEBRA"));
    TDmPoutPorritObra obras;
    const int id = obras.Incluir(gravado.idPoutPorrit, zebra);
    const Linhas linhas = obras.MostraDados(gravado.idPoutPorrit);
    ASSERT_EQ(linhas.size(), 1);
    const ObraDoPoutPorrit linha = TDmPoutPorritObra::registro(linhas.at(0));
    EXPECT_EQ(linha.idPoutPorritObra, id);
    EXPECT_EQ(linha.idPoutPorrit, gravado.idPoutPorrit);
    EXPECT_EQ(linha.idObra, zebra);
    EXPECT_EQ(linha.tituloOriginal, QStringLiteral("ZEBRA"));
}

TEST_F(PoutPorritTest, DeletionIsRefusedWhilePhonogramsUseTheMedley)
{
    const int obraUnica = obra(db(), QStringLiteral("CANÇÃO"));
    const struct
    {
        const char* caso;
        int idFonograma; // 0: no phonogram
        bool excluido;
    } casos[] = {{"unused", 0, true}, {"saved phonogram", 40, false}, {"phonogram being inserted", -7, false}};
    TDmDadosPoutPorrit dm;
    for (const auto& c : casos) {
        // A fresh medley per case, with two links to the same work.
        const int pp = poutPorrit(db(), QStringLiteral("MEDLEY"), 1);
        poutPorritObra(db(), pp, obraUnica);
        poutPorritObra(db(), pp, obraUnica);
        if (c.idFonograma != 0)
            fonogramaDoPoutPorrit(db(), c.idFonograma, pp);
        // When the deletion succeeds, the medley and both links are gone. When it is refused, all
        // three stay.
        EXPECT_EQ(dm.Excluir(pp), c.excluido) << c.caso;
        EXPECT_EQ(poutPorrits(pp), c.excluido ? 0 : 1) << c.caso;
        EXPECT_EQ(obrasDo(pp), c.excluido ? 0 : 2) << c.caso;
    }
}

TEST_F(PoutPorritTest, NewMedleyDrawsIdAndCodeOnlyWhenTheSaveCommits)
{
    TDmDadosPoutPorrit dm;
    // An id of 0 means a new medley, so Grava draws both the id and the code.
    const PoutPorrit primeiro = dm.Grava({0, 0, QStringLiteral("PRIMEIRO"), QStringLiteral("T1234567890")});
    EXPECT_GT(primeiro.idPoutPorrit, 0);
    EXPECT_GT(primeiro.codPoutPorrit, 0);
    const Linhas linha = dm.MostraDados(primeiro.idPoutPorrit);
    ASSERT_EQ(linha.size(), 1);
    EXPECT_EQ(linha.at(0).value(QStringLiteral("nome")).toString(), QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(linha.at(0).value(QStringLiteral("cod_IWC")).toString(), QStringLiteral("T1234567890"));
    EXPECT_EQ(linha.at(0).value(QStringLiteral("is_deleted")).toInt(), 0);
    // Id 0 never matches a row.
    EXPECT_TRUE(dm.MostraDados(0).isEmpty());

    // A refused insert leaves the counters where they were.
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_poutporrit_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    // The trigger aborts the insert, so Grava throws.
    EXPECT_THROW(dm.Grava({0, 0, QStringLiteral("SEGUNDO"), {}}), DatabaseError);
    Sql::run(db(), QStringLiteral("DROP TRIGGER recusa"));
    const PoutPorrit terceiro = dm.Grava({0, 0, QStringLiteral("TERCEIRO"), {}});
    // The failed save used up no number: the next save gets exactly one past the first for both id
    // and code.
    EXPECT_EQ(terceiro.idPoutPorrit, primeiro.idPoutPorrit + 1);
    EXPECT_EQ(terceiro.codPoutPorrit, primeiro.codPoutPorrit + 1);

    // An alteration keeps the code and stamps the change.
    const PoutPorrit alterado = dm.Grava({primeiro.idPoutPorrit, 0, QStringLiteral("RENOMEADO"), {}});
    EXPECT_EQ(alterado.codPoutPorrit, primeiro.codPoutPorrit);
    const QSqlRecord r = dm.MostraDados(primeiro.idPoutPorrit).at(0);
    EXPECT_EQ(r.value(QStringLiteral("nome")).toString(), QStringLiteral("RENOMEADO"));
    EXPECT_EQ(r.value(QStringLiteral("dt_alteracao")).toString(), agoraGravado());
}

TEST_F(PoutPorritTest, SearchAndPickerBindTheirFilters)
{
    // Four medleys. BAILE is then marked deleted, so searching for its code 3 finds nothing.
    poutPorrit(db(), QStringLiteral("GOTAS D'ÁGUA"), 12);
    poutPorrit(db(), QStringLiteral("BAILE"), 3);
    poutPorrit(db(), QStringLiteral("ÁRVORES"), 40);
    Sql::run(db(), QStringLiteral("UPDATE ISRC_poutporrit_tb SET is_deleted = -1 WHERE nome = 'BAILE'"));
    poutPorrit(db(), QStringLiteral("ZUMBI"), 2);

    TDmPoutPorrit busca;
    TdmListaPoutPorrit lista;
    const struct
    {
        int tipoBusca;
        int tipoLista;
        const char* filtro;
        // The same filter must give the same names, in name order, in both classes.
        QStringList nomes;
    } casos[] = {
        {TDmPoutPorrit::PorNome, TdmListaPoutPorrit::PorNome, "D'ÁGUA", {QStringLiteral("GOTAS D'ÁGUA")}},
        {TDmPoutPorrit::PorNome, TdmListaPoutPorrit::PorNome, "d'água", {QStringLiteral("GOTAS D'ÁGUA")}},
        {TDmPoutPorrit::PorCodigo, TdmListaPoutPorrit::PorCodigo, "12", {QStringLiteral("GOTAS D'ÁGUA")}},
        {TDmPoutPorrit::PorCodigo, TdmListaPoutPorrit::PorCodigo, "12A", {}},
        {TDmPoutPorrit::PorCodigo, TdmListaPoutPorrit::PorCodigo, "3", {}},
        {TDmPoutPorrit::Todos,
         TdmListaPoutPorrit::Todos,
         "",
         {QStringLiteral("ÁRVORES"), QStringLiteral("GOTAS D'ÁGUA"), QStringLiteral("ZUMBI")}},
    };
    for (const auto& c : casos) {
        const QString filtro = QString::fromUtf8(c.filtro);
        // Argument order differs: MostraDados takes the filter first, MostraObra takes the kind
        // first. Name search ignores case, accents included, and handles the apostrophe as data. A
        // code with a letter matches nothing.
        EXPECT_EQ(valores(busca.MostraDados(filtro, c.tipoBusca), QStringLiteral("nome")), c.nomes) << c.filtro;
        EXPECT_EQ(valores(lista.MostraObra(c.tipoLista, filtro), QStringLiteral("nome")), c.nomes) << c.filtro;
    }
}

} // namespace
