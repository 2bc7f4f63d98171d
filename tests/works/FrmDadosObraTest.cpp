/*
 * Qt Test suite for the work-data window TfrmDadosObra, driven through a FixtureJanela that
 * supplies the database, the MDI area and a recorder of the dialogs shown. Each test seeds rows
 * with the Obras helpers and opens the window through abre. It then clicks the TfraIAEC buttons
 * (novo, altera, grava, cancela, exclui) and checks the recorded dialog texts, the window's state
 * and the table rows. init builds a fresh fixture for every test. cleanup first clears the
 * elements-window callback that one test registers, then destroys the fixture. Confirmations are
 * answered by queuing the answer with answerNext before the click that asks.
 */
#include "works/FrmDadosObra.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "Obras.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "works/FrmObraTitular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTest>
#include <QToolButton>
#include <memory>

// The test object whose private slots QTest runs in order; Q_OBJECT plus the moc include at the
// end let QTEST_MAIN find them.
class FrmDadosObraTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init before and cleanup after every test slot, so no database or window state is
    // carried from one test to the next.
    void init();
    void cleanup();
    void novaObraGravadaAbreTitulares();
    void cancelarNovaNaoGravaNada();
    void gravacaoRecusadaMantemInclusao();
    void obraEmUsoNaoEExcluida();
    void exclusaoLevaTitularesEElementos();
    void naoComElementosRecusado();
    void dadosDaIagSoParaObraGravadaComIag();
    void iswcImpressoEDigito();
    void abertaEGravadaSemMudarNadaFicaIgual();
    void novoDepoisDeGravarComecaOutraObra();
    // Supplies the two rows (work deleted after or before opening) that gravarObraQueSumiu runs
    // with.
    void gravarObraQueSumiu_data();
    void gravarObraQueSumiu();
    void excluirObraQueSumiu();

private:
    // Opens a work window on the given id, where 0 means a new work, and keeps it in m_janela.
    TfrmDadosObra* abre(int idObra);
    // Collects the holder windows currently open in the fixture's MDI area.
    QList<TfrmObraTitular*> janelasTitulares() const;


    // Owned per test and reset in cleanup, which drops the database and any window left open.
    std::unique_ptr<FixtureJanela> m_fx;
    // QPointer turns null once the window is deleted, which is how the tests see that a cancel or
    // delete closed it.
    QPointer<TfrmDadosObra> m_janela;
    // Id of the second genre created in init, used wherever a test needs a valid genre.
    int m_genero = 0;
};

void FrmDadosObraTest::init()
{
    // A fresh fixture per test keeps the id counters at zero, so ids such as 1 or 2 below can be
    // predicted from the rows each test seeds.
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    Obras::genero(m_fx->db(), QStringLiteral("SAMBA"));
    // Only this genre's id is kept; the first genre just makes the list hold more than one entry.
    m_genero = Obras::genero(m_fx->db(), QStringLiteral("FORRÓ"));
}

void FrmDadosObraTest::cleanup()
{
    // One test registers a lambda that captures its locals by reference, so the callback is
    // cleared before those locals are gone and before the next test opens a window.
    TfrmDadosObra::registraDadosIAG({});
    m_fx.reset();
}

TfrmDadosObra* FrmDadosObraTest::abre(int idObra)
{
    m_janela = new TfrmDadosObra;
    // The id must be set before the fixture opens the window, since the tests check the window's
    // mode and fields right after abre returns.
    m_janela->iId_Obra = idObra;
    return m_fx->abre(m_janela.data());
}

namespace {

// Every column of the work row, to tell whether a save touched it.
QVariantList linhaObra(const QSqlDatabase& db, int id)
{
    // Selects every column so that any change a save makes to the row shows up in the comparison.
    QSqlQuery q =
        Sql::run(db, QStringLiteral("SELECT * FROM ISRC_obra_tb WHERE id_obra = :id"), {{QStringLiteral(":id"), id}});
    QVariantList valores;
    // A missing row gives an empty list, which never equals a snapshot of a stored row.
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            valores << q.value(i);
    return valores;
}

} // namespace

