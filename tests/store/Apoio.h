#pragma once

#include "core/Sql.h"
#include "core/SqliteDatabase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

// Helpers shared by the data-store tests.
namespace apoio {

// The generated lookup database: the build's file when ctest names it, else
// a copy of the one carried inside the program.
inline QString arquivoLookup(const QTemporaryDir& dir)
{
    const QString gerado = qEnvironmentVariable("TUVRA_LOOKUP_DB");
    if (!gerado.isEmpty())
        return gerado;
    const QString copia = dir.filePath(QStringLiteral("lookup-embutido.mdb"));
    if (!QFile::exists(copia))
        QFile::copy(QStringLiteral(":/tuvra/isrc_db_lookup.mdb"), copia);
    return copia;
}

// A connection that closes itself; every test opens its files through the program's one open path.
class Conexao
{
public:
    Conexao(const QString& nome, const QString& arquivo) : m_nome(nome)
    {
        QString erro;
        m_db = SqliteDatabase::open(nome, arquivo, SqliteDatabase::Criacao::ArquivoDeveExistir, &erro);
    }
    ~Conexao()
    {
        m_db = QSqlDatabase();
        SqliteDatabase::close(m_nome);
    }
    Conexao(const Conexao&) = delete;
    Conexao& operator=(const Conexao&) = delete;

    const QSqlDatabase& db() const { return m_db; }

private:
    QString m_nome;
    QSqlDatabase m_db;
};

inline QStringList colunasDe(const QSqlDatabase& db, const QString& tabela)
{
    QStringList nomes;
    QSqlQuery query = Sql::run(db, QStringLiteral("SELECT name FROM pragma_table_info(:tabela) ORDER BY cid"),
                               {{QStringLiteral(":tabela"), tabela}});
    while (query.next())
        nomes << query.value(0).toString();
    return nomes;
}

// Names of the user tables, sorted without regard to case.
inline QStringList tabelasDe(const QSqlDatabase& db)
{
    QStringList nomes;
    QSqlQuery query = Sql::run(
        db, QStringLiteral(
                "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"));
    while (query.next())
        nomes << query.value(0).toString();
    nomes.sort(Qt::CaseInsensitive);
    return nomes;
}

inline qint64 contar(const QSqlDatabase& db, const QString& sqlContagem, const QVariantMap& binds = {})
{
    return Sql::value(db, sqlContagem, binds).toLongLong();
}

} // namespace apoio
