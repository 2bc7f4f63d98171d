/*
 * Tests how TDmFonogramaTitular and its companion data modules keep the holders of a phonogram and
 * their percentage shares. Rows are laid down directly with the Titulares and Cadastro helpers;
 * the data modules then compute shares, count categories, check totals and write or delete rows.
 * The clock is pinned so the change stamp dt_alteracao can be compared. Temporary triggers force
 * the database to refuse writes, and each refused write must be undone whole and carry the
 * database's text. CorrecaoTest runs CorrecaoPercentuais over every phonogram that has holder
 * rows.
 */
#include "phonograms/DmFonogramaTitular.h"

#include "Cadastro.h"
#include "FixtureDados.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "phonograms/CorrecaoPercentuais.h"
#include "phonograms/DmFonogramaColetivo.h"
#include "phonograms/DmFonogramaTitularInstru.h"

#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

namespace {

using Titulares::linha;

// SetUp seeds the reference data every test reads and pins the clock used for change stamps.
class DmFonogramaTitularTest : public FixtureDados
{
protected:
    void SetUp() override
    {
        Titulares::referencias(m_banco.db());
        // Fixed time, so a written row's dt_alteracao is known exactly: 2026-05-06 07:08:09.
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    }

    double pct(int id) { return Titulares::pct(m_banco.db(), id).toDouble(); }
    // Returned as a QVariant so a row that was never written can be told apart with isNull.
    QVariant alteracao(int id)
    {
        return Sql::value(m_banco.db(),
                          QStringLiteral("SELECT dt_alteracao FROM ISRC_fonograma_titular_tb"
                                         " WHERE id_fonograma_titular = :id"),
                          {{QStringLiteral(":id"), id}});
    }

