#include "BasePoutPorritIAG.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "works/FrmBwPoutPorrit.h"
#include "works/FrmDadosPoutPorrit.h"
#include "works/FrmListaPoutPourrit.h"
#include "works/FrmPoutPorritObra.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <memory>

using namespace BasePoutPorritIAG;

class FrmPoutPorritTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void novoPoutPorritAbreSuasObras();
    void mesmaObraDuasVezes();
    void codigoDeObraInvalido_data();
    void codigoDeObraInvalido();
    void exclusao_data();
    void exclusao();
    void pesquisaPorCodigoENome();
    void seletorDevolveOEscolhido();

private:
    template <typename Janela> Janela* janelaAberta() const
    {
        for (QMdiSubWindow* w : m_area->subWindowList())
            if (auto* j = qobject_cast<Janela*>(w))
                return j;
        return nullptr;
    }
    TfrmPoutPorritObra* abreObras(int idPoutPorrit);
    void gravaObra(const QString& codigo, QChar operacao = u'I');
    QStringList coluna(QTableView* grade, int c) const;

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<QMdiArea> m_area;
};

void FrmPoutPorritTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmPoutPorritTest::init()
{
    m_banco = std::make_unique<TempDatabase>();
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    m_area->show();
}

void FrmPoutPorritTest::cleanup()
{
    m_area.reset();
    m_dialogs.reset();
    m_banco.reset();
}

TfrmPoutPorritObra* FrmPoutPorritTest::abreObras(int idPoutPorrit)
{
    auto* janela = new TfrmPoutPorritObra;
    janela->iId_PoutPorrit = idPoutPorrit;
    m_area->addSubWindow(janela);
    janela->show();
    return janela;
}

void FrmPoutPorritTest::gravaObra(const QString& codigo, QChar operacao)
{
    auto* janela = janelaAberta<TfrmPoutPorritObra>();
    TfraIAEC* fra = janela->fraIAEC1();
    (operacao == u'I' ? fra->cmd_cad_novo : fra->cmd_cad_altera)->click();
    janela->txtCodObra->setText(codigo);
    fra->cmd_cad_grava->click();
}

QStringList FrmPoutPorritTest::coluna(QTableView* grade, int c) const
{
    QStringList valores;
    for (int i = 0; i < grade->model()->rowCount(); ++i)
        valores << grade->model()->index(i, c).data().toString();
    return valores;
}

void FrmPoutPorritTest::novoPoutPorritAbreSuasObras()
{
    auto* janela = new TfrmDadosPoutPorrit({}, 0);
    m_area->addSubWindow(janela);
    janela->show();
    QCOMPARE(janela->windowTitle(), QStringLiteral("Dados do Pout-Pourrit"));
    QCOMPARE(janela->fraDadosPoutPorrit->p_TpOpr(), QChar(u'I'));
    // No works while the new medley is being typed.
    QVERIFY(!janela->btnObras->isEnabled());
    QVERIFY(janela->txtNome->isEnabled());

    janela->txtNome->setText(QStringLiteral("   "));
    janela->fraDadosPoutPorrit->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Nome obrigatório !")});
    QCOMPARE(janela->iId_PoutPorrit, 0);
    m_dialogs->clear();

    janela->txtNome->setText(QStringLiteral("SUCESSOS DO VERÃO"));
    janela->txtCodIWC->setText(QStringLiteral("t1234567890"));
    janela->fraDadosPoutPorrit->cmd_cad_grava->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Os dados foram gravados !")});
    QVERIFY(janela->iId_PoutPorrit > 0);
    const QSqlRecord r = TDmDadosPoutPorrit().MostraDados(janela->iId_PoutPorrit).at(0);
    QCOMPARE(r.value(QStringLiteral("nome")).toString(), QStringLiteral("SUCESSOS DO VERÃO"));
    QCOMPARE(r.value(QStringLiteral("cod_IWC")).toString(), QStringLiteral("T1234567890"));
    QCOMPARE(janela->pnlCodigo->text(), r.value(QStringLiteral("cod_poutporrit")).toString());

    auto* obras = janelaAberta<TfrmPoutPorritObra>();
    QVERIFY(obras);
    QCOMPARE(obras->windowTitle(), QStringLiteral("Obras do Pout-Pourrit"));
    QCOMPARE(obras->iId_PoutPorrit, janela->iId_PoutPorrit);
}

