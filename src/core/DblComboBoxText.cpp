/*
 * Fills an editable combo box from rows, sorted by their shown text in Brazilian Portuguese order
 * ignoring case, with each item keeping the row's key, description and code. localiza turns typed
 * text back into an item, first by exact text, description or code and then by a whole-number key;
 * chave and the focus check both rely on it. With Localiza set, leaving for another control of the
 * same window with text that matches nothing takes the focus back.
 */
#include "core/DblComboBoxText.h"

#include "core/JanelaDoControle.h"

#include <QApplication>
#include <QCollator>
#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <algorithm>

TDblComboBoxText::TDblComboBoxText(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    // NoInsert keeps typed text from becoming a new item; the completer then fills in the first
    // item whose text starts with what was typed.
    setInsertPolicy(QComboBox::NoInsert);
    completer()->setCompletionMode(QCompleter::InlineCompletion);
    completer()->setCaseSensitivity(Qt::CaseInsensitive);
    completer()->setFilterMode(Qt::MatchStartsWith);
}

// setDataSet calls this for each row, so the sort follows the shown text; TDblComboBoxDescText
// overrides it to put the code in front.
QString TDblComboBoxText::textoItem(const QSqlRecord& linha) const
{
    return linha.value(m_campoDesc).toString();
}

void TDblComboBoxText::setDataSet(const Linhas& linhas)
{
    // Rows are gathered and sorted before any item is added; the description and code are stored
    // apart from the shown text so localiza can match either one.
    struct Item
    {
        QString texto;
        QVariant chave;
        QString desc;
        QString cod;
    };
    QList<Item> itens;
    itens.reserve(linhas.size());
    for (const QSqlRecord& linha : linhas) {
        itens.append(
            {textoItem(linha), linha.value(m_campoChave), linha.value(m_campoDesc).toString(), codigoItem(linha)});
    }
    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // The stable sort keeps rows whose texts collate as equal, such as "ana" and "Ana", in the
    // order the rows came.
    std::stable_sort(itens.begin(), itens.end(),
                     [&collator](const Item& a, const Item& b) { return collator.compare(a.texto, b.texto) < 0; });

    clear();
    for (const Item& item : itens) {
        addItem(item.texto, item.chave);
        setItemData(count() - 1, item.desc, PapelDesc);
        setItemData(count() - 1, item.cod, PapelCod);
    }
    // After filling, no item is chosen and the text is empty, so chave() answers null until
    // something is typed or setChave is called.
    setCurrentIndex(-1);
    clearEditText();
}

int TDblComboBoxText::localiza(const QString& texto) const
{
    const QString procurado = texto.trimmed();
    if (procurado.isEmpty())
        return -1;
    const auto igual = [&procurado](const QString& candidato) {
        return !candidato.isEmpty() && candidato.compare(procurado, Qt::CaseInsensitive) == 0;
    };
    // All text matches are tried before any key match, so an item described as "12" wins over the
    // item whose key is 12.
    for (int i = 0; i < count(); ++i) {
        if (igual(itemText(i)) || igual(itemData(i, PapelDesc).toString()) || igual(itemData(i, PapelCod).toString()))
            return i;
    }
    bool numero = false;
    const qlonglong chaveDigitada = procurado.toLongLong(&numero);
    if (numero) {
        for (int i = 0; i < count(); ++i) {
            bool ok = false;
            // Checking ok keeps a key that is no number, which converts to 0, from matching a
            // typed "0".
            if (itemData(i).toLongLong(&ok) == chaveDigitada && ok)
                return i;
        }
    }
    return -1;
}

QVariant TDblComboBoxText::chave() const
{
    // The chosen item wins over a look-up by text: two items may show the same text.
    if (currentIndex() >= 0 && itemText(currentIndex()) == currentText())
        return itemData(currentIndex());
    const int i = localiza(currentText());
    return i < 0 ? QVariant() : itemData(i);
}

void TDblComboBoxText::setChave(const QVariant& chave)
{
    // A null key, or one not in the list, leaves no item chosen and empties the text, so no
    // earlier choice stays on screen.
    const int i = chave.isNull() ? -1 : findData(chave);
    setCurrentIndex(i);
    if (i < 0)
        clearEditText();
}

void TDblComboBoxText::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (!m_localiza || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget* destino = QApplication::focusWidget();
    if (!destino || !isVisible() || janelaDoControle(destino) != janelaDoControle(this))
        return;
    // Empty text is always a way out.
    if (currentText().trimmed().isEmpty())
        return;
    const int i = localiza(currentText());
    if (i >= 0) {
        // Choosing the match replaces the typed text with that item's full text.
        setCurrentIndex(i);
        return;
    }
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        lineEdit()->selectAll();
    });
}

QString TDblComboBoxDescText::codigoItem(const QSqlRecord& linha) const
{
    return linha.value(m_campoCod).toString();
}

QString TDblComboBoxDescText::textoItem(const QSqlRecord& linha) const
{
    // Example: code "42" and text "Rock" read "____42  Rock"; a code longer than six characters is
    // kept whole, not cut.
    return linha.value(m_campoCod).toString().rightJustified(6, u'_') + QStringLiteral("  ") +
           linha.value(CampoDesc()).toString();
}
