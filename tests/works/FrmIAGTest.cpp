/*
 * Qt Test suite for the IAG elements window on both sides, work and phonogram, handled through
 * their common base TfrmIAG. init seeds the element catalogue with elementosPadrao. abre then
 * picks the subclass from LadoIAG, sets the owner id and the operation, and opens it in the
 * fixture. Most tests run inclui, which does the novo, fill and grava sequence. They then check
 * the recorded dialogs, the grid columns and the stored row read back by linha through the owner
 * column and element id. Phonogram owners are often negative ids.
 */
#include "BasePoutPorritIAG.h"
#include "FixtureJanela.h"
#include "core/EditMaiusculo.h"
#include "core/FraIAEC.h"
#include "core/RegionalFormats.h"
#include "core/Sql.h"
#include "phonograms/FrmFonogramaIAG.h"
#include "works/FrmObraIAG.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace BasePoutPorritIAG;

// The test object whose private slots QTest runs; init and cleanup give each test its own fixture.
class FrmIAGTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before all tests and applies the regional formats used by the windows.
    void initTestCase();
    void init();
    void cleanup();
    void cadaLadoOfereceSeusElementos();
    void elementoRepetidoRecusado_data();
    void elementoRepetidoRecusado();
    void ferramentasConformeOLado();
    void elementoComMinusculasGravado();
    void elementoNaoMaisOferecidoMantido();
    void promptIdenticoByteAByte();
    void fonogramaSomenteLeitura();
    void linhaQueSumiu_data();
    void linhaQueSumiu();
    void semElementosNaoHaOQueAlterarNemExcluir();

private:
    // Opens the window for one side and owner in the given operation and keeps it in m_janela.
    TfrmIAG* abre(LadoIAG lado, int dono, Operacao operacao = Operacao::Nenhuma);
    // Adds one element row the way a user would, with tools and an optional prompt.
    void inclui(const QString& elemento, const QString& ferramentas, const QString& prompt = {});
    // Texts of every entry in the element combo, in its order.
    QStringList itens() const;
    // Text of column c for each grid row, read through the free helper of the same name.
    QStringList coluna(int c) const { return ::coluna(m_janela->grade(), c); }
    // Looks up an element id by its stored description; toInt gives 0 when none matches.
    int idElemento(const QString& descricao);
    // The stored row for one owner and element, or an empty record when there is none.
    QSqlRecord linha(const QString& tabela, const QString& colunaDono, int dono, int elemento);


    std::unique_ptr<FixtureJanela> m_fx;
    QPointer<TfrmIAG> m_janela;
};

void FrmIAGTest::initTestCase()
{
    RegionalFormats::aplicar();
}

void FrmIAGTest::init()
{
    m_fx = std::make_unique<FixtureJanela>();
    elementosPadrao(m_fx->db());
}

void FrmIAGTest::cleanup()
{
    m_fx.reset();
}

TfrmIAG* FrmIAGTest::abre(LadoIAG lado, int dono, Operacao operacao)
{
    // The work side takes the owner through setId_Obra, the phonogram side through setIId_Fono;
    // both end up in the same QPointer.
    if (lado == LadoIAG::Obra) {
        auto* janela = new TFrmObraIAG;
        janela->setId_Obra(dono);
        m_janela = janela;
    } else {
        auto* janela = new TfrmFonogramaIAG;
        janela->setIId_Fono(dono);
        m_janela = janela;
    }
    // The operation is set before the fixture opens the window, so the window starts in that mode.
    m_janela->setOperacao(operacao);
    return m_fx->abre(m_janela.data());
}

