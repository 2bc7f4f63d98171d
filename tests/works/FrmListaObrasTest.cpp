#include "works/FrmListaObras.h"

#include "Captura.h"
#include "Obras.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/EditMaiusculo.h"
#include "core/RegionalFormats.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

class FrmListaObrasTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegionalFormats::aplicar(); }
    void init();
    void cleanup();
    void devolveIdDaObraNaoOCodigo();
    void filtrosEMensagens();
    void fechadoSemEscolhaDevolveZero();

private:
    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TfrmListaObras> m_picker;
    int m_balada = 0;
};

void FrmListaObrasTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    Obras::obra(m_banco->db(), QStringLiteral("ZEBRA"));
    m_balada = Obras::obra(m_banco->db(), QStringLiteral("BALADA"));
    Obras::obra(m_banco->db(), QStringLiteral("ÁGUA"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_picker = std::make_unique<TfrmListaObras>();
    m_picker->preparaPesquisa();
    m_picker->show();
}

void FrmListaObrasTest::cleanup()
{
    m_picker.reset();
    m_dialogs.reset();
    m_banco.reset();
}

void FrmListaObrasTest::devolveIdDaObraNaoOCodigo()
{
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Listagem de Obras"));
    // Nothing happens before the first search.
    m_picker->Escolhe();
    QVERIFY(m_picker->isVisible());
    m_picker->btnBuscar->click();
    QCOMPARE(m_picker->dbgObras->model()->rowCount(), 3);
    QCOMPARE(m_picker->dbgObras->model()->index(0, 1).data().toString(), QStringLiteral("ÁGUA"));
    capturaJanela(m_picker.get(), QStringLiteral("lista-obras"));
    m_picker->dbgObras->setCurrentIndex(m_picker->dbgObras->model()->index(1, 0));
    QCOMPARE(m_picker->dbgObras->model()->index(1, 0).data().toString(), QString::number(m_balada + 100));
    QTest::keyClick(m_picker->dbgObras, Qt::Key_Return);
    QCOMPARE(m_picker->result(), int(QDialog::Accepted));
    QCOMPARE(m_picker->Codigo(), m_balada);
}

void FrmListaObrasTest::filtrosEMensagens()
{
    m_picker->txtFiltro->setText(QStringLiteral("BAL"));
    QTest::keyClick(m_picker->txtFiltro, Qt::Key_Return);
    QCOMPARE(m_picker->dbgObras->model()->rowCount(), 1);
    m_picker->rdbCodigo->click();
    m_picker->txtFiltro->setText(QStringLiteral("12A"));
    m_picker->btnBuscar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Código Inválido !")});
    m_dialogs->clear();
    m_picker->txtFiltro->setText(QString::number(m_balada));
    m_picker->btnBuscar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Nenhum registro encontrado!")});
    m_dialogs->clear();
    QCOMPARE(m_picker->dbgObras->model()->rowCount(), 0);
    m_picker->Escolhe();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Selecione uma Obra!")});
    QCOMPARE(m_picker->Codigo(), 0);
}

void FrmListaObrasTest::fechadoSemEscolhaDevolveZero()
{
    m_picker->btnBuscar->click();
    m_picker->close();
    QCOMPARE(m_picker->Codigo(), 0);
    // pesquisa() starts over each time.
    QTimer::singleShot(0, m_picker.get(), [this] { m_picker->reject(); });
    m_picker->pesquisa();
    QCOMPARE(m_picker->Codigo(), 0);
}

QTEST_MAIN(FrmListaObrasTest)
#include "FrmListaObrasTest.moc"
