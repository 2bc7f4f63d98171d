/*
 * Tests the medley ("pout-pourrit") windows over a fresh fixture database per test, seeded with
 * the BasePoutPorritIAG helpers. The data window TfrmDadosPoutPorrit creates and deletes medleys,
 * and saving a new medley opens TfrmPoutPorritObra for it. The works window adds, alters and
 * deletes work rows, and gravaObra drives it through its TfraIAEC frame. The browse window
 * TfrmBwPoutPorrit searches by code or name, and the picker TfrmListaPoutPourrit returns the
 * chosen id from its modal pesquisa. Several tests empty a table behind an open window to check
 * that saving or deleting a record that is gone gives the shared vanished-record message and
 * leaves the window in its operation.
 */
#include "BasePoutPorritIAG.h"
#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "works/FrmBwPoutPorrit.h"
#include "works/FrmDadosPoutPorrit.h"
#include "works/FrmListaPoutPourrit.h"
#include "works/FrmPoutPorritObra.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace BasePoutPorritIAG;

class FrmPoutPorritTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void novoPoutPorritAbreSuasObras();
    void mesmaObraDuasVezes();
    void codigoDeObraInvalido_data();
    void codigoDeObraInvalido();
    void exclusao_data();
    void exclusao();
    void pesquisaPorCodigoENome();
    void seletorDevolveOEscolhido();
    void poutPorritQueSumiu_data();
    void poutPorritQueSumiu();
    void obrasDePoutPorritQueSumiu_data();
    void obrasDePoutPorritQueSumiu();

private:
    // A control of `janela`, by object name.
    template <typename T> static T* c(const QObject* janela, const char* nome)
    {
        return controle<T>(janela, QString::fromLatin1(nome));
    }
    TfrmPoutPorritObra* abreObras(int idPoutPorrit);
    void gravaObra(const QString& codigo, Operacao operacao = Operacao::Inclusao);

    std::unique_ptr<FixtureJanela> m_fx;
};

void FrmPoutPorritTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmPoutPorritTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
}

void FrmPoutPorritTest::cleanup()
{
    m_fx.reset();
}

TfrmPoutPorritObra* FrmPoutPorritTest::abreObras(int idPoutPorrit)
{
    auto* janela = new TfrmPoutPorritObra;
    // Set before the fixture opens the window, so it is tied to that medley from the start.
    janela->iId_PoutPorrit = idPoutPorrit;
    return m_fx->abre(janela);
}

void FrmPoutPorritTest::gravaObra(const QString& codigo, Operacao operacao)
{
    // Works only after abreObras, since it finds the open works window through the fixture.
    auto* janela = m_fx->janela<TfrmPoutPorritObra>();
    TfraIAEC* fra = janela->fraIAEC1();
    (operacao == Operacao::Inclusao ? fra->cmd_cad_novo : fra->cmd_cad_altera)->click();
    c<QLineEdit>(janela, "txtCodObra")->setText(codigo);
    fra->cmd_cad_grava->click();
}

void FrmPoutPorritTest::novoPoutPorritAbreSuasObras()
{
    // Id 0 means a new medley, so the frame starts in inclusion.
    auto* janela = m_fx->abre(new TfrmDadosPoutPorrit({}, 0));
    QCOMPARE(janela->windowTitle(), QStringLiteral("Dados do Pout-Pourrit"));
    QCOMPARE(c<TfraIAEC>(janela, "fraDadosPoutPorrit")->operacao(), Operacao::Inclusao);
    // No works while the new medley is being typed.
    QVERIFY(!c<QPushButton>(janela, "btnObras")->isEnabled());
    QVERIFY(c<TEditMaiusculo>(janela, "txtNome")->isEnabled());

    // A name of spaces only counts as empty: the save is refused and the id stays 0.
    c<TEditMaiusculo>(janela, "txtNome")->setText(QStringLiteral("   "));
    c<TfraIAEC>(janela, "fraDadosPoutPorrit")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Nome obrigatório !")});
    QCOMPARE(janela->iId_PoutPorrit, 0);
    m_fx->dialogs().clear();

    c<TEditMaiusculo>(janela, "txtNome")->setText(QStringLiteral("SUCESSOS DO VERÃO"));
    // Typed in lower case, the code is stored upper case.
    c<TEditMaiusculo>(janela, "txtCodIWC")->setText(QStringLiteral("t1234567890"));
    c<TfraIAEC>(janela, "fraDadosPoutPorrit")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QVERIFY(janela->iId_PoutPorrit > 0);
    const QSqlRecord r = TDmDadosPoutPorrit().MostraDados(janela->iId_PoutPorrit).at(0);
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("SUCESSOS DO VERÃO"));
    QCOMPARE(r.value(QStringLiteral("cod_IWC")).toString(), QStringLiteral("T1234567890"));
    // The code panel shows the code stored for the new row.
    QCOMPARE(c<QLineEdit>(janela, "pnlCodigo")->text(), r.value(QStringLiteral("cod_poutporrit")).toString());

    // Saving a new medley opens its works window, tied to the new id.
    auto* obras = m_fx->janela<TfrmPoutPorritObra>();
    QVERIFY(obras);
    QCOMPARE(obras->windowTitle(), QStringLiteral("Obras do Pout-Pourrit"));
    QCOMPARE(obras->iId_PoutPorrit, janela->iId_PoutPorrit);
}

