/*
 * Drives the collectives window, TfrmColetivo, through Qt Test. Before each test, init builds a
 * fresh FixtureJanela and seeds rows with Cadastro and Sql. The test then opens the window with
 * abre, works named controls found with controle<T>, and checks grids, labels, focus, recorded
 * dialogs and the stored rows. The window has two TfraIAEC frames, fraColetivo for the collective
 * and fraTitular for its members, and several tests check that editing in one frame locks the
 * other. A dialog answer is queued with answerNext before the click that asks for it, and the
 * fixture keeps the text of each dialog shown so it can be compared afterwards.
 */
#include "registry/FrmColetivo.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/DateEditGMA.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

// Qt Test runs each private slot as a test function, with init before and cleanup after each one,
// and each *_data slot supplies the rows for the slot of the same name.
class FrmColetivoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void abreVazioEPesquisa();
    void validacao_data();
    void validacao();
    void gravaEAltera();
    void exclusao();
    void codigoDoTitular_data();
    void codigoDoTitular();
    void membroRepetidoComDatas();
    void buscaTitular();
    void umaParteTravaAOutra();
    void gravarSemMudarNadaMantemOGravado();

private:
    TfrmColetivo* abre();
    int coletivo(const QString& nome, bool nacional = true, const QString& sigla = QStringLiteral("BR"), int tipo = 0);
    void pesquisa(const QString& filtro);
    QSqlRecord linha(const QString& tabela, const QString& chave, int id) const;


    // Created in init and reset in cleanup, so each test function starts from its own fixture and
    // database handle.
    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmColetivo> m_janela;
    // Ids set by Cadastro::pessoa in init: m_musico is flagged is_musico and has the pseudonym
    // ZECA, while m_autor is flagged only as author.
    int m_musico = 0;
    int m_autor = 0;
};

void FrmColetivoTest::init()
{
    // Seeds the countries and four collective kinds, one of them with is_deleted -1, plus the two
    // people the member tests look up.
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    const QSqlDatabase db = m_fx->db();
    Cadastro::paises(db);
    Sql::run(db, QStringLiteral("INSERT INTO COLETIVO_TIPO (ID_COLETIVO_TIPO, DESCRICAO, is_deleted) VALUES"
                                " (1, 'GRUPO', 0), (2, 'BANDA', 0), (4, 'TRIO', 0), (5, 'EXTINTO', -1)"));
    Cadastro::pessoa(
        db, {{QStringLiteral("nome_razao"), QStringLiteral("ZÉ MÚSICO")}, {QStringLiteral("is_musico"), 1}}, &m_musico);
    Cadastro::pseudonimo(db, m_musico, QStringLiteral("ZECA"), true);
    Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("AUTOR SÓ")}, {QStringLiteral("is_autor"), 1}},
                     &m_autor);
}

void FrmColetivoTest::cleanup()
{
    m_fx.reset();
}

TfrmColetivo* FrmColetivoTest::abre()
{
    // m_janela is a QPointer, so it reads null once the window is destroyed instead of dangling.
    m_janela = m_fx->abre(new TfrmColetivo());
    return m_janela;
}

// Inserts a collective straight into the table and returns its id. The counter is static, so ids
// keep rising across test functions. cod_coletivo is id plus 100, so the first call in a run gives
// id 1001 and code 1101. A tipo of 0 stores a NULL kind instead of a key.
int FrmColetivoTest::coletivo(const QString& nome, bool nacional, const QString& sigla, int tipo)
{
    // Far from the keys the window draws from the counter.
    static int id = 1000;
    ++id;
    // A null int QVariant binds SQL NULL for id_coletivo_tipo, and Sql::flag turns the bool into
    // the stored flag value.
    Sql::run(m_fx->db(),
             QStringLiteral("INSERT INTO ISRC_coletivo_tb (id_coletivo, cod_coletivo, nome, is_nacional, sigla,"
                            " id_coletivo_tipo) VALUES (:id, :cod, :nome, :nacional, :sigla, :tipo)"),
             {{QStringLiteral(":id"), id},
              {QStringLiteral(":cod"), 100 + id},
              {QStringLiteral(":nome"), nome},
              {QStringLiteral(":nacional"), Sql::flag(nacional)},
              {QStringLiteral(":sigla"), sigla},
              {QStringLiteral(":tipo"), tipo == 0 ? QVariant(QMetaType::fromType<int>()) : QVariant(tipo)}});
    return id;
}

