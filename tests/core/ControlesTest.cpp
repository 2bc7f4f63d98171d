/*
 * Qt Test checks of the custom input widgets under the program's regional formats. They cover the
 * key/description combos filled from Linhas rows of id, cod and nome, completion while typing, the
 * focus lock that setLocaliza turns on, TNumberEdit's input filtering and display formats, and
 * TEditMaiusculo's upper-casing with a length limit. Tests that type use a shown, active window so
 * key events reach the widget.
 */
#include "core/DblComboBoxText.h"
#include "core/EditMaiusculo.h"
#include "core/NumberEdit.h"
#include "core/RegionalFormats.h"

#include <QLineEdit>
#include <QSqlField>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Builds a Linhas with the columns id (LongLong), cod and nome (strings), adding one record per
// tuple copied from the column record.
Linhas linhas(const QList<std::tuple<int, const char*, const char*>>& dados)
{
    Linhas r;
    r.colunas.append(QSqlField(QStringLiteral("id"), QMetaType(QMetaType::LongLong)));
    r.colunas.append(QSqlField(QStringLiteral("cod"), QMetaType(QMetaType::QString)));
    r.colunas.append(QSqlField(QStringLiteral("nome"), QMetaType(QMetaType::QString)));
    for (const auto& [id, cod, nome] : dados) {
        QSqlRecord linha = r.colunas;
        linha.setValue(0, qlonglong(id));
        linha.setValue(1, QString::fromUtf8(cod));
        linha.setValue(2, QString::fromUtf8(nome));
        r.registros.append(linha);
    }
    return r;
}

// The rows are not in name order, so any ordering seen in the combo comes from the combo's own
// sort.
const Linhas generos =
    linhas({{3, "12", "SAMBA"}, {1, "7", "ÁGUA VIVA"}, {2, "123456", "BOSSA NOVA"}, {4, "8", "AXÉ"}});

bool mostraAtiva(QWidget* w)
{
    w->show();
    QApplication::setActiveWindow(w);
    // Returns false if the window does not become active in time.
    return QTest::qWaitForWindowActive(w);
}

// Types each character as a key press carrying its text, accented letters included.
void digita(QWidget* w, const QString& texto)
{
    for (const QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QStringList itens(const QComboBox& c)
{
    QStringList r;
    for (int i = 0; i < c.count(); ++i)
        r << c.itemText(i);
    return r;
}

} // namespace

class ControlesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { RegionalFormats::aplicar(); }
    void comboOrdenadoComChave();
    void comboComCodigo();
    void comboCompletaAoDigitar();
    void localizaPrendeOFoco();
    void numeroAceitaSoNumeros();
    void numeroMostraFormato_data();
    void numeroMostraFormato();
    void maiusculasComAcentoETamanho();
};

void ControlesTest::comboOrdenadoComChave()
{
    TDblComboBoxText c;
    c.setCampoChave(QStringLiteral("id"));
    c.setCampoDesc(QStringLiteral("nome"));
    c.setDataSet(generos);

    // Accents sort with their letter, not after 'Z'.
    QCOMPARE(itens(c), (QStringList{QStringLiteral("ÁGUA VIVA"), QStringLiteral("AXÉ"), QStringLiteral("BOSSA NOVA"),
                                    QStringLiteral("SAMBA")}));
    // After setDataSet nothing is chosen: the text is empty and the key is null.
    QCOMPARE(c.currentText(), QString());
    QVERIFY(c.chave().isNull());

    c.setChave(2);
    QCOMPARE(c.currentText(), QStringLiteral("BOSSA NOVA"));
    QCOMPARE(c.chave().toInt(), 2);
    // A key not in the list clears the selection.
    c.setChave(99);
    QCOMPARE(c.currentText(), QString());
    QVERIFY(c.chave().isNull());

    // The edit text matches an item without regard to case and gives that item's key.
    c.setEditText(QStringLiteral("samba"));
    QCOMPARE(c.chave().toInt(), 3);
    // localiza also takes a key number: 4 finds AXÉ, and text that matches nothing gives -1.
    QCOMPARE(c.localiza(QStringLiteral("4")), c.findText(QStringLiteral("AXÉ")));
    QCOMPARE(c.localiza(QStringLiteral("FORRÓ")), -1);

    // Two items with the same text: the chosen one gives its own key.
    c.setDataSet(linhas({{5, "1", "3333-4444"}, {6, "2", "3333-4444"}}));
    c.setChave(6);
    QCOMPARE(c.chave().toInt(), 6);
}

void ControlesTest::comboComCodigo()
{
    TDblComboBoxDescText c;
    c.setCampoChave(QStringLiteral("id"));
    c.setCampoDesc(QStringLiteral("nome"));
    c.setCampoCod(QStringLiteral("cod"));
    c.setDataSet(generos);
    // Each item is the code right-aligned in six places filled with '_', two spaces, then the
    // name, and items sort by code as numbers: 7, 8, 12, 123456.
    QCOMPARE(itens(c), (QStringList{QStringLiteral("_____7  ÁGUA VIVA"), QStringLiteral("_____8  AXÉ"),
                                    QStringLiteral("____12  SAMBA"), QStringLiteral("123456  BOSSA NOVA")}));
    // The whole item, its text alone or its code all find the row.
    const int samba = c.findText(QStringLiteral("____12  SAMBA"));
    QCOMPARE(c.localiza(QStringLiteral("____12  samba")), samba);
    QCOMPARE(c.localiza(QStringLiteral("samba")), samba);
    QCOMPARE(c.localiza(QStringLiteral("12")), samba);
    // Code 7 finds ÁGUA VIVA, whose key is 1.
    QCOMPARE(c.itemData(c.localiza(QStringLiteral("7"))).toInt(), 1);
}

