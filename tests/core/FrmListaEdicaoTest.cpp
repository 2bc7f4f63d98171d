/*
 * Drives a demo list-and-edit window through its new, alter, save, cancel and delete buttons,
 * checking both the widgets and the stored rows. init builds a fresh fixture with a fixed clock
 * and creates the tables, and cleanup destroys it, so no test sees another's rows. abre opens the
 * window; insere then adds a row through the same buttons a user presses, and linhaDoBanco reads a
 * stored row back by name. habilitados reduces the frame's five edit buttons to a string, which is
 * compared with the browsing and editing sets.
 */
#include "DemoRegistro.h"
#include "FixtureJanela.h"
#include "core/DateEditGMA.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Lists the enabled buttons in a fixed order, joined by single spaces. The result is empty when
// none is enabled.
QString habilitados(const TfraIAEC* f)
{
    QStringList nomes;
    for (QToolButton* b :
         {f->cmd_cad_novo, f->cmd_cad_exclui, f->cmd_cad_altera, f->cmd_cad_grava, f->cmd_cad_cancela}) {
        if (b->isEnabled())
            nomes << b->objectName();
    }
    return nomes.join(u' ');
}

// The buttons enabled while browsing rows, then the pair enabled while an insert or alteration is
// pending.
const QString emNavegacao = QStringLiteral("cmd_cad_novo cmd_cad_exclui cmd_cad_altera");
const QString emEdicao = QStringLiteral("cmd_cad_grava cmd_cad_cancela");

} // namespace

class FrmListaEdicaoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cicloCompleto();
    void gravacaoRecusadaPeloBanco();
    void exclusaoRecusada();
    void linhaProtegida();
    void consulta();

private:
    TfrmDemo* abre();
    void insere(const QString& nome, const QString& data = {});
    QVariantList linhaDoBanco(const QString& nome);

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmDemo> m_janela;
};

void FrmListaEdicaoTest::init()
{
    // The clock is pinned so that the inclusion and alteration stamps compared later are
    // predictable.
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{QDateTime(QDate(2025, 6, 10), QTime(9, 30))});
    TDmDemo::criaTabelas(m_fx->db());
    // Waits for activation so that later clicks and focus checks reach an active window.
    QApplication::setActiveWindow(&m_fx->area());
    QVERIFY(QTest::qWaitForWindowActive(&m_fx->area()));
}

void FrmListaEdicaoTest::cleanup()
{
    m_fx.reset();
}

TfrmDemo* FrmListaEdicaoTest::abre()
{
    // insere and linhaDoBanco's callers work on this stored pointer, so abre must run before them.
    m_janela = m_fx->abre(new TfrmDemo(m_fx->db()));
    return m_janela;
}

void FrmListaEdicaoTest::insere(const QString& nome, const QString& data)
{
    // Goes through new and save just as a user would. Validation and database errors still show as
    // dialogs, which the caller checks.
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    controle<TEditMaiusculo>(m_janela, QStringLiteral("txtNome"))->setText(nome);
    controle<TDateEditGMA>(m_janela, QStringLiteral("txtNascimento"))->setText(data);
    m_janela->fraIAEC1()->cmd_cad_grava->click();
}

QVariantList FrmListaEdicaoTest::linhaDoBanco(const QString& nome)
{
    // Values come back in SELECT order: id, birth date, active flag, user, inclusion stamp,
    // alteration stamp. An unknown name gives an empty list.
    QSqlQuery q = Sql::run(m_fx->db(),
                           QStringLiteral("SELECT id_demo, dt_nascimento, is_ativo, usuario, dt_inclusao, dt_alteracao "
                                          "FROM DEMO_registro_tb WHERE nome = :nome"),
                           {{QStringLiteral(":nome"), nome}});
    if (!q.next())
        return {};
    QVariantList valores;
    for (int i = 0; i < 6; ++i)
        valores << q.value(i);
    return valores;
}

