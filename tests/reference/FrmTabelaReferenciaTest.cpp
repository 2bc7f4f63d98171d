/*
 * Tests the reference-table windows. The catalog filled by registraJanelasReferencia builds each
 * menu entry's window, and the consultation windows never let an edit start. TfrmTabelaReferencia
 * variants show categories, aggregators and countries with formatted columns, while
 * TfrmInstrumento shows groups and the instruments of the current group. init seeds each table
 * with live and deleted rows, so the tests can check what is listed, in what order and how nulls
 * read. habilitados turns an edit frame's enabled buttons into a list, and an empty list proves
 * that no action can start.
 */
#include "reference/FrmTabelaReferencia.h"

#include "FixtureJanela.h"
#include "core/CatalogoJanelas.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/NumberEdit.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "reference/FrmInstrumento.h"
#include "reference/JanelasReferencia.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Checks the frame's five buttons in a fixed order and collects the object names of the enabled
// ones, so one comparison covers all five.
QStringList habilitados(const TfraIAEC* f)
{
    QStringList nomes;
    for (QToolButton* b :
         {f->cmd_cad_novo, f->cmd_cad_exclui, f->cmd_cad_altera, f->cmd_cad_grava, f->cmd_cad_cancela}) {
        if (b->isEnabled())
            nomes << b->objectName();
    }
    return nomes;
}

} // namespace

class FrmTabelaReferenciaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void menus_data();
    void menus();
    void categoriasEmPercentual();
    void agregadoraSemNacionalidade();
    void paisMostraAConvencao();
    void instrumentosDoGrupo();

private:
    // Hands the window to the fixture and returns it as its own type, so tests keep the concrete
    // pointer.
    template <class Janela> Janela* abre(Janela* janela);

    std::unique_ptr<FixtureJanela> m_fx;
};

void FrmTabelaReferenciaTest::initTestCase()
{
    // Runs once before all tests, so numbers read with the regional decimal comma, e.g. 41.7
    // becomes "41,70%".
    RegionalFormats::aplicar();
}

void FrmTabelaReferenciaTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
    const QSqlDatabase db = m_fx->db();
    // Code 'I ' carries a trailing space, MA has a null right type and category 4 is deleted; the
    // grid lists the other three sorted by description.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria,"
                            " tp_direito, pct_max, is_deleted, usuario) VALUES"
                            " (1, 'I ', 'INTÉRPRETE', 'C', 41.7, 0, 'KEMO'), (2, 'A ', 'AUTOR', 'A', 100, 0, 'KEMO'),"
                            " (3, 'MA', 'MÚSICO ACOMPANHANTE', NULL, 16.6, 0, 'KEMO'),"
                            " (4, 'X', 'EXTINTA', 'A', 1, -1, 'KEMO')"));
    // Aggregator 2 has a null nationality, which lists as "NAO INFORMADO" and leaves every radio
    // unchecked; situation 'A' and 'I' read ATIVA and INATIVA.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_agregadora_tb (cod_agregadora, nom_agregadora, ind_situacao,"
                                " sgl_pais, ind_nacionalidade) VALUES (1, 'AGREGA', 'A', 'BR', 'E'),"
                                " (2, 'SEM', 'I', 'US', NULL)"));
    // Only BRASIL is a Rome Convention signatory, stored as -1.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_pais_tb (id_pais, sigla, nome, is_convroma, is_deleted) VALUES"
                                " (1, 'BR', 'BRASIL', -1, 0), (2, 'AO', 'ANGOLA', 0, 0)"));
    // The share flag 'S' reads SIM, 'N' reads NÃO and null reads empty; the deleted group ANTIGOS
    // is not listed, but group 126 is.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome,"
                                " ind_part_calc_musico_acomp, is_deleted) VALUES (1, 'SOPROS', 'S', 0),"
                                " (2, 'CORDAS', NULL, 0), (3, 'ANTIGOS', 'S', -1), (126, 'PROFISSÕES', 'N', 0)"));
    // ALAÚDE is deleted, yet it is still listed under CORDAS.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                            " is_deleted) VALUES (10, 2, 'VIOLINO', 0), (11, 2, 'ALAÚDE', -1), (12, 1, 'FLAUTA', 0)"));
}

void FrmTabelaReferenciaTest::cleanup()
{
    m_fx.reset();
}

template <class Janela> Janela* FrmTabelaReferenciaTest::abre(Janela* janela)
{
    return m_fx->abre(janela);
}

