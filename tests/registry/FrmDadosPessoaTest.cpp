/*
 * Drives the person-record window through its controls and checks what ends up in the database.
 * Each test gets a fixed clock, an overridden current user and a fresh FixtureJanela in init.
 * Windows are built by cria, with id 0 for a new person or the id of a stored one, and handed to
 * the fixture by abre. Messages and answers go through the fixture's scripted dialogs, which
 * record every text shown. Rows are seeded, read and counted directly with the Cadastro and Sql
 * helpers, so each check compares the window's work against the tables themselves.
 */
#include "registry/FrmDadosPessoa.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/DateEditGMA.h"
#include "core/FraIAEC.h"
#include "core/FrmMain.h"
#include "core/Sql.h"
#include "core/Termination.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <memory>

// Holds one window under test at a time; every control helper looks its widget up by object name
// inside m_janela.
class FrmDadosPessoaTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }

    // Builds the window without showing it. Abertura carries a fixed codKemoMusico. Id 0 asks for
    // a new person, and the tests show that person and its holder already have rows once the
    // constructor returns.
    TfrmDadosPessoa* cria(int id)
    {
        Abertura abertura;
        abertura.codKemoMusico = 14132870;
        m_janela = new TfrmDadosPessoa(abertura, id);
        return m_janela;
    }
    // The fixture shows the window and returns the same pointer, so calls can be chained on the
    // result.
    TfrmDadosPessoa* abre(int id) { return m_fx->abre(cria(id)); }
    // A control of the open window, by object name.
    template <typename T> T* c(const char* nome) const { return controle<T>(m_janela, QString::fromLatin1(nome)); }
    QLineEdit* texto(const char* nome) const { return c<QLineEdit>(nome); }
    // The embedded frame named fraDadosPessoa owns the alter, save, cancel and delete buttons and
    // reports whether the record is in editing.
    TfraIAEC* frame() const { return c<TfraIAEC>("fraDadosPessoa"); }
    // Saving goes through the frame's button, as a user would do it; whatever the save reports is
    // read afterwards from dialogos().
    void grava() const { frame()->cmd_cad_grava->click(); }
    ScriptedDialogs& dialogos() { return m_fx->dialogs(); }
    // Deferred deletes run, so a closed window is gone.
    static void processaExclusoes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Sums the rows hanging off one person across six tables. The pseudonym table is keyed by
    // holder, the rest by person. A new person with one pseudonym, address, phone and contact
    // counts 1 + 1 + 1 + 1 + 1 + 1 = 6.
    int contaLigadas(int idPessoa, int idTitular)
    {
        const QVariantMap p{{QStringLiteral(":p"), idPessoa}};
        const QVariantMap t{{QStringLiteral(":t"), idTitular}};
        return Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa = :p"), p) +
               Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb"), QStringLiteral("id_pessoa = :p"), p) +
               Cadastro::conta(db(), QStringLiteral("ISRC_titular_pseudonimo_tb"), QStringLiteral("id_titular = :t"),
                               t) +
               Cadastro::conta(db(), QStringLiteral("ISRC_endereco_tb"), QStringLiteral("id_pessoa = :p"), p) +
               Cadastro::conta(db(), QStringLiteral("ISRC_telefone_tb"), QStringLiteral("id_pessoa = :p"), p) +
               Cadastro::conta(db(), QStringLiteral("ISRC_contato_tb"), QStringLiteral("id_pessoa = :p"), p);
    }

    // Rebuilt in init and dropped in cleanup, so no test sees another test's database.
    std::unique_ptr<FixtureJanela> m_fx;
    // A QPointer, so it turns null once the window is destroyed; the tests use this to see that a
    // close or delete really removed the window.
    QPointer<TfrmDadosPessoa> m_janela;

