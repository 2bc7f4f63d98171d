/*
 * Tests TDmTelefone and TDmContato, the phone and contact lists of a person. SetUp creates two
 * people so listings can be checked to exclude the other person's rows. The coluna helper reads
 * one stored column of one row by key, letting tests see what was written without going through
 * the classes under test. Phones are checked for type names, listing order, keeping the stored
 * type on an update without one, and deletion; contacts for their optional link to a phone,
 * skipping deleted rows, and round trips through registro().
 */
#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Sql.h"
#include "registry/DmContato.h"
#include "registry/DmTelefone.h"

#include <gtest/gtest.h>

namespace {

class DmTelefoneContatoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        m_pessoa = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
        m_outra = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRA")}});
    }
    // campo, tabela and chave are pasted into the SQL text, so they must be the fixed identifiers
    // the tests pass; only the id is bound.
    QVariant coluna(const QString& tabela, const QString& campo, const QString& chave, int id)
    {
        return Sql::value(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(campo, tabela, chave),
                          {{QStringLiteral(":id"), id}});
    }

    TDmTelefone m_telefones;
    TDmContato m_contatos;
    int m_pessoa = 0;
    int m_outra = 0;
};

TEST_F(DmTelefoneContatoTest, PhoneTypeNames)
{
    // Stored tp_telefone values paired with the name the listing's Tipo column shows: 1 to 3 have
    // their own names, while 4, the unlisted 9 and a null all show Celular.
    const QList<QPair<QVariant, QString>> casos = {
        {QStringLiteral("1"), QStringLiteral("Residencial")},
        {QStringLiteral("2"), QStringLiteral("Comercial")},
        {QStringLiteral("3"), QStringLiteral("Fax")},
        {QStringLiteral("4"), QStringLiteral("Celular")},
        {QStringLiteral("9"), QStringLiteral("Celular")},
        {QVariant(QMetaType::fromType<QString>()), QStringLiteral("Celular")},
    };
    for (const auto& [tipo, nome] : casos) {
        // Each pass adds a phone and then overwrites its type directly, so the row to check is the
        // last one listed.
        const int id = m_telefones.Incluir({0, m_pessoa, {}, {}, QStringLiteral("12345678"), {}, {}});
        Sql::run(db(), QStringLiteral("UPDATE ISRC_telefone_tb SET tp_telefone = :tipo WHERE id_telefone = :id"),
                 {{QStringLiteral(":tipo"), tipo}, {QStringLiteral(":id"), id}});
        const Linhas linhas = m_telefones.MostraDados(m_pessoa);
        // last() relies on the listing returning phones in entry order.
        EXPECT_EQ(linhas.registros.last().value(QStringLiteral("Tipo")).toString(), nome)
            << tipo.toString().toStdString();
    }
}

TEST_F(DmTelefoneContatoTest, PhonesListLiveRowsOfThePersonInEntryOrder)
{
    const int primeiro = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("99998888"));
    // This middle phone is deleted below, checking that a deleted row between live ones is
    // skipped.
    const int apagado = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("11112222"));
    const int segundo = Cadastro::telefone(db(), m_pessoa, QStringLiteral("21"), QStringLiteral("33334444"));
    Cadastro::telefone(db(), m_outra, QStringLiteral("31"), QStringLiteral("55556666"));
    Sql::run(db(), QStringLiteral("UPDATE ISRC_telefone_tb SET is_deleted = -1 WHERE id_telefone = :id"),
             {{QStringLiteral(":id"), apagado}});

    // Entry order: the ids of the first and third phones, with the deleted one gone.
    EXPECT_EQ(valores(m_telefones.MostraDados(m_pessoa), QStringLiteral("id_telefone")),
              QStringList({QString::number(primeiro), QString::number(segundo)}));
    // The contact's phone list: the same live phones, by number.
    EXPECT_EQ(valores(m_contatos.MostraTelefone(m_pessoa), QStringLiteral("telefone")),
              QStringList({QStringLiteral("33334444"), QStringLiteral("99998888")}));
}

TEST_F(DmTelefoneContatoTest, AlterWithoutTypeKeepsTheStoredOne)
{
    // Type 4 given on insert; the new row starts with is_deleted 0.
    const int id = m_telefones.Incluir({0, m_pessoa, QStringLiteral("55"), QStringLiteral("11"),
                                        QStringLiteral("912345678"), QStringLiteral("12"), QStringLiteral("4")});
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_telefone_tb"), QStringLiteral("tp_telefone"), QStringLiteral("id_telefone"), id),
        QStringLiteral("4"));
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_telefone_tb"), QStringLiteral("is_deleted"), QStringLiteral("id_telefone"), id), 0);
    // Stores a value outside the named types, so seeing it again proves Alterar left the column
    // untouched.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_telefone_tb SET tp_telefone = 'X' WHERE id_telefone = :id"),
             {{QStringLiteral(":id"), id}});

    // No type in the struct: the stored X stays while ddd changes from 11 to 21.
    m_telefones.Alterar(
        {id, m_pessoa, QStringLiteral("55"), QStringLiteral("21"), QStringLiteral("912345678"), {}, {}});
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_telefone_tb"), QStringLiteral("tp_telefone"), QStringLiteral("id_telefone"), id),
        QStringLiteral("X"));
    EXPECT_EQ(coluna(QStringLiteral("ISRC_telefone_tb"), QStringLiteral("ddd"), QStringLiteral("id_telefone"), id),
              QStringLiteral("21"));

    // With a type given, Alterar writes it over X.
    m_telefones.Alterar({id,
                         m_pessoa,
                         QStringLiteral("55"),
                         QStringLiteral("21"),
                         QStringLiteral("912345678"),
                         {},
                         QStringLiteral("2")});
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_telefone_tb"), QStringLiteral("tp_telefone"), QStringLiteral("id_telefone"), id),
        QStringLiteral("2"));

    // Excluir returns true and the phone leaves the listing.
    EXPECT_TRUE(m_telefones.Excluir(id));
    EXPECT_TRUE(m_telefones.MostraDados(m_pessoa).isEmpty());
}

