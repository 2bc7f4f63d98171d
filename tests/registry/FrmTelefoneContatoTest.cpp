#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/CurrentUser.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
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
    void initTestCase();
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

private:
    template <class Janela> Janela* abre(Janela* janela);
    QVariant coluna(const QString& sql, int id);
    QStringList colunaDaGrade(int c) const;

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
    QPointer<TfrmListaEdicao> m_janela;
    int m_pessoa = 0;
};

void FrmTelefoneContatoTest::initTestCase()
{
    RegionalFormats::aplicar();
    Clock::setFixed(QDateTime(QDate(2026, 4, 5), QTime(6, 7, 8)));
    CurrentUser::setOverride(QStringLiteral("ana"));
}

void FrmTelefoneContatoTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    m_pessoa = Cadastro::pessoa(m_banco->db(), {{QStringLiteral("nome_razao"), QStringLiteral("FULANO")}});
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    m_area->show();
}

void FrmTelefoneContatoTest::cleanup()
{
    if (m_janela)
        delete m_janela;
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

template <class Janela> Janela* FrmTelefoneContatoTest::abre(Janela* janela)
{
    m_janela = janela;
    m_area->addSubWindow(janela);
    janela->show();
    return janela;
}

QVariant FrmTelefoneContatoTest::coluna(const QString& sql, int id)
{
    return Sql::value(m_banco->db(), sql, {{QStringLiteral(":id"), id}});
}

QStringList FrmTelefoneContatoTest::colunaDaGrade(int c) const
{
    QStringList valores;
    const QAbstractItemModel* modelo = m_janela->grade()->model();
    for (int i = 0; i < modelo->rowCount(); ++i)
        valores << modelo->index(i, c).data().toString();
    return valores;
}

void FrmTelefoneContatoTest::formataNumero_data()
{
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("mostrado");
    QTest::newRow("oito dígitos") << "30001000"
                                  << "3000-1000";
    QTest::newRow("nove dígitos inteiros") << "912345678"
                                           << "91234-5678";
    QTest::newRow("já com hífen") << "3000-1000"
                                  << "3000-1000";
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
    QCOMPARE(TfrmTelefone::formataNumero(guardado), mostrado);
}

void FrmTelefoneContatoTest::telefoneGravaOTipoEscolhido()
{
    auto* janela = abre(criaTelefone({}, m_pessoa));
    QCOMPARE(janela->windowTitle(), QStringLiteral("Telefone"));
    TfraIAEC* fra = janela->fraIAEC1();
    fra->cmd_cad_novo->click();
    QCOMPARE(janela->cbxTipo->currentText(), QStringLiteral("Residencial"));
    QCOMPARE(janela->focusWidget(), janela->txtDDI);
    janela->txtDDD->setText(QStringLiteral("11"));
    janela->txtTelefone->setText(QStringLiteral("912345678"));
    janela->cbxTipo->setCurrentText(QStringLiteral("Celular"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());
    const int id = janela->chaveAtual().toInt();
    QCOMPARE(coluna(QStringLiteral("SELECT tp_telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("4")));
    QCOMPARE(coluna(QStringLiteral("SELECT telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("912345678")));
    QCOMPARE(colunaDaGrade(2), QStringList{QStringLiteral("91234-5678")});
    QCOMPARE(colunaDaGrade(4), QStringList{QStringLiteral("Celular")});
}

void FrmTelefoneContatoTest::tipoDesconhecidoCarregaEFicaGuardado()
{
    const int id = Cadastro::telefone(m_banco->db(), m_pessoa, QStringLiteral(" 21 "), QStringLiteral("30001000"));
    Sql::run(m_banco->db(), QStringLiteral("UPDATE ISRC_telefone_tb SET tp_telefone = '7' WHERE id_telefone = :id"),
             {{QStringLiteral(":id"), id}});
    auto* janela = abre(criaTelefone({}, m_pessoa));
    QCOMPARE(janela->cbxTipo->currentIndex(), -1);
    QCOMPARE(janela->txtDDD->text(), QStringLiteral("21"));
    QCOMPARE(colunaDaGrade(4), QStringList{QStringLiteral("Celular")});

    janela->fraIAEC1()->cmd_cad_altera->click();
    janela->txtRamal->setText(QStringLiteral("12"));
    janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(
        coluna(QStringLiteral("SELECT tp_telefone || '/' || ramal FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
        QVariant(QStringLiteral("7/12")));

    // Picking a type writes it.
    janela->fraIAEC1()->cmd_cad_altera->click();
    janela->cbxTipo->setCurrentText(QStringLiteral("Fax"));
    janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(coluna(QStringLiteral("SELECT tp_telefone FROM ISRC_telefone_tb WHERE id_telefone = :id"), id),
             QVariant(QStringLiteral("3")));
    QCOMPARE(janela->cbxTipo->currentText(), QStringLiteral("Fax"));
}

void FrmTelefoneContatoTest::telefoneSemNumeroRecusado()
{
    auto* janela = abre(criaTelefone({}, m_pessoa));
    janela->fraIAEC1()->cmd_cad_novo->click();
    janela->txtDDD->setText(QStringLiteral("11"));
    janela->txtTelefone->setText(QStringLiteral("   "));
    // Added behind the window's back: the refused save re-reads the list.
    Cadastro::telefone(m_banco->db(), m_pessoa, QStringLiteral("31"), QStringLiteral("40004000"));
    janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Telefone obrigatório !")});
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(janela->focusWidget(), janela->txtTelefone);
    QCOMPARE(janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
    QCOMPARE(janela->txtDDD->text(), QStringLiteral("11"));
    QCOMPARE(colunaDaGrade(2), QStringList{QStringLiteral("4000-4000")});
}

void FrmTelefoneContatoTest::contatoResolveOTelefonePeloId()
{
    const int sp = Cadastro::telefone(m_banco->db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    const int rj = Cadastro::telefone(m_banco->db(), m_pessoa, QStringLiteral("21"), QStringLiteral("30001000"));
    auto* janela = abre(criaContato({}, m_pessoa));
    QCOMPARE(janela->cbxTelefone->count(), 2);
    TfraIAEC* fra = janela->fraIAEC1();

    fra->cmd_cad_novo->click();
    janela->txtNome->setText(QStringLiteral("O'HARA"));
    janela->cbxTelefone->setCurrentIndex(janela->cbxTelefone->findData(rj));
    QCOMPARE(janela->cbxTelefone->currentText(), QStringLiteral("(21) 3000-1000"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList());
    const int contato = janela->chaveAtual().toInt();
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(rj));
    QCOMPARE(janela->cbxTelefone->currentText(), QStringLiteral("(21) 3000-1000"));

    // Typing the other one resolves to it; a text naming no phone stores none.
    fra->cmd_cad_altera->click();
    janela->cbxTelefone->setEditText(QStringLiteral("(11) 3000-1000"));
    fra->cmd_cad_grava->click();
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(sp));
    fra->cmd_cad_altera->click();
    janela->cbxTelefone->setEditText(QStringLiteral("99999"));
    fra->cmd_cad_grava->click();
    QVERIFY(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato).isNull());
}

void FrmTelefoneContatoTest::contatoComTelefoneExcluido()
{
    const int telefone = Cadastro::telefone(m_banco->db(), m_pessoa, QStringLiteral("11"), QStringLiteral("30001000"));
    const int contato = Cadastro::contato(m_banco->db(), m_pessoa, telefone);
    Sql::run(m_banco->db(), QStringLiteral("DELETE FROM ISRC_telefone_tb"));
    auto* janela = abre(criaContato({}, m_pessoa));
    QCOMPARE(colunaDaGrade(0), QStringList{QStringLiteral("CONTATO")});
    QVERIFY(janela->cbxTelefone->currentText().isEmpty());
    QCOMPARE(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato),
             QVariant(telefone));

    janela->fraIAEC1()->cmd_cad_altera->click();
    janela->fraIAEC1()->cmd_cad_grava->click();
    QVERIFY(coluna(QStringLiteral("SELECT id_telefone FROM ISRC_contato_tb WHERE id_contato = :id"), contato).isNull());
}

void FrmTelefoneContatoTest::contatoSemNome()
{
    auto* janela = abre(criaContato({}, m_pessoa));
    janela->fraIAEC1()->cmd_cad_novo->click();
    janela->txtEmail->setText(QStringLiteral("a@b.com"));
    QCOMPARE(janela->txtEmail->text(), QStringLiteral("A@B.COM"));
    janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Nome obrigatório !")});
    QCOMPARE(janela->focusWidget(), janela->txtNome);

    // A refused post shows only the common message.
    m_dialogs->clear();
    Sql::run(m_banco->db(), QStringLiteral("CREATE TRIGGER recusa BEFORE INSERT ON ISRC_contato_tb"
                                           " BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    janela->txtNome->setText(QStringLiteral("ANA"));
    janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Ocorreu um erro ao gravar, verifique os dados !")});
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Contato"));
}

QTEST_MAIN(FrmTelefoneContatoTest)
#include "FrmTelefoneContatoTest.moc"
