#include "registry/FrmEndereco.h"

#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"

#include <QCheckBox>
#include <QMdiArea>
#include <QPointer>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmEnderecoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void primeiroEnderecoEPrincipal();
    void segundoPrincipalRecusadoOProprioAceito();
    void fechamento_data();
    void fechamento();
    void fechamentoComBancoIlegivel();
    void ufEPaisSemCorrespondencia();
    void gravacaoRecusadaMostraSoAMensagemComum();

private:
    TfrmEndereco* abre();
    int endereco(const QString& rua, int principal);
    QStringList ruas() const;

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    QPointer<TfrmEndereco> m_janela;
    int m_pessoa = 0;
};

void FrmEnderecoTest::initTestCase()
{
    RegionalFormats::aplicar();
    Clock::setFixed(QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmEnderecoTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    m_pessoa = Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
    Sql::run(m_banco->db(), QStringLiteral("INSERT INTO ISRC_uf_tb (id_uf, sigla, nome, is_deleted) VALUES"
                                           " (1, 'SP', 'SÃO PAULO', 0), (2, 'RJ', 'RIO DE JANEIRO', 0),"
                                           " (3, 'GB', 'GUANABARA', -1)"));
    Sql::run(m_banco->db(), QStringLiteral("INSERT INTO ISRC_pais_tb (id_pais, sigla, nome, is_deleted) VALUES"
                                           " (1, 'BR', 'BRASIL', 0), (2, 'PT', 'PORTUGAL', 0)"));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    m_area->show();
}

void FrmEnderecoTest::cleanup()
{
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

TfrmEndereco* FrmEnderecoTest::abre()
{
    m_janela = criaEndereco({}, m_pessoa);
    m_area->addSubWindow(m_janela);
    m_janela->show();
    return m_janela;
}

int FrmEnderecoTest::endereco(const QString& rua, int principal)
{
    return Cadastro::endereco(m_banco->db(), m_pessoa,
                              {{QStringLiteral("endereco"), rua},
                               {QStringLiteral("is_correspondencia"), principal},
                               {QStringLiteral("id_uf"), 2},
                               {QStringLiteral("id_pais"), 2}});
}

QStringList FrmEnderecoTest::ruas() const
{
    QStringList valores;
    const QAbstractItemModel* modelo = m_janela->grade()->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        valores << modelo->index(i, 0).data().toString();
    return valores;
}

void FrmEnderecoTest::primeiroEnderecoEPrincipal()
{
    abre();
    TfraIAEC* fra = m_janela->fraIAEC1();
    fra->cmd_cad_novo->click();
    QVERIFY(m_janela->ckbCorrespondencia->isChecked());
    QCOMPARE(m_janela->focusWidget(), m_janela->txtEndereco);
    // The first address may not be saved as a non-principal one.
    m_janela->txtEndereco->setText(QStringLiteral("RUA D'ÁGUA"));
    m_janela->ckbCorrespondencia->setChecked(false);
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("O endereço deve estar marcado como principal !")});
    QCOMPARE(m_janela->focusWidget(), m_janela->ckbCorrespondencia);
    QCOMPARE(fra->p_TpOpr(), QChar(u'I'));
    m_dialogs->clear();

    m_janela->ckbCorrespondencia->setChecked(true);
    m_janela->txtCep->setText(QStringLiteral("01234567"));
    QCOMPARE(m_janela->txtCep->displayText(), QStringLiteral("01234-567"));
    m_janela->cbxUf->setCurrentText(QStringLiteral("SP"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());
    QSqlQuery linha = Sql::run(m_banco->db(), QStringLiteral("SELECT endereco, cep, is_correspondencia, id_uf, id_pais,"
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
    fra->cmd_cad_novo->click();
    QVERIFY(!m_janela->ckbCorrespondencia->isChecked());
    QVERIFY(m_janela->cbxUf->currentText().isEmpty());
}

void FrmEnderecoTest::segundoPrincipalRecusadoOProprioAceito()
{
    endereco(QStringLiteral("A PRINCIPAL"), 1);
    endereco(QStringLiteral("B OUTRA"), 0);
    abre();
    TfraIAEC* fra = m_janela->fraIAEC1();
    QCOMPARE(ruas(), (QStringList{QStringLiteral("A PRINCIPAL"), QStringLiteral("B OUTRA")}));
    QVERIFY(m_janela->ckbCorrespondencia->isChecked());
    QCOMPARE(m_janela->cbxUf->currentText(), QStringLiteral("RJ"));
    QCOMPARE(m_janela->cbxPais->currentText(), QStringLiteral("PORTUGAL"));

    // The principal itself, altered and kept principal.
    fra->cmd_cad_altera->click();
    QCOMPARE(m_janela->iId_Endereco, m_janela->chaveAtual().toInt());
    m_janela->txtEndereco->setText(QStringLiteral("A PRINCIPAL NOVA"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());

    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(1, 0));
    fra->cmd_cad_altera->click();
    m_janela->ckbCorrespondencia->setChecked(true);
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Já existe um endereço como principal !")});

    fra->cmd_cad_cancela->click();
    fra->cmd_cad_novo->click();
    m_janela->txtEndereco->setText(QStringLiteral("C NOVA"));
    m_janela->ckbCorrespondencia->setChecked(true);
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Já existe um endereço como principal !"));
    QCOMPARE(
        Cadastro::conta(m_banco->db(), QStringLiteral("ISRC_endereco_tb"), QStringLiteral("is_correspondencia = 1")),
        1);

    // An empty address is the first check.
    m_janela->txtEndereco->setText(QStringLiteral("  "));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->lastText(), QStringLiteral("Endereço obrigatório !"));
    QCOMPARE(m_janela->focusWidget(), m_janela->txtEndereco);
}

void FrmEnderecoTest::fechamento_data()
{
    QTest::addColumn<QList<int>>("principais"); // is_correspondencia of each address
    QTest::addColumn<bool>("excluiPrincipal");
    QTest::addColumn<bool>("fecha");
    QTest::newRow("sem endereço") << QList<int>{} << false << true;
    QTest::newRow("com principal") << QList<int>{1, 0} << false << true;
    QTest::newRow("único não principal") << QList<int>{0} << false << false;
    QTest::newRow("principal excluído") << QList<int>{1, 0} << true << false;
    QTest::newRow("principal de outro tipo") << QList<int>{-1} << false << true;
}

void FrmEnderecoTest::fechamento()
{
    QFETCH(QList<int>, principais);
    QFETCH(bool, excluiPrincipal);
    QFETCH(bool, fecha);
    for (int i = 0; i < principais.size(); ++i)
        endereco(QStringLiteral("RUA %1").arg(i), principais.at(i));
    abre();
    if (excluiPrincipal) {
        m_dialogs->answerNext(true);
        m_janela->fraIAEC1()->cmd_cad_exclui->click();
        QCOMPARE(ruas(), QStringList{QStringLiteral("RUA 1")});
    }
    QCOMPARE(m_janela->close(), fecha);
    if (!fecha) {
        QCOMPARE(m_dialogs->lastText(), QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !"));
        QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Atenção"));
    }
}

void FrmEnderecoTest::fechamentoComBancoIlegivel()
{
    endereco(QStringLiteral("RUA"), 0);
    abre();
    // The check cannot run: the window closes, and says why with the database's own text.
    Sql::run(m_banco->db(), QStringLiteral("DROP TABLE ISRC_endereco_tb"));
    QVERIFY(m_janela->close());
    QCOMPARE(m_dialogs->shown().size(), 1);
    const QString texto = m_dialogs->lastText();
    QVERIFY2(texto.startsWith(QStringLiteral("É obrigatório marcar pelo menos um endereço como principal !\n\n")),
             qPrintable(texto));
    QVERIFY2(texto.contains(QStringLiteral("ISRC_endereco_tb"), Qt::CaseInsensitive), qPrintable(texto));
}

void FrmEnderecoTest::ufEPaisSemCorrespondencia()
{
    const int id = endereco(QStringLiteral("RUA"), 1);
    abre();
    TfraIAEC* fra = m_janela->fraIAEC1();
    fra->cmd_cad_altera->click();
    m_janela->cbxUf->setCurrentText(QStringLiteral("XX"));
    m_janela->cbxPais->setCurrentText(QStringLiteral("BRASIL"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());
    QSqlQuery linha =
        Sql::run(m_banco->db(), QStringLiteral("SELECT id_uf, id_pais FROM ISRC_endereco_tb WHERE id_endereco = :id"),
                 {{QStringLiteral(":id"), id}});
    QVERIFY(linha.next());
    QCOMPARE(linha.value(0).toInt(), 2); // unchanged
    QCOMPARE(linha.value(1).toInt(), 1);
    // A deleted state is not offered.
    QCOMPARE(m_janela->cbxUf->count(), 2);
}

void FrmEnderecoTest::gravacaoRecusadaMostraSoAMensagemComum()
{
    abre();
    Sql::run(m_banco->db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_endereco_tb"
                                           " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    m_janela->txtEndereco->setText(QStringLiteral("RUA"));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Endereço"));
    QCOMPARE(m_janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
}

QTEST_MAIN(FrmEnderecoTest)
#include "FrmEnderecoTest.moc"