void FrmTabelaReferenciaTest::menus_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("titulo");
    // True marks a consultation window, whose edit frame must stay fully disabled.
    QTest::addColumn<bool>("consulta");
    QTest::newRow("sociedades") << "mnuSociedade"
                                << "Sociedades Autorais" << false;
    QTest::newRow("categorias") << "mnuCategoria"
                                << "Categorias" << true;
    QTest::newRow("gêneros") << "mnuGenero"
                             << "Gêneros Musicais" << true;
    QTest::newRow("países") << "mnuPais"
                            << "País" << true;
    QTest::newRow("mídias") << "mnuTipoMidia"
                            << "Tipos de Mídia" << true;
    QTest::newRow("estados") << "mnuUf"
                             << "UF" << true;
    QTest::newRow("agregadoras") << "mnuAgregadora"
                                 << "Agregadoras" << true;
}

// Every menu entry opens its window; a consultation window never lets an edit start.
void FrmTabelaReferenciaTest::menus()
{
    QFETCH(QString, acao);
    QFETCH(QString, titulo);
    QFETCH(bool, consulta);
    // Each data row builds a fresh catalog; mnuInstrumento is checked as registered although its
    // window is tested apart.
    CatalogoJanelas catalogo;
    registraJanelasReferencia(catalogo);
    QVERIFY(catalogo.contem(QStringLiteral("mnuInstrumento")));
    // qobject_cast yields null if the created object is not a TfrmListaEdicao, and the next check
    // fails.
    auto* janela = qobject_cast<TfrmListaEdicao*>(catalogo.cria(acao, {}));
    QVERIFY(janela);
    abre(janela);
    QCOMPARE(janela->windowTitle(), titulo);
    // The society window is editable, so only its title is checked here.
    if (!consulta)
        return;
    auto* fra = controle<TfraIAEC>(janela, QStringLiteral("fraIAEC1"));
    QCOMPARE(habilitados(fra), QStringList());
    // Tables left unseeded may hold fewer than two rows, so moving the selection is skipped for
    // them.
    if (janela->grade()->model()->rowCount() > 1)
        janela->grade()->setCurrentIndex(janela->grade()->model()->index(1, 0));
    QCOMPARE(habilitados(fra), QStringList());
    // Both shortcuts are sent to the window; the operation must stay Nenhuma, the data panel
    // disabled and no dialog shown.
    for (const QKeySequence& atalho : {QKeySequence(Qt::CTRL | Qt::Key_I), QKeySequence(Qt::CTRL | Qt::Key_A)})
        QTest::keySequence(janela, atalho);
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    QVERIFY(!controle<QWidget>(janela, QStringLiteral("pnlDados"))->isEnabled());
    QVERIFY(m_fx->dialogs().texts().isEmpty());
}

void FrmTabelaReferenciaTest::categoriasEmPercentual()
{
    auto* janela = abre(new TfrmTabelaReferencia(TabelaReferencia::Categoria));
    QCOMPARE(
        coluna(controle<QTableView>(janela, QStringLiteral("DbgCategoria")), 1),
        (QStringList{QStringLiteral("AUTOR"), QStringLiteral("INTÉRPRETE"), QStringLiteral("MÚSICO ACOMPANHANTE")}));
    // The grid shows a percent sign, while the edit field below shows the bare number, e.g.
    // "100,00".
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgCategoria")), 2),
             (QStringList{QStringLiteral("100,00%"), QStringLiteral("41,70%"), QStringLiteral("16,60%")}));
    auto* tipo = controle<QComboBox>(janela, QStringLiteral("cbxTipoDireito"));
    auto* pct = controle<TNumberEdit>(janela, QStringLiteral("txtPctMax"));
    // The first row, AUTOR with type 'A', is current on opening.
    QCOMPARE(tipo->currentText(), QStringLiteral("Autoral"));
    QCOMPARE(pct->text(), QStringLiteral("100,00"));
    controle<QTableView>(janela, QStringLiteral("DbgCategoria"))
        ->setCurrentIndex(controle<QTableView>(janela, QStringLiteral("DbgCategoria"))->model()->index(2, 0));
    QCOMPARE(tipo->currentText(), QStringLiteral("Conexo")); // null reads as connected
    QCOMPARE(pct->text(), QStringLiteral("16,60"));
    QCOMPARE(controle<QLineEdit>(janela, QStringLiteral("txtCodigo"))->text(), QStringLiteral("MA"));
}