void FrmColetivoTest::pesquisa(const QString& filtro)
{
    // Sets the filter text directly and clicks Pesquisar, skipping the key path that
    // abreVazioEPesquisa checks with Enter.
    m_fx->controle<TEditMaiusculo>("txtFiltro")->setText(filtro);
    m_fx->controle<QPushButton>("btnPesquisar")->click();
}

QSqlRecord FrmColetivoTest::linha(const QString& tabela, const QString& chave, int id) const
{
    // Table and key column are spliced into the SQL text and only the id is bound; the first
    // matching row is returned, or an empty QSqlRecord when none matches.
    QSqlQuery q = Sql::run(m_fx->db(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :id").arg(tabela, chave),
                           {{QStringLiteral(":id"), id}});
    return q.next() ? q.record() : QSqlRecord();
}

void FrmColetivoTest::abreVazioEPesquisa()
{
    // BANDA D'ÁGUA is stored with nacional false, sigla US and kind 4, and the musician is made
    // its member, so selecting it fills every field checked below.
    const int banda = coletivo(QStringLiteral("BANDA D'ÁGUA"), false, QStringLiteral("US"), 4);
    coletivo(QStringLiteral("ORQUESTRA"));
    Cadastro::membro(m_fx->db(), m_musico, banda);
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Coletivos"));
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtFiltro"));
    // Nothing is listed until a search runs, and with no collective selected the members frame
    // stays disabled.
    QCOMPARE(m_fx->controle<QTableView>("DbgColetivo")->model()->rowCount(), 0);
    QVERIFY(!m_fx->controle<TfraIAEC>("fraTitular")->isEnabled());
    // Live kinds only, sorted.
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->count(), 3);
    // Of the four kinds seeded in init, EXTINTO is the deleted one, leaving BANDA, GRUPO and TRIO,
    // with BANDA first.
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->itemText(0), QStringLiteral("BANDA"));

    // Enter in the filter searches; typed letters turn upper case.
    digita(m_fx->controle<TEditMaiusculo>("txtFiltro"), QStringLiteral("d'á"));
    // The filter holds an apostrophe and an accented letter typed in lower case, yet it must match
    // the stored upper-case name.
    QTest::keyClick(m_fx->controle<TEditMaiusculo>("txtFiltro"), Qt::Key_Return);
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1), QStringList{QStringLiteral("BANDA D'ÁGUA")});
    QVERIFY(m_fx->controle<TfraIAEC>("fraTitular")->isEnabled());
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtNome")->text(), QStringLiteral("BANDA D'ÁGUA"));
    QCOMPARE(m_fx->controle<QLabel>("pnlCodColetivo")->text(), QString::number(100 + banda));
    // The box is checked because the row was stored with is_nacional false: Internacional shows
    // the opposite of the column.
    QVERIFY(m_fx->controle<QCheckBox>("ckbInternacional")->isChecked());
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbSiglaPais")->currentText(), QStringLiteral("US"));
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->currentText(), QStringLiteral("TRIO"));
    // A collective found by search is shown read-only until Altera or Novo.
    QVERIFY(!m_fx->controle<QWidget>("pnlDadosColetivo")->isEnabled());
    // In the members grid, column 0 holds the person's name and column 1 the pseudonym given in
    // init.
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgTitular"), 0), QStringList{QStringLiteral("ZÉ MÚSICO")});
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgTitular"), 1), QStringList{QStringLiteral("ZECA")});
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), QString::number(m_musico));
    QCOMPARE(m_fx->controle<QLabel>("lblNmTitular")->text(), QStringLiteral("ZÉ MÚSICO"));

    // An empty filter lists every live collective; a search that finds none locks the members out.
    pesquisa(QString());
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1),
             (QStringList{QStringLiteral("BANDA D'ÁGUA"), QStringLiteral("ORQUESTRA")}));
    // A search with no match clears the detail fields and the members grid instead of keeping the
    // previous collective.
    pesquisa(QStringLiteral("NADA"));
    QCOMPARE(m_fx->controle<QTableView>("DbgColetivo")->model()->rowCount(), 0);
    QVERIFY(!m_fx->controle<TfraIAEC>("fraTitular")->isEnabled());
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtNome")->text(), QString());
    QCOMPARE(m_fx->controle<QTableView>("DbgTitular")->model()->rowCount(), 0);
    // No search, not even one that finds nothing, brings up a dialog.
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
}

