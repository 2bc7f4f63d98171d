/*
 * Reads back a generated .xlsx by running the external unzip tool, which pipes one archive member
 * to standard output, then parsing that output with QXmlStreamReader. linhas first collects the
 * shared strings in document order. It then walks the first sheet row by row, placing each cell
 * value at the column its reference names. estilo skips XML parsing and matches the raw sheet text
 * with a regular expression.
 */
#include "Xlsx.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

QByteArray extrai(const QString& arquivo, const QString& parte)
{
    // Waits up to 30 seconds and returns whatever reached standard output by then; standard error
    // is not read.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), arquivo, parte});
    unzip.waitForFinished(30000);
    return unzip.readAllStandardOutput();
}

// "C12" -> column 2.
int coluna(const QString& referencia)
{
    // Folds the leading letters as base-26 digits with A = 1, then subtracts one for a zero-based
    // index: "C12" gives 3, so 2; "AB7" gives 1*26 + 2 = 28, so 27.
    int c = 0;
    for (QChar ch : referencia) {
        if (!ch.isLetter())
            break;
        c = c * 26 + (ch.unicode() - 'A' + 1);
    }
    return c - 1;
}

} // namespace

bool Xlsx::unzipPresente()
{
    return !QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty();
}

QString Xlsx::folha(const QString& arquivo)
{
    return QString::fromUtf8(extrai(arquivo, QStringLiteral("xl/worksheets/sheet1.xml")));
}

QList<QStringList> Xlsx::linhas(const QString& arquivo)
{
    QStringList compartilhadas;
    // Each <t> is appended in document order, so a position in this list is the index an s-typed
    // cell holds.
    QXmlStreamReader sst(extrai(arquivo, QStringLiteral("xl/sharedStrings.xml")));
    while (!sst.atEnd()) {
        if (sst.readNext() == QXmlStreamReader::StartElement && sst.name() == QLatin1String("t"))
            compartilhadas << sst.readElementText();
    }
    QList<QStringList> linhas;
    QXmlStreamReader xml(folha(arquivo).toUtf8());
    // The type and column of the latest <c> start tag are kept, so the <v> inside it, read later
    // in the stream, knows where and how to go.
    QString tipo;
    int c = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("row")) {
            // Rows are appended in the order their elements appear, and the row's r attribute is
            // not read, so rows the sheet omits leave no gap.
            linhas << QStringList();
        } else if (xml.name() == QLatin1String("c")) {
            tipo = xml.attributes().value(QLatin1String("t")).toString();
            c = coluna(xml.attributes().value(QLatin1String("r")).toString());
        } else if (xml.name() == QLatin1String("v") && !linhas.isEmpty()) {
            const QString valor = xml.readElementText();
            QStringList& linha = linhas.last();
            // Pads with empty strings up to column c, so skipped cells read as empty: a row
            // holding only A1 and D1 becomes four entries with the middle two empty.
            while (linha.size() <= c)
                linha << QString();
            // Shared-string cells hold an index into compartilhadas, and value() gives an empty
            // string past its end; other cells keep their text as written.
            linha[c] = tipo == QLatin1String("s") ? compartilhadas.value(valor.toInt()) : valor;
        }
    }
    return linhas;
}

int Xlsx::estilo(const QString& arquivo, const QString& celula)
{
    // The s attribute is captured only when it follows r inside the same start tag, since [^>]*
    // cannot cross the tag's closing bracket.
    const QRegularExpression re(QStringLiteral("<c r=\"%1\"[^>]* s=\"(\\d+)\"").arg(celula));
    const auto m = re.match(folha(arquivo));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}
