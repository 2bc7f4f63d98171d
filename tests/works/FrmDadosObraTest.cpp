#include "works/FrmDadosObra.h"

#include "Cadastro.h"
#include "Captura.h"
#include "Obras.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "works/FrmObraTitular.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmDadosObraTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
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

private:
    TfrmDadosObra* abre(int idObra);
    QList<TfrmObraTitular*> janelasTitulares() const;

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    QPointer<TfrmDadosObra> m_janela;
    int m_genero = 0;
};

void FrmDadosObraTest::initTestCase()
{
    RegionalFormats::aplicar();
    Clock::setFixed(QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmDadosObraTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    Obras::genero(m_banco->db(), QStringLiteral("SAMBA"));
    m_genero = Obras::genero(m_banco->db(), QStringLiteral("FORRÓ"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1100, 800);
    m_area->show();
}

void FrmDadosObraTest::cleanup()
{
    TfrmDadosObra::registraDadosIAG({});
    for (QMdiSubWindow* janela : m_area->subWindowList())
        delete janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

TfrmDadosObra* FrmDadosObraTest::abre(int idObra)
{
    m_janela = new TfrmDadosObra;
    m_janela->iId_Obra = idObra;
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

QList<TfrmObraTitular*> FrmDadosObraTest::janelasTitulares() const
{
    QList<TfrmObraTitular*> janelas;
    for (QMdiSubWindow* janela : m_area->subWindowList())
        if (auto* t = qobject_cast<TfrmObraTitular*>(janela))
            janelas << t;
    return janelas;
}

void FrmDadosObraTest::novaObraGravadaAbreTitulares()
{
    Obras::obra(m_banco->db(), QStringLiteral("ANTERIOR"));
    abre(0);
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Dados da Obra"));
    QCOMPARE(m_janela->fraDadosObra->p_TpOpr(), QChar(u'I'));
    QCOMPARE(m_janela->cbxUsaIAG->currentText(), QStringLiteral("NÃO"));
    QVERIFY(!m_janela->btnTitulares->isEnabled());
    m_janela->txtTitulo->setText(QStringLiteral("água de beber"));
    m_janela->cbxGenero->setChave(m_genero);
    m_janela->ckbEstrangeiro->setChecked(true);
    capturaJanela(m_janela, QStringLiteral("dados-obra-nova"));
    m_janela->fraDadosObra->cmd_cad_grava->click();

    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QCOMPARE(m_janela->iId_Obra, 2);
    QCOMPARE(m_janela->pnlCodigo->text(), QStringLiteral("102"));
    QCOMPARE(m_janela->fraDadosObra->p_TpOpr(), QChar(u'C'));
    const QSqlDatabase db = m_banco->db();
    QCOMPARE(Sql::value(db, QStringLiteral("SELECT titulo_original || '|' || tip_iag || '|' || is_nacional || '|' ||"
                                           " id_genero || '|' || usuario FROM ISRC_obra_tb WHERE id_obra = 2")),
             QVariant(QStringLiteral("ÁGUA DE BEBER|N|0|%1|ana").arg(m_genero)));
    // The holder window opens at once, and the work window waits for it.
    QCOMPARE(janelasTitulares().size(), 1);
    QCOMPARE(janelasTitulares().first()->iId_Obra, 2);
    QVERIFY(!m_janela->isEnabled());
    janelasTitulares().first()->close();
    QVERIFY(m_janela->isEnabled());
}

void FrmDadosObraTest::cancelarNovaNaoGravaNada()
{
    abre(0);
    QSignalSpy fechada(m_janela.data(), &TfrmDadosObra::fechada);
    m_janela->txtTitulo->setText(QStringLiteral("DESISTO"));
    m_janela->fraDadosObra->cmd_cad_cancela->click();
    QTRY_VERIFY(!m_janela);
    QCOMPARE(fechada.size(), 1);
    QCOMPARE(Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_obra_tb")), 0);
    QCOMPARE(Obras::contador(m_banco->db(), QStringLiteral("id_obra")), 0);
    QCOMPARE(Obras::contador(m_banco->db(), QStringLiteral("cod_obra")), 0);
}

void FrmDadosObraTest::gravacaoRecusadaMantemInclusao()
{
    Sql::run(m_banco->db(), QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON ISRC_obra_tb"
                                           " BEGIN SELECT RAISE(ABORT, 'disco cheio'); END"));
    abre(0);
    m_janela->txtTitulo->setText(QStringLiteral("NOVA"));
    m_janela->fraDadosObra->cmd_cad_grava->click();
    const QStringList textos = m_dialogs->texts();
    QCOMPARE(textos.size(), 2);
    QVERIFY(textos.at(0).contains(QStringLiteral("disco cheio")));
    QCOMPARE(textos.at(1), QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    QCOMPARE(m_dialogs->shown().at(1).caption, QStringLiteral("Dados da Obra"));
    QVERIFY(m_janela->p_bDbErro());
    QCOMPARE(m_janela->iId_Obra, 0);
    QCOMPARE(m_janela->fraDadosObra->p_TpOpr(), QChar(u'I'));
    QCOMPARE(m_janela->txtTitulo->text(), QStringLiteral("NOVA"));
    QCOMPARE(Obras::contador(m_banco->db(), QStringLiteral("id_obra")), 0);
    QVERIFY(janelasTitulares().isEmpty());

    // Once the cause is gone the same typed work is saved as new.
    Sql::run(m_banco->db(), QStringLiteral("DROP TRIGGER falha"));
    m_dialogs->clear();
    m_janela->fraDadosObra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QCOMPARE(m_janela->iId_Obra, 1);
    QCOMPARE(Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_obra_tb")), 1);
}

void FrmDadosObraTest::obraEmUsoNaoEExcluida()
{
    const QSqlDatabase db = m_banco->db();
    const int categoria = Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    const int noFonograma = Obras::obra(db, QStringLiteral("GRAVADA"));
    const int noMedley = Obras::obra(db, QStringLiteral("NO MEDLEY"));
    Obras::obraTitular(db, noFonograma, Obras::autor(db, QStringLiteral("AUTOR")), categoria, 100);
    Obras::fonogramaDaObra(db, noFonograma);
    Obras::medleyComObra(db, noMedley);
    for (const int obra : {noFonograma, noMedley}) {
        abre(obra);
        QCOMPARE(m_janela->fraDadosObra->p_TpOpr(), QChar(u'A'));
        m_janela->fraDadosObra->cmd_cad_cancela->click();
        m_dialogs->answerNext(true);
        m_janela->fraDadosObra->cmd_cad_exclui->click();
        QCOMPARE(m_dialogs->texts(),
                 (QStringList{QStringLiteral("Confirma Exclusão ?"),
                              QStringLiteral("A Obra não pode ser excluída por estar sendo utilizada num Pout-Pourrit"
                                             " e/ou Fonograma!")}));
        QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Error);
        m_dialogs->clear();
        QVERIFY(m_janela);
        QVERIFY(m_janela->isVisible());
        delete m_janela;
    }
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_tb")), 2);
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_titular_tb")), 1);
}

void FrmDadosObraTest::exclusaoLevaTitularesEElementos()
{
    const QSqlDatabase db = m_banco->db();
    const int obra = Obras::obra(db, QStringLiteral("LIVRE"), {{QStringLiteral("tip_iag"), QStringLiteral("T")}});
    Obras::obraTitular(db, obra, Obras::autor(db, QStringLiteral("AUTOR")),
                       Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100), 100);
    Obras::elemento(db, obra, 1);
    abre(obra);
    m_janela->fraDadosObra->cmd_cad_cancela->click();
    m_dialogs->answerNext(true);
    m_janela->fraDadosObra->cmd_cad_exclui->click();
    QCOMPARE(m_dialogs->texts(),
             (QStringList{QStringLiteral("Confirma Exclusão ?"), QStringLiteral("Registro Excluído !")}));
    QTRY_VERIFY(!m_janela);
    for (const char* tabela : {"ISRC_obra_tb", "ISRC_obra_titular_tb", "ISRC_obra_elemento_tb"})
        QCOMPARE(Cadastro::conta(db, QString::fromLatin1(tabela)), 0);
}

void FrmDadosObraTest::naoComElementosRecusado()
{
    const int obra =
        Obras::obra(m_banco->db(), QStringLiteral("COM IAG"), {{QStringLiteral("tip_iag"), QStringLiteral("P")}});
    Obras::elemento(m_banco->db(), obra, 1);
    abre(obra);
    QCOMPARE(m_janela->cbxUsaIAG->currentText(), QStringLiteral("PARCIAL"));
    m_janela->cbxUsaIAG->setCurrentIndex(0);
    m_janela->fraDadosObra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os "
                                                            "elementos antes de indicar que ela não usa IAG.")});
    QCOMPARE(m_janela->cbxUsaIAG->currentText(), QStringLiteral("PARCIAL"));
    QCOMPARE(m_janela->fraDadosObra->p_TpOpr(), QChar(u'A'));
    QCOMPARE(Sql::value(m_banco->db(), QStringLiteral("SELECT tip_iag FROM ISRC_obra_tb")),
             QVariant(QStringLiteral("P")));
}

void FrmDadosObraTest::dadosDaIagSoParaObraGravadaComIag()
{
    const QSqlDatabase db = m_banco->db();
    const int obra = Obras::obra(db, QStringLiteral("SEM IAG"));
    abre(obra);
    // Without the elements window registered the button stays disabled.
    m_janela->cbxUsaIAG->setCurrentIndex(1);
    QVERIFY(!m_janela->btnDadosIAG->isEnabled());
    delete m_janela;

    QList<int> abertas;
    TfrmDadosObra::registraDadosIAG([&](QWidget*, int idObra) {
        abertas << idObra;
        Obras::elemento(db, idObra, int(abertas.size()));
    });
    abre(obra);
    QVERIFY(!m_janela->btnDadosIAG->isEnabled());
    // A choice not yet saved opens nothing: cancelling it must not leave rows on a "NÃO" work.
    m_janela->cbxUsaIAG->setCurrentIndex(2);
    QVERIFY(!m_janela->btnDadosIAG->isEnabled());
    m_janela->fraDadosObra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QCOMPARE(abertas, QList<int>{obra});
    QVERIFY(m_janela->btnDadosIAG->isEnabled());
    m_janela->fraDadosObra->cmd_cad_altera->click();
    // The rows written by the elements window are seen at once.
    m_janela->cbxUsaIAG->setCurrentIndex(0);
    QVERIFY(!m_janela->btnDadosIAG->isEnabled());
    m_janela->fraDadosObra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("A obra possui elementos de IAG cadastrados. Remova os elementos "
                                                   "antes de indicar que ela não usa IAG."));
    QCOMPARE(m_janela->cbxUsaIAG->currentText(), QStringLiteral("TOTAL"));
    QVERIFY(m_janela->btnDadosIAG->isEnabled());
    m_janela->btnDadosIAG->click();
    QCOMPARE(abertas.size(), 2);
}

