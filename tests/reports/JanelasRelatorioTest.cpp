/*
 * Drives the ISRC report window and the period report window through their controls. init builds a
 * fresh fixture database and seeds it with a producer, an interpreter and three works with one
 * phonogram each. It also replaces the preview hook so every document a window would show is
 * collected in m_documentos. Each test opens one window, keeps it in m_janela, and checks dialogs
 * and collected documents. cleanup destroys the window before the fixture, so the database
 * outlives it.
 */
#include "Cadastro.h"
#include "FixtureJanela.h"
#include "Fonogramas.h"
#include "core/DateEditGMA.h"
#include "core/Sql.h"
#include "reports/FrmBwIsrc.h"
#include "reports/FrmRelFonoPeriodo.h"
#include "reports/QRKemoPreview.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The selection windows of the two reports, with the preview hook replaced so
// the test sees each document a window hands to it. With TUVRA_CAPTURAS set to
// a folder, the windows and the previews are saved there as PNG for a look.
class JanelasRelatorioTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // The leading :: calls the free controle function, which this member of the same name would
    // otherwise hide, causing endless recursion.
    template <typename T> static T* controle(QWidget* janela, const char* nome)
    {
        return ::controle<T>(janela, QString::fromLatin1(nome));
    }
    static void captura(QWidget* janela, const QString& nome)
    {
        // Nothing is saved unless TUVRA_CAPTURAS names a folder.
        const QString pasta = qEnvironmentVariable("TUVRA_CAPTURAS");
        if (!pasta.isEmpty())
            janela->grab().save(pasta + u'/' + nome + QStringLiteral(".png"));
    }
    void capturaPreview(const QString& nome)
    {
        // A preview is built only from the last collected document.
        if (qEnvironmentVariable("TUVRA_CAPTURAS").isEmpty() || m_documentos.isEmpty())
            return;
        TQRKemoPreview preview(m_documentos.last());
        preview.resize(1200, 900);
        preview.show();
        // The window must be exposed before zooming and grabbing, or the saved image can be blank.
        // A failed QVERIFY here returns only from this helper.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        preview.ZoomToWidth();
        captura(&preview, nome);
    }

    std::unique_ptr<FixtureJanela> m_fx;
    // m_documentos accumulates across calls to the hook, while m_extras keeps only the actions
    // from the latest call.
    QList<DocumentoRelatorio> m_documentos;
    QList<AcaoPreview> m_extras;
    // QPointer becomes null if the window is destroyed elsewhere, so cleanup never deletes it
    // twice.
    QPointer<QWidget> m_janela;
    int m_primeiro = 0;

