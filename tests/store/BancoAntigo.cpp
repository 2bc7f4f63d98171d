/*
 * Builds a throwaway data folder for the upgrade tests. It copies the lookup and history databases
 * into a temporary directory and writes the INI entry that names the folder. It then creates the
 * main database from the 1.3.0 script and seeds one producer with its holder, parameter row and
 * counters. Every connection is registered under a prefix unique to the instance, so several
 * folders can be open at once. The lookup and history connections open on first use and are reused
 * after that, and fechaConexoes, also run by the destructor, drops all three.
 */
#include "BancoAntigo.h"

#include "core/IniFile.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "store/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <atomic>
#include <stdexcept>

namespace {

// Shared by every instance and atomic, so constructors running at the same time still draw
// distinct numbers: the first folder's connections are "banco-antigo-1-main" and so on, the
// second's "banco-antigo-2-main".
std::atomic<int> proximaPasta{0};

QString copiaEditavel(const QString& origem, const QString& destino)
{
    // QFile::copy refuses to overwrite an existing file. A failed copy throws at once, since the
    // folder is useless without the file.
    if (!QFile::copy(origem, destino))
        throw std::runtime_error("cannot copy " + origem.toStdString());
    // Files copied out of Qt resources come out read-only, so owner read/write is restored or
    // SQLite could not write to the copy.
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

QSqlDatabase abre(const QString& nome, const QString& arquivo, SqliteDatabase::Criacao criacao)
{
    QString erro;
    QSqlDatabase db = SqliteDatabase::open(nome, arquivo, criacao, &erro);
    // Throws with the open error's text, so a broken database fails the test here rather than at a
    // later query.
    if (!db.isOpen())
        throw std::runtime_error(erro.toStdString());
    return db;
}

} // namespace

// m_dir is declared before m_prefixo, so the temporary folder exists before anything uses pasta().
// The pre-increment makes the first prefix number 1.
BancoAntigo::BancoAntigo(Texto texto) : m_prefixo(QStringLiteral("banco-antigo-%1-").arg(++proximaPasta))
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
    // An unset or empty variable falls back to the lookup built into the resources; a set one
    // points at a freshly generated lookup file.
    const QString lookupGerado = qEnvironmentVariable("TUVRA_LOOKUP_DB");
    copiaEditavel(lookupGerado.isEmpty() ? QStringLiteral(":/tuvra/isrc_db_lookup.mdb") : lookupGerado,
                  pasta() + QStringLiteral("isrc_db_lookup.mdb"));
    copiaEditavel(QStringLiteral(":/tuvra/historico.kemo"), pasta() + QStringLiteral("historico.kemo"));
    // The folder's path is recorded in TUVRA.ini so the program's own open path, reading that
    // file, lands in this folder.
    IniFile(arquivoIni()).setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"), pasta());

    // The main file does not exist yet, so this connection must be allowed to create it.
    m_db = abre(m_prefixo + QStringLiteral("main"), arquivoBanco(), SqliteDatabase::Criacao::CriarSeAusente);
    criaEsquema130(m_db, texto);
    Sql::run(m_db, QStringLiteral("INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, "
                                  "tp_cpf, is_produtor_fono, dt_inclusao, usuario) VALUES (1, 1, 'SELO ANTIGO LTDA', "
                                  "'J', '11222333000181', 0, 1, '2004-03-01 10:00:00', 'ANA')"));
    Sql::run(m_db, QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, is_nacional, dt_inclusao, "
                                  "usuario) VALUES (1, 1, -1, '2004-03-01 10:00:00', 'ANA')"));
    Sql::run(m_db, QStringLiteral("INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico, sgl_IFPI, "
                                  "ano_base, seq_ISRC, id_pais, dt_inclusao, usuario) VALUES (1, 1, 'X1Z', 2004, 0, "
                                  "NULL, '2004-03-01 10:00:00', 'ANA')"));
    // Each counter stands at the id already used by the rows above, so the next draw gives 2 and
    // cannot collide with the seeded rows.
    Sql::run(m_db, QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) VALUES "
                                  "('id_pessoa', 1), ('cod_pessoa', 1), ('id_titular', 1), ('id_parametro', 1)"));
}

BancoAntigo::~BancoAntigo()
{
    fechaConexoes();
}

void BancoAntigo::fechaConexoes()
{
    // The member's handle is released before closing, so no copy held here keeps the main
    // connection in use while it is removed.
    m_db = QSqlDatabase();
    for (const char* nome : {"main", "lookup", "historico"})
        SqliteDatabase::close(m_prefixo + QString::fromLatin1(nome));
}

QSqlDatabase BancoAntigo::lookup()
{
    const QString nome = m_prefixo + QStringLiteral("lookup");
    // A connection already registered under this folder's name is reused, so repeated calls share
    // one connection.
    if (QSqlDatabase::contains(nome))
        return QSqlDatabase::database(nome);
    // The copy must already exist; a missing file raises an error instead of silently creating an
    // empty database.
    return abre(nome, pasta() + QStringLiteral("isrc_db_lookup.mdb"), SqliteDatabase::Criacao::ArquivoDeveExistir);
}

QSqlDatabase BancoAntigo::historico()
{
    const QString nome = m_prefixo + QStringLiteral("historico");
    if (QSqlDatabase::contains(nome))
        return QSqlDatabase::database(nome);
    return abre(nome, pasta() + QStringLiteral("historico.kemo"), SqliteDatabase::Criacao::ArquivoDeveExistir);
}

ContextoAtualizacao BancoAntigo::contexto()
{
    ContextoAtualizacao contexto;
    contexto.db = m_db;
    contexto.codKemoMusico = 14132870;
    // Both lambdas capture this, so the context must not be used after the BancoAntigo is
    // destroyed.
    contexto.lookup = [this] { return lookup(); };
    contexto.historico = [this] { return historico(); };
    return contexto;
}

ResultadoAtualizacao BancoAntigo::avancaAte(const QString& versao)
{
    // A fresh context is built on each call and the chain runs from whatever version the main
    // database currently holds.
    return TDmValidaVersao(contexto()).executaCadeia(versao);
}

QString BancoAntigo::pasta() const
{
    // The trailing slash lets file names be appended directly, as arquivoIni and arquivoBanco do.
    return QDir(m_dir.path()).absolutePath() + QLatin1Char('/');
}

QString BancoAntigo::arquivoIni() const
{
    return pasta() + QStringLiteral("TUVRA.ini");
}

QString BancoAntigo::arquivoBanco() const
{
    return pasta() + QStringLiteral("isrc_db.mdb");
}

void BancoAntigo::criaEsquema130(const QSqlDatabase& db, Texto texto)
{
    // The script keeps its COLLATE NOCASE clauses, so text columns compare without case.
    if (texto == Texto::IgnoraCaixa) {
        SqlScript::executar(db, QStringLiteral(TUVRA_ESQUEMA_130));
        return;
    }
    QFile arquivo(QStringLiteral(TUVRA_ESQUEMA_130));
    if (!arquivo.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the 1.3.0 schema");
    QString script = QString::fromUtf8(arquivo.readAll());
    // Stripping every COLLATE NOCASE, in any letter case, leaves the columns with SQLite's default
    // case-sensitive comparison, as in a database converted from Access.
    script.remove(
        QRegularExpression(QStringLiteral("\\s+COLLATE\\s+NOCASE"), QRegularExpression::CaseInsensitiveOption));
    // The edited text is split into statements and run one by one, since it no longer comes from
    // the file path SqlScript::executar reads.
    for (const QString& comando : SqlScript::comandos(script))
        Sql::run(db, comando);
}
