/*
 * Tests the ISRC parameter window by opening it through FixtureJanela, driving the buttons of its
 * TfraIAEC frame and checking widget states, the dialog texts the fixture records and the stored
 * ISRC_parametro_tb row. Every test starts from init, which pins the clock to 2026-05-06, builds a
 * fresh fixture and seeds countries. Tests then insert people and a parameter row through Cadastro
 * before abre opens the window. cleanup deletes the window first, then drops the fixture, then
 * restores the clock.
 */
#include "phonograms/FrmParametro.h"

#include "Cadastro.h"
#include "FixtureJanela.h"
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
    // The database belongs to the current fixture, which init rebuilds for every test, so no rows
    // carry over between tests.
    QSqlDatabase db() { return m_fx->db(); }
    // A control of the open window, by object name.
    template <typename T> T* c(const char* nome) const
    {
        return controle<T>(m_janela.data(), QString::fromLatin1(nome));
    }
    // The frame holds the record buttons (altera, grava, cancela, novo, exclui) and reports
    // through editando whether an edit is in progress.
    TfraIAEC* frame() { return c<TfraIAEC>("fraParametro"); }
    // The window is kept in a QPointer, so m_janela becomes null if the window is destroyed before
    // cleanup runs.
    void abre() { m_janela = m_fx->abre(new TfrmParametro()); }
    // Joins three stored columns with '/', giving values such as "2024/42/BR", so a single
    // comparison checks the year, the counter and the radical together.
    QString armazenado()
    {
        return Sql::value(db(), QStringLiteral("SELECT ano_base || '/' || seq_ISRC || '/' || sgl_radical_IFPI"
                                               " FROM ISRC_parametro_tb"))
            .toString();
    }

    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmParametro> m_janela;

