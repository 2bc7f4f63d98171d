/*
 * Checks EdicaoFonograma and the TDmDadosFonograma beneath it through a phonogram's life. A new
 * phonogram is created under a temporary negative id with all its dependent rows, then either
 * discarded or promoted to the next permanent id, with an ISRC issued on save. A stored phonogram
 * is altered under a snapshot of five tables, which a cancel writes back. The fixture's helpers
 * call EdicaoFonograma the way the window does and pass the returned notices to mostraAvisos, so
 * ScriptedDialogs sees them. Per-test triggers make a chosen write fail, and
 * FonogramaCompleto::despejo dumps the tables so a test can demand that a failure left them
 * unchanged.
 */
#include "phonograms/EdicaoFonograma.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "FonogramaCompleto.h"
#include "ScriptedDialogs.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "phonograms/AvisoFonograma.h"
#include "phonograms/DmFonogramaColetivo.h"
#include "phonograms/DmFonogramaTitular.h"

#include <gtest/gtest.h>

namespace {

using Tabela = TDmDadosFonograma::Tabela;

class EdicaoFonogramaTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        // The fixed clock makes the inclusion and alteration stamps come out as 2026-06-15
        // 12:00:00; referencias registers the people that the complete phonogram uses.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        m_pessoas = FonogramaCompleto::referencias(db());
    }
    int novo()
    {
        // IncluiTemporario returns the next temporary id, and completa hangs holders, instruments,
        // a collective and elements from it.
        const int id = m_dm.IncluiTemporario();
        FonogramaCompleto::completa(db(), id, m_pessoas);
        return id;
    }
    // A stored phonogram with every kind of dependent row.
    int armazenado()
    {
        // The dialogs object lives only inside this helper, so this save's messages land there,
        // and they are printed if the save did not succeed.
        ScriptedDialogs dialogs;
        const EdicaoFonograma::Gravacao g = salva(FonogramaCompleto::entradaValida(novo()));
        EXPECT_TRUE(g.ok) << dialogs.texts().join(u'\n').toStdString();
        return g.idFonograma;
    }
    int contaTmp(const QString& tabela) { return FonogramaCompleto::conta(db(), tabela, m_tmp); }
    void gatilho(const QString& tabela, const QString& evento)
    {
        // A TEMP trigger belongs to this connection only and aborts the statement with 'recusado',
        // the text tests later look for in the error shown. The fixed name lets semGatilho drop
        // it, so only one can exist at a time.
        Sql::run(db(),
                 QStringLiteral("CREATE TEMP TRIGGER falha AFTER %1 ON %2 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                     .arg(evento, tabela));
    }
    void semGatilho() { Sql::run(db(), QStringLiteral("DROP TRIGGER temp.falha")); }

    // The steps as the window takes them: their messages shown.
    EdicaoFonograma::Gravacao salva(const EntradaFonograma& e)
    {
        // Salva returns its notices instead of showing them; showing them here lets a test check
        // them through ScriptedDialogs.
        const EdicaoFonograma::Gravacao g = m_edicao.Salva(e);
        mostraAvisos(g.avisos);
        return g;
    }
    bool cancela(int id)
    {
        const EdicaoFonograma::Passo passo = m_edicao.Cancela(id);
        mostraAvisos(passo.avisos);
        return passo.ok;
    }
    int novoDe(int origem = 0)
    {
        const EdicaoFonograma::Inicio inicio = m_edicao.Novo(origem);
        mostraAvisos(inicio.avisos);
        return inicio.idFonograma;
    }
    bool inserePF(int id, bool estrangeiro)
    {
        const EdicaoFonograma::Passo passo = m_edicao.InserePF(id, estrangeiro);
        mostraAvisos(passo.avisos);
        return passo.ok;
    }
    // Asked first; false when the user says No.
    bool exclui(int id)
    {
        // The question comes first, as in the window, and Exclui is not called when the answer is
        // No.
        if (!Dialogs::ask(captionAtencao(), EdicaoFonograma::perguntaExclusao()))
            return false;
        mostraAvisos(m_edicao.Exclui(id).avisos);
        return true;
    }

    TDmDadosFonograma m_dm{{}, FonogramaCompleto::codKemoMusico};
    // m_edicao is built from m_dm, so m_dm must stay declared above it to be constructed first.
    EdicaoFonograma m_edicao{m_dm};
    FonogramaCompleto::Pessoas m_pessoas;
    // Temporary id of the phonogram under edit, in the tests that set it.
    int m_tmp = 0;
};

TEST_F(EdicaoFonogramaTest, TheSnapshotTablesAreWhole)
{
    const QList<std::pair<Tabela, QString>> tabelas{{Tabela::Fonograma, QStringLiteral("ISRC_fonograma_tb")},
                                                    {Tabela::Titular, QStringLiteral("ISRC_fonograma_titular_tb")},
                                                    {Tabela::TitInstru, QStringLiteral("ISRC_fono_titular_instru_tb")},
                                                    {Tabela::Coletivo, QStringLiteral("FONOGRAMA_COLETIVO")},
                                                    {Tabela::Elemento, QStringLiteral("ISRC_fonograma_elemento_tb")}};
    // For each snapshot table, the columns TDmDadosFonograma::colunas lists must match the
    // schema's, compared lowercase and sorted; a column added to the schema and not to colunas
    // fails here.
    for (const auto& [tabela, nome] : tabelas) {
        QStringList esquema;
        QSqlQuery q = Sql::run(db(), QStringLiteral("SELECT lower(name) FROM pragma_table_info(:t) ORDER BY cid"),
                               {{QStringLiteral(":t"), nome}});
        while (q.next())
            esquema << q.value(0).toString();
        QStringList nossas;
        for (const QString& coluna : TDmDadosFonograma::colunas(tabela))
            nossas << coluna.toLower();
        esquema.sort();
        nossas.sort();
        EXPECT_EQ(nossas, esquema) << nome.toStdString();
    }
}

TEST_F(EdicaoFonogramaTest, DiscardLeavesNothingAndNeverReusesTheId)
{
    m_tmp = novo();
    // The first temporary id is -1, and completa writes more than five rows, two of them
    // instrument rows.
    EXPECT_EQ(m_tmp, -1);
    EXPECT_GT(FonogramaCompleto::linhasDoFonograma(db(), m_tmp), 5);
    const int instrumentos = Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb"));
    ASSERT_EQ(instrumentos, 2);

    ScriptedDialogs dialogs;
    EXPECT_TRUE(cancela(m_tmp));
    // A cancel of a phonogram never saved deletes every row under its id, instruments included.
    EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), m_tmp), 0);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 0);

    const int seguinte = novoDe();
    // The next temporary id is -2 even though -1 is free again, so temporary ids keep counting
    // down and are not reused.
    EXPECT_EQ(seguinte, -2);
    EXPECT_TRUE(cancela(seguinte));
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_tb")), 0);
}

