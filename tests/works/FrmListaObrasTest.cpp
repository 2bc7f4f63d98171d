/*
 * Drives the works picker TfrmListaObras over a fixture database seeded with three works. It
 * checks that a search lists them, that choosing a row returns the work's id rather than its
 * displayed code, that name and code filters give the expected messages, and that closing without
 * a choice leaves Codigo at 0. init creates the fixture and seeds it before building the picker,
 * so the rows exist when preparaPesquisa runs; cleanup destroys the two in reverse order.
 */
#include "works/FrmListaObras.h"

#include "Captura.h"
#include "FixtureJanela.h"
#include "Obras.h"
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
    // A control of the picker, by object name.
    template <typename T> T* c(const char* nome) const
    {
        return controle<T>(m_picker.get(), QString::fromLatin1(nome));
    }

    std::unique_ptr<FixtureJanela> m_fx;
    std::unique_ptr<TfrmListaObras> m_picker;
    // Id of the BALADA work. The grid's code column shows this id plus 100, so comparing Codigo
    // against it tells the id and the code apart.
    int m_balada = 0;
};

void FrmListaObrasTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
    Obras::obra(m_fx->db(), QStringLiteral("ZEBRA"));
    m_balada = Obras::obra(m_fx->db(), QStringLiteral("BALADA"));
    Obras::obra(m_fx->db(), QStringLiteral("ÁGUA"));
    m_picker = std::make_unique<TfrmListaObras>();
    m_picker->preparaPesquisa();
    m_picker->show();
}

void FrmListaObrasTest::cleanup()
{
    // The picker is destroyed before the fixture it was created under.
    m_picker.reset();
    m_fx.reset();
}

void FrmListaObrasTest::devolveIdDaObraNaoOCodigo()
{
    QCOMPARE(m_picker->windowTitle(), QStringLiteral("Listagem de Obras"));
    // Nothing happens before the first search.
    m_picker->Escolhe();
    QVERIFY(m_picker->isVisible());
    c<QPushButton>("btnBuscar")->click();
    // An empty filter lists all three works. ÁGUA, seeded last, comes first, so the grid follows
    // name order rather than insertion order.
    QCOMPARE(c<QTableView>("dbgObras")->model()->rowCount(), 3);
    QCOMPARE(c<QTableView>("dbgObras")->model()->index(0, 1).data().toString(), QStringLiteral("ÁGUA"));
    capturaJanela(m_picker.get(), QStringLiteral("lista-obras"));
    // Row 1 is BALADA in that order: ÁGUA, BALADA, ZEBRA.
    c<QTableView>("dbgObras")->setCurrentIndex(c<QTableView>("dbgObras")->model()->index(1, 0));
    QCOMPARE(c<QTableView>("dbgObras")->model()->index(1, 0).data().toString(), QString::number(m_balada + 100));
    QTest::keyClick(c<QTableView>("dbgObras"), Qt::Key_Return);
    QCOMPARE(m_picker->result(), int(QDialog::Accepted));
    QCOMPARE(m_picker->Codigo(), m_balada);
}

void FrmListaObrasTest::filtrosEMensagens()
{
    c<TEditMaiusculo>("txtFiltro")->setText(QStringLiteral("BAL"));
    QTest::keyClick(c<TEditMaiusculo>("txtFiltro"), Qt::Key_Return);
    QCOMPARE(c<QTableView>("dbgObras")->model()->rowCount(), 1);
    c<QRadioButton>("rdbCodigo")->click();
    c<TEditMaiusculo>("txtFiltro")->setText(QStringLiteral("12A"));
    c<QPushButton>("btnBuscar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Código Inválido !")});
    m_fx->dialogs().clear();
    // Searching by code with the bare id finds nothing, because the code column holds the id plus
    // 100.
    c<TEditMaiusculo>("txtFiltro")->setText(QString::number(m_balada));
    c<QPushButton>("btnBuscar")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Nenhum registro encontrado!")});
    m_fx->dialogs().clear();
    QCOMPARE(c<QTableView>("dbgObras")->model()->rowCount(), 0);
    // Choosing on an empty grid only warns, and Codigo stays 0.
    m_picker->Escolhe();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Selecione uma Obra!")});
    QCOMPARE(m_picker->Codigo(), 0);
}

void FrmListaObrasTest::fechadoSemEscolhaDevolveZero()
{
    c<QPushButton>("btnBuscar")->click();
    m_picker->close();
    QCOMPARE(m_picker->Codigo(), 0);
    // pesquisa() starts over each time.
    QTimer::singleShot(0, m_picker.get(), [this] { m_picker->reject(); });
    m_picker->pesquisa();
    QCOMPARE(m_picker->Codigo(), 0);
}

QTEST_MAIN(FrmListaObrasTest)
#include "FrmListaObrasTest.moc"
