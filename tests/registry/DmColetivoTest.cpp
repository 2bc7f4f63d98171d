/*
 * Tests TDmColetivo, the data module for collectives and their member holders, against the
 * database of FixtureDados. A local helper saves collectives through the module itself and may
 * then mark one deleted with direct SQL, while Cadastro supplies people, holders, phonograms and
 * credits. Two parameterised suites cover the name filter of MostraDados, including quotes and
 * statement text, and the refusal of Excluir while a phonogram credits the collective. The
 * remaining tests check the columns Incluir and Alterar write, listing and editing of members,
 * which holders may join, and that registro and registroMembro read back every field written.
 */
#include "registry/DmColetivo.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "core/Clock.h"
#include "core/Sql.h"

#include <gtest/gtest.h>

namespace {

// Saving through Incluir lets the module assign keys and counters; the deleted state is then
// forced in SQL, because Incluir itself writes is_deleted 0.
int coletivo(const QSqlDatabase& db, const QString& nome, bool excluido = false)
{
    // A fresh module per call, built without arguments; db is used only for the deletion update.
    TDmColetivo dm;
    Coletivo c;
    c.nome = nome;
    c.sigla = QStringLiteral("BR");
    const int id = dm.Incluir(c);
    if (excluido)
        Sql::run(db, QStringLiteral("UPDATE ISRC_coletivo_tb SET is_deleted = -1 WHERE id_coletivo = :id"),
                 {{QStringLiteral(":id"), id}});
    return id;
}

// One filter case: nome becomes the test's name, filtro is UTF-8 text, esperado the names in the
// order the list must return them.
struct CasoFiltro
{
    const char* nome;
    const char* filtro;
    QStringList esperado;
};

// Lets googletest print a case by its name instead of the struct's raw bytes.
void PrintTo(const CasoFiltro& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class FiltroColetivo : public FixtureDados, public testing::WithParamInterface<CasoFiltro>
{
protected:
    // Four live collectives and one deleted, five rows in all, which the test checks are still
    // there afterwards.
    void SetUp() override
    {
        // The literals are UTF-8, so fromUtf8 keeps the accented letters equal to those in the
        // filters.
        for (const char* nome : {"SÃO JOÃO TRIO", "BANDA D'ÁGUA", "ORQUESTRA 100%", "BANDA DE FORRÓ"})
            coletivo(db(), QString::fromUtf8(nome));
        coletivo(db(), QStringLiteral("BANDA APAGADA"), true);
    }
};

TEST_P(FiltroColetivo, ListsLiveCollectivesWhoseNameContainsTheText)
{
    const CasoFiltro& caso = GetParam();
    // valores takes the nome column of each row in list order, so the check covers both which rows
    // come back and their order.
    EXPECT_EQ(valores(TDmColetivo().MostraDados(QString::fromUtf8(caso.filtro)), QStringLiteral("nome")),
              caso.esperado);
    // The text never reaches the statement: the table is still there.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_coletivo_tb")), 5);
}

// Defined once so every expected list compares with the same texts that were stored; each list is
// in name order.
const QString dAgua = QString::fromUtf8("BANDA D'ÁGUA");
const QString forro = QString::fromUtf8("BANDA DE FORRÓ");
const QString orquestra = QStringLiteral("ORQUESTRA 100%");
const QString trio = QString::fromUtf8("SÃO JOÃO TRIO");

// The lambda names each instance after nome, so names must be unique identifiers. Mixed-case and
// accented filters ("anda", "joão", "RRÓ") must still match the upper-case names, and a quote
// inside the filter must neither fail nor match more.
INSTANTIATE_TEST_SUITE_P(
    Coletivos, FiltroColetivo,
    testing::Values(CasoFiltro{"EmptyListsAllByName", "", {dAgua, forro, orquestra, trio}},
                    CasoFiltro{"ContainedAnywhereAnyCase", "anda", {dAgua, forro}},
                    CasoFiltro{"EndOfName", "TRIO", {trio}}, CasoFiltro{"AccentedLowerCase", "joão", {trio}},
                    CasoFiltro{"AccentedUpperCaseInTheMiddle", "RRÓ", {forro}},
                    CasoFiltro{"Apostrophe", "D'Á", {dAgua}},
                    CasoFiltro{"ApostropheThatWouldBreakTheStatement", "'; DELETE FROM ISRC_coletivo_tb; --", {}},
                    CasoFiltro{"DeletedNeverListed", "APAGADA", {}}, CasoFiltro{"TheOpeningFilterFindsNone", "-1", {}}),
    [](const testing::TestParamInfo<CasoFiltro>& p) { return std::string(p.param.nome); });

// Empty subclass that only gives the plain tests their own suite name.
class DmColetivo : public FixtureDados
{
};

TEST_F(DmColetivo, ACollectiveJustSavedStaysInTheListWhateverTheFilter)
{
    coletivo(db(), QStringLiteral("ALFA"));
    const int beta = coletivo(db(), QStringLiteral("BETA"));
    // The ALFA filter alone would drop BETA; passing BETA's key as the second argument keeps it
    // listed next to the match.
    EXPECT_EQ(valores(TDmColetivo().MostraDados(QStringLiteral("ALFA"), beta), QStringLiteral("nome")),
              (QStringList{QStringLiteral("ALFA"), QStringLiteral("BETA")}));
}

TEST_F(DmColetivo, SaveWritesCountersFlagsAndKeepsUnmatchedCountryAndKind)
{
    TDmColetivo dm;
    Coletivo c;
    c.nome = QStringLiteral("OS AMIGOS");
    c.pseudonimo = QStringLiteral("AMIGOS");
    c.codCae = QStringLiteral("123456790");
    c.internacional = true;
    c.sigla = QStringLiteral("US");
    c.idColetivoTipo = 4;
    // The returned key is stored in c so the later Alterar targets this row.
    c.idColetivo = dm.Incluir(c);
    // Saving the same struct again makes a second row whose key is the first plus one.
    const int segundo = dm.Incluir(c);
    EXPECT_EQ(segundo, c.idColetivo + 1);

    // value(0) is cod_coletivo, by the order of the select list.
    auto linha = [this](int id) {
        QSqlQuery q = Sql::run(db(),
                               QStringLiteral("SELECT cod_coletivo, is_nacional, sigla, id_coletivo_tipo, is_deleted,"
                                              " dt_inclusao, dt_alteracao, usuario FROM ISRC_coletivo_tb"
                                              " WHERE id_coletivo = :id"),
                               {{QStringLiteral(":id"), id}});
        q.next();
        return q.record();
    };
    QSqlRecord r = linha(c.idColetivo);
    // The collective code counter also steps by exactly one between the two saves.
    EXPECT_EQ(linha(segundo).value(0).toInt(), r.value(0).toInt() + 1);
    // internacional true is stored as is_nacional 0.
    EXPECT_EQ(r.value(QStringLiteral("is_nacional")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("sigla")).toString(), QStringLiteral("US"));
    EXPECT_EQ(r.value(QStringLiteral("id_coletivo_tipo")).toInt(), 4);
    EXPECT_EQ(r.value(QStringLiteral("is_deleted")).toInt(), 0);
    EXPECT_EQ(r.value(QStringLiteral("dt_inclusao")).toString(), agoraGravado());
    EXPECT_EQ(r.value(QStringLiteral("usuario")).toString(), usuario());

    // Unset country and kind leave the stored ones; "national" is the negation of "international".
    c.internacional = false;
    c.sigla.reset();
    c.idColetivoTipo.reset();
    // The clock is fixed before Alterar so dt_alteracao can be compared with an exact text.
    Clock::setFixed(QDateTime(QDate(2026, 2, 4), QTime(0, 0, 0)));
    dm.Alterar(c);
    r = linha(c.idColetivo);
    // National is stored as -1, not 1.
    EXPECT_EQ(r.value(QStringLiteral("is_nacional")).toInt(), -1);
    EXPECT_EQ(r.value(QStringLiteral("sigla")).toString(), QStringLiteral("US"));
    EXPECT_EQ(r.value(QStringLiteral("id_coletivo_tipo")).toInt(), 4);
    EXPECT_EQ(r.value(QStringLiteral("dt_alteracao")).toString(), QStringLiteral("2026-02-04 00:00:00"));
}

// How a phonogram may credit a collective; none lets it go.
struct CasoExclusao
{
    // Used as the instance name, so it must be a unique identifier.
    const char* nome;
    const char* credito; // statement with :coletivo, or empty
    // Whether Excluir must succeed.
    bool excluido;
};

void PrintTo(const CasoExclusao& caso, std::ostream* saida)
{
    *saida << caso.nome;
}

class ExclusaoColetivo : public FixtureDados, public testing::WithParamInterface<CasoExclusao>
{
};

TEST_P(ExclusaoColetivo, RefusedWhileCreditedOnAPhonogramAndMembersStay)
{
    // A local copy of the fixture's database, which hides the db() member inside this test.
    const QSqlDatabase db = FixtureDados::db();
    const int id = coletivo(db, QStringLiteral("BANDA"));
    const int outro = coletivo(db, QStringLiteral("OUTRA"));
    int titular = 0;
    // A musician, so the holder qualifies as a member; its holder key comes back through the
    // pointer.
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("ZÉ")}, {QStringLiteral("is_musico"), 1}},
                     &titular);
    // This membership row must survive whether or not the collective is deleted.
    Cadastro::membro(db, titular, id);
    const int fonograma = Cadastro::fonograma(db, QStringLiteral("BRABC2500001"));
    // Another collective's credit does not hold this one.
    Sql::run(db, QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO VALUES (99, :f, :c)"),
             {{QStringLiteral(":f"), fonograma}, {QStringLiteral(":c"), outro}});
    // An empty statement text means no credit is added; both placeholders are passed for any
    // statement.
    if (*GetParam().credito)
        Sql::run(db, QString::fromUtf8(GetParam().credito),
                 {{QStringLiteral(":coletivo"), id}, {QStringLiteral(":fonograma"), fonograma}});

    // Excluir returns false when it refuses and true when it deleted.
    EXPECT_EQ(TDmColetivo().Excluir(id), GetParam().excluido);
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo = :c"),
                              {{QStringLiteral(":c"), id}}),
              GetParam().excluido ? 0 : 1);
    // Counts the whole table: OUTRA always remains, so the total is 1 after a deletion and 2 after
    // a refusal.
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_coletivo_tb")), GetParam().excluido ? 1 : 2);
    // Members are never removed with the collective: one row in both outcomes.
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_coletivo = :c"),
                              {{QStringLiteral(":c"), id}}),
              1);
}

