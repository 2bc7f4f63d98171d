/*
 * Checks TDmSociedade against a fixture database seeded with five societies, covering listing,
 * alteration, deletion and insertion, with each result read back through direct SQL. The seeded
 * usuario values separate rows the office owns (upper-case KEMO, even with padding) from rows
 * users may change (lower-case kemo, joana). Every test starts from the rows SetUp writes. linha()
 * turns a row into sigla|nome|ind_nacional|usuario text, so a whole row can be compared in one
 * expectation.
 */
#include "reference/DmSociedade.h"

#include "FixtureDados.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

class DmSociedadeTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // Row 2's padded stamp and row 5's lower-case stamp test how ownership is judged. Row 4
        // has is_deleted -1, so it must drop out of listings.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_sociedade_tb (id_sociedade, sgl_sociedade, nome, ind_nacional,"
                                      " usuario, is_deleted) VALUES"
                                      " (1, 'UBC', 'UNIÃO BRASILEIRA', -1, 'KEMO', 0),"
                                      " (2, 'ABC', 'ÁGUIA', 0, ' KEMO  ', 0),"
                                      " (3, 'MINHA', 'MINHA SOCIEDADE', 0, 'joana', 0),"
                                      " (4, 'VELHA', 'ANTIGA', 0, 'joana', -1),"
                                      " (5, 'KEM', 'KEMOSABE', 0, 'kemo', 0)"));
        // As a new database leaves it: the counter continues after the copied rows.
        Sql::run(db(),
                 QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_sociedade', 5)"));
    }
    // Returns "(none)" when no row has the id, so the same helper can confirm a deletion.
    // ind_nacional reads back as -1 or 0.
    QString linha(int id)
    {
        QSqlQuery q = Sql::run(db(),
                               QStringLiteral("SELECT sgl_sociedade, nome, ind_nacional, usuario FROM ISRC_sociedade_tb"
                                              " WHERE id_sociedade = :id"),
                               {{QStringLiteral(":id"), id}});
        if (!q.next())
            return QStringLiteral("(none)");
        return QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
            .join(u'|');
    }

    TDmSociedade m_dm;
};

TEST_F(DmSociedadeTest, ListsLiveSocietiesByName)
{
    QStringList nomes;
    for (const QSqlRecord& r : m_dm.MostraDados())
        nomes << r.value(QStringLiteral("nome")).toString();
    // ÁGUIA is expected first, so the listing does not put accented letters after Z. Deleted row 4
    // (ANTIGA) is absent.
    EXPECT_EQ(nomes, QStringList({QStringLiteral("ÁGUIA"), QStringLiteral("KEMOSABE"),
                                  QStringLiteral("MINHA SOCIEDADE"), QStringLiteral("UNIÃO BRASILEIRA")}));
}

TEST_F(DmSociedadeTest, OfficeOwnedRowsRefuseAlterAndDelete)
{
    for (int id : {1, 2}) {
        const QString antes = linha(id);
        EXPECT_FALSE(m_dm.Alterar({id, QStringLiteral("X"), QStringLiteral("Y"), false})) << id;
        EXPECT_FALSE(m_dm.Excluir(id)) << id;
        // Comparing the whole row before and after the calls shows that a refused call leaves
        // nothing half-written.
        EXPECT_EQ(linha(id), antes);
    }
}

TEST_F(DmSociedadeTest, UsersRowsAreAlteredAndDeleted)
{
    EXPECT_TRUE(m_dm.Alterar({3, QStringLiteral("D'ARC"), QStringLiteral("SOCIEDADE D'ARC"), true}));
    // nacional true is stored as -1, and usuario comes back upper-cased as JOANA. The apostrophes
    // in the new texts survive the write.
    EXPECT_EQ(linha(3), QStringLiteral("D'ARC|SOCIEDADE D'ARC|-1|JOANA"));
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT dt_alteracao FROM ISRC_sociedade_tb WHERE id_sociedade = 3")),
              QStringLiteral("2026-02-03 04:05:06"));
    EXPECT_TRUE(m_dm.Excluir(3));
    EXPECT_EQ(linha(3), QStringLiteral("(none)"));
    // Only the upper-case stamp belongs to the office.
    EXPECT_TRUE(m_dm.Excluir(5));
}

TEST_F(DmSociedadeTest, InsertStampsTheUserSoTheRowIsNeverOfficeOwned)
{
    // The returned id is the new row's key. The row gets a user stamp rather than the office's, so
    // the Alterar on it below succeeds.
    const int id = m_dm.Incluir({0, QStringLiteral("NOVA"), QStringLiteral("NOVA SOCIEDADE"), true});
    EXPECT_EQ(linha(id), QStringLiteral("NOVA|NOVA SOCIEDADE|-1|JOANA"));
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT is_deleted FROM ISRC_sociedade_tb WHERE id_sociedade = :id"),
                         {{QStringLiteral(":id"), id}}),
              0);
    const int outra = m_dm.Incluir({0, QStringLiteral("ESTR"), QStringLiteral("ESTRANGEIRA"), false});
    EXPECT_EQ(linha(outra), QStringLiteral("ESTR|ESTRANGEIRA|0|JOANA"));
    EXPECT_TRUE(m_dm.Alterar({id, QStringLiteral("NOVA"), QStringLiteral("RENOMEADA"), true}));
}

// Every field written comes back through registro(): a renamed column fails here.
TEST_F(DmSociedadeTest, RecordReadsBackWhatWasWritten)
{
    for (const bool nacional : {true, false}) {
        // A mixed-case sigla and an apostrophe in the name check that the values come back exactly
        // as written.
        const Sociedade s{0, nacional ? QStringLiteral("Nac") : QStringLiteral("Est"), QStringLiteral("Zeta d'Oeste"),
                          nacional};
        const int id = m_dm.Incluir(s);
        std::optional<Sociedade> lida;
        for (const QSqlRecord& linha : m_dm.MostraDados()) {
            if (TDmSociedade::registro(linha).idSociedade == id)
                lida = TDmSociedade::registro(linha);
        }
        ASSERT_TRUE(lida.has_value());
        EXPECT_EQ(lida->sglSociedade, s.sglSociedade);
        EXPECT_EQ(lida->nome, s.nome);
        EXPECT_EQ(lida->nacional, nacional);
    }
}

} // namespace
