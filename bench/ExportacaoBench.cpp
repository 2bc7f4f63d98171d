// The export of a registry of 10,000 phonograms: the .IMP writer (TDmExportaFono
// through QtSql, one set of detail queries per group, the file and its prompt
// files written) against the sqlite3 tool running the export's selects, set
// based, into a file on the same database; and the writer's peak memory at
// 10,000 phonograms against its peak at 1,000 (each export in a process of its
// own). Prints the times, the peaks and their ratios.
//
//   bench_exportacao [phonograms] [path of sqlite3]
//   bench_exportacao --cria FOLDER [phonograms]   (a data folder with its TUVRA.ini)
//   bench_exportacao --exporta FOLDER             (one export of that folder)

#include "core/DmCnxMain.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Transaction.h"
#include "export/DmExportaFono.h"
#include "export/EscritorExportacao.h"
#include "store/Schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <random>
#include <sys/resource.h>

namespace {

// Binds valores positionally, index i to the i-th ?, so each list below must follow the column
// order of its INSERT. Any failed exec stops the run through qFatal, so a half-built registry is
// not measured.
void executa(QSqlQuery& q, const QVariantList& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bindValue(i, valores.at(i));
    if (!q.exec())
        qFatal("insert failed");
}

// Prepares one statement on db and returns it for reuse across the loops below. A statement that
// fails to prepare, such as one naming a column the schema lacks, stops the run with the SQL text
// as the message.
QSqlQuery prepara(const QSqlDatabase& db, const char* sql)
{
    QSqlQuery q(db);
    if (!q.prepare(QString::fromUtf8(sql)))
        qFatal("%s", sql);
    return q;
}

// A registry shaped like a producer's: holders shared between phonograms,
// one work per phonogram (every tenth a medley of three), producer,
// interpreter and one musician with an instrument on each, a foreign licensed
// phonogram in twenty, a collective on every fifth, an AI element with a
// prompt on every fiftieth work.
void povoa(const QSqlDatabase& db, int fonogramas)
{
    // Fixed seed: the same holders are drawn on every run, so two runs of the benchmark export the
    // same registry and their times compare.
    std::mt19937 gerador(20261213);
    // Every insert below runs inside this transaction, which is committed once at the end.
    Transaction transacao(db);
    // The fixed ids are what the holder rows below refer to. Work holders use 1 and 3, the
    // producer and licensee rows use 10 and 11, the interpreter uses 2 and the musician 21. The
    // codes are padded to two characters, which is why the musician select compares
    // trim(cod_categoria).
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_categoria_tb (id_categoria, cod_categoria) VALUES"
                                " (1, 'A '), (2, 'I '), (3, 'C '), (10, 'PF'), (11, 'LI'), (21, 'MA')"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_genero_tb (id_genero, nome) VALUES (1, 'SAMBA'), (2, 'ROCK')"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_pais_tb (id_pais, sigla, nome) VALUES (1, 'BR', 'BRASIL'),"
                                " (2, 'US', 'EUA')"));
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, nome) VALUES (1, 'VIOLÃO'),"
                                " (2, 'BATERIA'), (3, 'PIANO')"));
    // One parameter row naming holder 1 as the phonographic producer. The producer rows below
    // credit holder 1, or holder 2 on foreign phonograms.
    Sql::run(db, QStringLiteral("INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico, sgl_IFPI,"
                                " sgl_radical_IFPI, ano_base, versao, is_deleted) VALUES (1, 1, 'ABC', 'BR', 2025,"
                                " '2.1.03', 0)"));
    // Half as many people as phonograms, at least 100: 5,000 at 10,000 phonograms and 500 at
    // 1,000, so the same holders recur across many phonograms.
    const int pessoas = std::max(100, fonogramas / 2);
    // Birth date, profession and e-mail are the same for everyone; only id, name, type, document
    // and cod_kemo vary.
    QSqlQuery pessoa = prepara(db, "INSERT INTO ISRC_pessoa_tb (id_pessoa, nome_razao, tp_pessoa, cpf_cnpj, cod_kemo,"
                                   " dt_nascimento, profissao, email) VALUES (?, ?, ?, ?, ?, '1980-01-01', 'MÚSICO',"
                                   " 'alguem@exemplo.com.br')");
    QSqlQuery titular = prepara(db, "INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, is_nacional, cod_cae)"
                                    " VALUES (?, ?, -1, '12345678')");
    QSqlQuery pseudonimo = prepara(db, "INSERT INTO ISRC_titular_pseudonimo_tb (id_pseudonimo, id_titular, pseudonimo,"
                                       " is_principal, dt_inclusao, usuario) VALUES (?, ?, ?, 1, '2025-01-01', 'B')");
    // Each person is also the holder with the same id, and every third one gets a pseudonym whose
    // id equals that id. The interpreter rows below rely on this when they point id_pseudonimo at
    // the holder's own id.
    for (int id = 1; id <= pessoas; ++id) {
        // Person 1 and every tenth person are legal entities (J); the rest are physical persons
        // (F).
        const bool juridica = id == 1 || id % 10 == 0;
        // The document is 10000000000 plus the id, so id 7 gets 10000000007 and every person has a
        // distinct 11-digit number. cod_kemo is 1000 plus the id.
        executa(pessoa, {id, QStringLiteral("PESSOA NÚMERO %1").arg(id), juridica ? u"J"_qs : u"F"_qs,
                         QString::number(10000000000LL + id), QString::number(1000 + id)});
        executa(titular, {id, id});
        if (id % 3 == 0)
            executa(pseudonimo, {id, id, QStringLiteral("ARTISTA %1").arg(id)});
    }
    QSqlQuery obra = prepara(db, "INSERT INTO ISRC_obra_tb (id_obra, titulo_original, versao, subtitulo, id_genero,"
                                 " is_nacional, is_instrumental, tip_iag, dt_inclusao) VALUES (?, ?, ?, ?, 1, -1, 0, ?,"
                                 " '2025-01-01')");
    QSqlQuery obraTitular = prepara(db, "INSERT INTO ISRC_obra_titular_tb (id_obra_titular, id_obra, id_titular,"
                                        " id_categoria, pct_autoral) VALUES (?, ?, ?, ?, 50)");
    QSqlQuery obraElemento = prepara(db, "INSERT INTO ISRC_obra_elemento_tb (id_obra, id_elemento, dsc_ferramenta,"
                                         " dsc_prompt) VALUES (?, 1, 'FERRAMENTA', 'Um prompt de exemplo')");
    QSqlQuery pout = prepara(db, "INSERT INTO ISRC_poutporrit_tb (id_poutporrit, nome, cod_IWC) VALUES (?, ?, '1')");
    QSqlQuery poutObra = prepara(db, "INSERT INTO ISRC_poutporrit_obra_tb (id_poutporrit_obra, id_poutporrit, id_obra)"
                                     " VALUES (?, ?, ?)");
    QSqlQuery coletivo = prepara(db, "INSERT INTO ISRC_coletivo_tb (id_coletivo, nome, pseudonimo, cod_cae,"
                                     " is_nacional, sigla, id_coletivo_tipo) VALUES (?, ?, ?, '1', -1, 'BR', 1)");
    QSqlQuery membro = prepara(db, "INSERT INTO ISRC_titular_coletivo_tb (id_titular_coletivo, id_titular, id_coletivo,"
                                   " dt_entrada) VALUES (?, ?, ?, '2020-01-01')");
    // Genre, phonogram type and media type are fixed at 1, and every phonogram lasts 3 min 30 s
    // with tip_iag N. Only the seven ? columns vary.
    QSqlQuery fono = prepara(db, "INSERT INTO ISRC_fonograma_tb (id_fonograma, Cod_ISRC, cod_GRA, id_obra,"
                                 " id_poutporrit, id_genero, id_tipo_fonograma, id_tipo_midia, id_pais_origem,"
                                 " is_nacional, tmp_duracao_min, tmp_duracao_seg, dt_grav_original, tip_iag)"
                                 " VALUES (?, ?, ?, ?, ?, 1, 1, 1, ?, ?, 3, 30, '2025-02-01', 'N')");
    QSqlQuery fonoTitular = prepara(db, "INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma,"
                                        " id_titular, id_categoria, id_pseudonimo, pct_participacao) VALUES (?, ?, ?,"
                                        " ?, ?, ?)");
    QSqlQuery instrumento = prepara(db, "INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru,"
                                        " id_fonograma_titular, id_instrumento) VALUES (?, ?, ?)");
    QSqlQuery fonoColetivo = prepara(db, "INSERT INTO FONOGRAMA_COLETIVO (ID_FONOGRAMA_COLETIVO, ID_FONOGRAMA,"
                                         " ID_COLETIVO) VALUES (?, ?, ?)");
    // At least ten collectives, otherwise one per hundred phonograms: 100 at 10,000.
    const int coletivos = std::max(10, fonogramas / 100);
    int idMembro = 0;
    for (int c = 1; c <= coletivos; ++c) {
        executa(coletivo, {c, QStringLiteral("BANDA %1").arg(c), QStringLiteral("A BANDA %1").arg(c)});
        // Three members per collective, chosen without the generator. The formula 2 + (c*3+m) %
        // (pessoas-1) stays within 2..pessoas, so holder 1 is never a member. With 5,000 people,
        // collective 1 gets holders 5, 6 and 7.
        for (int m = 0; m < 3; ++m)
            executa(membro, {++idMembro, 2 + (c * 3 + m) % (pessoas - 1), c});
    }
    // Credited holders are drawn from 2 up, so holder 1 appears only in the producer and licensee
    // rows.
    std::uniform_int_distribution<int> sorteio(2, pessoas);
    int idObra = 0, idObraTitular = 0, idPoutObra = 0, idFonoTitular = 0, idInstrumento = 0, idFonoColetivo = 0;
    // Adds one work with two drawn holders (categories 1 and 3) and returns its id. Ids run in
    // insertion order, so every seventh work has a version, every eleventh a subtitle, and every
    // fiftieth is marked P and gets an element with a prompt.
    const auto novaObra = [&] {
        ++idObra;
        executa(obra, {idObra, QStringLiteral("CANÇÃO %1").arg(idObra), idObra % 7 == 0 ? u"AO VIVO"_qs : QString(),
                       idObra % 11 == 0 ? u"SUBTÍTULO"_qs : QString(), idObra % 50 == 0 ? u"P"_qs : u"N"_qs});
        executa(obraTitular, {++idObraTitular, idObra, sorteio(gerador), 1});
        executa(obraTitular, {++idObraTitular, idObra, sorteio(gerador), 3});
        if (idObra % 50 == 0)
            executa(obraElemento, {idObra});
        return idObra;
    };
    // At 10,000 phonograms this yields 9,000 single works plus 1,000 medleys of three: 12,000
    // works in all, 240 of them with a prompt, and 24,000 work holder rows.
    for (int f = 1; f <= fonogramas; ++f) {
        int idObraFono = 0, idPout = 0;
        // Every tenth phonogram is a medley whose id equals the phonogram's. Its id_obra stays
        // NULL, which the selects below leave out through id_obra > 0.
        if (f % 10 == 0) {
            idPout = f;
            executa(pout, {idPout, QStringLiteral("POT-POURRI %1").arg(f)});
            for (int k = 0; k < 3; ++k)
                executa(poutObra, {++idPoutObra, idPout, novaObra()});
        } else {
            idObraFono = novaObra();
        }
        // Every twentieth phonogram is foreign: country 2 and is_nacional 0. Its producer row goes
        // to holder 2 with a 0 share, while holder 1 is credited as licensee (11).
        const bool estrangeiro = f % 20 == 0;
        // The ISRC is BRABC25 plus the number padded to five digits, so phonogram 42 gives
        // BRABC2500042, inside the range both the export and the selects ask for. A missing work
        // or medley is bound as a null QVariant, so the column holds NULL rather than 0.
        executa(fono, {f, QStringLiteral("BRABC25%1").arg(f, 5, 10, QLatin1Char('0')), QString::number(f),
                       idObraFono == 0 ? QVariant() : QVariant(idObraFono), idPout == 0 ? QVariant() : QVariant(idPout),
                       estrangeiro ? 2 : 1, estrangeiro ? 0 : -1});
        const int interprete = sorteio(gerador);
        // Shares add up to 100 on every phonogram. On a national one: producer 41.7, interpreter
        // 41.7, musician 16.6. On a foreign one: producer 0.0, licensee 41.7, interpreter 41.7,
        // musician 16.6.
        executa(fonoTitular, {++idFonoTitular, f, estrangeiro ? 2 : 1, 10, QVariant(), estrangeiro ? 0.0 : 41.7});
        if (estrangeiro)
            executa(fonoTitular, {++idFonoTitular, f, 1, 11, QVariant(), 41.7});
        // The interpreter carries a pseudonym only when its id is a multiple of three, the ids
        // that received one in the people loop, so the pseudonym it names exists.
        executa(fonoTitular,
                {++idFonoTitular, f, interprete, 2, interprete % 3 == 0 ? QVariant(interprete) : QVariant(), 41.7});
        executa(fonoTitular, {++idFonoTitular, f, sorteio(gerador), 21, QVariant(), 16.6});
        // idFonoTitular still holds the musician row inserted just above, so the instrument (1 + f
        // % 3, one of the three seeded) attaches to the musician. This insert must stay directly
        // after that one.
        executa(instrumento, {++idInstrumento, idFonoTitular, 1 + f % 3});
        // Every fifth phonogram is linked to collective 1 + f % coletivos: 2,000 links at 10,000
        // phonograms.
        if (f % 5 == 0)
            executa(fonoColetivo, {++idFonoColetivo, f, 1 + f % coletivos});
    }
    if (!transacao.commit())
        qFatal("commit failed");
    // ANALYZE after the commit gives SQLite's planner statistics on the filled tables, so the
    // export and the sqlite3 run both plan their joins on the same figures.
    Sql::run(db, QStringLiteral("ANALYZE"));
}

