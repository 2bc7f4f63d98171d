/*
 * Implements report, with two reports chosen by the single positional argument. Both need --pdf,
 * check their own options before connecting, and end in grava, which renders the model's
 * DocumentoRelatorio to PDF through PintorPagina and prints the page count. isrc resolves each
 * code to a phonogram id in the given order; periodo parses two dates and a type filter, and can
 * write a spreadsheet before the PDF.
 */
#include "CliCommand.h"
#include "core/DmCnxMain.h"
#include "phonograms/Isrc.h"
#include "phonograms/Logotipo.h"
#include "reports/PintorPagina.h"
#include "reports/PlanilhaPeriodo.h"
#include "reports/RelFonoCadPeriodo.h"
#include "reports/RelFonograma.h"

#include <QDir>

namespace {

const QString descricao = QStringLiteral(
    "report isrc --isrc CÓDIGO [--isrc CÓDIGO...] [--prompts] --pdf ARQUIVO\n"
    "    Relatório de ISRC dos fonogramas, na ordem dada (CÓDIGO como BRABC2500001 ou BR-ABC-25-00001).\n"
    "report periodo --de DD/MM/AAAA --ate DD/MM/AAAA [--tipo propria|terceiros|ambas] --pdf ARQUIVO\n"
    "    Fonogramas com data de emissão do GRA no período (as duas datas incluídas); com --xlsx ARQUIVO,\n"
    "    também a planilha com uma linha por fonograma.");

const QString isrc = QStringLiteral("isrc");
const QString prompts = QStringLiteral("prompts");
const QString pdf = QStringLiteral("pdf");
const QString de = QStringLiteral("de");
const QString ate = QStringLiteral("ate");
const QString tipo = QStringLiteral("tipo");
const QString xlsx = QStringLiteral("xlsx");

void declarar(QCommandLineParser& parser)
{
    declaraOpcaoIni(parser);
    parser.addPositionalArgument(QStringLiteral("relatorio"), QStringLiteral("isrc ou periodo"));
    parser.addOptions({
        {isrc, QStringLiteral("ISRC de um fonograma (repetível)."), QStringLiteral("CÓDIGO")},
        {prompts, QStringLiteral("Imprime os prompts dos elementos de IAG.")},
        {de, QStringLiteral("Início do período."), QStringLiteral("DD/MM/AAAA")},
        {ate, QStringLiteral("Fim do período."), QStringLiteral("DD/MM/AAAA")},
        {tipo, QStringLiteral("propria, terceiros ou ambas (padrão)."), QStringLiteral("TIPO")},
        {pdf, QStringLiteral("Arquivo PDF a gravar."), QStringLiteral("ARQUIVO")},
        {xlsx, QStringLiteral("periodo: também grava a planilha (.xlsx) dos fonogramas."), QStringLiteral("ARQUIVO")},
    });
}

// documento() is taken once and serves both the PDF and the page count; the count picks the
// singular "página" only when it is exactly 1.
int grava(const TqrModeloRelatorio& relatorio, const QString& arquivo, QTextStream& out, QTextStream& err)
{
    const DocumentoRelatorio documento = relatorio.documento();
    QString erro;
    if (!PintorPagina::gravaPdf(documento, arquivo, &erro)) {
        err << "Não foi possível gravar " << arquivo << ": " << erro << Qt::endl;
        return 1;
    }
    out << "Relatório gravado em " << QDir::toNativeSeparators(arquivo) << " (" << documento.paginas.size()
        << (documento.paginas.size() == 1 ? " página).\n" : " páginas).\n");
    return 0;
}

int relatorioIsrc(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    if (!parser.isSet(isrc)) {
        err << "Informe ao menos um ISRC (--isrc)." << Qt::endl;
        return 2;
    }
    // Every code is parsed before connecting, so one malformed code stops with code 2 without
    // touching the database.
    QList<std::optional<Isrc>> codigos;
    for (const QString& texto : parser.values(isrc)) {
        codigos << Isrc::parse(texto);
        if (!codigos.last()) {
            err << "ISRC inválido: " << texto << Qt::endl;
            return 2;
        }
    }
    const auto cnx = conectaBanco(parser, err);
    if (!cnx)
        return 1;
    TDmRelFonograma dm;
    QList<int> ids;
    for (const auto& codigo : codigos) {
        // The lookup uses the normalised codigo(), while the message shows formatado(). The first
        // code not found ends the run with code 1, so no partial report is written.
        const std::optional<int> id = dm.IdPorIsrc(codigo->codigo());
        if (!id) {
            err << "ISRC não encontrado: " << codigo->formatado() << Qt::endl;
            return 1;
        }
        ids << *id;
    }
    // The --prompts flag is fixed at construction and decides whether the prompts of the IAG
    // elements are printed.
    TRelFonograma relatorio(parser.isSet(prompts));
    if (!relatorio.RelMostraFono(ids, Logotipo::caminho())) {
        err << "Não há registros de fonogramas para este relatório !" << Qt::endl;
        return 1;
    }
    return grava(relatorio, parser.value(pdf), out, err);
}

int relatorioPeriodo(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    // Both dates must match dd/MM/yyyy; a missing option gives an empty string and an invalid
    // date, which is the same error, code 2.
    const QDate inicio = QDate::fromString(parser.value(de), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(parser.value(ate), QStringLiteral("dd/MM/yyyy"));
    if (!inicio.isValid() || !fim.isValid()) {
        err << "É obrigatório o preenchimento das datas!" << Qt::endl;
        return 2;
    }
    // The type is compared in lower case, so PROPRIA works too; without --tipo it is ambas.
    const QString nomeTipo = parser.isSet(tipo) ? parser.value(tipo).toLower() : QStringLiteral("ambas");
    TDmRelFonoPeriodo::Tipo t = TDmRelFonoPeriodo::Tipo::Ambas;
    if (nomeTipo == QLatin1String("propria"))
        t = TDmRelFonoPeriodo::Tipo::Propria;
    else if (nomeTipo == QLatin1String("terceiros"))
        t = TDmRelFonoPeriodo::Tipo::Terceiros;
    else if (nomeTipo != QLatin1String("ambas")) {
        err << "--tipo deve ser propria, terceiros ou ambas." << Qt::endl;
        return 2;
    }
    const auto cnx = conectaBanco(parser, err);
    if (!cnx)
        return 1;
    TRelFonoCadPeriodo relatorio;
    // The report header receives the dates as typed, while the query uses the parsed QDate values.
    relatorio.SetDatIni(parser.value(de));
    relatorio.SetDatFim(parser.value(ate));
    if (!relatorio.MontaQryFonoCadPeriodo(inicio, fim, t, Logotipo::caminho())) {
        err << "Não há registros de fonogramas para este período!" << Qt::endl;
        return 1;
    }
    // The spreadsheet is written first, so a spreadsheet failure returns before any PDF is made.
    if (parser.isSet(xlsx)) {
        QString erro;
        if (!PlanilhaPeriodo::grava(relatorio.fonogramas(), parser.value(xlsx), &erro)) {
            err << "Não foi possível gravar " << parser.value(xlsx) << ": " << erro << Qt::endl;
            return 1;
        }
        out << "Planilha gravada em " << QDir::toNativeSeparators(parser.value(xlsx)) << ".\n";
    }
    return grava(relatorio, parser.value(pdf), out, err);
}

int executar(const QCommandLineParser& parser, QTextStream& out, QTextStream& err)
{
    const QStringList argumentos = parser.positionalArguments();
    if (argumentos.size() != 1) {
        err << "Informe o relatório: isrc ou periodo." << Qt::endl;
        return 2;
    }
    // --pdf is checked before dispatch, because both reports write one; an unknown report name is
    // still rejected afterwards with code 2.
    if (!parser.isSet(pdf)) {
        err << "Informe o arquivo PDF (--pdf)." << Qt::endl;
        return 2;
    }
    if (argumentos.first() == QLatin1String("isrc"))
        return relatorioIsrc(parser, out, err);
    if (argumentos.first() == QLatin1String("periodo"))
        return relatorioPeriodo(parser, out, err);
    err << "Relatório desconhecido: " << argumentos.first() << Qt::endl;
    return 2;
}

} // namespace

CliCommand cmdReport()
{
    return {QStringLiteral("report"),
            QStringLiteral("Grava em PDF o relatório de ISRC ou o de fonogramas por período."), descricao, declarar,
            executar};
}
