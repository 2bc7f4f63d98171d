// The start-up's upgrade window and version check, on the program's own connections.
#include "store/FrmValidaVersao.h"

#include "BancoAntigo.h"
#include "ScriptedDialogs.h"
#include "core/DmCnxMain.h"
#include "core/Sql.h"
#include "core/Versao.h"
#include "phonograms/InicioFonogramas.h"
#include "registry/InicioRegistro.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace {

// The exact text, with its \n\r breaks, that the version check shows; it is compared whole, so any
// change in wording fails the tests.
const QString mensagemVersao =
    QStringLiteral("Problemas com a versão do TUVRA for Windows!\n\rVerifique se a versão do sistema está compatível "
                   "com a versão da base de dados!\n\rFavor entrar em contato com sua Sociedade!");

// An old data folder under the program's connection module.
struct Programa
{
    // Closes the test database's own connections, then points TUVRA_INI at its ini file before
    // building TDmCnxMain, so the program module opens the folder through its own connections. The
    // destructor undoes both steps in reverse order.
    explicit Programa(BancoAntigo& banco)
    {
        banco.fechaConexoes();
        qputenv("TUVRA_INI", banco.arquivoIni().toLocal8Bit());
        cnx = std::make_unique<TDmCnxMain>();
    }
    ~Programa()
    {
        cnx.reset();
        qunsetenv("TUVRA_INI");
    }
    std::unique_ptr<TDmCnxMain> cnx;
};

// Reads the three step rows as ok when the ok icon is visible, erro when the error icon is, and -
// otherwise; ok wins if both show.
QStringList marcas(const TfrmValidaVersao& janela)
{
    QStringList lista;
    for (int linha = 1; linha <= 3; ++linha) {
        const bool ok = !janela.findChild<QLabel*>(QStringLiteral("imgOk%1").arg(linha))->isHidden();
        const bool erro = !janela.findChild<QLabel*>(QStringLiteral("imgErro%1").arg(linha))->isHidden();
        lista << (ok ? QStringLiteral("ok") : erro ? QStringLiteral("erro") : QStringLiteral("-"));
    }
    return lista;
}

} // namespace

class FrmValidaVersaoTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before every test so the window's pauses are off for all of them.
    void initTestCase() { TfrmValidaVersao::definePausas(false); }

    // The upgrade starts on the first show. Escape does not close the window while it runs, and
    // the window hides itself when done, waited for up to 60 seconds.
    void atualizaNaPrimeiraExibicaoMarcaAsLinhasESeFecha()
    {
        BancoAntigo banco;
        Programa programa(banco);
        ScriptedDialogs dialogs;

        TfrmValidaVersao janela(nullptr, Versao::sistema(), Versao::codKemoMusico);
        QCOMPARE(janela.windowTitle(), QStringLiteral("Atualização de Versão"));
        QCOMPARE(marcas(janela), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
        janela.show();
        QTest::keyClick(&janela, Qt::Key_Escape);
        QVERIFY(janela.isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(janela.isHidden(), 60000);

        QCOMPARE(marcas(janela), (QStringList{QStringLiteral("ok"), QStringLiteral("ok"), QStringLiteral("ok")}));
        QVERIFY(janela.ValidaVersao());
        // versaoInicial keeps the version the database had before the run, 1.3.0 for this old
        // folder.
        QCOMPARE(janela.resultado().versaoInicial, QStringLiteral("1.3.0"));
        QVERIFY(dialogs.shown().isEmpty());
        // Shown again, it does not run a second time.
        janela.show();
        QTest::qWait(50);
        QVERIFY(janela.isVisible());
        janela.hide();

        // The start-up step: nothing more to do, no message, the program goes on.
        QVERIFY(TfrmValidaVersao::executa(nullptr, Versao::codKemoMusico));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The start-up steps before the upgrade work on a database of the oldest version.
    void inicioNumBancoDaVersaoMaisAntiga()
    {
        BancoAntigo banco;
        Programa programa(banco);
        ScriptedDialogs dialogs;

        // On the oldest version the base year check asks for an update; this is the one message
        // expected in the whole test.
        verificaAnoBase();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("Favor atualizar ANO BASE no menu Administração!")});
        garanteMusicoPadrao(Versao::codKemoMusico);
        QVERIFY(TfrmValidaVersao::executa(nullptr, Versao::codKemoMusico));
        // executa adds no message of its own, so the count stays at the one from verificaAnoBase.
        QCOMPARE(dialogs.shown().size(), 1);
        // The musician created before the upgrade was made a national natural person by it.
        QCOMPARE(Sql::value(DmCnxMain().CnxMain(),
                            QStringLiteral("SELECT P.tp_pessoa || ' ' || T.is_nacional FROM ISRC_pessoa_tb P JOIN "
                                           "ISRC_titular_tb T ON T.id_pessoa = P.id_pessoa WHERE P.cod_kemo = :c"),
                            {{QStringLiteral(":c"), QString::number(Versao::codKemoMusico)}})
                     .toString(),
                 QStringLiteral("F -1"));
    }

    // A trigger aborts the update that would set versao to 1.9.28, so the upgrade from 1.9.27
    // fails at that step. The test expects one error naming the cause, then the version warning
    // twice, with versao left at 1.9.27.
    void etapaQueFalhaMostraOErroEAVersaoDuasVezes()
    {
        BancoAntigo banco;
        QCOMPARE(banco.avancaAte(QStringLiteral("1.9.27")).situacao, ResultadoAtualizacao::Situacao::Atualizada);
        Programa programa(banco);
        ScriptedDialogs dialogs;
        // Created as TEMP on the program's connection, so it exists only for that connection and
        // is not written into the file.
        Sql::run(DmCnxMain().CnxMain(),
                 QStringLiteral("CREATE TEMP TRIGGER falha BEFORE UPDATE ON ISRC_parametro_tb WHEN NEW.versao = "
                                "'1.9.28' BEGIN SELECT RAISE(ABORT, 'falha simulada'); END"));

        QVERIFY(!TfrmValidaVersao::executa(nullptr, Versao::codKemoMusico));

        QCOMPARE(dialogs.shown().size(), 3);
        QCOMPARE(dialogs.shown().at(0).caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.shown().at(0).icon, Dialogs::Icon::Error);
        QVERIFY(dialogs.shown().at(0).text.startsWith(QStringLiteral("Erro ao atualizar a base de dados")));
        QVERIFY(dialogs.shown().at(0).text.contains(QStringLiteral("falha simulada")));
        for (int i = 1; i < 3; ++i) {
            QCOMPARE(dialogs.shown().at(i).caption, QStringLiteral("Atenção"));
            QCOMPARE(dialogs.shown().at(i).icon, Dialogs::Icon::Warning);
            QCOMPARE(dialogs.shown().at(i).text, mensagemVersao);
        }
        QCOMPARE(Sql::value(DmCnxMain().CnxMain(), QStringLiteral("SELECT versao FROM ISRC_parametro_tb")).toString(),
                 QStringLiteral("1.9.27"));
    }

    // A database claiming 3.0.00, newer than the program, is not upgraded. The first row is marked
    // ok and the other two erro, the window shows no message, and executa returns false after two
    // version warnings.
    void bancoMaisNovoQueOProgramaNaoMudaEFecha()
    {
        BancoAntigo banco;
        QCOMPARE(banco.avancaAte(QStringLiteral("1.4.1")).situacao, ResultadoAtualizacao::Situacao::Atualizada);
        // Set through the test's own connection before Programa closes it.
        Sql::run(banco.db(), QStringLiteral("UPDATE ISRC_parametro_tb SET versao = '3.0.00'"));
        Programa programa(banco);
        ScriptedDialogs dialogs;

        TfrmValidaVersao janela(nullptr, Versao::sistema(), Versao::codKemoMusico);
        janela.show();
        QTRY_VERIFY_WITH_TIMEOUT(janela.isHidden(), 30000);
        QCOMPARE(marcas(janela), (QStringList{QStringLiteral("ok"), QStringLiteral("erro"), QStringLiteral("erro")}));
        QVERIFY(dialogs.shown().isEmpty());

        QVERIFY(!TfrmValidaVersao::executa(nullptr, Versao::codKemoMusico));
        QCOMPARE(dialogs.texts(), (QStringList{mensagemVersao, mensagemVersao}));
    }
};

QTEST_MAIN(FrmValidaVersaoTest)
#include "FrmValidaVersaoTest.moc"
