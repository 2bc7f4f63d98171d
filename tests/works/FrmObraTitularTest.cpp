/*
 * Exercises the window that lists and edits the holders of one work, opened through
 * criaObraTitular over a fixture database. init seeds one work, three categories, two holders and
 * a pseudonym for the first holder. Each test then optionally inserts holder rows directly and
 * opens the window with abre. The helpers grava and preenche drive the TfraIAEC frame in a fixed
 * order: new or alter, then holder code lookup, category and percentage, then save. Messages are
 * read from the fixture's recorded dialogs, and table contents are checked with direct SQL.
 * Together the tests cover category maximums, the 100 total, duplicates, bad codes, pseudonyms,
 * database refusal and rows deleted elsewhere.
 */
#include "works/FrmObraTitular.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "Obras.h"
#include "core/FraIAEC.h"
#include "core/NumberEdit.h"
#include "core/Sql.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmObraTitularTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void listaComTotal();
    void totalDeCemEmDoubles();
    void mensagensDeMaximoETotalEmOrdem();
    void repetidoNaMesmaCategoria();
    void codigosQueNaoSaoNumeros();
    void pseudonimoDoTitularAnterior();
    void gravacaoRecusadaPeloBanco();
    void linhaOuObraQueSumiu_data();
    void linhaOuObraQueSumiu();

private:
    TfrmObraTitular* abre();
    void preenche(int idTitular, int categoria, double pct);
    void grava(int idTitular, int categoria, double pct, Operacao operacao = Operacao::Inclusao);
    // Texts of column c of the window's grid, one per row.
    QStringList coluna(int c) const { return ::coluna(m_janela->grade(), c); }


    std::unique_ptr<FixtureJanela> m_fx;
    // A QPointer becomes null if the window is deleted, so it never dangles once the fixture tears
    // the window down.
    QPointer<TfrmObraTitular> m_janela;
    int m_obra = 0;
    int m_autor = 0;      // category AUTOR, maximum 100
    int m_compositor = 0; // category COMPOSITOR, maximum 50
    int m_titularA = 0;
    int m_titularB = 0;
    int m_pseudoA = 0;
};

void FrmObraTitularTest::init()
{
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    const QSqlDatabase db = m_fx->db();
    m_obra = Obras::obra(db, QStringLiteral("OBRA"));
    m_autor = Obras::categoria(db, QStringLiteral("A "), QStringLiteral("AUTOR"), 100);
    m_compositor = Obras::categoria(db, QStringLiteral("C "), QStringLiteral("COMPOSITOR"), 50);
    // This third category takes the extra "C" argument, and listaComTotal expects the combo to
    // offer only the other two.
    Obras::categoria(db, QStringLiteral("I "), QStringLiteral("INTÉRPRETE"), 100, QStringLiteral("C"));
    m_titularA = Obras::autor(db, QStringLiteral("ANA DA SILVA"));
    // Only holder A gets a pseudonym. A lookup of holder B therefore shows empty parentheses, and
    // B's saved row has a null id_pseudonimo.
    m_pseudoA = Cadastro::pseudonimo(db, m_titularA, QStringLiteral("ANINHA"), true);
    m_titularB = Obras::autor(db, QStringLiteral("BRUNO COSTA"));
}

void FrmObraTitularTest::cleanup()
{
    m_fx.reset();
}

TfrmObraTitular* FrmObraTitularTest::abre()
{
    // The fixture owns the window; only a guarded pointer is kept here.
    m_janela = m_fx->abre(criaObraTitular({}, m_obra));
    return m_janela;
}

void FrmObraTitularTest::preenche(int idTitular, int categoria, double pct)
{
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(idTitular));
    // Typing the code alone is not enough: the lookup button loads the holder's name and pseudonym
    // into the form.
    m_fx->controle<QToolButton>("btnBuscaTitular")->click();
    // The category is chosen by its id stored as item data, not by its position in the combo.
    m_fx->controle<QComboBox>("cbxCategoria2")->setCurrentIndex(m_fx->controle<QComboBox>("cbxCategoria2")->findData(categoria));
    m_fx->controle<TNumberEdit>("txtPercAutor")->setValor(pct);
}

void FrmObraTitularTest::grava(int idTitular, int categoria, double pct, Operacao operacao)
{
    TfraIAEC* fra = m_janela->fraIAEC1();
    (operacao == Operacao::Inclusao ? fra->cmd_cad_novo : fra->cmd_cad_altera)->click();
    preenche(idTitular, categoria, pct);
    fra->cmd_cad_grava->click();
}

