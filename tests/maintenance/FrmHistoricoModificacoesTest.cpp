/*
 * Tests the version history window against its own copy of the history table in the auxiliary
 * database. init replaces VERSAO_SISTEMA with six notes over version codes 83, 82 and 81, mixing
 * released ('S') and unreleased ('N') notes. The tests check the tree built from released notes
 * only, bold text for versions newer than the one given as last seen, and how the label, list and
 * description follow the current tree item or list row. They also check that a double click walks
 * down the tree, and that the window cannot be built without the history connection.
 */
#include "maintenance/FrmHistoricoModificacoes.h"

#include "FixtureJanela.h"
#include "core/Errors.h"
#include "core/ModeloLinhas.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"

#include <QLabel>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <memory>

namespace {

// Passed to the window, which shows it in the root's text and in the label.
const QString modulo = QStringLiteral("TUVRA for Windows");

// Texts in column 0 of the node's direct children, in tree order.
QStringList rotulos(const QTreeWidgetItem* no)
{
    QStringList lista;
    for (int i = 0; i < no->childCount(); ++i)
        lista << no->child(i)->text(0);
    return lista;
}

} // namespace

class FrmHistoricoModificacoesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void arvoreSoComNotasLiberadas();
    void negritoParaVersoesNaoVistas_data();
    void negritoParaVersoesNaoVistas();
    void cliqueMostraListaETexto();
    void duploCliqueDesceNaArvore();
    void semBancoDeHistoricoFalha();

private:
    // "-1" is the "nenhuma vista" row of negritoParaVersoesNaoVistas_data, where nothing is bold.
    TfrmHistoricoModificacoes* abre(const QString& versaoOld = QStringLiteral("-1"));
    // The single top-level node of the tree.
    QTreeWidgetItem* raiz() const { return m_fx->controle<QTreeWidget>("ArvoreVersao")->topLevelItem(0); }
    // Column 0 of the list, read through the fixture's coluna helper.
    QStringList grade() const { return coluna(m_fx->controle<QTableView>("dbgTituloMudanca"), 0); }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmHistoricoModificacoes> m_janela;
};

void FrmHistoricoModificacoesTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmHistoricoModificacoesTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
    // The history file is this run's own copy: its notes can be made to order.
    const QSqlDatabase historico = m_fx->banco().cnx().cnxBaseAuxiliar();
    Sql::run(historico, QStringLiteral("DELETE FROM VERSAO_SISTEMA"));
    // Kind 1 is shown as Novidade, 2 as Melhoria and 3 as Correção; row 1's description holds a CR
    // LF pair, which reaches the text box as one newline.
    Sql::run(
        historico,
        QStringLiteral("INSERT INTO VERSAO_SISTEMA (COD_VERSAO_SISTEMA, COD_VERSAO, COD_TIPO, IND_LIBERADA, NOM_TITULO,"
                       " DAT_LIBERACAO, TXT_DESCRICAO) VALUES"
                       " (1, 83, 1, 'S', 'Zebra nova', '2026-12-13', 'Linha um' || char(13, 10) || 'Linha dois'),"
                       " (2, 83, 1, 'S', 'Abertura nova', '2026-12-13', 'Texto da abertura'),"
                       " (3, 83, 3, 'S', 'Conserto', '2026-12-13', 'Texto do conserto'),"
                       " (4, 83, 2, 'N', 'Melhoria escondida', '2026-12-13', 'não aparece'),"
                       " (5, 82, 2, 'S', 'Melhoria antiga', '2026-06-01', 'Texto antigo'),"
                       " (6, 81, 1, 'N', 'Versão não liberada', '2026-03-01', 'não aparece')"));
}

void FrmHistoricoModificacoesTest::cleanup()
{
    m_fx.reset();
}

TfrmHistoricoModificacoes* FrmHistoricoModificacoesTest::abre(const QString& versaoOld)
{
    m_janela = m_fx->abre(new TfrmHistoricoModificacoes({}, modulo, versaoOld));
    return m_janela;
}

void FrmHistoricoModificacoesTest::arvoreSoComNotasLiberadas()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Histórico de Versões"));
    QCOMPARE(m_fx->controle<QTreeWidget>("ArvoreVersao")->topLevelItemCount(), 1);
    QCOMPARE(raiz()->text(0), QStringLiteral("Versões - TUVRA for Windows"));
    QVERIFY(raiz()->isExpanded());
    QCOMPARE(m_fx->controle<QTreeWidget>("ArvoreVersao")->currentItem(), raiz());
    // The label has a leading space and, for the root, no part in parentheses.
    QCOMPARE(m_fx->controle<QLabel>("lblTexto")->text(), QStringLiteral(" Versões - TUVRA for Windows"));
    // Newest release first; a version whose notes are all unreleased is nowhere.
    QCOMPARE(rotulos(raiz()),
             (QStringList{QStringLiteral("2.1.03 - 13/12/2026"), QStringLiteral("2.1.02 - 01/06/2026")}));
    // Kinds in alphabetical order; a kind with only unreleased notes is left out.
    QCOMPARE(rotulos(raiz()->child(0)), (QStringList{QStringLiteral("Correção"), QStringLiteral("Novidade")}));
    QCOMPARE(rotulos(raiz()->child(1)), QStringList{QStringLiteral("Melhoria")});
    // With the root selected, the list shows the same version labels as the tree.
    QCOMPARE(grade(), rotulos(raiz()));
    QVERIFY(m_fx->dialogs().shown().isEmpty());
}