// Each row fills a new collective's name, country code and CAE. A non-empty mensagem is the single
// warning expected, and foco names the control that should then hold the focus.
void FrmColetivoTest::validacao_data()
{
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("sigla");
    QTest::addColumn<QString>("cae");
    QTest::addColumn<QString>("mensagem"); // empty: saved
    QTest::addColumn<QString>("foco");
    // A name of spaces only counts as empty.
    QTest::newRow("nome vazio") << "   "
                                << "BR"
                                << ""
                                << "Nome obrigatório !"
                                << "txtNome";
    QTest::newRow("sigla vazia") << "BANDA"
                                 << " "
                                 << ""
                                 << "Informe a sigla do país!"
                                 << "cbSiglaPais";
    // XX is not one of the countries seeded by Cadastro::paises, so it is refused with the same
    // message as a blank code.
    QTest::newRow("sigla que não é de país") << "BANDA"
                                             << "XX"
                                             << ""
                                             << "Informe a sigla do país!"
                                             << "cbSiglaPais";
    // The two CAE rows differ only in the last digit: 123456790 passes and 123456791 is refused.
    QTest::newRow("CAE inválido") << "BANDA"
                                  << "BR"
                                  << "123456791"
                                  << "CAE inválido !"
                                  << "txtCodCAE";
    // All three fields are wrong, yet only the name message is expected, so validation stops at
    // the first failure.
    QTest::newRow("só a primeira falha") << ""
                                         << ""
                                         << "1"
                                         << "Nome obrigatório !"
                                         << "txtNome";
    QTest::newRow("CAE válido") << "BANDA"
                                << "BR"
                                << "123456790"
                                << ""
                                << "";
    // Lower-case us is accepted and, as validacao checks with sigla.toUpper(), stored upper-cased.
    QTest::newRow("sem CAE, sigla em minúsculas") << "BANDA"
                                                  << "us"
                                                  << ""
                                                  << ""
                                                  << "";
}

// Starts a new collective, fills the row's values and saves. On success one row is stored and the
// frame is back to Nenhuma. On failure nothing is stored, the frame stays in Inclusao and focus
// lands on the named control.
void FrmColetivoTest::validacao()
{
    QFETCH(QString, nome);
    QFETCH(QString, sigla);
    QFETCH(QString, cae);
    QFETCH(QString, mensagem);
    QFETCH(QString, foco);
    abre();
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(nome);
    // setEditText only changes the combo's text and picks no item, so the country code is judged
    // as free text.
    m_fx->controle<TDblComboBoxText>("cbSiglaPais")->setEditText(sigla);
    m_fx->controle<TEditMaiusculo>("txtCodCAE")->setText(cae);
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_grava->click();
    const int gravados = Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_coletivo_tb"));
    if (mensagem.isEmpty()) {
        QCOMPARE(m_fx->dialogs().texts(), QStringList());
        QCOMPARE(gravados, 1);
        QCOMPARE(m_fx->controle<TfraIAEC>("fraColetivo")->operacao(), Operacao::Nenhuma);
        // This test stores only one collective, so the SELECT with no WHERE reads the row just
        // saved.
        QCOMPARE(Sql::value(m_fx->db(), QStringLiteral("SELECT sigla FROM ISRC_coletivo_tb")).toString(),
                 sigla.toUpper());
        return;
    }
    QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
    // The first recorded dialog is the only one, since the texts matched a single message.
    QCOMPARE(m_fx->dialogs().shown().first().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_fx->dialogs().shown().first().icon, Dialogs::Icon::Warning);
    QCOMPARE(gravados, 0);
    QCOMPARE(m_fx->controle<TfraIAEC>("fraColetivo")->operacao(), Operacao::Inclusao);
    // Checked first so that a missing focus fails here instead of being dereferenced below.
    QVERIFY(m_janela->focusWidget());
    const QWidget* focado = m_janela->focusWidget();
    // A drop-down's own line edit holds the focus for it.
    if (focado->objectName().isEmpty() && focado->parentWidget())
        focado = focado->parentWidget();
    QCOMPARE(focado->objectName(), foco);
}