void FrmObraTitularTest::listaComTotal()
{
    const QSqlDatabase db = m_fx->db();
    // Inserted directly, bypassing the window's checks: 60 + 50 = 110, which the window itself
    // would refuse.
    Obras::obraTitular(db, m_obra, m_titularA, m_autor, 60, m_pseudoA);
    Obras::obraTitular(db, m_obra, m_titularB, m_compositor, 50);
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Titulares da Obra"));
    QCOMPARE(m_janela->grade()->objectName(), QStringLiteral("DbgObraTitular"));
    // Only authorship categories are offered, by name.
    QCOMPARE(m_fx->controle<QComboBox>("cbxCategoria2")->count(), 2);
    QCOMPARE(coluna(0), (QStringList{QStringLiteral("ANA DA SILVA"), QStringLiteral("BRUNO COSTA")}));
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("ANINHA"), QString()}));
    // Percentages show with two decimals and a comma separator.
    QCOMPARE(coluna(3), (QStringList{QStringLiteral("60,00%"), QStringLiteral("50,00%")}));
    QCOMPARE(m_fx->controle<QLabel>("lblNmTitular")->text(), QStringLiteral("ANA DA SILVA (ANINHA)"));
    QCOMPARE(m_fx->controle<QComboBox>("cbxCategoria2")->currentText(), QStringLiteral("AUTOR"));
    // Older data above 100 shows in red.
    QCOMPARE(m_fx->controle<QLabel>("lblTotal")->text(), QStringLiteral("Total: 110,00%"));
    QVERIFY(m_fx->controle<QLabel>("lblTotal")->styleSheet().contains(QStringLiteral("color")));
    capturaJanela(m_janela, QStringLiteral("obra-titular"));

    // Deleting the 60 row after confirming leaves 50, so the total drops below 100 and loses its
    // red style.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(0, 0));
    m_fx->dialogs().answerNext(true);
    m_janela->fraIAEC1()->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(m_fx->controle<QLabel>("lblTotal")->text(), QStringLiteral("Total: 50,00%"));
    QVERIFY(m_fx->controle<QLabel>("lblTotal")->styleSheet().isEmpty());
}

void FrmObraTitularTest::totalDeCemEmDoubles()
{
    const QSqlDatabase db = m_fx->db();
    // Three shares of 25.1 plus 24.7 make 100 in decimal, but their sum in doubles may differ
    // slightly from 100; the window must still accept it without a message.
    Obras::obraTitular(db, m_obra, Obras::autor(db, QStringLiteral("UM")), m_autor, 25.1);
    Obras::obraTitular(db, m_obra, Obras::autor(db, QStringLiteral("DOIS")), m_autor, 25.1);
    Obras::obraTitular(db, m_obra, Obras::autor(db, QStringLiteral("TRES")), m_autor, 25.1);
    abre();
    grava(m_titularA, m_autor, 24.7);
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(m_janela->grade()->model()->rowCount(), 4);
    QCOMPARE(m_fx->controle<QLabel>("lblTotal")->text(), QStringLiteral("Total: 100,00%"));
    QVERIFY(m_fx->controle<QLabel>("lblTotal")->styleSheet().isEmpty());
    // With 100 reached a fifth holder with a share of 0 still enters, one of 0,01 does not.
    grava(m_titularB, m_autor, 0);
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // Selects the fifth row and alters it to 0,01, which takes the total past 100.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(4, 0));
    grava(m_titularB, m_autor, 0.01, Operacao::Alteracao);
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Total de percentual do titular não pode ser maior 100 !")});
    // After a rejected save the frame stays in alteration, so the user can correct the value.
    QCOMPARE(m_janela->fraIAEC1()->operacao(), Operacao::Alteracao);
}