    TDmFonogramaTitular dm;
};

TEST_F(DmFonogramaTitularTest, WorkedExampleOnATemporaryPhonogramWritesOnlyWhatChanged)
{
    QSqlDatabase db = m_banco.db();
    // A negative id, as the test name says, is a temporary phonogram; the shares are computed on
    // it like on any other.
    const int f = -7;
    const int p = linha(db, f, 1, QStringLiteral("PF"), 41.7); // already right, but typed
    const int a1 = linha(db, f, 2, QStringLiteral("I"));
    const int a2 = linha(db, f, 3, QStringLiteral("I"), 90);
    // The three rows of collective 70 count as one interpreter and split that single share among
    // themselves.
    const int b1 = linha(db, f, 4, QStringLiteral("I"), {}, 70);
    const int b2 = linha(db, f, 5, QStringLiteral("I"), {}, 70);
    const int b3 = linha(db, f, 6, QStringLiteral("I"), {}, 70);
    const int m1 = linha(db, f, 7, QStringLiteral("MA"));
    for (int instrumento : {51, 31, 32, 1261})
        Titulares::instrumento(db, m1, instrumento);
    Titulares::instrumento(db, m1, 52, true); // deleted: weighs nothing
    const int m2 = linha(db, f, 8, QStringLiteral("MA"));
    Titulares::instrumento(db, m2, 52);
    const int m3 = linha(db, f, 9, QStringLiteral("CV"));
    // Deleted rows take no part anywhere and are left alone.
    const int apagada = linha(db, f, 10, QStringLiteral("I"), 99, 0, true);
    // Another phonogram's row, which the run must not touch.
    const int outra = linha(db, f + 1, 11, QStringLiteral("PF"), 3);

    dm.CalcularPercentual(f);

    // Worked numbers: PF keeps 41.7. The interpreter side, 41.7, is split over a1, a2 and the
    // collective at 13.9 each; the collective's 13.9 splits three ways as 4.63333333, and the
    // 0.00000001 left by rounding lands on a1, so 13.90000001 + 13.9 + 3 × 4.63333333 = 41.7. The
    // musician side is 8.3 + 4.15 + 4.15 = 16.6, with m1 getting twice m2's share, and 41.7 + 41.7
    // + 16.6 = 100.
    const std::pair<int, double> esperado[] = {{p, 41.7},        {a1, 13.90000001}, {a2, 13.9},
                                               {b1, 4.63333333}, {b2, 4.63333333},  {b3, 4.63333333},
                                               {m1, 8.3},        {m2, 4.15},        {m3, 4.15}};
    for (const auto& [id, valor] : esperado) {
        // Exact comparison: each stored share must equal the double of its 8-decimal literal.
        EXPECT_EQ(pct(id), valor) << "row " << id;
        // Every row the run covered is marked as calculated, p included, even though its share was
        // already right.
        EXPECT_TRUE(Titulares::calcAuto(db, id)) << "row " << id;
    }
    EXPECT_EQ(pct(apagada), 99);
    EXPECT_EQ(pct(outra), 3);
    EXPECT_TRUE(dm.ValidarCategorias(f).ok());
    // The row that changed carries the pinned time as its change stamp.
    EXPECT_EQ(alteracao(a1).toString(), QStringLiteral("2026-05-06 07:08:09"));

    // Nothing left to change: a second run writes no row.
    Clock::setFixed(QDateTime(QDate(2026, 5, 7), QTime(1, 1, 1)));
    // The shares are the same as before, so nothing is written, and a1 keeps the first run's stamp
    // although the clock has moved on.
    dm.CalcularPercentual(f);
    EXPECT_EQ(alteracao(a1).toString(), QStringLiteral("2026-05-06 07:08:09"));
    // Neither run wrote the deleted row, so its stamp is still null.
    EXPECT_TRUE(alteracao(apagada).isNull());
}

TEST_F(DmFonogramaTitularTest, CountsLeaveOutDeletedRowsAndCountTheWholeMusicianGroup)
{
    QSqlDatabase db = m_banco.db();
    const int f = 3;
    linha(db, f, 1, QStringLiteral("PF"));
    linha(db, f, 2, QStringLiteral("PF"), {}, 0, true);
    linha(db, f, 3, QStringLiteral("I"));
    linha(db, f, 4, QStringLiteral("I"), {}, 70);
    linha(db, f, 5, QStringLiteral("I"), {}, 70);
    linha(db, f, 6, QStringLiteral("I"), {}, 71);
    linha(db, f, 7, QStringLiteral("I"), {}, 72, true);
    linha(db, f, 8, QStringLiteral("ND"));
    linha(db, f, 9, QStringLiteral("CV"));
    linha(db, f, 10, QStringLiteral("MA"), {}, 0, true);
    // Expected counts: lowercase "pf" still finds the one live PF row. "I" counts only row 3, the
    // interpreter without a collective. "COL" counts collectives 70 and 71, since 72's only row is
    // deleted. "MA" counts the ND and CV rows, because the MA row is deleted. "LI" has no row.
    const struct
    {
        const char* codigo;
        int quantidade;
    } casos[] = {{"pf", 1}, {"I", 1}, {"COL", 2}, {"MA", 2}, {"LI", 0}, {"ND", 1}};
    for (const auto& caso : casos)
        EXPECT_EQ(dm.QtdCategoria(QString::fromLatin1(caso.codigo), f), caso.quantidade) << caso.codigo;
    // Collective 70 has two live rows; 72 has only a deleted one, so it counts zero.
    EXPECT_EQ(dm.QtdCompoeColetivo(70, f), 2);
    EXPECT_EQ(dm.QtdCompoeColetivo(72, f), 0);
    // The same two rows as the "MA" count: ND and CV, with the deleted MA row left out.
    EXPECT_EQ(dm.RetornaTotalTitularCategoriaMA(f), 2);
}

TEST_F(DmFonogramaTitularTest, CheckRoundsGroupTotalsToFourDecimals)
{
    QSqlDatabase db = m_banco.db();
    const int f = 4;
    // 41.69999999 rounds to 41.7000 at four decimals, so it passes as 41.7; the two interpreters
    // add to 41.7 and ND holds the musician side's 16.6.
    const int p = linha(db, f, 1, QStringLiteral("PF"), 41.69999999);
    linha(db, f, 2, QStringLiteral("I"), 20.85);
    linha(db, f, 3, QStringLiteral("I"), 20.85);
    const int m = linha(db, f, 4, QStringLiteral("ND"), 16.6);
    EXPECT_TRUE(dm.ValidarCategorias(f).ok());

    // 41.6999 stays 41.6999 at four decimals and 16 falls short of 16.6, so both the PF check and
    // the musician check now fail.
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET pct_participacao = 41.6999 WHERE"
                            " id_fonograma_titular = :id"),
             {{QStringLiteral(":id"), p}});
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET pct_participacao = 16 WHERE"
                            " id_fonograma_titular = :id"),
             {{QStringLiteral(":id"), m}});
    const ValidacaoCategorias v = dm.ValidarCategorias(f);
    EXPECT_FALSE(v.ok());
    // One message per failing category, PF first; the ND row's error is reported under Músico
    // Executante, and \r breaks the line inside each message.
    EXPECT_EQ(TDmFonogramaTitular::mensagens(v),
              QStringList({QStringLiteral("O percentual na categoria Produtor Fonográfico está incorreto!\rPor favor "
                                          "corrija o percentual ou use o cálculo automático."),
                           QStringLiteral("O percentual na categoria Músico Executante está incorreto!\rPor favor "
                                          "corrija o percentual ou use o cálculo automático.")}));
}