// Three ways a phonogram can credit the collective — a FONOGRAMA_COLETIVO row, a phonogram holder
// row carrying id_coletivo, or the phonogram's own id_coletivo column — and each must make Excluir
// refuse.
INSTANTIATE_TEST_SUITE_P(
    Coletivos, ExclusaoColetivo,
    testing::Values(
        CasoExclusao{"NotCredited", "", true},
        CasoExclusao{"CreditedOnThePhonogram", "INSERT INTO FONOGRAMA_COLETIVO VALUES (1, :fonograma, :coletivo)",
                     false},
        CasoExclusao{"ThroughAPhonogramHolder",
                     "INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_coletivo)"
                     " VALUES (1, :fonograma, :coletivo)",
                     false},
        CasoExclusao{"AsThePhonogramsOwnCollective",
                     "UPDATE ISRC_fonograma_tb SET id_coletivo = :coletivo WHERE id_fonograma = :fonograma", false}),
    [](const testing::TestParamInfo<CasoExclusao>& p) { return std::string(p.param.nome); });

class MembrosColetivo : public FixtureDados
{
protected:
    // Sets one role column to 1 and excluida into the person's is_deleted, then returns the holder
    // key, not the person key.
    int pessoa(const QString& nome, const QString& papel, int excluida = 0)
    {
        int titular = 0;
        Cadastro::pessoa(db(),
                         {{QStringLiteral("nome_razao"), nome}, {papel, 1}, {QStringLiteral("is_deleted"), excluida}},
                         &titular);
        return titular;
    }
    // One module shared by every call in a test.
    TDmColetivo m_dm;
};

