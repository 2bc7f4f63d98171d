/*
 * Tests the instrument synchronization window end to end through the window fixture. A click on
 * the run button synchronizes the fixture database, and the progress list and bar report the
 * outcome. On success, the pending-instruments window opens on top while this one waits disabled.
 * The first test walks that window's edit frame through an empty, an unknown and a listed
 * replacement, checking each dialog and the rows left in the database. The second makes the
 * database refuse an update, so the run fails with an error dialog and no pending window opens.
 */
#include "reference/FrmSincronizacaoInstrumentos.h"

#include "FixtureJanela.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "reference/FrmInstruPendentes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QProgressBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

// Both windows on a fresh database and the master list the program carries.
class FrmSincronizacaoInstrumentosTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // findChild returns null when no pending window is open, which the failure test checks.
    TfrmInstruPendentes* pendentes() { return m_fx->area().findChild<TfrmInstruPendentes*>(); }
    // Reads the first value of a query as text, so ids and counts are compared as strings such as
    // "9001" or "0".
    QString valor(const QString& consulta) { return Sql::value(db(), consulta).toString(); }

    std::unique_ptr<FixtureJanela> m_fx;
    // Set again in each init, so every test gets the window opened on its own fixture.
    TfrmSincronizacaoInstrumentos* m_janela = nullptr;

