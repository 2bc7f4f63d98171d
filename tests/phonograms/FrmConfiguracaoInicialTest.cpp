/*
 * Tests the first-run configuration dialog that registers the phonogram producer and the program's
 * parameter row. The clock is frozen in 2026 so the base-year default can be checked, and
 * Cadastro::paises loads the countries the ISRC prefix is checked against. The table-driven test
 * fills the dialog as a user would. It then expects either exactly one message with nothing
 * written, or one parameter row joined to a new person, that person's single holder row and its
 * country. The last test covers TfrmConfiguracaoInicial::executa, which asks only while no
 * parameter row exists.
 */
#include "phonograms/FrmConfiguracaoInicial.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
#include "core/Clock.h"
#include "core/Sql.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <memory>

class FrmConfiguracaoInicialTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }

    std::unique_ptr<FixtureJanela> m_fx;

private Q_SLOTS:
    void init()
    {
        // Frozen before the fixture is built so everything the tests open reads this date.
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        m_fx = std::make_unique<FixtureJanela>();
        Cadastro::paises(db());
    }

    void cleanup()
    {
        // The fixture goes before the clock is released, in the reverse order of init.
        m_fx.reset();
        Clock::reset();
    }

    void criaProdutorTitularEParametros_data()
    {
        QTest::addColumn<bool>("fisica");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("radical");
        QTest::addColumn<QString>("registrante");
        QTest::addColumn<QString>("mensagem");
        // An empty message marks a row that must save; the company row has letters in its CNPJ and
        // the prefix BX, and still saves with country BR.
        QTest::newRow("company") << false << "12ABC34501DE35"
                                 << "BX"
                                 << "A1Z" << QString();
        QTest::newRow("person") << true << "52998224725"
                                << "BR"
                                << "ABC" << QString();
        // Differs from the accepted 11222333000181 only in its last digit.
        QTest::newRow("bad CNPJ") << false << "11222333000182"
                                  << "BR"
                                  << "ABC"
                                  << "CNPJ inválido !";
        QTest::newRow("no CPF") << true << ""
                                << "BR"
                                << "ABC"
                                << "CPF obrigatório !";
        // QM and ZZ both fail, with different messages: the dialog tells a prefix of another
        // country apart from one that no country has.
        QTest::newRow("code of another country") << false << "11222333000181"
                                                 << "QM"
                                                 << "ABC"
                                                 << "Sigla Radical ISRC inválido !";
        QTest::newRow("code of no country") << false << "11222333000181"
                                            << "ZZ"
                                            << "ABC"
                                            << "País/Radical do ISRC não existe.";
        // A two-character registrant is refused; the saving rows use three.
        QTest::newRow("short registrant") << false << "11222333000181"
                                          << "BR"
                                          << "AB"
                                          << "Sigla IFPI inválida: são três letras ou dígitos.";
    }

    void criaProdutorTitularEParametros()
    {
        QFETCH(bool, fisica);
        QFETCH(QString, documento);
        QFETCH(QString, radical);
        QFETCH(QString, registrante);
        QFETCH(QString, mensagem);
        TfrmConfiguracaoInicial dialogo;
        // The name is typed with lower case and an apostrophe; the stored name is expected in
        // upper case.
        controle<QLineEdit>(&dialogo, QStringLiteral("txtNome"))->setText(QStringLiteral("Selo d'Ouro"));
        controle<QRadioButton>(&dialogo, QString::fromLatin1(fisica ? "rdbFisica" : "rdbJuridica"))->setChecked(true);
        controle<QLineEdit>(&dialogo, QStringLiteral("txtCpfCnpj"))->setText(documento);
        controle<QLineEdit>(&dialogo, QStringLiteral("txtSglRadicalIFPI"))->setText(radical);
        controle<QLineEdit>(&dialogo, QStringLiteral("txtSigla"))->setText(registrante);
        // The base year defaults to the frozen clock's year.
        QCOMPARE(controle<QLineEdit>(&dialogo, QStringLiteral("txtAnoBase"))->text(), QStringLiteral("2026"));
        controle<QPushButton>(&dialogo, QStringLiteral("btnConfirmar"))->click();

        // A refused row must leave no person and no parameter row, so a failed confirmation writes
        // nothing at all.
        if (!mensagem.isEmpty()) {
            QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
            QCOMPARE(dialogo.result(), int(QDialog::Rejected));
            QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), 0);
            QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_parametro_tb")), 0);
            return;
        }
        QCOMPARE(m_fx->dialogs().texts(), QStringList());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
        // Joins the parameter row to its producer and country; the last column counts that
        // producer's holder rows.
        QSqlQuery linha = Sql::run(
            db(), QStringLiteral("SELECT P.nome_razao, P.tp_pessoa, P.cpf_cnpj, P.is_produtor_fono,"
                                 " PR.sgl_radical_IFPI, PR.sgl_IFPI, PR.ano_base, PR.seq_ISRC, PR.versao,"
                                 " PA.sigla, (SELECT count(*) FROM ISRC_titular_tb T WHERE T.id_pessoa = P.id_pessoa)"
                                 " FROM ISRC_parametro_tb PR"
                                 " JOIN ISRC_pessoa_tb P ON P.id_pessoa = PR.id_produtor_fonografico"
                                 " JOIN ISRC_pais_tb PA ON PA.id_pais = PR.id_pais"));
        QVERIFY(linha.next());
        QCOMPARE(linha.value(0).toString(), QStringLiteral("SELO D'OURO"));
        QCOMPARE(linha.value(1).toString(), fisica ? QStringLiteral("F") : QStringLiteral("J"));
        QCOMPARE(linha.value(2).toString(), documento);
        QCOMPARE(linha.value(3).toInt(), 1);
        QCOMPARE(linha.value(4).toString(), radical);
        QCOMPARE(linha.value(5).toString(), registrante);
        QCOMPARE(linha.value(6).toInt(), 2026);
        // The ISRC sequence of a new configuration starts at 0.
        QCOMPARE(linha.value(7).toInt(), 0);
        QCOMPARE(linha.value(8).toString(), QStringLiteral("2.1.03"));
        // Both the BR and the BX prefix end up on the country with sigla BR.
        QCOMPARE(linha.value(9).toString(), QStringLiteral("BR"));
        // Exactly one holder row is created for the new producer.
        QCOMPARE(linha.value(10).toInt(), 1);
        // Exactly one parameter row exists.
        QVERIFY(!linha.next());
    }

    void soNaFaltaDeParametros()
    {
        // Cancelling the dialog is the answer "no": the program ends.
        QTimer::singleShot(0, this, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                controle<QPushButton>(dialogo, QStringLiteral("btnCancelar"))->click();
        });
        QVERIFY(!TfrmConfiguracaoInicial::executa(nullptr));

        // With a parameter row nothing is asked.
        Cadastro::parametro(db(), 1);
        // No timer is queued for this call, so a dialog shown here would block the test; passing
        // shows executa returns true without asking.
        QVERIFY(TfrmConfiguracaoInicial::executa(nullptr));
    }
};

QTEST_MAIN(FrmConfiguracaoInicialTest)
#include "FrmConfiguracaoInicialTest.moc"
