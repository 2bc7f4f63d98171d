/*
 * Qt Test suite for the phonogram search window and its query `TDmFonograma::MostraDados`. `init`
 * fixes the clock, builds a fresh FixtureJanela database, seeds it through
 * `FonogramaCompleto::referencias` and inserts six phonograms. Four of them are listable; the
 * other two, one with a negative id and one marked deleted, are expected to stay out of every
 * list. Tests drive the window through named child controls, answer its dialogs through the
 * fixture, and read results from the grid or by counting rows. `cleanup` drops the fixture and
 * restores the clock.
 */
#include "phonograms/FrmBwFonograma.h"

#include "Cadastro.h"
#include "Captura.h"
#include "FixtureJanela.h"
#include "FonogramaCompleto.h"
#include "core/Clock.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/Sql.h"
#include "phonograms/DmFonograma.h"
#include "phonograms/FrmDadosFonograma.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace Qt::StringLiterals;

class FrmBwFonogramaTest : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase db() { return m_fx->db(); }
    // Inserts one live phonogram dated 2026-01-01 and returns `id`. A zero work or medley is bound
    // as NULL, so the title comes from whichever of the two is set.
    int fonograma(int id, const QString& isrc, const QString& gra, int obra, int pout, const QString& iag = {})
    {
        Sql::run(
            db(),
            QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC, cod_GRA, id_obra, id_poutporrit,"
                           " tip_iag, is_deleted, dt_inclusao) VALUES (:id, :isrc, :gra, :o, :p, :iag, 0,"
                           " '2026-01-01')"),
            {{QStringLiteral(":id"), id},
             {QStringLiteral(":isrc"), isrc},
             {QStringLiteral(":gra"), gra},
             {QStringLiteral(":o"), obra ? QVariant(obra) : QVariant()},
             {QStringLiteral(":p"), pout ? QVariant(pout) : QVariant()},
             {QStringLiteral(":iag"), iag}});
        return id;
    }
    // Column `c` of the search list.
    static QStringList lista(TfrmBwFonograma* j, int c)
    {
        return coluna(controle<QTableView>(j, QStringLiteral("DbgFonograma")), c);
    }
    // Reads the titles straight from MostraDados, in its order, without opening the window. Going
    // by the data rows, `tipo` 0 searches titles, 1 the GRA code and 2 the ISRC.
    QStringList titulos(const QString& filtro, int tipo)
    {
        QStringList t;
        for (const QSqlRecord& r : TDmFonograma().MostraDados(filtro, tipo))
            t << r.value(QStringLiteral("Titulo")).toString();
        return t;
    }

    // Rebuilt in every `init`, so no database state carries over between tests.
    std::unique_ptr<FixtureJanela> m_fx;
    FonogramaCompleto::Pessoas m_pessoas;

