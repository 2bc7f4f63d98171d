/*
 * Extracts and searches the text of the page model. Only text items count, and a page's text is
 * its items joined by newlines in layout order. A page matches when one item contains the search
 * text. Failing that, it matches when the joined text, with newlines turned into spaces, contains
 * it, so "Total:" and "10" in two items match "Total: 10".
 */
#include "Pagina.h"

#include <QStringList>

QString Pagina::texto() const
{
    QStringList linhas;
    for (const ItemPagina& item : itens) {
        if (item.tipo == ItemPagina::Tipo::Texto)
            linhas << item.texto;
    }
    return linhas.join(u'\n');
}

bool Pagina::contem(const QString& procurado, Qt::CaseSensitivity sensibilidade) const
{
    // An empty search matches no page.
    if (procurado.isEmpty())
        return false;
    for (const ItemPagina& item : itens) {
        if (item.tipo == ItemPagina::Tipo::Texto && item.texto.contains(procurado, sensibilidade))
            return true;
    }
    // A text the layout split over two items, such as a label and its value.
    return texto().replace(u'\n', u' ').contains(procurado, sensibilidade);
}

QList<int> DocumentoRelatorio::localiza(const QString& procurado, Qt::CaseSensitivity sensibilidade) const
{
    QList<int> achadas;
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        if (paginas.at(i).contem(procurado, sensibilidade))
            achadas << int(i + 1);
    }
    return achadas;
}

QString DocumentoRelatorio::texto() const
{
    QStringList textos;
    for (const Pagina& pagina : paginas)
        textos << pagina.texto();
    return textos.join(u'\f');
}
