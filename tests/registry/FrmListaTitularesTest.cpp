/*
 * Exercises the holder picker dialog, which searches people of a given type by code, name or
 * pseudonym and reports the chosen person and pseudonym. init seeds an author with three
 * pseudonyms (BETA principal), a publisher with none and a musician who also owns an ALFA. It then
 * builds a picker that the test owns. The publisher and the author both appear under type 1 and
 * the musician under type 2. A search is first prepared for a type with preparaPesquisa and then
 * run by the search button or by Enter. Codigo and Pseudo report the choice and stay zero when
 * nothing was chosen.
 */
#include "registry/FrmListaTitulares.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/RegionalFormats.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <memory>

class FrmListaTitularesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void busca_data();
    void busca();
    void escolheOPseudonimoDaLinha();
    void enterSemResultadoMostraAsDuasMensagens();
    void codigoSoAceitaDigitos();
    void pesquisaModal();
    void fecharSemEscolherDevolveZero();

private:
    // Joins grid columns 1 and 2 as name/pseudonym for each row; a holder without pseudonyms shows
    // as name followed by a bare slash.
    QStringList linhas() const;
    // A control of the picker, by object name.
    template <typename T> T* c(const char* nome) const
    {
        return controle<T>(m_picker.get(), QString::fromLatin1(nome));
    }
    ScriptedDialogs& dialogs() const { return m_fx->dialogs(); }

    std::unique_ptr<FixtureJanela> m_fx;
    // Owned directly by the test and reset in cleanup before the fixture, so the dialog is gone
    // before the fixture it reads from.
    std::unique_ptr<TfrmListaTitulares> m_picker;
    // The three person ids are filled through the out-parameter of Cadastro::pessoa in init.
    int m_autor = 0;
    int m_editora = 0;
    int m_musico = 0;
    // The author's pseudonym ids in insertion order: ALFA, BETA, GAMA.
    QList<int> m_pseudos;
};

void FrmListaTitularesTest::initTestCase()
{
    // Applies the regional formats once for the whole case, before any picker is built.
    RegionalFormats::aplicar();
}

void FrmListaTitularesTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
    const QSqlDatabase db = m_fx->db();
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("ÉRICO")}, {QStringLiteral("is_autor"), 1}},
                     &m_autor);
    m_pseudos = {Cadastro::pseudonimo(db, m_autor, QStringLiteral("ALFA"), false),
                 Cadastro::pseudonimo(db, m_autor, QStringLiteral("BETA"), true),
                 Cadastro::pseudonimo(db, m_autor, QStringLiteral("GAMA"), false)};
    Cadastro::pessoa(
        db, {{QStringLiteral("nome_razao"), QStringLiteral("EDITORA D'OURO")}, {QStringLiteral("is_editora"), 1}},
        &m_editora);
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("MÚSICO")}, {QStringLiteral("is_musico"), 1}},
                     &m_musico);
    // The musician's own ALFA means a pseudonym search for ALF returns only the author's row
    // because of the type filter.
    Cadastro::pseudonimo(db, m_musico, QStringLiteral("ALFA"), true);
    // Built without a parent, so the test decides when it is destroyed.
    m_picker = std::make_unique<TfrmListaTitulares>();
}

void FrmListaTitularesTest::cleanup()
{
    m_picker.reset();
    m_fx.reset();
}

QStringList FrmListaTitularesTest::linhas() const
{
    const QStringList nomes = coluna(c<QTableView>("dbgTitulares"), 1);
    const QStringList pseudonimos = coluna(c<QTableView>("dbgTitulares"), 2);
    QStringList valores;
    for (int i = 0; i < nomes.size(); ++i)
        valores << nomes.at(i) + u'/' + pseudonimos.at(i);
    return valores;
}