void FrmPoutPorritTest::mesmaObraDuasVezes()
{
    // The third argument is the medley's code; pesquisaPorCodigoENome finds a medley by this
    // value.
    const int pp = poutPorrit(m_fx->db(), QStringLiteral("MEDLEY"), 1);
    const int zebra = obra(m_fx->db(), QStringLiteral("ZEBRA"));
    const int amor = obra(m_fx->db(), QStringLiteral("AMOR"));
    auto* janela = abreObras(pp);
    gravaObra(QString::number(zebra));
    gravaObra(QString::number(amor));
    // Spaces around the code are accepted, and the same work may appear twice in a medley.
    gravaObra(QStringLiteral(" %1 ").arg(zebra));
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // The grid is ordered by work name, so AMOR comes before both ZEBRA rows.
    QCOMPARE(coluna(janela->grade(), 0),
             (QStringList{QStringLiteral("AMOR"), QStringLiteral("ZEBRA"), QStringLiteral("ZEBRA")}));
    QCOMPARE(conta(m_fx->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_obra = :id"), zebra), 2);
    // Moving through the grid shows each row's work.
    janela->grade()->setCurrentIndex(janela->grade()->model()->index(0, 0));
    QCOMPARE(c<QLineEdit>(janela, "txtCodObra")->text(), QString::number(amor));
    QCOMPARE(c<QLabel>(janela, "lblNmObra")->text(), QStringLiteral("AMOR"));
}

void FrmPoutPorritTest::codigoDeObraInvalido_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("naGravacao");
    QTest::addColumn<QString>("noEnter");
    // Each row gives a code, the message expected on save and the one expected from the lookup
    // button.
    QTest::newRow("inexistente") << QStringLiteral("999") << QStringLiteral("Código da obra inválido!")
                                 << QStringLiteral("Obra não encontrada!");
    QTest::newRow("com letra") << QStringLiteral("12A") << QStringLiteral("Código da obra inválido!")
                               << QStringLiteral("Digite apenas números!");
    // The placeholder "excluida" is replaced by the id of a work created with the deleted flag
    // set.
    QTest::newRow("obra excluída") << QStringLiteral("excluida") << QStringLiteral("Código da obra inválido!")
                                   << QStringLiteral("Obra não encontrada!");
    QTest::newRow("vazio") << QStringLiteral(" ") << QStringLiteral("Selecione uma Obra !")
                           << QStringLiteral("Digite o código da obra!");
}

void FrmPoutPorritTest::codigoDeObraInvalido()
{
    QFETCH(QString, codigo);
    QFETCH(QString, naGravacao);
    QFETCH(QString, noEnter);
    const int pp = poutPorrit(m_fx->db(), QStringLiteral("MEDLEY"), 1);
    // Only the placeholder row needs a real id, known once the work exists.
    if (codigo == u"excluida")
        codigo = QString::number(obra(m_fx->db(), QStringLiteral("APAGADA"), true));
    auto* janela = abreObras(pp);
    gravaObra(codigo);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{naGravacao});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    // The frame stays in inclusion and nothing is stored for the medley.
    QCOMPARE(janela->fraIAEC1()->operacao(), Operacao::Inclusao);
    QCOMPARE(conta(m_fx->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             0);
    m_fx->dialogs().clear();

    c<QToolButton>(janela, "btnBuscaObra")->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{noEnter});
}

