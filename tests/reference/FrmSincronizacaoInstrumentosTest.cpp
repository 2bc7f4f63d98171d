#include "reference/FrmSincronizacaoInstrumentos.h"

#include "ScriptedDialogs.h"
#include "TempDatabase.h"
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
    QSqlDatabase db() { return m_banco->db(); }
    TfrmInstruPendentes* pendentes() { return m_area->findChild<TfrmInstruPendentes*>(); }
    QString valor(const QString& consulta) { return Sql::value(db(), consulta).toString(); }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;
    std::unique_ptr<QMdiArea> m_area;
    TfrmSincronizacaoInstrumentos* m_janela = nullptr;

private Q_SLOTS:
    void init()
    {
        m_banco = std::make_unique<TempDatabase>();
        m_dialogos = std::make_unique<ScriptedDialogs>();
        m_area = std::make_unique<QMdiArea>();
        m_area->resize(1000, 700);
        m_area->show();
        m_janela = new TfrmSincronizacaoInstrumentos();
        m_area->addSubWindow(m_janela);
        m_janela->show();
    }
    void cleanup()
    {
        m_area.reset();
        m_dialogos.reset();
        m_banco.reset();
    }

    void sincronizaEAbreOsPendentes()
    {
        // A local instrument the office does not have, played by a musician.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome)"
                                      " VALUES (9001, 1, 'BERIMBAU DE LATA')"));
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru,"
                                      " id_fonograma_titular, id_instrumento) VALUES (1, 1, 9001)"));
        m_janela->SpeedButton1->click();
        QVERIFY(m_dialogos->texts().isEmpty());
        QCOMPARE(m_janela->ListBox1->item(0)->text(), QStringLiteral("Iniciando sincronização..."));
        QCOMPARE(m_janela->ListBox1->item(m_janela->ListBox1->count() - 1)->text(),
                 QStringLiteral("Sincronização concluída com sucesso!"));
        QCOMPARE(m_janela->ProgressBar1->value(), 100);
        QVERIFY(m_janela->SpeedButton1->isEnabledTo(m_janela));

        // The pending window opens over this one, which waits disabled until it closes.
        TfrmInstruPendentes* janela = pendentes();
        QVERIFY(janela);
        QVERIFY(!m_janela->isEnabled());
        QVERIFY(!janela->cbxInstrumento->isEnabled());
        auto* grade = janela->dbgPendentes;
        int linha = -1;
        for (int i = 0; i < grade->model()->rowCount(); ++i) {
            if (grade->model()->index(i, 0).data().toString() == QStringLiteral("BERIMBAU DE LATA"))
                linha = i;
        }
        QVERIFY(linha >= 0);
        grade->setCurrentIndex(grade->model()->index(linha, 0));
        QCOMPARE(janela->txtNome->text(), QStringLiteral("BERIMBAU DE LATA"));
        // TUVRA_CAPTURAS=folder keeps a picture of both windows, to look at them.
        if (const QString pasta = qEnvironmentVariable("TUVRA_CAPTURAS"); !pasta.isEmpty()) {
            m_janela->move(0, 0);
            janela->move(m_janela->width() + 10, 0);
            m_area->grab().save(pasta + QStringLiteral("/sincronizacao.png"));
        }

        // Empty, then unknown, then a listed instrument.
        janela->fraIAEC->cmd_cad_altera->click();
        QVERIFY(janela->cbxInstrumento->isEnabled());
        janela->fraIAEC->cmd_cad_grava->click();
        QCOMPARE(m_dialogos->lastText(), TfrmInstruPendentes::mensagemInformeInstrumento());
        janela->cbxInstrumento->setEditText(QStringLiteral("NADA DISSO"));
        janela->fraIAEC->cmd_cad_grava->click();
        QCOMPARE(m_dialogos->lastText(), TfrmInstruPendentes::mensagemInexistente());
        QCOMPARE(valor(QStringLiteral("SELECT id_instrumento FROM ISRC_fono_titular_instru_tb")),
                 QStringLiteral("9001"));
        const QString violao =
            valor(QStringLiteral("SELECT id_instrumento FROM ISRC_instrumento_tb WHERE nome = 'VIOLÃO'"));
        QVERIFY(!violao.isEmpty());
        janela->cbxInstrumento->setCurrentIndex(janela->cbxInstrumento->findText(QStringLiteral("VIOLÃO")));
        janela->fraIAEC->cmd_cad_grava->click();
        QCOMPARE(m_dialogos->lastText(), TfrmInstruPendentes::mensagemAtualizado());
        QVERIFY(!janela->fraIAEC->editando());
        QCOMPARE(valor(QStringLiteral("SELECT id_instrumento FROM ISRC_fono_titular_instru_tb")), violao);
        QCOMPARE(valor(QStringLiteral("SELECT count(*) FROM ISRC_instrumento_tb WHERE id_instrumento = 9001")),
                 QStringLiteral("0"));
        janela->close();
        QVERIFY(m_janela->isEnabled());
    }

    void falhaMostraOErroENaoAbrePendentes()
    {
        Sql::run(db(), QStringLiteral("CREATE TEMP TRIGGER nega BEFORE UPDATE ON ISRC_grupo_instrumento_tb"
                                      " BEGIN SELECT RAISE(ABORT, 'negado'); END"));
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome)"
                                      " VALUES (999, 'EXTINTO')"));
        m_janela->SpeedButton1->click();
        QCOMPARE(m_dialogos->shown().size(), 1);
        QCOMPARE(m_dialogos->shown().first().caption, QStringLiteral("Erro"));
        QCOMPARE(m_dialogos->shown().first().icon, Dialogs::Icon::Error);
        QVERIFY(m_dialogos->lastText().startsWith(QStringLiteral("Erro ao sincronizar instrumentos!")));
        QVERIFY(m_dialogos->lastText().contains(QStringLiteral("negado")));
        QCOMPARE(m_janela->ListBox1->item(m_janela->ListBox1->count() - 1)->text(),
                 QStringLiteral("Erro ao sincronizar instrumentos!"));
        QVERIFY(!pendentes());
        QVERIFY(m_janela->SpeedButton1->isEnabled());
        Sql::run(db(), QStringLiteral("DROP TRIGGER temp.nega"));
    }
};

QTEST_MAIN(FrmSincronizacaoInstrumentosTest)
#include "FrmSincronizacaoInstrumentosTest.moc"
