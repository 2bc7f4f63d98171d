/*
 * The demo subcommand validates --dir, --phonograms and --seed and works out where the INI goes.
 * Demonstracao::criaPasta then builds the new folder with its generated register. Finally the
 * command prints the counts criaPasta reports and the environment line that opens the program on
 * that folder. Usage errors exit with 2, a failed creation with 1.
 */
#include "CliCommand.h"
#include "maintenance/Demonstracao.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString descricao =
    QStringLiteral("Cria PASTA (que não pode existir) como o init a cria, com o produtor GRAVADORA DEMONSTRAÇÃO LTDA\n"
                   "(sigla IFPI DMO, ano base o atual), e a preenche com um cadastro coerente: pessoas e empresas com\n"
                   "pseudônimos, endereços, telefones e contatos, coletivos, obras e pout-pourris com seus autores e\n"
                   "N fonogramas com ISRC, titulares, instrumentos e participações calculadas. A mesma semente gera o\n"
                   "mesmo cadastro. O arquivo de configuração (--ini; sem ele, PASTA/TUVRA.ini) aponta para a pasta:\n"
                   "  TUVRA_INI=PASTA/TUVRA.ini tuvra");

const QString dir = QStringLiteral("dir");
const QString ini = QStringLiteral("ini");
const QString phonograms = QStringLiteral("phonograms");
const QString seed = QStringLiteral("seed");

void declarar(QCommandLineParser& parser)
{
    parser.addOptions({
        {dir, QStringLiteral("Pasta nova dos bancos de dados."), QStringLiteral("PASTA")},
        {ini, QStringLiteral("Arquivo de configuração a gravar (padrão PASTA/TUVRA.ini)."), QStringLiteral("ARQUIVO")},
        {phonograms, QStringLiteral("Número de fonogramas (padrão 200)."), QStringLiteral("N")},
        {seed, QStringLiteral("Semente do sorteio (padrão 1)."), QStringLiteral("S")},
    });
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    if (!parser.isSet(dir)) {
        err << "Informe a pasta dos bancos de dados (--dir)." << Qt::endl;
        return 2;
    }
    // Options left unset keep whatever OpcoesDemonstracao starts with.
    OpcoesDemonstracao opcoes;
    if (parser.isSet(phonograms)) {
        bool ok = false;
        // Anything toInt cannot read, such as "12a" or an empty value, leaves ok false. A number
        // that reads but falls outside 1..99999, such as 0 or 100000, gets the same message and
        // status 2.
        opcoes.fonogramas = parser.value(phonograms).toInt(&ok);
        if (!ok || opcoes.fonogramas < 1 || opcoes.fonogramas > 99999) {
            err << "--phonograms: informe um número de 1 a 99999." << Qt::endl;
            return 2;
        }
    }
    if (parser.isSet(seed)) {
        bool ok = false;
        // Anything toUInt cannot parse is refused with status 2, including a value too large for
        // an unsigned int.
        opcoes.semente = parser.value(seed).toUInt(&ok);
        if (!ok) {
            err << "--seed: informe um número inteiro não negativo." << Qt::endl;
            return 2;
        }
    }
    const QString pasta = parser.value(dir);
    // Without --ini the configuration goes inside the new folder: --dir /tmp/demo writes
    // /tmp/demo/TUVRA.ini.
    const QString arquivoIni =
        parser.isSet(ini) ? parser.value(ini) : QDir(pasta).filePath(QStringLiteral("TUVRA.ini"));

    ResumoDemonstracao resumo;
    QString erro;
    // On failure only erro is printed; resumo is read only after success.
    if (!Demonstracao::criaPasta(pasta, arquivoIni, opcoes, &resumo, &erro)) {
        err << erro << Qt::endl;
        return 1;
    }
    // Made absolute for the hint, so the printed TUVRA_INI line works from any directory even when
    // --ini or --dir was given as a relative path.
    const QString caminhoIni = QDir::toNativeSeparators(QFileInfo(arquivoIni).absoluteFilePath());
    out << "Registro de demonstração criado em " << QDir::toNativeSeparators(QDir(pasta).absolutePath()) << ":\n"
        << "  " << resumo.pessoas << " pessoas, " << resumo.coletivos << " coletivos, " << resumo.obras << " obras, "
        << resumo.poutporrits << " pout-pourris, " << resumo.fonogramas << " fonogramas com "
        << resumo.titularesFonograma << " titulares.\n"
        << "Configuração gravada em " << caminhoIni << ". Para abrir o programa nele:\n"
        << "  TUVRA_INI=" << caminhoIni << " tuvra\n";
    return 0;
}

} // namespace

CliCommand cmdDemo()
{
    return {QStringLiteral("demo"), QStringLiteral("Cria uma pasta de dados nova com um registro de demonstração."),
            descricao, declarar, executar};
}