void FrmColetivoTest::gravaEAltera()
{
    // The existing OUTRO row lets the final count reach two and shows that the grid after saving
    // lists only the new collective.
    coletivo(QStringLiteral("OUTRO"));
    abre();
    // Never searched: the collective saved is the one listed.
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_novo->click();
    QVERIFY(m_fx->controle<QWidget>("pnlDadosColetivo")->isEnabled());
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtNome"));
    // Typed in lower case, the name is saved upper-cased with its accents, as TRIO SÃO JOÃO.
    digita(m_fx->controle<TEditMaiusculo>("txtNome"), QStringLiteral("trio são joão"));
    m_fx->controle<TEditMaiusculo>("txtPseudonimo")->setText(QStringLiteral("OS JOÕES"));
    m_fx->controle<QCheckBox>("ckbInternacional")->setChecked(true);
    m_fx->controle<TDblComboBoxText>("cbSiglaPais")->setEditText(QStringLiteral("AR"));
    // The kind text is matched without regard to case, so trio selects kind 4.
    m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->setEditText(QStringLiteral("trio"));
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1), QStringList{QStringLiteral("TRIO SÃO JOÃO")});
    QVERIFY(m_fx->controle<TfraIAEC>("fraTitular")->isEnabled());

    // The window chose the id itself, so the row is found through its unique pseudonym.
    const int id =
        Sql::value(m_fx->db(), QStringLiteral("SELECT id_coletivo FROM ISRC_coletivo_tb WHERE pseudonimo = 'OS JOÕES'"))
            .toInt();
    QSqlRecord r = linha(QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo"), id);
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("TRIO SÃO JOÃO"));
    // Checking Internacional stores is_nacional 0; unchecking it below stores -1.
    QCOMPARE(r.value(QStringLiteral("is_nacional")).toInt(), 0);
    QCOMPARE(r.value(QStringLiteral("sigla")).toString(), QStringLiteral("AR"));
    QCOMPARE(r.value(QStringLiteral("id_coletivo_tipo")).toInt(), 4);
    QCOMPARE(r.value(QStringLiteral("usuario")).toString(), QStringLiteral("ana"));
    // The label shows the cod_coletivo assigned by the save.
    QCOMPARE(m_fx->controle<QLabel>("pnlCodColetivo")->text(), r.value(QStringLiteral("cod_coletivo")).toString());

    // A kind that matches none keeps the stored one.
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_altera->click();
    m_fx->controle<QCheckBox>("ckbInternacional")->setChecked(false);
    m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->setEditText(QStringLiteral("XYZ"));
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_grava->click();
    r = linha(QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo"), id);
    // The same id is read again, so the alteration updated the row in place.
    QCOMPARE(r.value(QStringLiteral("is_nacional")).toInt(), -1);
    QCOMPARE(r.value(QStringLiteral("id_coletivo_tipo")).toInt(), 4);
    // The expected stamp is a constant, so the time the window writes must come from the fixture's
    // fixed clock.
    QCOMPARE(r.value(QStringLiteral("dt_alteracao")).toString(), QStringLiteral("2026-04-05 06:07:08"));
    // After the save the combo shows the stored kind, TRIO, not the unmatched XYZ text.
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbTipoColetivo")->currentText(), QStringLiteral("TRIO"));
    // Two rows: OUTRO and the one saved and then altered, with no copy made by the alteration.
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_coletivo_tb")), 2);

    // A search shows what matches it, and the saved one only when it does.
    pesquisa(QStringLiteral("OUTRO"));
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1), QStringList{QStringLiteral("OUTRO")});
}

