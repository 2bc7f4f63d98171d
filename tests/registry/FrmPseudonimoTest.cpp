/*
 * Tests the pseudonym list-and-edit window for one holder, whom init seeds fresh for each test.
 * The grava helper drives the toolbar in the order the window expects: new or alter, then fill the
 * name and the principal flag, then save. The tests pin the rule that a holder with any pseudonym
 * needs exactly one principal, checked on save and on close. They also cover list order,
 * validation messages, a save the database refuses, alter on an empty list and an untouched save
 * that keeps the stored text.
 */
#include "registry/FrmPseudonimo.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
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
    void gravarSemMudarNadaMantemOGravado();

private:
    TfrmPseudonimo* abre();
    void grava(const QString& nome, bool principal, Operacao operacao = Operacao::Inclusao);
    // The leading :: reaches the free coluna function, which this member's name hides.
    QStringList coluna(int c) const { return ::coluna(grade(), c); }
    int principais() const;
    TfraIAEC* fra() const { return m_fx->controle<TfraIAEC>("fraIAEC1"); }
    QTableView* grade() const { return m_fx->controle<QTableView>("DbgPseudonimo"); }
    QSqlDatabase db() const { return m_fx->db(); }
    ScriptedDialogs& dialogs() const { return m_fx->dialogs(); }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmPseudonimo> m_janela;
    // Filled through the out-parameter of Cadastro::pessoa.
    int m_titular = 0;
};

void FrmPseudonimoTest::init()
{
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}}, &m_titular);
}

void FrmPseudonimoTest::cleanup()
{
    // Whatever the test left, the window goes with the area.
    m_fx.reset();
}

TfrmPseudonimo* FrmPseudonimoTest::abre()
{
    m_janela = m_fx->abre(criaPseudonimo({}, m_titular));
    return m_janela;
}

// Alter acts on the grid's current row, so callers make the intended row current first whenever it
// is not the first one.
void FrmPseudonimoTest::grava(const QString& nome, bool principal, Operacao operacao)
{
    (operacao == Operacao::Inclusao ? fra()->cmd_cad_novo : fra()->cmd_cad_altera)->click();
    m_fx->controle<TEditMaiusculo>("txtPseudonimo")->setText(nome);
    // The flag is set on every call, even when unchanged, so each call states the value it wants.
    m_fx->controle<QCheckBox>("ckbPrincipal")->setChecked(principal);
    fra()->cmd_cad_grava->click();
}

int FrmPseudonimoTest::principais() const
{
    // Counts this holder's principal rows straight from the table, so it checks what was stored
    // rather than what the grid shows.
    return Cadastro::conta(db(), QStringLiteral("ISRC_titular_pseudonimo_tb"),
                           QStringLiteral("is_principal = 1 AND id_titular = :t"), {{QStringLiteral(":t"), m_titular}});
}

void FrmPseudonimoTest::listaOrdenadaComPrincipal()
{
    // Inserted out of order, with the principal in the middle, to show that the grid sorts by
    // name.
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ZECA"), false);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ÁLVARO"), true);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("BETO"), false);
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Pseudônimos do Titular"));
    QCOMPARE(grade()->objectName(), QStringLiteral("DbgPseudonimo"));
    // Names sort with the accented ÁLVARO first, and the principal column reads SIM or NÃO.
    QCOMPARE(coluna(0), (QStringList{QStringLiteral("ÁLVARO"), QStringLiteral("BETO"), QStringLiteral("ZECA")}));
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO"), QStringLiteral("NÃO")}));
    // The form shows the first row, and its data panel stays disabled until an insert or an alter
    // starts.
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtPseudonimo")->text(), QStringLiteral("ÁLVARO"));
    QVERIFY(m_fx->controle<QCheckBox>("ckbPrincipal")->isChecked());
    QVERIFY(!m_fx->controle<QWidget>("pnlDados")->isEnabled());
}

void FrmPseudonimoTest::primeiroSemPrincipalImpedeFechar()
{
    abre();
    // A first pseudonym saved without a principal is accepted; the rule is enforced only when
    // closing.
    grava(QStringLiteral("D'ÁVILA"), false);
    QCOMPARE(dialogs().texts(), QStringList());
    QCOMPARE(coluna(0), QStringList{QStringLiteral("D'ÁVILA")});

    // Close is refused with a warning and the window survives, so the guarded pointer stays set.
    QVERIFY(!m_janela->close());
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("É obrigatório definir o pseudônimo principal !")});
    QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QVERIFY(m_janela);

    // Marking the only row as principal through alter lets the window close.
    grava(QStringLiteral("D'ÁVILA"), true, Operacao::Alteracao);
    QCOMPARE(principais(), 1);
    QVERIFY(m_janela->close());
}

