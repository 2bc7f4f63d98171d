/*
 * Tests TDmPessoa::MostraDados, the person search behind the registry grid, against the people
 * SetUp stores. The pessoa helper turns a list of column/value pairs into a QVariantMap for
 * Cadastro::pessoa, and nomes runs one search and keeps just each row's nomeRazao so results can
 * be compared in order. The tests cover each search kind, the role filter passed as status text,
 * the fields a row carries for the grid and summary, and the sort key chosen per kind.
 */
#include "registry/DmPessoa.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Errors.h"
#include "core/Sql.h"

#include <gtest/gtest.h>
#include <variant>

namespace {

// A small registry: names with accents and quotes, companies, pseudonyms,
// phones and addresses, a deleted person and a person with a deleted holder.
class DmPessoaTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // João is both author and interpreter and has a stored CPF, so he is found by name,
        // pseudonym, document, holder code and both of those role filters.
        m_joao = pessoa("JOÃO DA SILVA", {{"cpf_cnpj", "52998224725"}, {"is_autor", 1}, {"is_interprete", 1}},
                        &m_titularJoao);
        Cadastro::pseudonimo(db(), m_titularJoao, QStringLiteral("JOÃOZINHO"), true);
        Cadastro::pseudonimo(db(), m_titularJoao, QStringLiteral("SILVINHA"), false);
        Cadastro::telefone(db(), m_joao, QStringLiteral("11"), QStringLiteral("5555-0001"));
        Cadastro::endereco(db(), m_joao,
                           {{QStringLiteral("endereco"), QStringLiteral("RUA A")},
                            {QStringLiteral("cidade"), QStringLiteral("SANTOS")}});
        // The apostrophe in this name is what the quoting cases search for; she is also one of the
        // musicians.
        m_davila = pessoa("MARIA D'AVILA", {{"is_musico", 1}, {"dt_inclusao", "2024-12-31 23:59:59"}});
        // "J" makes a legal entity carrying a trade name, a CNPJ and two roles at once.
        m_selo = pessoa("SELO ÉPICO LTDA", {{"tp_pessoa", "J"},
                                            {"fantasia", "ÉPICA"},
                                            {"cpf_cnpj", "11222333000181"},
                                            {"is_produtor_fono", 1},
                                            {"is_editora", 1}});
        // Her trade name contains MÚSICA, so the Fantasia search for that word finds her through
        // that field rather than her name.
        m_angela = pessoa("ÂNGELA", {{"is_musico", 1}, {"fantasia", "ÂNGELA MÚSICA"}});
        pessoa("APAGADA", {{"is_musico", 1}, {"is_deleted", -1}});
        // A person whose only holder is deleted: found by name, not by code.
        m_semTitular = pessoa("BRUNO", {{"is_musico", 1}}, &m_titularBruno);
        Sql::run(db(), QStringLiteral("UPDATE ISRC_titular_tb SET is_deleted = -1 WHERE id_titular = :t"),
                 {{QStringLiteral(":t"), m_titularBruno}});
    }

    using Valor = std::variant<int, const char*>;
    // int values go in as numbers and strings as UTF-8 text, while column names are plain ASCII,
    // hence fromLatin1. Returns the person id and, when titular is given, fills in the holder id.
    int pessoa(const char* nome, std::initializer_list<std::pair<const char*, Valor>> colunas, int* titular = nullptr)
    {
        QVariantMap linha{{QStringLiteral("nome_razao"), QString::fromUtf8(nome)}};
        for (const auto& [coluna, valor] : colunas) {
            const QVariant v = std::holds_alternative<int>(valor)
                                   ? QVariant(std::get<int>(valor))
                                   : QVariant(QString::fromUtf8(std::get<const char*>(valor)));
            linha.insert(QString::fromLatin1(coluna), v);
        }
        return Cadastro::pessoa(db(), linha, titular);
    }

    // status defaults to a single space, the value these tests use for no role filter.
    QStringList nomes(const QString& texto, int tipo, const QString& status = QStringLiteral(" "))
    {
        QStringList lista;
        for (const LinhaPessoa& l : m_dm.MostraDados(texto, status, tipo))
            lista << l.nomeRazao;
        return lista;
    }

    TDmPessoa m_dm;
    int m_joao = 0, m_titularJoao = 0, m_davila = 0, m_selo = 0, m_angela = 0, m_semTitular = 0, m_titularBruno = 0;
};