// A collective linked in FONOGRAMA_COLETIVO is refused on delete. One that only has members can be
// deleted, and its member rows stay in the table.
void FrmColetivoTest::exclusao()
{
    const int creditado = coletivo(QStringLiteral("A CREDITADA"));
    const int livre = coletivo(QStringLiteral("B LIVRE"));
    // The member goes to the collective that can be deleted, showing that members do not block a
    // delete.
    Cadastro::membro(m_fx->db(), m_musico, livre);
    const int fonograma = Cadastro::fonograma(m_fx->db(), QStringLiteral("BRABC2500001"));
    // Links the phonogram to A CREDITADA, which makes its delete fail.
    Sql::run(m_fx->db(), QStringLiteral("INSERT INTO FONOGRAMA_COLETIVO VALUES (1, :f, :c)"),
             {{QStringLiteral(":f"), fonograma}, {QStringLiteral(":c"), creditado}});
    abre();
    // Both collectives are listed sorted by name, and A CREDITADA is the current row that the
    // first delete targets.
    pesquisa(QString());

    // The queued Yes answers the confirmation, and the refusal then follows as a second dialog, an
    // error with the window's title as caption.
    m_fx->dialogs().answerNext(true);
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"),
                                                   QStringLiteral("O registro não pode ser excluído !")}));
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Coletivos"));
    QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Error);
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1),
             (QStringList{QStringLiteral("A CREDITADA"), QStringLiteral("B LIVRE")}));

    // Answering No keeps it too.
    m_fx->dialogs().clear();
    // Row 1 is B LIVRE. With no answer queued after clear, the confirmation is answered No.
    m_fx->controle<QTableView>("DbgColetivo")->setCurrentIndex(m_fx->controle<QTableView>("DbgColetivo")->model()->index(1, 0));
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->controle<QTableView>("DbgColetivo")->model()->rowCount(), 2);

    m_fx->dialogs().answerNext(true);
    m_fx->controle<TfraIAEC>("fraColetivo")->cmd_cad_exclui->click();
    // The first confirmation is from the No attempt and the second is from this one, with no error
    // after it.
    QCOMPARE(m_fx->dialogs().texts(),
             (QStringList{QStringLiteral("Confirma Exclusão ?"), QStringLiteral("Confirma Exclusão ?")}));
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgColetivo"), 1), QStringList{QStringLiteral("A CREDITADA")});
    // Its members stay in the table, shown nowhere.
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_coletivo = :c"),
                             {{QStringLiteral(":c"), livre}}),
             1);
    // The members grid follows the current collective, now A CREDITADA, which has none.
    QCOMPARE(m_fx->controle<QTableView>("DbgTitular")->model()->rowCount(), 0);
}

// Each row types a member code and then either presses Valida Titular or saves. It expects at most
// one warning, the code left in the box and the text of the name label.
void FrmColetivoTest::codigoDoTitular_data()
{
    QTest::addColumn<QString>("codigo"); // "@M" musician, "@A" author only
    QTest::addColumn<bool>("valida");    // "Valida Titular", else "Gravar"
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("codigoDepois");
    QTest::addColumn<QString>("nome");
    QTest::newRow("valida: não numérico") << "12A" << true << "Digite apenas números!"
                                          << "12A"
                                          << "";
    QTest::newRow("grava: não numérico") << "12A" << false << "Digite apenas números!"
                                         << "12A"
                                         << "";
    // A blank code gets a different message on each path: validating asks for a code, and saving
    // asks for a member to be selected.
    QTest::newRow("valida: vazio") << " " << true << "Digite o código do titular!"
                                   << " "
                                   << "";
    QTest::newRow("grava: vazio") << "" << false << "Selecione um titular !"
                                  << ""
                                  << "";
    // When validating, 0 is taken as no code, so no message appears and no name is shown.
    QTest::newRow("valida: zero ignorado") << "0" << true << ""
                                           << "0"
                                           << "";
    // Validating a code that is not a musician or does not exist clears the box, while saving
    // keeps it and reports the code as invalid.
    QTest::newRow("valida: só autor") << "@A" << true << "Titular não encontrado!"
                                      << ""
                                      << "";
    QTest::newRow("grava: só autor") << "@A" << false << "Código do titular inválido!"
                                     << "@A"
                                     << "";
    QTest::newRow("valida: inexistente") << "999" << true << "Titular não encontrado!"
                                         << ""
                                         << "";
    // Only the person flagged is_musico is found, so the name label fills in.
    QTest::newRow("valida: músico") << "@M" << true << ""
                                    << "@M"
                                    << "ZÉ MÚSICO";
}

