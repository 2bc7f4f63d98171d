/*
 * Tests TDmDadosPessoa, the data module behind the person window, and the start-up helper
 * garanteMusicoPadrao, against the database of FixtureDados. Rows are seeded with Cadastro or the
 * module's own IncluiPessoa, changed through Grava with a GravacaoPessoa that carries the person
 * plus the holder's fields, and read back through MostraDados and MostraTitular, or raw SQL when
 * nulls must be seen. Triggers that raise ABORT make the database fail on purpose, so tests can
 * require a DatabaseError carrying the database's text and no partial rows. ExclusaoTest seeds a
 * person in every dependent table next to a second person whose rows must survive Excluir.
 */
#include "registry/DmDadosPessoa.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "ScriptedDialogs.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/Termination.h"
#include "registry/InicioRegistro.h"

#include <gtest/gtest.h>

namespace {

class DmDadosPessoaTest : public FixtureDados
{
protected:
    // The column name is spliced into the text, so it must be a constant; the raw QVariant lets
    // tests tell null from empty.
    QVariant coluna(const QString& nome, int idPessoa)
    {
        return Sql::value(db(), QStringLiteral("SELECT %1 FROM ISRC_pessoa_tb WHERE id_pessoa = :id").arg(nome),
                          {{QStringLiteral(":id"), idPessoa}});
    }

    // Built without arguments; DefaultMusician builds its own module with a database and a code.
    TDmDadosPessoa m_dm;
};

TEST_F(DmDadosPessoaTest, NewPersonIsWrittenWithItsHolderAtOnce)
{
    // IncluiPessoa returns both new keys, person and holder.
    const TDmDadosPessoa::NovaPessoa nova = m_dm.IncluiPessoa();
    const std::optional<Pessoa> pessoa = m_dm.MostraDados(nova.idPessoa);
    ASSERT_TRUE(pessoa.has_value());
    EXPECT_GT(pessoa->codPessoa, 0);
    EXPECT_EQ(pessoa->usuario, usuario());
    EXPECT_EQ(pessoa->dtCadastro, Clock::now());
    // A person never saved after creation has no modification date.
    EXPECT_FALSE(pessoa->dtModificado.isValid());
    const std::optional<Titular> titular = m_dm.MostraTitular(nova.idPessoa);
    ASSERT_TRUE(titular.has_value());
    EXPECT_EQ(titular->idTitular, nova.idTitular);
    // Exactly one live person exists after the first IncluiPessoa.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("is_deleted = 0")), 1);

    // The counters go on: the next person gets new keys.
    const TDmDadosPessoa::NovaPessoa outra = m_dm.IncluiPessoa();
    EXPECT_NE(outra.idPessoa, nova.idPessoa);
    EXPECT_NE(outra.idTitular, nova.idTitular);
}

TEST_F(DmDadosPessoaTest, SaveKeepsTheOtherKindsColumns)
{
    // Seeded with sexo and fantasia so the test can see which columns Grava leaves alone.
    const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("X")},
                                           {QStringLiteral("sexo"), QStringLiteral("F")},
                                           {QStringLiteral("fantasia"), QStringLiteral("FANTASIA ANTIGA")}});
    GravacaoPessoa g;
    g.pessoa = *m_dm.MostraDados(id);
    g.pessoa.nomeRazao = QStringLiteral("JOANA D'ARC");
    g.pessoa.cpfCnpj = QStringLiteral("52998224725");
    g.pessoa.tpCpf = 1;
    g.pessoa.dtNascimento = QDate(1980, 2, 29);
    g.pessoa.estadoCivil = QStringLiteral("CA");
    g.pessoa.sexo = QString(); // neither box: stays 'F'
    // fantasia belongs to companies, so a natural person's save leaves the old value.
    g.pessoa.fantasia = QStringLiteral("NÃO GRAVA");
    g.pessoa.isAutor = true;
    g.pessoa.isMusico = true;
    m_dm.Grava(g);

    Pessoa lida = *m_dm.MostraDados(id);
    EXPECT_EQ(lida.nomeRazao, QStringLiteral("JOANA D'ARC"));
    EXPECT_EQ(lida.sexo, QStringLiteral("F"));
    EXPECT_EQ(lida.dtNascimento, QDate(1980, 2, 29));
    EXPECT_EQ(lida.estadoCivil, QStringLiteral("CA"));
    EXPECT_EQ(lida.tpCpf, 1);
    EXPECT_EQ(lida.fantasia, QStringLiteral("FANTASIA ANTIGA"));
    EXPECT_TRUE(lida.isAutor && lida.isMusico && !lida.isEditora && !lida.isInterprete && !lida.isProdutorFono);
    // The role is stored as a raw 1.
    EXPECT_EQ(coluna(QStringLiteral("is_autor"), id).toInt(), 1);
    EXPECT_EQ(lida.dtModificado, Clock::now());

    // Switched to a company: its own columns written, the birth date kept, tp_cpf 0.
    g.pessoa = lida;
    // Switching to a company: company columns are written, the natural-person ones kept.
    g.pessoa.tpPessoa = QStringLiteral("J");
    g.pessoa.fantasia = QStringLiteral("NOVA FANTASIA");
    g.pessoa.dtNascimento = QDate();
    g.pessoa.estadoCivil.clear();
    m_dm.Grava(g);
    lida = *m_dm.MostraDados(id);
    EXPECT_FALSE(lida.fisica());
    // A company always reads back tp_cpf 0.
    EXPECT_EQ(lida.tpCpf, 0);
    EXPECT_EQ(lida.fantasia, QStringLiteral("NOVA FANTASIA"));
    EXPECT_EQ(lida.dtNascimento, QDate(1980, 2, 29));
    EXPECT_EQ(lida.estadoCivil, QStringLiteral("CA"));

    // Back to a natural person with blanks: nulls, not empty texts.
    g.pessoa = lida;
    g.pessoa.tpPessoa = QStringLiteral("F");
    // Blank fields of a natural person must be stored as nulls, which coluna checks on the raw
    // row.
    g.pessoa.dtNascimento = QDate();
    g.pessoa.estadoCivil.clear();
    g.pessoa.tpCpf.reset();
    m_dm.Grava(g);
    EXPECT_TRUE(coluna(QStringLiteral("dt_nascimento"), id).isNull());
    EXPECT_TRUE(coluna(QStringLiteral("estado_civil"), id).isNull());
    EXPECT_TRUE(coluna(QStringLiteral("tp_cpf"), id).isNull());
}