TEST_F(DmFonogramaTitularTest, DefaultMusicianIsAttachedAsUndeclared)
{
    QSqlDatabase db = m_banco.db();
    const int f = -2;
    linha(db, f, 1, QStringLiteral("PF"), 50);
    const int i = linha(db, f, 2, QStringLiteral("I"), 50);
    // Adds an ND row worth 16.6 and returns its id.
    const int musico = dm.IncluiMusicoPadrao(f, 99);
    EXPECT_EQ(Sql::value(db,
                         QStringLiteral("SELECT trim(C.cod_categoria) FROM ISRC_fonograma_titular_tb FT"
                                        " JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
                                        " WHERE FT.id_fonograma_titular = :id"),
                         {{QStringLiteral(":id"), musico}})
                  .toString(),
              QStringLiteral("ND"));
    EXPECT_EQ(pct(musico), 16.6);
    // The national-phonogram rule counts him as a musician.
    EXPECT_EQ(dm.QtdCategoria(QStringLiteral("MA"), f), 1);
    // Called in this order, the three steps take the interpreter from 50 down to 41.7, and the
    // check passes with 41.7 + 41.7 + 16.6 = 100.
    dm.CalcProdFono(f, 41.7);
    dm.CalcInterprete(f, 41.7);
    dm.CalcMusicoAcomp(f);
    EXPECT_EQ(pct(i), 41.7);
    EXPECT_TRUE(dm.ValidarCategorias(f).ok());
}

TEST_F(DmFonogramaTitularTest, RemovingARowTakesItsInstruments)
{
    QSqlDatabase db = m_banco.db();
    const int m = linha(db, 1, 1, QStringLiteral("MA"));
    Titulares::instrumento(db, m, 51);
    // ExisteMASemInstrumento turns true as soon as one MA row of the phonogram has no instrument.
    EXPECT_FALSE(dm.ExisteMASemInstrumento(1));
    const int sem = linha(db, 1, 2, QStringLiteral("MA"));
    EXPECT_TRUE(dm.ExisteMASemInstrumento(1));
    // Excluir takes the holder row's instrument rows with it, so both tables end empty.
    dm.Excluir(m);
    dm.Excluir(sem);
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_fono_titular_instru_tb")), 0);
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_fonograma_titular_tb")), 0);
}

// A refused delete is an error the window can show, not a quiet "done": the
// row and its instruments stay, and the database's text travels with it.
TEST_F(DmFonogramaTitularTest, ARefusedDeleteThrowsAndKeepsRowAndInstruments)
{
    QSqlDatabase db = m_banco.db();
    const int m = linha(db, 1, 1, QStringLiteral("MA"));
    Titulares::instrumento(db, m, 51);
    // A temporary trigger makes every delete on the holder table fail with the text 'disco cheio'.
    Sql::run(db, QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE DELETE ON ISRC_fonograma_titular_tb"
                                " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    try {
        dm.Excluir(m);
        ADD_FAILURE() << "the delete was refused, yet reported nothing";
    } catch (const DatabaseError& erro) {
        EXPECT_TRUE(erro.text().contains(QStringLiteral("disco cheio")));
    }
    // The instrument row is still there as well, so a refused delete leaves both tables as they
    // were.
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_fono_titular_instru_tb")), 1);
    EXPECT_EQ(Cadastro::conta(db, QStringLiteral("ISRC_fonograma_titular_tb")), 1);
}

