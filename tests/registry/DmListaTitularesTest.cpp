/*
 * Checks the holder picker query TdmListaTitulares::MostraTitular against a small fixed registry.
 * SetUp stores an author with three pseudonyms, a publisher, a musician, an interpreter, a
 * phonographic producer, a deleted person and a live person whose holder row is deleted. Each Caso
 * runs one filter kind, text and holder kind, and compares the rendered name/pseudonym lines in
 * order. A second test reads the first two lines back through registro() so that a column renamed
 * in the query fails here.
 */
#include "registry/DmListaTitulares.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

// "name/pseudonym" of each line, as the picker shows them.
QStringList linhas(const Linhas& resultado)
{
    QStringList lista;
    // A holder without a pseudonym yields an empty right side, for example "ALFA EDITORA/", which
    // is why the alfa constant ends in a slash.
    for (const QSqlRecord& r : resultado)
        lista << r.value(QStringLiteral("nome_razao")).toString() + u'/' +
                     r.value(QStringLiteral("pseudonimo")).toString();
    return lista;
}

// One parameter row; nome becomes the gtest case name through the lambda at the end of the
// instantiation, so it must be unique and use only letters, digits and underscores.
struct Caso
{
    const char* nome;
    // filtro and tipo are passed unchanged as MostraTitular's first and third arguments; the cases
    // use 0 to 4 for filtro and 0 to 2 for tipo.
    int filtro;
    const char* texto; // "@AUTOR" stands for the author's holder code
    int tipo;
    // Expected lines in the exact order returned; an empty list means the query must return no
    // rows.
    QStringList esperado;
};

class DmListaTitularesTest : public FixtureDados, public testing::WithParamInterface<Caso>
{
protected:
    void SetUp() override
    {
        // Creates a person with one role flag set and writes the new holder id into titular;
        // excluida marks the person row itself as deleted, unlike the holder-only deletion done at
        // the end of SetUp.
        auto pessoa = [this](const QString& nome, const QString& papel, int* titular, int excluida = 0) {
            return Cadastro::pessoa(
                db(), {{QStringLiteral("nome_razao"), nome}, {papel, 1}, {QStringLiteral("is_deleted"), excluida}},
                titular);
        };
        pessoa(QStringLiteral("ÉRICO AUTOR"), QStringLiteral("is_autor"), &m_autor);
        // One principal and two other pseudonyms, so the author's name appears three times in any
        // author listing.
        Cadastro::pseudonimo(db(), m_autor, QStringLiteral("ZÉ"), true);
        Cadastro::pseudonimo(db(), m_autor, QStringLiteral("BIG E"), false);
        Cadastro::pseudonimo(db(), m_autor, QStringLiteral("D'ÉRICO"), false);
        int editora = 0;
        pessoa(QStringLiteral("ALFA EDITORA"), QStringLiteral("is_editora"), &editora);
        int musico = 0;
        pessoa(QStringLiteral("EDU MUSICO"), QStringLiteral("is_musico"), &musico);
        Cadastro::pseudonimo(db(), musico, QStringLiteral("DUDU"), true);
        int interprete = 0;
        pessoa(QStringLiteral("BIA INTERPRETE"), QStringLiteral("is_interprete"), &interprete);
        int produtor = 0;
        pessoa(QStringLiteral("CIA PRODUTORA"), QStringLiteral("is_produtor_fono"), &produtor);
        int apagada = 0;
        // Sql::flag(true) marks the person deleted; no expected list contains ANA APAGADA.
        pessoa(QStringLiteral("ANA APAGADA"), QStringLiteral("is_autor"), &apagada, Sql::flag(true));
        // A live person whose holder row was deleted.
        const int semTitular =
            Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("ABEL SEM TITULAR")},
                                    {QStringLiteral("is_autor"), 1}});
        // Only the holder row gets -1 while the person stays live, so ABEL SEM TITULAR must still
        // be left out because of the holder's own flag.
        Sql::run(db(), QStringLiteral("UPDATE ISRC_titular_tb SET is_deleted = -1 WHERE id_pessoa = :id"),
                 {{QStringLiteral(":id"), semTitular}});
    }
    // Kept so the test body can substitute the real author code, since ids come from the database.
    int m_autor = 0;
};