// Opens a new member on the listed BANDA, sets the code and acts. It then checks the dialog, the
// box, the label and the icon of each dialog, and checks that the frame stays in Inclusao with no
// member stored.
void FrmColetivoTest::codigoDoTitular()
{
    QFETCH(QString, codigo);
    QFETCH(bool, valida);
    QFETCH(QString, mensagem);
    QFETCH(QString, codigoDepois);
    QFETCH(QString, nome);
    // Replaces @M and @A with the ids created in init, which exist only at run time. It is applied
    // to codigoDepois too, so an empty expectation stays empty.
    const auto troca = [this](QString texto) {
        return texto.replace(QStringLiteral("@M"), QString::number(m_musico))
            .replace(QStringLiteral("@A"), QString::number(m_autor));
    };
    coletivo(QStringLiteral("BANDA"));
    abre();
    pesquisa(QString());
    m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_novo->click();
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QLineEdit>("txtCodTitular"));
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(troca(codigo));
    if (valida)
        m_fx->controle<QPushButton>("btnBuscaTitular")->click();
    else
        m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_grava->click();

    QCOMPARE(m_fx->dialogs().texts(), mensagem.isEmpty() ? QStringList() : QStringList{mensagem});
    // Refused as a check, never as an error.
    for (const auto& mostrada : m_fx->dialogs().shown())
        QCOMPARE(mostrada.icon, Dialogs::Icon::Warning);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), troca(codigoDepois));
    QCOMPARE(m_fx->controle<QLabel>("lblNmTitular")->text(), nome);
    QCOMPARE(m_fx->controle<TfraIAEC>("fraTitular")->operacao(), Operacao::Inclusao);
    // The focus is checked only when a message was shown; then it must be back in the code box.
    if (!mensagem.isEmpty())
        QCOMPARE(m_janela->focusWidget(), m_fx->controle<QLineEdit>("txtCodTitular"));
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_titular_coletivo_tb")), 0);
}

// The same musician is added twice, once with an entry date and once without, and both rows are
// kept. One is then altered and one deleted.
void FrmColetivoTest::membroRepetidoComDatas()
{
    const int banda = coletivo(QStringLiteral("BANDA"));
    abre();
    pesquisa(QString());
    const auto adiciona = [this](const QString& entrada) {
        m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_novo->click();
        m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(m_musico));
        // An empty date text leaves dt_entrada NULL, as the second expected row shows.
        m_fx->controle<TDateEditGMA>("txtDtEntrada")->setText(entrada);
        m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_grava->click();
    };
    adiciona(QStringLiteral("02/03/2021"));
    adiciona(QString());
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(coluna(m_fx->controle<QTableView>("DbgTitular"), 1), (QStringList{QStringLiteral("ZECA"), QStringLiteral("ZECA")}));
    // Reads the seven columns in insertion order and writes NULLs as <null>, so they cannot be
    // mistaken for empty strings.
    QSqlQuery q = Sql::run(m_fx->db(), QStringLiteral("SELECT id_titular, id_coletivo, dt_entrada, dt_saida, usuario,"
                                                      " dt_inclusao, is_deleted FROM ISRC_titular_coletivo_tb"
                                                      " ORDER BY id_titular_coletivo"));
    QStringList linhas;
    while (q.next()) {
        QStringList v;
        // 7 is the number of columns in the SELECT above.
        for (int i = 0; i < 7; ++i)
            v << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        linhas << v.join(u'|');
    }
    // Both rows begin with the musician's id and the band's id.
    const QString prefixo = QString::number(m_musico) + u'|' + QString::number(banda) + u'|';
    // The entry date typed day first is stored year first; dt_saida stays NULL and is_deleted 0 on
    // both rows.
    QCOMPARE(linhas, (QStringList{prefixo + QStringLiteral("2021-03-02|<null>|ana|2026-04-05 06:07:08|0"),
                                  prefixo + QStringLiteral("<null>|<null>|ana|2026-04-05 06:07:08|0")}));

    // Altering the current member shows its dates and writes the new ones.
    m_fx->controle<QTableView>("DbgTitular")->setCurrentIndex(m_fx->controle<QTableView>("DbgTitular")->model()->index(0, 0));
    QCOMPARE(m_fx->controle<TDateEditGMA>("txtDtEntrada")->text(), QStringLiteral("02/03/2021"));
    // The exit date is blank because the row's dt_saida is NULL.
    QVERIFY(m_fx->controle<TDateEditGMA>("txtDtSaida")->vazio());
    m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_altera->click();
    m_fx->controle<TDateEditGMA>("txtDtSaida")->setText(QStringLiteral("31/12/2024"));
    m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_grava->click();
    // Only the first row has both dates and the alteration stamp, so the alteration touched just
    // the current member.
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_titular_coletivo_tb"),
                             QStringLiteral("dt_entrada = '2021-03-02' AND dt_saida = '2024-12-31'"
                                            " AND dt_alteracao = '2026-04-05 06:07:08'")),
             1);

    // Deleting the current member drops both the grid and the table count to one.
    m_fx->dialogs().answerNext(true);
    m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_exclui->click();
    QCOMPARE(m_fx->controle<QTableView>("DbgTitular")->model()->rowCount(), 1);
    QCOMPARE(Cadastro::conta(m_fx->db(), QStringLiteral("ISRC_titular_coletivo_tb")), 1);
}

