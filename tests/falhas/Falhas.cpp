// Kills each long run of tuvra-cli with SIGKILL at points drawn from a seed,
// spread over the run's own length, on a fresh copy of its data folder, and
// checks what a user would find afterwards. A run's uninterrupted result is
// taken first on the same copy; every check compares with it or with the
// folder as it was before the run.
//
//   tuvra-falhas --cli tuvra-cli [--pontos N] [--semente S] [--fonogramas N]
//                [--corridas nome,...] [--jet PASTA] [--trabalho PASTA]
//
// Ends with one line per run (kills, checks passed) and "N passed, M failed".
#include "BancoAntigo.h"

#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "maintenance/Compacta.h"
#include "core/Versao.h"
#include "store/PassosAtualizacao.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

namespace {

// One stream on stdout for every report line.
QTextStream saida(stdout);

// Defaults, kept unless main reads the option: `pontos` kills per run, `semente` seeds the delays,
// `fonogramas` sets the size of the demo registry, `jet` is the folder of the test Access files,
// and `trabalho` is the work folder.
struct Opcoes
{
    QString cli;
    int pontos = 5;
    quint32 semente = 1;
    int fonogramas = 20;
    QString jet;
    QString trabalho;
};
// Set once in main, before any run, and read by the helpers below.
Opcoes opcoes;

// ---- files and processes --------------------------------------------------

QByteArray conteudoArquivo(const QString& caminho)
{
    QFile f(caminho);
    // A missing or unreadable file reads as empty bytes, so it compares equal to an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray resumo(const QByteArray& bytes)
{
    // The first 16 hex digits of the SHA-256 hash. Maps and messages stay short, and two files
    // count as equal when these 64 bits match.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
}

// Copies a whole tree, hidden entries included. QFile::copy does not overwrite, so `para` must not
// already hold the files; executaCorrida removes the folder before each copy.
void copiaPasta(const QString& de, const QString& para)
{
    QDir().mkpath(para);
    QDirIterator it(de, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString origem = it.next();
        const QString destino = QDir(para).filePath(QDir(de).relativeFilePath(origem));
        if (it.fileInfo().isDir())
            QDir().mkpath(destino);
        else if (!QFile::copy(origem, destino))
            qFatal("cannot copy %s", qPrintable(origem));
    }
}

// Every file under `pasta` (relative path -> short hash of its bytes).
QMap<QString, QByteArray> arquivos(const QString& pasta)
{
    QMap<QString, QByteArray> mapa;
    // The keys are paths relative to `pasta`, so trees at different places compare equal when
    // their files and bytes match. QMap keeps the keys sorted, so keys() lists can be compared
    // directly.
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        mapa.insert(QDir(pasta).relativeFilePath(caminho), resumo(conteudoArquivo(caminho)));
    }
    return mapa;
}

// `status` is −1 for a killed run; `ms` is the wall time from start to reaping; `erros` holds only
// stderr.
struct Execucao
{
    int status = -1;
    bool morta = false;
    qint64 ms = 0;
    QString erros;
};

// Runs the tool; with `limiteMs` set, kills it with SIGKILL when still running then.
Execucao executa(const QStringList& argumentos, std::optional<int> limiteMs = std::nullopt)
{
    QProcess processo;
    // Separate channels keep stdout out of `erros`.
    processo.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer relogio;
    relogio.start();
    processo.start(opcoes.cli, argumentos);
    if (!processo.waitForStarted())
        qFatal("cannot start %s", qPrintable(opcoes.cli));
    Execucao e;
    // With no limit this wait is skipped, and the unbounded wait below runs the tool to its end.
    // With a limit, the tool is killed if it has not finished in time.
    if (limiteMs && !processo.waitForFinished(*limiteMs)) {
        processo.kill(); // SIGKILL
        e.morta = true;
    }
    // After a kill the process is still reaped, so it has stopped writing to the folder before the
    // checks read it.
    processo.waitForFinished(-1);
    e.ms = relogio.elapsed();
    // A killed process's exit code is not used; −1 marks it instead.
    e.status = e.morta ? -1 : processo.exitCode();
    e.erros = QString::fromUtf8(processo.readAllStandardError());
    return e;
}

// For setup steps that must succeed: any non-zero status stops the tool and prints stderr.
Execucao executaInteira(const QStringList& argumentos)
{
    const Execucao e = executa(argumentos);
    if (e.status != 0)
        qFatal("tuvra-cli %s failed (%d): %s", qPrintable(argumentos.join(u' ')), e.status, qPrintable(e.erros));
    return e;
}

// ---- database content -----------------------------------------------------

int proximaConexao = 0;

// Runs `f` on a connection of its own to `arquivo`, opened the way the
// program opens it (a journal left by a killed run is rolled back).
template<typename F>
auto comBanco(const QString& arquivo, F f)
{
    // Each call gets a new connection name, so a call made while another connection is still open
    // never reuses a registered name.
    const QString nome = QStringLiteral("falhas-%1").arg(++proximaConexao);
    // Closes the connection on every exit from this function, including when opening fails or `f`
    // throws.
    struct Fecha
    {
        QString nome;
        ~Fecha() { SqliteDatabase::close(nome); }
    } fecha{nome};
    QString erro;
    const QSqlDatabase db = SqliteDatabase::open(nome, arquivo, SqliteDatabase::Criacao::ArquivoDeveExistir, &erro);
    // An open failure becomes a DatabaseError, which executaCorrida reports as an unreadable
    // database for that kill point.
    if (!db.isOpen())
        throw DatabaseError(erro);
    // The result type is whatever `f` returns.
    return f(db);
}

bool ignorada(const QString& coluna)
{
    // Moments and user names of the run itself differ between two runs.
    const QString c = coluna.toLower();
    // Column names are compared in lowercase, so "DT_X", "dat_y" and "USUARIO" are all left out.
    return c.startsWith(QLatin1String("dt_")) || c.startsWith(QLatin1String("dat_")) || c == QLatin1String("usuario");
}

using Conteudo = QMap<QString, QStringList>;

// The tables' rows (the columns of the run's own moments and user left out),
// sorted, and the schema; `tabelas` empty means every table.
Conteudo conteudo(const QSqlDatabase& db, const QStringList& tabelas = {})
{
    Conteudo c;
    QStringList nomes = tabelas;
    QStringList esquema;
    // Ordered by type and then name, so the schema list is the same whenever the schema is. Tables
    // whose names begin with "sqlite_" are skipped as SQLite's own.
    QSqlQuery mestre = Sql::run(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (mestre.next()) {
        esquema << mestre.value(0).toString() + u' ' + mestre.value(1).toString() + u' ' + mestre.value(2).toString();
        if (tabelas.isEmpty() && mestre.value(0).toString() == QLatin1String("table") &&
            !mestre.value(1).toString().startsWith(QLatin1String("sqlite_")))
            nomes << mestre.value(1).toString();
    }
    // The schema is kept only when every table is read; with a chosen list, only those tables'
    // rows are compared.
    if (tabelas.isEmpty())
        c.insert(QStringLiteral("<esquema>"), esquema);
    for (const QString& tabela : nomes) {
        // The name is quoted, so any table name from sqlite_master can be selected.
        QSqlQuery q = Sql::run(db, QStringLiteral("SELECT * FROM \"%1\"").arg(tabela));
        QStringList linhas;
        while (q.next()) {
            QStringList valores;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i) {
                if (!ignorada(r.fieldName(i)))
                    valores << (q.isNull(i) ? QStringLiteral("<nulo>") : q.value(i).toString());
            }
            // Values are joined with the unit separator 0x1f, so values containing spaces or
            // commas cannot run into each other.
            linhas << valores.join(QChar(0x1f));
        }
        // Rows are sorted, so two files holding the same rows in a different stored order compare
        // equal.
        linhas.sort();
        c.insert(tabela, linhas);
    }
    return c;
}

Conteudo conteudoArquivoBanco(const QString& arquivo, const QStringList& tabelas = {})
{
    return comBanco(arquivo, [&](const QSqlDatabase& db) { return conteudo(db, tabelas); });
}

QString integridade(const QString& arquivo)
{
    return comBanco(arquivo, [](const QSqlDatabase& db) {
        // Callers treat any text other than "ok" as damage.
        return Sql::value(db, QStringLiteral("PRAGMA integrity_check")).toString();
    });
}

// Where two contents differ, for a message.
QString diferenca(const Conteudo& a, const Conteudo& b)
{
    // Returns the first key, in key order, whose rows differ or that `b` lacks. It then returns a
    // key only `b` has, and empty when the two contents are equal.
    for (auto it = a.cbegin(); it != a.cend(); ++it) {
        if (b.value(it.key()) != it.value())
            return it.key();
    }
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        if (!a.contains(it.key()))
            return it.key();
    }
    return {};
}

