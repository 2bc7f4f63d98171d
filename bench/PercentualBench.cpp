// The auto-correction run on the demonstration registry of 10,000 phonograms
// (about six holder rows each: producers, interpreters alone and in
// collectives, musicians with 0-5 instruments of several groups), a third of
// them with shares typed over, run by `tuvra-cli percentual`, against the
// floor: the sqlite3 tool reading the same holder and instrument rows and
// writing every share back in one transaction. Both start from copies of the
// same file. Prints each time and their ratio.
//
//   bench_percentual [phonograms] [path of tuvra-cli] [path of sqlite3]

#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "maintenance/Demonstracao.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

#ifndef TUVRA_CLI
#define TUVRA_CLI "tuvra-cli"
#endif

namespace {

double processo(const QString& programa, const QStringList& argumentos, const QString& entrada, QString* erro)
{
    QProcess p;
    QElapsedTimer relogio;
    relogio.start();
    p.start(programa, argumentos);
    if (!entrada.isEmpty())
        p.write(entrada.toUtf8());
    p.closeWriteChannel();
    if (!p.waitForFinished(1800000))
        qFatal("%s did not finish", qPrintable(programa));
    const double t = double(relogio.nsecsElapsed()) / 1e9;
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(programa), p.readAllStandardError().constData());
    if (erro)
        *erro = QString::fromUtf8(p.readAllStandardOutput());
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int fonogramas = args.size() > 1 ? args.at(1).toInt() : 10000;
    const QString cli = args.size() > 2 ? args.at(2) : QStringLiteral(TUVRA_CLI);
    const QString ferramenta = args.size() > 3 ? args.at(3) : QStringLiteral("sqlite3");

    QTemporaryDir pasta;
    const QString dir = QDir(pasta.path()).absolutePath() + QLatin1Char('/');
    const QString programa = dir + QStringLiteral("prog/");
    QString erro;
    ResumoDemonstracao resumo;
    if (!Demonstracao::criaPasta(programa, programa + QStringLiteral("TUVRA.ini"), {fonogramas, 1, {}}, &resumo, &erro))
        qFatal("%s", qPrintable(erro));
    const int linhas = resumo.titularesFonograma;
    {
        // Shares typed over on a third of the phonograms, so the run has rows to correct.
        QSqlDatabase db = SqliteDatabase::open(QStringLiteral("bench"), programa + QStringLiteral("isrc_db.mdb"),
                                               SqliteDatabase::Criacao::ArquivoDeveExistir, &erro);
        if (!db.isOpen())
            qFatal("%s", qPrintable(erro));
        Sql::run(db, QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET pct_participacao ="
                                    " round(pct_participacao * 1.5, 8), IND_CALC_AUTO = 0 WHERE id_fonograma % 3 = 0"));
        db = QSqlDatabase();
        SqliteDatabase::close(QStringLiteral("bench"));
    }
    const QString piso = dir + QStringLiteral("piso.mdb");
    QFile::copy(programa + QStringLiteral("isrc_db.mdb"), piso);

    const double tPrograma =
        processo(cli, {QStringLiteral("percentual"), QStringLiteral("--ini"), programa + QStringLiteral("TUVRA.ini")},
                 QString(), nullptr);

    const QString entrada = QStringLiteral(
        ".output /dev/null\n"
        "SELECT FT.id_fonograma, FT.id_fonograma_titular, FT.id_titular, FT.id_categoria, C.cod_categoria,"
        " C.pct_max, FT.id_coletivo, FT.pct_participacao, FT.IND_CALC_AUTO"
        " FROM ISRC_fonograma_titular_tb FT JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria"
        " WHERE FT.is_deleted = 0 ORDER BY FT.id_fonograma, FT.id_fonograma_titular;\n"
        "SELECT FTI.id_fonograma_titular, I.id_grupo_instrumento, G.ind_part_calc_musico_acomp"
        " FROM ISRC_fono_titular_instru_tb FTI"
        " JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento"
        " JOIN ISRC_grupo_instrumento_tb G ON G.id_grupo_instrumento = I.id_grupo_instrumento"
        " WHERE FTI.is_deleted = 0;\n"
        "BEGIN;\n"
        "UPDATE ISRC_fonograma_titular_tb SET pct_participacao = round(coalesce(pct_participacao, 0) / 2, 8),"
        " IND_CALC_AUTO = -1, dt_alteracao = '2026-12-13 00:00:00';\n"
        "COMMIT;\n");
    const double tPiso = processo(ferramenta, {QStringLiteral("-batch"), piso}, entrada, nullptr);

    std::printf("phonograms: %d, holder rows: %d\n", fonogramas, linhas);
    std::printf("%-44s %10s %10s %7s\n", "figure", "program s", "floor s", "ratio");
    std::printf("%-44s %10.3f %10.3f %7.2f\n", "auto-correction (tuvra-cli percentual)", tPrograma, tPiso,
                tPiso > 0 ? tPrograma / tPiso : 0.0);
    return 0;
}