void FrmIAGTest::inclui(const QString& elemento, const QString& ferramentas, const QString& prompt)
{
    TfraIAEC* fra = m_janela->fraIAEC1();
    fra->cmd_cad_novo->click();
    // findText returns -1 for a text not in the list, such as an empty one, which leaves no
    // element selected.
    m_fx->controle<QComboBox>("cbxElemento")->setCurrentIndex(m_fx->controle<QComboBox>("cbxElemento")->findText(elemento));
    m_fx->controle<TEditMaiusculo>("txtFerramentas")->setText(ferramentas);
    m_fx->controle<QPlainTextEdit>("txtPrompt")->setPlainText(prompt);
    fra->cmd_cad_grava->click();
}

QStringList FrmIAGTest::itens() const
{
    QStringList textos;
    for (int i = 0; i < m_fx->controle<QComboBox>("cbxElemento")->count(); ++i)
        textos << m_fx->controle<QComboBox>("cbxElemento")->itemText(i);
    return textos;
}

int FrmIAGTest::idElemento(const QString& descricao)
{
    // Binds the description as a parameter, so any text can be looked up exactly.
    return Sql::value(m_fx->db(), QStringLiteral("SELECT id_elemento FROM ISRC_elemento_tb WHERE dsc_elemento = :d"),
                      {{QStringLiteral(":d"), descricao}})
        .toInt();
}

QSqlRecord FrmIAGTest::linha(const QString& tabela, const QString& colunaDono, int dono, int elemento)
{
    // Table and column names are put into the text with arg, since they cannot be bound; the owner
    // and element are bound.
    QSqlQuery q = Sql::run(
        m_fx->db(), QStringLiteral("SELECT * FROM %1 WHERE %2 = :dono AND id_elemento = :el").arg(tabela, colunaDono),
        {{QStringLiteral(":dono"), dono}, {QStringLiteral(":el"), elemento}});
    return q.next() ? q.record() : QSqlRecord();
}

void FrmIAGTest::cadaLadoOfereceSeusElementos()
{
    abre(LadoIAG::Obra, 5);
    QCOMPARE(m_janela->windowTitle(), QStringLiteral("Dados da IAG"));
    QCOMPARE(m_janela->grade()->objectName(), QStringLiteral("DbgObraIAG"));
    // The work side offers only its three elements, in alphabetical order.
    QCOMPARE(itens(), (QStringList{QStringLiteral("HARMONIA"), QStringLiteral("LETRA"), QStringLiteral("MELODIA")}));
    // A new work row starts on the first element; a phonogram row on none.
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    QCOMPARE(m_fx->controle<QComboBox>("cbxElemento")->currentText(), QStringLiteral("HARMONIA"));
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    delete m_janela;

    // A negative phonogram id still opens and gets the phonogram elements.
    abre(LadoIAG::Fonograma, -3);
    QCOMPARE(m_janela->grade()->objectName(), QStringLiteral("DbgFonogramaIAG"));
    QCOMPARE(itens(),
             (QStringList{QStringLiteral("ARRANJO"), QStringLiteral("INSTRUMENTAIS"), QStringLiteral("VOCAIS")}));
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    QCOMPARE(m_fx->controle<QComboBox>("cbxElemento")->currentIndex(), -1);
    QVERIFY(m_fx->controle<TEditMaiusculo>("txtFerramentas")->isEnabled());
    // While a row is being included the grid is disabled and the tools field is enabled.
    QVERIFY(!m_janela->grade()->isEnabled());
}

void FrmIAGTest::elementoRepetidoRecusado_data()
{
    QTest::addColumn<int>("lado");
    QTest::addColumn<int>("dono");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("colunaDono");
    QTest::newRow("obra") << int(LadoIAG::Obra) << 8 << QStringLiteral("LETRA") << QStringLiteral("MELODIA")
                          << QStringLiteral("Este elemento já está cadastrado para esta obra!")
                          << QStringLiteral("ISRC_obra_elemento_tb") << QStringLiteral("id_obra");
    QTest::newRow("fonograma temporario")
        << int(LadoIAG::Fonograma) << -9 << QStringLiteral("VOCAIS") << QStringLiteral("ARRANJO")
        << QStringLiteral("Este elemento já está cadastrado para este fonograma!")
        << QStringLiteral("ISRC_fonograma_elemento_tb") << QStringLiteral("id_fonograma");
}

