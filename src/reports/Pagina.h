#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <Qt>

// The page model every report produces: pages of positioned text, line and
// image items, in millimetres from the page's top-left corner. The same model
// is painted on screen, on a printer and into a PDF, and searched.

// A font by its family and size in points; the painter scales it to the device.
struct Fonte
{
    QString familia = QStringLiteral("Arial");
    double pontos = 10;
    bool negrito = false;

    static Fonte arial(double pontos, bool negrito = false) { return {QStringLiteral("Arial"), pontos, negrito}; }
    static Fonte courier(double pontos, bool negrito = false)
    {
        return {QStringLiteral("Courier New"), pontos, negrito};
    }
    friend bool operator==(const Fonte&, const Fonte&) = default;
};

struct ItemPagina
{
    enum class Tipo { Texto, Linha, Imagem };

    Tipo tipo = Tipo::Texto;
    // Texts and images: the box. Lines: from the top-left to the bottom-right corner.
    QRectF area;
    QString texto;
    Fonte fonte;
    int alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    QImage imagem;
    // Lines: thickness in millimetres.
    double espessura = 0.2;
};

struct Pagina
{
    QList<ItemPagina> itens;

    // The page's texts, one item a line, in the order they were laid out.
    QString texto() const;
    bool contem(const QString& procurado, Qt::CaseSensitivity sensibilidade) const;
};

struct DocumentoRelatorio
{
    // The PDF's title, subject and creator.
    QString titulo;
    QString assunto;
    QString criador;
    // A4 portrait.
    QSizeF tamanho{210, 297};
    QList<Pagina> paginas;

    // Numbers (from 1) of the pages whose text contains `procurado`.
    QList<int> localiza(const QString& procurado, Qt::CaseSensitivity sensibilidade) const;
    // Every page's text, pages separated by a form feed.
    QString texto() const;
};
