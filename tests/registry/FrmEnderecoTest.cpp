/*
 * Drives the address window of one person through its toolbar and checks what reaches the database
 * and the scripted dialogs. Each test gets a fresh fixture from init, holding one person, two live
 * states, one state marked deleted and two countries. cleanup destroys the fixture, which takes
 * any open window with it. Helpers seed address rows straight into the table, open the window for
 * the seeded person and read the street column of the grid. The tests pin the principal-address
 * rules on save and on close, the CEP mask, lookups that match nothing, a database that refuses
 * writes, and an untouched save that must write back what was stored.
 */
#include "registry/FrmEndereco.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

// A Qt Test case: each private slot runs between init and cleanup, and a slot ending in _data
// feeds rows to the slot of the same name.
class FrmEnderecoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void primeiroEnderecoEPrincipal();
    void segundoPrincipalRecusadoOProprioAceito();
    void fechamento_data();
    void fechamento();
    void fechamentoComBancoIlegivel();
    void ufEPaisSemCorrespondencia();
    void gravacaoRecusadaMostraSoAMensagemComum();
    void gravarSemMudarNadaMantemOGravado();

private:
    TfrmEndereco* abre();
    int endereco(const QString& rua, int principal);
    QStringList ruas() const;

    TfraIAEC* fra() const { return m_fx->controle<TfraIAEC>("fraIAEC1"); }
    QTableView* grade() const { return m_fx->controle<QTableView>("DbgEndereco"); }
    QSqlDatabase db() const { return m_fx->db(); }
    ScriptedDialogs& dialogs() const { return m_fx->dialogs(); }

    // Owns the database, the scripted dialogs and the window area, and is reset in cleanup.
    std::unique_ptr<FixtureJanela> m_fx;
    // A guarded pointer, so it turns null when the fixture destroys the window instead of
    // dangling.
    QPointer<TfrmEndereco> m_janela;
    // Id of the person created in init, to which every seeded or saved address belongs.
    int m_pessoa = 0;
};

void FrmEnderecoTest::init()
{
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    m_pessoa = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
    // States 1 and 2 are live and state 3 has is_deleted -1, so the state box should offer exactly
    // two entries.
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_uf_tb (id_uf, sigla, nome, is_deleted) VALUES"
                                  " (1, 'SP', 'SÃO PAULO', 0), (2, 'RJ', 'RIO DE JANEIRO', 0),"
                                  " (3, 'GB', 'GUANABARA', -1)"));
    // The address helper stores id_pais 2, which the window loads as PORTUGAL.
    Sql::run(db(), QStringLiteral("INSERT INTO ISRC_pais_tb (id_pais, sigla, nome, is_deleted) VALUES"
                                  " (1, 'BR', 'BRASIL', 0), (2, 'PT', 'PORTUGAL', 0)"));
}

void FrmEnderecoTest::cleanup()
{
    m_fx.reset();
}

TfrmEndereco* FrmEnderecoTest::abre()
{
    // Opens a new window for the seeded person through the fixture and keeps a guarded pointer to
    // it.
    m_janela = m_fx->abre(criaEndereco({}, m_pessoa));
    return m_janela;
}

int FrmEnderecoTest::endereco(const QString& rua, int principal)
{
    // Seeds a row directly, bypassing the window's checks, so setups the window would refuse can
    // be built. State and country are always id 2 (RJ, PORTUGAL), and the principal flag is
    // written exactly as given, -1 included.
    return Cadastro::endereco(db(), m_pessoa,
                              {{QStringLiteral("endereco"), rua},
                               {QStringLiteral("is_correspondencia"), principal},
                               {QStringLiteral("id_uf"), 2},
                               {QStringLiteral("id_pais"), 2}});
}

QStringList FrmEnderecoTest::ruas() const
{
    // Column 0 of the address grid holds the street text, in the order the grid lists it.
    return coluna(grade(), 0);
}

