/*
 * Covers the phone and contact windows of one person. Both are stored through the same list-edit
 * base pointer and are driven by the fraIAEC1 toolbar. The tests check the static number
 * formatter, how the phone type box maps to the stored tp_telefone code and how it keeps a code it
 * does not know. They also check how a contact's phone combo resolves to a phone id and stores it.
 * Refused saves, from a blank required field or from a database trigger, are checked for messages,
 * focus and kept input. A data-driven test saves each kind of record unchanged and compares every
 * column.
 */
#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "registry/FrmContato.h"
#include "registry/FrmTelefone.h"

#include <QComboBox>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmTelefoneContatoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void formataNumero_data();
    void formataNumero();
    void telefoneGravaOTipoEscolhido();
    void tipoDesconhecidoCarregaEFicaGuardado();
    void telefoneSemNumeroRecusado();
    void contatoResolveOTelefonePeloId();
    void contatoComTelefoneExcluido();
    void contatoSemNome();
    void gravarSemMudarNadaMantemOGravado_data();
    void gravarSemMudarNadaMantemOGravado();

private:
    template <class Janela> Janela* abre(Janela* janela);
    QVariant coluna(const QString& sql, int id);
    TfraIAEC* fra() const { return m_fx->controle<TfraIAEC>("fraIAEC1"); }
    // The leading :: reaches the free coluna function, which the member coluna hides.
    QStringList telefones(int col) const { return ::coluna(m_fx->controle<QTableView>("DbgTelefone"), col); }
    QStringList contatos(int col) const { return ::coluna(m_fx->controle<QTableView>("DbgContato"), col); }
    QSqlDatabase db() const { return m_fx->db(); }
    ScriptedDialogs& dialogs() const { return m_fx->dialogs(); }

    std::unique_ptr<FixtureJanela> m_fx;
    // A base-class guarded pointer, so either window type fits and it turns null when the fixture
    // destroys the window.
    QPointer<TfrmListaEdicao> m_janela;
    int m_pessoa = 0;
};

void FrmTelefoneContatoTest::init()
{
    m_fx = std::make_unique<FixtureJanela>(FixtureJanela::Ambiente{});
    m_pessoa = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
}

void FrmTelefoneContatoTest::cleanup()
{
    m_fx.reset();
}

// Stores the window through the base pointer but returns the concrete type, so callers keep its
// own members.
template <class Janela> Janela* FrmTelefoneContatoTest::abre(Janela* janela)
{
    m_janela = m_fx->abre(janela);
    return janela;
}

// Runs a single-value query bound to :id; callers pass the SQL, so one helper serves every table.
QVariant FrmTelefoneContatoTest::coluna(const QString& sql, int id)
{
    return Sql::value(db(), sql, {{QStringLiteral(":id"), id}});
}

void FrmTelefoneContatoTest::formataNumero_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    // Eight digits split 4 + 4, and nine digits split 5 + 4.
    QTest::newRow("oito dígitos") << "30001000"
                                  << "3000-1000";
    QTest::newRow("nove dígitos inteiros") << "912345678"
                                           << "91234-5678";
    QTest::newRow("já com hífen") << "3000-1000"
                                  << "3000-1000";
    // Three and ten digits, text that already has a hyphen and empty text are all shown as given.
    QTest::newRow("curto") << "190"
                           << "190";
    QTest::newRow("longo") << "0800123456"
                           << "0800123456";
    QTest::newRow("vazio") << ""
                           << "";
}

void FrmTelefoneContatoTest::formataNumero()
{
    QFETCH(QString, guardado);
    QFETCH(QString, mostrado);
    // formataNumero is static, so it is tested without opening a window.
    QCOMPARE(TfrmTelefone::formataNumero(guardado), mostrado);
}