// ---- the runs ---------------------------------------------------------------

// One long run: how to lay its folder out, what to run, what must hold after a kill.
class Corrida
{
public:
    // executaCorrida calls these in order: prepara once, antes on the prepared folder, depois
    // after the uninterrupted run on a copy, then confere after each kill on a fresh copy. State
    // gathered in antes and depois is what confere compares with.
    virtual ~Corrida() = default;
    virtual QString nome() const = 0;
    // Lays out the run's folder at `pasta` (the folder every copy is made at).
    virtual void prepara(const QString& pasta) = 0;
    // Always called with the same working path, which is the path the folder was prepared at.
    virtual QStringList argumentos(const QString& pasta) const = 0;
    // Takes what the folder holds before the run (on the prepared folder) and
    // after an uninterrupted run (on a copy that ran to its end).
    virtual void antes(const QString& pasta) { (void)pasta; }
    // Called once, after the uninterrupted run, to record its result.
    virtual void depois(const QString& pasta) = 0;
    // The failed conditions after a kill (empty when all hold).
    virtual QStringList confere(const QString& pasta) = 0;
    // Empty unless the run cannot take place here (then the reason).
    virtual QString indisponivel() const { return {}; }
    // True when the uninterrupted run may end in a refusal (its result is then what a kill must match).
    virtual bool podeRecusar() const { return false; }
};

QString ini(const QString& pasta)
{
    // The configuration file every run is given with --ini.
    return QDir(pasta).filePath(QStringLiteral("TUVRA.ini"));
}