// What the holder window loads is what was written: every field of a row
// goes through Incluir and comes back through MostraDados and registro().
TEST_F(DmFonogramaTitularTest, ARowWrittenComesBackFieldByField)
{
    QSqlDatabase db = m_banco.db();
    int titular = 0;
    const int pessoa = Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("ANA")}}, &titular);
    // ANINHA is the holder's main pseudonym; the row below picks the other one, ANA B, and must
    // keep it.
    Cadastro::pseudonimo(db, titular, QStringLiteral("ANINHA"), true);
    const int pseudonimo = Cadastro::pseudonimo(db, titular, QStringLiteral("ANA B"), false);
    FonogramaTitular escrita;
    escrita.idFonograma = -4;
    escrita.idTitular = titular;
    escrita.idCategoria = dm.RetornaIdCategoria(QStringLiteral("PL"));
    escrita.idPseudonimo = pseudonimo;
    // Eight decimals, to check that the share is not rounded on the way in or out.
    escrita.pct = 13.90000001;
    escrita.iniContrato = QDate(2024, 2, 29);
    escrita.fimContrato = QDate(2030, 12, 31);
    escrita.calcAuto = true;
    const int id = dm.Incluir(escrita);
    // The collective comes with the association, not with the holder window.
    Sql::run(db,
             QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET id_coletivo = 70 WHERE id_fonograma_titular = :id"),
             {{QStringLiteral(":id"), id}});

    const Linhas linhas = dm.MostraDados(-4);
    ASSERT_EQ(linhas.size(), 1);
    const FonogramaTitular lida = TDmFonogramaTitular::registro(linhas.at(0));
    EXPECT_EQ(lida.idFonogramaTitular, id);
    EXPECT_EQ(lida.idFonograma, -4);
    EXPECT_EQ(lida.idTitular, titular);
    EXPECT_EQ(lida.idCategoria, escrita.idCategoria);
    EXPECT_EQ(lida.idPseudonimo, pseudonimo);
    EXPECT_EQ(lida.pct, escrita.pct);
    EXPECT_EQ(lida.iniContrato, escrita.iniContrato);
    EXPECT_EQ(lida.fimContrato, escrita.fimContrato);
    EXPECT_TRUE(lida.calcAuto);
    EXPECT_EQ(lida.idColetivo, 70);
    // idPessoa is not among the written fields and comes back as the person the holder was
    // registered for.
    EXPECT_EQ(lida.idPessoa, pessoa);

    // An empty share and no contract come back empty, not as zero or a date.
    FonogramaTitular vazia = escrita;
    // A phonogram of its own, so MostraDados(-5) returns only this row.
    vazia.idFonograma = -5;
    vazia.idPseudonimo = 0;
    vazia.pct.reset();
    vazia.iniContrato = vazia.fimContrato = QDate();
    vazia.calcAuto = false;
    dm.Incluir(vazia);
    const FonogramaTitular semValores = TDmFonogramaTitular::registro(dm.MostraDados(-5).at(0));
    EXPECT_FALSE(semValores.pct.has_value());
    EXPECT_FALSE(semValores.iniContrato.isValid());
    EXPECT_FALSE(semValores.fimContrato.isValid());
    EXPECT_FALSE(semValores.calcAuto);
    // A pseudonym of 0 reads back as 0, and so does a collective that was never set.
    EXPECT_EQ(semValores.idPseudonimo, 0);
    EXPECT_EQ(semValores.idColetivo, 0);
}