TEST_F(EdicaoFonogramaTest, PromoteMovesEverythingToTheNextPermanentId)
{
    // Id 1 is taken, so the promotion must give 2.
    Cadastro::fonograma(db(), QStringLiteral("BRABC2500001")); // id 1
    m_tmp = novo();
    struct Parte
    {
        Tabela tabela;
        // colunaId is the index of the phonogram id in the rows LeLinhas returns. Instrument rows
        // point at holder rows, not at the phonogram, so -1 leaves them as read.
        int colunaId; // -1: rows that hang from the holders
    };
    const QList<Parte> partes{
        {Tabela::Titular, 1}, {Tabela::TitInstru, -1}, {Tabela::Coletivo, 1}, {Tabela::Elemento, 0}};
    // The rows are read before promotion, to be compared with what lands under the new id.
    QList<QList<QVariantList>> antes;
    for (const Parte& parte : partes)
        antes << m_dm.LeLinhas(parte.tabela, m_tmp);

    const int id = m_dm.PromoveFonograma(m_tmp);
    EXPECT_EQ(id, 2);
    EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), m_tmp), 0);
    EXPECT_EQ(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), id), 1);
    // The same rows, keys included; only the phonogram's id changed.
    for (qsizetype i = 0; i < partes.size(); ++i) {
        // In the expected rows only the phonogram id column is rewritten, written as a qlonglong;
        // every other value, including the keys of holder and instrument rows, must come through
        // unchanged.
        QList<QVariantList> esperadas = antes.at(i);
        // An empty table would compare equal trivially, so each part must have rows.
        ASSERT_FALSE(esperadas.isEmpty());
        if (partes.at(i).colunaId >= 0)
            for (QVariantList& linha : esperadas)
                linha[partes.at(i).colunaId] = QVariant(qlonglong(id));
        EXPECT_EQ(m_dm.LeLinhas(partes.at(i).tabela, id), esperadas) << i;
    }
}

