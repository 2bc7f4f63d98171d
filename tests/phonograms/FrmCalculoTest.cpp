/*
 * Drives the two calculation windows against the fixture's database: Tfrm_AutoCorrecao, which
 * recalculates the shares of every phonogram, and TFrmCalculoAutomatico, which recalculates only
 * the categories ticked for one phonogram. Each test creates holder rows through Titulares::linha
 * with a starting share of 3, clicks the window's button, and checks afterwards, since the click
 * returns only once the run has ended. The tests then read the stored shares back through pct. A
 * fresh FixtureJanela per test keeps rows from one test out of the next.
 */
#include "Captura.h"
#include "FixtureJanela.h"
#include "Titulares.h"
#include "core/Sql.h"
#include "phonograms/FrmAutoCorrecao.h"
#include "phonograms/FrmCalculoAutomatico.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

// The two windows that run the calculation: the auto-correction run and the
// holder window's calculation of chosen groups.
class FrmCalculoTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // Reads a holder row's stored share as a number; the tests compare it with exact values such
    // as 50.0.
    double pct(int id) { return Titulares::pct(db(), id).toDouble(); }

    std::unique_ptr<FixtureJanela> m_fx;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<FixtureJanela>();
        // Runs after the fixture is built, since db() reads through m_fx.
        Titulares::referencias(db());
    }
    void cleanup() { m_fx.reset(); }

    void autoCorrecaoRunsEveryPhonogramAndCannotBeClosedOrRestartedMeanwhile()
    {
        // Two phonograms, -1 and 8, each with one holder at 3; the run must reach both, which is
        // why the bar's maximum is expected to be 2.
        const int p = Titulares::linha(db(), -1, 1, QStringLiteral("PF"), 3);
        const int i = Titulares::linha(db(), 8, 2, QStringLiteral("I"), 3);
        Tfrm_AutoCorrecao janela;
        janela.show();
        auto* ok = controle<QPushButton>(&janela, QStringLiteral("Button1"));
        auto* qtd = controle<QLabel>(&janela, QStringLiteral("lbqtd"));
        auto* barra = controle<QProgressBar>(&janela, QStringLiteral("ProgressBar"));
        QCOMPARE(qtd->text(), QStringLiteral("0"));

        // Runs while the dialog repaints between phonograms.
        bool fechou = true;
        bool okHabilitado = true;
        // A zero timer fires the first time the running click lets events through, so it sees the
        // window mid-run: OK should be disabled, close() should return false, and the second click
        // should do nothing, as QAbstractButton::click ignores a disabled button.
        QTimer::singleShot(0, &janela, [&] {
            okHabilitado = ok->isEnabled();
            fechou = janela.close();
            ok->click();
        });
        ok->click();
        QVERIFY(!fechou);
        QVERIFY(!okHabilitado);
        QVERIFY(janela.isVisible());
        QCOMPARE(qtd->text(), QStringLiteral("0"));
        // Both phonograms processed: the bar ends at its maximum of 2.
        QCOMPARE(barra->maximum(), 2);
        QCOMPARE(barra->value(), 2);
        // Each phonogram's only holder ends at 50, whatever its category.
        QCOMPARE(pct(p), 50.0);
        QCOMPARE(pct(i), 50.0);
        QVERIFY(m_fx->dialogs().shown().isEmpty());
        QVERIFY(ok->isEnabled());
        capturaJanela(&janela, QStringLiteral("auto-correcao"));
        QVERIFY(janela.close());
    }

    void autoCorrecaoStopsWithTheErrorAndKeepsThatPhonogram()
    {
        const int antes = Titulares::linha(db(), 1, 1, QStringLiteral("PF"), 3);
        const int recusada = Titulares::linha(db(), 2, 1, QStringLiteral("PF"), 3);
        const int depois = Titulares::linha(db(), 3, 1, QStringLiteral("PF"), 3);
        // The trigger refuses any update to phonogram 2's holder rows, so the run fails on the
        // second of the three phonograms.
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE UPDATE ON ISRC_fonograma_titular_tb"
                                      " WHEN NEW.id_fonograma = 2 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        Tfrm_AutoCorrecao janela;
        janela.show();
        controle<QPushButton>(&janela, QStringLiteral("Button1"))->click();
        // click() has returned with the run stopped, so the trigger can be dropped before the
        // checks.
        Sql::run(db(), QStringLiteral("DROP TRIGGER temp.recusa"));
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QVERIFY(m_fx->dialogs().lastText().contains(QStringLiteral("disco cheio")));
        // After the failure the counter label reads 2, where a full run leaves it at 0.
        QCOMPARE(controle<QLabel>(&janela, QStringLiteral("lbqtd"))->text(), QStringLiteral("2"));
        QCOMPARE(pct(antes), 50.0);
        // Phonogram 2 and the one after it keep their starting 3: the run does not go on past the
        // error.
        QCOMPARE(pct(recusada), 3.0);
        QCOMPARE(pct(depois), 3.0);
    }

    void calculoDosGruposMarcados()
    {
        // A negative id, the kind a phonogram has before it is saved.
        const int f = -4;
        const int p = Titulares::linha(db(), f, 1, QStringLiteral("PF"), 3);
        const int i = Titulares::linha(db(), f, 2, QStringLiteral("I"), 3);
        TFrmCalculoAutomatico janela;
        janela.id_fonograma = f;
        janela.show();
        QVERIFY(controle<QCheckBox>(&janela, QStringLiteral("chkPF"))->isChecked());
        QVERIFY(controle<QCheckBox>(&janela, QStringLiteral("chkInter"))->isChecked());
        QVERIFY(!controle<QCheckBox>(&janela, QStringLiteral("chkMa"))->isEnabled());
        QVERIFY(controle<QProgressBar>(&janela, QStringLiteral("GaugeWait"))->isHidden());
        // Unticking the interpreters leaves i at its starting 3 while p is recalculated to 50;
        // confirming also hides the window.
        controle<QCheckBox>(&janela, QStringLiteral("chkInter"))->setChecked(false);
        controle<QPushButton>(&janela, QStringLiteral("btConfirmar"))->click();
        QCOMPARE(pct(p), 50.0);
        QCOMPARE(pct(i), 3.0);
        QVERIFY(!janela.isVisible());

        // With a musician the pools are 41.7 and the musicians' box can be ticked.
        const int m = Titulares::linha(db(), f, 3, QStringLiteral("CV"), 1);
        TFrmCalculoAutomatico outra;
        outra.id_fonograma = f;
        outra.show();
        // The new CV row enables the musicians' box but leaves it unticked.
        QVERIFY(controle<QCheckBox>(&outra, QStringLiteral("chkMa"))->isEnabled());
        QVERIFY(!controle<QCheckBox>(&outra, QStringLiteral("chkMa"))->isChecked());
        capturaJanela(&outra, QStringLiteral("calculo-automatico"));
        controle<QCheckBox>(&outra, QStringLiteral("chkMa"))->setChecked(true);
        controle<QPushButton>(&outra, QStringLiteral("btConfirmar"))->click();
        // The three shares add up to 100: 41.7 + 41.7 + 16.6.
        QCOMPARE(pct(p), 41.7);
        QCOMPARE(pct(i), 41.7);
        QCOMPARE(pct(m), 16.6);
    }
};

QTEST_MAIN(FrmCalculoTest)
#include "FrmCalculoTest.moc"