void FrmListaEdicaoTest::cicloCompleto()
{
    TfrmDemo* janela = abre();
    TfraIAEC* fra = janela->fraIAEC1();
    QTableView* grade = janela->grade();
    QCOMPARE(grade->objectName(), QStringLiteral("DbgDemo"));
    // Before any operation, the input panel is locked and the grid is usable.
    QVERIFY(!janela->painel()->isEnabled());
    QVERIFY(grade->isEnabled());

    // Alter on an empty list.
    fra->cmd_cad_altera->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
    QCOMPARE(m_fx->dialogs().shown().last().caption, janela->windowTitle());
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Information);
    // The message is captioned with the window title, and the frame stays with no operation
    // pending.
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    m_fx->dialogs().clear();

    // Insert: inputs emptied and enabled, grid locked, focus on the first input.
    fra->cmd_cad_novo->click();
    QVERIFY(janela->painel()->isEnabled());
    QVERIFY(!grade->isEnabled());
    // A new row starts with the active box checked.
    QVERIFY(controle<QCheckBox>(janela, QStringLiteral("ckbAtivo"))->isChecked());
    QCOMPARE(janela->focusWidget(), controle<TEditMaiusculo>(janela, QStringLiteral("txtNome")));

    // A failed validation keeps the frame editing.
    fra->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Nome obrigatório !")});
    QCOMPARE(fra->operacao(), Operacao::Inclusao);
    QCOMPARE(habilitados(fra), emEdicao);
    m_fx->dialogs().clear();

    controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->setText(QStringLiteral("MARIA"));
    controle<TDateEditGMA>(janela, QStringLiteral("txtNascimento"))->setText(QStringLiteral("05/03/1980"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    QCOMPARE(habilitados(fra), emNavegacao);
    QVERIFY(!janela->painel()->isEnabled());
    const QVariantList incluida = linhaDoBanco(QStringLiteral("MARIA"));
    // mid(1, 4) skips the id. The date typed as day/month/year is stored as year-month-day, active
    // as -1, followed by the current user and the fixed clock time.
    QCOMPARE(incluida.mid(1, 4), (QVariantList{QStringLiteral("1980-03-05"), -1, QStringLiteral("ana"),
                                               QStringLiteral("2025-06-10 09:30:00")}));
    QVERIFY(incluida.value(5).isNull());

    insere(QStringLiteral("ANTONIO"));
    insere(QStringLiteral("ÁUREA"));
    // The grid lists rows by name, not in insert order.
    QCOMPARE(coluna(grade, 0),
             (QStringList{QStringLiteral("ANTONIO"), QStringLiteral("ÁUREA"), QStringLiteral("MARIA")}));
    // The row just saved is the current one, and its data shows in the inputs.
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("ÁUREA"));
    QCOMPARE(grade->currentIndex().row(), 1);

    // Moving through the grid shows each row.
    grade->setCurrentIndex(grade->model()->index(2, 0));
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("MARIA"));
    QCOMPARE(controle<TDateEditGMA>(janela, QStringLiteral("txtNascimento"))->displayText(),
             QStringLiteral("05/03/1980"));

    // Alter through a double click; the row keeps its place after the save.
    const QPoint celula = grade->visualRect(grade->currentIndex()).center();
    // A double click on the current cell starts an alteration.
    QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QCOMPARE(fra->operacao(), Operacao::Alteracao);
    controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->setText(QStringLiteral("MARIA JOSÉ"));
    controle<QCheckBox>(janela, QStringLiteral("ckbAtivo"))->setChecked(false);
    fra->cmd_cad_grava->click();
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    const QVariantList alterada = linhaDoBanco(QStringLiteral("MARIA JOSÉ"));
    // An unchecked active box is stored as 0, and the alteration stamp now holds the fixed time.
    // The grid shows the flag as text in column 2.
    QCOMPARE(alterada.value(2), QVariant(0));
    QCOMPARE(alterada.value(5), QVariant(QStringLiteral("2025-06-10 09:30:00")));
    QCOMPARE(grade->model()->index(grade->currentIndex().row(), 2).data().toString(), QStringLiteral("NÃO"));
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("MARIA JOSÉ"));

    // Cancel throws the typed text away and shows the stored row again.
    fra->cmd_cad_altera->click();
    controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->setText(QStringLiteral("OUTRO"));
    fra->cmd_cad_cancela->click();
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("MARIA JOSÉ"));
    // Nothing is written for the cancelled text.
    QVERIFY(linhaDoBanco(QStringLiteral("OUTRO")).isEmpty());

    // Delete: "No" keeps the row, "Yes" removes it.
    grade->setCurrentIndex(grade->model()->index(0, 0));
    // answerNext sets the reply to the next question. The first delete is declined, so all three
    // rows remain.
    m_fx->dialogs().answerNext(false);
    fra->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(coluna(grade, 0).size(), 3);
    m_fx->dialogs().answerNext(true);
    fra->cmd_cad_exclui->click();
    QCOMPARE(coluna(grade, 0), (QStringList{QStringLiteral("ÁUREA"), QStringLiteral("MARIA JOSÉ")}));
    QVERIFY(linhaDoBanco(QStringLiteral("ANTONIO")).isEmpty());
    // After the delete, the next row becomes current and fills the inputs.
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("ÁUREA"));
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
}

