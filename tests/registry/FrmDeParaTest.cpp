#include "registry/FrmDePara.h"

#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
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
    int pessoas() const { return Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_pessoa_tb")); }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    QPointer<TfrmDePara> m_janela;
    int m_editora = 0;
    int m_autor = 0;
    int m_autorTitular = 0;
    int m_semTitular = 0;
};

void FrmDeParaTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmDeParaTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    const QSqlDatabase db = m_banco->db();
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
    Sql::run(
        db, QStringLiteral("INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular) VALUES (1, 1, :t)"),
        {{QStringLiteral(":t"), m_autorTitular}});
    m_semTitular = Cadastro::pessoa(db, {{QStringLiteral("nome_razao"), QStringLiteral("CIRO SEM TITULAR")}});
    Sql::run(db, QStringLiteral("DELETE FROM ISRC_titular_tb WHERE id_pessoa = :p"),
             {{QStringLiteral(":p"), m_semTitular}});
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(900, 700);
    m_area->show();
}

void FrmDeParaTest::cleanup()
{
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

TfrmDePara* FrmDeParaTest::abre()
{
    m_janela = new TfrmDePara();
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

void FrmDeParaTest::escolhe(TDblComboBoxText* cbx, int idPessoa)
{
    cbx->setCurrentIndex(cbx->findData(idPessoa));
}

void FrmDeParaTest::resumoDeCadaLado()
{
    abre();
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Atualizar dados de uma pessoa para outra"));
    QCOMPARE(m_janela->de.cbx->objectName(), QStringLiteral("cbxDe"));
    QCOMPARE(m_janela->de.cbx->count(), 3);
    QCOMPARE(m_janela->de.lblCodigo->text(), QString());

    escolhe(m_janela->de.cbx, m_editora);
    escolhe(m_janela->para.cbx, m_editora);
    QCOMPARE(m_janela->de.lblCodigo->text(), QStringLiteral("71"));
    QCOMPARE(m_janela->de.lblClassificacao->text(), QStringLiteral("Editora\\Produtor Fonográfico\\Autor"));
    QCOMPARE(m_janela->de.lblCpfCnpj->text(), QStringLiteral("11222333000181"));
    // The whole address on the source side, the street alone on the target side.
    QCOMPARE(m_janela->de.lblEndereco->text(), QStringLiteral("RUA A, 10, SALA 2 - RECIFE"));
    QCOMPARE(m_janela->para.lblEndereco->text(), QStringLiteral("RUA A, 10"));

    // Typing a name that is in the list chooses it; one that is not empties the summary.
    m_janela->de.cbx->setEditText(QStringLiteral("beto autor"));
    QCOMPARE(m_janela->de.lblClassificacao->text(), QStringLiteral("Autor\\Músico"));
    QCOMPARE(m_janela->de.lblEndereco->text(), QStringLiteral("RUA B, CENTRO"));
    m_janela->de.cbx->setEditText(QStringLiteral("NINGUÉM"));
    QCOMPARE(m_janela->de.lblCodigo->text(), QString());
}

void FrmDeParaTest::recusas_data()
{
    QTest::addColumn<QString>("de"); // "E" publisher, "A" author, "S" without holder, "" none
    QTest::addColumn<QString>("para");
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
    QTest::newRow("editora para quem não é") << "E"
                                             << "A"
                                             << ""
                                             << "Dado insuficientes para atualização dos dados !" << false;
    QTest::newRow("mesma pessoa") << "A"
                                  << "A"
                                  << ""
                                  << "Selecione pessoas diferentes em De e Para !" << false;
    QTest::newRow("músico padrão na origem") << "A"
                                             << "E"
                                             << "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE id_pessoa = @A"
                                             << TfrmDePara::mensagemMusicoPadrao() << false;
    QTest::newRow("músico padrão no destino") << "S"
                                              << "A"
                                              << "UPDATE ISRC_pessoa_tb SET cod_kemo = '14132870' WHERE id_pessoa = @A"
                                              << TfrmDePara::mensagemMusicoPadrao() << false;
    QTest::newRow("destino sem titular")
        << "A"
        << "S"
        << ""
        << "A pessoa de destino não possui titular para receber as obras, os fonogramas e os coletivos da pessoa de "
           "origem !"
        << true;
    QTest::newRow("produtor dos parâmetros")
        << "A"
        << "E"
        << "INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico) VALUES (1, @A)"
        << "A pessoa de origem é o produtor fonográfico dos parâmetros do sistema e não pode ser excluída !" << true;
    QTest::newRow("falha do banco")
        << "A"
        << "E"
        << "CREATE TRIGGER nega BEFORE DELETE ON ISRC_pessoa_tb BEGIN SELECT RAISE(ABORT, 'negado'); END"
        << "Ocorreu um erro durante a atualização !" << true;
}

void FrmDeParaTest::recusas()
{
    QFETCH(QString, de);
    QFETCH(QString, para);
    QFETCH(QString, preparo);
    QFETCH(QString, mensagem);
    QFETCH(bool, perguntado);
    if (!preparo.isEmpty())
        Sql::run(m_banco->db(), preparo.replace(QStringLiteral("@A"), QString::number(m_autor)));
    const QHash<QString, int> ids{
        {QStringLiteral("E"), m_editora}, {QStringLiteral("A"), m_autor}, {QStringLiteral("S"), m_semTitular}};
    abre();
    for (auto [lado, qual] : {std::pair{&m_janela->de, de}, std::pair{&m_janela->para, para}}) {
        if (!qual.isEmpty())
            escolhe(lado->cbx, ids.value(qual));
    }
    // Only a refusal after the question gets to ask it.
    if (perguntado)
        m_dialogs->answerNext(true);
    m_janela->btnAtualizar->click();
    QCOMPARE(m_dialogs->shown().size(), perguntado ? 2 : 1);
    QCOMPARE(m_dialogs->shown().first().question, perguntado);
    QCOMPARE(m_dialogs->lastText(), mensagem);
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(pessoas(), 3);
    QCOMPARE(Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_obra_titular_tb"), QStringLiteral("id_titular = :t"),
                             {{QStringLiteral(":t"), m_autorTitular}}),
             1);
    if (de.isEmpty())
        QCOMPARE(m_janela->focusWidget(), m_janela->de.cbx);
}

void FrmDeParaTest::atualizaEReabreAsListas()
{
    abre();
    // Into a publisher is allowed, the reverse of the publisher rule.
    escolhe(m_janela->de.cbx, m_autor);
    escolhe(m_janela->para.cbx, m_editora);
    // Answering No changes nothing.
    m_janela->btnAtualizar->click();
    const QString pergunta = QStringLiteral(
        "Confirma a transferência dos dados de BETO AUTOR para EDITORA ALFA e a exclusão de BETO AUTOR ?");
    QCOMPARE(m_dialogs->texts(), QStringList{pergunta});
    QVERIFY(m_dialogs->shown().first().question);
    QCOMPARE(m_dialogs->shown().first().caption, QStringLiteral("Atenção"));
    QCOMPARE(pessoas(), 3);
    QCOMPARE(m_janela->de.cbx->currentText(), QStringLiteral("BETO AUTOR"));

    m_dialogs->clear();
    m_dialogs->answerNext(true);
    m_janela->btnAtualizar->click();
    QCOMPARE(m_dialogs->texts(), QStringList({pergunta, QStringLiteral("A atualização foi executada com sucesso !")}));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Information);
    QCOMPARE(pessoas(), 2);
    const int titularEditora =
        Sql::value(m_banco->db(), QStringLiteral("SELECT id_titular FROM ISRC_titular_tb WHERE id_pessoa = :p"),
                   {{QStringLiteral(":p"), m_editora}})
            .toInt();
    QCOMPARE(Sql::value(m_banco->db(), QStringLiteral("SELECT id_titular FROM ISRC_obra_titular_tb")).toInt(),
             titularEditora);

    // The source left both lists; the target stays chosen.
    QCOMPARE(m_janela->de.cbx->count(), 2);
    QCOMPARE(m_janela->para.cbx->findData(m_autor), -1);
    QCOMPARE(m_janela->de.cbx->currentText(), QString());
    QCOMPARE(m_janela->para.cbx->currentText(), QStringLiteral("EDITORA ALFA"));
    QCOMPARE(m_janela->para.lblCodigo->text(), QStringLiteral("71"));
}

void FrmDeParaTest::pessoasDeMesmoNome()
{
    // The very case the tool is for: the item chosen, not the first of that name, is merged.
    const int copia = Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("BETO AUTOR")},
                                                       {QStringLiteral("cod_pessoa"), 99}});
    abre();
    escolhe(m_janela->de.cbx, copia);
    escolhe(m_janela->para.cbx, m_autor);
    QCOMPARE(m_janela->de.lblCodigo->text(), QStringLiteral("99"));
    QCOMPARE(m_janela->para.lblCodigo->text(), QStringLiteral("72"));
    m_dialogs->answerNext(true);
    m_janela->btnAtualizar->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("A atualização foi executada com sucesso !"));
    QCOMPARE(Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_pessoa_tb"), QStringLiteral("id_pessoa = :p"),
                             {{QStringLiteral(":p"), m_autor}}),
             1);
    QCOMPARE(pessoas(), 3);
}

QTEST_MAIN(FrmDeParaTest)
#include "FrmDeParaTest.moc"