QString banco(const QString& pasta)
{
    // The database file inside a data folder.
    return QDir(pasta).filePath(QStringLiteral("isrc_db.mdb"));
}

// A demo registry in `pasta`, its configuration naming it.
void demo(const QString& pasta)
{
    // The demo registry has opcoes.fonogramas phonograms; a failure stops the tool.
    executaInteira({QStringLiteral("demo"), QStringLiteral("--dir"), pasta, QStringLiteral("--phonograms"),
                    QString::number(opcoes.fonogramas)});
}

void sql(const QString& arquivo, const QStringList& comandos)
{
    // Runs the commands in order on one connection.
    comBanco(arquivo, [&](const QSqlDatabase& db) {
        for (const QString& comando : comandos)
            Sql::run(db, comando);
        return 0;
    });
}

// Every phonogram's holders with their shares, by phonogram.
QMap<QString, QStringList> participacoes(const QString& arquivo)
{
    // One list per phonogram, with entries "fonograma_titular:titular=pct" in id order, so any
    // single share that changes shows as a differing list.
    return comBanco(arquivo, [](const QSqlDatabase& db) {
        QMap<QString, QStringList> m;
        QSqlQuery q = Sql::run(db, QStringLiteral("SELECT id_fonograma, id_fonograma_titular, id_titular, "
                                                  "pct_participacao FROM ISRC_fonograma_titular_tb "
                                                  "ORDER BY id_fonograma, id_fonograma_titular"));
        while (q.next())
            m[q.value(0).toString()] << q.value(1).toString() + u':' + q.value(2).toString() + u'=' +
                                            q.value(3).toString();
        return m;
    });
}

class Percentual final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("percentual"); }
    void prepara(const QString& pasta) override
    {
        demo(pasta);
        // Shares left wrong, so the run has a phonogram to correct at every point.
        sql(banco(pasta), {QStringLiteral("UPDATE ISRC_fonograma_titular_tb SET pct_participacao = 1")});
    }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("percentual"), QStringLiteral("--ini"), ini(pasta)};
    }
    void antes(const QString& pasta) override { m_antes = participacoes(banco(pasta)); }
    void depois(const QString& pasta) override
    {
        m_depois = participacoes(banco(pasta));
        // A run that changed nothing would let every kill check pass, so this stops the tool.
        if (m_depois == m_antes)
            qFatal("percentual changed nothing");
    }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        if (const QString r = integridade(banco(pasta)); r != QLatin1String("ok"))
            falhas << QStringLiteral("integrity_check: ") + r;
        const auto agora = participacoes(banco(pasta));
        // Each phonogram must be wholly as before or wholly as after the run; any mix is reported
        // as half done.
        for (auto it = m_antes.cbegin(); it != m_antes.cend(); ++it) {
            const QStringList linhas = agora.value(it.key());
            if (linhas != it.value() && linhas != m_depois.value(it.key()))
                falhas << QStringLiteral("fonograma %1 com participações pela metade").arg(it.key());
        }
        // A further run on the killed folder must succeed and reach the same shares as the
        // uninterrupted run.
        const Execucao seguinte = executa(argumentos(pasta));
        if (seguinte.status != 0)
            falhas << QStringLiteral("a execução seguinte falhou: ") + seguinte.erros;
        else if (participacoes(banco(pasta)) != m_depois)
            falhas << QStringLiteral("a execução seguinte chegou a outras participações");
        return falhas;
    }

private:
    QMap<QString, QStringList> m_antes, m_depois;
};

class Exportacao final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("export"); }
    void prepara(const QString& pasta) override
    {
        demo(pasta);
        QDir(pasta).mkpath(QStringLiteral("saida"));
        // The lowest and highest ISRC make the interval cover every phonogram in the demo
        // registry.
        comBanco(banco(pasta), [this](const QSqlDatabase& db) {
            m_primeiro = Sql::value(db, QStringLiteral("SELECT min(Cod_ISRC) FROM ISRC_fonograma_tb")).toString();
            m_ultimo = Sql::value(db, QStringLiteral("SELECT max(Cod_ISRC) FROM ISRC_fonograma_tb")).toString();
            return 0;
        });
    }
    QStringList argumentos(const QString& pasta) const override
    {
        // The fixed date keeps the uninterrupted file and any file published after a kill
        // comparable byte for byte.
        return {QStringLiteral("export"),     QStringLiteral("--ini"),  ini(pasta),
                QStringLiteral("--interval"), m_primeiro,               m_ultimo,
                QStringLiteral("--dir"),      QDir(pasta).filePath(QStringLiteral("saida")),
                QStringLiteral("--date"),     QStringLiteral("2026-02-14")};
    }
    void antes(const QString& pasta) override
    {
        m_contadorAntes = contador(pasta);
        m_historicoAntes = historico(pasta).size();
    }
    void depois(const QString& pasta) override
    {
        // Hashes of the files the uninterrupted run wrote, by name; a run that wrote none stops
        // the tool.
        m_publicados = arquivos(QDir(pasta).filePath(QStringLiteral("saida")));
        if (m_publicados.isEmpty())
            qFatal("export wrote nothing");
    }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        const QString dir = QDir(pasta).filePath(QStringLiteral("saida"));
        const auto achados = arquivos(dir);
        bool publicou = false;
        for (auto it = achados.cbegin(); it != achados.cend(); ++it) {
            if (it.key().startsWith(u'.'))
                continue; // a temporary name
            // A name that the uninterrupted run did not write gives an empty hash, so it is
            // reported too.
            if (m_publicados.value(it.key()) != it.value())
                falhas << QStringLiteral("%1 sob o nome final sem estar completo").arg(it.key());
            if (!it.key().contains(u'_'))
                publicou = true;
        }
        const QStringList linhas = historico(pasta);
        // Every history row this run added must name a file that exists.
        for (int i = m_historicoAntes; i < linhas.size(); ++i) {
            if (!QFileInfo::exists(linhas.at(i)))
                falhas << QStringLiteral("histórico sem o arquivo: ") + linhas.at(i);
        }
        const int c = contador(pasta);
        // The counter may grow by at most one, and by exactly one when a file without "_" in its
        // name is present. For example, from 0: a value of 1 passes, 2 fails, and 0 with such a
        // file fails.
        if (c > m_contadorAntes + 1 || (publicou && c != m_contadorAntes + 1))
            falhas << QStringLiteral("contador de arquivos em %1 (antes %2)").arg(c).arg(m_contadorAntes);
        return falhas;
    }