void FrmListaEdicaoTest::gravacaoRecusadaPeloBanco()
{
    TfrmDemo* janela = abre();
    TfraIAEC* fra = janela->fraIAEC1();
    insere(QStringLiteral("JOSÉ"));
    insere(QStringLiteral("PEDRO"));

    // The name is unique: changing PEDRO into JOSÉ is refused by the database.
    janela->grade()->setCurrentIndex(janela->grade()->model()->index(1, 0));
    fra->cmd_cad_altera->click();
    controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->setText(QStringLiteral("JOSÉ"));
    fra->cmd_cad_grava->click();
    // Two dialogs appear: first the database's own text, which mentions the UNIQUE constraint,
    // then the common warning. The frame stays in alteration with the typed text kept, so the user
    // can correct it.
    QCOMPARE(m_fx->dialogs().shown().size(), 2);
    QVERIFY(m_fx->dialogs().shown().first().text.contains(QStringLiteral("UNIQUE")));
    QCOMPARE(m_fx->dialogs().shown().last().text, QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    QCOMPARE(m_fx->dialogs().shown().last().caption, janela->windowTitle());
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(fra->operacao(), Operacao::Alteracao);
    QCOMPARE(habilitados(fra), emEdicao);
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("JOSÉ"));

    // Corrected, the save goes to the row being altered.
    controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->setText(QStringLiteral("PEDRO PAULO"));
    fra->cmd_cad_grava->click();
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    QCOMPARE(coluna(janela->grade(), 0), (QStringList{QStringLiteral("JOSÉ"), QStringLiteral("PEDRO PAULO")}));

    // A window may show only the common message.
    m_fx->dialogs().clear();
    // With database errors hidden, only the common message appears and the insert stays pending.
    // Cancel then shows the current row again.
    janela->setMostraErroBanco(false);
    insere(QStringLiteral("JOSÉ"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    QCOMPARE(fra->operacao(), Operacao::Inclusao);
    fra->cmd_cad_cancela->click();
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("PEDRO PAULO"));
}

void FrmListaEdicaoTest::exclusaoRecusada()
{
    TfrmDemo* janela = abre();
    insere(QStringLiteral("USADO"));
    // Gives the inserted row a dependent row in DEMO_uso_tb; the test expects this to make its
    // delete fail.
    Sql::run(m_fx->db(),
             QStringLiteral("INSERT INTO DEMO_uso_tb (id_uso, id_demo) SELECT 1, id_demo FROM DEMO_registro_tb"));

    m_fx->dialogs().answerNext(true);
    // With the Delete key enabled, pressing it on the focused grid asks for confirmation just like
    // the button. The confirmed delete then fails with an error dialog, and the row stays.
    janela->setTeclaDeleteExclui(true);
    janela->grade()->setFocus();
    QTest::keyClick(janela->grade(), Qt::Key_Delete);
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"),
                                                   QStringLiteral("O registro não pode ser excluído !")}));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Error);
    QCOMPARE(coluna(janela->grade(), 0), QStringList{QStringLiteral("USADO")});
    QCOMPARE(janela->fraIAEC1()->operacao(), Operacao::Nenhuma);
}

