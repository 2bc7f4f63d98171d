#include "phonograms/FrmAutoCorrecao.h"
#include "phonograms/FrmCalculoAutomatico.h"

#include "Captura.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "Titulares.h"
#include "core/Sql.h"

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
    QSqlDatabase db() { return m_banco->db(); }
    double pct(int id) { return Titulares::pct(db(), id).toDouble(); }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;

private Q_SLOTS:
    void init()
    {
        m_banco = std::make_unique<TempDatabase>();
        m_dialogos = std::make_unique<ScriptedDialogs>();
        Titulares::referencias(db());
    }
    void cleanup()
    {
        m_dialogos.reset();
        m_banco.reset();
    }

    void autoCorrecaoRunsEveryPhonogramAndCannotBeClosedOrRestartedMeanwhile()
    {
        const int p = Titulares::linha(db(), -1, 1, QStringLiteral("PF"), 3);
        const int i = Titulares::linha(db(), 8, 2, QStringLiteral("I"), 3);
        Tfrm_AutoCorrecao janela;
        janela.show();
        auto* ok = janela.findChild<QPushButton*>(QStringLiteral("Button1"));
        auto* qtd = janela.findChild<QLabel*>(QStringLiteral("lbqtd"));
        auto* barra = janela.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
        QCOMPARE(qtd->text(), QStringLiteral("0"));

        // Runs while the dialog repaints between phonograms.
        bool fechou = true;
        bool okHabilitado = true;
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
        QCOMPARE(barra->maximum(), 2);
        QCOMPARE(barra->value(), 2);
        QCOMPARE(pct(p), 50.0);
        QCOMPARE(pct(i), 50.0);
        QVERIFY(m_dialogos->shown().isEmpty());
        QVERIFY(ok->isEnabled());
        capturaJanela(&janela, QStringLiteral("auto-correcao"));
        QVERIFY(janela.close());
    }

    void autoCorrecaoStopsWithTheErrorAndKeepsThatPhonogram()
    {
        const int antes = Titulares::linha(db(), 1, 1, QStringLiteral("PF"), 3);
        const int recusada = Titulares::linha(db(), 2, 1, QStringLiteral("PF"), 3);
        const int depois = Titulares::linha(db(), 3, 1, QStringLiteral("PF"), 3);
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER recusa BEFORE UPDATE ON ISRC_fonograma_titular_tb"
                                      " WHEN NEW.id_fonograma = 2 BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
        Tfrm_AutoCorrecao janela;
        janela.show();
        janela.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
        Sql::run(db(), QStringLiteral("DROP TRIGGER temp.recusa"));
        QCOMPARE(m_dialogos->shown().size(), 1);
        QVERIFY(m_dialogos->lastText().contains(QStringLiteral("disco cheio")));
        QCOMPARE(janela.findChild<QLabel*>(QStringLiteral("lbqtd"))->text(), QStringLiteral("2"));
        QCOMPARE(pct(antes), 50.0);
        QCOMPARE(pct(recusada), 3.0);
        QCOMPARE(pct(depois), 3.0);
    }

    void calculoDosGruposMarcados()
    {
        const int f = -4;
        const int p = Titulares::linha(db(), f, 1, QStringLiteral("PF"), 3);
        const int i = Titulares::linha(db(), f, 2, QStringLiteral("I"), 3);
        TFrmCalculoAutomatico janela;
        janela.id_fonograma = f;
        janela.show();
        QVERIFY(janela.chkPF->isChecked());
        QVERIFY(janela.chkInter->isChecked());
        QVERIFY(!janela.chkMa->isEnabled());
        QVERIFY(janela.GaugeWait->isHidden());
        janela.chkInter->setChecked(false);
        janela.btConfirmar->click();
        QCOMPARE(pct(p), 50.0);
        QCOMPARE(pct(i), 3.0);
        QVERIFY(!janela.isVisible());

        // With a musician the pools are 41.7 and the musicians' box can be ticked.
        const int m = Titulares::linha(db(), f, 3, QStringLiteral("CV"), 1);
        TFrmCalculoAutomatico outra;
        outra.id_fonograma = f;
        outra.show();
        QVERIFY(outra.chkMa->isEnabled());
        QVERIFY(!outra.chkMa->isChecked());
        capturaJanela(&outra, QStringLiteral("calculo-automatico"));
        outra.chkMa->setChecked(true);
        outra.btConfirmar->click();
        QCOMPARE(pct(p), 41.7);
        QCOMPARE(pct(i), 41.7);
        QCOMPARE(pct(m), 16.6);
    }
};

QTEST_MAIN(FrmCalculoTest)
#include "FrmCalculoTest.moc"
