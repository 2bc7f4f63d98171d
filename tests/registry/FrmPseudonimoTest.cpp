#include "registry/FrmPseudonimo.h"

#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmPseudonimoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listaOrdenadaComPrincipal();
    void primeiroSemPrincipalImpedeFechar();
    void segundoPrincipalRecusado();
    void principalRenomeadoSemDesmarcar();
    void validacaoMostraAsDuasMensagens();
    void exclusaoDoPrincipalImpedeFechar();
    void gravacaoRecusadaPeloBanco();
    void alterarListaVazia();

private:
    TfrmPseudonimo* abre();
    void grava(const QString& nome, bool principal, QChar operacao = u'I');
    QStringList coluna(int c) const;
    int principais() const;

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    QPointer<TfrmPseudonimo> m_janela;
    int m_titular = 0;
};

void FrmPseudonimoTest::initTestCase()
{
    RegionalFormats::aplicar();
    Clock::setFixed(QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmPseudonimoTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}}, &m_titular);
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(900, 700);
    m_area->show();
}

void FrmPseudonimoTest::cleanup()
{
    // Whatever the test left, the window goes with the area.
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

TfrmPseudonimo* FrmPseudonimoTest::abre()
{
    m_janela = criaPseudonimo({}, m_titular);
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

void FrmPseudonimoTest::grava(const QString& nome, bool principal, QChar operacao)
{
    TfraIAEC* fra = m_janela->fraIAEC1();
    (operacao == u'I' ? fra->cmd_cad_novo : fra->cmd_cad_altera)->click();
    m_janela->txtPseudonimo->setText(nome);
    m_janela->ckbPrincipal->setChecked(principal);
    fra->cmd_cad_grava->click();
}

QStringList FrmPseudonimoTest::coluna(int c) const
{
    QStringList valores;
    const QAbstractItemModel* modelo = m_janela->grade()->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        valores << modelo->index(i, c).data().toString();
    return valores;
}

int FrmPseudonimoTest::principais() const
{
    return Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_titular_pseudonimo_tb"),
                           QStringLiteral("is_principal = 1 AND id_titular = :t"), {{QStringLiteral(":t"), m_titular}});
}

void FrmPseudonimoTest::listaOrdenadaComPrincipal()
{
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("ZECA"), false);
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("ÁLVARO"), true);
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("BETO"), false);
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Pseudônimos do Titular"));
    QCOMPARE(m_janela->grade()->objectName(), QStringLiteral("DbgPseudonimo"));
    QCOMPARE(coluna(0), (QStringList{QStringLiteral("ÁLVARO"), QStringLiteral("BETO"), QStringLiteral("ZECA")}));
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("NÃO")}));
    QCOMPARE(m_janela->txtPseudonimo->text(), QStringLiteral("ÁLVARO"));
    QVERIFY(m_janela->ckbPrincipal->isChecked());
    QVERIFY(!m_janela->painel()->isEnabled());
}

void FrmPseudonimoTest::primeiroSemPrincipalImpedeFechar()
{
    abre();
    grava(QStringLiteral("D'ÁVILA"), false);
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(coluna(0), QStringList{QStringLiteral("D'ÁVILA")});

    QVERIFY(!m_janela->close());
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("É obrigatório definir o pseudônimo principal !")});
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QVERIFY(m_janela);

    grava(QStringLiteral("D'ÁVILA"), true, u'A');
    QCOMPARE(principais(), 1);
    QVERIFY(m_janela->close());
}

void FrmPseudonimoTest::segundoPrincipalRecusado()
{
    abre();
    grava(QStringLiteral("PRIMEIRO"), true);
    grava(QStringLiteral("SEGUNDO"), true);
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Já existe pseudônimo definido como principal !")});
    QCOMPARE(m_janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
    QCOMPARE(m_janela->focusWidget(), m_janela->ckbPrincipal);
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    m_dialogs->clear();

    // Unmark the first, then the second may be marked.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(0, 0));
    grava(QStringLiteral("PRIMEIRO"), false, u'A');
    grava(QStringLiteral("SEGUNDO"), true);
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("NÃO"), QStringLiteral("SIM")}));
    QCOMPARE(principais(), 1);
}

void FrmPseudonimoTest::principalRenomeadoSemDesmarcar()
{
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("ANTIGO"), true);
    abre();
    // The principal row does not count against itself.
    grava(QStringLiteral("NOVO"), true, u'A');
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(coluna(0), QStringList{QStringLiteral("NOVO")});
    QCOMPARE(principais(), 1);
    QCOMPARE(Sql::value(m_banco->db(), QStringLiteral("SELECT dt_alteracao FROM ISRC_titular_pseudonimo_tb")),
             QVariant(QStringLiteral("2026-04-05 06:07:08")));
}

void FrmPseudonimoTest::validacaoMostraAsDuasMensagens()
{
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("CHEFE"), true);
    abre();
    grava(QStringLiteral("   "), true);
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Pseudonimo obrigatório !"),
                                              QStringLiteral("Já existe pseudônimo definido como principal !")}));
    QCOMPARE(m_janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
}

void FrmPseudonimoTest::exclusaoDoPrincipalImpedeFechar()
{
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("A PRINCIPAL"), true);
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("B OUTRO"), false);
    abre();
    m_dialogs->answerNext(true);
    m_janela->fraIAEC1()->cmd_cad_exclui->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(coluna(0), QStringList{QStringLiteral("B OUTRO")});
    QVERIFY(!m_janela->close());
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("É obrigatório definir o pseudônimo principal !"));

    // Without any pseudonym the holder may go without a principal.
    m_dialogs->answerNext(true);
    m_janela->fraIAEC1()->cmd_cad_exclui->click();
    QVERIFY(coluna(0).isEmpty());
    QVERIFY(m_janela->close());
}

void FrmPseudonimoTest::gravacaoRecusadaPeloBanco()
{
    abre();
    // A row added behind the window's back shows after the refused save.
    Cadastro::pseudonimo(m_banco->db(), m_titular, QStringLiteral("DE FORA"), true);
    Sql::run(m_banco->db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_titular_pseudonimo_tb"
                                           " BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END"));
    grava(QStringLiteral("NOVO"), false);
    QCOMPARE(m_dialogs->shown().size(), 2);
    QVERIFY(m_dialogs->shown().at(0).text.contains(QStringLiteral("gravação recusada")));
    QCOMPARE(m_dialogs->shown().at(1).text, QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    QCOMPARE(m_dialogs->shown().at(1).caption, m_janela->windowTitle());
    QCOMPARE(m_janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
    QCOMPARE(m_janela->txtPseudonimo->text(), QStringLiteral("NOVO"));
    QCOMPARE(coluna(0), QStringList{QStringLiteral("DE FORA")});
}

void FrmPseudonimoTest::alterarListaVazia()
{
    abre();
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Pseudônimos do Titular"));
    QCOMPARE(m_janela->fraIAEC1()->p_TpOpr(), QChar(u'C'));
    QVERIFY(m_janela->close());
}

QTEST_MAIN(FrmPseudonimoTest)
#include "FrmPseudonimoTest.moc"