void FrmHistoricoModificacoesTest::negritoParaVersoesNaoVistas_data()
{
    QTest::addColumn<QString>("versaoOld");
    QTest::addColumn<bool>("negrito83");
    QTest::addColumn<bool>("negrito82");
    // Bold marks versions newer than versaoOld: "82" bolds only 83, "81" bolds both, "83" bolds
    // none, and "-1" bolds none.
    QTest::newRow("nenhuma vista") << QStringLiteral("-1") << false << false;
    QTest::newRow("vista a 2.1.02") << QStringLiteral("82") << true << false;
    QTest::newRow("vista uma anterior") << QStringLiteral("81") << true << true;
    QTest::newRow("vista a atual") << QStringLiteral("83") << false << false;
}

void FrmHistoricoModificacoesTest::negritoParaVersoesNaoVistas()
{
    QFETCH(QString, versaoOld);
    QFETCH(bool, negrito83);
    QFETCH(bool, negrito82);
    abre(versaoOld);
    QCOMPARE(raiz()->child(0)->font(0).bold(), negrito83);
    QCOMPARE(raiz()->child(1)->font(0).bold(), negrito82);
    // The root and the kind nodes are not bold, even when their version is.
    QVERIFY(!raiz()->font(0).bold());
    QVERIFY(!raiz()->child(0)->child(0)->font(0).bold());
}

void FrmHistoricoModificacoesTest::cliqueMostraListaETexto()
{
    abre();
    QTreeWidgetItem* versao = raiz()->child(0);
    m_fx->controle<QTreeWidget>("ArvoreVersao")->setCurrentItem(versao);
    QCOMPARE(m_fx->controle<QLabel>("lblTexto")->text(), QStringLiteral(" Versões - TUVRA for Windows ( 2.1.03 - 13/12/2026 )"));
    QCOMPARE(grade(), (QStringList{QStringLiteral("Correção"), QStringLiteral("Novidade")}));
    // A version node lists its kinds, and the description stays empty.
    QVERIFY(m_fx->controle<QTextEdit>("dbmDescricao")->toPlainText().isEmpty());

    m_fx->controle<QTreeWidget>("ArvoreVersao")->setCurrentItem(versao->child(1));
    QCOMPARE(m_fx->controle<QLabel>("lblTexto")->text(),
             QStringLiteral(" Versões - TUVRA for Windows ( 2.1.03 - 13/12/2026 ) - Novidade"));
    // Titles are sorted by text, so row 2 ("Abertura") comes before row 1 ("Zebra"); the first
    // row's text is shown.
    QCOMPARE(grade(), (QStringList{QStringLiteral("Abertura nova"), QStringLiteral("Zebra nova")}));
    QCOMPARE(m_fx->controle<QTextEdit>("dbmDescricao")->toPlainText(), QStringLiteral("Texto da abertura"));
    // The text follows the row chosen in the list.
    m_fx->controle<QTableView>("dbgTituloMudanca")->setCurrentIndex(m_fx->controle<QTableView>("dbgTituloMudanca")->model()->index(1, 0));
    QCOMPARE(m_fx->controle<QTextEdit>("dbmDescricao")->toPlainText(), QStringLiteral("Linha um\nLinha dois"));

    m_fx->controle<QTreeWidget>("ArvoreVersao")->setCurrentItem(raiz());
    QCOMPARE(m_fx->controle<QLabel>("lblTexto")->text(), QStringLiteral(" Versões - TUVRA for Windows"));
    QCOMPARE(grade(), rotulos(raiz()));
}

void FrmHistoricoModificacoesTest::duploCliqueDesceNaArvore()
{
    abre();
    QTableView* lista = m_fx->controle<QTableView>("dbgTituloMudanca");
    // Row 1 of the root's list is the older version, 2.1.02.
    lista->setCurrentIndex(lista->model()->index(1, 0));
    m_janela->dbgTituloMudancaDblClick();
    QTreeWidgetItem* antiga = raiz()->child(1);
    QCOMPARE(m_fx->controle<QTreeWidget>("ArvoreVersao")->currentItem(), antiga);
    // The double click selects the matching tree node and expands it.
    QVERIFY(antiga->isExpanded());
    QCOMPARE(grade(), QStringList{QStringLiteral("Melhoria")});

    m_janela->dbgTituloMudancaDblClick();
    // A second double click goes from the version to its only kind.
    QCOMPARE(m_fx->controle<QTreeWidget>("ArvoreVersao")->currentItem(), antiga->child(0));
    QCOMPARE(grade(), QStringList{QStringLiteral("Melhoria antiga")});
    QCOMPARE(m_fx->controle<QTextEdit>("dbmDescricao")->toPlainText(), QStringLiteral("Texto antigo"));
    // The list of changes is the bottom of the tree.
    m_janela->dbgTituloMudancaDblClick();
    // A third double click on a title leaves the current item where it was.
    QCOMPARE(m_fx->controle<QTreeWidget>("ArvoreVersao")->currentItem(), antiga->child(0));
}

void FrmHistoricoModificacoesTest::semBancoDeHistoricoFalha()
{
    // Without the auxiliary connection, building the window throws DatabaseError.
    SqliteDatabase::close(TDmCnxMain::nomeConexaoAuxiliar());
    QVERIFY_THROWS_EXCEPTION(DatabaseError, TfrmHistoricoModificacoes({}, modulo, QStringLiteral("-1")));
}

QTEST_MAIN(FrmHistoricoModificacoesTest)
#include "FrmHistoricoModificacoesTest.moc"