TEST_F(EdicaoFonogramaTest, SaveOfANewPhonogramPromotesWritesAndIssuesTheCode)
{
    m_tmp = novo();
    ScriptedDialogs dialogs;
    EntradaFonograma e = FonogramaCompleto::entradaValida(m_tmp);
    e.codGra = QStringLiteral("12345678");
    // Saving a temporary phonogram promotes it, clears its temporary rows and issues BRABC2600001.
    // dt_inclusao keeps the time and dt_emissao only the date, and the -1 and 0 flags follow the
    // database's true and false convention.
    const EdicaoFonograma::Gravacao g = salva(e);
    ASSERT_TRUE(g.ok);
    EXPECT_GT(g.idFonograma, 0);
    EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), m_tmp), 0);
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT Cod_ISRC, dt_inclusao, id_obra, cod_GRA, is_nacional, tip_iag,"
                                          " id_tipo_fonograma, dt_emissao, is_deleted FROM ISRC_fonograma_tb"
                                          " WHERE id_fonograma = :id"),
                           {{QStringLiteral(":id"), g.idFonograma}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("BRABC2600001"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("2026-06-15 12:00:00"));
    EXPECT_EQ(q.value(2).toInt(), 5);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("12345678"));
    EXPECT_EQ(q.value(4).toInt(), -1);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("P"));
    EXPECT_EQ(q.value(6).toInt(), 1);
    EXPECT_EQ(q.value(7).toString(), QStringLiteral("2026-06-15"));
    EXPECT_EQ(q.value(8).toInt(), 0);
}

TEST_F(EdicaoFonogramaTest, ASaveThatFailsAfterTheChecksStaysUnderTheTemporaryId)
{
    m_tmp = novo();
    const QString antes = FonogramaCompleto::despejo(db());
    // The id counter is read before the failures, to show afterwards that they used none of it.
    const int contador = m_dm.NewId();
    // A trigger on FONOGRAMA_COLETIVO updates makes promotion fail partway through.
    gatilho(QStringLiteral("FONOGRAMA_COLETIVO"), QStringLiteral("UPDATE"));
    {
        ScriptedDialogs dialogs;
        // PromoveFonograma throws DatabaseError and the dump is unchanged, so the steps already
        // taken inside it are undone together.
        EXPECT_THROW(m_dm.PromoveFonograma(m_tmp), DatabaseError);
        EXPECT_EQ(FonogramaCompleto::despejo(db()), antes);

        // Salva catches that failure: ok is false, the id stays temporary, and one error dialog
        // starts with mensagemErroGravar and carries the trigger's text.
        const EdicaoFonograma::Gravacao g = salva(FonogramaCompleto::entradaValida(m_tmp));
        EXPECT_FALSE(g.ok);
        EXPECT_EQ(g.idFonograma, m_tmp);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_TRUE(dialogs.lastText().startsWith(EdicaoFonograma::mensagemErroGravar()));
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("recusado")));
        EXPECT_EQ(FonogramaCompleto::despejo(db()), antes);
    }
    // Nothing was lost: once the fault is gone the same save goes through.
    semGatilho();
    ScriptedDialogs dialogs;
    const EdicaoFonograma::Gravacao g = salva(FonogramaCompleto::entradaValida(m_tmp));
    EXPECT_TRUE(g.ok);
    // The save that succeeds gets the id one past the NewId value read before the failed attempts.
    EXPECT_EQ(g.idFonograma, contador + 1);
}