void FrmTabelaReferenciaTest::agregadoraSemNacionalidade()
{
    auto* janela = abre(new TfrmTabelaReferencia(TabelaReferencia::Agregadora));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgAgregadora")), 4),
             (QStringList{QStringLiteral("ESTRANGEIRO"), QStringLiteral("NAO INFORMADO")}));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgAgregadora")), 2),
             (QStringList{QStringLiteral("ATIVA"), QStringLiteral("INATIVA")}));
    // The nationality group must hold exactly three buttons.
    const QList<QAbstractButton*> radios =
        controle<QWidget>(janela, QStringLiteral("rdgNacionalidade"))->findChildren<QAbstractButton*>();
    QCOMPARE(radios.size(), 3);
    // The lambda captures the button list by reference and rereads the checked state on every
    // call.
    const auto marcados = [&radios] {
        QStringList texto;
        for (QAbstractButton* r : radios) {
            if (r->isChecked())
                texto << r->text();
        }
        return texto;
    };
    QCOMPARE(marcados(), QStringList{QStringLiteral("Estrangeiro")});
    controle<QTableView>(janela, QStringLiteral("DbgAgregadora"))
        ->setCurrentIndex(controle<QTableView>(janela, QStringLiteral("DbgAgregadora"))->model()->index(1, 0));
    QCOMPARE(marcados(), QStringList());
    QCOMPARE(controle<QLineEdit>(janela, QStringLiteral("txtPais"))->text(), QStringLiteral("US"));
}

void FrmTabelaReferenciaTest::paisMostraAConvencao()
{
    // Countries sort by name, so ANGOLA, stored 0, is current on opening and the box starts
    // unchecked.
    auto* janela = abre(new TfrmTabelaReferencia(TabelaReferencia::Pais));
    auto* roma = controle<QCheckBox>(janela, QStringLiteral("ckbConvRoma"));
    QCOMPARE(roma->text(), QStringLiteral("Signatário da Convenção de Roma"));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgPais")), 1),
             (QStringList{QStringLiteral("ANGOLA"), QStringLiteral("BRASIL")}));
    QVERIFY(!roma->isChecked());
    controle<QTableView>(janela, QStringLiteral("DbgPais"))
        ->setCurrentIndex(controle<QTableView>(janela, QStringLiteral("DbgPais"))->model()->index(1, 0));
    QVERIFY(roma->isChecked()); // stored as -1
}

void FrmTabelaReferenciaTest::instrumentosDoGrupo()
{
    CatalogoJanelas catalogo;
    registraJanelasReferencia(catalogo);
    auto* janela = qobject_cast<TfrmInstrumento*>(catalogo.cria(QStringLiteral("mnuInstrumento"), {}));
    QVERIFY(janela);
    abre(janela);
    QCOMPARE(janela->windowTitle(), QStringLiteral("Instrumentos"));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgGrupo")), 0),
             (QStringList{QStringLiteral("CORDAS"), QStringLiteral("PROFISSÕES"), QStringLiteral("SOPROS")}));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgGrupo")), 1),
             (QStringList{QString(), QStringLiteral("NÃO"), QStringLiteral("SIM")}));
    // The first group's instruments, the withdrawn one included.
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeGrupo"))->text(), QStringLiteral("CORDAS"));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgInstrumento")), 0),
             (QStringList{QStringLiteral("ALAÚDE"), QStringLiteral("VIOLINO")}));
    // The withdrawn ALAÚDE sorts first and becomes the current instrument.
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeInstrumento"))->text(), QStringLiteral("ALAÚDE"));

    controle<QTableView>(janela, QStringLiteral("DbgGrupo"))
        ->setCurrentIndex(controle<QTableView>(janela, QStringLiteral("DbgGrupo"))->model()->index(2, 0));
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeGrupo"))->text(), QStringLiteral("SOPROS"));
    QCOMPARE(coluna(controle<QTableView>(janela, QStringLiteral("DbgInstrumento")), 0),
             QStringList{QStringLiteral("FLAUTA")});
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeInstrumento"))->text(), QStringLiteral("FLAUTA"));
    // PROFISSÕES has no instruments, so both the instrument grid and the name field are empty.
    controle<QTableView>(janela, QStringLiteral("DbgGrupo"))
        ->setCurrentIndex(controle<QTableView>(janela, QStringLiteral("DbgGrupo"))->model()->index(1, 0));
    QVERIFY(coluna(controle<QTableView>(janela, QStringLiteral("DbgInstrumento")), 0).isEmpty());
    QVERIFY(controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeInstrumento"))->text().isEmpty());

    // Both frames have no enabled buttons, and the group name field is disabled as well, so the
    // window is read-only.
    QCOMPARE(habilitados(controle<TfraIAEC>(janela, QStringLiteral("fraGrupo"))), QStringList());
    QCOMPARE(habilitados(controle<TfraIAEC>(janela, QStringLiteral("fraInstrumento"))), QStringList());
    QVERIFY(!controle<TEditMaiusculo>(janela, QStringLiteral("txtNomeGrupo"))->isEnabled());
}

QTEST_MAIN(FrmTabelaReferenciaTest)
#include "FrmTabelaReferenciaTest.moc"