void FrmListaTitularesTest::busca_data()
{
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("codigo"); // "@" stands for the author's code
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("porPseudonimo");
    QTest::addColumn<QStringList>("esperado");
    // Expected rows for type 1 with no filter, in grid order: the publisher first, with an empty
    // pseudonym, then the author's three pseudonyms.
    const QStringList autor{QStringLiteral("EDITORA D'OURO/"), QStringLiteral("ÉRICO/ALFA"),
                            QStringLiteral("ÉRICO/BETA"), QStringLiteral("ÉRICO/GAMA")};
    QTest::newRow("ambos vazios: todos do tipo") << 1 << ""
                                                 << "" << false << autor;
    QTest::newRow("tipo conexo") << 2 << ""
                                 << "" << false << QStringList{QStringLiteral("MÚSICO/ALFA")};
    QTest::newRow("nome com apóstrofo") << 1 << ""
                                        << "D'OU" << false << QStringList{QStringLiteral("EDITORA D'OURO/")};
    QTest::newRow("pseudônimo") << 1 << ""
                                << "ALF" << true << QStringList{QStringLiteral("ÉRICO/ALFA")};
    // A code wins over the text: only the author's three rows return, although the text names the
    // publisher and pseudonym mode is on.
    QTest::newRow("código vence o texto") << 1 << "@"
                                          << "EDITORA" << true << autor.mid(1);
    // The author's code under type 2 finds nothing, which also shows the not-found message.
    QTest::newRow("código de outro tipo") << 2 << "@"
                                          << "" << false << QStringList();
}

void FrmListaTitularesTest::busca()
{
    QFETCH(int, tipo);
    QFETCH(QString, codigo);
    QFETCH(QString, texto);
    QFETCH(bool, porPseudonimo);
    QFETCH(QStringList, esperado);
    m_picker->preparaPesquisa(tipo);
    // The marker @ becomes the author's id at run time, because the ids exist only after init
    // seeds the data.
    c<QLineEdit>("edCodigo")->setText(codigo == u"@" ? QString::number(m_autor) : codigo);
    c<TEditMaiusculo>("txtFiltro")->setText(texto);
    (porPseudonimo ? c<QRadioButton>("rdbPseudonimo") : c<QRadioButton>("rdbNome"))->setChecked(true);
    c<QPushButton>("btnBuscar")->click();
    QCOMPARE(linhas(), esperado);
    // An empty result must show exactly the not-found message; any other result must show no
    // dialog.
    QCOMPARE(dialogs().texts(),
             esperado.isEmpty() ? QStringList{QStringLiteral("Nenhum registro encontrado!")} : QStringList());
}

