/*
 * Checks TDateEditGMA, a masked date field, against its minimum and an optional maximum, the
 * warning it raises through Dialogs, and how it holds focus. A data-driven test types each row's
 * keys into a fresh field, then compares verifica(), the displayed text and the captured dialogs.
 * Two widget tests need an active window: one shows that Tab out of an invalid date keeps the
 * focus, the other that leaving for another window does not validate.
 */
#include "core/DateEditGMA.h"

#include "ScriptedDialogs.h"
#include "core/Clock.h"
#include "core/RegionalFormats.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Focus and Tab handling need a real active window; returns false when the window never becomes
// active, so callers wrap it in QVERIFY.
bool mostraAtiva(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

QString textoVazio()
{
    return TDateEditGMA::textoVazio();
}

} // namespace

class DateEditGMATest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void verifica_data();
    void verifica();
    void focoPresoAteDataValida();
    void saidaParaOutraJanelaNaoVerifica();
};

void DateEditGMATest::initTestCase()
{
    RegionalFormats::aplicar();
    // Pins the clock for the whole run, so results that depend on the current date repeat on any
    // day.
    Clock::setFixed(QDateTime(QDate(2025, 6, 10), QTime(12, 0)));
}

void DateEditGMATest::verifica_data()
{
    // An empty mensagem means no dialog is expected; rows not about the upper bound pass an
    // invalid QDate as dataMax.
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QDate>("dataMax");
    QTest::addColumn<bool>("passa");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("textoFinal");

    const QString invalida = QStringLiteral("Data Inválida!");
    QTest::newRow("vazio") << "" << QDate() << true << QString() << textoVazio();
    QTest::newRow("31/02/2020") << "31022020" << QDate() << false << invalida << "31/02/2020";
    // Four typed year digits are kept as typed, so 0020 stays a year below the minimum instead of
    // being completed.
    QTest::newRow("ano 20") << "15030020" << QDate() << false
                            << QStringLiteral("Data não pode ser menor que 01/01/1900 !") << "15/03/0020";
    QTest::newRow("limite inferior") << "01011900" << QDate() << true << QString() << "01/01/1900";
    // Unfilled parts of the mask stay blank in the display and make the date invalid.
    QTest::newRow("so o dia") << "15" << QDate() << false << invalida << "15/  /    ";
    QTest::newRow("sem o ano") << "1503" << QDate() << false << invalida << "15/03/    ";
    // Two-digit years are completed: 20 becomes 2020, and 99 in the next row becomes 1999.
    QTest::newRow("ano de dois digitos") << "150320" << QDate() << true << QString() << "15/03/2020";
    QTest::newRow("ano de dois digitos no seculo passado") << "150399" << QDate() << true << QString() << "15/03/1999";
    // The maximum is inclusive; one day past it fails with its own message.
    QTest::newRow("limite superior") << "31122020" << QDate(2020, 12, 31) << true << QString() << "31/12/2020";
    QTest::newRow("depois do limite superior")
        << "01012021" << QDate(2020, 12, 31) << false << QStringLiteral("Data não pode ser maior que 31/12/2020 !")
        << "01/01/2021";
}

void DateEditGMATest::verifica()
{
    QFETCH(QString, digitado);
    QFETCH(QDate, dataMax);
    QFETCH(bool, passa);
    QFETCH(QString, mensagem);

    ScriptedDialogs dialogs;
    TDateEditGMA campo;
    // Before any typing, the minimum has its default and the display shows the empty mask.
    QCOMPARE(campo.DataMin(), QDate(1900, 1, 1));
    QCOMPARE(campo.displayText(), TDateEditGMA::textoVazio());
    campo.setDataMax(dataMax);
    QTest::keyClicks(&campo, digitado);

    QCOMPARE(campo.verifica(), passa);
    QTEST(campo.displayText(), "textoFinal");
    if (mensagem.isEmpty()) {
        QCOMPARE(dialogs.texts(), QStringList());
    } else {
        QCOMPARE(dialogs.texts(), QStringList{mensagem});
        // A failed check shows exactly one warning, with the caption Atenção.
        QCOMPARE(dialogs.shown().first().caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.shown().first().icon, Dialogs::Icon::Warning);
    }
}

void DateEditGMATest::focoPresoAteDataValida()
{
    ScriptedDialogs dialogs;
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* data = new TDateEditGMA(&janela);
    auto* outro = new QLineEdit(&janela);
    layout->addWidget(data);
    layout->addWidget(outro);
    QVERIFY(mostraAtiva(&janela));

    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("31022020"));
    // Tab out of an impossible date gives one warning, the focus returns to the field and its
    // whole text is selected, so typing replaces it.
    QTest::keyClick(data, Qt::Key_Tab);
    QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Data Inválida!")});
    QTRY_VERIFY(data->hasFocus());
    QCOMPARE(data->selectedText(), data->displayText());

    // Emptying the box is always a way out.
    data->limpa();
    QTest::keyClick(data, Qt::Key_Tab);
    QTRY_VERIFY(outro->hasFocus());
    // Still one dialog: leaving an emptied field raises no warning.
    QCOMPARE(dialogs.shown().size(), 1);

    // A valid date lets Tab move on without a dialog, and data() returns the parsed date.
    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("05032021"));
    QTest::keyClick(data, Qt::Key_Tab);
    QTRY_VERIFY(outro->hasFocus());
    QCOMPARE(data->data(), QDate(2021, 3, 5));
    QCOMPARE(dialogs.shown().size(), 1);
}

void DateEditGMATest::saidaParaOutraJanelaNaoVerifica()
{
    ScriptedDialogs dialogs;
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* data = new TDateEditGMA(&janela);
    layout->addWidget(data);
    QWidget outraJanela;
    auto* campoDaOutra = new QLineEdit(&outraJanela);
    QVERIFY(mostraAtiva(&janela));
    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("99"));

    QVERIFY(mostraAtiva(&outraJanela));
    campoDaOutra->setFocus();
    // Lets the focus change be delivered before checking that leaving for the other window raised
    // no warning.
    QCoreApplication::processEvents();
    QCOMPARE(dialogs.texts(), QStringList());
}

QTEST_MAIN(DateEditGMATest)
#include "DateEditGMATest.moc"