void FrmObraTitularTest::mensagensDeMaximoETotalEmOrdem()
{
    Obras::obraTitular(m_fx->db(), m_obra, m_titularA, m_autor, 60);
    abre();
    // COMPOSITOR allows at most 50, and 60 + 50.01 also passes 100. Both messages appear, category
    // maximum first.
    grava(m_titularB, m_compositor, 50.01);
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Percentual do titular não pode ser maior que o percentual da categoria!"),
                          QStringLiteral("Total de percentual do titular não pode ser maior 100 !")}));
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Atenção"));
    // Focus returns to the holder code field after the warnings.
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QLineEdit>("txtCodTitular"));
    m_fx->dialogs().clear();
    // Exactly the category's maximum is accepted.
    m_fx->controle<TNumberEdit>("txtPercAutor")->setValor(40);
    // Still in inclusion, saving again with 40 gives 60 + 40 = 100, which passes.
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // Altering the 60 to 70 passes 100; back to 60 is fine.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(0, 0));
    // 70 + 40 = 110 is rejected. The row's own old 60 is left out of the total, since going back
    // to 60 gives exactly 100.
    grava(m_titularA, m_autor, 70, Operacao::Alteracao);
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Total de percentual do titular não pode ser maior 100 !")});
    m_fx->dialogs().clear();
    m_fx->controle<TNumberEdit>("txtPercAutor")->setValor(60);
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
}

void FrmObraTitularTest::repetidoNaMesmaCategoria()
{
    abre();
    grava(m_titularA, m_autor, 30);
    // The same holder in a different category is accepted.
    grava(m_titularA, m_compositor, 30);
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // The same holder in the same category again is rejected.
    grava(m_titularA, m_autor, 10);
    QCOMPARE(m_fx->dialogs().texts(),
             QStringList{QStringLiteral("Este titular já está cadastrado para esta obra nesta categoria!")});
    // Cancel leaves inclusion before the alteration that follows.
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    m_fx->dialogs().clear();
    // Altering a row without changing holder or category is accepted.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(0, 0));
    // The row being altered is not counted as a duplicate of itself.
    grava(m_titularA, m_autor, 35, Operacao::Alteracao);
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(coluna(3), (QStringList{QStringLiteral("35,00%"), QStringLiteral("30,00%")}));
    // Altering the row keeps the pseudonym it was stored with.
    QCOMPARE(
        Sql::value(m_fx->db(), QStringLiteral("SELECT id_pseudonimo FROM ISRC_obra_titular_tb WHERE pct_autoral = 35")),
        QVariant(m_pseudoA));
}

void FrmObraTitularTest::codigosQueNaoSaoNumeros()
{
    // This holder is flagged as a performer only, not as an author.
    const int interprete = Obras::autor(m_fx->db(), QStringLiteral("SÓ CANTOR"),
                                        {{QStringLiteral("is_autor"), 0}, {QStringLiteral("is_interprete"), 1}});
    abre();
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    m_fx->controle<QComboBox>("cbxCategoria2")->setCurrentIndex(0);
    m_fx->controle<TNumberEdit>("txtPercAutor")->setValor(10);
    // Each of these is rejected twice: the lookup button says "Digite apenas números!" and saving
    // says "Código do titular inválido!".
    for (const QString& codigo : {QStringLiteral("12A"), QStringLiteral("1 OR 1=1"), QStringLiteral("'")}) {
        m_fx->controle<QLineEdit>("txtCodTitular")->setText(codigo);
        m_fx->controle<QToolButton>("btnBuscaTitular")->click();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Digite apenas números!"));
        // The code is re-entered before saving, so the save sees the same text the lookup did.
        m_fx->controle<QLineEdit>("txtCodTitular")->setText(codigo);
        m_janela->fraIAEC1()->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Código do titular inválido!"));
        m_fx->dialogs().clear();
    }
    // A numeric code of a holder who is not an author is also refused on save, so no holder row is
    // ever stored.
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(interprete));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Código do titular inválido!")});
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_obra_titular_tb")), 0);
}

void FrmObraTitularTest::pseudonimoDoTitularAnterior()
{
    Obras::obraTitular(m_fx->db(), m_obra, m_titularA, m_autor, 50, m_pseudoA);
    abre();
    // The window starts on A's row and takes its stored pseudonym.
    QCOMPARE(m_janela->iId_Pseudonimo(), m_pseudoA);
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    // Enter keeps the chosen pseudonym, which is not the new holder's.
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(m_titularB));
    // Enter with B's code reports the holder as not found and clears the field.
    QTest::keyClick(m_fx->controle<QLineEdit>("txtCodTitular"), Qt::Key_Return);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Titular não encontrado!")});
    QVERIFY(m_fx->controle<QLineEdit>("txtCodTitular")->text().isEmpty());
    m_fx->dialogs().clear();
    // "Valida Titular" takes the holder's principal pseudonym: none here.
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(m_titularB));
    m_fx->controle<QToolButton>("btnBuscaTitular")->click();
    // The lookup button shows B with empty parentheses, since B has no pseudonym.
    QCOMPARE(m_fx->controle<QLabel>("lblNmTitular")->text(), QStringLiteral("BRUNO COSTA ()"));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // The saved row has no pseudonym; A's pseudonym was not carried over to B.
    QVERIFY(Sql::value(m_fx->db(), QStringLiteral("SELECT id_pseudonimo FROM ISRC_obra_titular_tb")).isNull());
    QCOMPARE(coluna(0), QStringList{QStringLiteral("BRUNO COSTA")});
    QCOMPARE(coluna(1), QStringList{QString()});
}