TEST_F(MembrosColetivo, TheSameHolderTwiceWithPrincipalPseudonymOrNone)
{
    const int id = coletivo(db(), QStringLiteral("BANDA"));
    const int bia = pessoa(QStringLiteral("BIA"), QStringLiteral("is_interprete"));
    // BIA has a non-principal and a principal pseudonym, ANA only a non-principal one, so only
    // BIA's principal may appear.
    Cadastro::pseudonimo(db(), bia, QStringLiteral("BIBI"), false);
    Cadastro::pseudonimo(db(), bia, QStringLiteral("BIA B"), true);
    const int ana = pessoa(QStringLiteral("ANA"), QStringLiteral("is_musico"));
    Cadastro::pseudonimo(db(), ana, QStringLiteral("NANA"), false);

    MembroColetivo m;
    m.idColetivo = id;
    m.idTitular = bia;
    m.dtEntrada = QDate(2020, 1, 31);
    // The same holder joins twice, first with an entry date and then without; the second key is
    // kept for the edit below.
    m_dm.IncluirTitular(m);
    m.dtEntrada = {};
    const int segunda = m_dm.IncluirTitular(m);
    m.idTitular = ana;
    m_dm.IncluirTitular(m);

    // Rows come back by name, ANA first; of BIA's two rows the dated one comes first.
    const Linhas membros = m_dm.MostraColetivoTitular(id);
    EXPECT_EQ(valores(membros, QStringLiteral("nome_razao")),
              (QStringList{QStringLiteral("ANA"), QStringLiteral("BIA"), QStringLiteral("BIA")}));
    // Only a principal pseudonym is shown.
    EXPECT_TRUE(membros.at(0).value(QStringLiteral("pseudonimo")).isNull());
    EXPECT_EQ(valores(membros, QStringLiteral("pseudonimo")).mid(1),
              (QStringList{QStringLiteral("BIA B"), QStringLiteral("BIA B")}));
    // mid(1) skips ANA; the second BIA row has a null entry date, which valores gives as an empty
    // string.
    EXPECT_EQ(valores(membros, QStringLiteral("dt_entrada")).mid(1), (QStringList{QStringLiteral("2020-01-31"), {}}));
    // Two memberships have neither date: BIA's second and ANA's.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_titular_coletivo_tb"),
                              QStringLiteral("dt_entrada IS NULL AND dt_saida IS NULL")),
              2);

    // AlterarTitular finds the row by idTitularColetivo; dtEntrada is still empty from before, so
    // only the exit date is set.
    m.idTitularColetivo = segunda;
    m.idTitular = bia;
    m.dtSaida = QDate(2024, 12, 1);
    m_dm.AlterarTitular(m);
    EXPECT_EQ(Sql::value(db(),
                         QStringLiteral("SELECT dt_saida FROM ISRC_titular_coletivo_tb"
                                        " WHERE id_titular_coletivo = :id"),
                         {{QStringLiteral(":id"), segunda}})
                  .toString(),
              QStringLiteral("2024-12-01"));
    // Deleting one membership leaves the other two listed.
    EXPECT_TRUE(m_dm.ExcluirColetivoTitular(segunda));
    EXPECT_EQ(m_dm.MostraColetivoTitular(id).size(), 2);
}