private:
    static int contador(const QString& pasta)
    {
        return comBanco(banco(pasta), [](const QSqlDatabase& db) {
            // The highest sequence number for 'ArqExportacao', or 0 when that object has no row
            // yet.
            return Sql::value(db, QStringLiteral("SELECT coalesce(max(sequencial), 0) FROM ISRC_sq_objeto_tb "
                                                 "WHERE nome_objeto = 'ArqExportacao'"))
                .toInt();
        });
    }
    static QStringList historico(const QString& pasta)
    {
        return comBanco(banco(pasta), [](const QSqlDatabase& db) {
            QStringList l;
            // Read in id order, so the rows from index m_historicoAntes onwards are the ones this
            // run added.
            QSqlQuery q = Sql::run(
                db, QStringLiteral("SELECT nom_arquivo FROM isrc_controle_exportacao_tb ORDER BY id_exportacao"));
            while (q.next())
                l << q.value(0).toString();
            return l;
        });
    }

    QString m_primeiro, m_ultimo;
    int m_contadorAntes = 0;
    int m_historicoAntes = 0;
    QMap<QString, QByteArray> m_publicados;
};

class Atualizacao final : public Corrida
{
public:
    explicit Atualizacao(QString desde) : m_desde(std::move(desde)) {}
    // The name carries the start version, so --corridas upgrade selects both upgrade runs.
    QString nome() const override { return QStringLiteral("upgrade-") + m_desde; }
    void prepara(const QString& pasta) override
    {
        // The database as it stands at each step boundary, from a chain run here.
        BancoAntigo antigo;
        // A new BancoAntigo is used as it is for 1.3.0; any other start is first advanced to
        // m_desde.
        if (m_desde != QLatin1String("1.3.0") && !antigo.avancaAte(m_desde).sucesso())
            qFatal("cannot build a database at %s", qPrintable(m_desde));
        bool chegou = false;
        // Walks the steps in order and skips those before the step from m_desde. It records the
        // database before that step and after each step from there on, keyed by version.
        for (const PassoAtualizacao& passo : passosAtualizacao()) {
            chegou = chegou || passo.de == m_desde;
            if (!chegou)
                continue;
            if (m_fronteiras.isEmpty())
                m_fronteiras.insert(passo.de, conteudo(antigo.db()));
            if (!antigo.avancaAte(passo.para).sucesso())
                qFatal("step %s failed", qPrintable(passo.para));
            m_fronteiras.insert(passo.para, conteudo(antigo.db()));
        }
        // After the last step the tables are aligned and indexed in one
        // transaction, and synchronized with the lookup database in another:
        // the state between the two is the upgrade without a lookup database.
        {
            ContextoAtualizacao semLookup = antigo.contexto();
            semLookup.lookup = {};
            TDmValidaVersao(semLookup).AtualizaBase(Versao::sistema());
        }
        // Recorded as one more boundary, under a key that is compared like any version.
        m_fronteiras.insert(QStringLiteral("sem sincronizar"), conteudo(antigo.db()));
        antigo.fechaConexoes();
        QDir().mkpath(pasta);
        // A second chain, built only up to m_desde, gives the files the run starts from. They are
        // copied into `pasta`, and the ini's DATABASEDIR points there with a trailing slash.
        BancoAntigo inicio;
        if (m_desde != QLatin1String("1.3.0"))
            inicio.avancaAte(m_desde);
        inicio.fechaConexoes();
        for (const QString& arquivo : QDir(inicio.pasta()).entryList(QDir::Files))
            QFile::copy(inicio.pasta() + arquivo, QDir(pasta).filePath(arquivo));
        IniFile(ini(pasta)).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), pasta + u'/');
    }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("upgrade"), QStringLiteral("--ini"), ini(pasta)};
    }
    void depois(const QString& pasta) override { m_final = conteudoArquivoBanco(banco(pasta)); }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        const Conteudo agora = conteudoArquivoBanco(banco(pasta));
        // After a kill, the whole database must equal the final state or one recorded boundary;
        // anything else means a step was partly applied.
        bool fronteira = agora == m_final;
        for (auto it = m_fronteiras.cbegin(); !fronteira && it != m_fronteiras.cend(); ++it)
            fronteira = agora == it.value();
        if (!fronteira) {
            // lastKey is the greatest key as a string. "sem sincronizar" sorts after version keys
            // that begin with a digit, such as "1.3.0", so the message compares with that state.
            falhas << QStringLiteral("banco fora de uma fronteira de etapa (difere da versão %1 em %2)")
                          .arg(m_fronteiras.lastKey(), diferenca(agora, m_fronteiras.last()));
        }
        // A further upgrade on the killed folder must succeed and reach the same final database.
        const Execucao seguinte = executa(argumentos(pasta));
        if (seguinte.status != 0)
            falhas << QStringLiteral("upgrade seguinte falhou: ") + seguinte.erros;
        else if (const Conteudo fim = conteudoArquivoBanco(banco(pasta)); fim != m_final)
            falhas << QStringLiteral("upgrade seguinte chegou a outro banco (difere em %1)")
                          .arg(diferenca(fim, m_final));
        return falhas;
    }