void FrmIAGTest::elementoRepetidoRecusado()
{
    QFETCH(int, lado);
    QFETCH(int, dono);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(QString, mensagem);
    QFETCH(QString, tabela);
    QFETCH(QString, colunaDono);
    abre(LadoIAG(lado), dono);
    // Tools typed as "suno" are stored upper-cased as "SUNO".
    inclui(primeiro, QStringLiteral("suno"));
    inclui(segundo, QStringLiteral("UDIO"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(coluna(0).size(), 2);
    QCOMPARE(linha(tabela, colunaDono, dono, idElemento(primeiro)).value(QStringLiteral("dsc_ferramenta")).toString(),
             QStringLiteral("SUNO"));

    // A second row of the same element is refused before anything is written.
    inclui(primeiro, QStringLiteral("OUTRA"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
    QCOMPARE(m_fx->dialogs().shown().last().caption, QStringLiteral("Atenção"));
    QCOMPARE(m_janela->fraIAEC1()->operacao(), Operacao::Inclusao);
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QComboBox>("cbxElemento"));
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    m_fx->dialogs().clear();

    // Changing a row's tools while keeping its element is accepted...
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(coluna(0).indexOf(primeiro), 0));
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtFerramentas")->setText(QStringLiteral("SUNO V4"));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(linha(tabela, colunaDono, dono, idElemento(primeiro)).value(QStringLiteral("dsc_ferramenta")).toString(),
             QStringLiteral("SUNO V4"));
    // ...changing it to the element of the other row is not.
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    m_fx->controle<QComboBox>("cbxElemento")->setCurrentIndex(m_fx->controle<QComboBox>("cbxElemento")->findText(segundo));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{mensagem});
    QCOMPARE(m_janela->fraIAEC1()->operacao(), Operacao::Alteracao);
    QVERIFY(!linha(tabela, colunaDono, dono, idElemento(primeiro)).isEmpty());
    QVERIFY(!linha(tabela, colunaDono, dono, idElemento(segundo)).isEmpty());
}