void FrmEnderecoTest::primeiroEnderecoEPrincipal()
{
    abre();
    fra()->cmd_cad_novo->click();
    // With no address stored yet, a new record starts with the principal box ticked and focus on
    // the street field.
    QVERIFY(m_fx->controle<QCheckBox>("ckbCorrespondencia")->isChecked());
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtEndereco"));
    // The first address may not be saved as a non-principal one.
    m_fx->controle<TEditMaiusculo>("txtEndereco")->setText(QStringLiteral("RUA D'ÁGUA"));
    m_fx->controle<QCheckBox>("ckbCorrespondencia")->setChecked(false);
    fra()->cmd_cad_grava->click();
    // An unticked first address is refused with one message, focus moves to the checkbox and the
    // toolbar stays in insertion mode, so the user can correct it and save again.
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("O endereço deve estar marcado como principal !")});
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QCheckBox>("ckbCorrespondencia"));
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
    // Clears the recorded dialogs, so the next check sees only what the second save shows.
    dialogs().clear();

    m_fx->controle<QCheckBox>("ckbCorrespondencia")->setChecked(true);
    m_fx->controle<QLineEdit>("txtCep")->setText(QStringLiteral("01234567"));
    // Eight typed digits are shown as 5 + 3 with a hyphen, while the row read back below keeps the
    // raw eight digits.
    QCOMPARE(m_fx->controle<QLineEdit>("txtCep")->displayText(), QStringLiteral("01234-567"));
    // Picking SP should store state id 1. No country is chosen, so id_pais is expected to be NULL.
    m_fx->controle<TDblComboBoxText>("cbxUf")->setCurrentText(QStringLiteral("SP"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    // Reads back the only row; is_deleted and the user column are filled by the window, not by the
    // test.
    QSqlQuery linha = Sql::run(db(), QStringLiteral("SELECT endereco, cep, is_correspondencia, id_uf, id_pais,"
                                                    " is_deleted, usuario FROM ISRC_endereco_tb"));
    QVERIFY(linha.next());
    QCOMPARE(linha.value(0).toString(), QStringLiteral("RUA D'ÁGUA"));
    QCOMPARE(linha.value(1).toString(), QStringLiteral("01234567"));
    QCOMPARE(linha.value(2).toInt(), 1);
    QCOMPARE(linha.value(3).toInt(), 1);
    QVERIFY(linha.value(4).isNull());
    QCOMPARE(linha.value(5).toInt(), 0);
    QCOMPARE(linha.value(6).toString(), QStringLiteral("ana"));

    // The next one starts unmarked.
    fra()->cmd_cad_novo->click();
    // Once a principal exists, the next new record starts unticked, with the state box emptied
    // rather than carrying over the last save.
    QVERIFY(!m_fx->controle<QCheckBox>("ckbCorrespondencia")->isChecked());
    QVERIFY(m_fx->controle<TDblComboBoxText>("cbxUf")->currentText().isEmpty());
}

void FrmEnderecoTest::segundoPrincipalRecusadoOProprioAceito()
{
    // Seeds one principal and one other address, whose streets also sort in that order.
    endereco(QStringLiteral("A PRINCIPAL"), 1);
    endereco(QStringLiteral("B OUTRA"), 0);
    abre();
    // The first row is current on open, so the form shows the principal's tick and its lookups
    // resolved from id 2.
    QCOMPARE(ruas(), (QStringList{QStringLiteral("A PRINCIPAL"), QStringLiteral("B OUTRA")}));
    QVERIFY(m_fx->controle<QCheckBox>("ckbCorrespondencia")->isChecked());
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbxUf")->currentText(), QStringLiteral("RJ"));
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbxPais")->currentText(), QStringLiteral("PORTUGAL"));

    // The principal itself, altered and kept principal.
    fra()->cmd_cad_altera->click();
    // While altering, iId_Endereco must equal the key of the grid's current row.
    QCOMPARE(m_janela->iId_Endereco, m_janela->chaveAtual().toInt());
    m_fx->controle<TEditMaiusculo>("txtEndereco")->setText(QStringLiteral("A PRINCIPAL NOVA"));
    fra()->cmd_cad_grava->click();
    // Keeping the principal's own tick raises no message: its row does not count as another
    // principal.
    QCOMPARE(dialogs().texts(), QStringList());

    // Makes row 1, the non-principal, current and tries to promote it while row 0 is still
    // principal.
    grade()->setCurrentIndex(grade()->model()->index(1, 0));
    fra()->cmd_cad_altera->click();
    m_fx->controle<QCheckBox>("ckbCorrespondencia")->setChecked(true);
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Já existe um endereço como principal !")});

    // Cancel ends the refused edit; a brand-new address ticked as principal is then refused in the
    // same way.
    fra()->cmd_cad_cancela->click();
    fra()->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtEndereco")->setText(QStringLiteral("C NOVA"));
    m_fx->controle<QCheckBox>("ckbCorrespondencia")->setChecked(true);
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().lastText(), QStringLiteral("Já existe um endereço como principal !"));
    // After both refusals, the table still holds exactly one principal row.
    QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_endereco_tb"), QStringLiteral("is_correspondencia = 1")), 1);

    // An empty address is the first check.
    m_fx->controle<TEditMaiusculo>("txtEndereco")->setText(QStringLiteral("  "));
    // A street made only of spaces counts as empty, and focus returns to the street field.
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().lastText(), QStringLiteral("Endereço obrigatório !"));
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtEndereco"));
}

