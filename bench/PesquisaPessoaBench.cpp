// The person search on a registry of 200,000 people: each kind of filter run
// through TDmPessoa (QtSql, the program's own like() and PTBR collation,
// every row read into the result list) against the same statement run by the
// plain sqlite3 tool on the same file (its built-in like() and ordering, rows
// written to /dev/null). Prints the time of each and their ratio.
//
//   bench_pesquisa_pessoa [people] [path of sqlite3]

#include "core/Configuracao.h"
#include "core/DmCnxMain.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Transaction.h"
#include "registry/DmPessoa.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

namespace {

// The names carry accents, a cedilla and an apostrophe, so searches go through the accent-aware
// matching and the quote doubling in comoTexto. CONCEIÇÃO is in both lists, which makes it a
// frequent hit.
const char* const nomes[] = {"JOÃO",   "MARIA",   "JOSÉ",   "ANA",       "ANTÔNIO", "FRANCISCA", "CARLOS",
                             "ÂNGELA", "PAULO",   "LÚCIA",  "PEDRO",     "MÁRCIA",  "LUÍS",      "FÁTIMA",
                             "RAFAEL", "BEATRIZ", "SÉRGIO", "CONCEIÇÃO", "ANDRÉ",   "LETÍCIA"};
const char* const sobrenomes[] = {"SILVA",   "SANTOS", "OLIVEIRA", "SOUZA",   "RODRIGUES", "FERREIRA", "ALVES",
                                  "PEREIRA", "LIMA",   "GOMES",    "COSTA",   "RIBEIRO",   "MARTINS",  "CARVALHO",
                                  "ARAÚJO",  "MELO",   "BARBOSA",  "D'ÁVILA", "CONCEIÇÃO", "MONTEIRO"};

// Picks one entry uniformly, index 0 to N-1, with N taken from the array's size. Each call draws
// once from the generator, so the order of calls fixes the registry.
template <std::size_t N> QString escolhe(std::mt19937& gerador, const char* const (&lista)[N])
{
    return QString::fromUtf8(lista[std::uniform_int_distribution<std::size_t>(0, N - 1)(gerador)]);
}

// Fills the registry in one transaction: a holder per person, a third with
// pseudonyms, half with a phone and an address.
void povoa(const QSqlDatabase& db, int pessoas)
{
    // Fixed seed, so each run builds the same registry. Adding or reordering any draw below
    // changes every person after it.
    std::mt19937 gerador(20260506);
    std::uniform_int_distribution<int> percentual(0, 99);
    Transaction transacao(db);
    QSqlQuery pessoa(db);
    pessoa.prepare(QStringLiteral(
        "INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, fantasia, email,"
        " is_autor, is_editora, is_produtor_fono, is_interprete, is_musico, dt_inclusao, is_deleted)"
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    QSqlQuery titular(db);
    titular.prepare(QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, is_nacional, is_deleted)"
                                   " VALUES (?, ?, -1, 0)"));
    QSqlQuery pseudonimo(db);
    pseudonimo.prepare(
        QStringLiteral("INSERT INTO ISRC_titular_pseudonimo_tb (id_pseudonimo, id_titular, pseudonimo,"
                       " is_principal, dt_inclusao, usuario) VALUES (?, ?, ?, ?, '2025-01-01', 'BENCH')"));
    QSqlQuery telefone(db);
    telefone.prepare(QStringLiteral("INSERT INTO ISRC_telefone_tb (id_telefone, id_pessoa, ddd, telefone)"
                                    " VALUES (?, ?, '11', ?)"));
    QSqlQuery endereco(db);
    endereco.prepare(QStringLiteral("INSERT INTO ISRC_endereco_tb (id_endereco, id_pessoa, endereco, bairro, cidade)"
                                    " VALUES (?, ?, ?, 'CENTRO', 'SÃO PAULO')"));
    int idPseudonimo = 0;
    for (int id = 1; id <= pessoas; ++id) {
        // About one person in ten is a legal entity, with a 14-digit document and LTDA appended to
        // the name. The rest get 11 digits, so person 42 has 00000000042.
        const bool juridica = percentual(gerador) < 10;
        // The id ends every name, e.g. MARIA SILVA COSTA 42. This keeps names distinct and lets
        // the rare-name case search for one number.
        const QString nome = escolhe(gerador, nomes) + u' ' + escolhe(gerador, sobrenomes) + u' ' +
                             escolhe(gerador, sobrenomes) + u' ' + QString::number(id);
        const QString documento = juridica ? QStringLiteral("%1").arg(id, 14, 10, QLatin1Char('0'))
                                           : QStringLiteral("%1").arg(id, 11, 10, QLatin1Char('0'));
        // Bound positionally in the INSERT's column order. The role flags are drawn at 40, 5, 3,
        // 40 and 30 percent. The inclusion date takes month 1+id%12 and day 1+id%28, so id 30 gets
        // 2025-07-03.
        const QVariantList valores = {id,
                                      id,
                                      juridica ? nome + QStringLiteral(" LTDA") : nome,
                                      juridica ? QStringLiteral("J") : QStringLiteral("F"),
                                      documento,
                                      juridica ? QStringLiteral("FANTASIA ") + escolhe(gerador, sobrenomes) : QString(),
                                      QStringLiteral("PESSOA%1@EXEMPLO.COM").arg(id),
                                      int(percentual(gerador) < 40),
                                      int(percentual(gerador) < 5),
                                      int(percentual(gerador) < 3),
                                      int(percentual(gerador) < 40),
                                      int(percentual(gerador) < 30),
                                      QStringLiteral("2025-%1-%2 10:00:00")
                                          .arg(1 + id % 12, 2, 10, QLatin1Char('0'))
                                          .arg(1 + id % 28, 2, 10, QLatin1Char('0')),
                                      0};
        for (int i = 0; i < valores.size(); ++i)
            pessoa.bindValue(i, valores.at(i));
        if (!pessoa.exec())
            qFatal("insert: %s", qPrintable(pessoa.lastError().text()));
        titular.bindValue(0, id);
        titular.bindValue(1, id);
        titular.exec();
        // About a third of the people get two pseudonyms ending in ZINHO and the id, the first
        // marked principal. idPseudonimo counts across all people, so pseudonym ids stay distinct.
        if (percentual(gerador) < 33) {
            for (int k = 0; k < 2; ++k) {
                pseudonimo.bindValue(0, ++idPseudonimo);
                pseudonimo.bindValue(1, id);
                pseudonimo.bindValue(2, escolhe(gerador, nomes) + QStringLiteral("ZINHO ") + QString::number(id));
                pseudonimo.bindValue(3, k == 0 ? 1 : 0);
                pseudonimo.exec();
            }
        }
        // Half the people get a phone and an address, both with the person's id as their own id,
        // since each person gets at most one.
        if (percentual(gerador) < 50) {
            telefone.bindValue(0, id);
            telefone.bindValue(1, id);
            // The number is 5555- plus the id modulo 10,000 in four digits: id 42 gives 5555-0042.
            telefone.bindValue(2, QStringLiteral("5555-%1").arg(id % 10000, 4, 10, QLatin1Char('0')));
            telefone.exec();
            endereco.bindValue(0, id);
            endereco.bindValue(1, id);
            endereco.bindValue(2, QStringLiteral("RUA %1, %2").arg(escolhe(gerador, sobrenomes)).arg(id % 900));
            endereco.exec();
        }
    }
    if (!transacao.commit())
        qFatal("commit failed");
}

// The statement with its bound values written in, as a user of the sqlite3
// tool would type it. The PTBR collation lives only in the program's
// connections, so the tool orders by its own.
QString comoTexto(QString sql, const QVariantMap& valores)
{
    // QVariantMap yields its keys in sorted order. Each key is replaced wherever it occurs, and
    // the trailing \b keeps a key from matching the start of a longer key or word.
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) {
        QString literal;
        // Null becomes NULL. Strings are quoted with inner quotes doubled, so D'ÁVILA becomes
        // 'D''ÁVILA'. Other values are written through QVariant::toString.
        if (it.value().isNull())
            literal = QStringLiteral("NULL");
        else if (it.value().typeId() == QMetaType::QString)
            literal = u'\'' + it.value().toString().replace(u'\'', QStringLiteral("''")) + u'\'';
        else
            literal = it.value().toString();
        sql.replace(QRegularExpression(QRegularExpression::escape(it.key()) + QStringLiteral("\\b")), literal);
    }
    // Dropping the collation clause lets the tool run the statement, since it has no PTBR; its
    // rows then come out in the tool's own order.
    return sql.remove(QStringLiteral(" COLLATE PTBR"));
}