// Every field the window writes comes back through MostraDados and
// MostraTitular: a renamed column fails here. One natural person, one legal.
TEST_F(DmDadosPessoaTest, RecordReadsBackWhatWasWritten)
{
    // The society key is passed to Grava as the holder's society.
    const int abramus = Cadastro::sociedade(db(), QStringLiteral("ABRAMUS"));
    // One pass per kind, each with a fresh person and holder.
    for (const bool fisica : {true, false}) {
        const TDmDadosPessoa::NovaPessoa nova = m_dm.IncluiPessoa();
        GravacaoPessoa g;
        Pessoa& p = g.pessoa;
        p.idPessoa = nova.idPessoa;
        p.tpPessoa = fisica ? QStringLiteral("F") : QStringLiteral("J");
        p.nomeRazao = QStringLiteral("Nome de Alguém");
        p.email = QStringLiteral("alguem@exemplo.com");
        p.observacao = QStringLiteral("linha um\nlinha dois");
        // Eleven digits for a natural person, fourteen for a company.
        p.cpfCnpj = fisica ? QStringLiteral("52998224725") : QStringLiteral("11222333000181");
        if (fisica) {
            p.tpCpf = 2;
            p.dtNascimento = QDate(1980, 2, 29);
            p.sexo = QStringLiteral("M");
            p.estadoCivil = QStringLiteral("SO");
            p.identidade = QStringLiteral("12.345.678-9");
            p.orgaoEmissor = QStringLiteral("SSP");
            p.nacionalidade = QStringLiteral("BRASILEIRA");
            p.profissao = QStringLiteral("MÚSICO");
        } else {
            p.fantasia = QStringLiteral("Fantasia");
            p.inscEstadual = QStringLiteral("123");
            p.inscMunicipal = QStringLiteral("456");
        }
        // Every role set, so each flag column is written and read back.
        p.isAutor = p.isEditora = p.isProdutorFono = p.isInterprete = p.isMusico = true;
        g.idSociedade = abramus;
        // isNacional differs between passes so both values round-trip.
        g.isNacional = !fisica;
        g.codCae = QStringLiteral("123456790");
        g.codOmb = QStringLiteral("OMB-1");
        m_dm.Grava(g);

        const Pessoa lida = *m_dm.MostraDados(nova.idPessoa);
        EXPECT_EQ(lida.idPessoa, p.idPessoa);
        EXPECT_EQ(lida.fisica(), fisica);
        EXPECT_EQ(lida.nomeRazao, p.nomeRazao);
        EXPECT_EQ(lida.email, p.email);
        EXPECT_EQ(lida.observacao, p.observacao);
        EXPECT_EQ(lida.cpfCnpj, p.cpfCnpj);
        // The company pass leaves tpCpf unset but must still read back 0.
        EXPECT_EQ(lida.tpCpf, fisica ? p.tpCpf : std::optional<int>(0));
        EXPECT_EQ(lida.dtNascimento, p.dtNascimento);
        EXPECT_EQ(lida.sexo, p.sexo);
        EXPECT_EQ(lida.estadoCivil, p.estadoCivil);
        EXPECT_EQ(lida.identidade, p.identidade);
        EXPECT_EQ(lida.orgaoEmissor, p.orgaoEmissor);
        EXPECT_EQ(lida.nacionalidade, p.nacionalidade);
        EXPECT_EQ(lida.profissao, p.profissao);
        EXPECT_EQ(lida.fantasia, p.fantasia);
        EXPECT_EQ(lida.inscEstadual, p.inscEstadual);
        EXPECT_EQ(lida.inscMunicipal, p.inscMunicipal);
        EXPECT_TRUE(lida.isAutor && lida.isEditora && lida.isProdutorFono && lida.isInterprete && lida.isMusico);
        EXPECT_EQ(lida.dtModificado, Clock::now());
        EXPECT_EQ(lida.usuario, usuario());

        const Titular titular = *m_dm.MostraTitular(nova.idPessoa);
        EXPECT_EQ(titular.idTitular, nova.idTitular);
        EXPECT_EQ(titular.idPessoa, nova.idPessoa);
        EXPECT_EQ(titular.idSociedade, g.idSociedade);
        EXPECT_EQ(titular.codCae, g.codCae);
        EXPECT_EQ(titular.codOmb, g.codOmb);
        EXPECT_EQ(titular.isNacional, g.isNacional);
    }
}