// A data folder with its configuration and a registry of `fonogramas`.
void criaPasta(const QString& pasta, int fonogramas)
{
    // The configuration sets DATABASEDIR to the folder itself, with a trailing slash; isrc_db.mdb
    // is created in that same folder below.
    const QString ini = QDir(pasta).filePath(QStringLiteral("TUVRA.ini"));
    IniFile(ini).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), pasta + u'/');
    // A connection name per size, so the two registries built in one process never share a
    // connection.
    const QString nome = QStringLiteral("bench-%1").arg(fonogramas);
    {
        QString erro;
        // The handle lives only in this block, so it is released before
        // SqliteDatabase::close(nome). CriarSeAusente creates the file, and Schema::criar builds
        // the tables the inserts need.
        QSqlDatabase db = SqliteDatabase::open(nome, QDir(pasta).filePath(QStringLiteral("isrc_db.mdb")),
                                               SqliteDatabase::Criacao::CriarSeAusente, &erro);
        if (!db.isOpen() || !Schema::criar(db, &erro))
            qFatal("%s", qPrintable(erro));
        povoa(db, fonogramas);
    }
    SqliteDatabase::close(nome);
}

// User and system time of this process or of its finished children, in ms.
double cpuMs(int quem)
{
    rusage uso{};
    getrusage(quem, &uso);
    // rusage holds seconds plus microseconds. For example, 1 s user and 250,000 µs system give
    // 1000 + 250 = 1250 ms. RUSAGE_CHILDREN counts only children already waited for, so it must be
    // read after a child has finished.
    return (uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) * 1000.0 +
           (uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) / 1000.0;
}

