/*
 * Implements the upgrade command, which connects to the database that the configuration names and
 * runs TDmValidaVersao::AtualizaBase up to the program's version. Each upgrade step is printed on
 * the error stream as it runs, and the result is turned into one final message and an exit code.
 * Exit 0 comes only from a database that was already current or was just upgraded. A failed
 * reference sync, a missing or newer version, a version with no step and a failed step all end
 * with 1.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "core/Versao.h"
#include "store/DmValidaVersao.h"

namespace {

using Situacao = ResultadoAtualizacao::Situacao;

const QString descricao = QStringLiteral(
    "Atualiza o isrc_db.mdb da pasta que o arquivo de configuração indica, de qualquer versão desde a\n"
    "1.3.0 até a versão do programa, como o programa faz ao iniciar: cada etapa com sua versão numa\n"
    "transação e, no fim, as tabelas de referência alinhadas com o isrc_db_lookup.mdb. O andamento sai\n"
    "na saída de erros. Uma sincronização que falhou fica pendente e é feita na execução seguinte. Termina\n"
    "com 0 quando a base está na versão do programa (também quando não havia o que fazer).");

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // A null result means there is no connection, so the command stops with 1 before any version
    // is read.
    std::unique_ptr<TDmCnxMain> conexoes = conectaBanco(parser, err);
    if (!conexoes)
        return 1;
    TDmValidaVersao dm(TDmValidaVersao::contextoPrograma(Versao::codKemoMusico));
    const ResultadoAtualizacao resultado =
        dm.AtualizaBase(Versao::sistema(), [&err](const ProgressoAtualizacao& progresso) {
            // Only Passo events print a line; other progress events are ignored, which leaves
            // stdout for the final summary alone.
            if (progresso.evento == ProgressoAtualizacao::Evento::Passo)
                err << "Atualizando da versão " << progresso.de << " para a versão " << progresso.para << "..."
                    << Qt::endl;
        });

    // This is checked before the situation: the version steps may all have succeeded, yet a failed
    // sync still makes the run fail, and versaoFinal shows how far it got.
    if (resultado.sincronizacaoFalhou) {
        err << "Erro ao atualizar a base de dados\n"
            << "A base está na versão " << resultado.versaoFinal
            << ", mas as tabelas de referência não foram sincronizadas: " << resultado.erro
            << "\nA sincronização fica pendente e será feita na próxima atualização." << Qt::endl;
        return 1;
    }
    switch (resultado.situacao) {
    case Situacao::JaAtualizada:
        out << "A base de dados já está na versão " << Versao::sistema();
        if (resultado.sincronizou)
            out << "; as tabelas de referência foram sincronizadas";
        out << ".\n";
        return 0;
    case Situacao::Atualizada:
        out << "Base de dados atualizada da versão " << resultado.versaoInicial << " para a versão "
            << resultado.versaoFinal << ".\n";
        return 0;
    case Situacao::SemVersao:
        err << "A base de dados não informa sua versão (não há linha de parâmetros ou a versão está vazia)."
            << Qt::endl;
        return 1;
    case Situacao::MaisNova:
        err << "A base de dados (versão " << resultado.versaoInicial << ") é mais nova que o programa (versão "
            << Versao::sistema() << "); nada foi alterado." << Qt::endl;
        return 1;
    case Situacao::VersaoSemPasso:
        err << resultado.erro << " Nada foi alterado." << Qt::endl;
        return 1;
    case Situacao::Falha:
        err << "Erro ao atualizar a base de dados\n"
            << resultado.erro << "\nA base de dados ficou na versão " << resultado.versaoFinal << "." << Qt::endl;
        return 1;
    }
    // This is reached only when situacao holds a value outside the cases above, and it is treated
    // as a failure.
    return 1;
}

} // namespace

CliCommand cmdUpgrade()
{
    // The fields in order are the name, the one-line summary for the command list, the long text
    // shown under --help, the option declaration and the runner.
    return {QStringLiteral("upgrade"),
            QStringLiteral("Atualiza a base de dados de uma versão anterior para a versão do programa."), descricao,
            declaraOpcaoIni, executar};
}