TEST_F(DmPessoaTest, EachKindOfSearch)
{
    const QString todos = QString();
    // "A" matches every live name containing it once accents are ignored; BRUNO has none and
    // APAGADA is deleted. Names come back in order with Â among the As. CPF/CNPJ only match the
    // stored digits, so a formatted or shortened number finds nobody.
    const struct
    {
        const char* texto;
        int tipo;
        QStringList esperado;
    } casos[] = {
        // Anywhere in the name; accents and case do not matter.
        {"SILVA", TDmPessoa::Nome, {QStringLiteral("JOÃO DA SILVA")}},
        {"joão", TDmPessoa::Nome, {QStringLiteral("JOÃO DA SILVA")}},
        {"ângela", TDmPessoa::Nome, {QStringLiteral("ÂNGELA")}},
        {"A",
         TDmPessoa::Nome,
         {QStringLiteral("ÂNGELA"), QStringLiteral("JOÃO DA SILVA"), QStringLiteral("MARIA D'AVILA"),
          QStringLiteral("SELO ÉPICO LTDA")}},
        // Quotes are characters; SQL in the text is text.
        {"D'AVILA", TDmPessoa::Nome, {QStringLiteral("MARIA D'AVILA")}},
        {"1 OR 1=1", TDmPessoa::Nome, {}},
        {"' OR '1'='1", TDmPessoa::Nome, {}},
        {"épica", TDmPessoa::Fantasia, {QStringLiteral("SELO ÉPICO LTDA")}},
        {"MÚSICA", TDmPessoa::Fantasia, {QStringLiteral("ÂNGELA")}},
        // Any pseudonym finds the person, principal or not.
        {"silvinha", TDmPessoa::Pseudonimo, {QStringLiteral("JOÃO DA SILVA")}},
        {"JOÃOZ", TDmPessoa::Pseudonimo, {QStringLiteral("JOÃO DA SILVA")}},
        // Documents as stored, exactly.
        {"52998224725", TDmPessoa::CpfCnpj, {QStringLiteral("JOÃO DA SILVA")}},
        {"529.982.247-25", TDmPessoa::CpfCnpj, {}},
        {"5299822472", TDmPessoa::CpfCnpj, {}},
        {"11222333000181", TDmPessoa::CpfCnpj, {QStringLiteral("SELO ÉPICO LTDA")}},
    };
    // The streamed text and kind label whichever case fails.
    for (const auto& caso : casos)
        EXPECT_EQ(nomes(QString::fromUtf8(caso.texto), caso.tipo), caso.esperado) << caso.texto << " / " << caso.tipo;

    // Everyone alive, by name in Portuguese order.
    EXPECT_EQ(nomes(todos, TDmPessoa::Todos),
              QStringList({QStringLiteral("ÂNGELA"), QStringLiteral("BRUNO"), QStringLiteral("JOÃO DA SILVA"),
                           QStringLiteral("MARIA D'AVILA"), QStringLiteral("SELO ÉPICO LTDA")}));
}

TEST_F(DmPessoaTest, CodeSearchUsesTheHolderCode)
{
    // The code search takes the holder id, not the person id.
    EXPECT_EQ(nomes(QString::number(m_titularJoao), TDmPessoa::Codigo), QStringList{QStringLiteral("JOÃO DA SILVA")});
    // An id no holder has in this small registry.
    EXPECT_EQ(nomes(QString::number(m_joao + 1000), TDmPessoa::Codigo), QStringList());
    // Deleted holders are not found by their code.
    EXPECT_EQ(nomes(QString::number(m_titularBruno), TDmPessoa::Codigo), QStringList());
    // Text that is no number finds nobody instead of failing.
    EXPECT_EQ(nomes(QStringLiteral("1 OR 1=1"), TDmPessoa::Codigo), QStringList());
    EXPECT_EQ(nomes(QStringLiteral("ABC"), TDmPessoa::Codigo), QStringList());
}

