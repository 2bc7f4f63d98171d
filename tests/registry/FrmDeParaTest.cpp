/*
 * Tests the window that moves one person's data onto another and then deletes the source. init
 * seeds three people: a company publisher with an address, an author whose holder is linked to a
 * work, and a person whose holder row was removed. People are chosen in the two boxes by item
 * data, summaries are read from labels named by panel plus side, and btnAtualizar runs the checks,
 * a confirmation question and the transfer. Scripted dialogs record every message and answer No
 * unless answerNext(true) was queued.
 */
#include "registry/FrmDePara.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/DblComboBoxText.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"

#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmDeParaTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void resumoDeCadaLado();
    void recusas_data();
    void recusas();
    void atualizaEReabreAsListas();
    void pessoasDeMesmoNome();

private:
    TfrmDePara* abre();
    void escolhe(TDblComboBoxText* cbx, int idPessoa);
    // Three right after init.
    int pessoas() const { return Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")); }
    // The person box and the summary of one side ("De" or "Para").
    TDblComboBoxText* cbx(const QString& lado) const { return m_fx->controle<TDblComboBoxText>(QStringLiteral("cbx") + lado); }
    // The label name is the panel prefix plus the side; for example, "lblCodigo" and "De" give
    // lblCodigo followed by De.
    QString resumo(const char* painel, const QString& lado) const
    {
        return m_fx->controle<QLabel>(QString::fromLatin1(painel) + lado)->text();
    }
    QSqlDatabase db() const { return m_fx->db(); }
    ScriptedDialogs& dialogs() const { return m_fx->dialogs(); }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmDePara> m_janela;
    // Ids filled by init. m_autorTitular is the author's holder, the one the work row points at.
    int m_editora = 0;
    int m_autor = 0;
    int m_autorTitular = 0;
    int m_semTitular = 0;
};

void FrmDeParaTest::initTestCase()
{
    // Runs once, before any test opens a window.
    RegionalFormats::aplicar();
}

void FrmDeParaTest::init()
{
    // A fresh fixture per test, so every test starts from the same three people.
    m_fx = std::make_unique<FixtureJanela>();
    const QSqlDatabase db = m_fx->db();
    // Company with code 71 and three roles. The classification label lists them in this order,
    // separated by backslashes.
    m_editora = Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("EDITORA ALFA")},
                                      {QStringLiteral("cod_pessoa"), 71},
                                      {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                      {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")},
                                      {QStringLiteral("is_editora"), 1},
                                      {QStringLiteral("is_produtor_fono"), 1},
                                      {QStringLiteral("is_autor"), 1}});
    Cadastro::endereco(db, m_editora,
                       {{QStringLiteral("endereco"), QStringLiteral("RUA A, 10")},
                        {QStringLiteral("complemento"), QStringLiteral("SALA 2")},
                        {QStringLiteral("cidade"), QStringLiteral("RECIFE")}});
    m_autor = Cadastro::pessoa(db,
                               {{QStringLiteral("nome_razao"), QStringLiteral("BETO AUTOR")},
                                {QStringLiteral("cod_pessoa"), 72},
                                {QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                                {QStringLiteral("is_autor"), 1},
                                {QStringLiteral("is_musico"), 1}},
                               &m_autorTitular);
    Cadastro::endereco(
        db, m_autor,
        {{QStringLiteral("endereco"), QStringLiteral("RUA B")}, {QStringLiteral("bairro"), QStringLiteral("CENTRO")}});
    // The refusal tests check that this link stays on the author's holder; a successful merge
    // moves it to the target's holder.
    Sql::run(
        db, QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular) VALUES (1, 1, :t)"),
        {{QStringLiteral(":t"), m_autorTitular}});
    // Losing its holder row makes this person the "S" case in the refusal table.
    m_semTitular = Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("CIRO SEM TITULAR")}});
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :p"),
             {{QStringLiteral(":p"), m_semTitular}});
}

void FrmDeParaTest::cleanup()
{
    m_fx.reset();
}

TfrmDePara* FrmDeParaTest::abre()
{
    // Each call opens a new window, so its lists reflect the rows as they are at that moment.
    m_janela = m_fx->abre(new TfrmDePara());
    return m_janela;
}

void FrmDeParaTest::escolhe(TDblComboBoxText* cbx, int idPessoa)
{
    // Selecting by person id, not by text, is what lets two people with the same name be told
    // apart; an id that is not listed gives -1 and no current item.
    cbx->setCurrentIndex(cbx->findData(idPessoa));
}