void FrmPoutPorritTest::mesmaObraDuasVezes()
{
    const int pp = poutPorrit(m_banco->db(), QStringLiteral("MEDLEY"), 1);
    const int zebra = obra(m_banco->db(), QStringLiteral("ZEBRA"));
    const int amor = obra(m_banco->db(), QStringLiteral("AMOR"));
    auto* janela = abreObras(pp);
    gravaObra(QString::number(zebra));
    gravaObra(QString::number(amor));
    gravaObra(QStringLiteral(" %1 ").arg(zebra));
    QCOMPARE(m_dialogs->texts(), QStringList());
    QCOMPARE(coluna(janela->grade(), 0),
             (QStringList{QStringLiteral("AMOR"), QStringLiteral("ZEBRA"), QStringLiteral("ZEBRA")}));
    QCOMPARE(conta(m_banco->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_obra = :id"), zebra),
             2);
    // Moving through the grid shows each row's work.
    janela->grade()->setCurrentIndex(janela->grade()->model()->index(0, 0));
    QCOMPARE(janela->txtCodObra->text(), QString::number(amor));
    QCOMPARE(janela->lblNmObra->text(), QStringLiteral("AMOR"));
}

void FrmPoutPorritTest::codigoDeObraInvalido_data()
{
    QTest::addColumn<QString>("codigo");
    QTest::addColumn<QString>("naGravacao");
    QTest::addColumn<QString>("noEnter");
    QTest::newRow("inexistente") << QStringLiteral("999") << QStringLiteral("Código da obra inválido!")
                                 << QStringLiteral("Obra não encontrada!");
    QTest::newRow("com letra") << QStringLiteral("12A") << QStringLiteral("Código da obra inválido!")
                               << QStringLiteral("Digite apenas números!");
    QTest::newRow("obra excluída") << QStringLiteral("excluida") << QStringLiteral("Código da obra inválido!")
                                   << QStringLiteral("Obra não encontrada!");
    QTest::newRow("vazio") << QStringLiteral(" ") << QStringLiteral("Selecione uma Obra !")
                           << QStringLiteral("Digite o código da obra!");
}

void FrmPoutPorritTest::codigoDeObraInvalido()
{
    QFETCH(QString, codigo);
    QFETCH(QString, naGravacao);
    QFETCH(QString, noEnter);
    const int pp = poutPorrit(m_banco->db(), QStringLiteral("MEDLEY"), 1);
    if (codigo == u"excluida")
        codigo = QString::number(obra(m_banco->db(), QStringLiteral("APAGADA"), true));
    auto* janela = abreObras(pp);
    gravaObra(codigo);
    QCOMPARE(m_dialogs->texts(), QStringList{naGravacao});
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_dialogs->shown().last().icon, Dialogs::Icon::Warning);
    QCOMPARE(janela->fraIAEC1()->p_TpOpr(), QChar(u'I'));
    QCOMPARE(conta(m_banco->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             0);
    m_dialogs->clear();

    janela->btnBuscaObraClick();
    QCOMPARE(m_dialogs->texts(), QStringList{noEnter});
}

void FrmPoutPorritTest::exclusao_data()
{
    QTest::addColumn<int>("fonograma");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<int>("restantes");
    QTest::newRow("sem fonograma") << 0 << QStringLiteral("Registro Excluído !") << 0;
    QTest::newRow("usado num fonograma")
        << 31 << QStringLiteral("O Pout-Pourrit não pode ser excluído por estar sendo utilizado num Fonograma!") << 1;
}

void FrmPoutPorritTest::exclusao()
{
    QFETCH(int, fonograma);
    QFETCH(QString, mensagem);
    QFETCH(int, restantes);
    const int pp = poutPorrit(m_banco->db(), QStringLiteral("MEDLEY"), 1);
    const int o = obra(m_banco->db(), QStringLiteral("OBRA"));
    poutPorritObra(m_banco->db(), pp, o);
    poutPorritObra(m_banco->db(), pp, o);
    if (fonograma != 0)
        fonogramaDoPoutPorrit(m_banco->db(), fonograma, pp);
    QPointer<TfrmDadosPoutPorrit> janela = new TfrmDadosPoutPorrit({}, pp);
    m_area->addSubWindow(janela);
    janela->show();
    QCOMPARE(janela->txtNome->text(), QStringLiteral("MEDLEY"));
    QCOMPARE(janela->fraDadosPoutPorrit->p_TpOpr(), QChar(u'A'));

    // The window opens altering; deleting starts from browsing.
    QVERIFY(!janela->fraDadosPoutPorrit->cmd_cad_exclui->isEnabled());
    janela->fraDadosPoutPorrit->cmd_cad_cancela->click();
    QVERIFY(janela->btnObras->isEnabled() == false);
    m_dialogs->answerNext(true);
    janela->fraDadosPoutPorrit->cmd_cad_exclui->click();
    QCOMPARE(m_dialogs->texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), mensagem}));
    QCOMPARE(m_dialogs->shown().last().caption, QStringLiteral("Dados do Pout-Pourrit"));
    QCOMPARE(conta(m_banco->db(), QStringLiteral("ISRC_poutporrit_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             restantes);
    QCOMPARE(conta(m_banco->db(), QStringLiteral("ISRC_poutporrit_obra_tb"), QStringLiteral("id_poutporrit = :id"), pp),
             2 * restantes);
    // The window closes either way.
    QTRY_VERIFY(!janela);
}

void FrmPoutPorritTest::pesquisaPorCodigoENome()
{
    poutPorrit(m_banco->db(), QStringLiteral("GOTAS D'ÁGUA"), 12);
    poutPorrit(m_banco->db(), QStringLiteral("BAILE"), 7);
    auto* busca = new TfrmBwPoutPorrit;
    m_area->addSubWindow(busca);
    busca->show();
    QCOMPARE(busca->windowTitle(), QStringLiteral("Cadastro de Pout-Pourrit"));
    QVERIFY(!busca->DbgPoutPorrit->isEnabled());

    busca->rdbCodigo->setChecked(true);
    busca->txtFiltro->setText(QStringLiteral("12A"));
    busca->btnPesquisar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Código Inválido !")});
    QCOMPARE(busca->DbgPoutPorrit->model()->rowCount(), 0);
    m_dialogs->clear();

    busca->txtFiltro->setText(QStringLiteral("12"));
    busca->btnPesquisar->click();
    QCOMPARE(coluna(busca->DbgPoutPorrit, 1), QStringList{QStringLiteral("GOTAS D'ÁGUA")});
    busca->rdbNome->setChecked(true);
    busca->txtFiltro->setText(QStringLiteral("D'ÁGUA"));
    busca->btnPesquisar->click();
    QCOMPARE(coluna(busca->DbgPoutPorrit, 1), QStringList{QStringLiteral("GOTAS D'ÁGUA")});
    busca->txtFiltro->clear();
    busca->btnPesquisar->click();
    QCOMPARE(coluna(busca->DbgPoutPorrit, 1), (QStringList{QStringLiteral("BAILE"), QStringLiteral("GOTAS D'ÁGUA")}));
    QVERIFY(busca->DbgPoutPorrit->isEnabled());
    busca->txtFiltro->setText(QStringLiteral("NADA"));
    busca->btnPesquisar->click();
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Nenhum registro encontrado !")});
    QVERIFY(!busca->DbgPoutPorrit->isEnabled());

    // The frame's new button opens an empty medley window.
    busca->fraPoutPorrit->cmd_cad_novo->click();
    auto* dados = janelaAberta<TfrmDadosPoutPorrit>();
    QVERIFY(dados);
    QCOMPARE(dados->iId_PoutPorrit, 0);
}

void FrmPoutPorritTest::seletorDevolveOEscolhido()
{
    const int gotas = poutPorrit(m_banco->db(), QStringLiteral("GOTAS D'ÁGUA"), 12);
    poutPorrit(m_banco->db(), QStringLiteral("BAILE"), 7);
    TfrmListaPoutPourrit seletor;
    // Closed without a choice.
    QTimer::singleShot(0, &seletor, [&seletor] { seletor.reject(); });
    seletor.pesquisa();
    QCOMPARE(seletor.Codigo(), 0);

    QTimer::singleShot(0, &seletor, [this, &seletor] {
        seletor.rdbCodigo->setChecked(true);
        seletor.txtFiltro->setText(QStringLiteral("X1"));
        QTest::keyClick(seletor.txtFiltro, Qt::Key_Return);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Digite apenas números!")});
        m_dialogs->clear();
        seletor.rdbTitulo->setChecked(true);
        seletor.txtFiltro->setText(QStringLiteral("d'água"));
        QTest::keyClick(seletor.txtFiltro, Qt::Key_Return);
        QTest::keyClick(seletor.dbgPoutPorrit, Qt::Key_Return);
    });
    QCOMPARE(seletor.pesquisa(), int(QDialog::Accepted));
    QCOMPARE(seletor.Codigo(), gotas);
    QCOMPARE(m_dialogs->texts(), QStringList());
}

QTEST_MAIN(FrmPoutPorritTest)
#include "FrmPoutPorritTest.moc"