TEST_F(MembrosColetivo, OnlyLivePerformersMusiciansAndProducersMayBeMembers)
{
    // Each case pairs a holder key with whether MostraTitular must find it.
    const struct
    {
        int titular;
        bool aceito;
    } casos[] = {
        {pessoa(QStringLiteral("INTÉRPRETE"), QStringLiteral("is_interprete")), true},
        {pessoa(QStringLiteral("MÚSICO"), QStringLiteral("is_musico")), true},
        {pessoa(QStringLiteral("PRODUTORA"), QStringLiteral("is_produtor_fono")), true},
        {pessoa(QStringLiteral("AUTOR"), QStringLiteral("is_autor")), false},
        {pessoa(QStringLiteral("EDITORA"), QStringLiteral("is_editora")), false},
        {pessoa(QStringLiteral("APAGADO"), QStringLiteral("is_musico"), Sql::flag(true)), false},
        {Cadastro::titular(db(),
                           Sql::value(db(), QStringLiteral("SELECT id_pessoa FROM ISRC_pessoa_tb"
                                                           " WHERE nome_razao = 'PRODUTORA'"))
                               .toInt(),
                           true),
         false},
        {999, false},
    };
    // The holder key is streamed with any failure so the failing case can be told apart.
    for (const auto& caso : casos) {
        const Linhas r = m_dm.MostraTitular(caso.titular);
        EXPECT_EQ(r.size(), caso.aceito ? 1 : 0) << caso.titular;
    }
    // The name is found whatever the roles.
    EXPECT_EQ(m_dm.PegaNomeTitular(casos[3].titular), QStringLiteral("AUTOR"));
    // An unknown holder gives an empty name rather than an error.
    EXPECT_EQ(m_dm.PegaNomeTitular(999), QString());
}