QList<TfrmObraTitular*> FrmDadosObraTest::janelasTitulares() const
{
    QList<TfrmObraTitular*> janelas;
    // Holder windows are told apart from the work window only by their type, so a qobject_cast
    // failure just skips the subwindow.
    for (QMdiSubWindow* janela : m_fx->area().subWindowList())
        if (auto* t = qobject_cast<TfrmObraTitular*>(janela))
            janelas << t;
    return janelas;
}

void FrmDadosObraTest::novaObraGravadaAbreTitulares()
{
    // Seeding one work first means the new one gets id 2, and the code shown is id plus 100, so
    // "102" is expected below.
    Obras::obra(m_fx->db(), QStringLiteral("ANTERIOR"));
    abre(0);
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Dados da Obra"));
    QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Inclusao);
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("NÃO"));
    QVERIFY(!m_fx->controle<QPushButton>("btnTitulares")->isEnabled());
    // Typed in lower case with an accent: the stored title is expected upper-cased as "ÁGUA DE
    // BEBER".
    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("água de beber"));
    m_fx->controle<TDblComboBoxText>("cbxGenero")->setChave(m_genero);
    m_fx->controle<QCheckBox>("ckbEstrangeiro")->setChecked(true);
    // Saves a screenshot of the new, filled window under the given name.
    capturaJanela(m_janela, QStringLiteral("dados-obra-nova"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();

    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QCOMPARE(m_janela->iId_Obra, 2);
    QCOMPARE(m_fx->controle<QLabel>("pnlCodigo")->text(), QStringLiteral("102"));
    QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Nenhuma);
    const QSqlDatabase db = m_fx->db();
    // One concatenated string checks five columns at once: tip_iag "N" for "NÃO", is_nacional 0
    // because ckbEstrangeiro was checked, and the user name set up by the fixture.
    QCOMPARE(Sql::value(db, QStringLiteral("SELECT titulo_original || '|' || tip_iag || '|' || is_nacional || '|' ||"
                                           " id_genero || '|' || usuario FROM ISRC_obra_tb WHERE id_obra = 2")),
             QVariant(QStringLiteral("ÁGUA DE BEBER|N|0|%1|ana").arg(m_genero)));
    // The holder window opens at once, and the work window waits for it.
    QCOMPARE(janelasTitulares().size(), 1);
    QCOMPARE(janelasTitulares().first()->iId_Obra, 2);
    // The work window stays disabled while its holder window is open and comes back only when that
    // window closes.
    QVERIFY(!m_janela->isEnabled());
    janelasTitulares().first()->close();
    QVERIFY(m_janela->isEnabled());
}

