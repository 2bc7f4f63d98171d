#include "phonograms/FrmParametro.h"

#include "Cadastro.h"
#include "ScriptedDialogs.h"
#include "TempDatabase.h"
#include "core/Clock.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "phonograms/DmParametro.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>

class FrmParametroTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_banco->db(); }
    template <typename T> T* controle(const char* nome)
    {
        T* w = m_janela->findChild<T*>(QString::fromLatin1(nome));
        if (!w)
            qFatal("no control %s", nome);
        return w;
    }
    TfraIAEC* frame() { return controle<TfraIAEC>("fraParametro"); }
    void abre()
    {
        m_janela = new TfrmParametro();
        m_janela->show();
    }
    QString armazenado()
    {
        return Sql::value(db(), QStringLiteral("SELECT ano_base || '/' || seq_ISRC || '/' || sgl_radical_IFPI"
                                               " FROM ISRC_parametro_tb"))
            .toString();
    }

    std::unique_ptr<TempDatabase> m_banco;
    std::unique_ptr<ScriptedDialogs> m_dialogos;
    QPointer<TfrmParametro> m_janela;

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
        delete m_janela.data();
        m_dialogos.reset();
        m_banco.reset();
        Clock::reset();
    }

    void mostraOsParametros()
    {
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ZETA")},
                                                     {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRO SELO")},
                                {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::parametro(db(), produtor, {{QStringLiteral("id_pais"), 1}, {QStringLiteral("seq_ISRC"), 42}});
        abre();
        QCOMPARE(controle<QComboBox>("cbxProdutorFonografico")->currentText(), QStringLiteral("SELO ZETA"));
        QCOMPARE(controle<QComboBox>("cbxProdutorFonografico")->count(), 1);
        QVERIFY(controle<QComboBox>("cbxPais")->currentText().endsWith(QLatin1String("  BRASIL")));
        QCOMPARE(controle<QLineEdit>("txtSigla")->text(), QStringLiteral("ABC"));
        QCOMPARE(controle<QLineEdit>("txtSglRadicalIFPI")->text(), QStringLiteral("BR"));
        QCOMPARE(controle<QLineEdit>("txtSeqISRC")->text(), QStringLiteral("00042"));
        QCOMPARE(controle<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2025"));
        for (const char* nome : {"cbxProdutorFonografico", "cbxPais", "txtSglRadicalIFPI", "txtSigla", "txtAnoBase",
                                 "btnProcurar", "SpeedButton1"})
            QVERIFY2(!m_janela->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(), nome);
        QVERIFY(!frame()->cmd_cad_novo->isVisible());
        QVERIFY(!frame()->cmd_cad_exclui->isVisible());

        // Altering: only the year, the country code and the logo.
        frame()->cmd_cad_altera->click();
        for (const char* nome : {"txtSglRadicalIFPI", "txtAnoBase", "btnProcurar", "SpeedButton1"})
            QVERIFY2(m_janela->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(), nome);
        for (const char* nome : {"cbxProdutorFonografico", "cbxPais", "txtSigla", "txtSeqISRC"})
            QVERIFY2(!m_janela->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(), nome);
        QCOMPARE(TDmParametro().RetornaIdProdutor(), produtor);
    }

    // A counter past five digits (a year of more than 99999 codes wraps the
    // designation, not the counter) is shown whole.
    void contadorMostradoInteiro()
    {
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ZETA")},
                                                     {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::parametro(db(), produtor, {{QStringLiteral("id_pais"), 1}, {QStringLiteral("seq_ISRC"), 123456}});
        abre();
        QCOMPARE(controle<QLineEdit>("txtSeqISRC")->text(), QStringLiteral("123456"));
    }

    void anoBaseAoGravar_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("radical");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("gravado");
        QTest::newRow("same year keeps the counter") << "2024"
                                                     << "BR" << QStringList() << "2024/42/BR";
        QTest::newRow("current year restarts it") << "2026"
                                                  << "BX" << QStringList() << "2026/0/BX";
        QTest::newRow("any other year is refused")
            << "2025"
            << "BR" << QStringList{QStringLiteral("Novo ANO BASE não pode ser diferente do ANO ATUAL!")}
            << "2024/42/BR";
        QTest::newRow("year zero") << "0"
                                   << "BR"
                                   << QStringList(
                                          {QStringLiteral("Ano Base obrigatório !"),
                                           QStringLiteral("Novo ANO BASE não pode ser diferente do ANO ATUAL!")})
                                   << "2024/42/BR";
        QTest::newRow("unknown country code")
            << "2024"
            << "ZZ" << QStringList{QStringLiteral("País/Radical do ISRC não existe.")} << "2024/42/BR";
    }

    void anoBaseAoGravar()
    {
        QFETCH(QString, ano);
        QFETCH(QString, radical);
        QFETCH(QStringList, mensagens);
        QFETCH(QString, gravado);
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO")}});
        Cadastro::parametro(
            db(), produtor,
            {{QStringLiteral("id_pais"), 1}, {QStringLiteral("ano_base"), 2024}, {QStringLiteral("seq_ISRC"), 42}});
        abre();
        frame()->cmd_cad_altera->click();
        controle<QLineEdit>("txtAnoBase")->setText(ano);
        controle<QLineEdit>("txtSglRadicalIFPI")->setText(radical);
        frame()->cmd_cad_grava->click();
        QCOMPARE(m_dialogos->texts(), mensagens);
        QCOMPARE(armazenado(), gravado);
        QCOMPARE(frame()->editando(), !mensagens.isEmpty());
        if (mensagens.isEmpty()) {
            // Back at rest, showing what was stored.
            QVERIFY(!controle<QLineEdit>("txtAnoBase")->isEnabled());
            QCOMPARE(controle<QLineEdit>("txtSeqISRC")->text(),
                     ano == u"2024" ? QStringLiteral("00042") : QStringLiteral("00000"));
        } else {
            frame()->cmd_cad_cancela->click();
            QCOMPARE(controle<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2024"));
        }
    }

    void semParametrosNadaSeGrava()
    {
        abre();
        QCOMPARE(controle<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2026"));
        QVERIFY(controle<QComboBox>("cbxProdutorFonografico")->currentText().isEmpty());
        frame()->cmd_cad_altera->click();
        frame()->cmd_cad_grava->click();
        QCOMPARE(m_dialogos->texts(), QStringList{QStringLiteral("Selecione um Produtor Fonográfico !")});
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_parametro_tb")), 0);
    }

    void logotipoNaPastaDeDados()
    {
        const QString logo = m_banco->folder() + QStringLiteral("logo.bmp");
        const QString origem = m_banco->folder() + QStringLiteral("escolhido.bmp");
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(origem, "BMP"));
        abre();
        QVERIFY(controle<QLabel>("imgLogo")->pixmap().isNull());
        frame()->cmd_cad_altera->click();

        // Cancelling the file dialog changes nothing.
        controle<QPushButton>("btnProcurar")->click();
        QVERIFY(!QFile::exists(logo));

        m_dialogos->chooseNextFile(origem);
        controle<QPushButton>("btnProcurar")->click();
        QVERIFY(QFile::exists(logo));
        QVERIFY(QFile::exists(origem));
        QVERIFY(!controle<QLabel>("imgLogo")->pixmap().isNull());

        // A file that cannot be read leaves the logo in place.
        m_dialogos->chooseNextFile(m_banco->folder() + QStringLiteral("nao-existe.bmp"));
        controle<QPushButton>("btnProcurar")->click();
        QCOMPARE(m_dialogos->shown().size(), 1);
        QVERIFY(QFile::exists(logo));

        controle<QToolButton>("SpeedButton1")->click();
        QVERIFY(!QFile::exists(logo));
        QVERIFY(controle<QLabel>("imgLogo")->pixmap().isNull());
    }
};

QTEST_MAIN(FrmParametroTest)
#include "FrmParametroTest.moc"