private Q_SLOTS:
    // Qt Test runs init before and cleanup after each test slot, so rows inserted by one test
    // never reach the next.
    void init()
    {
        m_fx = std::make_unique<FixtureJanela>();
        m_janela = m_fx->abre(new TfrmSincronizacaoInstrumentos());
    }
    void cleanup() { m_fx.reset(); }

    void sincronizaEAbreOsPendentes()
    {
        // A local instrument the office does not have, played by a musician.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome)"
                                      " VALUES (9001, 1, 'BERIMBAU DE LATA')"));
        // The musician row points at 9001, so the run has a local-only instrument in use to list
        // as pending.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru,"
                                      " id_fonograma_titular, id_instrumento) VALUES (1, 1, 9001)"));
        // Every check follows the click with no wait, so the whole run has finished when the click
        // returns.
        m_fx->controle<QToolButton>("SpeedButton1")->click();
        QVERIFY(m_fx->dialogs().texts().isEmpty());
        QCOMPARE(m_fx->controle<QListWidget>("ListBox1")->item(0)->text(), QStringLiteral("Iniciando sincronização..."));
        QCOMPARE(m_fx->controle<QListWidget>("ListBox1")->item(m_fx->controle<QListWidget>("ListBox1")->count() - 1)->text(),
                 QStringLiteral("Sincronização concluída com sucesso!"));
        QCOMPARE(m_fx->controle<QProgressBar>("ProgressBar1")->value(), 100);
        // isEnabledTo is used instead of isEnabled because this window is itself disabled while
        // the pending window is open, which would make isEnabled false.
        QVERIFY(m_fx->controle<QToolButton>("SpeedButton1")->isEnabledTo(m_janela));

        // The pending window opens over this one, which waits disabled until it closes.
        TfrmInstruPendentes* janela = pendentes();
        QVERIFY(janela);
        QVERIFY(!m_janela->isEnabled());
        // The instrument combo stays disabled until the frame's alter button starts an edit.
        QVERIFY(!controle<QComboBox>(janela, QStringLiteral("cbxInstrumento"))->isEnabled());
        auto* grade = controle<QTableView>(janela, QStringLiteral("dbgPendentes"));
        // The row is found by name rather than by position, so the check does not depend on the
        // grid's order; linha stays -1 when the name is absent and the next check fails.
        int linha = -1;
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            if (grade->model()->index(i, 0).data().toString() == QStringLiteral("BERIMBAU DE LATA"))
                linha = i;
        }
        QVERIFY(linha >= 0);
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        QCOMPARE(controle<QLineEdit>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("BERIMBAU DE LATA"));
        // TUVRA_CAPTURAS=folder keeps a picture of both windows, to look at them.
        if (const QString pasta = qEnvironmentVariable("TUVRA_CAPTURAS"); !pasta.isEmpty()) {
            // The two windows are placed side by side so the capture shows both.
            m_janela->move(0, 0);
            janela->move(m_janela->width() + 10, 0);
            m_fx->area().grab().save(pasta + QStringLiteral("/sincronizacao.png"));
        }

        // Empty, then unknown, then a listed instrument.
        controle<TfraIAEC>(janela, QStringLiteral("fraIAEC"))->cmd_cad_altera->click();
        QVERIFY(controle<QComboBox>(janela, QStringLiteral("cbxInstrumento"))->isEnabled());
        controle<TfraIAEC>(janela, QStringLiteral("fraIAEC"))->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().lastText(), TfrmInstruPendentes::mensagemInformeInstrumento());
        controle<QComboBox>(janela, QStringLiteral("cbxInstrumento"))->setEditText(QStringLiteral("NADA DISSO"));
        controle<TfraIAEC>(janela, QStringLiteral("fraIAEC"))->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().lastText(), TfrmInstruPendentes::mensagemInexistente());
        // The unknown name was refused before any write, so the musician row still points at 9001.
        QCOMPARE(valor(QStringLiteral("SELECT id_instrumento FROM ISRC_fono_titular_instru_tb")),
                 QStringLiteral("9001"));
        // The replacement's id is read from the database rather than written out, and an empty
        // result means the list lacks the name.
        const QString violao =
            valor(QStringLiteral("SELECT id_instrumento FROM ISRC_instrumento_tb WHERE nome = 'VIOLÃO'"));
        QVERIFY(!violao.isEmpty());
        controle<QComboBox>(janela, QStringLiteral("cbxInstrumento"))
            ->setCurrentIndex(
                controle<QComboBox>(janela, QStringLiteral("cbxInstrumento"))->findText(QStringLiteral("VIOLÃO")));
        controle<TfraIAEC>(janela, QStringLiteral("fraIAEC"))->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().lastText(), TfrmInstruPendentes::mensagemAtualizado());
        QVERIFY(!controle<TfraIAEC>(janela, QStringLiteral("fraIAEC"))->editando());
        // After the listed save, the musician row carries the chosen instrument's id and the
        // pending instrument row is gone.
        QCOMPARE(valor(QStringLiteral("SELECT id_instrumento FROM ISRC_fono_titular_instru_tb")), violao);
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM ISRC_instrumento_tb WHERE id_instrumento = 9001")),
                 QStringLiteral("0"));
        janela->close();
        QVERIFY(m_janela->isEnabled());
    }

    void falhaMostraOErroENaoAbrePendentes()
    {
        // The temporary trigger aborts every update on the group table with the message 'negado'.
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER nega BEFORE UPDATE ON ISRC_grupo_instrumento_tb"
                                      " BEGIN SELECT RAISE(ABORT, 'negado'); END"));
        // Group 999 is absent from the master list, so the run must update it and hits the
        // trigger.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome)"
                                      " VALUES (999, 'EXTINTO')"));
        m_fx->controle<QToolButton>("SpeedButton1")->click();
        // Exactly one dialog appears, and its text joins the fixed error line to the database's
        // own message.
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Erro"));
        QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Error);
        QVERIFY(m_fx->dialogs().lastText().startsWith(QStringLiteral("Erro ao sincronizar instrumentos!")));
        QVERIFY(m_fx->dialogs().lastText().contains(QStringLiteral("negado")));
        QCOMPARE(m_fx->controle<QListWidget>("ListBox1")->item(m_fx->controle<QListWidget>("ListBox1")->count() - 1)->text(),
                 QStringLiteral("Erro ao sincronizar instrumentos!"));
        QVERIFY(!pendentes());
        // After a failure, the run button is enabled again so the user can retry.
        QVERIFY(m_fx->controle<QToolButton>("SpeedButton1")->isEnabled());
        // SQLite keeps TEMP triggers in the temp schema, hence the qualified name.
        Sql::run(db(), QStringLiteral("DROP TRIGGER temp.nega"));
    }
};

QTEST_MAIN(FrmSincronizacaoInstrumentosTest)
#include "FrmSincronizacaoInstrumentosTest.moc"