private Q_SLOTS:
    void init()
    {
        // The fixed date makes 2026 the current year, which the save rules and the default year in
        // semParametrosNadaSeGrava depend on.
        Clock::setFixed(QDateTime(QDate(2026, 5, 6), QTime(7, 8, 9)));
        m_fx = std::make_unique<FixtureJanela>();
        Cadastro::paises(db());
    }

    void cleanup()
    {
        // Deleting a null pointer does nothing, so cleanup also works for tests whose window is
        // already gone.
        delete m_janela.data();
        m_fx.reset();
        Clock::reset();
    }

    void mostraOsParametros()
    {
        // Two people are flagged as producers, but only SELO ZETA gets a parameter row, and the
        // combo is expected to list that one alone.
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ZETA")},
                                                     {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("OUTRO SELO")},
                                {QStringLiteral("is_produtor_fono"), 1}});
        Cadastro::parametro(db(), produtor, {{QStringLiteral("id_pais"), 1}, {QStringLiteral("seq_ISRC"), 42}});
        abre();
        QCOMPARE(c<QComboBox>("cbxProdutorFonografico")->currentText(), QStringLiteral("SELO ZETA"));
        QCOMPARE(c<QComboBox>("cbxProdutorFonografico")->count(), 1);
        QVERIFY(c<QComboBox>("cbxPais")->currentText().endsWith(QLatin1String("  BRASIL")));
        // The values "ABC", "BR" and "2025" are not passed by this test; they come from what
        // Cadastro stores by default.
        QCOMPARE(c<QLineEdit>("txtSigla")->text(), QStringLiteral("ABC"));
        QCOMPARE(c<QLineEdit>("txtSglRadicalIFPI")->text(), QStringLiteral("BR"));
        // The counter 42 is displayed padded to five digits.
        QCOMPARE(c<QLineEdit>("txtSeqISRC")->text(), QStringLiteral("00042"));
        QCOMPARE(c<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2025"));
        // In the resting state every editable control is disabled, and the frame's new and delete
        // buttons are hidden.
        for (const char* nome : {"cbxProdutorFonografico", "cbxPais", "txtSglRadicalIFPI", "txtSigla", "txtAnoBase",
                                 "btnProcurar", "SpeedButton1"})
            QVERIFY2(!c<QWidget>(nome)->isEnabled(), nome);
        QVERIFY(!frame()->cmd_cad_novo->isVisible());
        QVERIFY(!frame()->cmd_cad_exclui->isVisible());

        // Altering: only the year, the country code and the logo.
        frame()->cmd_cad_altera->click();
        for (const char* nome : {"txtSglRadicalIFPI", "txtAnoBase", "btnProcurar", "SpeedButton1"})
            QVERIFY2(c<QWidget>(nome)->isEnabled(), nome);
        for (const char* nome : {"cbxProdutorFonografico", "cbxPais", "txtSigla", "txtSeqISRC"})
            QVERIFY2(!c<QWidget>(nome)->isEnabled(), nome);
        // A fresh TDmParametro must report the producer id that was saved in the parameter row.
        QCOMPARE(TDmParametro().RetornaIdProdutor(), produtor);
    }

    // A counter past five digits (a year of more than 99999 codes wraps the
    // designation, not the counter) is shown whole.
    void contadorMostradoInteiro()
    {
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO ZETA")},
                                                     {QStringLiteral("is_produtor_fono"), 1}});
        // 123456 has six digits, so padding it to five must not cut it.
        Cadastro::parametro(db(), produtor, {{QStringLiteral("id_pais"), 1}, {QStringLiteral("seq_ISRC"), 123456}});
        abre();
        QCOMPARE(c<QLineEdit>("txtSeqISRC")->text(), QStringLiteral("123456"));
    }

    void anoBaseAoGravar_data()
    {
        QTest::addColumn<QString>("ano");
        QTest::addColumn<QString>("radical");
        QTest::addColumn<QStringList>("mensagens");
        QTest::addColumn<QString>("gravado");
        // The row already stores year 2024 with counter 42. Keeping 2024 keeps the counter, while
        // switching to 2026 (the fixed clock year) resets it to 0 and accepts the new radical BX.
        QTest::newRow("same year keeps the counter") << "2024"
                                                     << "BR" << QStringList() << "2024/42/BR";
        QTest::newRow("current year restarts it") << "2026"
                                                  << "BX" << QStringList() << "2026/0/BX";
        // In this row and every row after it, a refusal leaves the stored row at 2024/42/BR.
        QTest::newRow("any other year is refused")
            << "2025"
            << "BR" << QStringList{QStringLiteral("Novo ANO BASE não pode ser diferente do ANO ATUAL!")}
            << "2024/42/BR";
        // Year 0 raises both messages, the required-year one before the not-current-year one.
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
        c<QLineEdit>("txtAnoBase")->setText(ano);
        c<QLineEdit>("txtSglRadicalIFPI")->setText(radical);
        frame()->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().texts(), mensagens);
        QCOMPARE(armazenado(), gravado);
        // The frame stays in editing mode exactly when a message was shown.
        QCOMPARE(frame()->editando(), !mensagens.isEmpty());
        if (mensagens.isEmpty()) {
            // Back at rest, showing what was stored.
            QVERIFY(!c<QLineEdit>("txtAnoBase")->isEnabled());
            // A kept counter shows as 00042, and a reset counter (0 padded to five digits) shows
            // as 00000.
            QCOMPARE(c<QLineEdit>("txtSeqISRC")->text(),
                     ano == u"2024" ? QStringLiteral("00042") : QStringLiteral("00000"));
        } else {
            // Cancelling after a refusal restores the stored year in the field.
            frame()->cmd_cad_cancela->click();
            QCOMPARE(c<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2024"));
        }
    }

    // With no parameter row, the year field shows the clock's year, 2026, and no producer is
    // selected. Saving is refused with a message, and no row is inserted.
    void semParametrosNadaSeGrava()
    {
        abre();
        QCOMPARE(c<QLineEdit>("txtAnoBase")->text(), QStringLiteral("2026"));
        QVERIFY(c<QComboBox>("cbxProdutorFonografico")->currentText().isEmpty());
        frame()->cmd_cad_altera->click();
        frame()->cmd_cad_grava->click();
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Selecione um Produtor Fonográfico !")});
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_parametro_tb")), 0);
    }

    void logotipoNaPastaDeDados()
    {
        // The logo is expected at logo.bmp in the database folder.
        const QString logo = m_fx->banco().folder() + QStringLiteral("logo.bmp");
        const QString origem = m_fx->banco().folder() + QStringLiteral("escolhido.bmp");
        QImage imagem(40, 20, QImage::Format_RGB32);
        imagem.fill(Qt::red);
        QVERIFY(imagem.save(origem, "BMP"));
        abre();
        QVERIFY(c<QLabel>("imgLogo")->pixmap().isNull());
        frame()->cmd_cad_altera->click();

        // Cancelling the file dialog changes nothing.
        c<QPushButton>("btnProcurar")->click();
        QVERIFY(!QFile::exists(logo));

        m_fx->dialogs().chooseNextFile(origem);
        c<QPushButton>("btnProcurar")->click();
        // The chosen file is copied to logo.bmp, and the source stays in place.
        QVERIFY(QFile::exists(logo));
        QVERIFY(QFile::exists(origem));
        QVERIFY(!c<QLabel>("imgLogo")->pixmap().isNull());

        // A file that cannot be read leaves the logo in place.
        m_fx->dialogs().chooseNextFile(m_fx->banco().folder() + QStringLiteral("nao-existe.bmp"));
        c<QPushButton>("btnProcurar")->click();
        // The unreadable file raises one dialog, whose text is not checked here.
        QCOMPARE(m_fx->dialogs().shown().size(), 1);
        QVERIFY(QFile::exists(logo));

        // SpeedButton1 deletes logo.bmp and clears the displayed image.
        c<QToolButton>("SpeedButton1")->click();
        QVERIFY(!QFile::exists(logo));
        QVERIFY(c<QLabel>("imgLogo")->pixmap().isNull());
    }
};

QTEST_MAIN(FrmParametroTest)
#include "FrmParametroTest.moc"