TEST_F(DmTelefoneContatoTest, ContactsKeepTheirPhoneByIdOrNone)
{
    // Same number under two DDDs, so a contact must point at one phone by id, not by number.
    const int sp = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    const int rj = Cadastro::telefone(db(), m_pessoa, QStringLiteral("21"), QStringLiteral("30001000"));

    // Incluir stores the given phone id in id_telefone.
    const int comRj = m_contatos.Incluir({0, m_pessoa, QStringLiteral("O'HARA"), QStringLiteral("A@B.COM"), {}, rj});
    // std::nullopt stores a null id_telefone.
    const int semTelefone = m_contatos.Incluir({0, m_pessoa, QStringLiteral("ÁLVARO"), {}, {}, std::nullopt});
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_telefone"), QStringLiteral("id_contato"), comRj),
        rj);
    EXPECT_TRUE(coluna(QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_telefone"), QStringLiteral("id_contato"),
                       semTelefone)
                    .isNull());

    // Alterar moves the link to the other phone; the nullopt call after it clears the link.
    m_contatos.Alterar({comRj, m_pessoa, QStringLiteral("O'HARA"), {}, QStringLiteral("OBS"), sp});
    EXPECT_EQ(
        coluna(QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_telefone"), QStringLiteral("id_contato"), comRj),
        sp);
    m_contatos.Alterar({comRj, m_pessoa, QStringLiteral("O'HARA"), {}, QStringLiteral("OBS"), std::nullopt});
    EXPECT_TRUE(
        coluna(QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_telefone"), QStringLiteral("id_contato"), comRj)
            .isNull());

    // A third contact on the sp phone, deleted at once; the listing keeps the other two by name,
    // with ÁLVARO before O'HARA.
    const int apagado = Cadastro::contato(db(), m_pessoa, sp);
    Sql::run(db(), QStringLiteral("UPDATE ISRC_contato_tb SET is_deleted = -1 WHERE id_contato = :id"),
             {{QStringLiteral(":id"), apagado}});
    EXPECT_EQ(valores(m_contatos.MostraDados(m_pessoa), QStringLiteral("nome")),
              QStringList({QStringLiteral("ÁLVARO"), QStringLiteral("O'HARA")}));

    // Deleting the contact without a phone leaves one row.
    EXPECT_TRUE(m_contatos.Excluir(semTelefone));
    EXPECT_EQ(m_contatos.MostraDados(m_pessoa).size(), 1);
}

// Every field written comes back through registro(): a renamed column fails here.
TEST_F(DmTelefoneContatoTest, RecordsReadBackWhatWasWritten)
{
    // Every field filled, including a type, so registro() must map each column back.
    const Telefone t{0,
                     m_pessoa,
                     QStringLiteral("55"),
                     QStringLiteral("81"),
                     QStringLiteral("912345678"),
                     QStringLiteral("ramal 3"),
                     QStringLiteral("4")};
    const int idTelefone = m_telefones.Incluir(t);
    const Linhas telefones = m_telefones.MostraDados(m_pessoa);
    ASSERT_EQ(telefones.size(), 1);
    const Telefone lido = TDmTelefone::registro(telefones.at(0));
    EXPECT_EQ(lido.idTelefone, idTelefone);
    EXPECT_EQ(lido.idPessoa, t.idPessoa);
    EXPECT_EQ(lido.ddi, t.ddi);
    EXPECT_EQ(lido.ddd, t.ddd);
    EXPECT_EQ(lido.telefone, t.telefone);
    EXPECT_EQ(lido.ramal, t.ramal);
    EXPECT_EQ(lido.tpTelefone, t.tpTelefone);

    // The contact links to the phone just inserted, so idTelefone must survive the round trip.
    const Contato c{0,
                    m_pessoa,
                    QStringLiteral("O'HARA"),
                    QStringLiteral("ohara@exemplo.com"),
                    QStringLiteral("liga à tarde"),
                    idTelefone};
    const int idContato = m_contatos.Incluir(c);
    const Linhas contatos = m_contatos.MostraDados(m_pessoa);
    ASSERT_EQ(contatos.size(), 1);
    const Contato lidoContato = TDmContato::registro(contatos.at(0));
    EXPECT_EQ(lidoContato.idContato, idContato);
    EXPECT_EQ(lidoContato.idPessoa, c.idPessoa);
    EXPECT_EQ(lidoContato.nome, c.nome);
    EXPECT_EQ(lidoContato.email, c.email);
    EXPECT_EQ(lidoContato.observacao, c.observacao);
    EXPECT_EQ(lidoContato.idTelefone, c.idTelefone);

    // No type and no phone read as none.
    m_telefones.Incluir({0, m_outra, {}, {}, QStringLiteral("1"), {}, {}});
    // A phone stored without a type reads back with an empty optional.
    EXPECT_FALSE(TDmTelefone::registro(m_telefones.MostraDados(m_outra).at(0)).tpTelefone.has_value());
    m_contatos.Incluir({0, m_outra, QStringLiteral("SEM"), {}, {}, std::nullopt});
    // A contact stored without a phone reads back with an empty optional.
    EXPECT_FALSE(TDmContato::registro(m_contatos.MostraDados(m_outra).at(0)).idTelefone.has_value());
}

} // namespace