void FrmDadosObraTest::cancelarNovaNaoGravaNada()
{
    abre(0);
    QSignalSpy fechada(m_janela.data(), &TfrmDadosObra::fechada);
    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("DESISTO"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_cancela->click();
    // QTRY_VERIFY waits for the window to be deleted, since closing may finish later in the event
    // loop.
    QTRY_VERIFY(!m_janela);
    QCOMPARE(fechada.size(), 1);
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_obra_tb")), 0);
    // Both counters stay at 0, so cancelling a new work uses up neither an id nor a code.
    QCOMPARE(Obras::contador(m_fx->db(), QStringLiteral("id_obra")), 0);
    QCOMPARE(Obras::contador(m_fx->db(), QStringLiteral("cod_obra")), 0);
}

void FrmDadosObraTest::gravacaoRecusadaMantemInclusao()
{
    // A temporary trigger makes every insert into the work table abort with the message "disco
    // cheio", so the save fails in the database.
    Sql::run(m_fx->db(), QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON ISRC_obra_tb"
                                        " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    abre(0);
    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("NOVA"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    const QStringList textos = m_fx->dialogs().texts();
    // Two dialogs are expected: the database error carrying the trigger's text, then the window's
    // own message with its title as caption.
    QCOMPARE(textos.size(), 2);
    QVERIFY(textos.at(0).contains(QStringLiteral("disco cheio")));
    QCOMPARE(textos.at(1), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    QCOMPARE(m_fx->dialogs().shown().at(1).caption, QStringLiteral("Dados da Obra"));
    QVERIFY(m_janela->p_bDbErro());
    QCOMPARE(m_janela->iId_Obra, 0);
    QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Inclusao);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtTitulo")->text(), QStringLiteral("NOVA"));
    // The failed insert leaves the id counter at 0, and no holder window is opened for a work that
    // was not stored.
    QCOMPARE(Obras::contador(m_fx->db(), QStringLiteral("id_obra")), 0);
    QVERIFY(janelasTitulares().isEmpty());

    // Once the cause is gone the same typed work is saved as new.
    Sql::run(m_fx->db(), QStringLiteral("DROP TRIGGER falha"));
    // Clears the recorded dialogs so the next comparison sees only those of the second save.
    m_fx->dialogs().clear();
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    // Id 1 confirms the refused attempt used up no id.
    QCOMPARE(m_janela->iId_Obra, 1);
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_obra_tb")), 1);
}

void FrmDadosObraTest::obraEmUsoNaoEExcluida()
{
    const QSqlDatabase db = m_fx->db();
    // A category is needed because a holder row is written for the first work, and that row must
    // survive the refused deletes.
    const int categoria = Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int noFonograma = Obras::obra(db, QStringLiteral("GRAVADA"));
    const int noMedley = Obras::obra(db, QStringLiteral("NO MEDLEY"));
    Obras::obraTitular(db, noFonograma, Obras::autor(db, QStringLiteral("AUTOR")), categoria, 100);
    // One work is used by a phonogram and the other by a medley; each case on its own must block
    // the delete.
    Obras::fonogramaDaObra(db, noFonograma);
    Obras::medleyComObra(db, noMedley);
    for (const int obra : {noFonograma, noMedley}) {
        abre(obra);
        QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Alteracao);
        // The window opens in Alteracao, and cancel ends that edit before the delete is tried.
        m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_cancela->click();
        // Queues a "yes" for the confirmation that the delete click asks first.
        m_fx->dialogs().answerNext(true);
        m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_exclui->click();
        QCOMPARE(m_fx->dialogs().texts(),
                 (QStringList{QStringLiteral("Confirma Exclusão ?"),
                              QStringLiteral("A Obra não pode ser excluída por estar sendo utilizada num Pout-Pourrit"
                                             " e/ou Fonograma!")}));
        QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Error);
        m_fx->dialogs().clear();
        QVERIFY(m_janela);
        QVERIFY(m_janela->isVisible());
        // The window stays open after a refused delete, so it is deleted here before the loop
        // opens the next work.
        delete m_janela;
    }
    // Both works and the single holder row are still stored.
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_tb")), 2);
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_titular_tb")), 1);
}

void FrmDadosObraTest::exclusaoLevaTitularesEElementos()
{
    const QSqlDatabase db = m_fx->db();
    // tip_iag "T" and one element row give the delete a work with holder and element rows to
    // remove.
    const int obra = Obras::obra(db, QStringLiteral("LIVRE"), {{QStringLiteral("tip_iag"), QStringLiteral("T")}});
    Obras::obraTitular(db, obra, Obras::autor(db, QStringLiteral("AUTOR")),
                       Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100), 100);
    Obras::elemento(db, obra, 1);
    abre(obra);
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_cancela->click();
    m_fx->dialogs().answerNext(true);
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Confirma Exclusão ?"), QStringLiteral("Registro Excluído !")}));
    QTRY_VERIFY(!m_janela);
    // Deleting the work removes its holder and element rows as well, leaving all three tables
    // empty.
    for (const char* tabela : {"ISRC_obra_tb", "ISRC_obra_titular_tb", "ISRC_obra_elemento_tb"})
        QCOMPARE(Cadastro::conta(db, QString::fromLatin1(tabela)), 0);
}

void FrmDadosObraTest::naoComElementosRecusado()
{
    const int obra =
        Obras::obra(m_fx->db(), QStringLiteral("COM IAG"), {{QStringLiteral("tip_iag"), QStringLiteral("P")}});
    Obras::elemento(m_fx->db(), obra, 1);
    abre(obra);
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("PARCIAL"));
    // Index 0 is "NÃO"; saving it on a work that still has element rows must be refused.
    m_fx->controle<QComboBox>("cbxUsaIAG")->setCurrentIndex(0);
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os "
                                        "elementos antes de indicar que ela não usa IAG.")});
    // After the refusal the combo shows "PARCIAL" again, the window stays in Alteracao and the
    // stored tip_iag is still "P".
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("PARCIAL"));
    QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Alteracao);
    QCOMPARE(Sql::value(m_fx->db(), QStringLiteral("SELECT tip_iag FROM ISRC_obra_tb")), QVariant(QStringLiteral("P")));
}

