/*
 * Runs the PDF command-line readers as child processes and parses what they print to standard
 * output, so tests can check a written PDF as a viewer would show it. Each helper starts one tool
 * through executa, waits for it and reads stdout only. A tool that cannot start gives an empty
 * string, so callers check ferramentasPresentes first.
 */
#include "Pdf.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString executa(const QString& programa, const QStringList& argumentos)
{
    QProcess processo;
    processo.start(programa, argumentos);
    // Waits at most 60 seconds; after a timeout only the output read so far is returned.
    processo.waitForFinished(60000);
    return QString::fromUtf8(processo.readAllStandardOutput());
}

} // namespace

bool Pdf::ferramentasPresentes()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty();
}

QString Pdf::texto(const QString& arquivo)
{
    return executa(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"),
                                                 QStringLiteral("UTF-8"), arquivo, QStringLiteral("-")});
}

QString Pdf::info(const QString& arquivo, const QString& campo)
{
    const QStringList linhas = executa(QStringLiteral("pdfinfo"), {arquivo}).split(u'\n');
    for (const QString& linha : linhas) {
        // The field name must be followed directly by a colon. For the line "Pages:      2" and
        // campo "Pages", mid(6).trimmed() gives "2". The result is empty when no line matches.
        if (linha.startsWith(campo + u':'))
            return linha.mid(campo.size() + 1).trimmed();
    }
    return {};
}

int Pdf::imagens(const QString& arquivo)
{
    // Two heading lines, then one line per image.
    const QStringList linhas =
        executa(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo}).split(u'\n', Qt::SkipEmptyParts);
    // Three images give five non-empty lines, and 5 − 2 = 3; empty output is clamped to 0.
    return int(std::max<qsizetype>(0, linhas.size() - 2));
}

QStringList Pdf::palavras(const QString& texto)
{
    return texto.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}