// The look-ups the holder window reads through a struct: the category list,
// the holder with the pseudonym asked for, the instrument rows and the keys of
// the collective lists.
TEST_F(DmFonogramaTitularTest, LookUpsMapTheirRows)
{
    QSqlDatabase db = m_banco.db();
    int titular = 0;
    const int pessoa = Cadastro::pessoa(
        db, {{QStringLiteral("nome_razao"), QStringLiteral("BETO")}, {QStringLiteral("is_interprete"), 1}}, &titular);
    const int principal = Cadastro::pseudonimo(db, titular, QStringLiteral("BETINHO"), true);
    const int outro = Cadastro::pseudonimo(db, titular, QStringLiteral("B."), false);

    const int idPL = dm.RetornaIdCategoria(QStringLiteral("PL"));
    bool achou = false;
    // Only the PL entry is checked; the rest of the list is skipped.
    for (const QSqlRecord& r : dm.MostraCategoria()) {
        const CategoriaFonograma c = TDmFonogramaTitular::categoria(r);
        if (c.idCategoria != idPL)
            continue;
        achou = true;
        // Compared after trimmed(), as the code column is also read with trim() in the category
        // query above.
        EXPECT_EQ(c.codigo.trimmed(), QStringLiteral("PL"));
        EXPECT_FALSE(c.descricao.isEmpty());
        EXPECT_GT(c.pctMax, 0);
    }
    EXPECT_TRUE(achou);

    // Pseudonym 0 asks for the default and gets the main one, BETINHO; asking for B. by its id
    // returns B.
    for (const auto& [pedido, id, nome] :
         {std::tuple{0, principal, QStringLiteral("BETINHO")}, std::tuple{outro, outro, QStringLiteral("B.")}}) {
        const std::optional<TitularFonograma> t = dm.LeTitular(titular, pedido);
        ASSERT_TRUE(t.has_value()) << pedido;
        EXPECT_EQ(t->idTitular, titular);
        EXPECT_EQ(t->idPessoa, pessoa);
        EXPECT_EQ(t->nome, QStringLiteral("BETO"));
        EXPECT_EQ(t->idPseudonimo, id);
        EXPECT_EQ(t->pseudonimo, nome);
    }
    // A holder id with no row gives no value.
    EXPECT_FALSE(dm.LeTitular(titular + 1000, 0).has_value());

    const int musico = linha(db, -6, titular, QStringLiteral("MA"));
    TDmFonogramaTitularInstru instrumentos;
    // Incluir returns the new instrument row's id, matched below against idFonoTitularInstru.
    const int instrumento = instrumentos.Incluir(musico, 51);
    const FonogramaTitularInstru lido = TDmFonogramaTitularInstru::registro(instrumentos.MostraDados(musico).at(0));
    EXPECT_EQ(lido.idFonoTitularInstru, instrumento);
    EXPECT_EQ(lido.idFonogramaTitular, musico);
    EXPECT_EQ(lido.idInstrumento, 51);
    // The instrument's name comes back with the row, not just its id.
    EXPECT_FALSE(lido.instrumento.isEmpty());

    Sql::run(db, QStringLiteral("INSERT INTO ISRC_coletivo_tb (id_coletivo, nome, pseudonimo, is_deleted)"
                                " VALUES (70, 'BANDA', 'BANDA', 0)"));
    Cadastro::membro(db, titular, 70);
    TDmFonogramaColetivo coletivos;
    const Linhas membros = coletivos.MostraMembros(70);
    ASSERT_EQ(membros.size(), 1);
    EXPECT_EQ(TDmFonogramaColetivo::idTitular(membros.at(0)), titular);
    EXPECT_EQ(TDmFonogramaColetivo::idColetivo(membros.at(0)), 70);
    // MostraColetivos finds collective 70 from "BAN", the start of its name.
    EXPECT_EQ(TDmFonogramaColetivo::idColetivo(coletivos.MostraColetivos(QStringLiteral("BAN")).at(0)), 70);
}