void FrmIAGTest::ferramentasConformeOLado()
{
    // The work side stores a row without tools.
    abre(LadoIAG::Obra, 4);
    // The work side accepts a row with no tools.
    inclui(QStringLiteral("LETRA"), QString());
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QVERIFY(!linha(QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 4,
                   idElemento(QStringLiteral("LETRA")))
                 .isEmpty());
    delete m_janela;

    // The phonogram side asks for an element, then for the tools.
    abre(LadoIAG::Fonograma, 4);
    // With no element selected the phonogram side asks for one first and focuses the combo.
    inclui(QString(), QStringLiteral("SUNO"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Selecione um Elemento!")});
    QCOMPARE(m_janela->focusWidget(), m_fx->controle<QComboBox>("cbxElemento"));
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    m_fx->dialogs().clear();
    // Both empty and blank tools are refused on the phonogram side with a warning, and focus goes
    // to the tools field.
    for (const QString& ferramentas : {QString(), QStringLiteral("   ")}) {
        inclui(QStringLiteral("VOCAIS"), ferramentas);
        QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Informe a(s) Ferramenta(s) utilizada(s)!")});
        QCOMPARE(m_fx->dialogs().shown().last().icon, Dialogs::Icon::Warning);
        QCOMPARE(m_janela->focusWidget(), m_fx->controle<TEditMaiusculo>("txtFerramentas"));
        m_janela->fraIAEC1()->cmd_cad_cancela->click();
        m_fx->dialogs().clear();
    }
    // None of the refused attempts stored a row.
    QCOMPARE(coluna(0), QStringList());
}

void FrmIAGTest::elementoComMinusculasGravado()
{
    // Rows from another database may describe an element in mixed case.
    const int novo = elemento(m_fx->db(), 40, QStringLiteral("Letra Adaptada"), QStringLiteral("O"));
    abre(LadoIAG::Obra, 6);
    // The combo lists the mixed-case description upper-cased.
    QVERIFY(itens().contains(QStringLiteral("LETRA ADAPTADA")));
    inclui(QStringLiteral("LETRA ADAPTADA"), QStringLiteral("GPT"));
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    QCOMPARE(linha(QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 6, novo)
                 .value(QStringLiteral("dsc_ferramenta"))
                 .toString(),
             QStringLiteral("GPT"));
    QCOMPARE(m_fx->controle<QComboBox>("cbxElemento")->currentText(), QStringLiteral("LETRA ADAPTADA"));
}

void FrmIAGTest::elementoNaoMaisOferecidoMantido()
{
    // A work row whose element is now offered to phonograms only.
    const int vocais = idElemento(QStringLiteral("VOCAIS"));
    // A work row for an element the work side no longer offers, with tools "ANTIGA" and prompt
    // "p".
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 2, vocais,
             QStringLiteral("ANTIGA"), QStringLiteral("p"));
    abre(LadoIAG::Obra, 2);
    QCOMPARE(coluna(0), QStringList{QStringLiteral("VOCAIS")});
    // The combo shows the element followed by the "(não oferecido)" suffix.
    QCOMPARE(m_fx->controle<QComboBox>("cbxElemento")->currentText(), QStringLiteral("VOCAIS (não oferecido)"));

    m_janela->fraIAEC1()->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtFerramentas")->setText(QStringLiteral("NOVA"));
    // Changing only the tools keeps the row on its element.
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    const QSqlRecord r = linha(QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 2, vocais);
    QCOMPARE(r.value(QStringLiteral("dsc_ferramenta")).toString(), QStringLiteral("NOVA"));

    // A new row does not offer it; choosing another element moves the row.
    m_janela->fraIAEC1()->cmd_cad_novo->click();
    // A new row is not offered the element.
    QCOMPARE(itens(), (QStringList{QStringLiteral("HARMONIA"), QStringLiteral("LETRA"), QStringLiteral("MELODIA")}));
    m_janela->fraIAEC1()->cmd_cad_cancela->click();
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    // Choosing "LETRA" moves the row: the grid then shows "LETRA" and no row is left for "VOCAIS".
    m_fx->controle<QComboBox>("cbxElemento")->setCurrentIndex(m_fx->controle<QComboBox>("cbxElemento")->findText(QStringLiteral("LETRA")));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(coluna(0), QStringList{QStringLiteral("LETRA")});
    QVERIFY(linha(QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 2, vocais).isEmpty());
}

void FrmIAGTest::promptIdenticoByteAByte()
{
    // Blank lines, double spaces, a tab, an emoji and a trailing space must all reach the database
    // unchanged.
    const QString digitado =
        QStringLiteral("Crie uma melodia\n\ncom  dois espaços\tum tab e um emoji \U0001F3B8\nfim ");
    // A prompt written by another program, with CRLF and a no-break space, seeded on an "ARRANJO"
    // row.
    const QString alheio = QStringLiteral("gravado por outro programa\r\nsegunda linha\u00A0com espaço fixo");
    const int arranjo = idElemento(QStringLiteral("ARRANJO"));
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_fonograma_elemento_tb"), QStringLiteral("id_fonograma"), -5, arranjo,
             QStringLiteral("X"), alheio);
    abre(LadoIAG::Fonograma, -5);
    inclui(QStringLiteral("VOCAIS"), QStringLiteral("SUNO"), digitado);
    QCOMPARE(m_fx->dialogs().texts(), QStringList());
    // Compares prompts as UTF-8 bytes, so that any change in characters or whitespace fails the
    // test.
    const auto prompt = [this](int elemento) {
        return linha(QStringLiteral("ISRC_fonograma_elemento_tb"), QStringLiteral("id_fonograma"), -5, elemento)
            .value(QStringLiteral("dsc_prompt"))
            .toString()
            .toUtf8();
    };
    const int vocais = idElemento(QStringLiteral("VOCAIS"));
    QCOMPARE(prompt(vocais), digitado.toUtf8());
    // The prompt read back from the window also matches what was typed.
    QCOMPARE(m_janela->textoPrompt().toUtf8(), digitado.toUtf8());

    // Altering another field of a row keeps its prompt as it was stored.
    m_janela->grade()->setCurrentIndex(
        m_janela->grade()->model()->index(coluna(0).indexOf(QStringLiteral("ARRANJO")), 0));
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtFerramentas")->setText(QStringLiteral("Y"));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    // Editing only the tools writes the CRLF prompt back exactly as stored.
    QCOMPARE(prompt(arranjo), alheio.toUtf8());

    // A typed change is written as shown, line breaks as LF.
    m_janela->fraIAEC1()->cmd_cad_altera->click();
    // Once the prompt text is edited, its line breaks are saved as LF: the stored CRLF becomes
    // "\n" and the appended line follows.
    m_fx->controle<QPlainTextEdit>("txtPrompt")->appendPlainText(QStringLiteral("mais"));
    m_janela->fraIAEC1()->cmd_cad_grava->click();
    QCOMPARE(prompt(arranjo),
             QStringLiteral("gravado por outro programa\nsegunda linha\u00A0com espaço fixo\nmais").toUtf8());
}

