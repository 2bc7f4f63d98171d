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

} // namespace