// A commit the database refuses (a deferred check fails at COMMIT) undoes
// the write and says why, in the database's own words.
TEST_F(DmFonogramaTitularTest, ARefusedCommitWritesNothingAndCarriesTheDatabaseText)
{
    QSqlDatabase db = m_banco.db();
    linha(db, 5, 1, QStringLiteral("PF"), 10);
    linha(db, 5, 2, QStringLiteral("I"), 10);
    Sql::run(db, QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA, ID_COLETIVO)"
                                " VALUES (1, 5, 70)"));
    // Reads one value as text, used as a fingerprint of a table before and after a write.
    const auto soma = [&db](const char* consulta) { return Sql::value(db, QLatin1String(consulta)).toString(); };
    const struct
    {
        const char* nome;
        const char* evento; // the write the refused commit carries
        const char* estado; // what must read the same afterwards
        // Each case names the write, the trigger event that write fires, and the query whose
        // result must not change.
        std::function<void()> grava;
    } casos[] = {
        {"holder row", "INSERT ON ISRC_fonograma_titular_tb",
         "SELECT count(*) || '/' || total(pct_participacao) FROM ISRC_fonograma_titular_tb",
         [] {
             FonogramaTitular nova;
             nova.idFonograma = 5;
             nova.idTitular = 3;
             nova.idCategoria = 1;
             TDmFonogramaTitular().Incluir(nova);
         }},
        {"share calculation", "UPDATE ON ISRC_fonograma_titular_tb",
         "SELECT group_concat(pct_participacao) FROM ISRC_fonograma_titular_tb",
         [] { TDmFonogramaTitular().CalcularPercentual(5); }},
        {"instrument", "INSERT ON ISRC_fono_titular_instru_tb", "SELECT count(*) FROM ISRC_fono_titular_instru_tb",
         [] { TDmFonogramaTitularInstru().Incluir(1, 1); }},
        {"collective", "DELETE ON FONOGRAMA_COLETIVO", "SELECT count(*) FROM FONOGRAMA_COLETIVO",
         [] { TDmFonogramaColetivo().Desassocia(5, 70); }},
    };
    // Foreign keys must be on for the deferred check to run at all.
    Sql::run(db, QStringLiteral("PRAGMA foreign_keys = ON"));
    Sql::run(db, QStringLiteral("CREATE TEMP TABLE pai (id INTEGER PRIMARY KEY)"));
    // DEFERRABLE INITIALLY DEFERRED: a row in filho with no parent is accepted at once and
    // rejected only at COMMIT, so each write reaches its commit before it fails.
    Sql::run(db,
             QStringLiteral("CREATE TEMP TABLE filho (pai INTEGER REFERENCES pai (id) DEFERRABLE INITIALLY DEFERRED)"));
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The trigger adds filho row 42, which no pai row matches; the name recusa is reused, so
        // it is dropped at the end of each pass.
        Sql::run(db, QStringLiteral("CREATE TEMP TRIGGER recusa AFTER %1 BEGIN INSERT INTO filho VALUES (42); END")
                         .arg(QLatin1String(caso.evento)));
        const QString antes = soma(caso.estado);
        try {
            caso.grava();
            ADD_FAILURE() << "the refused commit was not reported";
        } catch (const DatabaseError& erro) {
            // The error carries SQLite's own foreign key text.
            EXPECT_TRUE(erro.text().contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive))
                << erro.text().toStdString();
        }
        // The fingerprint matches the one taken before, so the refused commit left nothing behind.
        EXPECT_EQ(soma(caso.estado), antes);
        Sql::run(db, QStringLiteral("DROP TRIGGER temp.recusa"));
    }
    Sql::run(db, QStringLiteral("DROP TABLE temp.filho"));
    Sql::run(db, QStringLiteral("DROP TABLE temp.pai"));
    // Restores the setting turned on above.
    Sql::run(db, QStringLiteral("PRAGMA foreign_keys = OFF"));
}

// Phonograms of the run: a temporary one, a deleted one, rows whose
// phonogram row is gone, and one whose write a trigger refuses.
class CorrecaoTest : public DmFonogramaTitularTest
{
protected:
    void SetUp() override
    {
        // Base SetUp first: reference data and the pinned clock.
        DmFonogramaTitularTest::SetUp();
        QSqlDatabase db = m_banco.db();
        const int excluido = Cadastro::fonograma(db, QStringLiteral("BRABC2500001"), true);
        const int vivo = Cadastro::fonograma(db, QStringLiteral("BRABC2500002"));
        // Each row starts at 10, so any recalculation shows: with no musicians, PF and the
        // interpreter side each come out at 50.
        temporario = {linha(db, -3, 1, QStringLiteral("PF"), 10), linha(db, -3, 2, QStringLiteral("I"), 10)};
        apagado = {linha(db, excluido, 1, QStringLiteral("PF"), 10), linha(db, excluido, 2, QStringLiteral("I"))};
        recusado = {linha(db, vivo, 1, QStringLiteral("PF"), 10), linha(db, vivo, 2, QStringLiteral("I"), 10),
                    linha(db, vivo, 3, QStringLiteral("I"), 10)};
        // No phonogram row has id 900, so these holder rows are orphans.
        orfao = {linha(db, 900, 1, QStringLiteral("PF"), 10), linha(db, 900, 2, QStringLiteral("I"), 10)};
        // Kept so the failing test can compare it with idFalhou.
        idRecusado = vivo;
    }