void FrmIAGTest::fonogramaSomenteLeitura()
{
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_fonograma_elemento_tb"), QStringLiteral("id_fonograma"), -4,
             idElemento(QStringLiteral("VOCAIS")), QStringLiteral("SUNO"), QStringLiteral("cante"));
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_fonograma_elemento_tb"), QStringLiteral("id_fonograma"), -4,
             idElemento(QStringLiteral("ARRANJO")), QStringLiteral("UDIO"), QString());
    abre(LadoIAG::Fonograma, -4, Operacao::Visualizacao);
    // The phonogram window opened read-only keeps the Visualizacao it was given.
    QCOMPARE(m_janela->operacao(), Operacao::Visualizacao);
    // The grid lists rows ordered by element, so "ARRANJO" comes before "VOCAIS", each with its
    // tools.
    QCOMPARE(coluna(0), (QStringList{QStringLiteral("ARRANJO"), QStringLiteral("VOCAIS")}));
    QCOMPARE(coluna(1), (QStringList{QStringLiteral("UDIO"), QStringLiteral("SUNO")}));
    QCOMPARE(m_fx->controle<QComboBox>("cbxElemento")->currentText(), QStringLiteral("ARRANJO"));
    TfraIAEC* fra = m_janela->fraIAEC1();
    for (QToolButton* b :
         {fra->cmd_cad_novo, fra->cmd_cad_altera, fra->cmd_cad_exclui, fra->cmd_cad_grava, fra->cmd_cad_cancela})
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // Only the close button stays enabled; the editors are disabled but the grid is not.
    QVERIFY(fra->btnFecharForm->isEnabled());
    QVERIFY(!m_fx->controle<QComboBox>("cbxElemento")->isEnabled());
    QVERIFY(!m_fx->controle<QPlainTextEdit>("txtPrompt")->isEnabled());
    QVERIFY(m_janela->grade()->isEnabled());
    // The grid still shows each row.
    m_janela->grade()->setCurrentIndex(m_janela->grade()->model()->index(1, 0));
    QCOMPARE(m_fx->controle<QPlainTextEdit>("txtPrompt")->toPlainText(), QStringLiteral("cante"));
    // Shortcuts reach no disabled button.
    QTest::keyClick(m_janela->grade(), Qt::Key_I, Qt::ControlModifier);
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
}

void FrmIAGTest::linhaQueSumiu_data()
{
    QTest::addColumn<bool>("excluir");
    QTest::newRow("alterar") << false;
    QTest::newRow("excluir") << true;
}