// Child process: one export of every phonogram; prints milliseconds and peak RSS in kB.
int exportaFilho(const QString& pasta)
{
    // TUVRA_INI names this folder's configuration and is set before any connection is made.
    qputenv("TUVRA_INI", QDir(pasta).filePath(QStringLiteral("TUVRA.ini")).toLocal8Bit());
    TDmCnxMain conexoes;
    conexoes.CnxMain();
    // The output folder sits inside the data folder and is created before the export writes into
    // it.
    QDir(pasta).mkpath(QStringLiteral("saida"));
    TDmExportaFono dm;
    EscritorExportacao escritor(dm, {});
    // The clock and the CPU counter bracket only GeraArquivo, so process start and opening the
    // connections stay out of those two figures. The peak memory read later covers the whole
    // process.
    const double cpuAntes = cpuMs(RUSAGE_SELF);
    QElapsedTimer relogio;
    relogio.start();
    // The ISRC range covers every phonogram povoa writes, so one export takes the whole registry.
    const ResultadoExportacao r = escritor.GeraArquivo(
        QDir(pasta).filePath(QStringLiteral("saida")),
        SelecaoExportacao::porIntervalo(QStringLiteral("BRABC2500000"), QStringLiteral("BRABC2599999")),
        QDate::currentDate());
    const qint64 ms = relogio.elapsed();
    const double cpu = cpuMs(RUSAGE_SELF) - cpuAntes;
    // A refused export stops the child with the reason on standard error.
    if (!r.gerado)
        qFatal("export refused: %s", qPrintable(r.recusa));
    // ru_maxrss is the peak resident size of this whole process, in kilobytes on Linux. Because
    // each export runs in a child of its own, that peak belongs to one export alone.
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    // Four fields on one line, in the order mede reads them back: milliseconds, peak kB, detail
    // records, CPU ms.
    std::printf("%lld %ld %d %.0f\n", static_cast<long long>(ms), uso.ru_maxrss, r.linhas, cpu);
    return 0;
}