void FrmDeParaTest::resumoDeCadaLado()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Atualizar dados de uma pessoa para outra"));
    QCOMPARE(cbx(QStringLiteral("De"))->objectName(), QStringLiteral("cbxDe"));
    // All three seeded people are listed, including the one without a holder.
    QCOMPARE(cbx(QStringLiteral("De"))->count(), 3);
    QCOMPARE(resumo("lblCodigo", QStringLiteral("De")), QString());

    escolhe(cbx(QStringLiteral("De")), m_editora);
    // Both sides can show the same person here; the same-person refusal only comes when updating.
    escolhe(cbx(QStringLiteral("Para")), m_editora);
    QCOMPARE(resumo("lblCodigo", QStringLiteral("De")), QStringLiteral("71"));
    QCOMPARE(resumo("lblClassificacao", QStringLiteral("De")), QStringLiteral("Editora\\Produtor Fonográfico\\Autor"));
    QCOMPARE(resumo("lblCpfCnpj", QStringLiteral("De")), QStringLiteral("11222333000181"));
    // The whole address on the source side, the street alone on the target side.
    QCOMPARE(resumo("lblEndereco", QStringLiteral("De")), QStringLiteral("RUA A, 10, SALA 2 - RECIFE"));
    QCOMPARE(resumo("lblEndereco", QStringLiteral("Para")), QStringLiteral("RUA A, 10"));

    // Typing a name that is in the list chooses it; one that is not empties the summary.
    cbx(QStringLiteral("De"))->setEditText(QStringLiteral("beto autor"));
    QCOMPARE(resumo("lblClassificacao", QStringLiteral("De")), QStringLiteral("Autor\\Músico"));
    QCOMPARE(resumo("lblEndereco", QStringLiteral("De")), QStringLiteral("RUA B, CENTRO"));
    cbx(QStringLiteral("De"))->setEditText(QStringLiteral("NINGUÉM"));
    QCOMPARE(resumo("lblCodigo", QStringLiteral("De")), QString());
}

void FrmDeParaTest::recusas_data()
{
    QTest::addColumn<QString>("de"); // "E" publisher, "A" author, "S" without holder, "" none
    QTest::addColumn<QString>("para");
    // SQL run before the window opens, with @A replaced by the author's id.
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("perguntado"); // the refusal comes after the question, answered Yes
    QTest::newRow("origem vazia") << ""
                                  << "A"
                                  << ""
                                  << "Selecione uma Pessoa !" << false;
    QTest::newRow("destino vazio") << "A"
                                   << ""
                                   << ""
                                   << "Selecione uma Pessoa !" << false;
    // Publisher data may not go into a non-publisher; this is refused before any question.
    QTest::newRow("editora para quem não é") << "E"
                                             << "A"
                                             << ""
                                             << "Dado insuficientes para atualização dos dados !" << false;
    QTest::newRow("mesma pessoa") << "A"
                                  << "A"
                                  << ""
                                  << "Selecione pessoas diferentes em De e Para !" << false;
    // Both rows give the author the same fixed cod_kemo; the refusal applies whether the author is
    // the source or the target.
    QTest::newRow("músico padrão na origem") << "A"
                                             << "E"
                                             << "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE id_pessoa = @A"
                                             << TfrmDePara::mensagemMusicoPadrao() << false;
    QTest::newRow("músico padrão no destino") << "S"
                                              << "A"
                                              << "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE id_pessoa = @A"
                                              << TfrmDePara::mensagemMusicoPadrao() << false;
    // A target without a holder is refused only after the question is answered Yes.
    QTest::newRow("destino sem titular")
        << "A"
        << "S"
        << ""
        << "A pessoa de destino não possui titular para receber as obras, os fonogramas e os coletivos da pessoa de "
           "origem !"
        << true;
    // A parameter row naming the author as producer blocks deleting the source.
    QTest::newRow("produtor dos parâmetros")
        << "A"
        << "E"
        << "INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico) VALUES (1, @A)"
        << "A pessoa de origem é o produtor fonográfico dos parâmetros do sistema e não pode ser excluída !" << true;
    // The trigger aborts any delete from the person table, so the transfer fails partway through;
    // the checks in recusas then confirm that no person row was removed and the work row was not
    // moved.
    QTest::newRow("falha do banco")
        << "A"
        << "E"
        << "CREATE TRIGGER nega BEFORE DELETE ON ISRC_pessoa_tb BEGIN SELECT RAISE(ABORT, 'negado'); END"
        << "Ocorreu um erro durante a atualização !" << true;
}