TEST_F(EdicaoFonogramaTest, ASaveIsRefusedWhenNoCodeCanBeIssued)
{
    m_tmp = novo();
    // Without a parameter row no code can be issued, and Salva refuses before writing anything.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_parametro_tb"));
    ScriptedDialogs dialogs;
    const QString antes = FonogramaCompleto::despejo(db());
    const EdicaoFonograma::Gravacao g = salva(FonogramaCompleto::entradaValida(m_tmp));
    EXPECT_FALSE(g.ok);
    EXPECT_EQ(dialogs.lastText(), EdicaoFonograma::mensagemSemParametros());
    EXPECT_EQ(FonogramaCompleto::despejo(db()), antes);
    // No row with a positive id exists, so nothing was promoted.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_tb"), QStringLiteral("id_fonograma > 0")), 0);
}

// The alteration of a stored phonogram is undone by the cancel, whatever
// the holder, collective and AI windows wrote meanwhile.
class AlteracaoTest : public EdicaoFonogramaTest
{
protected:
    void SetUp() override
    {
        EdicaoFonogramaTest::SetUp();
        // The musician row edits come before the dump and Altera, so m_antes is exactly the state
        // a cancel must return to.
        m_id = armazenado();
        // Rows the program itself and the user left in every shape: a share
        // typed by hand, a NULL pseudonym, contract dates.
        Sql::run(db(),
                 QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET IND_CALC_AUTO = 0,"
                                " dt_fimcontrato = '2027-01-01' WHERE id_titular = :t"),
                 {{QStringLiteral(":t"), m_pessoas.musico}});
        m_antes = FonogramaCompleto::despejo(db());
        // Altera takes the snapshot; every AlteracaoTest test starts with it in place.
        m_edicao.Altera(m_id);
    }
    void mexe()
    {
        // mexe makes one change of each kind through the classes other windows use. It deletes the
        // interpreter's holder row and adds the default musician with category 25 and share 1.5.
        // It also changes the musician row to category 21 and share 9.99, dissociates the
        // collective and inserts an element row.
        TDmFonogramaTitular titulares(db());
        const int interprete = Sql::value(db(),
                                          QStringLiteral("SELECT id_fonograma_titular FROM ISRC_fonograma_titular_tb"
                                                         " WHERE id_titular = :t"),
                                          {{QStringLiteral(":t"), m_pessoas.interprete}})
                                   .toInt();
        const int musico = Sql::value(db(),
                                      QStringLiteral("SELECT id_fonograma_titular FROM ISRC_fonograma_titular_tb"
                                                     " WHERE id_titular = :t"),
                                      {{QStringLiteral(":t"), m_pessoas.musico}})
                               .toInt();
        titulares.Excluir(interprete);
        FonogramaTitular novo;
        novo.idFonograma = m_id;
        novo.idTitular = m_pessoas.musicoPadrao;
        novo.idCategoria = 25;
        novo.pct = 1.5;
        titulares.Incluir(novo);
        FonogramaTitular alterado;
        alterado.idFonogramaTitular = musico;
        alterado.idFonograma = m_id;
        alterado.idTitular = m_pessoas.musico;
        alterado.idCategoria = 21;
        alterado.pct = 9.99;
        titulares.Alterar(alterado);
        TDmFonogramaColetivo(db()).Desassocia(m_id, m_pessoas.coletivo);
        Sql::run(db(),
                 QStringLiteral("INSERT INTO ISRC_fonograma_elemento_tb (id_fonograma, id_elemento, dsc_prompt)"
                                " VALUES (:f, 2, 'PROMPT')"),
                 {{QStringLiteral(":f"), m_id}});
        // Proves the edits show in the dump, so the restore checks cannot pass by doing nothing.
        ASSERT_NE(FonogramaCompleto::despejo(db()), m_antes);
    }

    int m_id = 0;
    QString m_antes;
};