// Every field written comes back through registro() and registroMembro():
// a renamed column fails here.
TEST_F(MembrosColetivo, RecordsReadBackWhatWasWritten)
{
    // Mixed-case texts check that the round trip keeps case; the filter "Amigos" matches the name
    // "Os Amigos".
    Coletivo c;
    c.nome = QStringLiteral("Os Amigos");
    c.pseudonimo = QStringLiteral("amigos");
    c.codCae = QStringLiteral("123456790");
    c.internacional = true;
    c.sigla = QStringLiteral("US");
    c.idColetivoTipo = 4;
    c.idColetivo = m_dm.Incluir(c);
    // Both queries must return this single row with columns that registro can read.
    for (const Linhas& linhas : {m_dm.MostraDados(QStringLiteral("Amigos")), m_dm.MostraColetivo(c.idColetivo)}) {
        ASSERT_EQ(linhas.size(), 1);
        const Coletivo lido = TDmColetivo::registro(linhas.at(0));
        EXPECT_EQ(lido.idColetivo, c.idColetivo);
        // codColetivo is never set on c, so only that the counter gave a positive value is
        // checked.
        EXPECT_GT(lido.codColetivo, 0);
        EXPECT_EQ(lido.nome, c.nome);
        EXPECT_EQ(lido.pseudonimo, c.pseudonimo);
        EXPECT_EQ(lido.codCae, c.codCae);
        EXPECT_EQ(lido.internacional, c.internacional);
        EXPECT_EQ(lido.sigla, c.sigla);
        EXPECT_EQ(lido.idColetivoTipo, c.idColetivoTipo);
    }

    MembroColetivo m;
    m.idColetivo = c.idColetivo;
    m.idTitular = pessoa(QStringLiteral("BIA"), QStringLiteral("is_interprete"));
    // Both dates are set so each is checked on the way back.
    m.dtEntrada = QDate(2001, 2, 3);
    m.dtSaida = QDate(2010, 11, 12);
    m.idTitularColetivo = m_dm.IncluirTitular(m);
    const Linhas membros = m_dm.MostraColetivoTitular(c.idColetivo);
    ASSERT_EQ(membros.size(), 1);
    const MembroColetivo lido = TDmColetivo::registroMembro(membros.at(0));
    EXPECT_EQ(lido.idTitularColetivo, m.idTitularColetivo);
    EXPECT_EQ(lido.idColetivo, m.idColetivo);
    EXPECT_EQ(lido.idTitular, m.idTitular);
    EXPECT_EQ(lido.dtEntrada, m.dtEntrada);
    EXPECT_EQ(lido.dtSaida, m.dtSaida);
}

} // namespace