void FrmObraTitularTest::gravacaoRecusadaPeloBanco()
{
    // A temporary trigger aborts every insert into the holder table, so the save fails inside the
    // database.
    Sql::run(m_fx->db(), QStringLiteral("CREATE TEMP TRIGGER falha BEFORE INSERT ON ISRC_obra_titular_tb"
                                        " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    abre();
    grava(m_titularA, m_autor, 40);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Titulares da Obra"));
    // After the failure the frame stays in inclusion and the typed code and percentage are kept.
    QCOMPARE(m_janela->fraIAEC1()->operacao(), Operacao::Inclusao);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), QString::number(m_titularA));
    QCOMPARE(m_fx->controle<TNumberEdit>("txtPercAutor")->valor(), 40.0);
    // The id counter for holder rows is still 0, so the failed insert consumed no id.
    QCOMPARE(Obras::contador(m_fx->db(), QStringLiteral("id_obra_titular")), 0);
}

void FrmObraTitularTest::linhaOuObraQueSumiu_data()
{
    QTest::addColumn<Operacao>("operacao");
    QTest::addColumn<QString>("apagada");
    QTest::addColumn<int>("linhasAntes");
    // Each row gives the operation, the table emptied behind the window's back, and how many
    // holder rows to seed first. Inclusion deletes the work itself; the other two delete the
    // holder row.
    QTest::newRow("novo titular numa obra excluída") << Operacao::Inclusao << QStringLiteral("ISRC_obra_tb") << 0;
    QTest::newRow("alterar linha excluída") << Operacao::Alteracao << QStringLiteral("ISRC_obra_titular_tb") << 1;
    QTest::newRow("excluir linha excluída") << Operacao::Exclusao << QStringLiteral("ISRC_obra_titular_tb") << 1;
}

void FrmObraTitularTest::linhaOuObraQueSumiu()
{
    QFETCH(Operacao, operacao);
    QFETCH(QString, apagada);
    QFETCH(int, linhasAntes);
    const QSqlDatabase db = m_fx->db();
    // A holder row is seeded only for the cases that alter or delete one.
    if (linhasAntes > 0)
        Obras::obraTitular(db, m_obra, m_titularA, m_autor, 50);
    abre();
    // Deleted in another window or workstation while this one shows it.
    Sql::run(db, QStringLiteral("DELETE FROM %1").arg(apagada));
    // The counter is read after the deletion and compared at the end, to show that the failed
    // operation consumed no id.
    const int contador = Obras::contador(db, QStringLiteral("id_obra_titular"));
    const QString sumiu = QStringLiteral("Este registro foi excluído por outra janela ou estação.");
    if (operacao == Operacao::Exclusao) {
        m_fx->dialogs().answerNext(true);
        m_janela->fraIAEC1()->cmd_cad_exclui->click();
        // Deletion is confirmed first; the vanished-record message follows.
        QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), sumiu}));
        return;
    }
    grava(m_titularB, m_autor, 40, operacao);
    QCOMPARE(m_fx->dialogs().texts(), QStringList{sumiu});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Titulares da Obra"));
    // The frame keeps the operation and the typed code, and no holder row is created.
    QCOMPARE(m_janela->fraIAEC1()->operacao(), operacao);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), QString::number(m_titularB));
    QCOMPARE(Cadastro::conta(db, QStringLiteral("ISRC_obra_titular_tb")), 0);
    QCOMPARE(Obras::contador(db, QStringLiteral("id_obra_titular")), contador);
}

QTEST_MAIN(FrmObraTitularTest)
#include "FrmObraTitularTest.moc"
