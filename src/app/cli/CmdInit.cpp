#include "CliCommand.h"
#include "core/Configuracao.h"
#include "store/DmInicializacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMap>

namespace {

const QString usage = QStringLiteral(
    "tuvra-cli init --dir PASTA [--ini ARQUIVO]\n"
    "               [--producer NOME --cpf-cnpj DOCUMENTO --registrant ABC [--country-code BR] [--year AAAA]]\n\n"
    "Cria PASTA com isrc_db.mdb (versão atual, tabelas de referência) e isrc_db_lookup.mdb, e grava\n"
    "no arquivo de configuração (--ini; sem ele, o de TUVRA_INI ou o TUVRA.ini ao lado do programa)\n"
    "a pasta dos bancos. Com --producer, cadastra o produtor fonográfico e a linha de parâmetros do\n"
    "ISRC (sigla do país, sigla IFPI, ano base). Nunca substitui um banco de dados existente.");

const QStringList opcoesProdutor = {QStringLiteral("--cpf-cnpj"), QStringLiteral("--registrant"),
                                    QStringLiteral("--country-code"), QStringLiteral("--year")};
const QStringList opcoes =
    QStringList{QStringLiteral("--dir"), QStringLiteral("--ini"), QStringLiteral("--producer")} + opcoesProdutor;

// "--name value" and "--name=value"; false with the reason on a malformed line.
bool lerOpcoes(const QStringList& args, QMap<QString, QString>* valores, QString* erro)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString nome = args[i];
        QString valor;
        bool temValor = false;
        if (const qsizetype igual = nome.indexOf(QLatin1Char('=')); nome.startsWith(QLatin1String("--")) && igual > 0) {
            valor = nome.mid(igual + 1);
            nome = nome.left(igual);
            temValor = true;
        }
        if (!opcoes.contains(nome)) {
            *erro = QStringLiteral("Opção desconhecida: %1").arg(args[i]);
            return false;
        }
        if (!temValor) {
            if (i + 1 >= args.size()) {
                *erro = QStringLiteral("Falta o valor de %1.").arg(nome);
                return false;
            }
            valor = args[++i];
        }
        if (valores->contains(nome)) {
            *erro = QStringLiteral("%1 foi informada mais de uma vez.").arg(nome);
            return false;
        }
        valores->insert(nome, valor);
    }
    return true;
}

int executar(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QMap<QString, QString> valores;
    QString erro;
    if (!lerOpcoes(args, &valores, &erro)) {
        err << erro << "\n\nUso: " << usage << Qt::endl;
        return 2;
    }
    if (!valores.contains(QStringLiteral("--dir"))) {
        err << "Informe a pasta dos bancos de dados (--dir).\n\nUso: " << usage << Qt::endl;
        return 2;
    }
    if (!valores.contains(QStringLiteral("--producer"))) {
        for (const QString& opcao : opcoesProdutor) {
            if (valores.contains(opcao)) {
                err << opcao << " só vale junto com --producer." << Qt::endl;
                return 2;
            }
        }
    }

    OpcoesInicializacao opcoesInit;
    opcoesInit.pasta = valores.value(QStringLiteral("--dir"));
    opcoesInit.arquivoIni = valores.value(QStringLiteral("--ini"));
    if (opcoesInit.arquivoIni.isEmpty()) {
        // Where the program will look for it first.
        opcoesInit.arquivoIni = qEnvironmentVariable("TUVRA_INI");
        if (opcoesInit.arquivoIni.isEmpty())
            opcoesInit.arquivoIni =
                QDir(QCoreApplication::applicationDirPath()).filePath(Configuracao::nomeArquivoIni());
    }
    if (valores.contains(QStringLiteral("--producer"))) {
        opcoesInit.produtor =
            ProdutorInicial{valores.value(QStringLiteral("--producer")), valores.value(QStringLiteral("--cpf-cnpj")),
                            valores.value(QStringLiteral("--registrant")),
                            valores.value(QStringLiteral("--country-code")), valores.value(QStringLiteral("--year"))};
    }

    TDmInicializacao init(opcoesInit);
    if (!init.executar(&erro)) {
        err << erro << Qt::endl;
        return 1;
    }
    out << "Bancos de dados criados em " << QDir::toNativeSeparators(QDir(opcoesInit.pasta).absolutePath()) << ".\n"
        << "Configuração gravada em " << QDir::toNativeSeparators(QFileInfo(opcoesInit.arquivoIni).absoluteFilePath())
        << ".\n";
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
            usage, executar};
}