TEST_P(DmListaTitularesTest, FiltersAndKinds)
{
    const Caso& caso = GetParam();
    QString texto = QString::fromUtf8(caso.texto);
    texto.replace(QStringLiteral("@AUTOR"), QString::number(m_autor));
    // A fresh TdmListaTitulares per call; the comparison is order-sensitive, so a change in the
    // picker's sorting shows up here.
    EXPECT_EQ(linhas(TdmListaTitulares().MostraTitular(caso.filtro, texto, caso.tipo)), caso.esperado);
}

// Expected author lines in the order the picker returns them: same name, pseudonyms BIG E,
// D'ÉRICO, ZÉ in alphabetical order.
const QString zeBig = QStringLiteral("ÉRICO AUTOR/BIG E");
const QString zeD = QStringLiteral("ÉRICO AUTOR/D'ÉRICO");
const QString ze = QStringLiteral("ÉRICO AUTOR/ZÉ");
const QString alfa = QStringLiteral("ALFA EDITORA/");

// With tipo 1 the publisher and author holders appear; tipo 2 and tipo 0 both give the
// interpreter, producer and musician. CodeThatIsNoNumber expects no rows rather than every row,
// and an unknown filter 0 ignores the text.
INSTANTIATE_TEST_SUITE_P(
    Picker, DmListaTitularesTest,
    testing::Values(
        // Every holder of the kind, one line per pseudonym, by name; deleted persons and holders never appear.
        Caso{"AllAuthorial", 3, "", 1, {alfa, zeBig, zeD, ze}},
        Caso{"AllConnected",
             3,
             "",
             2,
             {QStringLiteral("BIA INTERPRETE/"), QStringLiteral("CIA PRODUTORA/"), QStringLiteral("EDU MUSICO/DUDU")}},
        Caso{"KindOtherThanOneIsConnected",
             3,
             "",
             0,
             {QStringLiteral("BIA INTERPRETE/"), QStringLiteral("CIA PRODUTORA/"), QStringLiteral("EDU MUSICO/DUDU")}},
        Caso{"NameContainedAnyCase", 1, "érico", 1, {zeBig, zeD, ze}}, Caso{"NameOfTheOtherKind", 1, "EDU", 1, {}},
        Caso{"PseudonymWithApostrophe", 2, "D'É", 1, {zeD}}, Caso{"PseudonymSkipsHoldersWithout", 2, "A", 1, {}},
        Caso{"Code", 4, "@AUTOR", 1, {zeBig, zeD, ze}}, Caso{"CodeOfTheOtherKind", 4, "@AUTOR", 2, {}},
        Caso{"CodeThatIsNoNumber", 4, "1 OR 1=1", 1, {}},
        Caso{"UnknownFilterKindListsAll", 0, "XYZ", 1, {alfa, zeBig, zeD, ze}}),
    [](const testing::TestParamInfo<Caso>& p) { return std::string(p.param.nome); });

// Plain fixture for the single non-parameterised test below.
class DmListaTitulares : public FixtureDados
{
};

// The picker hands back what registro() reads: a renamed column fails here.
TEST_F(DmListaTitulares, LinesCarryTheHolderAndPseudonymIds)
{
    int titular = 0;
    Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("X")}, {QStringLiteral("is_autor"), 1}},
                     &titular);
    const int pseudo = Cadastro::pseudonimo(db(), titular, QStringLiteral("P"), true);
    int semPseudonimo = 0;
    Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("Y")}, {QStringLiteral("is_autor"), 1}},
                     &semPseudonimo);
    // The two new authors come back with X first, so r.at(0) is the holder that has a pseudonym.
    const Linhas r = TdmListaTitulares().MostraTitular(TdmListaTitulares::Todos, {}, TdmListaTitulares::Autoral);
    ASSERT_EQ(r.size(), 2);
    const TitularListado x = TdmListaTitulares::registro(r.at(0));
    EXPECT_EQ(x.idTitular, titular);
    EXPECT_EQ(x.idPseudonimo, pseudo);
    EXPECT_EQ(x.nomeRazao, QStringLiteral("X"));
    EXPECT_EQ(x.pseudonimo, QStringLiteral("P"));
    const TitularListado y = TdmListaTitulares::registro(r.at(1));
    EXPECT_EQ(y.idTitular, semPseudonimo);
    // A holder without a pseudonym reads back with pseudonym id 0 and empty text.
    EXPECT_EQ(y.idPseudonimo, 0);
    EXPECT_TRUE(y.pseudonimo.isEmpty());
}

} // namespace