private:
    QString m_desde;
    QMap<QString, Conteudo> m_fronteiras;
    Conteudo m_final;
};

class ImportacaoMdb final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("import-mdb"); }
    QString indisponivel() const override
    {
        // The run is skipped when the test Access file is not in the --jet folder.
        return QFileInfo::exists(original())
                   ? QString()
                   : QStringLiteral("sem os arquivos do Access de teste (%1)").arg(opcoes.jet);
    }
    void prepara(const QString& pasta) override
    {
        QDir().mkpath(pasta);
        // The tool works on a copy, and the hash of the original is kept so confere can tell
        // whether the copy changed.
        QFile::copy(original(), QDir(pasta).filePath(QStringLiteral("origem.mdb")));
        QFile::setPermissions(QDir(pasta).filePath(QStringLiteral("origem.mdb")),
                              QFile::ReadOwner | QFile::WriteOwner);
        m_bytesOriginal = resumo(conteudoArquivo(original()));
    }
    // The shared Access files are not databases of the program: the import
    // copies their tables, then refuses them, and must leave no folder.
    bool podeRecusar() const override { return true; }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("import-mdb"), QStringLiteral("--dir"), QDir(pasta).filePath(QStringLiteral("novo")),
                QDir(pasta).filePath(QStringLiteral("origem.mdb"))};
    }
    void depois(const QString& pasta) override
    {
        const QString novo = QDir(pasta).filePath(QStringLiteral("novo"));
        m_existe = QFileInfo::exists(novo);
        if (m_existe) {
            m_arquivos = arquivos(novo).keys();
            m_conteudo = conteudoArquivoBanco(banco(novo));
        }
    }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        if (resumo(conteudoArquivo(QDir(pasta).filePath(QStringLiteral("origem.mdb")))) != m_bytesOriginal)
            falhas << QStringLiteral("o .mdb original mudou");
        const QString novo = QDir(pasta).filePath(QStringLiteral("novo"));
        // No new folder after a kill passes, since nothing was left half made.
        if (!QFileInfo::exists(novo))
            return falhas;
        // A folder that exists must have the same files and database as after the uninterrupted
        // run. If that run left no folder, any folder is reported as incomplete.
        if (!m_existe || arquivos(novo).keys() != m_arquivos)
            falhas << QStringLiteral("pasta nova incompleta: ") + arquivos(novo).keys().join(u' ');
        else if (conteudoArquivoBanco(banco(novo)) != m_conteudo)
            falhas << QStringLiteral("banco importado incompleto");
        return falhas;
    }

private:
    bool m_existe = false;
    static QString original() { return QDir(opcoes.jet).filePath(QStringLiteral("DateTestDatabase.mdb")); }

    QByteArray m_bytesOriginal;
    QStringList m_arquivos;
    Conteudo m_conteudo;
};

// The entry of a backup archive, or empty when it is not a complete one.
QByteArray entradaBackup(const QString& arquivo)
{
    QTemporaryFile destino;
    if (!destino.open())
        qFatal("no temporary file");
    QString erro;
    if (!TCompacta::extraiEntrada(arquivo, QStringLiteral("isrc_db.mdb"), destino, &erro))
        return {};
    // Flushes before seeking back, so readAll sees every byte that was written.
    destino.flush();
    destino.seek(0);
    return destino.readAll();
}

// Rows that make the live database differ from a backup taken before.
const QStringList alteracoes = {
    QStringLiteral("UPDATE ISRC_pessoa_tb SET nome_razao = nome_razao || ' (ALTERADO)'"),
    QStringLiteral("DELETE FROM ISRC_fono_titular_instru_tb WHERE id_fono_titular_instru % 3 = 0"),
};