TEST_F(DmDadosPessoaTest, HolderSocietyStaysWhenNoneIsGiven)
{
    const int abramus = Cadastro::sociedade(db(), QStringLiteral("ABRAMUS"));
    int idTitular = 0;
    const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("X")}}, &idTitular);
    GravacaoPessoa g;
    g.pessoa = *m_dm.MostraDados(id);
    // The first save sets every holder field; the second leaves the society unset and changes only
    // isNacional.
    g.idSociedade = abramus;
    g.isNacional = true;
    g.codCae = QStringLiteral("123456790");
    g.codOmb = QStringLiteral("OMB1");
    m_dm.Grava(g);
    g.idSociedade.reset();
    g.isNacional = false;
    m_dm.Grava(g);
    const Titular t = *m_dm.MostraTitular(id);
    EXPECT_EQ(t.idTitular, idTitular);
    // The society from the first save stays, while is_nacional follows the second save.
    EXPECT_EQ(t.idSociedade, abramus);
    EXPECT_FALSE(t.isNacional);
    EXPECT_EQ(t.codCae, QStringLiteral("123456790"));
    // Read raw: the stored value is 0.
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT is_nacional FROM ISRC_titular_tb")).toInt(), 0);
    EXPECT_EQ(m_dm.MostraSociedade().size(), 1);
}

