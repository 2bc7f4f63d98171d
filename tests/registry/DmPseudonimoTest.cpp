/*
 * Tests TDmPseudonimo, which lists, checks, inserts, alters and deletes the pseudonyms of one
 * holder. SetUp creates two people and keeps their holder ids, so each test can give pseudonyms to
 * one holder and confirm the other is unaffected. Writes are checked by reading the pseudonym
 * table directly, including the stored time and user taken from Clock and CurrentUser, and by
 * reading listings back through registro().
 */
#include "registry/DmPseudonimo.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

class DmPseudonimoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}}, &m_titular);
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRO")}}, &m_outro);
    }

    TDmPseudonimo m_dm;
    int m_titular = 0;
    int m_outro = 0;
};

TEST_F(DmPseudonimoTest, ListsTheHoldersPseudonymsInPortugueseOrder)
{
    // Inserted out of order, with the principal second, so the listing must sort them itself.
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ZECA"), false);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ÉDSON"), true);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("EDU"), false);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ANA"), false);
    // A pseudonym of the other holder, which the listing must leave out.
    Cadastro::pseudonimo(db(), m_outro, QStringLiteral("BETO"), true);

    const Linhas linhas = m_dm.MostraDados(m_titular);
    // An accented letter sorts with its plain letter, not after Z.
    EXPECT_EQ(
        valores(linhas, QStringLiteral("pseudonimo")),
        QStringList({QStringLiteral("ANA"), QStringLiteral("ÉDSON"), QStringLiteral("EDU"), QStringLiteral("ZECA")}));
    // principal comes back as display text, SIM or NÃO, in the same order as the names.
    EXPECT_EQ(
        valores(linhas, QStringLiteral("principal")),
        QStringList({QStringLiteral("NÃO"), QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("NÃO")}));
    // Holder 0 has no rows, yet the result still names its columns, so a grid can build its
    // headers from an empty listing.
    EXPECT_TRUE(m_dm.MostraDados(0).isEmpty());
    EXPECT_TRUE(m_dm.MostraDados(0).colunas.contains(QStringLiteral("principal")));
}

TEST_F(DmPseudonimoTest, PrincipalChecks)
{
    // With no pseudonyms TemPseudo is false and MostraPseudoPrincipal gives an empty optional.
    EXPECT_FALSE(m_dm.TemPseudo(m_titular));
    EXPECT_FALSE(m_dm.MostraPseudoPrincipal(m_titular).has_value());

    const int comum = Cadastro::pseudonimo(db(), m_titular, QStringLiteral("COMUM"), false);
    EXPECT_TRUE(m_dm.TemPseudo(m_titular));
    // A non-principal pseudonym makes TemPseudo true but leaves the principal empty, and no
    // principal exists to clash with.
    EXPECT_FALSE(m_dm.MostraPseudoPrincipal(m_titular).has_value());
    EXPECT_FALSE(m_dm.ExisteOutroPrincipal(m_titular, 0));

    const int principal = Cadastro::pseudonimo(db(), m_titular, QStringLiteral("CHEFE"), true);
    EXPECT_EQ(m_dm.MostraPseudoPrincipal(m_titular), QStringLiteral("CHEFE"));
    // The principal itself does not count against its own save; every other row sees it.
    EXPECT_FALSE(m_dm.ExisteOutroPrincipal(m_titular, principal));
    EXPECT_TRUE(m_dm.ExisteOutroPrincipal(m_titular, comum));
    // Id 0, a row not yet saved, also sees the stored principal.
    EXPECT_TRUE(m_dm.ExisteOutroPrincipal(m_titular, 0));
    // Another holder's principal is not this holder's.
    EXPECT_FALSE(m_dm.ExisteOutroPrincipal(m_outro, 0));
    // The other holder still has no pseudonyms of its own.
    EXPECT_FALSE(m_dm.TemPseudo(m_outro));
}

TEST_F(DmPseudonimoTest, InsertAlterAndDelete)
{
    // Id 0 in the struct means a new row; Incluir returns the key it assigned.
    const int id = m_dm.Incluir({0, m_titular, QStringLiteral("D'ÁVILA"), true});
    EXPECT_GT(id, 0);
    QSqlQuery linha = Sql::run(db(),
                               QStringLiteral("SELECT pseudonimo, is_principal, dt_inclusao, dt_alteracao, usuario,"
                                              " id_titular FROM ISRC_titular_pseudonimo_tb WHERE id_pseudonimo = :id"),
                               {{QStringLiteral(":id"), id}});
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toString(), QStringLiteral("D'ÁVILA"));
    EXPECT_EQ(linha.value(1).toInt(), 1);
    EXPECT_EQ(linha.value(2).toString(), QStringLiteral("2026-02-03 04:05:06"));
    // dt_alteracao stays null on insert and is set by Alterar below.
    EXPECT_TRUE(linha.value(3).isNull());
    EXPECT_EQ(linha.value(4).toString(), QStringLiteral("JOANA"));
    EXPECT_EQ(linha.value(5).toInt(), m_titular);

    // A different time and user before Alterar, so the update stamps can be told apart from the
    // insert stamps.
    Clock::setFixed(QDateTime(QDate(2026, 3, 1), QTime(0, 0)));
    CurrentUser::setOverride(QStringLiteral("PEDRO"));
    m_dm.Alterar({id, m_titular, QStringLiteral("DAVILA"), false});
    linha = Sql::run(db(),
                     QStringLiteral("SELECT pseudonimo, is_principal, dt_inclusao, dt_alteracao, usuario"
                                    " FROM ISRC_titular_pseudonimo_tb WHERE id_pseudonimo = :id"),
                     {{QStringLiteral(":id"), id}});
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toString(), QStringLiteral("DAVILA"));
    EXPECT_EQ(linha.value(1).toInt(), 0);
    // dt_inclusao keeps its insert value after the alteration.
    EXPECT_EQ(linha.value(2).toString(), QStringLiteral("2026-02-03 04:05:06"));
    EXPECT_EQ(linha.value(3).toString(), QStringLiteral("2026-03-01 00:00:00"));
    EXPECT_EQ(linha.value(4).toString(), QStringLiteral("PEDRO"));

    // Keys come from the counter, so a second insert gets the next one.
    EXPECT_EQ(m_dm.Incluir({0, m_titular, QStringLiteral("OUTRO"), false}), id + 1);

    // Excluir reports success, and only the second insert is still listed.
    EXPECT_TRUE(m_dm.Excluir(id));
    EXPECT_EQ(valores(m_dm.MostraDados(m_titular), QStringLiteral("pseudonimo")), QStringList{QStringLiteral("OUTRO")});
}

// Every field written comes back through registro(): a renamed column fails here.
TEST_F(DmPseudonimoTest, RecordReadsBackWhatWasWritten)
{
    // One pass per flag value, each on a different holder, so each listing holds just the row
    // inserted in that pass.
    for (const bool principal : {true, false}) {
        // Mixed case, spaces and an accent check that the text round-trips unchanged.
        const Pseudonimo p{0, principal ? m_titular : m_outro, QStringLiteral("Zé da Viola"), principal};
        const int id = m_dm.Incluir(p);
        const Linhas linhas = m_dm.MostraDados(p.idTitular);
        ASSERT_EQ(linhas.size(), 1);
        const Pseudonimo lido = TDmPseudonimo::registro(linhas.at(0));
        EXPECT_EQ(lido.idPseudonimo, id);
        EXPECT_EQ(lido.idTitular, p.idTitular);
        EXPECT_EQ(lido.pseudonimo, p.pseudonimo);
        EXPECT_EQ(lido.principal, principal);
    }
}

} // namespace