void FrmIAGTest::linhaQueSumiu()
{
    QFETCH(bool, excluir);
    const int letra = idElemento(QStringLiteral("LETRA"));
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 5, letra,
             QStringLiteral("GPT"), QStringLiteral("antes"));
    abre(LadoIAG::Obra, 5);
    // Deleted in another window or workstation while this one shows it.
    Sql::run(m_fx->db(), QStringLiteral("DELETE FROM ISRC_obra_elemento_tb"));
    const QString sumiu = QStringLiteral("Este registro foi excluído por outra janela ou estação.");
    TfraIAEC* fra = m_janela->fraIAEC1();
    if (excluir) {
        // Queues a "yes" for the confirmation; the delete then reports the vanished row.
        m_fx->dialogs().answerNext(true);
        fra->cmd_cad_exclui->click();
        QCOMPARE(m_fx->dialogs().texts(), (QStringList{QStringLiteral("Confirma Exclusão ?"), sumiu}));
        return;
    }
    fra->cmd_cad_altera->click();
    m_fx->controle<TEditMaiusculo>("txtFerramentas")->setText(QStringLiteral("SUNO"));
    fra->cmd_cad_grava->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{sumiu});
    // A failed alter keeps the window in Alteracao with the typed tools, and the row is not
    // recreated.
    QCOMPARE(fra->operacao(), Operacao::Alteracao);
    QCOMPARE(m_fx->controle<TEditMaiusculo>("txtFerramentas")->text(), QStringLiteral("SUNO"));
    QVERIFY(linha(QStringLiteral("ISRC_obra_elemento_tb"), QStringLiteral("id_obra"), 5, letra).isEmpty());
}

// After the last element is deleted, and on an empty list, only "Novo" has
// something to act on.
void FrmIAGTest::semElementosNaoHaOQueAlterarNemExcluir()
{
    linhaIAG(m_fx->db(), QStringLiteral("ISRC_fonograma_elemento_tb"), QStringLiteral("id_fonograma"), 3,
             idElemento(QStringLiteral("VOCAIS")), QStringLiteral("SUNO"), QString());
    // Opened in Alteracao on a phonogram with one row, so alter and delete start out enabled.
    abre(LadoIAG::Fonograma, 3, Operacao::Alteracao);
    TfraIAEC* fra = m_janela->fraIAEC1();
    QVERIFY(fra->cmd_cad_altera->isEnabled() && fra->cmd_cad_exclui->isEnabled());
    m_fx->dialogs().answerNext(true);
    fra->cmd_cad_exclui->click();
    QCOMPARE(m_fx->dialogs().texts(), QStringList{QStringLiteral("Confirma Exclusão ?")});
    QCOMPARE(coluna(0), QStringList());
    QVERIFY(!fra->cmd_cad_altera->isEnabled());
    QVERIFY(!fra->cmd_cad_exclui->isEnabled());
    QVERIFY(fra->cmd_cad_novo->isEnabled());
    // The shortcut of a disabled button does nothing.
    QTest::keyClick(m_janela->grade(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(fra->operacao(), Operacao::Nenhuma);
    QCOMPARE(m_fx->dialogs().shown().size(), 1);

    // Adding a row enables alter and delete again.
    inclui(QStringLiteral("VOCAIS"), QStringLiteral("SUNO"));
    QCOMPARE(coluna(0), QStringList{QStringLiteral("VOCAIS")});
    QVERIFY(fra->cmd_cad_altera->isEnabled() && fra->cmd_cad_exclui->isEnabled());

    // A work without elements, from the start.
    abre(LadoIAG::Obra, 77);
    fra = m_janela->fraIAEC1();
    QVERIFY(!fra->cmd_cad_altera->isEnabled() && !fra->cmd_cad_exclui->isEnabled());
    QVERIFY(fra->cmd_cad_novo->isEnabled());
}

QTEST_MAIN(FrmIAGTest)
#include "FrmIAGTest.moc"
