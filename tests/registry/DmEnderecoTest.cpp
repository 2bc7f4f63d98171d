/*
 * Tests TDmEndereco, the address data module, against a database holding two persons created in
 * SetUp. The tests cover listing live addresses, the checks for a principal correspondence
 * address, insert, alter and delete, and the registro() mapping. The endereco() helper writes raw
 * rows, so tests can set the correspondence and deleted flags directly. Incluir and Alterar are
 * checked by reading the table back with SQL.
 */
#include "registry/DmEndereco.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

class DmEnderecoTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        m_pessoa = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
        m_outra = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRA")}});
    }
    // Returns the new address key; excluido goes straight into is_deleted, so callers pass the
    // deleted flag value themselves.
    int endereco(int pessoa, const QString& rua, int correspondencia, int excluido = 0)
    {
        return Cadastro::endereco(db(), pessoa,
                                  {{QStringLiteral("endereco"), rua},
                                   {QStringLiteral("is_correspondencia"), correspondencia},
                                   {QStringLiteral("is_deleted"), excluido}});
    }

    TDmEndereco m_dm;
    int m_pessoa = 0;
    int m_outra = 0;
};

TEST_F(DmEnderecoTest, ListsLiveAddressesInPortugueseOrder)
{
    endereco(m_pessoa, QStringLiteral("RUA B"), 0);
    // ÁREA RURAL must come before AVENIDA, whereas a byte order on UTF-8 would put Á after every
    // unaccented letter, so the listing needs accent-aware sorting.
    endereco(m_pessoa, QStringLiteral("ÁREA RURAL"), 1);
    endereco(m_pessoa, QStringLiteral("AVENIDA"), 0);
    endereco(m_pessoa, QStringLiteral("APAGADA"), 0, Sql::flag(true));
    // Rows of the other person and the deleted APAGADA must not appear.
    endereco(m_outra, QStringLiteral("DE OUTRA"), 1);

    EXPECT_EQ(valores(m_dm.MostraDados(m_pessoa), QStringLiteral("endereco")),
              QStringList({QStringLiteral("ÁREA RURAL"), QStringLiteral("AVENIDA"), QStringLiteral("RUA B")}));
}

TEST_F(DmEnderecoTest, PrincipalChecksIgnoreTheAddressItselfAndDeletedRows)
{
    EXPECT_FALSE(m_dm.TemEndereco(m_pessoa));
    EXPECT_FALSE(m_dm.ValidarCorresp(m_pessoa));

    const int comum = endereco(m_pessoa, QStringLiteral("COMUM"), 0);
    EXPECT_TRUE(m_dm.TemEndereco(m_pessoa));
    EXPECT_FALSE(m_dm.ValidarCorresp(m_pessoa));

    const int principal = endereco(m_pessoa, QStringLiteral("PRINCIPAL"), 1);
    EXPECT_TRUE(m_dm.ValidarCorresp(m_pessoa));
    // Validar answers whether some other live address of the person has the flag: passing comum or
    // 0 still finds PRINCIPAL, but passing PRINCIPAL itself leaves none.
    EXPECT_TRUE(m_dm.Validar(m_pessoa, comum, TDmEndereco::Flag::Correspondencia));
    EXPECT_TRUE(m_dm.Validar(m_pessoa, 0, TDmEndereco::Flag::Correspondencia));
    EXPECT_FALSE(m_dm.Validar(m_pessoa, principal, TDmEndereco::Flag::Correspondencia));
    // No address has the delivery flag, and the other person has no address at all.
    EXPECT_FALSE(m_dm.Validar(m_pessoa, 0, TDmEndereco::Flag::Entrega));
    EXPECT_FALSE(m_dm.Validar(m_outra, 0, TDmEndereco::Flag::Correspondencia));

    // A deleted principal (-1) counts for nothing: the person has no principal.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_endereco_tb SET is_deleted = -1 WHERE id_endereco = :id"),
             {{QStringLiteral(":id"), principal}});
    EXPECT_FALSE(m_dm.ValidarCorresp(m_pessoa));
    EXPECT_FALSE(m_dm.Validar(m_pessoa, 0, TDmEndereco::Flag::Correspondencia));
}