private Q_SLOTS:
    void init()
    {
        m_fx = std::make_unique<FixtureJanela>();
        m_documentos.clear();
        m_extras.clear();
        // The hook captures this and is replaced at every init, so documents from one test never
        // reach another.
        TQRKemoPreviewInterface::gancho() = [this](const DocumentoRelatorio& d, const QList<AcaoPreview>& extras) {
            m_documentos << d;
            m_extras = extras;
        };
        // Seeds the category codes that the holder helpers below look up ("CA", "I").
        Fonogramas::referencias(db());
        const int produtor = Cadastro::pessoa(db(), {{QStringLiteral("nome_razao"), QStringLiteral("SELO AÇAÍ")},
                                                     {QStringLiteral("tp_pessoa"), QStringLiteral("J")},
                                                     {QStringLiteral("cpf_cnpj"), QStringLiteral("11222333000181")}});
        Cadastro::endereco(db(), produtor, {{QStringLiteral("endereco"), QStringLiteral("RUA DAS FLORES, 100")}});
        Cadastro::telefone(db(), produtor, QStringLiteral("21"), QStringLiteral("5555-0001"));
        Cadastro::parametro(db(), produtor);
        int interprete = 0;
        // The new person's key comes back through the last argument.
        Cadastro::pessoa(db(),
                         {{QStringLiteral("nome_razao"), QStringLiteral("JOÃO DA SILVA")},
                          {QStringLiteral("cpf_cnpj"), QStringLiteral("52998224725")},
                          {QStringLiteral("tp_cpf"), 1},
                          {QStringLiteral("is_interprete"), 1}},
                         &interprete);
        const QStringList titulos = {QStringLiteral("CANÇÃO DO MAR"), QStringLiteral("OLHOS D'ÁGUA"),
                                     QStringLiteral("BALADA")};
        for (int i = 0; i < titulos.size(); ++i) {
            const int obra = Fonogramas::obra(db(), titulos.at(i));
            Fonogramas::titularObra(db(), obra, interprete, QStringLiteral("CA"), 100);
            // Phonogram i+1 gets ISRC BRABC250000i+1, GRA code 000000i+1 and an emission date of
            // 10+i March 2025. Only the third, i == 2, has is_gravacao_propria 0, while the others
            // have -1.
            const int id = Fonogramas::fonograma(
                db(), QStringLiteral("BRABC250000%1").arg(i + 1),
                {{QStringLiteral("id_obra"), obra},
                 {QStringLiteral("cod_gra"), QStringLiteral("000000%1").arg(i + 1)},
                 {QStringLiteral("is_gravacao_propria"), i == 2 ? 0 : -1},
                 {QStringLiteral("dt_emissao"), QStringLiteral("2025-03-%1 10:00:00").arg(10 + i)}});
            Fonogramas::titularFonograma(db(), id, interprete, QStringLiteral("I"), 41.7);
            if (i == 0)
                m_primeiro = id;
        }
    }
    void cleanup()
    {
        // Posted deferred deletions are flushed while the database still exists, then the fixture
        // is dropped.
        delete m_janela.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_fx.reset();
    }

    void isrcReportOfTheSelectedRowsInTheListsOrder()
    {
        auto* janela = new TfrmBwIsrc;
        m_janela = janela;
        janela->show();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Relatório de ISRC"));
        auto* grade = controle<QTableView>(janela, "DbgFonograma");

        // An empty list prints nothing and says nothing.
        janela->GeraRelatorio();
        QVERIFY(m_fx->dialogs().shown().isEmpty());

        // Return in the filter box runs the search. The list shows the third phonogram first.
        QTest::keyClick(controle<QLineEdit>(janela, "txtFiltro"), Qt::Key_Return);
        QCOMPARE(grade->model()->rowCount(), 3);
        QCOMPARE(grade->model()->index(0, 2).data().toString(), QStringLiteral("BRABC2500003"));
        grade->clearSelection();
        janela->GeraRelatorio();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Selecione um Fonograma!"));
        QVERIFY(m_documentos.isEmpty());

        // Rows picked bottom-up still print in the list's order.
        grade->selectionModel()->select(grade->model()->index(2, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        grade->selectionModel()->select(grade->model()->index(0, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        controle<QCheckBox>(janela, "chkExibePrompt")->setChecked(true);
        captura(janela, QStringLiteral("frmBwIsrc"));
        // Return in the grid generates the report.
        QTest::keyClick(grade, Qt::Key_Return);
        QCOMPARE(m_documentos.size(), 1);
        const DocumentoRelatorio& doc = m_documentos.first();
        QCOMPARE(doc.paginas.size(), 2);
        QVERIFY(doc.paginas.at(0).texto().contains(QStringLiteral("BRABC2500003")));
        QVERIFY(doc.paginas.at(1).texto().contains(QStringLiteral("BRABC2500001")));
        capturaPreview(QStringLiteral("preview-isrc"));

        // A phonogram removed after the search.
        Sql::run(db(), QStringLiteral("DELETE FROM ISRC_fonograma_tb"));
        janela->GeraRelatorio();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Não há registros de fonogramas para este relatório !"));
        QCOMPARE(m_documentos.size(), 1);
    }

    void isrcListFiltersByTitleGraAndIsrc()
    {
        auto* janela = new TfrmBwIsrc;
        m_janela = janela;
        janela->show();
        // Picks the search kind, types the text, presses Search and returns column 0 of every row.
        const auto pesquisa = [&](const char* tipo, const QString& texto) {
            controle<QRadioButton>(janela, tipo)->click();
            controle<QLineEdit>(janela, "txtFiltro")->setText(texto);
            controle<QPushButton>(janela, "btnPesquisar")->click();
            QStringList titulos;
            auto* modelo = controle<QTableView>(janela, "DbgFonograma")->model();
            for (int i = 0; i < modelo->rowCount(); ++i)
                titulos << modelo->index(i, 0).data().toString();
            return titulos;
        };
        QCOMPARE(pesquisa("rdbTituloObra", QStringLiteral("D'ÁGUA")), QStringList{QStringLiteral("OLHOS D'ÁGUA")});
        QCOMPARE(pesquisa("rdbCodGRA", QStringLiteral("0000003")), QStringList{QStringLiteral("BALADA")});
        QCOMPARE(pesquisa("rdbCodISRC", QStringLiteral("BRABC2500001")), QStringList{QStringLiteral("CANÇÃO DO MAR")});
        // An empty filter lists all three phonograms.
        QCOMPARE(pesquisa("rdbTituloObra", QString()).size(), 3);
    }

    void periodReportAsksForBothDatesAndSaysWhenNothingFalls()
    {
        auto* janela = new TFrmRelFonoPeriodo;
        m_janela = janela;
        janela->show();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Relatório de Fonograma por Período"));
        QVERIFY(controle<QRadioButton>(janela, "rdbtnAmbas")->isChecked());
        auto* inicio = controle<TDateEditGMA>(janela, "dtedtIni");
        auto* fim = controle<TDateEditGMA>(janela, "dtedtFim");
        auto* gera = controle<QPushButton>(janela, "btnGeraRel");

        // Only the end date is filled, so the window refuses to build the report.
        fim->setData(QDate(2025, 3, 31));
        gera->click();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("É obrigatório o preenchimento das datas!"));
        QVERIFY(m_documentos.isEmpty());

        // All emission dates fall in March, so an April range finds nothing.
        inicio->setData(QDate(2025, 4, 1));
        fim->setData(QDate(2025, 4, 30));
        gera->click();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Não há registros de fonogramas para este período!"));

        // With the range 1–12 March and only own recordings selected, phonograms 1 and 2 (10 and
        // 11 March, own) fall in, while 3 (12 March, not own) falls out.
        inicio->setData(QDate(2025, 3, 1));
        fim->setData(QDate(2025, 3, 12));
        controle<QRadioButton>(janela, "rdbtnPropria")->click();
        captura(janela, QStringLiteral("frmRelFonoPeriodo"));
        gera->click();
        QCOMPARE(m_documentos.size(), 1);
        const QString texto = m_documentos.first().texto();
        QVERIFY(texto.contains(QStringLiteral("Período de 01/03/2025 até 12/03/2025")));
        // The report prints the ISRC split by hyphens.
        QVERIFY(texto.contains(QStringLiteral("BR-ABC-25-00001")));
        QVERIFY(texto.contains(QStringLiteral("BR-ABC-25-00002")));
        QVERIFY(!texto.contains(QStringLiteral("BR-ABC-25-00003")));
        capturaPreview(QStringLiteral("preview-periodo"));

        // The preview's "Exportar planilha" writes the rows of this report.
        QCOMPARE(m_extras.size(), 1);
        QCOMPARE(m_extras.first().dica, QStringLiteral("Exportar planilha"));
        QTemporaryDir pasta;
        // The chosen name has no extension, and the export writes lista.xlsx. The temporary folder
        // is removed when pasta goes out of scope.
        m_fx->dialogs().chooseNextFile(pasta.filePath(QStringLiteral("lista")));
        m_extras.first().executa(janela);
        QVERIFY(QFileInfo(pasta.filePath(QStringLiteral("lista.xlsx"))).size() > 0);
    }
};

QTEST_MAIN(JanelasRelatorioTest)
#include "JanelasRelatorioTest.moc"