void ControlesTest::comboCompletaAoDigitar()
{
    QWidget janela;
    auto* c = new TDblComboBoxText(&janela);
    c->setCampoChave(QStringLiteral("id"));
    c->setCampoDesc(QStringLiteral("nome"));
    c->setDataSet(generos);
    QVERIFY(mostraAtiva(&janela));
    c->setFocus();
    QTest::keyClicks(c, QStringLiteral("bo"));
    // Typing "bo" completes to BOSSA NOVA with key 2. The text is compared in upper case because
    // the typed letters may keep their own case.
    QCOMPARE(c->currentText().toUpper(), QStringLiteral("BOSSA NOVA"));
    QCOMPARE(c->chave().toInt(), 2);
}

void ControlesTest::localizaPrendeOFoco()
{
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* c = new TDblComboBoxText(&janela);
    auto* outro = new QLineEdit(&janela);
    layout->addWidget(c);
    layout->addWidget(outro);
    c->setCampoChave(QStringLiteral("id"));
    c->setCampoDesc(QStringLiteral("nome"));
    c->setLocaliza(true);
    c->setDataSet(generos);
    QVERIFY(mostraAtiva(&janela));

    c->setFocus();
    // With setLocaliza on, text that matches no row keeps the focus when Tab is pressed.
    QTest::keyClicks(c, QStringLiteral("xyz"));
    QTest::keyClick(c, Qt::Key_Tab);
    QTRY_VERIFY(c->hasFocus());

    // A key number that exists is a way out, and picks its row.
    c->clearEditText();
    QTest::keyClicks(c, QStringLiteral("3"));
    QTest::keyClick(c, Qt::Key_Tab);
    QTRY_VERIFY(outro->hasFocus());
    QCOMPARE(c->currentText(), QStringLiteral("SAMBA"));

    // So is an empty box.
    c->setFocus();
    c->clearEditText();
    QTest::keyClick(c, Qt::Key_Tab);
    QTRY_VERIFY(outro->hasFocus());
}

void ControlesTest::numeroAceitaSoNumeros()
{
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* n = new TNumberEdit(&janela);
    auto* outro = new QLineEdit(&janela);
    layout->addWidget(n);
    layout->addWidget(outro);
    n->setDisplayFormat(QStringLiteral("#,0.00"));
    QVERIFY(mostraAtiva(&janela));

    n->setFocus();
    QTest::keyClicks(n, QStringLiteral("-12a34.5,6x7,8"));
    // Letters and the '.' are dropped, and only the first comma is kept as the decimal mark:
    // "-12a34.5,6x7,8" becomes "-12345,678".
    QCOMPARE(n->text(), QStringLiteral("-12345,678"));
    QCOMPARE(n->valor(), -12345.678);
    outro->setFocus();
    // Once the focus leaves, the display format shows the value rounded to two decimals, while
    // valor keeps the full value.
    QCOMPARE(n->text(), QStringLiteral("-12.345,68"));
    QCOMPARE(n->valor(), -12345.678);

    // Back in the box, the whole stored value is there to edit.
    n->setFocus();
    QCOMPARE(n->text(), QStringLiteral("-12345,678"));
    n->clear();
    outro->setFocus();
    // A cleared box counts as empty and shows nothing, not 0,00.
    QVERIFY(n->vazio());
    QCOMPARE(n->text(), QString());
}

void ControlesTest::numeroMostraFormato_data()
{
    QTest::addColumn<QString>("formato");
    QTest::addColumn<double>("valor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("milhar e duas casas") << "#,0.00" << 1234.5 << "1.234,50";
    QTest::newRow("percentual") << "#,0.00%" << 41.7 << "41,70%";
    QTest::newRow("inteiro") << "0" << 1234.0 << "1234";
    QTest::newRow("casas opcionais") << "0.0#" << 2.5 << "2,5";
    // "0.0#" shows one decimal always and a second only when needed: 2.5 gives 2,5, and 2.126
    // rounds to 2,13.
    QTest::newRow("casas opcionais usadas") << "0.0#" << 2.126 << "2,13";
    QTest::newRow("negativo") << "#,0.00" << -0.5 << "-0,50";
}

void ControlesTest::numeroMostraFormato()
{
    QFETCH(QString, formato);
    QFETCH(double, valor);
    TNumberEdit n;
    n.setDisplayFormat(formato);
    n.setValor(valor);
    QTEST(n.text(), "texto");
    // The value read back is the one set, not the rounded text.
    QCOMPARE(n.valor(), valor);
}

void ControlesTest::maiusculasComAcentoETamanho()
{
    QWidget janela;
    auto* e = new TEditMaiusculo(8, &janela);
    QVERIFY(mostraAtiva(&janela));
    e->setFocus();
    digita(e, QStringLiteral("ação é"));
    QCOMPARE(e->text(), QStringLiteral("AÇÃO É"));
    // ß upper-cases to "SS", which brings the 6 characters already typed to the limit of 8, so
    // "xyz" is refused.
    digita(e, QStringLiteral("ßxyz"));
    QCOMPARE(e->text(), QStringLiteral("AÇÃO ÉSS"));
    QCOMPARE(e->maxLength(), 8);
}

QTEST_MAIN(ControlesTest)
#include "ControlesTest.moc"