void FrmPoutPorritTest::exclusao_data()
{
    QTest::addColumn<int>("fonograma");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("restantes");
    // fonograma 0 means no phonogram uses the medley; 31 links one. restantes is how many medley
    // rows should survive the delete.
    QTest::newRow("sem fonograma") << 0 << QStringLiteral("Registro Excluído !") << 0;
    QTest::newRow("usado num fonograma")
        << 31 << QStringLiteral("O Pout-Pourrit não pode ser excluído por estar sendo utilizado num Fonograma!") << 1;
}

void FrmPoutPorritTest::exclusao()
{
    QFETCH(int, fonograma);
    QFETCH(QString, mensagem);
    QFETCH(int, restantes);
    const int pp = poutPorrit(m_fx->db(), QStringLiteral("MEDLEY"), 1);
    const int o = obra(m_fx->db(), QStringLiteral("OBRA"));
    poutPorritObra(m_fx->db(), pp, o);
    // The same work twice gives two work rows, hence the 2 * restantes check.
    poutPorritObra(m_fx->db(), pp, o);
    if (fonograma != 0)
        fonogramaDoPoutPorrit(m_fx->db(), fonograma, pp);
    QPointer<TfrmDadosPoutPorrit> janela = m_fx->abre(new TfrmDadosPoutPorrit({}, pp));
    QCOMPARE(c<TEditMaiusculo>(janela, "txtNome")->text(), QStringLiteral("MEDLEY"));
    QCOMPARE(c<TfraIAEC>(janela, "fraDadosPoutPorrit")->operacao(), Operacao::Alteracao);

    // The window opens altering; deleting starts from browsing.
    QVERIFY(!c<TfraIAEC>(janela, "fraDadosPoutPorrit")->cmd_cad_exclui->isEnabled());
    // Cancel puts the frame into browsing, which enables delete.
    c<TfraIAEC>(janela, "fraDadosPoutPorrit")->cmd_cad_cancela->click();
    QVERIFY(c<QPushButton>(janela, "btnObras")->isEnabled() == false);
    m_fx->dialogs().answerNext(true);
    c<TfraIAEC>(janela, "fraDadosPoutPorrit")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), mensagem}));
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Dados do Pout-Pourrit"));
    QCOMPARE(conta(m_fx->db(), QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             restantes);
    // Work rows go with a deleted medley and stay when the delete is refused.
    QCOMPARE(conta(m_fx->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             2 * restantes);
    // The window closes either way.
    QTRY_VERIFY(!janela);
}

void FrmPoutPorritTest::pesquisaPorCodigoENome()
{
    // The third argument is the code searched for below.
    poutPorrit(m_fx->db(), QStringLiteral("GOTAS D'ÁGUA"), 12);
    poutPorrit(m_fx->db(), QStringLiteral("BAILE"), 7);
    auto* busca = m_fx->abre(new TfrmBwPoutPorrit);
    QCOMPARE(busca->windowTitle(), QStringLiteral("Cadastro de Pout-Pourrit"));
    // The grid is disabled until a search returns rows.
    QVERIFY(!c<QTableView>(busca, "DbgPoutPorrit")->isEnabled());

    c<QRadioButton>(busca, "rdbCodigo")->setChecked(true);
    c<TEditMaiusculo>(busca, "txtFiltro")->setText(QStringLiteral("12A"));
    c<QPushButton>(busca, "btnPesquisar")->click();
    // A non-numeric code filter is refused and the grid stays empty.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Código Inválido !")});
    QCOMPARE(c<QTableView>(busca, "DbgPoutPorrit")->model()->rowCount(), 0);
    m_fx->dialogs().clear();

    c<TEditMaiusculo>(busca, "txtFiltro")->setText(QStringLiteral("12"));
    c<QPushButton>(busca, "btnPesquisar")->click();
    QCOMPARE(coluna(c<QTableView>(busca, "DbgPoutPorrit"), 1), QStringList{QStringLiteral("GOTAS D'ÁGUA")});
    c<QRadioButton>(busca, "rdbNome")->setChecked(true);
    // A name filter holding an apostrophe still finds its row.
    c<TEditMaiusculo>(busca, "txtFiltro")->setText(QStringLiteral("D'ÁGUA"));
    c<QPushButton>(busca, "btnPesquisar")->click();
    QCOMPARE(coluna(c<QTableView>(busca, "DbgPoutPorrit"), 1), QStringList{QStringLiteral("GOTAS D'ÁGUA")});
    // An empty filter lists every medley, by name, and enables the grid.
    c<TEditMaiusculo>(busca, "txtFiltro")->clear();
    c<QPushButton>(busca, "btnPesquisar")->click();
    QCOMPARE(coluna(c<QTableView>(busca, "DbgPoutPorrit"), 1),
             (QStringList{QStringLiteral("BAILE"), QStringLiteral("GOTAS D'ÁGUA")}));
    QVERIFY(c<QTableView>(busca, "DbgPoutPorrit")->isEnabled());
    c<TEditMaiusculo>(busca, "txtFiltro")->setText(QStringLiteral("NADA"));
    c<QPushButton>(busca, "btnPesquisar")->click();
    // A search with no match warns and disables the grid again.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Nenhum registro encontrado !")});
    QVERIFY(!c<QTableView>(busca, "DbgPoutPorrit")->isEnabled());

    // The frame's new button opens an empty medley window.
    c<TfraIAEC>(busca, "fraPoutPorrit")->cmd_cad_novo->click();
    auto* dados = m_fx->janela<TfrmDadosPoutPorrit>();
    QVERIFY(dados);
    QCOMPARE(dados->iId_PoutPorrit, 0);
}

void FrmPoutPorritTest::seletorDevolveOEscolhido()
{
    const int gotas = poutPorrit(m_fx->db(), QStringLiteral("GOTAS D'ÁGUA"), 12);
    poutPorrit(m_fx->db(), QStringLiteral("BAILE"), 7);
    // The picker lives on the stack, outside the fixture.
    TfrmListaPoutPourrit seletor;
    // Closed without a choice.
    QTimer::singleShot(0, &seletor, [&seletor] { seletor.reject(); });
    seletor.pesquisa();
    QCOMPARE(seletor.Codigo(), 0);

    // Runs inside the second modal pesquisa and acts as the user would: a code with a letter is
    // refused, a lower-case title filter finds GOTAS, and Return on the grid accepts its current
    // row.
    QTimer::singleShot(0, &seletor, [this, &seletor] {
        c<QRadioButton>(&seletor, "rdbCodigo")->setChecked(true);
        c<TEditMaiusculo>(&seletor, "txtFiltro")->setText(QStringLiteral("X1"));
        QTest::keyClick(c<TEditMaiusculo>(&seletor, "txtFiltro"), Qt::Key_Return);
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Digite apenas números!")});
        m_fx->dialogs().clear();
        c<QRadioButton>(&seletor, "rdbTitulo")->setChecked(true);
        c<TEditMaiusculo>(&seletor, "txtFiltro")->setText(QStringLiteral("d'água"));
        QTest::keyClick(c<TEditMaiusculo>(&seletor, "txtFiltro"), Qt::Key_Return);
        QTest::keyClick(c<QTableView>(&seletor, "dbgPoutPorrit"), Qt::Key_Return);
    });
    // pesquisa returns the dialog's result, and Codigo the chosen medley's id.
    QCOMPARE(seletor.pesquisa(), int(QDialog::Accepted));
    QCOMPARE(seletor.Codigo(), gotas);
    // The warning raised inside the loop was cleared there, so none remain.
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
}

namespace {

// Message shared by every case of a record deleted behind an open window.
const QString registroSumiu = QStringLiteral("Este registro foi excluído por outra janela ou estação.");

} // namespace

void FrmPoutPorritTest::poutPorritQueSumiu_data()
{
    QTest::addColumn<bool>("excluir");
    QTest::newRow("gravar") << false;
    QTest::newRow("excluir") << true;
}

void FrmPoutPorritTest::poutPorritQueSumiu()
{
    QFETCH(bool, excluir);
    const QSqlDatabase db = m_fx->db();
    const int pp = poutPorrit(db, QStringLiteral("MEDLEY"), 1);
    poutPorritObra(db, pp, obra(db, QStringLiteral("OBRA")));
    QPointer<TfrmDadosPoutPorrit> janela = m_fx->abre(new TfrmDadosPoutPorrit({}, pp));
    TfraIAEC* fra = c<TfraIAEC>(janela, "fraDadosPoutPorrit");
    // Another window deletes the medley row; its work row is left behind,
    // so a delete that went on regardless would show.
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_poutporrit_tb"));
    if (excluir) {
        // Browsing first, as delete is disabled while altering.
        fra->cmd_cad_cancela->click();
        m_fx->dialogs().answerNext(true);
        fra->cmd_cad_exclui->click();
        QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), registroSumiu}));
        // The leftover work row is still there, so the delete stopped once the medley was found
        // missing.
        QCOMPARE(conta(db, QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp), 1);
        // The window closes in this case too.
        QTRY_VERIFY(!janela);
        return;
    }
    c<TEditMaiusculo>(janela, "txtNome")->setText(QStringLiteral("OUTRO NOME"));
    fra->cmd_cad_grava->click();
    // Saving an alteration of the missing medley gives the vanished message with a warning icon.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{registroSumiu});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Dados do Pout-Pourrit"));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    // The frame stays in alteration, the typed name is kept, no medley row is recreated and no
    // works window opens.
    QCOMPARE(fra->operacao(), Operacao::Alteracao);
    QCOMPARE(c<TEditMaiusculo>(janela, "txtNome")->text(), QStringLiteral("OUTRO NOME"));
    QCOMPARE(conta(db, QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit = :id"), pp), 0);
    QVERIFY(!m_fx->janela<TfrmPoutPorritObra>());
    // Nothing stored to go back to: cancelling closes the window.
    fra->cmd_cad_cancela->click();
    QTRY_VERIFY(!janela);
}

void FrmPoutPorritTest::obrasDePoutPorritQueSumiu_data()
{
    QTest::addColumn<Operacao>("operacao");
    QTest::addColumn<QString>("apagada");
    // Each row gives the operation and the table emptied behind the open works window. Inclusion
    // removes the medley itself; the other two remove its work row.
    QTest::newRow("obra num pout-pourrit excluído") << Operacao::Inclusao << QStringLiteral("ISRC_poutporrit_tb");
    QTest::newRow("alterar linha excluída") << Operacao::Alteracao << QStringLiteral("ISRC_poutporrit_obra_tb");
    QTest::newRow("excluir linha excluída") << Operacao::Exclusao << QStringLiteral("ISRC_poutporrit_obra_tb");
}

void FrmPoutPorritTest::obrasDePoutPorritQueSumiu()
{
    QFETCH(Operacao, operacao);
    QFETCH(QString, apagada);
    const QSqlDatabase db = m_fx->db();
    const int pp = poutPorrit(db, QStringLiteral("MEDLEY"), 1);
    const int outra = obra(db, QStringLiteral("OUTRA"));
    // A work row is seeded only for the cases that alter or delete one.
    if (operacao != Operacao::Inclusao)
        poutPorritObra(db, pp, obra(db, QStringLiteral("OBRA")));
    auto* janela = abreObras(pp);
    Sql::run(db, QStringLiteral("DELETE FROM %1").arg(apagada));
    if (operacao == Operacao::Exclusao) {
        m_fx->dialogs().answerNext(true);
        janela->fraIAEC1()->cmd_cad_exclui->click();
        // Deletion is confirmed first; the vanished-record message follows.
        QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), registroSumiu}));
        return;
    }
    gravaObra(QString::number(outra), operacao);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{registroSumiu});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Obras do Pout-Pourrit"));
    // The frame keeps the operation and the typed work code, and no work row is stored for the
    // medley.
    QCOMPARE(janela->fraIAEC1()->operacao(), operacao);
    QCOMPARE(c<QLineEdit>(janela, "txtCodObra")->text(), QString::number(outra));
    QCOMPARE(conta(db, QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp), 0);
}

QTEST_MAIN(FrmPoutPorritTest)
#include "FrmPoutPorritTest.moc"