// One export's figures as the child printed them.
struct Medida
{
    double ms = 0;
    long rssKb = 0;
    int linhas = 0;
    double cpuMs = 0;
};

// Runs the export in a fresh process and reads back its single line, waiting with no time limit. A
// missing field reads as 0, because QStringList::value returns an empty string out of range.
Medida mede(const QString& pasta)
{
    QProcess filho;
    // applicationFilePath is this same binary, so the child reaches exportaFilho through the
    // --exporta branch of main.
    filho.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--exporta"), pasta});
    // The child's standard error goes into the message, so a failed export shows why.
    if (!filho.waitForFinished(-1) || filho.exitCode() != 0)
        qFatal("export child failed: %s", filho.readAllStandardError().constData());
    const QStringList partes = QString::fromLatin1(filho.readAllStandardOutput()).split(u' ');
    // Fields land in Medida in the order the child printed them.
    return {partes.value(0).toDouble(), partes.value(1).toLong(), partes.value(2).toInt(), partes.value(3).toDouble()};
}

// The export's selects, set based, as a sqlite3 user would run them.
const char* const selects = R"SQL(
WITH sel AS (SELECT id_fonograma, id_obra, id_poutporrit FROM ISRC_fonograma_tb F WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999'),
obras AS (SELECT id_obra FROM sel WHERE id_obra > 0 UNION SELECT PO.id_obra FROM ISRC_poutporrit_obra_tb PO JOIN sel ON PO.id_poutporrit = sel.id_poutporrit),
creditos AS (SELECT FT.id_titular, COALESCE(TP.pseudonimo, '') AS pseudonimo FROM ISRC_fonograma_titular_tb FT JOIN sel ON FT.id_fonograma = sel.id_fonograma LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = FT.id_pseudonimo
  UNION SELECT OT.id_titular, COALESCE(TP.pseudonimo, '') FROM ISRC_obra_titular_tb OT JOIN obras ON OT.id_obra = obras.id_obra LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = OT.id_pseudonimo)
SELECT P.*, T.*, CR.pseudonimo FROM creditos CR JOIN ISRC_titular_tb T ON T.id_titular = CR.id_titular JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa ORDER BY T.id_titular, CR.pseudonimo;
WITH sel AS (SELECT id_fonograma, id_obra, id_poutporrit FROM ISRC_fonograma_tb F WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999'),
obras AS (SELECT id_obra FROM sel WHERE id_obra > 0 UNION SELECT PO.id_obra FROM ISRC_poutporrit_obra_tb PO JOIN sel ON PO.id_poutporrit = sel.id_poutporrit)
SELECT O.*, G.nome, OT.*, P.*, T.*, C.cod_categoria, TP.pseudonimo FROM ISRC_obra_tb O JOIN obras ON obras.id_obra = O.id_obra LEFT JOIN ISRC_genero_tb G ON G.id_genero = O.id_genero
  JOIN ISRC_obra_titular_tb OT ON OT.id_obra = O.id_obra JOIN ISRC_titular_tb T ON T.id_titular = OT.id_titular JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa
  LEFT JOIN ISRC_categoria_tb C ON C.id_categoria = OT.id_categoria LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = OT.id_pseudonimo ORDER BY O.id_obra, OT.id_obra_titular;
SELECT E.* FROM ISRC_obra_elemento_tb E ORDER BY id_obra, id_elemento;
SELECT PP.*, PO.id_obra FROM ISRC_poutporrit_tb PP JOIN ISRC_poutporrit_obra_tb PO ON PO.id_poutporrit = PP.id_poutporrit
  WHERE PP.id_poutporrit IN (SELECT id_poutporrit FROM ISRC_fonograma_tb F WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999') ORDER BY PP.id_poutporrit, PO.id_poutporrit_obra;
SELECT C.*, TC.*, T.*, P.* FROM ISRC_coletivo_tb C JOIN ISRC_titular_coletivo_tb TC ON TC.id_coletivo = C.id_coletivo JOIN ISRC_titular_tb T ON T.id_titular = TC.id_titular JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa
  WHERE C.id_coletivo IN (SELECT FC.ID_COLETIVO FROM FONOGRAMA_COLETIVO FC JOIN ISRC_fonograma_tb F ON F.id_fonograma = FC.ID_FONOGRAMA WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999') ORDER BY C.id_coletivo, TC.id_titular_coletivo;
SELECT F.*, CO.nome, G.nome, PO.sigla, PU.sigla FROM ISRC_fonograma_tb F LEFT JOIN ISRC_coletivo_tb CO ON CO.id_coletivo = F.id_coletivo LEFT JOIN ISRC_genero_tb G ON G.id_genero = F.id_genero
  LEFT JOIN ISRC_pais_tb PO ON PO.id_pais = F.id_pais_origem LEFT JOIN ISRC_pais_tb PU ON PU.id_pais = F.id_pais_publicacao WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999' ORDER BY F.Cod_ISRC, F.id_fonograma;
SELECT FC.* FROM FONOGRAMA_COLETIVO FC JOIN ISRC_fonograma_tb F ON F.id_fonograma = FC.ID_FONOGRAMA WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999' ORDER BY F.Cod_ISRC, FC.ID_FONOGRAMA_COLETIVO;
SELECT FT.*, T.*, P.*, C.cod_categoria, TP.pseudonimo FROM ISRC_fonograma_tb F JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma = F.id_fonograma JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa
  LEFT JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria LEFT JOIN ISRC_titular_pseudonimo_tb TP ON TP.id_pseudonimo = FT.id_pseudonimo WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999' ORDER BY F.Cod_ISRC, FT.id_fonograma_titular;
SELECT FTI.*, T.id_titular, P.cod_kemo, I.nome FROM ISRC_fonograma_tb F JOIN ISRC_fonograma_titular_tb FT ON FT.id_fonograma = F.id_fonograma JOIN ISRC_categoria_tb C ON C.id_categoria = FT.id_categoria
  JOIN ISRC_fono_titular_instru_tb FTI ON FTI.id_fonograma_titular = FT.id_fonograma_titular JOIN ISRC_titular_tb T ON T.id_titular = FT.id_titular JOIN ISRC_pessoa_tb P ON P.id_pessoa = T.id_pessoa
  LEFT JOIN ISRC_instrumento_tb I ON I.id_instrumento = FTI.id_instrumento WHERE F.Cod_ISRC BETWEEN 'BRABC2500000' AND 'BRABC2599999' AND trim(C.cod_categoria) = 'MA' ORDER BY F.Cod_ISRC, FTI.id_fono_titular_instru;
SELECT E.* FROM ISRC_fonograma_elemento_tb E ORDER BY id_fonograma, id_elemento;
)SQL";

// Wall-clock ms of one sqlite3 run; its CPU ms in `cpu` (the machine may be shared).
double mesSqlite3(const QString& ferramenta, const QString& pasta, double* cpu)
{
    // Children's CPU time is read before the start. The export children measured earlier are
    // already in that total, so the difference after waitForFinished holds only this sqlite3 run.
    const double antes = cpuMs(RUSAGE_CHILDREN);
    const QString saida = QDir(pasta).filePath(QStringLiteral("sqlite3-saida.txt"));
    // The script goes in on standard input. .output sends every row of the selects into a file in
    // the folder, so the tool pays for writing its output much as the export does.
    const QString script = QStringLiteral(".output ") + saida + u'\n' + QString::fromUtf8(selects);
    QProcess processo;
    QElapsedTimer relogio;
    relogio.start();
    processo.start(ferramenta, {QStringLiteral("-batch"), QDir(pasta).filePath(QStringLiteral("isrc_db.mdb"))});
    processo.write(script.toUtf8());
    // Closing the write channel gives sqlite3 the end of its input, after which it exits; without
    // it, waitForFinished(-1) would wait indefinitely.
    processo.closeWriteChannel();
    if (!processo.waitForFinished(-1) || processo.exitCode() != 0)
        qFatal("sqlite3 failed: %s", processo.readAllStandardError().constData());
    // Wall time from start to exit, so sqlite3's own start-up and opening the file are included.
    const double ms = static_cast<double>(relogio.elapsed());
    *cpu = cpuMs(RUSAGE_CHILDREN) - antes;
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The child mode is checked before anything else, since mede starts this same binary as
    // --exporta FOLDER.
    if (argc > 2 && qstrcmp(argv[1], "--exporta") == 0)
        return exportaFilho(QString::fromLocal8Bit(argv[2]));
    // A data folder to look at or profile: --cria PASTA [phonograms].
    if (argc > 2 && qstrcmp(argv[1], "--cria") == 0) {
        // The folder is made absolute, so the path written into TUVRA.ini is absolute even when a
        // relative one is given. The default is 1,000 phonograms.
        criaPasta(QDir(QString::fromLocal8Bit(argv[2])).absolutePath(), argc > 3 ? std::atoi(argv[3]) : 1000);
        return 0;
    }
    // At least 1,000 phonograms, so the smaller registry has at least 100. A non-number reads as 0
    // through atoi and becomes 1,000.
    const int fonogramas = argc > 1 ? std::max(1000, std::atoi(argv[1])) : 10000;
    const QString ferramenta = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("/usr/bin/sqlite3");
    if (!QFileInfo(ferramenta).isExecutable())
        qFatal("sqlite3 not found at %s", qPrintable(ferramenta));

    // Both folders are removed, with their databases and outputs, when main returns.
    QTemporaryDir grande, pequeno;
    QTextStream out(stdout);
    QElapsedTimer relogio;
    relogio.start();
    criaPasta(grande.path(), fonogramas);
    // The smaller registry is a tenth of the larger; the memory ratio compares this pair.
    criaPasta(pequeno.path(), fonogramas / 10);
    out << "Registries of " << fonogramas << " and " << fonogramas / 10 << " phonograms built in "
        << relogio.elapsed() / 1000.0 << " s\n\n";
    out.flush();

    // The exports run one after the other, larger first, each in its own process. The sqlite3 run
    // then follows on the larger folder.
    const Medida g = mede(grande.path());
    const Medida p = mede(pequeno.path());
    double ferramentaCpu = 0;
    const double ferramentaMs = mesSqlite3(ferramenta, grande.path(), &ferramentaCpu);
    // Each ratio is program over tool, or larger over smaller peak, printed with two decimals. For
    // example, 1,800 ms against 1,200 ms prints 1.50.
    out << QStringLiteral("export of %1 phonograms: %2 ms, %3 detail records\n").arg(fonogramas).arg(g.ms).arg(g.linhas)
        << QStringLiteral("sqlite3, the same selects into a file: %1 ms\n").arg(ferramentaMs)
        << QStringLiteral("time ratio export / sqlite3: %1 (target at most 2)\n").arg(g.ms / ferramentaMs, 0, 'f', 2)
        << QStringLiteral("CPU time: export %1 ms, sqlite3 %2 ms, ratio %3\n\n")
               .arg(g.cpuMs)
               .arg(ferramentaCpu)
               .arg(g.cpuMs / ferramentaCpu, 0, 'f', 2)
        << QStringLiteral("peak memory at %1 phonograms: %2 kB\n").arg(fonogramas).arg(g.rssKb)
        << QStringLiteral("peak memory at %1 phonograms: %2 kB\n").arg(fonogramas / 10).arg(p.rssKb)
        << QStringLiteral("memory ratio: %1 (target at most 2)\n")
               .arg(static_cast<double>(g.rssKb) / static_cast<double>(p.rssKb), 0, 'f', 2);
    return 0;
}