// Swaps the window's escolheTitular for a lambda that counts its calls and returns escolha, so no
// real picker opens.
void FrmColetivoTest::buscaTitular()
{
    coletivo(QStringLiteral("BANDA"));
    abre();
    int escolha = 0;
    int chamadas = 0;
    // Captures by reference, so setting escolha later changes what the picker returns.
    m_janela->escolheTitular = [&](QWidget*) {
        ++chamadas;
        return escolha;
    };
    pesquisa(QString());
    m_fx->controle<TfraIAEC>("fraTitular")->cmd_cad_novo->click();

    // Enter on an empty code opens the picker; closed without a choice it leaves "0", silently.
    QTest::keyClick(m_fx->controle<QLineEdit>("txtCodTitular"), Qt::Key_Return);
    QCOMPARE(chamadas, 1);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), QStringLiteral("0"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList());

    escolha = m_musico;
    // The picker returns the musician's id, which fills the code box and then the name label.
    m_fx->controle<QPushButton>("btnLocalizaTitular")->click();
    QCOMPARE(chamadas, 2);
    QCOMPARE(m_fx->controle<QLineEdit>("txtCodTitular")->text(), QString::number(m_musico));
    QCOMPARE(m_fx->controle<QLabel>("lblNmTitular")->text(), QStringLiteral("ZÉ MÚSICO"));

    // Enter on a typed code validates it without the picker.
    m_fx->controle<QLineEdit>("txtCodTitular")->setText(QString::number(m_autor));
    QTest::keyClick(m_fx->controle<QLineEdit>("txtCodTitular"), Qt::Key_Return);
    QCOMPARE(chamadas, 2);
    // The picker is not called again, and the author, who is not a musician, is refused.
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Titular não encontrado!")});
}

// Editing in either frame disables the other frame, the collectives grid and the filter, and
// Cancela enables them again.
void FrmColetivoTest::umaParteTravaAOutra()
{
    coletivo(QStringLiteral("BANDA"));
    abre();
    pesquisa(QString());
    TfraIAEC* fraC = m_fx->controle<TfraIAEC>("fraColetivo");
    TfraIAEC* fraT = m_fx->controle<TfraIAEC>("fraTitular");
    QVERIFY(fraT->isEnabled());
    QVERIFY(!m_fx->controle<QWidget>("pnlDadosTitular")->isEnabled());
    // The members' frame answers no keys, so Ctrl+I always means the collective's "Novo".
    QVERIFY(fraT->actIncluir->shortcut().isEmpty());
    // The members frame hides its own close button.
    QVERIFY(fraT->btnFecharForm->isHidden());

    // Altering the collective also disables PanelTitular and the members frame.
    fraC->cmd_cad_altera->click();
    QVERIFY(m_fx->controle<QWidget>("pnlDadosColetivo")->isEnabled());
    QVERIFY(!m_fx->controle<QTableView>("DbgColetivo")->isEnabled());
    QVERIFY(!m_fx->controle<QGroupBox>("gbxFiltro")->isEnabled());
    QVERIFY(!m_fx->controle<QGroupBox>("PanelTitular")->isEnabled());
    QVERIFY(!fraT->isEnabled());
    fraC->cmd_cad_cancela->click();
    QVERIFY(fraT->isEnabled());
    QVERIFY(m_fx->controle<QTableView>("DbgColetivo")->isEnabled());

    // A new member disables the collective's frame, grid, filter and data panel.
    fraT->cmd_cad_novo->click();
    QVERIFY(m_fx->controle<QWidget>("pnlDadosTitular")->isEnabled());
    QVERIFY(!m_fx->controle<QTableView>("DbgTitular")->isEnabled());
    QVERIFY(!fraC->isEnabled());
    QVERIFY(!m_fx->controle<QTableView>("DbgColetivo")->isEnabled());
    QVERIFY(!m_fx->controle<QGroupBox>("gbxFiltro")->isEnabled());
    QVERIFY(!m_fx->controle<QWidget>("pnlDadosColetivo")->isEnabled());
    // Cancel enables the members grid again and makes the member panel read-only.
    fraT->cmd_cad_cancela->click();
    QVERIFY(fraC->isEnabled());
    QVERIFY(m_fx->controle<QTableView>("DbgTitular")->isEnabled());
    QVERIFY(!m_fx->controle<QWidget>("pnlDadosTitular")->isEnabled());

    // Altering an empty members list is refused.
    fraT->cmd_cad_altera->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
    // The refused alteration leaves the frame in Nenhuma.
    QCOMPARE(fraT->operacao(), Operacao::Nenhuma);
}

