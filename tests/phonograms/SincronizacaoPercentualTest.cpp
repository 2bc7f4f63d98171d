// Shares after the instrument synchronization has merged and moved the
// instruments that musicians play: the weight rule must see the result.
#include "FixtureDados.h"
#include "Titulares.h"
#include "core/Clock.h"
#include "core/Sql.h"
#include "phonograms/DmFonogramaTitular.h"
#include "reference/DmSincronizacaoInstrumentos.h"

#include <gtest/gtest.h>

namespace {

class SincronizacaoPercentual : public FixtureDados
{
};

// The master list of these tests: the drums and the tambourine in percussion.
MestreInstrumentos mestre()
{
    MestreInstrumentos m;
    m.grupos = {{3, QStringLiteral("PERCUSSAO")},
                {5, QStringLiteral("CORDAS")},
                {7, QStringLiteral("SETE")},
                {8, QStringLiteral("OITO")}};
    m.instrumentos = {{900, 3, QStringLiteral("BATERIA")},  {901, 3, QStringLiteral("CAJON")},
                      {902, 3, QStringLiteral("PANDEIRO")}, {903, 5, QStringLiteral("GUITARRA")},
                      {904, 5, QStringLiteral("VIOLINO")},  {905, 7, QStringLiteral("SETE UM")},
                      {906, 8, QStringLiteral("OITO UM")}};
    return m;
}

// With the recalculation the program registers at start-up.
class SincronizacaoRecalcula : public FixtureDados
{
protected:
    void SetUp() override
    {
        FixtureDados::SetUp();
        TDmSincronizacaoInstrumentos::registraRecalculo(&TDmFonogramaTitular::RecalculaFonogramas);
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        banco = m_banco.db();
        Titulares::referencias(banco);
        // A local duplicate of the guitar, and a tambourine filed under strings.
        Sql::run(banco, QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                                    " is_deleted) VALUES (62, 5, 'guitarra', 0), (60, 5, 'PANDEIRO', 0)"));
    }
    void TearDown() override
    {
        TDmSincronizacaoInstrumentos::registraRecalculo({});
        FixtureDados::TearDown();
    }
    int instrumentosDe(int linha)
    {
        return Sql::value(banco, QStringLiteral("SELECT count(*) FROM ISRC_fono_titular_instru_tb"
                                             " WHERE id_fonograma_titular = :l"),
                          {{QStringLiteral(":l"), linha}})
            .toInt();
    }
    QSqlDatabase banco;
};

TEST_F(SincronizacaoPercentual, MergedAndMovedInstrumentsAreWeighedOnceInTheirNewGroup)
{
    Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
    QSqlDatabase db = m_banco.db();
    Titulares::referencias(db);
    // A local duplicate of the drums, and a tambourine filed under strings.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                                " is_deleted) VALUES (61, 3, 'bateria', 0), (60, 5, 'PANDEIRO', 0)"));
    const int f = 1;
    const int m1 = Titulares::linha(db, f, 1, QStringLiteral("MA"));
    Titulares::instrumento(db, m1, 31);
    Titulares::instrumento(db, m1, 61);
    Titulares::instrumento(db, m1, 60);
    const int m2 = Titulares::linha(db, f, 2, QStringLiteral("MA"));
    Titulares::instrumento(db, m2, 52);

    TDmFonogramaTitular titulares(db);
    titulares.CalcMusicoAcomp(f);
    // Drums (group 3) and the tambourine (strings) weigh 2 against the violin's 1.
    EXPECT_DOUBLE_EQ(Titulares::pct(db, m1).toDouble(), 11.06666667);
    EXPECT_DOUBLE_EQ(Titulares::pct(db, m2).toDouble(), 5.53333333);

    MestreInstrumentos mestre;
    mestre.grupos = {{3, QStringLiteral("PERCUSSAO")},
                     {5, QStringLiteral("CORDAS")},
                     {7, QStringLiteral("SETE")},
                     {8, QStringLiteral("OITO")}};
    mestre.instrumentos = {{900, 3, QStringLiteral("BATERIA")},  {901, 3, QStringLiteral("CAJON")},
                           {902, 3, QStringLiteral("PANDEIRO")}, {903, 5, QStringLiteral("GUITARRA")},
                           {904, 5, QStringLiteral("VIOLINO")},  {905, 7, QStringLiteral("SETE UM")},
                           {906, 8, QStringLiteral("OITO UM")}};
    QString erro;
    TDmSincronizacaoInstrumentos sincronizacao;
    ASSERT_TRUE(sincronizacao.Sincroniza(
        mestre, [](const QString&, int) {}, &erro))
        << erro.toStdString();

    titulares.CalcMusicoAcomp(f);
    // Both now play percussion only: one weight each.
    EXPECT_DOUBLE_EQ(Titulares::pct(db, m1).toDouble(), 8.3);
    EXPECT_DOUBLE_EQ(Titulares::pct(db, m2).toDouble(), 8.3);
}