class Restauracao final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("restore"); }
    void prepara(const QString& pasta) override
    {
        demo(pasta);
        executaInteira({QStringLiteral("backup"), QStringLiteral("--ini"), ini(pasta),
                        QDir(pasta).filePath(QStringLiteral("copia.bak"))});
        // The backup is taken before the changes, so a restore must change the live file.
        sql(banco(pasta), alteracoes);
    }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("restore"), QStringLiteral("--ini"), ini(pasta),
                QDir(pasta).filePath(QStringLiteral("copia.bak"))};
    }
    void antes(const QString& pasta) override
    {
        m_antes = conteudoArquivo(banco(pasta));
        m_copia = entradaBackup(QDir(pasta).filePath(QStringLiteral("copia.bak")));
        // Hidden files are listed too, so a work file the restore leaves beside the database is
        // caught.
        m_arquivos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    }
    void depois(const QString& pasta) override
    {
        // The restored file must equal the archived entry byte for byte.
        if (conteudoArquivo(banco(pasta)) != m_copia)
            qFatal("restore did not put the backup in place");
    }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        const QByteArray agora = conteudoArquivo(banco(pasta));
        // After a kill, the database file must be untouched or fully restored, and the folder must
        // hold the same file names as before.
        if (agora != m_antes && agora != m_copia)
            falhas << QStringLiteral("banco diferente do anterior e da cópia");
        const QStringList presentes = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
        if (presentes != m_arquivos)
            falhas << QStringLiteral("arquivos deixados na pasta: ") + presentes.join(u' ');
        return falhas;
    }

private:
    QByteArray m_antes, m_copia;
    QStringList m_arquivos;
};

class Copia final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("backup"); }
    void prepara(const QString& pasta) override
    {
        demo(pasta);
        // A first archive already exists, and the data then changes, so the run with --overwrite
        // must produce a different archive.
        executaInteira({QStringLiteral("backup"), QStringLiteral("--ini"), ini(pasta), destino(pasta)});
        sql(banco(pasta), alteracoes);
    }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("backup"), QStringLiteral("--ini"), ini(pasta), QStringLiteral("--overwrite"),
                destino(pasta)};
    }
    void antes(const QString& pasta) override
    {
        m_anterior = conteudoArquivo(destino(pasta));
        m_vivo = conteudoArquivoBanco(banco(pasta));
    }
    void depois(const QString& pasta) override
    {
        // The finished run's archive must pass the same checks as one found after a kill, and must
        // differ from the earlier archive.
        if (!confere(pasta).isEmpty() || conteudoArquivo(destino(pasta)) == m_anterior)
            qFatal("backup did not write a new archive");
    }
    QStringList confere(const QString& pasta) override
    {
        const QByteArray agora = conteudoArquivo(destino(pasta));
        // An archive still equal to the earlier one means the run never replaced it, and that
        // passes.
        if (agora == m_anterior)
            return {};
        const QByteArray entrada = entradaBackup(destino(pasta));
        if (entrada.isEmpty())
            return {QStringLiteral("arquivo incompleto sob o nome final")};
        // The entry is written to a file, because comBanco opens databases by path. It must pass
        // the integrity check and hold the live database's rows.
        QTemporaryDir dir;
        const QString extraido = dir.filePath(QStringLiteral("isrc_db.mdb"));
        QFile f(extraido);
        if (!f.open(QIODevice::WriteOnly) || f.write(entrada) != entrada.size())
            qFatal("cannot write %s", qPrintable(extraido));
        f.close();
        if (integridade(extraido) != QLatin1String("ok") || conteudoArquivoBanco(extraido) != m_vivo)
            return {QStringLiteral("cópia com outro conteúdo que o do banco")};
        return {};
    }

private:
    static QString destino(const QString& pasta) { return QDir(pasta).filePath(QStringLiteral("copia.bak")); }

    QByteArray m_anterior;
    Conteudo m_vivo;
};

class SincronizacaoInstrumentos final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("sincroniza-instrumentos"); }
    void prepara(const QString& pasta) override
    {
        demo(pasta);
        // Work for every part of the run: a repeated name played by musicians,
        // an instrument in the wrong group, one the master list does not have.
        sql(banco(pasta),
            {QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome, is_deleted) "
                            "SELECT 90000 + id_instrumento, id_grupo_instrumento, nome, 0 FROM ISRC_instrumento_tb "
                            "WHERE id_instrumento IN (SELECT DISTINCT id_instrumento FROM ISRC_fono_titular_instru_tb)"),
             QStringLiteral("UPDATE ISRC_fono_titular_instru_tb SET id_instrumento = 90000 + id_instrumento "
                            "WHERE id_fono_titular_instru % 2 = 0"),
             QStringLiteral("UPDATE ISRC_instrumento_tb SET id_grupo_instrumento = (SELECT max(id_grupo_instrumento) "
                            "FROM ISRC_grupo_instrumento_tb) WHERE id_instrumento = (SELECT min(id_instrumento) "
                            "FROM ISRC_instrumento_tb)"),
             QStringLiteral("INSERT INTO ISRC_instrumento_tb (id_instrumento, id_grupo_instrumento, nome, is_deleted) "
                            "SELECT 99999, min(id_grupo_instrumento), 'INSTRUMENTO FORA DA LISTA', 0 "
                            "FROM ISRC_grupo_instrumento_tb")});
    }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("sincroniza-instrumentos"), QStringLiteral("--ini"), ini(pasta)};
    }
    void antes(const QString& pasta) override { m_antes = conteudoArquivoBanco(banco(pasta), tabelas); }
    void depois(const QString& pasta) override
    {
        m_depois = conteudoArquivoBanco(banco(pasta), tabelas);
        if (m_depois == m_antes)
            qFatal("the synchronization changed nothing");
    }
    QStringList confere(const QString& pasta) override
    {
        const Conteudo agora = conteudoArquivoBanco(banco(pasta), tabelas);
        // Only the four tables the synchronization touches are compared; each must be wholly
        // before or wholly after.
        if (agora != m_antes && agora != m_depois)
            return {QStringLiteral("tabelas nem como antes nem como depois (%1)").arg(diferenca(agora, m_depois))};
        return {};
    }