void FrmPseudonimoTest::segundoPrincipalRecusado()
{
    abre();
    grava(QStringLiteral("PRIMEIRO"), true);
    // A second principal is refused; the toolbar stays in insert mode, with focus on the checkbox.
    grava(QStringLiteral("SEGUNDO"), true);
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Já existe pseudônimo definido como principal !")});
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QCheckBox>("ckbPrincipal"));
    // Cancel ends the refused insert before the next steps.
    fra()->cmd_cad_cancela->click();
    dialogs().clear();

    // Unmark the first, then the second may be marked.
    grade()->setCurrentIndex(grade()->model()->index(0, 0));
    grava(QStringLiteral("PRIMEIRO"), false, Operacao::Alteracao);
    grava(QStringLiteral("SEGUNDO"), true);
    QCOMPARE(dialogs().texts(), QStringList());
    // Rows sort as PRIMEIRO then SEGUNDO, and only the second is marked.
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("NÃO"), QStringLiteral("SIM")}));
    QCOMPARE(principais(), 1);
}

void FrmPseudonimoTest::principalRenomeadoSemDesmarcar()
{
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("ANTIGO"), true);
    abre();
    // The principal row does not count against itself.
    grava(QStringLiteral("NOVO"), true, Operacao::Alteracao);
    QCOMPARE(dialogs().texts(), QStringList());
    QCOMPARE(coluna(0), QStringList{QStringLiteral("NOVO")});
    QCOMPARE(principais(), 1);
    // The alteration time is written on save and compared with a fixed expected value.
    QCOMPARE(Sql::value(db(), QStringLiteral("SELECT dt_alteracao FROM ISRC_titular_pseudonimo_tb")),
             QVariant(QStringLiteral("2026-04-05 06:07:08")));
}

void FrmPseudonimoTest::validacaoMostraAsDuasMensagens()
{
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("CHEFE"), true);
    abre();
    // A blank name and a second principal together: both messages appear, the name message first,
    // and the save stops in insert mode.
    grava(QStringLiteral("   "), true);
    QCOMPARE(dialogs().texts(), (QStringList{QStringLiteral("Pseudonimo obrigatório !"),
                                             QStringLiteral("Já existe pseudônimo definido como principal !")}));
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
}

void FrmPseudonimoTest::exclusaoDoPrincipalImpedeFechar()
{
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("A PRINCIPAL"), true);
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("B OUTRO"), false);
    abre();
    // Confirms the delete prompt in advance.
    dialogs().answerNext(true);
    fra()->cmd_cad_exclui->click();
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(coluna(0), QStringList{QStringLiteral("B OUTRO")});
    // The principal is gone but another pseudonym remains, so close is refused.
    QVERIFY(!m_janela->close());
    QCOMPARE(dialogs().lastText(), QStringLiteral("É obrigatório definir o pseudônimo principal !"));

    // Without any pseudonym the holder may go without a principal.
    dialogs().answerNext(true);
    fra()->cmd_cad_exclui->click();
    QVERIFY(coluna(0).isEmpty());
    QVERIFY(m_janela->close());
}

void FrmPseudonimoTest::gravacaoRecusadaPeloBanco()
{
    abre();
    // A row added behind the window's back shows after the refused save.
    Cadastro::pseudonimo(db(), m_titular, QStringLiteral("DE FORA"), true);
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_titular_pseudonimo_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'gravação recusada'); END"));
    grava(QStringLiteral("NOVO"), false);
    // Two dialogs: the database's own error text first, then the generic message captioned with
    // the window title.
    QCOMPARE(dialogs().shown().size(), 2);
    QVERIFY(dialogs().shown().at(0).text.contains(QStringLiteral("gravação recusada")));
    QCOMPARE(dialogs().shown().at(1).text, QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !"));
    QCOMPARE(dialogs().shown().at(1).caption, m_janela->windowTitle());
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
    // The typed name and insert mode survive the refusal.
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtPseudonimo")->text(), QStringLiteral("NOVO"));
    QCOMPARE(coluna(0), QStringList{QStringLiteral("DE FORA")});
}

void FrmPseudonimoTest::alterarListaVazia()
{
    abre();
    fra()->cmd_cad_altera->click();
    // Alter on an empty list shows a message and leaves the toolbar with no operation, so close
    // still succeeds.
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
    QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Pseudônimos do Titular"));
    QCOMPARE(fra()->operacao(), Operacao::Nenhuma);
    QVERIFY(m_janela->close());
}

// Opening a pseudonym and saving it untouched writes back what was stored.
void FrmPseudonimoTest::gravarSemMudarNadaMantemOGravado()
{
    // Mixed case and longer than the edit box: a save without edits must keep it exactly as
    // stored.
    const QString nome = QStringLiteral("Zé da Viola, o violeiro de nome mais comprido que a caixa");
    Cadastro::pseudonimo(db(), m_titular, nome, true);
    abre();
    fra()->cmd_cad_altera->click();
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    // The table holds only this row, so the query needs no filter.
    QCOMPARE(Sql::value(db(), QStringLiteral("SELECT pseudonimo FROM ISRC_titular_pseudonimo_tb")), QVariant(nome));
}

QTEST_MAIN(FrmPseudonimoTest)
#include "FrmPseudonimoTest.moc"
