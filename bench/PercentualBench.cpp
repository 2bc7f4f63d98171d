// The auto-correction run on a registry of 10,000 phonograms with about seven
// holder rows each (producers, interpreters alone and in collectives,
// musicians with 0-5 instruments of several groups, typed shares), run by
// `tuvra-cli percentual`, against the floor: the sqlite3 tool reading the same
// holder and instrument rows and writing every share back in one transaction.
// Both start from copies of the same file. Prints each time and their ratio.
//
//   bench_percentual [phonograms] [path of tuvra-cli] [path of sqlite3]

#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Transaction.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <random>

#ifndef TUVRA_CLI
#define TUVRA_CLI "tuvra-cli"
#endif

namespace {

void executa(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        qFatal("insert: %s", qPrintable(q.lastError().text()));
}

void referencias(const QSqlDatabase& db)
{
    Sql::run(db, QStringLiteral(
                     "INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria, desc_categoria, tp_direito, pct_max,"
                     " is_deleted) VALUES"
                     " (10, 'PF', 'PRODUTOR FONOGRÁFICO', 'C', 41.7, 0), (11, 'LI', 'LICENCIADO', 'C', 41.7, 0),"
                     " (12, 'PL', 'LICENCIANTE', 'C', 47.7, 0), (2, 'I ', 'INTERPRETE', 'C', 41.7, 0),"
                     " (21, 'MA', 'MÚSICO EXECUTANTE', 'C', 16.6, 0), (22, 'MR', 'REGENTE', 'C', 16.6, 0),"
                     " (23, 'MJ', 'ARRANJADOR', 'C', 16.6, 0), (24, 'CV', 'CORO / VOZ', 'C', 16.6, 0),"
                     " (25, 'ND', 'MÚSICO NÃO DECLARADO', 'C', 16.6, 0)"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_grupo_instrumento_tb (id_grupo_instrumento, nome,"
                                " ind_part_calc_musico_acomp, is_deleted) VALUES"
                                " (1, 'SOPRO', 'S', 0), (2, 'CORDAS', 'S', 0), (3, 'PERCUSSAO', 'S', 0),"
                                " (5, 'SINTETIZADOR', 'S', 0), (7, 'SETE', 'S', 0), (8, 'OITO', 'S', 0),"
                                " (126, 'PROFISSÕES', 'N', 0)"));
    // Ten instruments per group: id = group * 100 + n.
    for (int grupo : {1, 2, 3, 5, 7, 8, 126})
        for (int n = 1; n <= 10; ++n)
            Sql::run(db,
                     QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome,"
                                    " is_deleted) VALUES (:id, :grupo, :nome, 0)"),
                     {{QStringLiteral(":id"), grupo * 100 + n},
                      {QStringLiteral(":grupo"), grupo},
                      {QStringLiteral(":nome"), QStringLiteral("INSTRUMENTO %1").arg(grupo * 100 + n)}});
}

// Returns the number of holder rows written.
int povoa(const QSqlDatabase& db, int fonogramas)
{
    std::mt19937 gerador(20261213);
    auto sorteia = [&](int de, int ate) { return std::uniform_int_distribution<int>(de, ate)(gerador); };
    std::uniform_real_distribution<double> typed(0, 60);
    const int grupos[] = {1, 2, 3, 3, 5, 7, 8, 126};

    Transaction transacao(db);
    referencias(db);
    QSqlQuery fonograma(db);
    fonograma.prepare(QStringLiteral("INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC, is_deleted)"
                                     " VALUES (?, ?, 0)"));
    QSqlQuery linha(db);
    linha.prepare(QStringLiteral("INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                 " id_titular, id_categoria, id_coletivo, pct_participacao, IND_CALC_AUTO, is_deleted)"
                                 " VALUES (?, ?, ?, ?, ?, ?, ?, 0)"));
    QSqlQuery instrumento(db);
    instrumento.prepare(QStringLiteral("INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru,"
                                       " id_fonograma_titular, id_instrumento, is_deleted) VALUES (?, ?, ?, 0)"));
    int idLinha = 0;
    int idInstrumento = 0;
    const QVariant semColetivo(QMetaType::fromType<int>());
    auto novaLinha = [&](int f, int categoria, const QVariant& coletivo) {
        ++idLinha;
        const QVariant pct = sorteia(0, 9) == 0 ? QVariant(QMetaType::fromType<double>()) : QVariant(typed(gerador));
        executa(linha, {idLinha, f, sorteia(1, 50000), categoria, coletivo, pct, sorteia(0, 3) == 0 ? 0 : -1});
        return idLinha;
    };
    for (int f = 1; f <= fonogramas; ++f) {
        executa(fonograma, {f, QStringLiteral("BRABC26%1").arg(f, 5, 10, QLatin1Char('0'))});
        novaLinha(f, 10, semColetivo);
        if (sorteia(0, 9) == 0)
            novaLinha(f, sorteia(0, 1) == 0 ? 11 : 12, semColetivo);
        for (int i = sorteia(1, 3); i > 0; --i)
            novaLinha(f, 2, semColetivo);
        if (sorteia(0, 9) < 4)
            for (int i = sorteia(2, 3); i > 0; --i)
                novaLinha(f, 2, QVariant(f * 10));
        for (int m = sorteia(1, 4); m > 0; --m) {
            const int categoria = sorteia(0, 4) == 0 ? 22 + sorteia(0, 2) : 21;
            const int id = novaLinha(f, categoria, semColetivo);
            for (int i = sorteia(0, 5); i > 0; --i)
                executa(instrumento, {++idInstrumento, id, grupos[sorteia(0, 7)] * 100 + sorteia(1, 10)});
        }
    }
    if (!transacao.commit())
        qFatal("commit failed");
    return idLinha;
}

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
    const QString original = dir + QStringLiteral("original.mdb");
    int linhas = 0;
    {
        QString erro;
        QSqlDatabase db =
            SqliteDatabase::open(QStringLiteral("bench"), original, SqliteDatabase::Criacao::CriarSeAusente, &erro);
        if (!db.isOpen() || !Schema::criar(db, &erro))
            qFatal("%s", qPrintable(erro));
        linhas = povoa(db, fonogramas);
        db = QSqlDatabase();
        SqliteDatabase::close(QStringLiteral("bench"));
    }

    // The program's data folder and the floor's copy, from the same file.
    const QString programa = dir + QStringLiteral("prog/");
    QDir().mkpath(programa);
    QFile::copy(original, programa + QStringLiteral("isrc_db.mdb"));
    const QString piso = dir + QStringLiteral("piso.mdb");
    QFile::copy(original, piso);
    IniFile(programa + QStringLiteral("TUVRA.ini"))
        .setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), programa);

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
    std::printf("tuvra-cli percentual: %.3f s\n", tPrograma);
    std::printf("sqlite3 floor (read rows, write every share in one transaction): %.3f s\n", tPiso);
    std::printf("ratio: %.2f (target at most 3)\n", tPiso > 0 ? tPrograma / tPiso : 0.0);
    return 0;
}