private:
    const QStringList tabelas = {QStringLiteral("ISRC_grupo_instrumento_tb"), QStringLiteral("ISRC_instrumento_tb"),
                                 QStringLiteral("ISRC_fono_titular_instru_tb"),
                                 QStringLiteral("ISRC_fonograma_titular_tb")};
    Conteudo m_antes, m_depois;
};

class Demonstracao final : public Corrida
{
public:
    QString nome() const override { return QStringLiteral("demo"); }
    void prepara(const QString& pasta) override { QDir().mkpath(pasta); }
    QStringList argumentos(const QString& pasta) const override
    {
        return {QStringLiteral("demo"), QStringLiteral("--dir"), QDir(pasta).filePath(QStringLiteral("novo")),
                QStringLiteral("--phonograms"), QString::number(opcoes.fonogramas)};
    }
    void depois(const QString& pasta) override
    {
        const QString novo = QDir(pasta).filePath(QStringLiteral("novo"));
        m_arquivos = arquivos(novo).keys();
        m_conteudo = conteudoArquivoBanco(banco(novo));
    }
    QStringList confere(const QString& pasta) override
    {
        QStringList falhas;
        // Hidden work folders beside it are no data folder.
        const QStringList entradas = QDir(pasta).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        // The parent must be empty or hold only "novo"; anything else was left by the killed run.
        if (!entradas.isEmpty() && entradas != QStringList{QStringLiteral("novo")})
            falhas << QStringLiteral("sobras ao lado da pasta: ") + entradas.join(u' ');
        const QString novo = QDir(pasta).filePath(QStringLiteral("novo"));
        if (!QFileInfo::exists(novo))
            return falhas;
        // An existing folder must have the same files and registry as after the uninterrupted run.
        if (arquivos(novo).keys() != m_arquivos)
            falhas << QStringLiteral("pasta incompleta: ") + arquivos(novo).keys().join(u' ');
        else if (conteudoArquivoBanco(banco(novo)) != m_conteudo)
            falhas << QStringLiteral("registro incompleto");
        return falhas;
    }

private:
    QStringList m_arquivos;
    Conteudo m_conteudo;
};

struct Placar
{
    // `mortes` counts runs killed by the signal and `terminadas` runs that ended first; each kill
    // point adds one `conferencias`, and `falhas` counts points with any failed condition.
    int mortes = 0;
    int terminadas = 0;
    int conferencias = 0;
    int falhas = 0;
};