TEST_F(AlteracaoTest, CancelRestoresTheFiveTablesByteForByte)
{
    mexe();
    ScriptedDialogs dialogs;
    // The cancel puts back every row and value, and then the snapshot is gone.
    EXPECT_TRUE(cancela(m_id));
    EXPECT_EQ(FonogramaCompleto::despejo(db()), m_antes);
    EXPECT_FALSE(m_edicao.temInstantaneo());
}

TEST_F(AlteracaoTest, ARestoreThatFailsChangesNothingAndCanBeTriedAgain)
{
    mexe();
    const QString alterado = FonogramaCompleto::despejo(db());
    // The trigger refuses instrument inserts, which the restore needs in order to put the
    // instrument rows back.
    gatilho(QStringLiteral("ISRC_fono_titular_instru_tb"), QStringLiteral("INSERT"));
    {
        ScriptedDialogs dialogs;
        // The failed restore reports with the error icon and the trigger's text. It leaves the
        // tables as the edits left them and keeps the snapshot, so a second cancel can try again.
        EXPECT_FALSE(cancela(m_id));
        EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("recusado")));
        EXPECT_EQ(dialogs.shown().first().icon, Dialogs::Icon::Error);
        EXPECT_EQ(FonogramaCompleto::despejo(db()), alterado);
        EXPECT_TRUE(m_edicao.temInstantaneo());
    }
    semGatilho();
    ScriptedDialogs dialogs;
    EXPECT_TRUE(cancela(m_id));
    EXPECT_EQ(FonogramaCompleto::despejo(db()), m_antes);
}

// The user dissociated the collective and another window deleted it: the
// cancel brings back everything else, the members as interpreters of no
// collective, names the collective and ends the alteration.
TEST_F(AlteracaoTest, ACollectiveDeletedMeanwhileIsLeftOutOfTheRestore)
{
    mexe();
    // The collective row itself is deleted after mexe dissociated it.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_coletivo_tb WHERE id_coletivo = :c"),
             {{QStringLiteral(":c"), m_pessoas.coletivo}});
    ScriptedDialogs dialogs;
    // The cancel still succeeds: it shows one dialog naming A BANDA, drops the snapshot and leaves
    // no FONOGRAMA_COLETIVO row for the phonogram.
    EXPECT_TRUE(cancela(m_id));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("A BANDA")));
    EXPECT_FALSE(m_edicao.temInstantaneo());
    EXPECT_EQ(FonogramaCompleto::conta(db(), QStringLiteral("FONOGRAMA_COLETIVO"), m_id), 0);
    // Everything else as it was, the member row's collective aside.
    QString esperado = m_antes;
    QString atual = FonogramaCompleto::despejo(db());
    // In the dump, a FONOGRAMA_COLETIVO row is three integer tokens ending with the phonogram id
    // and the collective id; removing that line from the old dump gives what the restore should
    // leave out.
    const QString associacao = QStringLiteral("integer:1 integer:%1 integer:%2\n").arg(m_id).arg(m_pessoas.coletivo);
    ASSERT_TRUE(esperado.contains(associacao)) << esperado.toStdString();
    esperado.remove(associacao);
    // id_coletivo comes just before the share.
    const QString membro = QStringLiteral(" integer:%1 real:").arg(m_pessoas.coletivo);
    // A count of 1 makes sure the replace below touches only the member's holder row, turning its
    // collective id into NULL.
    ASSERT_EQ(esperado.count(membro), 1) << esperado.toStdString();
    esperado.replace(membro, QStringLiteral(" null:NULL real:"));
    EXPECT_EQ(atual, esperado);
}

