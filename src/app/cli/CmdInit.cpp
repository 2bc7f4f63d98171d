/*
 * Implements init. It checks that --dir is given and that the producer detail options appear only
 * with --producer, then fills OpcoesInicializacao. TDmInicializacao::executar does the actual
 * creation and writing, and its error text is printed unchanged. The configuration path falls back
 * from --ini to TUVRA_INI, and then to the default file name beside the executable. Code 2 means a
 * usage error, 1 a failed initialisation, and 0 success.
 */
#include "CliCommand.h"
#include "core/Configuracao.h"
#include "store/DmInicializacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString descricao = QStringLiteral(
    "Cria PASTA com isrc_db.mdb (versão atual, tabelas de referência) e isrc_db_lookup.mdb, e grava\n"
    "no arquivo de configuração (--ini; sem ele, o de TUVRA_INI ou o TUVRA.ini ao lado do programa)\n"
    "a pasta dos bancos. Com --producer, cadastra o produtor fonográfico e a linha de parâmetros do\n"
    "ISRC (sigla do país, sigla IFPI, ano base). Nunca substitui um banco de dados existente.");

const QString dir = QStringLiteral("dir");
const QString ini = QStringLiteral("ini");
const QString producer = QStringLiteral("producer");
// Indexes 0 to 3 match the order of the ProdutorInicial fields, and both declarar and executar
// index this list, so reordering it changes both.
const QStringList opcoesProdutor = {QStringLiteral("cpf-cnpj"), QStringLiteral("registrant"),
                                    QStringLiteral("country-code"), QStringLiteral("year")};

void declarar(QCommandLineParser& parser)
{
    parser.addOptions({
        {dir, QStringLiteral("Pasta nova dos bancos de dados."), QStringLiteral("PASTA")},
        {ini, QStringLiteral("Arquivo de configuração a gravar."), QStringLiteral("ARQUIVO")},
        {producer, QStringLiteral("Nome do produtor fonográfico."), QStringLiteral("NOME")},
        {opcoesProdutor[0], QStringLiteral("CPF ou CNPJ do produtor."), QStringLiteral("DOCUMENTO")},
        {opcoesProdutor[1], QStringLiteral("Sigla IFPI (3 caracteres)."), QStringLiteral("ABC")},
        {opcoesProdutor[2], QStringLiteral("Sigla do país do ISRC (padrão BR)."), QStringLiteral("BR")},
        {opcoesProdutor[3], QStringLiteral("Ano base do ISRC."), QStringLiteral("AAAA")},
    });
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // executar fills this only when it fails, and the text is printed as is.
    QString erro;
    if (!parser.isSet(dir)) {
        err << "Informe a pasta dos bancos de dados (--dir)." << Qt::endl;
        return 2;
    }
    // For example, --year 2025 without --producer exits with code 2 and names --year.
    if (!parser.isSet(producer)) {
        for (const QString& opcao : opcoesProdutor) {
            if (parser.isSet(opcao)) {
                err << "--" << opcao << " só vale junto com --producer." << Qt::endl;
                return 2;
            }
        }
    }

    OpcoesInicializacao opcoesInit;
    opcoesInit.pasta = parser.value(dir);
    opcoesInit.arquivoIni = parser.value(ini);
    // An empty --ini value counts as not given, and so does an empty TUVRA_INI.
    if (opcoesInit.arquivoIni.isEmpty()) {
        // Where the program will look for it first.
        opcoesInit.arquivoIni = qEnvironmentVariable("TUVRA_INI");
        if (opcoesInit.arquivoIni.isEmpty())
            opcoesInit.arquivoIni =
                QDir(QCoreApplication::applicationDirPath()).filePath(Configuracao::nomeArquivoIni());
    }
    if (parser.isSet(producer)) {
        // Detail options that were not given arrive here as empty strings; no default is filled in
        // by this code.
        opcoesInit.produtor =
            ProdutorInicial{parser.value(producer), parser.value(opcoesProdutor[0]), parser.value(opcoesProdutor[1]),
                            parser.value(opcoesProdutor[2]), parser.value(opcoesProdutor[3])};
    }

    TDmInicializacao init(opcoesInit);
    if (!init.executar(&erro)) {
        err << erro << Qt::endl;
        return 1;
    }
    out << "Bancos de dados criados em " << QDir::toNativeSeparators(QDir(opcoesInit.pasta).absolutePath()) << ".\n"
        << "Configuração gravada em " << QDir::toNativeSeparators(QFileInfo(opcoesInit.arquivoIni).absoluteFilePath())
        << ".\n";
    // produtor is set only when --producer was given, so the hint appears exactly when it was left
    // out.
    if (!opcoesInit.produtor) {
        out << "O produtor fonográfico e os parâmetros do ISRC ainda não foram cadastrados "
               "(opções --producer, --cpf-cnpj e --registrant).\n";
    }
    return 0;
}

} // namespace

CliCommand cmdInit()
{
    return {QStringLiteral("init"), QStringLiteral("Cria uma pasta de dados nova com seus bancos e o TUVRA.ini."),
            descricao, declarar, executar};
}