Placar executaCorrida(Corrida& corrida, QRandomGenerator& sorteio)
{
    Placar placar;
    const QString base = QDir(opcoes.trabalho).filePath(corrida.nome());
    const QString pasta = base + QStringLiteral("/pasta");
    const QString modelo = base + QStringLiteral("/modelo");
    // The run works in base/pasta, and base/modelo keeps the prepared state. The arguments and the
    // ini name the folder's path, so every copy is made back at `pasta`.
    QDir(base).removeRecursively();
    corrida.prepara(pasta);
    corrida.antes(pasta);
    QDir().rename(pasta, modelo);

    // The run's own length, from an uninterrupted run on a copy.
    copiaPasta(modelo, pasta);
    const Execucao inteira =
        corrida.podeRecusar() ? executa(corrida.argumentos(pasta)) : executaInteira(corrida.argumentos(pasta));
    corrida.depois(pasta);
    QDir(pasta).removeRecursively();

    for (int ponto = 0; ponto < opcoes.pontos; ++ponto) {
        // The delay is drawn from 0 to the run's length inclusive; for a run of 800 ms,
        // bounded(801) gives 0 to 800.
        const int atraso = static_cast<int>(sorteio.bounded(static_cast<quint32>(inteira.ms) + 1));
        copiaPasta(modelo, pasta);
        const Execucao e = executa(corrida.argumentos(pasta), atraso);
        // A run that ends before its delay is counted as terminated, and is still checked.
        e.morta ? ++placar.mortes : ++placar.terminadas;
        QStringList falhas;
        try {
            falhas = corrida.confere(pasta);
        } catch (const DatabaseError& erro) {
            falhas << QStringLiteral("banco ilegível: ") + erro.text();
        }
        ++placar.conferencias;
        if (!falhas.isEmpty()) {
            ++placar.falhas;
            const QString guardada = base + QStringLiteral("/falha-%1").arg(ponto + 1);
            // A failed folder is kept as falha-N, with N counted from 1, so the removal below then
            // finds nothing at `pasta`.
            QDir().rename(pasta, guardada);
            saida << "FALHA " << corrida.nome() << " morta em " << atraso << " ms de " << inteira.ms
                  << " ms (pasta em " << guardada << "):\n  " << falhas.join(QStringLiteral("\n  ")) << Qt::endl;
        }
        QDir(pasta).removeRecursively();
    }
    QDir(modelo).removeRecursively();
    saida << corrida.nome() << ": " << inteira.ms << " ms por execução, " << placar.mortes << " mortas, "
          << placar.terminadas << " terminadas antes do sinal, " << placar.conferencias - placar.falhas << " de "
          << placar.conferencias << " conferências passaram" << Qt::endl;
    return placar;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Mata as execuções longas do tuvra-cli e confere o que fica."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("cli"), QStringLiteral("O tuvra-cli."), QStringLiteral("ARQUIVO")},
        {QStringLiteral("pontos"), QStringLiteral("Mortes por execução (padrão 5)."), QStringLiteral("N")},
        {QStringLiteral("semente"), QStringLiteral("Semente dos atrasos (padrão 1)."), QStringLiteral("S")},
        {QStringLiteral("fonogramas"), QStringLiteral("Fonogramas do registro de demonstração (padrão 20)."),
         QStringLiteral("N")},
        {QStringLiteral("corridas"), QStringLiteral("Só estas execuções, separadas por vírgula."),
         QStringLiteral("NOMES")},
        {QStringLiteral("jet"), QStringLiteral("Pasta dos arquivos do Access de teste."), QStringLiteral("PASTA")},
        {QStringLiteral("trabalho"), QStringLiteral("Pasta de trabalho (padrão: uma temporária)."),
         QStringLiteral("PASTA")},
    });
    parser.process(app);
    // The path is made absolute; a --cli that is not executable ends with status 2 before any run.
    opcoes.cli = QFileInfo(parser.value(QStringLiteral("cli"))).absoluteFilePath();
    if (!QFileInfo(opcoes.cli).isExecutable()) {
        saida << "Informe o tuvra-cli (--cli)." << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("pontos")))
        opcoes.pontos = parser.value(QStringLiteral("pontos")).toInt();
    if (parser.isSet(QStringLiteral("semente")))
        opcoes.semente = parser.value(QStringLiteral("semente")).toUInt();
    if (parser.isSet(QStringLiteral("fonogramas")))
        opcoes.fonogramas = parser.value(QStringLiteral("fonogramas")).toInt();
    opcoes.jet = parser.value(QStringLiteral("jet"));
    // Lives until main returns, so the default work folder lasts through every run.
    QTemporaryDir temporaria;
    opcoes.trabalho = parser.isSet(QStringLiteral("trabalho"))
                          ? QFileInfo(parser.value(QStringLiteral("trabalho"))).absoluteFilePath()
                          : temporaria.path();
    // The runs must not find the user's own configuration, and what a killed
    // run leaves in the temporary folder stays in the work folder.
    qputenv("TUVRA_INI", QFile::encodeName(QDir(opcoes.trabalho).filePath(QStringLiteral("nenhum.ini"))));
    // TMPDIR points inside the work folder.
    const QString tmp = QDir(opcoes.trabalho).filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    qputenv("TMPDIR", QFile::encodeName(tmp));

    std::vector<std::unique_ptr<Corrida>> corridas;
    corridas.push_back(std::make_unique<Percentual>());
    corridas.push_back(std::make_unique<Exportacao>());
    corridas.push_back(std::make_unique<Atualizacao>(QStringLiteral("1.3.0")));
    // The second upgrade starts at the step in the middle of the list; with 6 steps, that is index
    // 3.
    corridas.push_back(std::make_unique<Atualizacao>(passosAtualizacao().at(passosAtualizacao().size() / 2).de));
    corridas.push_back(std::make_unique<ImportacaoMdb>());
    corridas.push_back(std::make_unique<Restauracao>());
    corridas.push_back(std::make_unique<Copia>());
    corridas.push_back(std::make_unique<SincronizacaoInstrumentos>());
    corridas.push_back(std::make_unique<Demonstracao>());

    // Names are matched by prefix, so "upgrade" selects both upgrade runs.
    const QStringList escolhidas =
        parser.value(QStringLiteral("corridas")).split(u',', Qt::SkipEmptyParts);
    // One generator serves every run in order, so the same seed and selection give the same
    // delays.
    QRandomGenerator sorteio(opcoes.semente);
    Placar total;
    for (const auto& corrida : corridas) {
        if (!escolhidas.isEmpty() &&
            !std::any_of(escolhidas.cbegin(), escolhidas.cend(),
                         [&](const QString& e) { return corrida->nome().startsWith(e); }))
            continue;
        if (const QString motivo = corrida->indisponivel(); !motivo.isEmpty()) {
            saida << corrida->nome() << ": pulada, " << motivo << Qt::endl;
            continue;
        }
        const Placar p = executaCorrida(*corrida, sorteio);
        total.mortes += p.mortes;
        total.conferencias += p.conferencias;
        total.falhas += p.falhas;
    }
    saida << "Total: " << total.mortes << " mortes, " << total.conferencias << " conferências" << Qt::endl;
    saida << total.conferencias - total.falhas << " passed, " << total.falhas << " failed" << Qt::endl;
    // The exit status is 1 when any check failed at any point.
    return total.falhas == 0 ? 0 : 1;
}