TEST_F(DmDadosPessoaTest, AHolderMissingFromAnOlderReleaseIsMadeOnSave)
{
    const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("X")}});
    // Removing the holder mimics a person saved without one; Grava must create it.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_titular_tb"));
    GravacaoPessoa g;
    g.pessoa = *m_dm.MostraDados(id);
    m_dm.Grava(g);
    EXPECT_TRUE(m_dm.MostraTitular(id).has_value());

    // A person deleted meanwhile is not saved as a lone holder.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_pessoa_tb"));
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_titular_tb"));
    // With the person gone Grava throws DatabaseError, and the count below shows no holder was
    // written.
    EXPECT_THROW(m_dm.Grava(g), DatabaseError);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb")), 0);
}

TEST_F(DmDadosPessoaTest, DuplicateDocuments)
{
    // tipo is a QVariant so the tp_cpf column can be given as a plain int.
    const auto comCpf = [this](const char* cpf, QVariant tipo, int excluido = 0) {
        return Cadastro::pessoa(db(), {{QStringLiteral("cpf_cnpj"), QString::fromLatin1(cpf)},
                                       {QStringLiteral("tp_cpf"), tipo},
                                       {QStringLiteral("is_deleted"), excluido}});
    };
    // Three people: a live tp_cpf 1, a live tp_cpf 2, and a deleted tp_cpf 1.
    const int proprio = comCpf("52998224725", 1);
    comCpf("12345678909", 2);
    comCpf("39053344705", 1, -1);
    const QString cpf = QStringLiteral("52998224725");
    // A true result reports a duplicate: the document belongs to a live person other than the key
    // given, where 0 excludes no one.
    EXPECT_TRUE(m_dm.ValidarCpf(cpf, 0));
    EXPECT_FALSE(m_dm.ValidarCpf(cpf, proprio));                      // never with itself
    // The only row with this CPF has tp_cpf 2, which ValidarCpf does not count.
    EXPECT_FALSE(m_dm.ValidarCpf(QStringLiteral("12345678909"), 0));  // a parent's CPF
    EXPECT_TRUE(m_dm.ValidarCnpj(QStringLiteral("12345678909"), 0));  // any other live person
    EXPECT_FALSE(m_dm.ValidarCnpj(QStringLiteral("39053344705"), 0)); // deleted persons don't count
    // Quote characters find no match and raise no error.
    EXPECT_FALSE(m_dm.ValidarCnpj(QStringLiteral("' OR ''='"), 0));
}

