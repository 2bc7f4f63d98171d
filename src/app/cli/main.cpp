// tuvra-cli: the program's long and batch operations without a window.
#include "CliCommand.h"
#include "core/Dialogs.h"
#include "core/Errors.h"
#include "core/RegionalFormats.h"
#include "core/Traducoes.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

// Messages the data code would show in a box go to stderr; questions answer No.
class ConsoleDialogs final : public Dialogs
{
public:
    explicit ConsoleDialogs(QTextStream& err) : m_err(err) {}
    void message(const QString&, const QString& text, Icon) override { m_err << text << Qt::endl; }
    // Every question is logged with the answer "não" and refused, so data code that asks for
    // confirmation takes its refusal path without waiting for input.
    bool question(const QString&, const QString& text) override
    {
        m_err << text << " (não)" << Qt::endl;
        return false;
    }
    // With no window to choose from, every file and folder request answers an empty string.
    QString openFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(const QString&, const QString&, const QString&) override { return {}; }
    QString existingFolder(const QString&, const QString&) override { return {}; }

private:
    QTextStream& m_err;
};

void printHelp(QTextStream& out)
{
    out << "Uso: tuvra-cli COMANDO [OPÇÕES]\n\nComandos:\n";
    // Finds the width of the longest command name so the summaries line up two columns past it;
    // for example, names of 7 and 6 characters give a 9-column name field.
    qsizetype largura = 0;
    for (const CliCommand& command : cliCommands())
        largura = std::max(largura, command.name.size());
    for (const CliCommand& command : cliCommands())
        out << "  " << command.name.leftJustified(largura + 2) << command.summary << "\n";
    out << "\n'tuvra-cli COMANDO --help' mostra as opções de um comando.\n";
}

// The parser's help in Portuguese, whether or not Qt's translation was
// found, and with the command's name where the parser puts the program's path.
QString ajudaDoComando(const QCommandLineParser& parser, const QString& nome)
{
    QStringList linhas = parser.helpText().split(QLatin1Char('\n'));
    if (!linhas.isEmpty()) {
        // The parser's first help line contains the program path; only the text after that path is
        // kept, or everything from the third space-separated field on when the path is not found.
        // For example, "Usage: /usr/bin/tuvra-cli [options]" becomes "Uso: tuvra-cli upgrade
        // [opções]".
        const QString caminho = QCoreApplication::arguments().constFirst();
        QString resto = linhas.first();
        const qsizetype posicao = resto.indexOf(caminho);
        resto = posicao < 0 ? resto.section(QLatin1Char(' '), 2) : resto.mid(posicao + caminho.size());
        resto.replace(QLatin1String("[options]"), QStringLiteral("[opções]"));
        linhas.first() = QStringLiteral("Uso: tuvra-cli ") + nome + resto;
    }
    // Only headings that match exactly are translated; option lines pass through unchanged.
    for (QString& linha : linhas) {
        if (linha == QLatin1String("Options:"))
            linha = QStringLiteral("Opções:");
        else if (linha == QLatin1String("Arguments:"))
            linha = QStringLiteral("Argumentos:");
    }
    return linhas.join(QLatin1Char('\n'));
}

} // namespace

int main(int argc, char** argv)
{
    // Reports lay out text with the system's fonts, which only a GUI
    // application reaches; the offscreen platform needs no display.
    const bool desenha = argc > 1 && qstrcmp(argv[1], "report") == 0;
    // This must be set before the application object is constructed, because the platform plugin
    // is chosen at that point.
    if (desenha)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Only the report command pays for a GUI application; every other command runs on a plain
    // QCoreApplication.
    std::unique_ptr<QCoreApplication> aplicacao =
        desenha ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication& app = *aplicacao;
    RegionalFormats::aplicar();
    Traducoes::carregar(app);
    QTextStream out(stdout);
    QTextStream err(stderr);
    ConsoleDialogs dialogs(err);
    // Installed before any command runs, so data code that would show a dialog writes to stderr
    // instead.
    Dialogs::install(&dialogs);

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h")) {
        // A bare call with no command is a usage error: the help goes to stderr with exit 2. An
        // explicit --help or -h prints to stdout and exits 0.
        printHelp(args.isEmpty() ? err : out);
        return args.isEmpty() ? 2 : 0;
    }
    // takeFirst leaves only the command's own arguments in args for the parser.
    const QString name = args.takeFirst();
    for (const CliCommand& command : cliCommands()) {
        if (command.name != name)
            continue;
        QCommandLineParser parser;
        parser.setApplicationDescription(command.summary);
        // Qt's own help option describes itself in English.
        const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                      QStringLiteral("Mostra esta ajuda."));
        parser.addOption(help);
        // Each run gets a freshly built parser, and the command declares its options after the
        // help option.
        command.declara(parser);
        // The parser wants the program's name first.
        if (!parser.parse(QStringList{QStringLiteral("tuvra-cli ") + name} + args)) {
            // A parse error prints the parser's message followed by the command help on stderr,
            // and exits with 2.
            err << parser.errorText() << "\n\n" << ajudaDoComando(parser, name);
            return 2;
        }
        if (parser.isSet(help)) {
            out << ajudaDoComando(parser, name);
            if (!command.description.isEmpty())
                out << "\n" << command.description << "\n";
            return 0;
        }
        // A SilentAbort ends with 1 and prints nothing, while a DatabaseError prints its text
        // first; no other exception is caught here.
        try {
            return command.run(parser, out, err);
        } catch (const SilentAbort&) {
            return 1;
        } catch (const DatabaseError& error) {
            err << error.text() << Qt::endl;
            return 1;
        }
    }
    // The loop returns on a matching name, so reaching this line means no command has that name.
    err << "Comando desconhecido: " << name << "\n\n";
    printHelp(err);
    return 2;
}