void FrmListaTitularesTest::escolheOPseudonimoDaLinha()
{
    m_picker->preparaPesquisa(1);
    m_picker->show();
    c<QPushButton>("btnBuscar")->click();
    QTableView* grade = c<QTableView>("dbgTitulares");
    grade->setCurrentIndex(grade->model()->index(2, 0)); // ÉRICO/BETA
    // Column 0 holds the person's code, the same on all three author rows, so the pseudonym must
    // come from the chosen row and not from the code.
    QCOMPARE(grade->model()->index(2, 0).data().toString(), QString::number(m_autor));
    // Return on the grid chooses the current row and accepts the dialog.
    QTest::keyClick(grade, Qt::Key_Return);
    QCOMPARE(m_picker->result(), int(QDialog::Accepted));
    QCOMPARE(m_picker->Codigo(), m_autor);
    QCOMPARE(m_picker->Pseudo(), m_pseudos.at(1));

    // A holder without pseudonyms returns no pseudonym.
    m_picker->preparaPesquisa(1);
    // The same picker is prepared and shown again for a second, independent choice.
    m_picker->show();
    c<QPushButton>("btnBuscar")->click();
    const QModelIndex editora = grade->model()->index(0, 0);
    const QPoint celula = grade->visualRect(editora).center();
    // The press makes the publisher row current, then the double-click chooses it and hides the
    // dialog.
    QTest::mousePress(grade->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    QCOMPARE(m_picker->Codigo(), m_editora);
    QCOMPARE(m_picker->Pseudo(), 0);
    QVERIFY(!m_picker->isVisible());
}

void FrmListaTitularesTest::enterSemResultadoMostraAsDuasMensagens()
{
    m_picker->preparaPesquisa(1);
    m_picker->show();
    // Choosing before any search does nothing.
    m_picker->Escolhe();
    // Before any search, Escolhe shows no dialog and leaves the picker open.
    QVERIFY(dialogs().texts().isEmpty());
    QVERIFY(m_picker->isVisible());

    c<TEditMaiusculo>("txtFiltro")->setText(QStringLiteral("NINGUÉM"));
    // Enter in the filter box searches and then tries to choose, so an empty result shows both the
    // not-found and the select-a-holder messages.
    QTest::keyClick(c<TEditMaiusculo>("txtFiltro"), Qt::Key_Return);
    QCOMPARE(dialogs().texts(),
             (QStringList{QStringLiteral("Nenhum registro encontrado!"), QStringLiteral("Selecione um titular!")}));
    QVERIFY(m_picker->isVisible());
    QCOMPARE(m_picker->Codigo(), 0);

    // Enter in the code box finds and chooses at once.
    c<QLineEdit>("edCodigo")->setText(QString::number(m_autor));
    // Keypad Enter in the code box searches and chooses the first row, which is the author with
    // ALFA.
    QTest::keyClick(c<QLineEdit>("edCodigo"), Qt::Key_Enter);
    QCOMPARE(m_picker->Codigo(), m_autor);
    QCOMPARE(m_picker->Pseudo(), m_pseudos.at(0));
    QVERIFY(!m_picker->isVisible());
}

void FrmListaTitularesTest::codigoSoAceitaDigitos()
{
    m_picker->preparaPesquisa(1);
    m_picker->show();
    QLineEdit* codigo = c<QLineEdit>("edCodigo");
    // Letters, a dash and a space typed one by one are dropped, leaving only 123.
    QTest::keyClicks(codigo, QStringLiteral("1a2-b3 "));
    QCOMPARE(codigo->text(), QStringLiteral("123"));
    codigo->clear();
    // Pasted text is filtered the same way: letters, the quote and the semicolon are stripped.
    QGuiApplication::clipboard()->setText(QStringLiteral("4x5'6; DROP"));
    codigo->paste();
    QCOMPARE(codigo->text(), QStringLiteral("456"));
    codigo->insert(QStringLiteral("٣")); // a digit of another script
    // Only ASCII digits pass, so the digit from another script is rejected.
    QCOMPARE(codigo->text(), QStringLiteral("456"));
}

void FrmListaTitularesTest::pesquisaModal()
{
    QWidget* focoInicial = nullptr;
    QWidget* focoDoFiltro = nullptr;
    // pesquisa runs a modal loop, so the checks are queued with a zero timer and run inside that
    // loop.
    QTimer::singleShot(0, m_picker.get(), [&] {
        // Records where focus lands when the modal dialog opens.
        focoInicial = m_picker->focusWidget();
        // Switching to pseudonym mode moves focus to the filter box.
        c<QRadioButton>("rdbPseudonimo")->click();
        focoDoFiltro = m_picker->focusWidget();
        // Lower case typed into the upper-casing edit still finds GAMA by pseudonym.
        QTest::keyClicks(c<TEditMaiusculo>("txtFiltro"), QStringLiteral("gama"));
        QTest::keyClick(c<TEditMaiusculo>("txtFiltro"), Qt::Key_Return);
        // Whatever happened, the modal loop ends.
        if (m_picker->isVisible())
            m_picker->reject();
    });
    // Returns only after the modal loop ends, either through the choice or through the fallback
    // reject.
    m_picker->pesquisa(1);
    QCOMPARE(focoInicial, c<QLineEdit>("edCodigo"));
    QCOMPARE(focoDoFiltro, c<TEditMaiusculo>("txtFiltro"));
    QCOMPARE(m_picker->result(), int(QDialog::Accepted));
    // iTp keeps the holder type that was passed to pesquisa.
    QCOMPARE(m_picker->iTp, 1);
    QCOMPARE(m_picker->Codigo(), m_autor);
    QCOMPARE(m_picker->Pseudo(), m_pseudos.at(2));
}

void FrmListaTitularesTest::fecharSemEscolherDevolveZero()
{
    m_picker->preparaPesquisa(1);
    m_picker->show();
    c<QPushButton>("btnBuscar")->click();
    // Rejecting after a search without choosing leaves both results at zero.
    m_picker->reject();
    QCOMPARE(m_picker->Codigo(), 0);
    QCOMPARE(m_picker->Pseudo(), 0);
    // A new search starts from nothing chosen.
    m_picker->preparaPesquisa(2);
    // Preparing a new search empties the grid until the next search runs.
    QCOMPARE(c<QTableView>("dbgTitulares")->model()->rowCount(), 0);
}

QTEST_MAIN(FrmListaTitularesTest)
#include "FrmListaTitularesTest.moc"