// Wall-clock seconds of one sqlite3 process reading `entrada`.
double processoSqlite3(const QString& ferramenta, const QString& arquivo, const QString& entrada, QString* saida)
{
    // The time runs from process start to exit, with a ten-minute limit. Standard output is read
    // only after exit.
    QProcess processo;
    QElapsedTimer relogio;
    relogio.start();
    processo.start(ferramenta, {QStringLiteral("-batch"), arquivo});
    processo.write(entrada.toUtf8());
    processo.closeWriteChannel();
    if (!processo.waitForFinished(600000))
        qFatal("sqlite3 did not finish");
    const double t = double(relogio.nsecsElapsed()) / 1e9;
    if (saida)
        *saida = QString::fromUtf8(processo.readAllStandardOutput());
    return t;
}

// Seconds the sqlite3 tool takes for the statement. Slow statements: the
// best of `vezes` runs by the tool's own timer. Fast ones, below what that
// timer resolves: many runs in one process, less the same process without
// them, so the start of the process is not counted.
double tempoSqlite3(const QString& ferramenta, const QString& arquivo, const QString& sql, int vezes)
{
    // .timer on makes sqlite3 print a Run Time line after each statement. The rows themselves go
    // to /dev/null, so only the timer lines reach standard output.
    QString entrada = QStringLiteral(".output /dev/null\n.timer on\n");
    for (int i = 0; i < vezes; ++i)
        entrada += sql + QStringLiteral(";\n");
    QString saida;
    processoSqlite3(ferramenta, arquivo, entrada, &saida);
    // Only the real, wall-clock figure of each Run Time line is read, and the smallest of the
    // vezes runs is kept.
    static const QRegularExpression tempo(QStringLiteral("Run Time: real ([0-9.]+)"));
    double melhor = -1;
    for (auto m = tempo.globalMatch(saida); m.hasNext();) {
        const double t = m.next().captured(1).toDouble();
        if (melhor < 0 || t < melhor)
            melhor = t;
    }
    if (melhor < 0)
        qFatal("sqlite3 reported no time");
    // From 0.05 s up, the tool's own timer is used as is; below that, the difference method that
    // follows is used.
    if (melhor >= 0.05)
        return melhor;

    // For example, 100 statements in one process at best 0.45 s and the empty process at best 0.05
    // s give (0.45 - 0.05) / 100 = 0.004 s per statement.
    constexpr int repeticoes = 100;
    entrada = QStringLiteral(".output /dev/null\n");
    for (int i = 0; i < repeticoes; ++i)
        entrada += sql + QStringLiteral(";\n");
    double comConsultas = -1;
    double semConsultas = -1;
    // Runs with and without the statements alternate, each keeping its own minimum, so load on the
    // machine falls on both alike.
    for (int i = 0; i < vezes; ++i) {
        const double com = processoSqlite3(ferramenta, arquivo, entrada, nullptr);
        const double sem = processoSqlite3(ferramenta, arquivo, QStringLiteral(".output /dev/null\n"), nullptr);
        comConsultas = comConsultas < 0 ? com : std::min(comConsultas, com);
        semConsultas = semConsultas < 0 ? sem : std::min(semConsultas, sem);
    }
    // Clamped at zero when noise makes the empty process the slower one; main then prints a dash
    // in place of the ratio.
    return std::max(0.0, comConsultas - semConsultas) / repeticoes;
}