// Opening a collective and a member and saving them untouched writes back
// what was stored: lower case and a name longer than the box included.
void FrmColetivoTest::gravarSemMudarNadaMantemOGravado()
{
    // The long, mixed-case name is written straight to the table, bypassing the window's
    // upper-casing.
    const int id = coletivo(QStringLiteral("Banda de nome longo, bem mais longo que os sessenta caracteres"), false,
                            QStringLiteral("US"), 4);
    Sql::run(m_fx->db(),
             QStringLiteral("UPDATE ISRC_coletivo_tb SET pseudonimo = 'os da banda', cod_cae = '123456790'"
                            " WHERE id_coletivo = :id"),
             {{QStringLiteral(":id"), id}});
    // Cadastro::membro returns the key of the new member row, which the updates and reads below
    // use.
    const int membro = Cadastro::membro(m_fx->db(), m_musico, id);
    Sql::run(m_fx->db(),
             QStringLiteral("UPDATE ISRC_titular_coletivo_tb SET dt_entrada = '2001-02-03', dt_saida = '2010-11-12'"
                            " WHERE id_titular_coletivo = :id"),
             {{QStringLiteral(":id"), membro}});
    // Snapshots taken before the window opens; they are compared column by column as strings
    // afterwards.
    const QSqlRecord coletivoAntes = linha(QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo"), id);
    const QSqlRecord membroAntes =
        linha(QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_titular_coletivo"), membro);
    abre();
    // The lower-case filter must still find the mixed-case name.
    pesquisa(QStringLiteral("banda"));
    // The collective is altered and saved first, then the member, because the members frame is
    // disabled while the collective is being edited.
    for (const char* frame : {"fraColetivo", "fraTitular"}) {
        m_fx->controle<TfraIAEC>(frame)->cmd_cad_altera->click();
        m_fx->controle<TfraIAEC>(frame)->cmd_cad_grava->click();
    }
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    const QSqlRecord coletivoDepois = linha(QStringLiteral("ISRC_coletivo_tb"), QStringLiteral("id_coletivo"), id);
    // The CAE, the pseudonym, the long name, the lower case and the kind must survive a save with
    // no edits.
    for (const char* col : {"nome", "pseudonimo", "cod_cae", "is_nacional", "sigla", "id_coletivo_tipo"})
        QCOMPARE(coletivoDepois.value(QLatin1StringView(col)).toString(),
                 coletivoAntes.value(QLatin1StringView(col)).toString());
    const QSqlRecord membroDepois =
        linha(QStringLiteral("ISRC_titular_coletivo_tb"), QStringLiteral("id_titular_coletivo"), membro);
    // The member's person and both dates must come back unchanged.
    for (const char* col : {"id_titular", "dt_entrada", "dt_saida"})
        QCOMPARE(membroDepois.value(QLatin1StringView(col)).toString(),
                 membroAntes.value(QLatin1StringView(col)).toString());
}

// QTEST_MAIN supplies main and runs the slots. The moc include is needed because a Q_OBJECT class
// is declared in this .cpp file.
QTEST_MAIN(FrmColetivoTest)
#include "FrmColetivoTest.moc"