// Another window deleted the phonogram during the alteration: the cancel
// does not bring it back and removes what was hung from its id meanwhile.
TEST_F(AlteracaoTest, APhonogramDeletedMeanwhileIsNotBroughtBack)
{
    // The phonogram is deleted during the alteration, and a holder row is then hung from its id,
    // as another window might do.
    m_dm.Excluir(m_id);
    Titulares::linha(db(), m_id, m_pessoas.musico, QStringLiteral("MA"), 16.6);
    ScriptedDialogs dialogs;
    // The cancel succeeds with the RegistroExcluido message alone, removes even the row added
    // after the deletion and drops the snapshot.
    EXPECT_TRUE(cancela(m_id));
    EXPECT_EQ(dialogs.texts(), QStringList{RegistroExcluido::mensagem()});
    EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), m_id), 0);
    EXPECT_FALSE(m_edicao.temInstantaneo());
}

TEST_F(AlteracaoTest, ASuccessfulSaveDropsTheSnapshot)
{
    ScriptedDialogs dialogs;
    EntradaFonograma e = FonogramaCompleto::entradaValida(m_id);
    // The save goes through as an alteration with the code already set; success drops the
    // snapshot, and dt_alteracao takes the fixed clock.
    e.operacao = Operacao::Alteracao;
    e.codIsrc = QStringLiteral("BRABC2600001");
    e.obs = QStringLiteral("NOTA");
    const EdicaoFonograma::Gravacao g = salva(e);
    ASSERT_TRUE(g.ok) << dialogs.texts().join(u'\n').toStdString();
    EXPECT_FALSE(m_edicao.temInstantaneo());
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT Cod_ISRC, obs, dt_alteracao FROM ISRC_fonograma_tb"
                                          " WHERE id_fonograma = :id"),
                           {{QStringLiteral(":id"), m_id}});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("BRABC2600001"));
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("NOTA"));
    EXPECT_EQ(q.value(2).toString(), QStringLiteral("2026-06-15 12:00:00"));
}

TEST_F(EdicaoFonogramaTest, DeleteRemovesThePhonogramAndAllItOwns)
{
    const int id = armazenado();
    const int outro = armazenado();
    ScriptedDialogs dialogs;
    // answerNext(false) answers the question in exclui with No, so nothing is deleted. With Yes
    // every row of the phonogram goes, while the other phonogram's rows, its two instrument rows
    // included, stay.
    dialogs.answerNext(false);
    EXPECT_FALSE(exclui(id));
    EXPECT_GT(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
    dialogs.answerNext(true);
    EXPECT_TRUE(exclui(id));
    EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 2); // the other's
    EXPECT_GT(FonogramaCompleto::linhasDoFonograma(db(), outro), 0);
}

TEST_F(EdicaoFonogramaTest, StartUpDiscardsWhatAStoppedRunLeftUnderTemporaryIds)
{
    const int guardado = armazenado();
    const int a = novo();
    const int b = novo();
    // A holder row whose phonogram row is already gone.
    Titulares::linha(db(), -9, m_pessoas.musico, QStringLiteral("MA"), 16.6);
    // DescartaTemporarios counts temporary ids, not phonogram rows: a, b and -9, which has only a
    // holder row, make 3. The stored phonogram and its two instrument rows are left alone.
    EXPECT_EQ(m_dm.DescartaTemporarios(), 3);
    for (int id : {a, b, -9})
        EXPECT_EQ(FonogramaCompleto::linhasDoFonograma(db(), id), 0);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 2);
    EXPECT_GT(FonogramaCompleto::linhasDoFonograma(db(), guardado), 0);
}