TEST_F(DmPessoaTest, RoleFilterAloneAndWithText)
{
    EXPECT_EQ(nomes({}, TDmPessoa::Todos, QStringLiteral("Músico")),
              QStringList({QStringLiteral("ÂNGELA"), QStringLiteral("BRUNO"), QStringLiteral("MARIA D'AVILA")}));
    // Text and role combine: "A" matches four names, but only João is an author.
    EXPECT_EQ(nomes(QStringLiteral("A"), TDmPessoa::Nome, QStringLiteral("Autor")),
              QStringList{QStringLiteral("JOÃO DA SILVA")});
    EXPECT_EQ(nomes({}, TDmPessoa::Todos, QStringLiteral("Produtor Fonográfico")),
              QStringList{QStringLiteral("SELO ÉPICO LTDA")});
    EXPECT_EQ(nomes({}, TDmPessoa::Todos, QStringLiteral("Editora")), QStringList{QStringLiteral("SELO ÉPICO LTDA")});
    EXPECT_EQ(nomes({}, TDmPessoa::Todos, QStringLiteral("Intérprete")), QStringList{QStringLiteral("JOÃO DA SILVA")});
    // João matches SILVA but is no musician, so nothing is returned.
    EXPECT_EQ(nomes(QStringLiteral("SILVA"), TDmPessoa::Nome, QStringLiteral("Músico")), QStringList());
}

TEST_F(DmPessoaTest, RowCarriesWhatTheGridAndSummaryShow)
{
    // A null status also leaves the search unfiltered by role here.
    const QList<LinhaPessoa> linhas = m_dm.MostraDados(QStringLiteral("JOÃO"), QString(), TDmPessoa::Nome);
    ASSERT_EQ(linhas.size(), 1);
    const LinhaPessoa& l = linhas.first();
    EXPECT_EQ(l.idPessoa, m_joao);
    EXPECT_EQ(l.idTitular, m_titularJoao);
    EXPECT_EQ(l.pseudonimo, QStringLiteral("JOÃOZINHO")); // the principal one only
    EXPECT_EQ(l.telefone, QStringLiteral("5555-0001"));
    EXPECT_EQ(l.ddd, QStringLiteral("11"));
    EXPECT_EQ(l.endereco, QStringLiteral("RUA A"));
    EXPECT_EQ(l.cidade, QStringLiteral("SANTOS"));
    EXPECT_EQ(l.dtInclusao, QStringLiteral("2025-03-04"));
    // Flags come straight from the is_autor, is_interprete and is_musico columns stored in SetUp.
    EXPECT_TRUE(l.isAutor && l.isInterprete && !l.isMusico);

    // Bruno's only holder is deleted, so his row carries holder id 0 with an empty pseudonym and
    // no phone.
    const LinhaPessoa bruno = m_dm.MostraDados(QStringLiteral("BRUNO"), QString(), TDmPessoa::Nome).value(0);
    EXPECT_EQ(bruno.idTitular, 0);
    EXPECT_TRUE(bruno.pseudonimo.isEmpty());
    EXPECT_TRUE(bruno.telefone.isEmpty());
}

TEST_F(DmPessoaTest, SortKeyFollowsTheKind)
{
    // Two more people share one CPF; their trade names AAA and ZAZ bracket the existing ones so
    // the sort order is visible.
    pessoa("ZÉLIA", {{"cpf_cnpj", "12345678909"}, {"fantasia", "AAA"}});
    pessoa("ABEL", {{"cpf_cnpj", "12345678909"}, {"fantasia", "ZAZ"}});
    QStringList porFantasia;
    // With the Fantasia kind pseudonimoAux carries the trade name and rows sort by it: AAA, ÂNGELA
    // MÚSICA, ÉPICA, ZAZ, although by name ABEL would come before ZÉLIA.
    for (const LinhaPessoa& l : m_dm.MostraDados(QStringLiteral("A"), QString(), TDmPessoa::Fantasia))
        porFantasia << l.pseudonimoAux;
    EXPECT_EQ(porFantasia, QStringList({QStringLiteral("AAA"), QStringLiteral("ÂNGELA MÚSICA"), QStringLiteral("ÉPICA"),
                                        QStringLiteral("ZAZ")}));
}

} // namespace