void FrmListaEdicaoTest::linhaProtegida()
{
    TfrmDemo* janela = abre();
    insere(QStringLiteral("DO ESCRITORIO"));
    insere(QStringLiteral("DO USUARIO"));
    Sql::run(m_fx->db(), QStringLiteral("UPDATE DEMO_registro_tb SET usuario = :usuario WHERE nome = :nome"),
             {{QStringLiteral(":usuario"), QStringLiteral(" KEMO ")},
              {QStringLiteral(":nome"), QStringLiteral("DO ESCRITORIO")}});
    // The first row's user column now holds a space-padded value, and linhaDoEscritorio is set as
    // the protection rule. MostraDados reloads, so the grid and buttons see the change.
    janela->setLinhaProtegida(&TfrmListaEdicao::linhaDoEscritorio);
    janela->MostraDados();
    TfraIAEC* fra = janela->fraIAEC1();

    janela->grade()->setCurrentIndex(janela->grade()->model()->index(0, 0));
    // On the protected row, only the new button stays enabled.
    QCOMPARE(habilitados(fra), QStringLiteral("cmd_cad_novo"));
    // Reached anyway, the callbacks refuse.
    QVERIFY(!fra->onFormAltera());
    fra->onFormDeleta();
    // Each refusal has its own message, and both rows survive.
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("O registro não pode ser alterado !"),
                                                   QStringLiteral("O registro não pode ser excluído !")}));
    QCOMPARE(coluna(janela->grade(), 0).size(), 2);

    janela->grade()->setCurrentIndex(janela->grade()->model()->index(1, 0));
    QCOMPARE(habilitados(fra), emNavegacao);
    // After an edit ends on a protected row, the rule holds again.
    fra->cmd_cad_novo->click();
    fra->cmd_cad_cancela->click();
    // Cancelling an insert re-applies the rule for the current row. An ordinary row gets full
    // browsing; the protected one gets only the new button.
    QCOMPARE(habilitados(fra), emNavegacao);
    janela->grade()->setCurrentIndex(janela->grade()->model()->index(0, 0));
    fra->cmd_cad_novo->click();
    fra->cmd_cad_cancela->click();
    QCOMPARE(habilitados(fra), QStringLiteral("cmd_cad_novo"));
}

void FrmListaEdicaoTest::consulta()
{
    TfrmDemo* janela = abre();
    insere(QStringLiteral("UM"));
    insere(QStringLiteral("DOIS"));
    janela->setConsulta(true);
    // In read-only mode, none of the five edit buttons is enabled on any row, and the panel stays
    // locked; only the close button works.
    QCOMPARE(habilitados(janela->fraIAEC1()), QString());
    janela->grade()->setCurrentIndex(janela->grade()->model()->index(1, 0));
    QCOMPARE(habilitados(janela->fraIAEC1()), QString());
    // Row 1 shows the first inserted name because the grid sorts by name, putting DOIS before UM.
    QCOMPARE(controle<TEditMaiusculo>(janela, QStringLiteral("txtNome"))->text(), QStringLiteral("UM"));
    QVERIFY(!janela->painel()->isEnabled());
    QVERIFY(janela->fraIAEC1()->btnFecharForm->isEnabled());
}

QTEST_MAIN(FrmListaEdicaoTest)
#include "FrmListaEdicaoTest.moc"
