/*
 * Tests the society registry window over three seeded rows: an office row under the 'KEMO ' login
 * (with its trailing space), a row of the user the fixture runs as, and a deleted row. Each test
 * drives the window through the fraIAEC1 edit frame and the DbgSociedade grid. It then reads the
 * stored row back through linha, which joins four columns with '|' so that one string comparison
 * covers the whole row. Each test calls abre itself, after any extra database changes, so the
 * window loads the rows as they stand. The tests cover office rows refusing alter and delete, user
 * rows being altered and deleted, inclusion, required fields, and an untouched save keeping what
 * was stored.
 */
#include "reference/FrmSociedade.h"

#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"

#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmSociedadeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void linhaDoEscritorioNaoMuda();
    void linhaDoUsuarioAlteradaEExcluida();
    void inclusao();
    void validacao_data();
    void validacao();
    void gravarSemMudarNadaMantemOGravado();

private:
    // Kept apart from init so a test can change rows before the window loads them.
    void abre();
    // Scans column 0 for an exact match; when nothing matches the selection is left as it was, and
    // with duplicates the last match stays current.
    void seleciona(const QString& sigla);
    QString linha(int id);
    TfraIAEC* fra() const { return m_fx->controle<TfraIAEC>("fraIAEC1"); }
    QTableView* grade() const { return m_fx->controle<QTableView>("DbgSociedade"); }

    std::unique_ptr<FixtureJanela> m_fx;
    // QPointer becomes null if the window is destroyed, so it never dangles after the fixture is
    // reset.
    QPointer<TfrmSociedade> m_janela;
};

void FrmSociedadeTest::init()
{
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    // ind_nacional -1 marks a national society and shows as a checked box; is_deleted -1 hides row
    // 3, which is why the grid lists 2 rows.
    Sql::run(m_fx->db(), QStringLiteral("INSERT INTO ISRC_sociedade_tb (id_sociedade, sgl_sociedade, nome,"
                                        " ind_nacional, usuario, is_deleted) VALUES"
                                        " (1, 'UBC', 'UNIÃO BRASILEIRA', -1, 'KEMO ', 0),"
                                        " (2, 'MINHA', 'MINHA SOCIEDADE', 0, 'ana', 0),"
                                        " (3, 'VELHA', 'ANTIGA', 0, 'ana', -1)"));
    // The counter stands at 3, so the next society takes id 4, which inclusao reads back with
    // linha(4).
    Sql::run(m_fx->db(),
             QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES ('id_sociedade', 3)"));
    // Focus checks and key clicks only reach the widgets once the area is the active window, so
    // the test waits for that.
    QApplication::setActiveWindow(&m_fx->area());
    QVERIFY(QTest::qWaitForWindowActive(&m_fx->area()));
}

void FrmSociedadeTest::cleanup()
{
    m_fx.reset();
}

void FrmSociedadeTest::abre()
{
    m_janela = m_fx->abre(new TfrmSociedade());
}

void FrmSociedadeTest::seleciona(const QString& sigla)
{
    const QAbstractItemModel* modelo = grade()->model();
    for (int i = 0; i < modelo->rowCount(); ++i) {
        if (modelo->index(i, 0).data().toString() == sigla)
            grade()->setCurrentIndex(modelo->index(i, 0));
    }
}

QString FrmSociedadeTest::linha(int id)
{
    // The id is bound as a parameter; with no matching row the result is "(nenhuma)", which lets a
    // deletion be checked as a plain string.
    QSqlQuery q = Sql::run(m_fx->db(),
                           QStringLiteral("SELECT sgl_sociedade || '|' || nome || '|' || ind_nacional || '|' || usuario"
                                          " FROM ISRC_sociedade_tb WHERE id_sociedade = :id"),
                           {{QStringLiteral(":id"), id}});
    return q.next() ? q.value(0).toString() : QStringLiteral("(nenhuma)");
}

void FrmSociedadeTest::linhaDoEscritorioNaoMuda()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Sociedades Autorais"));
    QCOMPARE(grade()->model()->rowCount(), 2); // the deleted one is not listed
    seleciona(QStringLiteral("UBC"));
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtNome")->text(), QStringLiteral("UNIÃO BRASILEIRA"));
    QVERIFY(m_fx->controle<QCheckBox>("ckbNacional")->isChecked());
    // An office row leaves only inclusion open.
    QVERIFY(!fra()->cmd_cad_altera->isEnabled());
    QVERIFY(!fra()->cmd_cad_exclui->isEnabled());
    QVERIFY(fra()->cmd_cad_novo->isEnabled());

    // Should the callbacks be reached all the same, they refuse.
    fra()->onFormAltera();
    fra()->onFormDeleta();
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("O registro não pode ser alterado !"),
                                                   QStringLiteral("O registro não pode ser excluído !")}));
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Sociedades Autorais"));
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Error);
    grade()->setFocus();
    // On an office row the Delete key asks nothing, so the dialog count stays at 2 and the row is
    // unchanged, trailing space included.
    QTest::keyClick(grade(), Qt::Key_Delete);
    QCOMPARE(m_fx->dialogs().texts().size(), 2);
    QCOMPARE(linha(1), QStringLiteral("UBC|UNIÃO BRASILEIRA|-1|KEMO "));

    // Moving to a user's row switches alter and delete on again.
    seleciona(QStringLiteral("MINHA"));
    QVERIFY(fra()->cmd_cad_altera->isEnabled());
    QVERIFY(fra()->cmd_cad_exclui->isEnabled());
}

