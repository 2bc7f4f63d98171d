/*
 * The export subcommand turns --interval or --isrc into a selection of cleaned ISRC codes and
 * reads the generation date. It then opens the database and runs the registration check before
 * EscritorExportacao writes the .IMP file into --dir. Summary lines from both steps go to out
 * through one callback. Errors go to err only after out is flushed, so the summary already printed
 * comes before them. Exit status 1 means only that the check found registration problems; every
 * other refusal or failure is 2.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "export/DmExportaFono.h"
#include "export/EscritorExportacao.h"
#include "export/ValidacaoExportacao.h"
#include "phonograms/Isrc.h"

#include <QDate>
#include <QDir>

namespace {

const QString descricao =
    QStringLiteral("Confere os fonogramas escolhidos e grava em PASTA o arquivo .IMP para a associação, com os\n"
                   "arquivos de prompt, e registra a exportação no histórico. Escolha um intervalo de ISRCs\n"
                   "(--interval PRIMEIRO ULTIMO) ou uma lista (--isrc CODIGO [CODIGO...]); os códigos podem ter\n"
                   "hífens. Saída: 0 com o caminho do arquivo; 1 com as pendências de cadastro (nada é gravado);\n"
                   "2 quando a exportação é recusada ou falha.");

const QString interval = QStringLiteral("interval");
const QString isrc = QStringLiteral("isrc");
const QString dir = QStringLiteral("dir");
const QString date = QStringLiteral("date");

void declarar(QCommandLineParser& parser)
{
    declaraOpcaoIni(parser);
    parser.addOptions({
        {interval, QStringLiteral("Primeiro ISRC do intervalo; o último vem em seguida."), QStringLiteral("PRIMEIRO")},
        {isrc, QStringLiteral("ISRC a exportar; outros podem vir em seguida."), QStringLiteral("CODIGO")},
        {dir, QStringLiteral("Pasta onde o arquivo é gravado."), QStringLiteral("PASTA")},
        {date, QStringLiteral("Data de geração (padrão: hoje)."), QStringLiteral("AAAA-MM-DD")},
    });
    // The positional arguments serve both modes: the last code of an interval, or further codes of
    // a list.
    parser.addPositionalArgument(QStringLiteral("CODIGOS"),
                                 QStringLiteral("O último ISRC do intervalo, ou mais ISRCs da lista."),
                                 QStringLiteral("[ULTIMO | CODIGO...]"));
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // Exactly one selection is required: both set, or both absent, compare equal and stop with
    // status 2.
    if (parser.isSet(interval) == parser.isSet(isrc)) {
        err << "Informe --interval PRIMEIRO ULTIMO ou --isrc CODIGO..." << Qt::endl;
        return 2;
    }
    if (!parser.isSet(dir)) {
        err << "Informe a pasta do arquivo (--dir)." << Qt::endl;
        return 2;
    }
    SelecaoExportacao selecao;
    const QStringList extras = parser.positionalArguments();
    if (parser.isSet(interval)) {
        // The option takes only one value, so "--interval A B" leaves A as the option and B as the
        // single positional argument; none, or more than one, is refused.
        if (extras.size() != 1) {
            err << "--interval pede dois ISRCs: o primeiro e o último." << Qt::endl;
            return 2;
        }
        selecao = SelecaoExportacao::porIntervalo(Isrc::limpa(parser.value(interval)), Isrc::limpa(extras.first()));
    } else {
        QStringList codigos;
        // Codes from repeated --isrc options and from positional arguments are cleaned before
        // removeDuplicates, so the duplicates are compared in cleaned form.
        for (const QString& c : parser.values(isrc) + extras)
            codigos << Isrc::limpa(c);
        codigos.removeDuplicates();
        selecao = SelecaoExportacao::porLista(codigos);
    }
    QDate dataGeracao = QDate::currentDate();
    if (parser.isSet(date)) {
        // Only the ISO form YYYY-MM-DD is read; a nonexistent day or a day-first form gives an
        // invalid date and status 2.
        dataGeracao = QDate::fromString(parser.value(date), Qt::ISODate);
        if (!dataGeracao.isValid()) {
            err << "Data inválida: " << parser.value(date) << Qt::endl;
            return 2;
        }
    }

    // All argument checks run before the connection, so usage errors never reach the database; a
    // failed connection exits with 2 here, where backup uses 1.
    auto conexoes = conectaBanco(parser, err);
    if (!conexoes)
        return 2;
    SaidaResumo resumo;
    resumo.linha = [&out](const QString& linha) { out << linha << '\n'; };
    TDmExportaFono dm;
    try {
        // A failed check is classed by its message: text starting with "Fonogramas com pendências"
        // exits 1, anything else 2, and in both cases GeraArquivo is never reached.
        const ResultadoValidacao validacao = ValidaExportacao(dm, selecao, resumo);
        if (!validacao.ok) {
            out.flush();
            err << validacao.mensagem << Qt::endl;
            return validacao.mensagem.startsWith(QStringLiteral("Fonogramas com pendências")) ? 1 : 2;
        }
        EscritorExportacao escritor(dm, resumo);
        // A refusal comes back with gerado false and its reason in recusa; otherwise arquivo holds
        // the written path.
        const ResultadoExportacao r = escritor.GeraArquivo(parser.value(dir), selecao, dataGeracao);
        out.flush();
        if (!r.gerado) {
            err << r.recusa << Qt::endl;
            return 2;
        }
        // A failure to record the history does not undo the export: the message goes to err and
        // the command still prints the path and exits 0.
        if (!r.erroHistorico.isEmpty())
            err << r.erroHistorico << Qt::endl;
        out << QDir::toNativeSeparators(r.arquivo) << Qt::endl;
        return 0;
    } catch (const DatabaseError& erro) {
        // Database and export-file errors from either step are printed after the summary is
        // flushed and end with status 2.
        out.flush();
        err << erro.text() << Qt::endl;
        return 2;
    } catch (const ErroArquivoExportacao& erro) {
        out.flush();
        err << erro.texto() << Qt::endl;
        return 2;
    }
}

} // namespace

CliCommand cmdExport()
{
    return {QStringLiteral("export"), QStringLiteral("Gera o arquivo .IMP de exportação para a associação."), descricao,
            declarar, executar};
}