void FrmDadosObraTest::dadosDaIagSoParaObraGravadaComIag()
{
    const QSqlDatabase db = m_fx->db();
    const int obra = Obras::obra(db, QStringLiteral("SEM IAG"));
    abre(obra);
    // Without the elements window registered the button stays disabled.
    m_fx->controle<QComboBox>("cbxUsaIAG")->setCurrentIndex(1);
    QVERIFY(!m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    // Deleted so the next abre builds a window that sees the callback registered below.
    delete m_janela;

    QList<int> abertas;
    // The callback records each work id it is called with and writes an element row numbered by
    // that count, so later steps find element rows for the work.
    TfrmDadosObra::registraDadosIAG([&](QWidget*, int idObra) {
        abertas << idObra;
        Obras::elemento(db, idObra, int(abertas.size()));
    });
    abre(obra);
    QVERIFY(!m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    // A choice not yet saved opens nothing: cancelling it must not leave rows on a "NÃO" work.
    m_fx->controle<QComboBox>("cbxUsaIAG")->setCurrentIndex(2);
    QVERIFY(!m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    // Saving with "TOTAL" calls the callback once, for this work.
    QCOMPARE(abertas, QList<int>{obra});
    QVERIFY(m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_altera->click();
    // The rows written by the elements window are seen at once.
    m_fx->controle<QComboBox>("cbxUsaIAG")->setCurrentIndex(0);
    QVERIFY(!m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().lastText(),
             QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os elementos "
                            "antes de indicar que ela não usa IAG."));
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("TOTAL"));
    QVERIFY(m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    m_fx->controle<QPushButton>("btnDadosIAG")->click();
    // The enabled button calls the callback a second time.
    QCOMPARE(abertas.size(), 2);
}

void FrmDadosObraTest::iswcImpressoEDigito()
{
    abre(0);
    m_fx->controle<QLineEdit>("txtCodISWC")->setFocus();
    // "t-034.524.680-2" is upper-cased and its separators are dropped, giving the 11 characters
    // "T0345246802".
    m_fx->controle<QLineEdit>("txtCodISWC")->insert(QStringLiteral("t-034.524.680-2"));
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodISWC")->text(), QStringLiteral("T0345246802"));
    // The last digit does not match the computed check digit, so the warning label is shown; with
    // final digit 1 it is hidden again.
    QVERIFY(m_fx->controle<QLabel>("lblAvisoISWC")->isVisibleTo(m_janela));
    QCOMPARE(m_fx->controle<QLabel>("lblAvisoISWC")->text(), QStringLiteral("Dígito verificador do ISWC não confere"));
    m_fx->controle<QLineEdit>("txtCodISWC")->clear();
    QTest::keyClicks(m_fx->controle<QLineEdit>("txtCodISWC"), QStringLiteral("T0345246801"));
    QVERIFY(!m_fx->controle<QLabel>("lblAvisoISWC")->isVisibleTo(m_janela));
    // Past 11 characters nothing more is taken; any other text is kept as typed.
    QTest::keyClicks(m_fx->controle<QLineEdit>("txtCodISWC"), QStringLiteral("9"));
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodISWC")->text(), QStringLiteral("T0345246801"));
    m_fx->controle<QLineEdit>("txtCodISWC")->clear();
    // Text that does not follow the ISWC form is only upper-cased, and "ABC-1" is stored as typed.
    QTest::keyClicks(m_fx->controle<QLineEdit>("txtCodISWC"), QStringLiteral("abc-1"));
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodISWC")->text(), QStringLiteral("ABC-1"));
    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("OBRA"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(Sql::value(m_fx->db(), QStringLiteral("SELECT cod_ISWC FROM ISRC_obra_tb")),
             QVariant(QStringLiteral("ABC-1")));
    m_fx->dialogs().clear();
}

void FrmDadosObraTest::abertaEGravadaSemMudarNadaFicaIgual()
{
    // Older data: lower case, longer than the boxes take, an ISWC the box would not accept as typed.
    const QString titulo = QStringLiteral("canção de ") + QString(95, u'x');
    const int id = Obras::obra(m_fx->db(), titulo,
                               {{QStringLiteral("subtitulo"), QStringLiteral("ao vivo")},
                                {QStringLiteral("versao"), QStringLiteral("remix d'ouro")},
                                {QStringLiteral("cod_ISWC"), QStringLiteral("t-034.524.680-1")},
                                {QStringLiteral("id_genero"), m_genero},
                                {QStringLiteral("is_instrumental"), -1},
                                {QStringLiteral("tip_iag"), QStringLiteral("P")}});
    const QStringList colunas{
        QStringLiteral("titulo_original"), QStringLiteral("subtitulo"), QStringLiteral("versao"),
        QStringLiteral("cod_ISWC"),        QStringLiteral("id_genero"), QStringLiteral("is_nacional"),
        QStringLiteral("is_instrumental"), QStringLiteral("tip_iag"),   QStringLiteral("cod_obra")};
    // Reads just the listed columns, so only the fields the window shows and saves are compared.
    const auto gravado = [this, id, &colunas] {
        QSqlQuery q = Sql::run(
            m_fx->db(),
            QStringLiteral("SELECT %1 FROM ISRC_obra_tb WHERE id_obra = :id").arg(colunas.join(QStringLiteral(", "))),
            {{QStringLiteral(":id"), id}});
        QVariantList valores;
        if (q.next())
            for (int i = 0; i < colunas.size(); ++i)
                valores << q.value(i);
        return valores;
    };
    const QVariantList antes = gravado();
    abre(id);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtTitulo")->text(), titulo);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodISWC")->text(), QStringLiteral("t-034.524.680-1"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    // Saving without edits writes back the stored values unchanged: no upper-casing, cutting or
    // ISWC reformatting.
    QCOMPARE(gravado(), antes);
}

void FrmDadosObraTest::novoDepoisDeGravarComecaOutraObra()
{
    const QSqlDatabase db = m_fx->db();
    const int id = Obras::obra(db, QStringLiteral("PRIMEIRA"),
                               {{QStringLiteral("tip_iag"), QStringLiteral("P")},
                                {QStringLiteral("id_genero"), m_genero},
                                {QStringLiteral("is_instrumental"), -1},
                                {QStringLiteral("is_nacional"), 0},
                                {QStringLiteral("cod_ISWC"), QStringLiteral("T0345246801")}});
    abre(id);
    TfraIAEC* fra = m_fx->controle<TfraIAEC>("fraDadosObra");
    // A save with no edits gives the snapshot below and leaves "Novo" enabled.
    fra->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    m_fx->dialogs().clear();
    const QVariantList primeira = linhaObra(db, id);
    QVERIFY(fra->cmd_cad_novo->isEnabled());

    // A new work given up shows the stored one again.
    fra->cmd_cad_novo->click();
    fra->cmd_cad_cancela->click();
    QVERIFY(m_janela);
    QCOMPARE(m_janela->iId_Obra, id);
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtTitulo")->text(), QStringLiteral("PRIMEIRA"));
    // The code shown is the id plus 100.
    QCOMPARE(m_fx->controle<QLabel>("pnlCodigo")->text(), QString::number(id + 100));
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("PARCIAL"));

    // "Novo" starts from nothing: no id, no input of the work on screen.
    fra->cmd_cad_novo->click();
    QCOMPARE(fra->operacao(), Operacao::Inclusao);
    QCOMPARE(m_janela->iId_Obra, 0);
    QCOMPARE(m_fx->controle<QLabel>("pnlCodigo")->text(), QString());
    for (const char* nome : {"txtTitulo", "txtSubTitulo", "txtVersao", "txtCodISWC"})
        QVERIFY2(m_fx->controle<QLineEdit>(nome)->text().isEmpty(), nome);
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbxGenero")->currentText(), QString());
    QVERIFY(!m_fx->controle<QCheckBox>("ckbInstrumental")->isChecked());
    QVERIFY(!m_fx->controle<QCheckBox>("ckbEstrangeiro")->isChecked());
    QCOMPARE(m_fx->controle<QComboBox>("cbxUsaIAG")->currentText(), QStringLiteral("NÃO"));
    QVERIFY(!m_fx->controle<QPushButton>("btnTitulares")->isEnabled());
    QVERIFY(!m_fx->controle<QPushButton>("btnDadosIAG")->isEnabled());
    capturaJanela(m_janela, QStringLiteral("dados-obra-novo"));

    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("OUTRA OBRA"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_tb")), 2);
    // The stored first work is untouched by the save of the new one.
    QCOMPARE(linhaObra(db, id), primeira);
    const int nova = m_janela->iId_Obra;
    QVERIFY(nova != id);
    // coalesce turns NULL genre and ISWC into empty text so that the whole row fits one string.
    QCOMPARE(Sql::value(db,
                        QStringLiteral("SELECT titulo_original || '|' || tip_iag || '|' || coalesce(id_genero, '') ||"
                                       " '|' || is_instrumental || '|' || is_nacional || '|' ||"
                                       " coalesce(cod_ISWC, '') FROM ISRC_obra_tb WHERE id_obra = :id"),
                        {{QStringLiteral(":id"), nova}}),
             QVariant(QStringLiteral("OUTRA OBRA|N||0|-1|")));
    // As for any new work, its holder window opens at once.
    QCOMPARE(janelasTitulares().size(), 1);
    QCOMPARE(janelasTitulares().first()->iId_Obra, nova);
}

void FrmDadosObraTest::gravarObraQueSumiu_data()
{
    QTest::addColumn<bool>("antesDeAbrir");
    // Deleted in another window while this one shows it.
    QTest::newRow("excluída com a janela aberta") << false;
    // Opened from a search list that still shows it.
    QTest::newRow("linha antiga da lista") << true;
}

void FrmDadosObraTest::gravarObraQueSumiu()
{
    QFETCH(bool, antesDeAbrir);
    const QSqlDatabase db = m_fx->db();
    const int id = Obras::obra(db, QStringLiteral("SUMIRÁ"));
    const auto exclui = [&] {
        Sql::run(db, QStringLiteral("DELETE FROM ISRC_obra_tb WHERE id_obra = :id"), {{QStringLiteral(":id"), id}});
    };
    // antesDeAbrir deletes the row before the window loads it; otherwise the row is deleted while
    // the window shows it.
    if (antesDeAbrir)
        exclui();
    abre(id);
    if (!antesDeAbrir)
        exclui();
    // Snapshot of the id counter, to show that the failed save did not fall back to inserting a
    // new work.
    const int contador = Obras::contador(db, QStringLiteral("id_obra"));
    m_fx->controle<TEditMaiusculo>("txtTitulo")->setText(QStringLiteral("NOVO TÍTULO"));
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_grava->click();

    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Este registro foi excluído por outra janela ou estação.")});
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_tb")), 0);
    QCOMPARE(Obras::contador(db, QStringLiteral("id_obra")), contador);
    QVERIFY(janelasTitulares().isEmpty());
    // The window stays in Alteracao with the typed title kept, so nothing entered is lost.
    QCOMPARE(m_fx->controle<TfraIAEC>("fraDadosObra")->operacao(), Operacao::Alteracao);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtTitulo")->text(), QStringLiteral("NOVO TÍTULO"));
    // Nothing stored to go back to: cancelling closes the window.
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_cancela->click();
    // With no stored row to show again, cancel closes and deletes the window.
    QTRY_VERIFY(!m_janela);
}

void FrmDadosObraTest::excluirObraQueSumiu()
{
    const QSqlDatabase db = m_fx->db();
    const int id = Obras::obra(db, QStringLiteral("SUMIRÁ"));
    // A holder row left behind when the work row went: the delete must not touch it either.
    Obras::obraTitular(db, id, Obras::autor(db, QStringLiteral("AUTOR")),
                       Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100), 100);
    abre(id);
    // Cancel ends the Alteracao before the row is removed behind the window's back.
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_cancela->click();
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_obra_tb WHERE id_obra = :id"), {{QStringLiteral(":id"), id}});
    m_fx->dialogs().answerNext(true);
    m_fx->controle<TfraIAEC>("fraDadosObra")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Confirma Exclusão ?"),
                          QStringLiteral("Este registro foi excluído por outra janela ou estação.")}));
    // The single holder row is still stored.
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_titular_tb")), 1);
}

QTEST_MAIN(FrmDadosObraTest)
#include "FrmDadosObraTest.moc"