private Q_SLOTS:
    void init()
    {
        // Noon on 2026-06-15, the same day as the emission date in `entradaValida`.
        Clock::setFixed(QDateTime(QDate(2026, 6, 15), QTime(12, 0)));
        m_fx = std::make_unique<FixtureJanela>();
        m_pessoas = FonogramaCompleto::referencias(db());
        // The apostrophe is doubled inside the SQL literal; the accented titles exercise matching
        // and ordering.
        Sql::run(db(), QStringLiteral("INSERT INTO ISRC_obra_tb (id_obra, cod_obra, titulo_original, is_deleted) VALUES"
                                      " (8, 8, 'OLHOS D''ÁGUA', 0), (9, 9, 'ÁGUA VIVA', 0), (10, 10, 'ABC_DEF', 0)"));
        // The ISRCs are not in id order: sorted by ISRC descending, the list comes out as ids 4,
        // 2, 3, 1. tip_iag 'P' and 'T' display as PARCIAL and TOTAL, and rows given no tip_iag
        // display as NÃO.
        fonograma(1, QStringLiteral("BRABC2600001"), QStringLiteral("100"), 5, 0, QStringLiteral("P"));
        fonograma(2, QStringLiteral("BRABC2600003"), QStringLiteral("200"), 0, 7, QStringLiteral("T"));
        fonograma(3, QStringLiteral("BRABC2600002"), QStringLiteral("101"), 8, 0);
        fonograma(4, QStringLiteral("USXYZ2000001"), QStringLiteral("300"), 9, 0);
        // It shares GRA 100 and work 5 with phonogram 1 yet is never listed.
        fonograma(-99, QStringLiteral("BRABC2600009"), QStringLiteral("100"), 5, 0); // being entered elsewhere
        // Inserted live and then marked deleted with -1. It also shares GRA 100 and work 5, so any
        // list that included it would show a second MINHA OBRA.
        fonograma(11, QStringLiteral("BRABC2600010"), QStringLiteral("100"), 5, 0);
        Sql::run(db(), QStringLiteral("UPDATE ISRC_fonograma_tb SET is_deleted = -1 WHERE id_fonograma = 11"));
    }
    void cleanup()
    {
        m_fx.reset();
        Clock::reset();
    }

    // An empty filter lists the four listable phonograms, with each ISRC shown hyphenated as
    // country, registrant, year and number. After the search the checkbox names the current first
    // row's ISRC unformatted.
    void filtroVazioListaTudoPorIsrcDecrescente()
    {
        TfrmBwFonograma j;
        j.show();
        controle<QPushButton>(&j, QStringLiteral("btnPesquisar"))->click();
        QCOMPARE(lista(&j, 2), (QStringList{QStringLiteral("US-XYZ-20-00001"), QStringLiteral("BR-ABC-26-00003"),
                                            QStringLiteral("BR-ABC-26-00002"), QStringLiteral("BR-ABC-26-00001")}));
        // Column 0 shows the work title, or the medley name for id 2, which has no work.
        QCOMPARE(lista(&j, 0), (QStringList{QStringLiteral("ÁGUA VIVA"), QStringLiteral("MEU POUT"),
                                            QStringLiteral("OLHOS D'ÁGUA"), QStringLiteral("MINHA OBRA")}));
        QCOMPARE(lista(&j, 3), (QStringList{QStringLiteral("NÃO"), QStringLiteral("TOTAL"), QStringLiteral("NÃO"),
                                            QStringLiteral("PARCIAL")}));
        QVERIFY(controle<QTableView>(&j, QStringLiteral("DbgFonograma"))->isEnabled());
        QCOMPARE(controle<QCheckBox>(&j, QStringLiteral("cbxCopiaConexo"))->text(),
                 QStringLiteral("Copiar Titulares Conexos do ISRC: USXYZ2000001"));
        capturaLista(&j);
    }

    void osFiltros_data()
    {
        QTest::addColumn<QString>("filtro");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("titulo com apóstrofo") << u"D'ÁGUA"_s << 0 << QStringList{u"OLHOS D'ÁGUA"_s};
        // Both titles contain ÁGUA; Á sorts with A, ahead of O, rather than after Z as by code
        // point.
        QTest::newRow("titulo em ordem portuguesa") << u"ÁGUA"_s << 0 << QStringList{u"ÁGUA VIVA"_s, u"OLHOS D'ÁGUA"_s};
        QTest::newRow("titulo do pout-pourrit") << u"POUT"_s << 0 << QStringList{u"MEU POUT"_s};
        // % acts as a wildcard, so M…A matches only MINHA OBRA.
        QTest::newRow("curinga") << u"M%A"_s << 0 << QStringList{u"MINHA OBRA"_s};
        // GRA 100 and 101 match; ids -99 and 11 also have GRA 100 but stay out.
        QTest::newRow("gra") << u"10"_s << 1 << QStringList{u"MINHA OBRA"_s, u"OLHOS D'ÁGUA"_s};
        // A letter against the numeric GRA gives an empty list rather than an error.
        QTest::newRow("gra não numérico") << u"A"_s << 1 << QStringList{};
        // Stored ISRCs have no hyphens, so BRABC matches ids 2, 3 and 1 in ISRC descending order,
        // while BR-ABC, the display form, matches nothing.
        QTest::newRow("prefixo isrc") << u"BRABC"_s << 2
                                      << QStringList{u"MEU POUT"_s, u"OLHOS D'ÁGUA"_s, u"MINHA OBRA"_s};
        QTest::newRow("isrc com hífens") << u"BR-ABC"_s << 2 << QStringList{};
        // A quote-breaking string returns nothing instead of every row.
        QTest::newRow("injeção") << u"' OR 1=1 --"_s << 0 << QStringList{};
    }
    void osFiltros()
    {
        QFETCH(QString, filtro);
        QFETCH(int, tipo);
        QFETCH(QStringList, esperado);
        QCOMPARE(titulos(filtro, tipo), esperado);
    }

    // An ISRC search for the hyphenated form finds nothing. The window warns, disables the grid
    // and drops the code from the checkbox label, and a double click then refuses to edit.
    void listaVaziaAvisa()
    {
        TfrmBwFonograma j;
        j.show();
        controle<QRadioButton>(&j, QStringLiteral("rdbCodISRC"))->click();
        controle<TEditMaiusculo>(&j, QStringLiteral("txtFiltro"))->setText(QStringLiteral("BR-ABC"));
        controle<QPushButton>(&j, QStringLiteral("btnPesquisar"))->click();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Nenhum registro encontrado !"));
        QVERIFY(!controle<QTableView>(&j, QStringLiteral("DbgFonograma"))->isEnabled());
        QCOMPARE(controle<QCheckBox>(&j, QStringLiteral("cbxCopiaConexo"))->text(),
                 QStringLiteral("Copiar Titulares Conexos do ISRC:"));
        j.DbgFonogramaDblClick();
        QCOMPARE(m_fx->dialogs().lastText(), QStringLiteral("Não existe nenhum registro a ser alterado !"));
    }

    void novoFonogramaCopiaOsTitularesConexosDoEscolhido()
    {
        // Only phonogram 3 gets holders, so before the copy the whole holder table holds
        // `linhasOrigem` rows.
        FonogramaCompleto::completa(db(), 3, m_pessoas);
        const int linhasOrigem = FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), 3);
        QMdiArea& area = m_fx->area();
        // Fixed size for the screenshot taken below.
        area.resize(1280, 800);
        auto* busca = new TfrmBwFonograma;
        area.addSubWindow(busca);
        busca->show();
        // Runs on each phonogram window the search opens; the no-op `abreTitulares` keeps the
        // holders window from opening.
        busca->preparaJanela = [](TfrmDadosFonograma* f) {
            f->abreTitulares = [](QWidget*, const AberturaTitulares&) {};
        };
        // OLHOS matches only phonogram 3, which becomes the current row whose ISRC the checkbox
        // names.
        controle<TEditMaiusculo>(busca, QStringLiteral("txtFiltro"))->setText(QStringLiteral("OLHOS"));
        controle<QPushButton>(busca, QStringLiteral("btnPesquisar"))->click();
        QCOMPARE(controle<QCheckBox>(busca, QStringLiteral("cbxCopiaConexo"))->text(),
                 QStringLiteral("Copiar Titulares Conexos do ISRC: BRABC2600002"));
        controle<QCheckBox>(busca, QStringLiteral("cbxCopiaConexo"))->setChecked(true);
        // With the box ticked, 'new' opens the data window on a negative id and at once copies
        // phonogram 3's holders, their two instruments and its collective row to it.
        controle<TfraIAEC>(busca, QStringLiteral("fraFonograma"))->cmd_cad_novo->click();
        TfrmDadosFonograma* f = busca->janelaFonograma();
        QVERIFY(f);
        QCOMPARE(f->iId_Fono_CopiaConexo, 3);
        const int novo = f->iId_Fonograma;
        QVERIFY(novo < 0);
        QVERIFY(!busca->isEnabled()); // the opener waits for the phonogram window
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), novo), linhasOrigem);
        QCOMPARE(Cadastro::conta(db(),
                                 QStringLiteral("ISRC_fono_titular_instru_tb FI JOIN ISRC_fonograma_titular_tb FT"
                                                " ON FT.id_fonograma_titular = FI.id_fonograma_titular"),
                                 QStringLiteral("FT.id_fonograma = :f"), {{QStringLiteral(":f"), novo}}),
                 2);
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("FONOGRAMA_COLETIVO"), novo), 1);
        // New keys: the source keeps its own rows.
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), 3), linhasOrigem);
        // The total doubling confirms the copy made new rows and that no other phonogram had
        // holders.
        QCOMPARE(Cadastro::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb")), 2 * linhasOrigem);
        capturaJanela(&area, QStringLiteral("busca-e-dados-do-fonograma"));

        // A copy attaches no producer on top of the copied holders.
        m_fx->dialogs().answerNext(true);
        controle<QPushButton>(f, QStringLiteral("btnTitularesConexo"))->click();
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"), novo), linhasOrigem);

        // Cancelling and closing discard the unsaved phonogram and its copied rows, and re-enable
        // the search window.
        controle<QAction>(f, QStringLiteral("actCancelar"))->trigger();
        f->close();
        QVERIFY(busca->isEnabled());
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), novo), 0);

        // The source is sticky while the box stays ticked, even with no current row.
        controle<QTableView>(busca, QStringLiteral("DbgFonograma"))->setCurrentIndex({});
        controle<TfraIAEC>(busca, QStringLiteral("fraFonograma"))->cmd_cad_novo->click();
        QCOMPARE(busca->janelaFonograma()->iId_Fono_CopiaConexo, 3);
        controle<QAction>(busca->janelaFonograma(), QStringLiteral("actCancelar"))->trigger();
        busca->janelaFonograma()->close();
        // Unticking forgets it.
        controle<QCheckBox>(busca, QStringLiteral("cbxCopiaConexo"))->setChecked(false);
        controle<TfraIAEC>(busca, QStringLiteral("fraFonograma"))->cmd_cad_novo->click();
        QCOMPARE(busca->janelaFonograma()->iId_Fono_CopiaConexo, 0);
        // Without a source phonogram, a new one starts with no holders.
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_titular_tb"),
                                          busca->janelaFonograma()->iId_Fonograma),
                 0);
        // The program closing its windows: the search goes first and takes the
        // editing phonogram window with it, without a word.
        m_fx->dialogs().clear();
        const int ultimo = busca->janelaFonograma()->iId_Fonograma;
        QVERIFY(ultimo < 0);
        area.closeAllSubWindows();
        // Runs pending deleteLater calls so the windows are really gone before the checks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_fx->dialogs().shown().isEmpty());
        QVERIFY(area.subWindowList().isEmpty());
        // Closing everything also removes the rows of the phonogram still being entered.
        QCOMPARE(FonogramaCompleto::linhasDoFonograma(db(), ultimo), 0);
    }

    // Closing the phonogram window reads the list again: a phonogram deleted
    // there is no longer offered.
    void fecharOFonogramaReleALista()
    {
        QMdiArea& area = m_fx->area();
        auto* busca = new TfrmBwFonograma;
        area.addSubWindow(busca);
        busca->show();
        busca->preparaJanela = [](TfrmDadosFonograma* f) {
            f->abreTitulares = [](QWidget*, const AberturaTitulares&) {};
        };
        controle<QPushButton>(busca, QStringLiteral("btnPesquisar"))->click();
        auto* grade = controle<QTableView>(busca, QStringLiteral("DbgFonograma"));
        grade->setCurrentIndex(grade->model()->index(1, 0)); // MEU POUT, id 2
        busca->DbgFonogramaDblClick();
        TfrmDadosFonograma* f = busca->janelaFonograma();
        QCOMPARE(f->iId_Fonograma, 2);
        // Excluir only marks the record; the confirmation comes on save, which is why the answer
        // is queued between the two actions.
        controle<QAction>(f, QStringLiteral("actExcluir"))->trigger();
        m_fx->dialogs().answerNext(true);
        controle<QAction>(f, QStringLiteral("actSalvar"))->trigger();
        QCOMPARE(FonogramaCompleto::conta(db(), QStringLiteral("ISRC_fonograma_tb"), 2), 0);
        QVERIFY(f->close());
        // Processes the window's deferred deletion before the list is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(lista(busca, 0), (QStringList{QStringLiteral("ÁGUA VIVA"), QStringLiteral("OLHOS D'ÁGUA"),
                                               QStringLiteral("MINHA OBRA")}));
        // The current row stays at index 1, now OLHOS D'ÁGUA.
        QCOMPARE(grade->currentIndex().row(), 1);
        // The deletion confirmation is the only dialog shown.
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    }

private:
    void capturaLista(QWidget* j) { capturaJanela(j, QStringLiteral("busca-de-fonogramas")); }
};

// The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(FrmBwFonogramaTest)
#include "FrmBwFonogramaTest.moc"