// The run recalculates the musicians of the phonograms whose instruments it
// merged or moved, in its own transaction; other phonograms keep their shares.
TEST_F(SincronizacaoRecalcula, MusiciansOfTouchedPhonogramsAreRecalculatedByTheRun)
{
    // Phonogram 1: the guitar twice (the copy under another name) weighs 2.
    const int m1 = Titulares::linha(banco, 1, 1, QStringLiteral("MA"), 11.06666667);
    Titulares::instrumento(banco, m1, 51);
    Titulares::instrumento(banco, m1, 62);
    const int m2 = Titulares::linha(banco, 1, 2, QStringLiteral("MA"), 5.53333333);
    Titulares::instrumento(banco, m2, 52);
    // Phonogram 2: the tambourine alone, moved from strings to percussion.
    const int m3 = Titulares::linha(banco, 2, 1, QStringLiteral("MA"), 11.06666667);
    Titulares::instrumento(banco, m3, 60);
    Titulares::instrumento(banco, m3, 32);
    const int m4 = Titulares::linha(banco, 2, 2, QStringLiteral("MA"), 5.53333333);
    Titulares::instrumento(banco, m4, 52);
    // Phonogram 3: nothing the run touches; a typed share stays.
    const int m5 = Titulares::linha(banco, 3, 1, QStringLiteral("MA"), 7);
    Titulares::instrumento(banco, m5, 52);

    QString erro;
    ASSERT_TRUE(TDmSincronizacaoInstrumentos().Sincroniza(
        mestre(), [](const QString&, int) {}, &erro))
        << erro.toStdString();

    EXPECT_EQ(instrumentosDe(m1), 1);
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m1).toDouble(), 8.3);
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m2).toDouble(), 8.3);
    EXPECT_TRUE(Titulares::calcAuto(banco, m1));
    // Tambourine and cajón are now both percussion: one weight.
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m3).toDouble(), 8.3);
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m4).toDouble(), 8.3);
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m5).toDouble(), 7.0);
    EXPECT_FALSE(Titulares::calcAuto(banco, m5));
}

// A recalculation that fails undoes the whole run.
TEST_F(SincronizacaoRecalcula, AFailedRecalculationUndoesTheRun)
{
    const int m1 = Titulares::linha(banco, 1, 1, QStringLiteral("MA"), 16.6);
    Titulares::instrumento(banco, m1, 51);
    Titulares::instrumento(banco, m1, 62);
    Titulares::linha(banco, 1, 2, QStringLiteral("MA"), 0);
    Sql::run(banco, QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE UPDATE ON ISRC_fonograma_titular_tb"
                                " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    QString erro;
    EXPECT_FALSE(TDmSincronizacaoInstrumentos().Sincroniza(
        mestre(), [](const QString&, int) {}, &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("disco cheio"))) << erro.toStdString();
    EXPECT_EQ(instrumentosDe(m1), 2);
    EXPECT_EQ(Sql::value(banco, QStringLiteral("SELECT count(*) FROM ISRC_instrumento_tb WHERE id_instrumento = 62"))
                  .toInt(),
              1);
    EXPECT_EQ(Sql::value(banco, QStringLiteral("SELECT id_grupo_instrumento FROM ISRC_instrumento_tb"
                                            " WHERE id_instrumento = 60"))
                  .toInt(),
              5);
}

// Replacing a pending instrument changes what musicians play: their
// phonogram is recalculated with it.
TEST_F(SincronizacaoRecalcula, ReplacingAPendingInstrumentRecalculatesItsMusicians)
{
    // The withdrawn viola counts on its own besides the drums.
    const int m1 = Titulares::linha(banco, 1, 1, QStringLiteral("MA"), 11.06666667);
    Titulares::instrumento(banco, m1, 53);
    Titulares::instrumento(banco, m1, 31);
    const int m2 = Titulares::linha(banco, 1, 2, QStringLiteral("MA"), 5.53333333);
    Titulares::instrumento(banco, m2, 52);
    QString erro;
    ASSERT_EQ(TDmSincronizacaoInstrumentos().Substitui(53, QStringLiteral("CAJON"), &erro),
              TDmSincronizacaoInstrumentos::Substituicao::Substituido)
        << erro.toStdString();
    // Drums and cajón: one percussion weight.
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m1).toDouble(), 8.3);
    EXPECT_DOUBLE_EQ(Titulares::pct(banco, m2).toDouble(), 8.3);
}

} // namespace