private Q_SLOTS:
    // The fixed clock makes dt_alteracao and the "Atualizado" label predictable. The user override
    // is set before the fixture exists.
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        CurrentUser::setOverride(QStringLiteral("MARIA"));
        m_fx = std::make_unique<FixtureJanela>();
    }

    // The window is deleted and deferred deletes are flushed before the fixture is reset, so any
    // discard the window runs while being destroyed still finds the fixture's database. delete on
    // a null QPointer's data is a no-op.
    void cleanup()
    {
        delete m_janela.data();
        processaExclusoes();
        m_fx.reset();
        Clock::reset();
        CurrentUser::setOverride({});
    }

    // Runs the discard check twice, once through the cancel button and once by closing the window.
    void novaPessoaDescartadaComTudoQueGanhou_data()
    {
        QTest::addColumn<bool>("fechando");
        QTest::newRow("cancel") << false;
        QTest::newRow("close") << true;
    }

    // A new window inserts the person and its holder at once (both ids > 0) while bGrava stays
    // false. Discarding it must remove those rows and everything attached to them, even with a
    // name typed, and leave the person count where it started.
    void novaPessoaDescartadaComTudoQueGanhou()
    {
        QFETCH(bool, fechando);
        const int antes = Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"));
        abre(0);
        QVERIFY(frame()->editando());
        const int id = m_janela->iId_Pessoa();
        const int titular = m_janela->iId_Titular();
        QVERIFY(id > 0 && titular > 0);
        QVERIFY(!m_janela->bGrava());
        // What the sub-record windows would attach meanwhile.
        Cadastro::pseudonimo(db(), titular, QStringLiteral("APELIDO"), true);
        Cadastro::endereco(db(), id, {{QStringLiteral("endereco"), QStringLiteral("RUA")}});
        Cadastro::contato(db(), id, Cadastro::telefone(db(), id, QStringLiteral("11"), QStringLiteral("1234")));
        // One person, one holder, and one each of pseudonym, address, phone and contact.
        QCOMPARE(contaLigadas(id, titular), 6);
        texto("txtNome")->setText(QStringLiteral("NUNCA GRAVADO"));

        if (fechando)
            m_janela->close();
        else
            frame()->cmd_cad_cancela->click();
        // The window goes away through a deferred delete, so the queue is flushed before the
        // QPointer is checked.
        processaExclusoes();
        QVERIFY(m_janela.isNull());
        QCOMPARE(contaLigadas(id, titular), 0);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), antes);
    }

    // A termination signal ends the event loop; the new person's window still
    // runs its discard while the connection is there.
    void sinalDeTerminoDescartaNovaPessoa()
    {
        const int antes = Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"));
        CatalogoJanelas catalogo;
        // The window sits in a main window's MDI area before the signal arrives.
        TfrmMain principal(catalogo, {}, {});
        cria(0)->show();
        QVERIFY(m_janela->iId_Pessoa() > 0);
        principal.mdiArea()->addSubWindow(m_janela);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), antes + 1);

        // After onSignalsQuit, the SIGTERM raised below must end the event loop with code 0. The
        // single-shot timer exits with 1 after ten seconds as a guard, so a 0 from exec shows the
        // signal, not the timeout, ended the loop. clear follows so later tests do not inherit the
        // handling.
        Termination::onSignalsQuit();
        QTimer::singleShot(10000, [] { QCoreApplication::exit(1); });
        QVERIFY(::raise(SIGTERM) == 0);
        QCOMPARE(QCoreApplication::exec(), 0);
        Termination::clear();
        QVERIFY(m_janela.isNull());
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), antes);
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb")), 0);
    }

    // Opening a record and saving it untouched writes back what was stored.
    void gravarSemMudarNadaMantemOGravado()
    {
        // The notes hold lower case, a newline and 300 x's, and the name runs past sixty
        // characters. A save that truncated or upper-cased what it did not touch would change one
        // of the three columns checked below.
        const QString observacao = QStringLiteral("linha um, minúsculas\n") + QString(300, u'x');
        const QString email = QStringLiteral("ana.souza@exemplo.com.br");
        const QString nome =
            QStringLiteral("ANA MARIA DE SOUZA COM UM NOME QUE PASSA DOS SESSENTA CARACTERES DA CAIXA");
        const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), nome},
                                               {QStringLiteral("cpf_cnpj"), QStringLiteral("39053344705")},
                                               {QStringLiteral("tp_cpf"), 1},
                                               {QStringLiteral("email"), email},
                                               {QStringLiteral("observacao"), observacao}});
        abre(id);
        frame()->cmd_cad_altera->click();
        QVERIFY(frame()->editando());
        grava();
        // Only the saved message appears, so no validation step objected to the stored values.
        QCOMPARE(dialogos().texts(), QStringList{TfrmDadosPessoa::mensagemGravado()});
        QSqlQuery linha = Sql::run(db(),
                                   QStringLiteral("SELECT nome_razao, email, observacao FROM ISRC_pessoa_tb"
                                                  " WHERE id_pessoa = :id"),
                                   {{QStringLiteral(":id"), id}});
        QVERIFY(linha.next());
        QCOMPARE(linha.value(0).toString(), nome);
        QCOMPARE(linha.value(1).toString(), email);
        QCOMPARE(linha.value(2).toString(), observacao);
    }

    // Fills every kind of control on a new person, saves, and then checks how each value is stored
    // in its column.
    void novaPessoaGravadaFica()
    {
        abre(0);
        const int id = m_janela->iId_Pessoa();
        texto("txtNome")->setText(QStringLiteral("JOANA D'ARC"));
        texto("txtCpf")->setText(QStringLiteral("52998224725"));
        c<QComboBox>("cbxTipoCpf")->setCurrentIndex(1);
        // A leap day, stored as ISO text in dt_nascimento.
        c<TDateEditGMA>("txtDtNasc")->setData(QDate(1980, 2, 29));
        c<QRadioButton>("rdbFeminino")->setChecked(true);
        // Index 6 of the civil-status box is stored as "VI".
        c<QComboBox>("cbxEstadoCivil")->setCurrentIndex(6);
        c<QPlainTextEdit>("txtObservacao")->setPlainText(QStringLiteral("nota ção"));
        grava();
        QCOMPARE(dialogos().texts(), QStringList{TfrmDadosPessoa::mensagemGravado()});
        QVERIFY(!frame()->editando());
        QVERIFY(m_janela->bGrava());
        // After a save ends editing, the pseudonym button is disabled.
        QVERIFY(!c<QPushButton>("btnPseudonimo")->isEnabled());

        QSqlQuery linha =
            Sql::run(db(),
                     QStringLiteral("SELECT nome_razao, cpf_cnpj, tp_cpf, dt_nascimento, sexo, estado_civil,"
                                    " observacao, is_autor, is_interprete, is_musico, is_editora, tp_pessoa,"
                                    " dt_alteracao FROM ISRC_pessoa_tb WHERE id_pessoa = :id"),
                     {{QStringLiteral(":id"), id}});
        QVERIFY(linha.next());
        QCOMPARE(linha.value(0).toString(), QStringLiteral("JOANA D'ARC"));
        QCOMPARE(linha.value(1).toString(), QStringLiteral("52998224725"));
        QCOMPARE(linha.value(2).toInt(), 1);
        QCOMPARE(linha.value(3).toString(), QStringLiteral("1980-02-29"));
        QCOMPARE(linha.value(4).toString(), QStringLiteral("F"));
        QCOMPARE(linha.value(5).toString(), QStringLiteral("VI"));
        // Only a to z turn upper case in the notes.
        QCOMPARE(linha.value(6).toString(), QStringLiteral("NOTA çãO"));
        // A new person starts as author, performer and musician.
        QCOMPARE(QList<int>(
                     {linha.value(7).toInt(), linha.value(8).toInt(), linha.value(9).toInt(), linha.value(10).toInt()}),
                 QList<int>({1, 1, 1, 0}));
        // No company radio was chosen, so tp_pessoa comes out as "F".
        QCOMPARE(linha.value(11).toString(), QStringLiteral("F"));
        // The fixed clock from init appears twice: as the full timestamp in dt_alteracao and as
        // day/month/year in the label.
        QCOMPARE(linha.value(12).toString(), QStringLiteral("2026-05-06 07:08:09"));
        QCOMPARE(c<QLabel>("pnlAtualizado")->text(), QStringLiteral("06/05/2026"));

        // Unlike the discard test, closing a saved person keeps its row.
        m_janela->close();
        processaExclusoes();
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa = :id"),
                                 {{QStringLiteral(":id"), id}}),
                 1);
    }

    // An empty foco means the save is expected to succeed. Otherwise it names the control that
    // must have focus afterwards.
    void validacaoNaOrdem_data()
    {
        QTest::addColumn<bool>("juridica");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<int>("tipoCpf");
        QTest::addColumn<QString>("cae");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("foco");

        // Successful rows expect only this saved message.
        const QString ok = TfrmDadosPessoa::mensagemGravado();
        // Both the CPF and the seven-digit CAE fail. The CPF message comes first, and focus ends
        // on the CAE box.
        QTest::newRow("invalid CPF and CAE")
            << false << QStringLiteral("52998224715") << 4 << QStringLiteral("1234567")
            << QStringList({QStringLiteral("CPF inválido !"), QStringLiteral("CAE inválido !")})
            << QStringLiteral("txtCodCAE");
        // This is the seeded other person's CPF. With type index 1 it is refused as a duplicate;
        // the next row accepts it with index 2.
        QTest::newRow("own CPF of another")
            << false << QStringLiteral("12345678909") << 1 << QString()
            << QStringList{QStringLiteral("CPF já cadastrado !")} << QStringLiteral("txtCpf");
        QTest::newRow("parent's CPF shared")
            << false << QStringLiteral("12345678909") << 2 << QString() << QStringList{ok} << QString();
        // An empty CPF is refused with type index 1 but accepted with index 4 in the row after.
        QTest::newRow("own CPF missing") << false << QString() << 1 << QString()
                                         << QStringList{QStringLiteral("CPF obrigatório !")}
                                         << QStringLiteral("txtCpf");
        QTest::newRow("foreigner without CPF") << false << QString() << 4 << QString() << QStringList{ok} << QString();
        // The seeded company's CNPJ.
        QTest::newRow("CNPJ of another") << true << QStringLiteral("11222333000181") << 0 << QString()
                                         << QStringList{QStringLiteral("CNPJ já cadastrado !")}
                                         << QStringLiteral("txtCnpj");
        // A CNPJ containing letters is accepted, together with a nine-digit CAE.
        QTest::newRow("alphanumeric CNPJ") << true << QStringLiteral("12ABC34501DE35") << 0
                                           << QStringLiteral("123456790") << QStringList{ok} << QString();
        // Differs from the accepted CNPJ only in its last character, and is refused.
        QTest::newRow("invalid CNPJ") << true << QStringLiteral("12ABC34501DE36") << 0 << QString()
                                      << QStringList{QStringLiteral("CNPJ inválido !")} << QStringLiteral("txtCnpj");
    }

    // Seeds one person and one company holding the documents the rows reuse, then edits a third
    // person. When the save fails, editing continues and cpf_cnpj stays NULL, which coalesce turns
    // into an empty string. When it succeeds, the column holds the typed document.
    void validacaoNaOrdem()
    {
        QFETCH(bool, juridica);
        QFETCH(QString, documento);
        QFETCH(int, tipoCpf);
        QFETCH(QString, cae);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, foco);
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRO")},
                                {QStringLiteral("cpf_cnpj"), QStringLiteral("12345678909")},
                                {QStringLiteral("tp_cpf"), 1}});
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("EMPRESA")},
                                {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")}});
        const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("EDITADO")}});
        abre(id);
        QVERIFY(frame()->editando());
        // Choosing the radio first shows the matching panel, so the document goes into the box
        // that will be read.
        c<QRadioButton>(juridica ? "rdbJuridica" : "rdbFisica")->setChecked(true);
        texto(juridica ? "txtCnpj" : "txtCpf")->setText(documento);
        // The CPF type box is set only for a natural person; switching to a company clears it, as
        // carregaOQueEstaGravado shows.
        if (!juridica)
            c<QComboBox>("cbxTipoCpf")->setCurrentIndex(tipoCpf);
        texto("txtCodCAE")->setText(cae);
        grava();
        QCOMPARE(dialogos().texts(), mensagens);
        const bool gravou = foco.isEmpty();
        QCOMPARE(frame()->editando(), !gravou);
        if (!gravou)
            QCOMPARE(m_janela->focusWidget() ? m_janela->focusWidget()->objectName() : QString(), foco);
        QCOMPARE(Sql::value(db(),
                            QStringLiteral("SELECT coalesce(cpf_cnpj, '') FROM ISRC_pessoa_tb WHERE id_pessoa = :id"),
                            {{QStringLiteral(":id"), id}})
                     .toString(),
                 gravou ? documento : QString());
    }

    // After the company is marked through Cadastro::parametro, the identity controls are disabled
    // for it but stay enabled for any other person. The KEMO code is disabled and e-mail is
    // enabled for both.
    void produtorNaoMudaDeIdentidade()
    {
        int titular = 0;
        const int produtor = Cadastro::pessoa(db(),
                                              {{QStringLiteral("nome_razao"), QStringLiteral("SELO")},
                                               {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                               {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")},
                                               {QStringLiteral("is_produtor_fono"), 1}},
                                              &titular);
        const int outro = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRO")}});
        Cadastro::parametro(db(), produtor);
        const QStringList travados = {QStringLiteral("txtCpf"),      QStringLiteral("txtCnpj"),
                                      QStringLiteral("txtNome"),     QStringLiteral("ckbProdutorFono"),
                                      QStringLiteral("rdbFisica"),   QStringLiteral("rdbJuridica"),
                                      QStringLiteral("rdbNacional"), QStringLiteral("rdbEstrangeira")};
        for (int id : {produtor, outro}) {
            abre(id);
            QVERIFY(frame()->editando());
            for (const QString& nome : travados)
                QVERIFY2(controle<QWidget>(m_janela, nome)->isEnabled() == (id != produtor), qPrintable(nome));
            QVERIFY(!texto("txtCodKEMO")->isEnabled());
            QVERIFY(texto("txtEmail")->isEnabled());
            // Each window is deleted before the next one opens, so m_janela and the lookups always
            // point at the current window.
            delete m_janela.data();
        }
        // What stays editable is saved; the identity is as it was.
        abre(produtor);
        // The code panel shows the holder id, not the person id.
        QCOMPARE(c<QLabel>("pnlCodigo")->text(), QString::number(titular));
        texto("txtEmail")->setText(QStringLiteral("SELO@EXEMPLO.COM"));
        grava();
        QCOMPARE(dialogos().lastText(), TfrmDadosPessoa::mensagemGravado());
        // Concatenating the five columns checks them all at once: name, CNPJ, type and producer
        // flag are unchanged, and e-mail is exactly what was typed.
        QCOMPARE(Sql::value(db(),
                            QStringLiteral("SELECT nome_razao || cpf_cnpj || tp_pessoa || is_produtor_fono || email"
                                           " FROM ISRC_pessoa_tb WHERE id_pessoa = :id"),
                            {{QStringLiteral(":id"), produtor}})
                     .toString(),
                 QStringLiteral("SELO11222333000181J1SELO@EXEMPLO.COM"));
    }

    void exclusao_data()
    {
        QTest::addColumn<bool>("usadaEmObra");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("free") << false << QStringLiteral("Registro Excluído !");
        QTest::newRow("on a work")
            << true << QStringLiteral("A Pessoa não pode ser excluída por estar sendo utilizada em outros cadastros!");
    }

    // A person with one phone, optionally linked to a work through its holder. Cancel first leaves
    // editing so that delete applies. Without a scripted answer the question gets No; with Yes the
    // window closes in both rows. If the person is used on a work, person, holder and phone stay,
    // which makes 3; otherwise nothing remains.
    void exclusao()
    {
        QFETCH(bool, usadaEmObra);
        QFETCH(QString, mensagem);
        int titular = 0;
        const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("X")}}, &titular);
        Cadastro::telefone(db(), id, QStringLiteral("11"), QStringLiteral("1"));
        if (usadaEmObra)
            Sql::run(db(),
                     QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_titular) VALUES (1, :t)"),
                     {{QStringLiteral(":t"), titular}});
        abre(id);
        frame()->cmd_cad_cancela->click();
        QVERIFY(!frame()->editando());
        // "No" first: nothing happens.
        frame()->cmd_cad_exclui->click();
        QCOMPARE(dialogos().lastText(), QStringLiteral("Confirma Exclusão ?"));
        QVERIFY(!m_janela.isNull() && m_janela->isVisible());
        dialogos().clear();
        dialogos().answerNext(true);
        frame()->cmd_cad_exclui->click();
        QCOMPARE(dialogos().texts(), QStringList({QStringLiteral("Confirma Exclusão ?"), mensagem}));
        processaExclusoes();
        QVERIFY(m_janela.isNull());
        QCOMPARE(contaLigadas(id, titular), usadaEmObra ? 3 : 0);
    }

    // A person from older data without a holder row gets one on entering
    // alter, so the pseudonym window never receives holder 0.
    void alteraPessoaSemTitularCriaOTitular()
    {
        // Deleting the holder row reproduces a person stored without one.
        const int id = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("ANTIGA")}});
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :p"),
                 {{QStringLiteral(":p"), id}});
        abre(id); // an existing person opens in alter
        QVERIFY(frame()->editando());
        const int titular = m_janela->iId_Titular();
        QVERIFY(titular > 0);
        // The holder created on entering alter belongs to this person.
        QCOMPARE(Sql::value(db(), QStringLiteral("SELECT id_pessoa FROM ISRC_titular_tb WHERE id_titular = :t"),
                            {{QStringLiteral(":t"), titular}})
                     .toInt(),
                 id);
        QCOMPARE(c<QLabel>("pnlCodigo")->text(), QString::number(titular));
        // The save keeps that holder instead of making another.
        grava();
        // After the save there is still exactly one holder, with the same id.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_titular_tb"), QStringLiteral("id_pessoa = :p"),
                                 {{QStringLiteral(":p"), id}}),
                 1);
        QCOMPARE(m_janela->iId_Titular(), titular);
    }

    // Seeds stored values that need mapping on load. The CPF is shown masked. The unknown civil
    // status "XX" falls to index 0. A missing CPF type gives index -1. is_editora 2 still checks
    // the box. is_nacional 0 selects foreigner. The society id is shown by its name.
    void carregaOQueEstaGravado()
    {
        const int abramus = Cadastro::sociedade(db(), QStringLiteral("ABRAMUS"));
        int titular = 0;
        const int id = Cadastro::pessoa(db(),
                                        {{QStringLiteral("nome_razao"), QStringLiteral("ANA")},
                                         {QStringLiteral("cpf_cnpj"), QStringLiteral("39053344705")},
                                         {QStringLiteral("estado_civil"), QStringLiteral("XX")},
                                         {QStringLiteral("is_editora"), 2},
                                         {QStringLiteral("cod_kemo"), QStringLiteral("777")}},
                                        &titular);
        // There is no WHERE clause, so every holder row is updated, including this person's.
        Sql::run(db(),
                 QStringLiteral("UPDATE ISRC_titular_tb SET id_sociedade = :s, is_nacional = 0, cod_cae = '123456790'"),
                 {{QStringLiteral(":s"), abramus}});
        capturaJanela(abre(id), QStringLiteral("dados-do-titular"));
        // The eleven stored digits are shown with dots and a dash.
        QCOMPARE(texto("txtCpf")->text(), QStringLiteral("390.533.447-05"));
        QCOMPARE(c<QComboBox>("cbxEstadoCivil")->currentIndex(), 0);
        QCOMPARE(c<QComboBox>("cbxTipoCpf")->currentIndex(), -1);
        QVERIFY(c<QCheckBox>("ckbEditora")->isChecked());
        QVERIFY(c<QRadioButton>("rdbEstrangeira")->isChecked());
        QCOMPARE(c<QComboBox>("cbxSociedade")->currentText(), QStringLiteral("ABRAMUS"));
        QCOMPARE(texto("txtCodKEMO")->text(), QStringLiteral("777"));
        QVERIFY(c<QWidget>("pnlPFisica")->isVisible());
        QVERIFY(!c<QWidget>("pnlPJuridica")->isVisible());

        // Switching to a company clears "Tipo CPF" and shows the other panel.
        c<QComboBox>("cbxTipoCpf")->setCurrentIndex(1);
        c<QRadioButton>("rdbJuridica")->click();
        QVERIFY(c<QWidget>("pnlPJuridica")->isVisible());
        QCOMPARE(c<QComboBox>("cbxTipoCpf")->currentIndex(), -1);

        // A blank society box keeps the stored society.
        c<QComboBox>("cbxSociedade")->setEditText(QString());
        grava();
        // The society stored before the save is still there after it.
        QCOMPARE(Sql::value(db(), QStringLiteral("SELECT id_sociedade FROM ISRC_titular_tb WHERE id_titular = :t"),
                            {{QStringLiteral(":t"), titular}})
                     .toInt(),
                 abramus);
    }
};

// QTEST_MAIN builds the application object that widgets need and runs each private slot as a test,
// with init and cleanup around every one.
QTEST_MAIN(FrmDadosPessoaTest)
#include "FrmDadosPessoaTest.moc"