TEST_F(EdicaoFonogramaTest, CopyOfConnectedHolders)
{
    const int origem = armazenado();
    ScriptedDialogs dialogs;
    const int id = novoDe(origem);
    // Novo with an origin copies its holders without showing anything.
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Flattens each holder row to category, holder, share, pseudonym, collective and its sorted
    // instruments, ordered by category and holder, so the two phonograms compare regardless of
    // keys.
    const QString consulta = QStringLiteral(
        "SELECT FT.id_categoria, FT.id_titular, FT.pct_participacao, coalesce(FT.id_pseudonimo, 0),"
        "       coalesce(FT.id_coletivo, 0),"
        "       (SELECT group_concat(id_instrumento) FROM (SELECT FTI.id_instrumento FROM ISRC_fono_titular_instru_tb "
        "FTI"
        "         WHERE FTI.id_fonograma_titular = FT.id_fonograma_titular ORDER BY 1))"
        "  FROM ISRC_fonograma_titular_tb FT WHERE FT.id_fonograma = :id ORDER BY FT.id_categoria, FT.id_titular");
    auto linhas = [&](int fonograma) {
        QStringList texto;
        QSqlQuery q = Sql::run(db(), consulta, {{QStringLiteral(":id"), fonograma}});
        while (q.next()) {
            QStringList campos;
            for (int i = 0; i < 6; ++i)
                campos << q.value(i).toString();
            texto << campos.join(u'|');
        }
        return texto;
    };
    EXPECT_EQ(linhas(id), linhas(origem));
    // Four holders are copied; the conta of 0 below shows they got new holder keys, and four
    // instrument rows means the origin's two plus two copies.
    EXPECT_EQ(linhas(id).size(), 4);
    // New keys for the holder and instrument rows.
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"),
                              QStringLiteral("id_fonograma = :a AND id_fonograma_titular IN (SELECT"
                                             " id_fonograma_titular FROM ISRC_fonograma_titular_tb"
                                             " WHERE id_fonograma = :b)"),
                              {{QStringLiteral(":a"), id}, {QStringLiteral(":b"), origem}}),
              0);
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fono_titular_instru_tb")), 4);
    EXPECT_EQ(Sql::value(db(), QStringLiteral("SELECT ID_COLETIVO FROM FONOGRAMA_COLETIVO WHERE ID_FONOGRAMA = :id"),
                         {{QStringLiteral(":id"), id}})
                  .toInt(),
              m_pessoas.coletivo);

    // A phonogram without holders gives nothing to copy.
    const int vazio = Cadastro::fonograma(db(), QStringLiteral("BRABC2600077"));
    // With no holders to copy, Novo still goes on and reports the message.
    novoDe(vazio);
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Não foi possível copiar os integrantes conexos."));
}

