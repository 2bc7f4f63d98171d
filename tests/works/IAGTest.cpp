/*
 * Tests the AI-generated-element (IAG) rows of works and phonograms against a test database,
 * through TDmObraIAG, TDmFonogramaIAG and the shared TDmIAG. SetUp seeds the default elements
 * before each test, and idElemento finds their ids by description. One test checks which elements
 * each side offers. Another runs the same insert, validate, alter and delete cycle over a work
 * owner and two phonogram owners. The last checks that a row whose element no longer exists is
 * still listed, with an empty description.
 */
#include "BasePoutPorritIAG.h"
#include "FixtureDados.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "phonograms/DmFonogramaIAG.h"
#include "works/DmObraIAG.h"

#include <gtest/gtest.h>

using namespace BasePoutPorritIAG;

namespace {

class IAGTest : public FixtureDados
{
protected:
    // The default elements must exist before any test, since the cases below look them up by
    // description and expect exactly three on each side.
    void SetUp() override { elementosPadrao(db()); }
    int idElemento(const QString& descricao)
    {
        return Sql::value(db(), QStringLiteral("SELECT id_elemento FROM ISRC_elemento_tb WHERE dsc_elemento = :d"),
                          {{QStringLiteral(":d"), descricao}})
            .toInt();
    }
};

TEST_F(IAGTest, EachSideOffersItsOwnElements)
{
    // Each side lists only its own elements, in alphabetical order of description.
    EXPECT_EQ(valores(TDmObraIAG().MostraElementos(), QStringLiteral("dsc_elemento")),
              (QStringList{QStringLiteral("HARMONIA"), QStringLiteral("LETRA"), QStringLiteral("MELODIA")}));
    EXPECT_EQ(valores(TDmFonogramaIAG().MostraElementos(), QStringLiteral("dsc_elemento")),
              (QStringList{QStringLiteral("ARRANJO"), QStringLiteral("INSTRUMENTAIS"), QStringLiteral("VOCAIS")}));
    // A usage code written with a blank or in lower case still counts.
    elemento(db(), 50, QStringLiteral("Mixagem"), QStringLiteral("f "));
    // Four means the three defaults plus Mixagem.
    EXPECT_EQ(valores(TDmFonogramaIAG().MostraElementos(), QStringLiteral("dsc_elemento")).size(), 4);
}

TEST_F(IAGTest, RowsOfBothSidesUnderAnyOwnerId)
{
    const int letra = idElemento(QStringLiteral("LETRA"));
    const int vocais = idElemento(QStringLiteral("VOCAIS"));
    const int arranjo = idElemento(QStringLiteral("ARRANJO"));
    // Line breaks, a 4-byte character, a CR LF from another program, a long text.
    const QString prompt = QStringLiteral("linha 1\nlinha 2 \U0001F3B5\r\nfim") + QString(5000, u'x');
    // One work owner and two phonogram owners, a negative one and zero, so the key is shown to
    // hold for any owner id, not only positive ones.
    const struct
    {
        LadoIAG lado;
        int dono;
        int elementoA;
        int elementoB;
        const char* colunaDono;
    } casos[] = {{LadoIAG::Obra, 3, letra, idElemento(QStringLiteral("MELODIA")), "id_obra"},
                 {LadoIAG::Fonograma, -12, vocais, arranjo, "id_fonograma"},
                 {LadoIAG::Fonograma, 0, vocais, arranjo, "id_fonograma"}};
    for (const auto& c : casos) {
        TDmIAG dm(c.lado);
        EXPECT_EQ(dm.colunaDono(), QString::fromLatin1(c.colunaDono));
        // The first row carries a tool and the long prompt. The second has empty tool and prompt,
        // so empty values are also accepted.
        dm.Incluir(c.dono, {c.elementoA, QStringLiteral("SUNO"), prompt, {}});
        dm.Incluir(c.dono, {c.elementoB, QString(), QString(), {}});
        EXPECT_TRUE(dm.ValidaElemento(c.dono, c.elementoA));
        // Validation is per owner: the next owner id has no row for the same element.
        EXPECT_FALSE(dm.ValidaElemento(c.dono + 1, c.elementoA));
        // The key allows one row per element and owner.
        EXPECT_THROW(dm.Incluir(c.dono, {c.elementoA, QStringLiteral("X"), {}, {}}), DatabaseError);

        Linhas linhas = dm.MostraDados(c.dono);
        ASSERT_EQ(linhas.size(), 2);
        // The test does not rely on the order MostraDados returns, so it picks the row whose
        // element is elementoA.
        const QSqlRecord comPrompt =
            TDmIAG::registro(linhas.at(0)).idElemento == c.elementoA ? linhas.at(0) : linhas.at(1);
        const ElementoIAG lido = TDmIAG::registro(comPrompt);
        EXPECT_EQ(lido.idElemento, c.elementoA);
        EXPECT_EQ(lido.ferramenta, QStringLiteral("SUNO"));
        // Comparing UTF-8 bytes shows that the 4-byte character, the CR LF and the 5000 extra
        // characters come back unchanged.
        EXPECT_EQ(lido.prompt.toUtf8(), prompt.toUtf8());
        // The description comes from the element table that the listing joins in, not from what
        // Incluir was given.
        EXPECT_FALSE(lido.descricao.isEmpty());
        EXPECT_EQ(comPrompt.value(QString::fromLatin1(c.colunaDono)).toInt(), c.dono);

        // Changing a row's element to one the owner already has is refused by the key.
        EXPECT_THROW(dm.Alterar(c.dono, c.elementoB, {c.elementoA, {}, {}, {}}), DatabaseError);
        // Altering a row to keep its own element does not clash with the key and changes only the
        // tool and prompt.
        dm.Alterar(c.dono, c.elementoA, {c.elementoA, QStringLiteral("UDIO"), QStringLiteral("novo"), {}});
        linhas = dm.MostraDados(c.dono);
        EXPECT_TRUE(valores(linhas, QStringLiteral("dsc_ferramenta")).contains(QStringLiteral("UDIO")));

        // Excluir answers true when the row was removed, and only elementoB is then left for this
        // owner.
        EXPECT_TRUE(dm.Excluir(c.dono, c.elementoA));
        EXPECT_EQ(valores(dm.MostraDados(c.dono), QStringLiteral("id_elemento")),
                  QStringList{QString::number(c.elementoB)});
        // Removes the last row, so each case ends with no rows for its owner.
        dm.Excluir(c.dono, c.elementoB);
    }
}

TEST_F(IAGTest, RowOfARemovedElementStillShows)
{
    // Element 60 is created on the work side. Element 77 is never created, so its row has no
    // element behind it.
    elemento(db(), 60, QStringLiteral("Letra Antiga"), QStringLiteral("O"));
    linhaIAG(db(), QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 9, 60, QStringLiteral("GPT"),
             {});
    linhaIAG(db(), QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 9, 77, QStringLiteral("OUTRO"),
             {});
    const Linhas linhas = TDmObraIAG().MostraDados(9);
    // The row without an element is expected before the one with element 60.
    EXPECT_EQ(valores(linhas, QStringLiteral("id_elemento")),
              (QStringList{QStringLiteral("77"), QStringLiteral("60")}));
    // The joined description is NULL for the missing element, and registro turns it into an empty
    // string.
    EXPECT_TRUE(linhas.at(0).value(QStringLiteral("dsc_elemento")).isNull());
    EXPECT_EQ(TDmIAG::registro(linhas.at(0)).descricao, QString());
    EXPECT_EQ(TDmIAG::registro(linhas.at(1)).descricao, QStringLiteral("Letra Antiga"));
}

} // namespace