void FrmTelefoneContatoTest::telefoneGravaOTipoEscolhido()
{
    auto* janela = abre(criaTelefone({}, m_pessoa));
    QCOMPARE(janela->windowTitle(), QStringLiteral("Telefone"));
    fra()->cmd_cad_novo->click();
    // A new phone starts as Residencial, with focus on the DDI box.
    QCOMPARE(m_fx->controle<QComboBox>("cbxTipo")->currentText(), QStringLiteral("Residencial"));
    QCOMPARE(janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtDDI"));
    m_fx->controle<TEditMaiusculo>("txtDDD")->setText(QStringLiteral("11"));
    m_fx->controle<TEditMaiusculo>("txtTelefone")->setText(QStringLiteral("912345678"));
    // Choosing Celular stores code 4 as text, and the number is stored without a hyphen while the
    // grid shows it formatted.
    m_fx->controle<QComboBox>("cbxTipo")->setCurrentText(QStringLiteral("Celular"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    const int id = janela->chaveAtual().toInt();
    QCOMPARE(coluna(QStringLiteral("SELECT tp_telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("4")));
    QCOMPARE(coluna(QStringLiteral("SELECT telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("912345678")));
    QCOMPARE(telefones(2), QStringList{QStringLiteral("91234-5678")});
    QCOMPARE(telefones(4), QStringList{QStringLiteral("Celular")});
}

void FrmTelefoneContatoTest::tipoDesconhecidoCarregaEFicaGuardado()
{
    // The DDD is stored with spaces around it, and the window shows it trimmed.
    const int id = Cadastro::telefone(db(), m_pessoa, QStringLiteral(" 21 "), QStringLiteral("30001000"));
    // Forces a type code that the combo has no entry for.
    Sql::run(db(), QStringLiteral("UPDATE ISRC_telefone_tb SET tp_telefone = '7' WHERE id_telefone = :id"),
             {{QStringLiteral(":id"), id}});
    abre(criaTelefone({}, m_pessoa));
    // An unknown code leaves the combo with no current item.
    QCOMPARE(m_fx->controle<QComboBox>("cbxTipo")->currentIndex(), -1);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtDDD")->text(), QStringLiteral("21"));
    QCOMPARE(telefones(4), QStringList{QStringLiteral("Celular")});

    // Changing another field and saving keeps the unknown code rather than blanking it.
    fra()->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtRamal")->setText(QStringLiteral("12"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    // Concatenates the type and the extension, so one query checks both columns.
    QCOMPARE(
        coluna(QStringLiteral("SELECT tp_telefone || '/' || ramal FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
        QVariant(QStringLiteral("7/12")));

    // Picking a type writes it.
    fra()->cmd_cad_altera->click();
    // Fax maps to code 3, and the combo then shows it.
    m_fx->controle<QComboBox>("cbxTipo")->setCurrentText(QStringLiteral("Fax"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(coluna(QStringLiteral("SELECT tp_telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("3")));
    QCOMPARE(m_fx->controle<QComboBox>("cbxTipo")->currentText(), QStringLiteral("Fax"));
}

void FrmTelefoneContatoTest::telefoneSemNumeroRecusado()
{
    auto* janela = abre(criaTelefone({}, m_pessoa));
    fra()->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtDDD")->setText(QStringLiteral("11"));
    // A number made only of spaces counts as missing.
    m_fx->controle<TEditMaiusculo>("txtTelefone")->setText(QStringLiteral("   "));
    // Added behind the window's back: the refused save re-reads the list.
    Cadastro::telefone(db(), m_pessoa, QStringLiteral("31"), QStringLiteral("40004000"));
    // The refusal keeps insert mode, focus on the number and the typed DDD, and the grid lists the
    // outside row formatted.
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Telefone obrigatório !")});
    QCOMPARE(dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtTelefone"));
    QCOMPARE(fra()->operacao(), Operacao::Inclusao);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtDDD")->text(), QStringLiteral("11"));
    QCOMPARE(telefones(2), QStringList{QStringLiteral("4000-4000")});
}

void FrmTelefoneContatoTest::contatoResolveOTelefonePeloId()
{
    // Two phones with the same number and different DDDs, so the contact must be resolved by id
    // and not by number.
    const int sp = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    const int rj = Cadastro::telefone(db(), m_pessoa, QStringLiteral("21"), QStringLiteral("30001000"));
    auto* janela = abre(criaContato({}, m_pessoa));
    // The combo lists both phones as soon as the window opens.
    QCOMPARE(m_fx->controle<QComboBox>("cbxTelefone")->count(), 2);

    fra()->cmd_cad_novo->click();
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(QStringLiteral("O'HARA"));
    // findData looks up the phone id stored as item data.
    m_fx->controle<QComboBox>("cbxTelefone")->setCurrentIndex(m_fx->controle<QComboBox>("cbxTelefone")->findData(rj));
    // The item text is the DDD in brackets followed by the formatted number.
    QCOMPARE(m_fx->controle<QComboBox>("cbxTelefone")->currentText(), QStringLiteral("(21) 3000-1000"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    const int contato = janela->chaveAtual().toInt();
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(rj));
    QCOMPARE(m_fx->controle<QComboBox>("cbxTelefone")->currentText(), QStringLiteral("(21) 3000-1000"));

    // Typing the other one resolves to it; a text naming no phone stores none.
    fra()->cmd_cad_altera->click();
    m_fx->controle<QComboBox>("cbxTelefone")->setEditText(QStringLiteral("(11) 3000-1000"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(sp));
    fra()->cmd_cad_altera->click();
    m_fx->controle<QComboBox>("cbxTelefone")->setEditText(QStringLiteral("99999"));
    fra()->cmd_cad_grava->click();
    QVERIFY(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato).isNull());
}

void FrmTelefoneContatoTest::contatoComTelefoneExcluido()
{
    const int telefone = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    // The contact keeps a phone id whose phone row is then deleted outright.
    const int contato = Cadastro::contato(db(), m_pessoa, telefone);
    Sql::run(db(), QStringLiteral("DELETE FROM ISRC_telefone_tb"));
    abre(criaContato({}, m_pessoa));
    QCOMPARE(contatos(0), QStringList{QStringLiteral("CONTATO")});
    // On open, the combo shows nothing for an id it cannot find, while the stored id is left
    // untouched.
    QVERIFY(m_fx->controle<QComboBox>("cbxTelefone")->currentText().isEmpty());
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(telefone));

    // Saving without edits then replaces the dangling id with NULL.
    fra()->cmd_cad_altera->click();
    fra()->cmd_cad_grava->click();
    QVERIFY(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato).isNull());
}

void FrmTelefoneContatoTest::contatoSemNome()
{
    auto* janela = abre(criaContato({}, m_pessoa));
    fra()->cmd_cad_novo->click();
    // The e-mail edit upper-cases what is typed.
    m_fx->controle<TEditMaiusculo>("txtEmail")->setText(QStringLiteral("a@b.com"));
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtEmail")->text(), QStringLiteral("A@B.COM"));
    fra()->cmd_cad_grava->click();
    // A missing name is refused, with focus moved to the name box.
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Nome obrigatório !")});
    QCOMPARE(janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtNome"));

    // A refused post shows only the common message.
    dialogs().clear();
    Sql::run(db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_contato_tb"
                                  " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    m_fx->controle<TEditMaiusculo>("txtNome")->setText(QStringLiteral("ANA"));
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    // The caption is the contact window's title.
    QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Contato"));
}

void FrmTelefoneContatoTest::gravarSemMudarNadaMantemOGravado_data()
{
    // true runs the contact case; false runs the phone case.
    QTest::addColumn<bool>("contato");
    QTest::addColumn<QVariantMap>("gravado");
    // Lower case, spaces and text longer than the boxes, so the save must not reformat or cut any
    // of them.
    QTest::newRow("telefone") << false
                              << QVariantMap{{QStringLiteral("ddi"), QStringLiteral("55")},
                                             {QStringLiteral("ddd"), QStringLiteral("11")},
                                             {QStringLiteral("telefone"), QStringLiteral("3000-1000 ou 3000-1001")},
                                             {QStringLiteral("ramal"), QStringLiteral("ramal doze ou treze")},
                                             {QStringLiteral("tp_telefone"), QStringLiteral("2")}};
    // The note is 120 repeated characters.
    QTest::newRow("contato") << true
                             << QVariantMap{{QStringLiteral("nome"), QStringLiteral("Ana de Souza")},
                                            {QStringLiteral("email"), QStringLiteral("ana.souza@exemplo.com.br")},
                                            {QStringLiteral("observacao"), QString(120, u'x')}};
}

// Opening a phone or a contact and saving it untouched writes back what was
// stored: lower case and texts longer than the boxes included.
void FrmTelefoneContatoTest::gravarSemMudarNadaMantemOGravado()
{
    QFETCH(bool, contato);
    QFETCH(QVariantMap, gravado);
    const QString tabela = contato ? QStringLiteral("ISRC_contato_tb") : QStringLiteral("ISRC_telefone_tb");
    const QString chave = contato ? QStringLiteral("id_contato") : QStringLiteral("id_telefone");
    // A phone is always created; in the contact case a contact pointing at it is made, and its id
    // replaces the phone's.
    int id = Cadastro::telefone(db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    if (contato)
        id = Cadastro::contato(db(), m_pessoa, id);
    QStringList atribuicoes;
    QVariantMap valores{{QStringLiteral(":id"), id}};
    // Builds one col = :col assignment per column and binds each value under that name, next to
    // :id for the key.
    for (auto it = gravado.cbegin(); it != gravado.cend(); ++it) {
        atribuicoes << QStringLiteral("%1 = :%1").arg(it.key());
        valores.insert(u':' + it.key(), it.value());
    }
    // The values are written with a plain UPDATE after the row is created, bypassing the window.
    Sql::run(
        db(),
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :id").arg(tabela, atribuicoes.join(QStringLiteral(", ")), chave),
        valores);
    if (contato)
        abre(criaContato({}, m_pessoa));
    else
        abre(criaTelefone({}, m_pessoa));
    // Alter and then save, with no edits in between.
    fra()->cmd_cad_altera->click();
    fra()->cmd_cad_grava->click();
    QCOMPARE(dialogs().texts(), QStringList());
    // Each column is read back on its own and compared as a string.
    for (auto it = gravado.cbegin(); it != gravado.cend(); ++it)
        QCOMPARE(coluna(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :id").arg(it.key(), tabela, chave), id).toString(),
                 it.value().toString());
}

QTEST_MAIN(FrmTelefoneContatoTest)
#include "FrmTelefoneContatoTest.moc"