// Best of `vezes` runs of the search through the data module, in seconds.
double tempoModulo(TDmPessoa& dm, const QString& texto, const QString& papel, int tipo, int vezes, qsizetype* linhas)
{
    // Each run calls MostraDados with the same arguments. linhas takes the row count of the last
    // run, and only the fastest time is returned.
    double melhor = -1;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        const QList<LinhaPessoa> resultado = dm.MostraDados(texto, papel, tipo);
        const double t = double(relogio.nsecsElapsed()) / 1e9;
        *linhas = resultado.size();
        if (melhor < 0 || t < melhor)
            melhor = t;
    }
    return melhor;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // At least 1,000 people; the default is 200,000.
    const int pessoas = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 200000;
    const QString ferramenta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/sqlite3");
    if (!QFileInfo(ferramenta).isExecutable())
        qFatal("sqlite3 not found at %s", qPrintable(ferramenta));

    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("isrc_db.mdb"));
    IniFile(QDir(pasta.path()).filePath(QStringLiteral("TUVRA.ini")))
        .setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), pasta.path() + u'/');
    // TUVRA_INI is set to the configuration just written, before TDmCnxMain is constructed below.
    qputenv("TUVRA_INI", QDir(pasta.path()).filePath(QStringLiteral("TUVRA.ini")).toLocal8Bit());
    {
        QString erro;
        // The schema is built through a scratch connection named bench. It is closed after the
        // block has released its handle, before TDmCnxMain opens the same file.
        QSqlDatabase db =
            SqliteDatabase::open(QStringLiteral("bench"), arquivo, SqliteDatabase::Criacao::CriarSeAusente, &erro);
        if (!db.isOpen() || !Schema::criar(db, &erro))
            qFatal("%s", qPrintable(erro));
    }
    SqliteDatabase::close(QStringLiteral("bench"));

    TDmCnxMain conexoes;
    QElapsedTimer relogio;
    relogio.start();
    povoa(conexoes.CnxMain(), pessoas);
    // ANALYZE after the fill gives the planner statistics before any search is timed.
    Sql::run(conexoes.CnxMain(), QStringLiteral("ANALYZE"));
    QTextStream out(stdout);
    out << "Registry of " << pessoas << " people built in " << relogio.elapsed() / 1000.0 << " s\n\n";

    struct Caso
    {
        const char* nome;
        QString texto;
        QString papel;
        int tipo;
    };
    // One case per kind of filter: a code in the middle of the range, the id ending one name, a
    // name found in many rows, a name with a quote combined with a role, a trade name, a pseudonym
    // fragment, an 11-digit document, everyone with one role, and everyone.
    const QList<Caso> casos = {
        {"Código", QString::number(pessoas / 2), QString(), TDmPessoa::Codigo},
        {"Nome (rare)", QString::number(pessoas - 7), QString(), TDmPessoa::Nome},
        {"Nome (common)", QStringLiteral("CONCEIÇÃO"), QString(), TDmPessoa::Nome},
        {"Nome + Músico", QStringLiteral("D'ÁVILA"), QStringLiteral("Músico"), TDmPessoa::Nome},
        {"Fantasia", QStringLiteral("FANTASIA MELO"), QString(), TDmPessoa::Fantasia},
        {"Pseudônimo", QStringLiteral("ZINHO 4242"), QString(), TDmPessoa::Pseudonimo},
        {"CPF/CNPJ", QStringLiteral("%1").arg(pessoas / 3, 11, 10, QLatin1Char('0')), QString(), TDmPessoa::CpfCnpj},
        {"Todos + Editora", QString(), QStringLiteral("Editora"), TDmPessoa::Todos},
        {"Todos", QString(), QString(), TDmPessoa::Todos},
    };
    // Each figure is the best of five runs on both sides.
    const int vezes = 5;
    TDmPessoa dm;
    out << QStringLiteral("%1 %2 %3 %4\n")
               .arg(QStringLiteral("figure"), -36)
               .arg(QStringLiteral("program ms"), 11)
               .arg(QStringLiteral("sqlite3 ms"), 11)
               .arg(QStringLiteral("ratio"), 7);
    for (const Caso& caso : casos) {
        qsizetype linhas = 0;
        // The program is timed first. Then the statement montaSql builds for the same arguments is
        // written out as text and given to the tool, so both run the same filter.
        const double modulo = tempoModulo(dm, caso.texto, caso.papel, caso.tipo, vezes, &linhas);
        QVariantMap valores;
        const QString sql = comoTexto(TDmPessoa::montaSql(caso.texto, caso.papel, caso.tipo, &valores), valores);
        const double ferramentaS = tempoSqlite3(ferramenta, arquivo, sql, vezes);
        // The label is left-aligned in 36 columns and times are in ms with three decimals. The
        // ratio is program over tool, or a dash when the tool's time came out as 0.
        out << QStringLiteral("%1 %2 %3 %4\n")
                   .arg(QStringLiteral("search %1 (%2 rows)").arg(QString::fromUtf8(caso.nome)).arg(linhas), -36)
                   .arg(modulo * 1000, 11, 'f', 3)
                   .arg(ferramentaS * 1000, 11, 'f', 3)
                   .arg(ferramentaS > 0 ? QString::number(modulo / ferramentaS, 'f', 2) : QStringLiteral("-"), 7);
        // Flushed after each case, so each line appears as soon as its case is done.
        out.flush();
    }
    out << "\nsqlite3 orders by its own collation and matches with its ASCII-only like(); TDmPessoa\n"
           "uses the program's PTBR collation and accent-aware like(), and reads every row into its list.\n";
    return 0;
}
