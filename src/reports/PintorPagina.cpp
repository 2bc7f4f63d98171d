/*
 * Turns the millimetre page model into device pixels, and measures texts at one fixed resolution.
 * This keeps the layout's widths, line heights and wrapped lines in step with what pinta later
 * draws at any zoom. Both measuring and painting size their fonts in pixels from points through
 * fonteQt. gravaPdf paints every page through pinta into a PDF held in memory. When there is a
 * subject it appends a document information dictionary, and only then writes the file.
 */
#include "PintorPagina.h"

#include <QBuffer>
#include <QDateTime>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>

namespace {

// Millimetres per typographic point: one point is 1/72 of an inch of 25.4 mm, about 0.353 mm.
constexpr double mmPorPonto = 25.4 / 72.0;
// Texts are measured at about 500 dpi, where pixel rounding is far below what shows.
constexpr double pixelsMedida = 20.0;

// Metrics at pixelsMedida pixels per millimetre; callers divide by pixelsMedida to get
// millimetres.
QFontMetricsF metricas(const Fonte& fonte)
{
    return QFontMetricsF(PintorPagina::fonteQt(fonte, pixelsMedida));
}

// A PDF text string: UTF-16BE with its byte order mark, in hexadecimal, so no character needs escaping.
QByteArray textoPdf(const QString& texto)
{
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : texto) {
        // Each UTF-16 code unit is written high byte first; a character outside the basic plane is
        // already a surrogate pair in QString, so it comes out as four bytes.
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return '<' + bytes.toHex().toUpper() + '>';
}

// QPdfWriter (Qt 6.4) writes no Subject, so an incremental update appends a
// document information dictionary that has one and points the trailer at it.
// A file whose trailer is not recognised is left as it is.
QByteArray comAssunto(const QByteArray& pdf, const DocumentoRelatorio& documento)
{
    // Both keywords are looked up from the end, so the last trailer is the one extended; a
    // startxref before it is an unexpected layout and the file is returned unchanged.
    const qsizetype trailer = pdf.lastIndexOf("trailer");
    const qsizetype inicioXref = pdf.lastIndexOf("startxref");
    if (trailer < 0 || inicioXref < trailer)
        return pdf;
    const QString fim = QString::fromLatin1(pdf.mid(trailer));
    static const QRegularExpression tamanho(QStringLiteral("/Size\\s+(\\d+)"));
    static const QRegularExpression raiz(QStringLiteral("/Root\\s+(\\d+\\s+\\d+\\s+R)"));
    static const QRegularExpression xref(QStringLiteral("startxref\\s+(\\d+)"));
    const QRegularExpressionMatch mTamanho = tamanho.match(fim);
    const QRegularExpressionMatch mRaiz = raiz.match(fim);
    const QRegularExpressionMatch mXref = xref.match(fim);
    if (!mTamanho.hasMatch() || !mRaiz.hasMatch() || !mXref.hasMatch())
        return pdf;
    // The trailer's /Size is one more than the highest object number, so it is the first free
    // number: with /Size 12 the new dictionary becomes object 12 and the new trailer says /Size
    // 13.
    const int objeto = mTamanho.captured(1).toInt();

    QByteArray saida = pdf;
    // The new object must start on a line of its own.
    if (!saida.endsWith('\n'))
        saida.append('\n');
    // Byte offset of the new object, recorded in the cross-reference entry below.
    const qsizetype posicaoObjeto = saida.size();
    saida += QByteArray::number(objeto) + " 0 obj\n<<\n/Title " + textoPdf(documento.titulo) + "\n/Subject " +
             textoPdf(documento.assunto) + "\n/Creator " + textoPdf(documento.criador) + "\n/Producer " +
             textoPdf(QStringLiteral("Qt " QT_VERSION_STR)) + "\n/CreationDate (D:" +
             QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z)\n>>\nendobj\n";
    const qsizetype posicaoXref = saida.size();
    // A cross-reference section with the required free entry for object 0 and one subsection for
    // the new object, its offset padded to the ten digits the format requires.
    saida += "xref\n0 1\n0000000000 65535 f \n" + QByteArray::number(objeto) + " 1\n" +
             QByteArray::number(posicaoObjeto).rightJustified(10, '0') + " 00000 n \n";
    // /Prev points at the earlier cross-reference so readers still find every original object;
    // /Root is carried over and /Info names the new dictionary.
    saida += "trailer\n<<\n/Size " + QByteArray::number(objeto + 1) + "\n/Info " + QByteArray::number(objeto) +
             " 0 R\n/Root " + mRaiz.captured(1).toLatin1() + "\n/Prev " + mXref.captured(1).toLatin1() +
             "\n>>\nstartxref\n" + QByteArray::number(posicaoXref) + "\n%%EOF\n";
    return saida;
}

} // namespace

QFont PintorPagina::fonteQt(const Fonte& fonte, double pixelsPorMm)
{
    QFont font(fonte.familia);
    // Courier families get a typewriter style hint and every other family sans-serif, which guides
    // substitution when the family is not installed.
    font.setStyleHint(fonte.familia.startsWith(QLatin1String("Courier")) ? QFont::TypeWriter : QFont::SansSerif);
    font.setBold(fonte.negrito);
    // Unhinted glyphs scale linearly, so a text measured once fits at every zoom.
    font.setHintingPreference(QFont::PreferNoHinting);
    // Example: 10 points at 20 pixels per millimetre is 10 × 0.3528 × 20 ≈ 70.6, so 71 pixels; the
    // minimum of 1 keeps very small zooms valid.
    font.setPixelSize(std::max(1, int(std::lround(fonte.pontos * mmPorPonto * pixelsPorMm))));
    return font;
}