void FrmEnderecoTest::fechamento_data()
{
    QTest::addColumn<QList<int>>("principais"); // is_correspondencia of each address
    // When true, the first seeded address (the principal) is deleted before closing.
    QTest::addColumn<bool>("excluiPrincipal");
    // Expected return of close(); false means the window refused to close.
    QTest::addColumn<bool>("fecha");
    // With no address at all, the window closes without asking.
    QTest::newRow("sem endereço") << QList<int>{} << false << true;
    QTest::newRow("com principal") << QList<int>{1, 0} << false << true;
    // A single address that is not principal blocks closing.
    QTest::newRow("único não principal") << QList<int>{0} << false << false;
    // Deleting the principal leaves only RUA 1, which is unmarked, so closing is refused.
    QTest::newRow("principal excluído") << QList<int>{1, 0} << true << false;
    // A flag of -1 counts as principal for the close check, so the window closes.
    QTest::newRow("principal de outro tipo") << QList<int>{-1} << false << true;
}

void FrmEnderecoTest::fechamento()
{
    QFETCH(QList<int>, principais);
    QFETCH(bool, excluiPrincipal);
    QFETCH(bool, fecha);
    // Rows are named RUA 0, RUA 1 and so on in data order, so the first flag belongs to RUA 0.
    for (int i = 0; i < principais.size(); ++i)
        endereco(QStringLiteral("RUA %1").arg(i), principais.at(i));
    abre();
    if (excluiPrincipal) {
        // Queues a yes for the delete confirmation before clicking, since the dialogs answer from
        // the script rather than from a user.
        dialogs().answerNext(true);
        fra()->cmd_cad_exclui->click();
        QCOMPARE(ruas(), QStringList{QStringLiteral("RUA 1")});
    }
    // close() returns whether the window accepted the close event.
    QCOMPARE(m_janela->close(), fecha);
    if (!fecha) {
        QCOMPARE(dialogs().lastText(), QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !"));
        QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Atenção"));
    }
}

void FrmEnderecoTest::fechamentoComBancoIlegivel()
{
    endereco(QStringLiteral("RUA"), 0);
    abre();
    // The check cannot run: the window closes, and says why with the database's own text.
    Sql::run(db(), QStringLiteral("DROP TABLE ISRC_endereco_tb"));
    QVERIFY(m_janela->close());
    // Exactly one dialog appears: the fixed message, a blank line, then the database's error text,
    // which names the dropped table.
    QCOMPARE(dialogs().shown().size(), 1);
    const QString texto = dialogs().lastText();
    QVERIFY2(texto.startsWith(QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !\n\n")),
             qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("ISRC_endereco_tb"), Qt::CaseInsensitive), qPrintable(texto));
}

void FrmEnderecoTest::ufEPaisSemCorrespondencia()
{
    // Seeds a principal address whose state and country are both id 2.
    const int id = endereco(QStringLiteral("RUA"), 1);
    abre();
    fra()->cmd_cad_altera->click();
    // XX matches no state, so the saved id_uf keeps its old value 2 rather than being cleared;
    // BRASIL resolves to country id 1.
    m_fx->controle<TDblComboBoxText>("cbxUf")->setCurrentText(QStringLiteral("XX"));
    m_fx->controle<TDblComboBoxText>("cbxPais")->setCurrentText(QStringLiteral("BRASIL"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    QSqlQuery linha =
        Sql::run(db(), QStringLiteral("SELECT id_uf, id_pais FROM ISRC_endereco_tb WHERE id_endereco = :id"),
                 {{QStringLiteral(":id"), id}});
    QVERIFY(linha.next());
    QCOMPARE(linha.value(0).toInt(), 2); // unchanged
    QCOMPARE(linha.value(1).toInt(), 1);
    // A deleted state is not offered.
    QCOMPARE(m_fx->controle<TDblComboBoxText>("cbxUf")->count(), 2);
}

void FrmEnderecoTest::gravacaoRecusadaMostraSoAMensagemComum()
{
    abre();
    // A trigger that aborts every insert makes the save fail inside the database.
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_endereco_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    fra()->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtEndereco")->setText(QStringLiteral("RUA"));
    fra()->cmd_cad_grava->click();
    // Only the generic message appears, captioned with the window's name, and the toolbar stays in
    // insertion mode.
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Endereço"));
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
}

// Opening an address and saving it untouched writes back what was stored,
// lower case and texts longer than the boxes included.
void FrmEnderecoTest::gravarSemMudarNadaMantemOGravado()
{
    const QStringList colunas = {QStringLiteral("endereco"), QStringLiteral("complemento"),
                                 QStringLiteral("bairro"),   QStringLiteral("cidade"),
                                 QStringLiteral("cep"),      QStringLiteral("id_uf"),
                                 QStringLiteral("id_pais"),  QStringLiteral("is_correspondencia")};
    // Values pair with colunas by index: state id 1, country id 2 and a principal flag of 1 close
    // the list.
    const QVariantList gravado = {QStringLiteral("Rua de nome comprido, que passa dos sessenta caracteres da caixa"),
                                  QStringLiteral("fundos"),
                                  QStringLiteral("Várzea"),
                                  QStringLiteral("são paulo"),
                                  QStringLiteral("01234567"),
                                  1,
                                  2,
                                  1};
    QVariantMap valores;
    for (int i = 0; i < colunas.size(); ++i)
        valores.insert(colunas.at(i), gravado.at(i));
    const int id = Cadastro::endereco(db(), m_pessoa, valores);
    abre();
    fra()->cmd_cad_altera->click();
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    // Selects the same columns in the same order, so result index i lines up with gravado.
    QSqlQuery linha = Sql::run(db(),
                               QStringLiteral("SELECT %1 FROM ISRC_endereco_tb WHERE id_endereco = :id")
                                   .arg(colunas.join(QStringLiteral(", "))),
                               {{QStringLiteral(":id"), id}});
    QVERIFY(linha.next());
    // Compared as strings, so integer ids and text columns share one comparison.
    for (int i = 0; i < colunas.size(); ++i)
        QCOMPARE(linha.value(i).toString(), gravado.at(i).toString());
}

// QTEST_MAIN builds the application object and runs every private slot; the .moc include supplies
// the meta-object code for this class, which is declared in the source file.
QTEST_MAIN(FrmEnderecoTest)
#include "FrmEnderecoTest.moc"