void FrmSociedadeTest::linhaDoUsuarioAlteradaEExcluida()
{
    abre();
    seleciona(QStringLiteral("MINHA"));
    fra()->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(QStringLiteral("SOCIEDADE D'OESTE"));
    m_fx->controle<QCheckBox>("ckbNacional")->setChecked(true);
    fra()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // The apostrophe is stored intact, the checked box is stored as -1, and the owner stays the
    // same.
    QCOMPARE(linha(2), QStringLiteral("MINHA|SOCIEDADE D'OESTE|-1|ana"));

    // The Delete key in the grid deletes, after the question.
    m_fx->dialogs().answerNext(true);
    grade()->setFocus();
    QTest::keyClick(grade(), Qt::Key_Delete);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(linha(2), QStringLiteral("(nenhuma)"));
    QCOMPARE(grade()->model()->rowCount(), 1);
}

void FrmSociedadeTest::inclusao()
{
    abre();
    fra()->cmd_cad_novo->click();
    // A new society starts out national, with an empty acronym holding the focus.
    QVERIFY(m_fx->controle<QCheckBox>("ckbNacional")->isChecked());
    QVERIFY(m_fx->controle<TEditMaiusculo>("txtSigla")->text().isEmpty());
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtSigla"));
    m_fx->controle<TEditMaiusculo>("txtSigla")->setText(QStringLiteral("nova"));
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(QStringLiteral("nova sociedade"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // Lower-case input is stored upper-case, under id 4 from the counter and under the fixture's
    // user.
    QCOMPARE(linha(4), QStringLiteral("NOVA|NOVA SOCIEDADE|-1|ana"));
    // The user's own row can be altered at once.
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtSigla")->text(), QStringLiteral("NOVA"));
    QVERIFY(fra()->cmd_cad_altera->isEnabled());
}

void FrmSociedadeTest::validacao_data()
{
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("foco");
    // A lone space counts as an empty acronym, and two spaces as an empty name.
    QTest::newRow("sem nada") << " "
                              << ""
                              << "Sigla obrigatória !"
                              << "txtSigla";
    QTest::newRow("sem nome") << "X"
                              << "  "
                              << "Nome obrigatório !"
                              << "txtNome";
}

void FrmSociedadeTest::validacao()
{
    QFETCH(QString, sigla);
    QFETCH(QString, nome);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    abre();
    fra()->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtSigla")->setText(sigla);
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(nome);
    fra()->cmd_cad_grava->click();
    // A failed check shows a single message, moves the focus to the field at fault and leaves the
    // frame in inclusion so the user can correct it.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
    QCOMPARE(m_janela->focusWidget()->objectName(), foco);
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
}

// Opening a society and saving it untouched writes back what was stored.
void FrmSociedadeTest::gravarSemMudarNadaMantemOGravado()
{
    // A lower-case acronym and a 62-character name, so the untouched save must neither upper-case
    // nor shorten what is stored.
    Sql::run(m_fx->db(), QStringLiteral("UPDATE ISRC_sociedade_tb SET sgl_sociedade = 'minha',"
                                        " nome = 'Minha Sociedade de nome mais comprido que os sessenta da caixa'"
                                        " WHERE id_sociedade = 2"));
    const QString antes = linha(2);
    abre();
    // The acronym is searched as stored, in lower case.
    seleciona(QStringLiteral("minha"));
    fra()->cmd_cad_altera->click();
    fra()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(linha(2), antes);
}

QTEST_MAIN(FrmSociedadeTest)
#include "FrmSociedadeTest.moc"