TEST_F(DmEnderecoTest, InsertAlterAndDelete)
{
    // State 3 is marked deleted, so MostraUf lists only RJ and SP, ordered by sigla.
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_uf_tb (id_uf, sigla, nome) VALUES (1, 'SP', 'SÃO PAULO'),"
                                  " (2, 'RJ', 'RIO DE JANEIRO'), (3, 'XX', 'EXTINTO')"));
    Sql::run(db(), QStringLiteral("UPDATE ISRC_uf_tb SET is_deleted = -1 WHERE id_uf = 3"));
    EXPECT_EQ(valores(m_dm.MostraUf(), QStringLiteral("sigla")),
              QStringList({QStringLiteral("RJ"), QStringLiteral("SP")}));

    Endereco e;
    e.idPessoa = m_pessoa;
    // The apostrophe checks that the text reaches the row intact.
    e.endereco = QStringLiteral("RUA D'AJUDA");
    e.cep = QStringLiteral("01234567");
    e.correspondencia = true;
    e.idUf = 1;
    const int id = m_dm.Incluir(e);
    QSqlQuery linha = Sql::run(db(),
                               QStringLiteral("SELECT endereco, cep, is_correspondencia, id_uf, id_pais, is_deleted,"
                                              " dt_inclusao, usuario FROM ISRC_endereco_tb WHERE id_endereco = :id"),
                               {{QStringLiteral(":id"), id}});
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toString(), QStringLiteral("RUA D'AJUDA"));
    EXPECT_EQ(linha.value(1).toString(), QStringLiteral("01234567"));
    EXPECT_EQ(linha.value(2).toInt(), 1);
    EXPECT_EQ(linha.value(3).toInt(), 1);
    // An unset country stays NULL, and a new row starts undeleted.
    EXPECT_TRUE(linha.value(4).isNull());
    EXPECT_EQ(linha.value(5).toInt(), 0);
    // These exact values depend on the clock and the current user being fixed for the test run.
    EXPECT_EQ(linha.value(6).toString(), QStringLiteral("2026-02-03 04:05:06"));
    EXPECT_EQ(linha.value(7).toString(), QStringLiteral("JOANA"));

    // No state chosen on alter keeps the stored one; a chosen country is written.
    e.idEndereco = id;
    e.correspondencia = false;
    e.idUf.reset();
    e.idPais = 7;
    // Alter must overwrite the correspondence flag but keep id_uf at 1, because idUf is now empty.
    m_dm.Alterar(e);
    linha = Sql::run(db(),
                     QStringLiteral("SELECT is_correspondencia, id_uf, id_pais, dt_alteracao"
                                    " FROM ISRC_endereco_tb WHERE id_endereco = :id"),
                     {{QStringLiteral(":id"), id}});
    ASSERT_TRUE(linha.next());
    EXPECT_EQ(linha.value(0).toInt(), 0);
    EXPECT_EQ(linha.value(1).toInt(), 1);
    EXPECT_EQ(linha.value(2).toInt(), 7);
    EXPECT_EQ(linha.value(3).toString(), QStringLiteral("2026-02-03 04:05:06"));

    // Once its only address is deleted, the person has none left.
    EXPECT_TRUE(m_dm.Excluir(id));
    EXPECT_FALSE(m_dm.TemEndereco(m_pessoa));
}

// Every field written comes back through registro(): a renamed column fails here.
TEST_F(DmEnderecoTest, RecordReadsBackWhatWasWritten)
{
    Endereco e;
    e.idPessoa = m_pessoa;
    // Lowercase text must come back as written, so Incluir stores it without changing case.
    e.endereco = QStringLiteral("rua das flores");
    e.complemento = QStringLiteral("APTO 12");
    e.bairro = QStringLiteral("CENTRO");
    e.cidade = QStringLiteral("RECIFE");
    e.cep = QStringLiteral("50000123");
    e.correspondencia = true;
    e.idUf = 4;
    e.idPais = 9;
    e.idEndereco = m_dm.Incluir(e);

    const Linhas linhas = m_dm.MostraDados(m_pessoa);
    ASSERT_EQ(linhas.size(), 1);
    const Endereco lido = TDmEndereco::registro(linhas.at(0));
    EXPECT_EQ(lido.idEndereco, e.idEndereco);
    EXPECT_EQ(lido.idPessoa, e.idPessoa);
    EXPECT_EQ(lido.endereco, e.endereco);
    EXPECT_EQ(lido.complemento, e.complemento);
    EXPECT_EQ(lido.bairro, e.bairro);
    EXPECT_EQ(lido.cidade, e.cidade);
    EXPECT_EQ(lido.cep, e.cep);
    EXPECT_EQ(lido.correspondencia, e.correspondencia);
    EXPECT_EQ(lido.idUf, e.idUf);
    EXPECT_EQ(lido.idPais, e.idPais);

    // No state or country reads as none, not as key 0.
    e.idEndereco = m_dm.Incluir(Endereco{0, m_outra, QStringLiteral("SEM UF"), {}, {}, {}, {}, false, {}, {}});
    // The second insert sets only a person and a street; registro must turn its NULL state and
    // country into empty optionals, not key 0.
    const Endereco semUf = TDmEndereco::registro(m_dm.MostraDados(m_outra).at(0));
    EXPECT_FALSE(semUf.idUf.has_value());
    EXPECT_FALSE(semUf.idPais.has_value());
    EXPECT_FALSE(semUf.correspondencia);
}

} // namespace
