#include "core/DmMain.h"
#include "core/RegionalFormats.h"

#include <QDate>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

TEST(FormatosRegionais, brazilianWhateverTheDesktop)
{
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

TEST(TituloJanela, keepsSeparatorsWhenThereIsNoParameterRow)
{
    EXPECT_EQ(TDmMain::tituloJanela({}), QStringLiteral("TUVRA for Windows -  - "));
    DadosParametros parametros;
    parametros.encontrado = true;
    parametros.sglIfpi = QStringLiteral("ABC");
    parametros.nomeRazao = QStringLiteral("GRAVADORA SÃO JOÃO LTDA");
    EXPECT_EQ(TDmMain::tituloJanela(parametros), QStringLiteral("TUVRA for Windows - ABC - GRAVADORA SÃO JOÃO LTDA"));
}

} // namespace
