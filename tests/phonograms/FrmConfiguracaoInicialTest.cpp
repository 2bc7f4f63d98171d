#include "phonograms/FrmConfiguracaoInicial.h"

#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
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
    QSqlDatabase db() { return m_banco->db(); }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;

private Q_SLOTS:
    void init()
    {
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        m_banco = std::make_unique<TempDatabase>();
        m_dialogos = std::make_unique<ScriptedDialogs>();
        Cadastro::paises(db());
    }

    void cleanup()
    {
        m_dialogos.reset();
        m_banco.reset();
        Clock::reset();
    }

    void criaProdutorTitularEParametros_data()
    {
        QTest::addColumn<bool>("fisica");
        QTest::addColumn<QString>("documento");
        QTest::addColumn<QString>("radical");
        QTest::addColumn<QString>("registrante");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("company") << false << "12ABC34501DE35"
                                 << "BX"
                                 << "A1Z" << QString();
        QTest::newRow("person") << true << "52998224725"
                                << "BR"
                                << "ABC" << QString();
        QTest::newRow("bad CNPJ") << false << "11222333000182"
                                  << "BR"
                                  << "ABC"
                                  << "CNPJ inválido !";
        QTest::newRow("no CPF") << true << ""
                                << "BR"
                                << "ABC"
                                << "CPF obrigatório !";
        QTest::newRow("code of another country") << false << "11222333000181"
                                                 << "QM"
                                                 << "ABC"
                                                 << "Sigla Radical ISRC inválido !";
        QTest::newRow("code of no country") << false << "11222333000181"
                                            << "ZZ"
                                            << "ABC"
                                            << "País/Radical do ISRC não existe.";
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
        dialogo.findChild<QLineEdit*>(QStringLiteral("txtNome"))->setText(QStringLiteral("Selo d'Ouro"));
        dialogo.findChild<QRadioButton*>(QString::fromLatin1(fisica ? "rdbFisica" : "rdbJuridica"))->setChecked(true);
        dialogo.findChild<QLineEdit*>(QStringLiteral("txtCpfCnpj"))->setText(documento);
        dialogo.findChild<QLineEdit*>(QStringLiteral("txtSglRadicalIFPI"))->setText(radical);
        dialogo.findChild<QLineEdit*>(QStringLiteral("txtSigla"))->setText(registrante);
        QCOMPARE(dialogo.findChild<QLineEdit*>(QStringLiteral("txtAnoBase"))->text(), QStringLiteral("2026"));
        dialogo.findChild<QPushButton*>(QStringLiteral("btnConfirmar"))->click();

        if (!mensagem.isEmpty()) {
            QCOMPARE(m_dialogos->texts(), QStringList{mensagem});
            QCOMPARE(dialogo.result(), int(QDialog::Rejected));
            QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_pessoa_tb")), 0);
            QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_parametro_tb")), 0);
            return;
        }
        QCOMPARE(m_dialogos->texts(), QStringList());
        QCOMPARE(dialogo.result(), int(QDialog::Accepted));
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
        QCOMPARE(linha.value(7).toInt(), 0);
        QCOMPARE(linha.value(8).toString(), QStringLiteral("2.1.03"));
        QCOMPARE(linha.value(9).toString(), QStringLiteral("BR"));
        QCOMPARE(linha.value(10).toInt(), 1);
        QVERIFY(!linha.next());
    }

    void soNaFaltaDeParametros()
    {
        // Cancelling the dialog is the answer "no": the program ends.
        QTimer::singleShot(0, this, [] {
            if (QWidget* dialogo = QApplication::activeModalWidget())
                dialogo->findChild<QPushButton*>(QStringLiteral("btnCancelar"))->click();
        });
        QVERIFY(!TfrmConfiguracaoInicial::executa(nullptr));

        // With a parameter row nothing is asked.
        Cadastro::parametro(db(), 1);
        QVERIFY(TfrmConfiguracaoInicial::executa(nullptr));
    }
};

QTEST_MAIN(FrmConfiguracaoInicialTest)
#include "FrmConfiguracaoInicialTest.moc"