// After every refusal, all three people remain, the work row is still on the author's holder, and
// the last dialog is a warning captioned "Atenção". An empty source puts focus back on the De box.
void FrmDeParaTest::recusas()
{
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QString, preparo);
    QFETCH(QString, mensagem);
    QFETCH(bool, perguntado);
    if (!preparo.isEmpty())
        Sql::run(db(), preparo.replace(QStringLiteral("@A"), QString::number(m_autor)));
    const QHash<QString, int> ids{
        {QStringLiteral("E"), m_editora}, {QStringLiteral("A"), m_autor}, {QStringLiteral("S"), m_semTitular}};
    abre();
    for (auto [lado, qual] : {std::pair{QStringLiteral("De"), de}, std::pair{QStringLiteral("Para"), para}}) {
        // An empty letter leaves that box without a choice.
        if (!qual.isEmpty())
            escolhe(cbx(lado), ids.value(qual));
    }
    // Only a refusal after the question gets to ask it.
    if (perguntado)
        dialogs().answerNext(true);
    m_fx->controle<QToolButton>(QStringLiteral("btnAtualizar"))->click();
    QCOMPARE(dialogs().shown().size(), perguntado ? 2 : 1);
    QCOMPARE(dialogs().shown().first().question, perguntado);
    QCOMPARE(dialogs().lastText(), mensagem);
    QCOMPARE(dialogs().shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(dialogs().shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(pessoas(), 3);
    QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("id_titular = :t"),
                             {{QStringLiteral(":t"), m_autorTitular}}),
             1);
    if (de.isEmpty())
        QCOMPARE(m_janela->focusWidget(), cbx(QStringLiteral("De")));
}

// Author into publisher, first answered No and then Yes. The Yes path deletes the author, moves
// the work row onto the publisher's holder and reloads both lists.
void FrmDeParaTest::atualizaEReabreAsListas()
{
    abre();
    // Into a publisher is allowed, the reverse of the publisher rule.
    escolhe(cbx(QStringLiteral("De")), m_autor);
    escolhe(cbx(QStringLiteral("Para")), m_editora);
    // Answering No changes nothing.
    m_fx->controle<QToolButton>(QStringLiteral("btnAtualizar"))->click();
    const QString pergunta = QStringLiteral(
        "Confirma a transferência dos dados de BETO AUTOR para EDITORA ALFA e a exclusão de BETO AUTOR ?");
    QCOMPARE(dialogs().texts(), QStringList{pergunta});
    QVERIFY(dialogs().shown().first().question);
    QCOMPARE(dialogs().shown().first().caption, QStringLiteral("Atenção"));
    QCOMPARE(pessoas(), 3);
    QCOMPARE(cbx(QStringLiteral("De"))->currentText(), QStringLiteral("BETO AUTOR"));

    dialogs().clear();
    dialogs().answerNext(true);
    m_fx->controle<QToolButton>(QStringLiteral("btnAtualizar"))->click();
    QCOMPARE(dialogs().texts(), QStringList({pergunta, QStringLiteral("A atualização foi executada com sucesso !")}));
    QCOMPARE(dialogs().shown().last().icon, Dialogs::Icon::Information);
    QCOMPARE(pessoas(), 2);
    const int titularEditora =
        Sql::value(db(), QStringLiteral("SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :p"),
                   {{QStringLiteral(":p"), m_editora}})
            .toInt();
    QCOMPARE(Sql::value(db(), QStringLiteral("SELECT id_titular FROM ISRC_obra_titular_tb")).toInt(), titularEditora);

    // The source left both lists; the target stays chosen.
    QCOMPARE(cbx(QStringLiteral("De"))->count(), 2);
    QCOMPARE(cbx(QStringLiteral("Para"))->findData(m_autor), -1);
    QCOMPARE(cbx(QStringLiteral("De"))->currentText(), QString());
    QCOMPARE(cbx(QStringLiteral("Para"))->currentText(), QStringLiteral("EDITORA ALFA"));
    QCOMPARE(resumo("lblCodigo", QStringLiteral("Para")), QStringLiteral("71"));
}

// A second person with the same name as the author but code 99 is merged into the author with code
// 72. Afterwards the author's row remains and the total goes from four back to three.
void FrmDeParaTest::pessoasDeMesmoNome()
{
    // The very case the tool is for: the item chosen, not the first of that name, is merged.
    const int copia = Cadastro::pessoa(
        db(), {{QStringLiteral("nome_razao"), QStringLiteral("BETO AUTOR")}, {QStringLiteral("cod_pessoa"), 99}});
    abre();
    escolhe(cbx(QStringLiteral("De")), copia);
    escolhe(cbx(QStringLiteral("Para")), m_autor);
    QCOMPARE(resumo("lblCodigo", QStringLiteral("De")), QStringLiteral("99"));
    QCOMPARE(resumo("lblCodigo", QStringLiteral("Para")), QStringLiteral("72"));
    dialogs().answerNext(true);
    m_fx->controle<QToolButton>(QStringLiteral("btnAtualizar"))->click();
    QCOMPARE(dialogs().lastText(), QStringLiteral("A atualização foi executada com sucesso !"));
    QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa = :p"),
                             {{QStringLiteral(":p"), m_autor}}),
             1);
    QCOMPARE(pessoas(), 3);
}

// Builds the application object that widgets need and runs each private slot as a test.
QTEST_MAIN(FrmDeParaTest)
#include "FrmDeParaTest.moc"