void FrmDadosObraTest::iswcImpressoEDigito()
{
    abre(0);
    m_janela->txtCodISWC->setFocus();
    m_janela->txtCodISWC->insert(QStringLiteral("t-034.524.680-2"));
    QCOMPARE(m_janela->txtCodISWC->text(), QStringLiteral("T0345246802"));
    QVERIFY(m_janela->lblAvisoISWC->isVisibleTo(m_janela));
    QCOMPARE(m_janela->lblAvisoISWC->text(), QStringLiteral("Dígito verificador do ISWC não confere"));
    m_janela->txtCodISWC->clear();
    QTest::keyClicks(m_janela->txtCodISWC, QStringLiteral("T0345246801"));
    QVERIFY(!m_janela->lblAvisoISWC->isVisibleTo(m_janela));
    // Past 11 characters nothing more is taken; any other text is kept as typed.
    QTest::keyClicks(m_janela->txtCodISWC, QStringLiteral("9"));
    QCOMPARE(m_janela->txtCodISWC->text(), QStringLiteral("T0345246801"));
    m_janela->txtCodISWC->clear();
    QTest::keyClicks(m_janela->txtCodISWC, QStringLiteral("abc-1"));
    QCOMPARE(m_janela->txtCodISWC->text(), QStringLiteral("ABC-1"));
    m_janela->txtTitulo->setText(QStringLiteral("OBRA"));
    m_janela->fraDadosObra->cmd_cad_grava->click();
    QCOMPARE(Sql::value(m_banco->db(), QStringLiteral("SELECT cod_ISWC FROM ISRC_obra_tb")),
             QVariant(QStringLiteral("ABC-1")));
    m_dialogs->clear();
}

QTEST_MAIN(FrmDadosObraTest)
#include "FrmDadosObraTest.moc"