double PintorPagina::largura(const QString& texto, const Fonte& fonte)
{
    // Measured at pixelsMedida and divided by it, so the result is in millimetres whatever the
    // screen.
    return metricas(fonte).horizontalAdvance(texto) / pixelsMedida;
}

double PintorPagina::alturaLinha(const Fonte& fonte)
{
    return metricas(fonte).height() / pixelsMedida;
}

QStringList PintorPagina::quebra(const QString& texto, const Fonte& fonte, double larguraMm)
{
    const QFontMetricsF fm = metricas(fonte);
    const double limite = larguraMm * pixelsMedida;
    QStringList linhas;
    // Windows line ends are normalised first so no paragraph keeps a trailing carriage return.
    const QStringList paragrafos = QString(texto).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    for (const QString& paragrafo : paragrafos) {
        QString atual;
        // Runs of blanks collapse because empty words are skipped; a paragraph with no words still
        // adds one empty line below.
        const QStringList palavras = paragrafo.split(u' ', Qt::SkipEmptyParts);
        for (QString palavra : palavras) {
            const QString tentativa = atual.isEmpty() ? palavra : atual + u' ' + palavra;
            // Words are added while the whole candidate line still fits; the first one that does
            // not closes the current line.
            if (fm.horizontalAdvance(tentativa) <= limite) {
                atual = tentativa;
                continue;
            }
            if (!atual.isEmpty())
                linhas << atual;
            // A word wider than the column is cut where it no longer fits.
            while (fm.horizontalAdvance(palavra) > limite && palavra.size() > 1) {
                // Shrinks from one short of the whole word until the prefix fits, never below one
                // character, so each pass makes progress. Example: with room for four characters,
                // "abcdefghij" gives "abcd" and "efgh", and "ij" stays as the start of the next
                // line.
                qsizetype n = palavra.size() - 1;
                while (n > 1 && fm.horizontalAdvance(palavra.left(n)) > limite)
                    --n;
                linhas << palavra.left(n);
                palavra = palavra.mid(n);
            }
            // The remainder starts the new line, so following words can still join it.
            atual = palavra;
        }
        linhas << atual;
    }
    return linhas;
}

void PintorPagina::pinta(QPainter& painter, const Pagina& pagina, const QSizeF& tamanho, const QRectF& destino)
{
    // Separate horizontal and vertical factors from millimetres to device pixels; a destination of
    // another aspect ratio stretches the page.
    const double fx = destino.width() / tamanho.width();
    const double fy = destino.height() / tamanho.height();
    const auto emPixels = [&](const QRectF& mm) {
        return QRectF(destino.left() + mm.left() * fx, destino.top() + mm.top() * fy, mm.width() * fx,
                      mm.height() * fy);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const ItemPagina& item : pagina.itens) {
        switch (item.tipo) {
        case ItemPagina::Tipo::Texto:
            painter.setPen(Qt::black);
            // Font size follows the vertical factor only, matching the line heights the layout
            // measured.
            painter.setFont(fonteQt(item.fonte, fy));
            // Text is neither clipped to its box nor wrapped; line breaks were decided by quebra
            // during layout.
            painter.drawText(emPixels(item.area), item.alinhamento | Qt::TextDontClip | Qt::TextSingleLine, item.texto);
            break;
        case ItemPagina::Tipo::Linha: {
            QPen pen(Qt::black);
            // At least one device pixel, so thin rules stay visible in small thumbnails.
            pen.setWidthF(std::max(1.0, item.espessura * fy));
            painter.setPen(pen);
            const QRectF r = emPixels(item.area);
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case ItemPagina::Tipo::Imagem:
            // A null image leaves its box empty.
            if (!item.imagem.isNull())
                painter.drawImage(emPixels(item.area), item.imagem);
            break;
        }
    }
    painter.restore();
}

bool PintorPagina::gravaPdf(const DocumentoRelatorio& documento, const QString& arquivo, QString* erro)
{
    // Written in memory first: the document information is completed after QPdfWriter has finished.
    QByteArray pdf;
    {
        // The enclosing block ends the painter, writer and buffer before the bytes are read or
        // changed below.
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // 600 dots per inch is about 23.6 pixels per millimetre, which pinta derives from the page
        // rectangle.
        writer.setResolution(600);
        writer.setTitle(documento.titulo);
        writer.setCreator(documento.criador);
        QPainter painter;
        if (!painter.begin(&writer)) {
            if (erro)
                *erro = QStringLiteral("Não foi possível gerar o PDF.");
            return false;
        }
        // The whole A4 page in device pixels; with zero margins the document's tamanho is scaled
        // onto it.
        const QRectF pagina(0, 0, writer.width(), writer.height());
        for (qsizetype i = 0; i < documento.paginas.size(); ++i) {
            // Every page after the first starts a new PDF page; the first exists once painting
            // begins.
            if (i > 0)
                writer.newPage();
            pinta(painter, documento.paginas.at(i), documento.tamanho, pagina);
        }
        painter.end();
    }
    // Without a subject the file is written exactly as QPdfWriter produced it.
    if (!documento.assunto.isEmpty())
        pdf = comAssunto(pdf, documento);

    QSaveFile saida(arquivo);
    // QSaveFile writes to a temporary file and only commit replaces the target; a short write or a
    // failed commit leaves the old file and reports the device's error.
    if (!saida.open(QIODevice::WriteOnly) || saida.write(pdf) != pdf.size() || !saida.commit()) {
        if (erro)
            *erro = saida.errorString();
        return false;
    }
    return true;
}
