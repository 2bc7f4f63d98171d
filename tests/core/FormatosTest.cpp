/*
 * Uses GoogleTest to check three things. RegionalFormats::aplicar must give Brazilian number,
 * currency and date formats whatever default locale came before it. Date texts stored through Sql
 * must read back whole in the São Paulo time zone, even on days when local midnight did not exist.
 * The main window title must keep its separators when no parameter row was found.
 */
#include "FusoHorario.h"
#include "core/DmMain.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(FormatosRegionais, brazilianWhateverTheDesktop)
{
    // An English default is set first, so the checks can only pass if aplicar replaces it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    RegionalFormats::aplicar();
    const QLocale locale;
    EXPECT_EQ(locale.toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(locale.decimalPoint(), QStringLiteral(","));
    EXPECT_EQ(locale.currencySymbol(), QStringLiteral("R$"));
    EXPECT_EQ(QDate(2026, 3, 5).toString(QString::fromLatin1(RegionalFormats::formatoData())),
              QStringLiteral("05/03/2026"));
    EXPECT_EQ(locale.toDouble(QStringLiteral("16,6")), 16.6);
}

// Stored dates read back whole in the users' own time zone, where the
// midnight (and the first hour) of the day summer time began never existed.
TEST(DatasGuardadas, readBackWholeWhereLocalMidnightDidNotExist)
{
    const FusoHorario fuso(FusoHorario::saoPaulo);
    // If that midnight exists, the zone is not in force and the gap cases would prove nothing, so
    // the test is skipped.
    if (QDateTime(QDate(1993, 10, 17), QTime(0, 0)).isValid())
        GTEST_SKIP() << "O fuso America/Sao_Paulo não está instalado aqui (pacote tzdata).";
    const struct
    {
        const char* texto;
        QDate data;
        QTime hora;
    } casos[] = {
        {"1993-10-17", QDate(1993, 10, 17), QTime(0, 0)},
        {"2018-11-04", QDate(2018, 11, 4), QTime(0, 0)},
        {"1993-10-17 00:30:00", QDate(1993, 10, 17), QTime(0, 30)},
        {"1993-10-17 01:00:00", QDate(1993, 10, 17), QTime(1, 0)},
        {"2026-02-03 04:05:06", QDate(2026, 2, 3), QTime(4, 5, 6)},
    };
    for (const auto& caso : casos) {
        const QDateTime lido = Sql::toDateTime(QString::fromLatin1(caso.texto));
        EXPECT_TRUE(lido.isValid()) << caso.texto;
        EXPECT_EQ(lido.date(), caso.data) << caso.texto;
        EXPECT_EQ(lido.time(), caso.hora) << caso.texto;
        // Writing the value back must reproduce the stored text; only the text's length is
        // compared, so a date-only text ignores any time part written after it.
        EXPECT_EQ(Sql::dateTime(lido).toString().left(static_cast<qsizetype>(qstrlen(caso.texto))),
                  QString::fromLatin1(caso.texto));
    }
    // A stamp of this machine's clock is still the local moment it was written.
    const QDateTime agora(QDate(2026, 2, 3), QTime(4, 5, 6));
    EXPECT_EQ(Sql::toDateTime(Sql::dateTime(agora)), agora);
    // An empty text gives an invalid date time.
    EXPECT_FALSE(Sql::toDateTime(QString()).isValid());
}

TEST(TituloJanela, keepsSeparatorsWhenThereIsNoParameterRow)
{
    // Default parameters leave both fields empty, but both separators stay.
    EXPECT_EQ(TDmMain::tituloJanela({}), QStringLiteral("TUVRA for Windows -  - "));
    DadosParametros parametros;
    parametros.encontrado = true;
    parametros.sglIfpi = QStringLiteral("ABC");
    parametros.nomeRazao = QStringLiteral("GRAVADORA SÃO JOÃO LTDA");
    EXPECT_EQ(TDmMain::tituloJanela(parametros), QStringLiteral("TUVRA for Windows - ABC - GRAVADORA SÃO JOÃO LTDA"));
}

} // namespace
