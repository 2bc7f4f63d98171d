/*
 * Drives the TfrmBwPessoa person search window through its widgets with QtTest. init builds a
 * fresh FixtureJanela, stores three people and opens the window; cleanup flushes deferred
 * deletions before dropping the fixture. pesquisa picks a search kind radio button and a role,
 * types the text and presses Return, after which pessoas reads a grid column and resumo a summary
 * label. The tests cover each search kind, the summary shown for the current row, opening the
 * chosen person or a new one in the MDI area, and the empty grid.
 */
#include "registry/FrmBwPessoa.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/FraIAEC.h"
#include "registry/FrmDadosPessoa.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmBwPessoaTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // One column of the DbgPessoa grid as text; the tests read the name from column 1, the
    // pseudonym from 2 and the inclusion date from 3.
    QStringList pessoas(int col) const { return coluna(m_fx->controle<QTableView>("DbgPessoa"), col); }
    // Kind and role are set before Return, since Return is what runs the search.
    void pesquisa(const QString& texto, const char* tipo = "rdbNome", const QString& papel = QStringLiteral(" "))
    {
        m_fx->controle<QRadioButton>(tipo)->click();
        m_fx->controle<QComboBox>("cbxStatus")->setCurrentText(papel);
        m_fx->controle<QLineEdit>("txtFiltro")->setText(texto);
        QTest::keyClick(m_fx->controle<QLineEdit>("txtFiltro"), Qt::Key_Return);
    }
    QString resumo(const char* nome) { return m_fx->controle<QLabel>(nome)->text(); }
    // The person window the search opened in the MDI area.
    TfrmDadosPessoa* janelaPessoa() const
    {
        for (QMdiSubWindow* sub : m_fx->area().subWindowList()) {
            // The sub-window itself is cast, so a TfrmDadosPessoa is a QMdiSubWindow; a hidden
            // one, such as a window already closed, is skipped.
            if (auto* janela = qobject_cast<TfrmDadosPessoa*>(sub); janela && janela->isVisible())
                return janela;
        }
        return nullptr;
    }

    std::unique_ptr<FixtureJanela> m_fx;
    // QPointer becomes null if the window is destroyed instead of dangling.
    QPointer<TfrmBwPessoa> m_janela;
    int m_joao = 0;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<FixtureJanela>();
        int titular = 0;
        m_joao = Cadastro::pessoa(db(),
                                  {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO D'ÁVILA")},
                                   {QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                                   {QStringLiteral("email"), QStringLiteral("JOAO@EXEMPLO.COM")},
                                   {QStringLiteral("is_autor"), 1},
                                   {QStringLiteral("is_interprete"), 1}},
                                  &titular);
        Cadastro::pseudonimo(db(), titular, QStringLiteral("JOTA"), true);
        Cadastro::pseudonimo(db(), titular, QStringLiteral("DAVILINHA"), false);
        Cadastro::endereco(db(), m_joao,
                           {{QStringLiteral("endereco"), QStringLiteral("RUA A, 10")},
                            {QStringLiteral("bairro"), QStringLiteral("CENTRO")},
                            {QStringLiteral("cidade"), QStringLiteral("SANTOS")}});
        // No DDD, so the summary shows a space before the number.
        Cadastro::telefone(db(), m_joao, QString(), QStringLiteral("5555-0001"));
        // A legal entity whose CNPJ mixes letters and digits; the summary formats it with dots,
        // slash and dash.
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ÉPICO")},
                                {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                {QStringLiteral("fantasia"), QStringLiteral("ÉPICA")},
                                {QStringLiteral("cpf_cnpj"), QStringLiteral("12ABC34501DE35")},
                                {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::pessoa(db(),
                         {{QStringLiteral("nome_razao"), QStringLiteral("ANA")}, {QStringLiteral("is_musico"), 1}});

        Abertura abertura;
        // Passed on to the person windows this search opens; abreAPessoaEscolhidaOuUmaNova checks
        // it arrives.
        abertura.codKemoMusico = 14132870;
        m_janela = m_fx->abre(new TfrmBwPessoa(abertura));
    }

    void cleanup()
    {
        // Windows queued for deletion are destroyed while the fixture's MDI area still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx.reset();
    }

    // Rows give the text, the radio button name, the role text and the expected names. Two spaces
    // with the Músico role lists every musician, and a code that is no number finds nobody.
    void cadaTipoDePesquisa_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("tipo");
        QTest::addColumn<QString>("papel");
        QTest::addColumn<QStringList>("nomes");
        const QString joao = QStringLiteral("JOÃO D'ÁVILA");
        const QString selo = QStringLiteral("SELO ÉPICO");
        QTest::newRow("name, anywhere") << QStringLiteral("ÁVILA") << "rdbNome"
                                        << " " << QStringList{joao};
        QTest::newRow("name with quote") << QStringLiteral("D'ÁVILA") << "rdbNome"
                                         << " " << QStringList{joao};
        QTest::newRow("name, SQL as text") << QStringLiteral("1 OR 1=1") << "rdbNome"
                                           << " " << QStringList();
        QTest::newRow("trade name") << QStringLiteral("ÉPI") << "rdbFantasia"
                                    << " " << QStringList{selo};
        QTest::newRow("any pseudonym") << QStringLiteral("DAVILI") << "rdbPseudonimo"
                                       << " " << QStringList{joao};
        QTest::newRow("document as stored") << QStringLiteral("12ABC34501DE35") << "rdbCpfCnpj"
                                            << " " << QStringList{selo};
        QTest::newRow("code") << QStringLiteral("1") << "rdbCodigo"
                              << " " << QStringList{joao};
        QTest::newRow("code that is no number") << QStringLiteral("1 OR 1=1") << "rdbCodigo"
                                                << " " << QStringList();
        QTest::newRow("empty text, musicians") << QStringLiteral("  ") << "rdbFantasia"
                                               << "Músico" << QStringList{QStringLiteral("ANA")};
        QTest::newRow("everyone") << QString() << "rdbNome"
                                  << " " << QStringList({QStringLiteral("ANA"), joao, selo});
    }

    void cadaTipoDePesquisa()
    {
        QFETCH(QString, texto);
        QFETCH(QString, tipo);
        QFETCH(QString, papel);
        QFETCH(QStringList, nomes);
        pesquisa(texto, qPrintable(tipo), papel);
        QCOMPARE(pessoas(1), nomes);
        // An empty result disables the grid and shows the no-records message once; any result
        // shows no dialog.
        QCOMPARE(m_fx->controle<QTableView>("DbgPessoa")->isEnabled(), !nomes.isEmpty());
        QCOMPARE(m_fx->dialogs().texts(),
                 nomes.isEmpty() ? QStringList{QStringLiteral("Nenhum registro encontrado !")} : QStringList());
    }

    void resumoDaLinhaAtual()
    {
        pesquisa(QString());
        // The pseudonym column shows João's principal pseudonym; the other rows are blank.
        QCOMPARE(pessoas(2), QStringList({QString(), QStringLiteral("JOTA"), QString()}));
        QCOMPARE(pessoas(3).value(1), QStringLiteral("04/03/2025"));
        auto* grade = m_fx->controle<QTableView>("DbgPessoa");
        // Moving the current row refreshes every summary label.
        grade->setCurrentIndex(grade->model()->index(1, 1));
        // João's two roles are joined with a backslash.
        QCOMPARE(resumo("lblClassificacao"), QStringLiteral("Autor\\Intérprete"));
        QCOMPARE(resumo("lblTelefone"), QStringLiteral(" 5555-0001"));
        QCOMPARE(resumo("lblRotuloDocumento"), QStringLiteral("CPF:"));
        QCOMPARE(resumo("lblDocumento"), QStringLiteral("529.982.247-25"));
        QCOMPARE(resumo("lblEndereco"), QStringLiteral("RUA A, 10, CENTRO - SANTOS"));
        QCOMPARE(resumo("lblEmail"), QStringLiteral("JOAO@EXEMPLO.COM"));
        grade->setCurrentIndex(grade->model()->index(2, 1));
        // The producer has no phone, so that label is cleared rather than keeping João's number.
        QCOMPARE(resumo("lblClassificacao"), QStringLiteral("Produtor Fonográfico"));
        QCOMPARE(resumo("lblRotuloDocumento"), QStringLiteral("CNPJ:"));
        QCOMPARE(resumo("lblDocumento"), QStringLiteral("12.ABC.345/01DE-35"));
        QCOMPARE(resumo("lblTelefone"), QString());
    }

    void abreAPessoaEscolhidaOuUmaNova()
    {
        pesquisa(QStringLiteral("JOÃO"));
        // Return on the grid opens the chosen person and disables the search window until that
        // window closes.
        QTest::keyClick(m_fx->controle<QTableView>("DbgPessoa"), Qt::Key_Return);
        TfrmDadosPessoa* pessoa = janelaPessoa();
        QVERIFY(pessoa);
        QCOMPARE(pessoa->iId_Pessoa(), m_joao);
        QVERIFY(!m_janela->isEnabled());
        pessoa->close();
        // Flushes the closed window's deferred deletion; afterwards the search window is enabled
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_janela->isEnabled());

        // The frame's new button opens a person window with a fresh id above João's that is not
        // yet saved.
        m_fx->controle<TfraIAEC>("fraPessoa")->cmd_cad_novo->click();
        pessoa = janelaPessoa();
        QVERIFY(pessoa);
        QVERIFY(pessoa->iId_Pessoa() > m_joao);
        QVERIFY(!pessoa->bGrava());
        QCOMPARE(pessoa->fCodKemoMusico(), 14132870);
        // The search window itself stays browsing.
        QCOMPARE(m_fx->controle<TfraIAEC>("fraPessoa")->operacao(), Operacao::Nenhuma);
    }

    void gradeVaziaNaoAbreNada()
    {
        m_fx->controle<TfraIAEC>("fraPessoa");
        // Nothing was searched, so the grid is empty; AbrePessoa is invoked directly and must only
        // show its message.
        QMetaObject::invokeMethod(m_janela, &TfrmBwPessoa::AbrePessoa);
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Não existe nenhum registro a ser alterado !")});
        QVERIFY(!janelaPessoa());
    }
};

QTEST_MAIN(FrmBwPessoaTest)
#include "FrmBwPessoaTest.moc"