TEST_F(EdicaoFonogramaTest, TheProducerIsAttachedWithItsCategoryAndPseudonym)
{
    // No completa here, so the phonogram has no holders before InserePF.
    m_tmp = m_dm.IncluiTemporario();
    const int pseudonimo = Cadastro::pseudonimo(db(), m_pessoas.produtor, QStringLiteral("SELO"), true);
    ScriptedDialogs dialogs;
    // InserePF with false attaches category 10 and with true category 11, each for the parameter
    // row's producer with the pseudonym just registered and a 50 share.
    EXPECT_TRUE(inserePF(m_tmp, false));
    EXPECT_TRUE(inserePF(m_tmp, true));
    QSqlQuery q = Sql::run(db(),
                           QStringLiteral("SELECT id_categoria, id_titular, id_pseudonimo, pct_participacao"
                                          "  FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :id"
                                          " ORDER BY id_fonograma_titular"),
                           {{QStringLiteral(":id"), m_tmp}});
    for (int categoria : {10, 11}) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), categoria);
        EXPECT_EQ(q.value(1).toInt(), m_pessoas.produtor);
        EXPECT_EQ(q.value(2).toInt(), pseudonimo);
        EXPECT_EQ(q.value(3).toDouble(), 50.0);
    }
    // Clearing cpf_cnpj and cod_kemo on the producer's person makes InserePF refuse with the
    // incomplete-data message.
    Sql::run(db(),
             QStringLiteral("UPDATE ISRC_pessoa_tb SET cpf_cnpj = NULL, cod_kemo = NULL"
                            " WHERE id_pessoa = (SELECT id_pessoa FROM ISRC_titular_tb WHERE id_titular = :t)"),
             {{QStringLiteral(":t"), m_pessoas.produtor}});
    EXPECT_FALSE(inserePF(m_tmp, false));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Dados imcompletos do Produtor Fonográfico !"));
    // With no parameter row there is no producer to attach, and InserePF fails with the second
    // message.
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_parametro_tb"));
    EXPECT_FALSE(inserePF(m_tmp, false));
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("Não foi possível incluir o produtor fonográfico.\rVerifique se o "
                                                 "produtor fonográfico em parâmetros é um titular."));
}

// The save hands its questions back; asked again with the answer it goes on
// from there: the default musician attached and the phonogram saved.
TEST_F(EdicaoFonogramaTest, TheDefaultMusicianQuestionRoundTrip)
{
    m_tmp = novo();
    // Removing the MA holders is what makes the save ask about the default musician.
    Sql::run(db(),
             QStringLiteral("DELETE FROM ISRC_fonograma_titular_tb WHERE id_fonograma = :id AND id_categoria IN"
                            " (SELECT id_categoria FROM ISRC_categoria_tb WHERE trim(cod_categoria) = 'MA')"),
             {{QStringLiteral(":id"), m_tmp}});
    EntradaFonograma e = FonogramaCompleto::entradaValida(m_tmp);
    const QString antes = FonogramaCompleto::despejo(db());
    // m_edicao.Salva is called directly rather than through salva, so the notices stay unshown and
    // can be checked empty; the first call asks IncluiMusicoPadrao and writes nothing.
    const EdicaoFonograma::Gravacao pergunta = m_edicao.Salva(e);
    EXPECT_FALSE(pergunta.ok);
    EXPECT_TRUE(pergunta.avisos.isEmpty());
    ASSERT_EQ(pergunta.pergunta, Pergunta::IncluiMusicoPadrao);
    EXPECT_EQ(pergunta.textoPergunta.titulo, QStringLiteral("Atenção!"));
    EXPECT_EQ(FonogramaCompleto::despejo(db()), antes) << "nothing written before the answer";

    // No ends the save with no question and no notice, still writing nothing.
    e.incluiMusicoPadrao = Resposta::Nao;
    const EdicaoFonograma::Gravacao recusa = m_edicao.Salva(e);
    EXPECT_FALSE(recusa.ok);
    EXPECT_EQ(recusa.pergunta, Pergunta::Nenhuma);
    EXPECT_TRUE(recusa.avisos.isEmpty());
    EXPECT_EQ(FonogramaCompleto::despejo(db()), antes);

    // Asked again with Sim, the save goes on from the question: the default musician is attached
    // and the phonogram saved under its new id.
    e.incluiMusicoPadrao = Resposta::Sim;
    const EdicaoFonograma::Gravacao g = m_edicao.Salva(e);
    ASSERT_TRUE(g.ok) << (g.avisos.isEmpty() ? std::string() : g.avisos.first().texto.toStdString());
    EXPECT_EQ(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"),
                              QStringLiteral("id_fonograma = :f AND id_titular = :t"),
                              {{QStringLiteral(":f"), g.idFonograma}, {QStringLiteral(":t"), m_pessoas.musicoPadrao}}),
              1);
}

} // namespace