class ExclusaoTest : public DmDadosPessoaTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database is ready before seeding.
        DmDadosPessoaTest::SetUp();
        m_id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("APAGAR")}}, &m_titular);
        Cadastro::pseudonimo(db(), m_titular, QStringLiteral("P1"), true);
        // Collective 9 is never created; only the membership row matters.
        Cadastro::membro(db(), m_titular, 9);
        Cadastro::endereco(db(), m_id, {{QStringLiteral("endereco"), QStringLiteral("RUA A")}});
        // The phone's key feeds the contact, tying both rows to the person.
        Cadastro::contato(db(), m_id, Cadastro::telefone(db(), m_id, QStringLiteral("11"), QStringLiteral("5555")));
        // Someone else's rows, which must survive.
        m_outro = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FICA")}}, &m_outroTitular);
        Cadastro::pseudonimo(db(), m_outroTitular, QStringLiteral("P2"), true);
        Cadastro::telefone(db(), m_outro, QStringLiteral("21"), QStringLiteral("6666"));
    }

    // Rows of the person to delete, in every table the cascade touches.
    QList<int> linhas(int idPessoa, int idTitular)
    {
        // Two maps because person-keyed and holder-keyed tables use different placeholders; the
        // list order is person, holder, pseudonym, membership, address, phone, contact.
        const QVariantMap p{{QStringLiteral(":p"), idPessoa}};
        const QVariantMap t{{QStringLiteral(":t"), idTitular}};
        return {
            Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa = :p"), p),
            Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb"), QStringLiteral("id_pessoa = :p"), p),
            Cadastro::conta(db(), QStringLiteral("ISRC_titular_pseudonimo_tb"), QStringLiteral("id_titular = :t"), t),
            Cadastro::conta(db(), QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_titular = :t"), t),
            Cadastro::conta(db(), QStringLiteral("ISRC_endereco_tb"), QStringLiteral("id_pessoa = :p"), p),
            Cadastro::conta(db(), QStringLiteral("ISRC_telefone_tb"), QStringLiteral("id_pessoa = :p"), p),
            Cadastro::conta(db(), QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_pessoa = :p"), p)};
    }

    int m_id = 0;
    int m_titular = 0;
    int m_outro = 0;
    int m_outroTitular = 0;
};

TEST_F(ExclusaoTest, DeletesEverythingAttachedAndNothingElse)
{
    // One row in each table before the deletion.
    EXPECT_EQ(linhas(m_id, m_titular), QList<int>({1, 1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(m_dm.Excluir(m_id));
    EXPECT_EQ(linhas(m_id, m_titular), QList<int>({0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(linhas(m_outro, m_outroTitular), QList<int>({1, 1, 1, 0, 0, 1, 0}));
}

TEST_F(ExclusaoTest, RefusedWhileSomethingHoldsThePerson)
{
    // A work holder, a phonogram holder even when marked deleted, and a parameter row naming the
    // person as producer each hold the person.
    const QList<std::pair<const char*, QString>> referencias = {
        {"work", QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular)"
                                " VALUES (1, 1, :t)")},
        {"phonogram", QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                     " id_titular, is_deleted) VALUES (1, 1, :t, -1)")},
        {"parameters", QStringLiteral("INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico)"
                                      " VALUES (1, :p)")},
    };
    for (const auto& [nome, insercao] : referencias) {
        SCOPED_TRACE(nome);
        QVariantMap valores;
        // The placeholder in the statement decides whether the holder or the person key is bound.
        if (insercao.contains(QLatin1String(":t")))
            valores.insert(QStringLiteral(":t"), m_titular);
        else
            valores.insert(QStringLiteral(":p"), m_id);
        Sql::run(db(), insercao, valores);
        EXPECT_FALSE(m_dm.Excluir(m_id));
        // After a refusal all seven rows remain.
        EXPECT_EQ(linhas(m_id, m_titular), QList<int>({1, 1, 1, 1, 1, 1, 1}));
        // All three tables are cleared so the next reference is tested alone.
        for (const char* tabela : {"ISRC_obra_titular_tb", "ISRC_fonograma_titular_tb", "ISRC_parametro_tb"})
            Sql::run(db(), QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabela)));
    }
    // A failing database is not a refusal: its text reaches the caller and nothing is deleted.
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE DELETE ON ISRC_endereco_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    // Either return value fails here: only a thrown DatabaseError is accepted.
    try {
        m_dm.Excluir(m_id);
        ADD_FAILURE() << "the failed delete was reported as a refusal or as done";
    } catch (const DatabaseError& erro) {
        EXPECT_TRUE(erro.text().contains(QLatin1String("disco cheio")));
    }
    // Every count is still one, so nothing of the cascade outlives the failure.
    EXPECT_EQ(linhas(m_id, m_titular), QList<int>({1, 1, 1, 1, 1, 1, 1}));
    // Dropped so the deletion at the end can succeed.
    Sql::run(db(), QStringLiteral("DROP TRIGGER recusa"));

    // The other person's holder on a work does not hold this one.
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_titular) VALUES (1, :t)"),
             {{QStringLiteral(":t"), m_outroTitular}});
    EXPECT_TRUE(m_dm.Excluir(m_id));
}

TEST_F(DmDadosPessoaTest, DefaultMusician)
{
    // The code passed here is what RetornaMusicoPadrao is then asked for.
    TDmDadosPessoa musico(db(), 14132870);
    EXPECT_FALSE(musico.ExisteMusicoPadrao());
    // 0 means no default musician for that code.
    EXPECT_EQ(musico.RetornaMusicoPadrao(14132870), 0);
    musico.IncluiMusicoPadrao();
    EXPECT_TRUE(musico.ExisteMusicoPadrao());

    const int idTitular = musico.RetornaMusicoPadrao(14132870);
    ASSERT_GT(idTitular, 0);
    // RetornaMusicoPadrao gives a holder key; the person is found through the holder table.
    const int idPessoa = Sql::value(db(), QStringLiteral("SELECT id_pessoa FROM ISRC_titular_tb WHERE id_titular = :t"),
                                    {{QStringLiteral(":t"), idTitular}})
                             .toInt();
    const Pessoa p = *musico.MostraDados(idPessoa);
    EXPECT_EQ(p.nomeRazao, QStringLiteral("MUSICO NÃO DECLARADO"));
    // The code is stored as text in cod_kemo.
    EXPECT_EQ(p.codKemo, QStringLiteral("14132870"));
    EXPECT_TRUE(p.fisica());
    EXPECT_EQ(p.tpCpf, 1);
    EXPECT_TRUE(p.isMusico && !p.isAutor && !p.isEditora && !p.isInterprete && !p.isProdutorFono);
    EXPECT_FALSE(musico.MostraTitular(idPessoa)->isNacional);
    // Another code finds no musician.
    EXPECT_EQ(musico.RetornaMusicoPadrao(1), 0);

    // A deleted default musician still counts: it is not made twice.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_pessoa_tb SET is_deleted = -1"));
    EXPECT_TRUE(musico.ExisteMusicoPadrao());
}

TEST_F(DmDadosPessoaTest, DefaultMusicianFailureLeavesNothing)
{
    TDmDadosPessoa musico(db(), 14132870);
    // The trigger blocks the holder insert, which comes after the person's.
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_titular_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    try {
        musico.IncluiMusicoPadrao();
        ADD_FAILURE() << "the refused insert was reported as done";
    } catch (const DatabaseError& erro) {
        EXPECT_TRUE(erro.text().contains(QLatin1String("recusado")));
    }
    // The person row written before the failure is not kept.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), 0);
    // IncluiPessoa also writes a holder, so it fails the same way and leaves no person.
    EXPECT_THROW(m_dm.IncluiPessoa(), DatabaseError);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), 0);
}

TEST_F(DmDadosPessoaTest, StartUpCreatesTheDefaultMusicianOnceOrEndsTheProgram)
{
    // Records the dialogs that would be shown, so the test can read their texts.
    ScriptedDialogs dialogs;
    // Cleared first so requested() reflects only this test.
    Termination::clear();
    garanteMusicoPadrao(14132870);
    // A second call with the same code finds the musician, makes no second row and shows nothing.
    garanteMusicoPadrao(14132870);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("cod_kemo = '14132870'")), 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());

    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_pessoa_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    // A new code forces an insert, which the trigger refuses: the helper shows the database's
    // text, then the save-error message, requests termination and throws SilentAbort.
    EXPECT_THROW(garanteMusicoPadrao(99), SilentAbort);
    EXPECT_TRUE(Termination::requested());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_TRUE(dialogs.shown().at(0).text.contains(QLatin1String("recusado")));
    EXPECT_EQ(dialogs.shown().at(1).caption, QStringLiteral("Musico Padrão"));
    EXPECT_EQ(dialogs.shown().at(1).text, QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    // Cleared so the termination request does not leak into later tests.
    Termination::clear();
}

} // namespace