    std::vector<int> temporario, apagado, recusado, orfao;
    int idRecusado = 0;
};

TEST_F(CorrecaoTest, EveryPhonogramWithHolderRowsIsRecalculatedAndASecondRunChangesNothing)
{
    std::vector<std::pair<int, int>> passos;
    // The callback gets how many phonograms are done out of the total, both before any is done and
    // after the last.
    const ResultadoCorrecao r = CorrecaoPercentuais().Executa([&](int feitos, int total) {
        passos.push_back({feitos, total});
    });
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    // Four phonograms have holder rows: -3, the deleted one, the live one and 900; the deleted and
    // orphaned ones are counted too.
    EXPECT_EQ(r.total, 4);
    EXPECT_EQ(r.corrigidos, 4);
    EXPECT_EQ(r.alterados, 4);
    EXPECT_EQ(passos.front(), std::make_pair(0, 4));
    EXPECT_EQ(passos.back(), std::make_pair(4, 4));
    for (const std::vector<int>* f : {&temporario, &apagado, &orfao}) {
        EXPECT_EQ(pct(f->at(0)), 50);
        EXPECT_EQ(pct(f->at(1)), 50);
    }
    // The live phonogram's two interpreters split its 50 as 25 each.
    EXPECT_EQ(pct(recusado[1]), 25);

    const ResultadoCorrecao denovo = CorrecaoPercentuais().Executa();
    EXPECT_TRUE(denovo.ok());
    // corrigidos counts the phonograms processed and alterados those where a share changed; on the
    // second run nothing changes.
    EXPECT_EQ(denovo.corrigidos, 4);
    EXPECT_EQ(denovo.alterados, 0);
}

TEST_F(CorrecaoTest, AFailedWriteKeepsThatPhonogramWholeAndStopsTheRun)
{
    QSqlDatabase db = m_banco.db();
    // Refuses the second row of that phonogram only: its first row must come back too.
    Sql::run(db, QStringLiteral("CREATE TEMP TABLE recusar (id INTEGER)"));
    Sql::run(db, QStringLiteral("INSERT INTO temp.recusar (id) VALUES (:id)"), {{QStringLiteral(":id"), recusado[1]}});
    Sql::run(db, QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE UPDATE ON ISRC_fonograma_titular_tb"
                                " WHEN NEW.id_fonograma_titular IN (SELECT id FROM temp.recusar)"
                                " BEGIN SELECT RAISE(ABORT, 'escrita recusada'); END"));
    // The run goes in id order and stops at the live phonogram when its second row is refused.
    const ResultadoCorrecao r = CorrecaoPercentuais().Executa();
    Sql::run(db, QStringLiteral("DROP TRIGGER temp.recusa"));
    Sql::run(db, QStringLiteral("DROP TABLE temp.recusar"));

    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.erro.contains(QStringLiteral("escrita recusada"))) << r.erro.toStdString();
    EXPECT_EQ(r.idFalhou, idRecusado);
    // Order of ids: -3, the deleted one, the refused one, 900.
    EXPECT_EQ(r.corrigidos, 2);
    // Phonograms finished before the failure keep their new shares.
    EXPECT_EQ(pct(temporario[1]), 50);
    EXPECT_EQ(pct(apagado[1]), 50);
    // All three rows of the refused phonogram are back at 10: its first row's write was undone
    // along with the second's.
    for (int id : recusado)
        EXPECT_EQ(pct(id), 10) << id;
    // The phonogram after the failure was never reached.
    EXPECT_EQ(pct(orfao[0]), 10);
    // The first row's calculated flag was undone too.
    EXPECT_FALSE(Titulares::calcAuto(db, recusado[0]));
}

TEST_F(DmFonogramaTitularTest, AnEmptyRegistryRunsToNothing)
{
    // With no holder rows at all the run succeeds and reports zero phonograms.
    const ResultadoCorrecao r = CorrecaoPercentuais().Executa();
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.total, 0);
}

} // namespace
