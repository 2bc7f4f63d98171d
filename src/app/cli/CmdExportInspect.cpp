/*
 * Defines the export-inspect command. It reads one .IMP file whole and hands the bytes to
 * inspecionaExportacao. It prints relatorioInspecao of the result to out and turns the problem
 * list into the exit code: 0 for none, 1 for some, 2 for bad arguments or an unreadable file.
 */
#include "CliCommand.h"
#include "export/InspecaoExportacao.h"

#include <QFile>

namespace {

const QString descricao =
    QStringLiteral("Mostra cada registro de um arquivo .IMP campo a campo (seção, tipo, posição, largura, campo,\n"
                   "valor), aponta registros de tamanho errado ou com campos fixos errados e confere as contagens\n"
                   "de registros e grupos com o rodapé. Saída: 0 sem problemas, 1 com problemas, 2 se o arquivo\n"
                   "não puder ser lido.");

void declarar(QCommandLineParser& parser)
{
    parser.addPositionalArgument(QStringLiteral("ARQUIVO"), QStringLiteral("Arquivo .IMP a inspecionar."));
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // Exactly one positional argument is accepted; none or two both end with code 2 before any
    // file is opened.
    if (parser.positionalArguments().size() != 1) {
        err << "Informe um arquivo .IMP." << Qt::endl;
        return 2;
    }
    QFile arquivo(parser.positionalArguments().first());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        err << "Não foi possível ler " << arquivo.fileName() << ": " << arquivo.errorString() << Qt::endl;
        return 2;
    }
    const InspecaoArquivo inspecao = inspecionaExportacao(arquivo.readAll());
    out << relatorioInspecao(inspecao);
    return inspecao.todosProblemas().isEmpty() ? 0 : 1;
}

} // namespace

CliCommand cmdExportInspect()
{
    return {QStringLiteral("export-inspect"), QStringLiteral("Inspeciona um arquivo .IMP campo a campo."), descricao,
            declarar, executar};
}
