/*
 * Creates a new pair of SQLite databases, a main one and a lookup one, in a chosen folder, and
 * points the configuration file at that folder. executar validates the options and copies the
 * lookup database into a temporary folder. It then builds the main database beside it with
 * criarBanco: the schema, the reference rows copied from the lookup, and the initial phonographic
 * producer when one is given. instalar then places both files in the target folder and writes the
 * folder into the INI file. Failures travel back as text through QString* parameters, with
 * DatabaseError caught and turned into that text.
 */
#include "store/DmInicializacao.h"

#include "core/Clock.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/SequenciaObjeto.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "core/Transaction.h"
#include "core/Utilitarios.h"
#include "core/Versao.h"
#include "store/Schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Qt resource path of the lookup database built into the program. The constructor uses it as the
// default source for executar.
const QString lookupEmbutido = QStringLiteral(":/tuvra/isrc_db_lookup.mdb");
// Name of the single connection that criarBanco opens and closes.
const QString nomeConexao = QStringLiteral("TDmInicializacao");
// Longest producer name accepted, in characters, counted after trimming.
constexpr int tamanhoNome = 60;

// The producer's options after normalizar: trimmed, uppercased and validated, with defaults filled
// in.
struct Produtor
{
    QString nome;
    QString documento; // digits (and, in a CNPJ, letters) without separators
    // True when documento matched the CNPJ pattern. It sets tp_pessoa to J instead of F and tp_cpf
    // to 0 instead of 1.
    bool cnpj = false;
    QString sglIfpi;
    QString sglRadicalIfpi;
    // A four-digit year; the current year when none was given.
    int anoBase = 0;
};

// Trims, uppercases and removes dots, slashes, hyphens and whitespace, so "12.3/4-5 6" becomes
// "123456".
QString semSeparadores(const QString& texto)
{
    QString result = texto.trimmed().toUpper();
    result.remove(QRegularExpression(QStringLiteral("[./\\-\\s]")));
    return result;
}

// The producer's options as they are stored, or the first reason to refuse them.
std::optional<Produtor> normalizar(const ProdutorInicial& opcoes, QString* erro)
{
    // The checks run in order. The first failure sets *erro and returns nullopt, so erro must not
    // be null.
    Produtor p;
    p.nome = opcoes.nome.trimmed().toUpper();
    if (p.nome.isEmpty()) {
        *erro = QStringLiteral("Nome obrigatório !");
        return std::nullopt;
    }
    if (p.nome.size() > tamanhoNome) {
        *erro = QStringLiteral("O nome do produtor tem mais de %1 caracteres.").arg(tamanhoNome);
        return std::nullopt;
    }

    p.documento = semSeparadores(opcoes.cpfCnpj);
    static const QRegularExpression cpf(QStringLiteral("^[0-9]{11}$"));
    static const QRegularExpression cnpj(QStringLiteral("^[0-9A-Z]{12}[0-9]{2}$"));
    // Exactly 11 digits is read as a CPF. Twelve digits or capital letters followed by 2 digits is
    // read as a CNPJ. Anything else, such as 13 digits, is refused before any check digit is
    // computed.
    if (cpf.match(p.documento).hasMatch()) {
        if (!ValidaCPF(p.documento)) {
            *erro = QStringLiteral("CPF inválido !");
            return std::nullopt;
        }
    } else if (cnpj.match(p.documento).hasMatch()) {
        p.cnpj = true;
        if (!ValidaCNPJ(p.documento)) {
            *erro = QStringLiteral("CNPJ inválido !");
            return std::nullopt;
        }
    } else {
        *erro = QStringLiteral("CPF/CNPJ inválido: informe os 11 dígitos do CPF ou os 14 caracteres do CNPJ.");
        return std::nullopt;
    }

    p.sglIfpi = opcoes.sglIfpi.trimmed().toUpper();
    static const QRegularExpression registrante(QStringLiteral("^[0-9A-Z]{3}$"));
    if (p.sglIfpi.isEmpty()) {
        *erro = QStringLiteral("Sigla IFPI obrigatória !");
        return std::nullopt;
    }
    if (!registrante.match(p.sglIfpi).hasMatch()) {
        *erro = QStringLiteral("Sigla IFPI inválida: são três letras ou dígitos.");
        return std::nullopt;
    }

    p.sglRadicalIfpi = opcoes.sglRadicalIfpi.trimmed().toUpper();
    // An empty radical defaults to BR. Whatever the value, it must be two letters, so "B1" is
    // refused.
    if (p.sglRadicalIfpi.isEmpty())
        p.sglRadicalIfpi = QStringLiteral("BR");
    static const QRegularExpression pais(QStringLiteral("^[A-Z]{2}$"));
    if (!pais.match(p.sglRadicalIfpi).hasMatch()) {
        *erro = QStringLiteral("Sigla Radical ISRC inválido !");
        return std::nullopt;
    }

    const QString ano = opcoes.anoBase.trimmed();
    static const QRegularExpression quatroDigitos(QStringLiteral("^[1-9][0-9]{3}$"));
    // An empty year takes the current year from Clock. Otherwise the year must be four digits not
    // starting with 0, so "0999" and "99" are refused.
    if (ano.isEmpty()) {
        p.anoBase = Clock::today().year();
    } else if (quatroDigitos.match(ano).hasMatch()) {
        p.anoBase = ano.toInt();
    } else {
        *erro = QStringLiteral("Ano Base inválido: informe os quatro dígitos do ano.");
        return std::nullopt;
    }
    return p;
}

// Reference rows of the lookup database, copied whole (both databases define
// the tables from the same text), and the counters that number them, raised
// to their highest value so the next draw continues after it.
void copiarTabelas(const QSqlDatabase& db)
{
    for (const Schema::TabelaReferencia& tabela : Schema::tabelasReferencia()) {
        // SELECT * relies on both databases defining each table with the same columns in the same
        // order.
        Sql::run(db, QStringLiteral("INSERT INTO main.%1 SELECT * FROM lookup.%1").arg(tabela.tabela));
        for (const Schema::Contador& contador : tabela.contadores) {
            // The WHERE true lets SQLite parse the ON CONFLICT clause after a SELECT. The upsert
            // needs a unique index on nome_objeto. The counter gets the largest value in its
            // column, or 0 for an empty table, and an existing counter keeps the larger of the
            // two: with a largest id of 42, a counter at 50 stays 50 and one at 10 becomes 42.
            Sql::run(db,
                     QStringLiteral("INSERT INTO ISRC_sq_objeto_tb (nome_objeto, sequencial) "
                                    "SELECT :nome, COALESCE(MAX(%1), 0) FROM %2 WHERE true "
                                    "ON CONFLICT (nome_objeto) DO UPDATE SET sequencial = "
                                    "max(sequencial, excluded.sequencial)")
                         .arg(contador.coluna, tabela.tabela),
                     {{QStringLiteral(":nome"), contador.nome}});
        }
    }
}

void criarProdutor(const QSqlDatabase& db, const Produtor& p)
{
    // The radical is first looked up as a country among the rows that are not deleted.
    QVariant idPais =
        Sql::value(db, QStringLiteral("SELECT id_pais FROM ISRC_pais_tb WHERE sigla = :sigla AND is_deleted = 0"),
                   {{QStringLiteral(":sigla"), p.sglRadicalIfpi}});
    QString siglaPais = p.sglRadicalIfpi;
    if (idPais.isNull()) {
        // An ISRC code of a country group (BX, BC, BK stand for Brazil).
        QSqlQuery grupo = Sql::run(db,
                                   QStringLiteral("SELECT P.id_pais, P.sigla FROM ISRC_pais_grupo_tb G "
                                                  "JOIN ISRC_pais_tb P ON P.sigla = G.sgl_pais "
                                                  "WHERE G.sgl_pais_grupo = :sigla AND P.is_deleted = 0"),
                                   {{QStringLiteral(":sigla"), p.sglRadicalIfpi}});
        // The first matching member country gives both the id and the sigla. With no match at all,
        // the producer is refused.
        if (!grupo.next())
            throw DatabaseError(QStringLiteral("País/Radical do ISRC não existe."));
        idPais = grupo.value(0);
        siglaPais = grupo.value(1).toString();
    }

    // The three rows share one timestamp and one user, so they record the same inclusion.
    const QVariant agora = Sql::dateTime(Clock::now());
    const QString usuario = RetornaUsuario();
    // Ids are drawn from named SequenciaObjeto counters. idPessoa is drawn once because the
    // titular row and the parameters row both refer to it.
    const int idPessoa = SequenciaObjeto::proximo(db, QStringLiteral("id_pessoa"));
    Sql::run(
        db,
        QStringLiteral("INSERT INTO ISRC_pessoa_tb (id_pessoa, cod_pessoa, nome_razao, tp_pessoa, cpf_cnpj, tp_cpf, "
                       "is_autor, is_editora, is_produtor_fono, is_interprete, is_musico, "
                       "dt_inclusao, usuario, is_deleted) "
                       "VALUES (:id, :cod, :nome, :tipo, :documento, :tpCpf, 0, 0, 1, 0, 0, :agora, :usuario, 0)"),
        {{QStringLiteral(":id"), idPessoa},
         {QStringLiteral(":cod"), SequenciaObjeto::proximo(db, QStringLiteral("cod_pessoa"))},
         {QStringLiteral(":nome"), p.nome},
         {QStringLiteral(":tipo"), p.cnpj ? QStringLiteral("J") : QStringLiteral("F")},
         {QStringLiteral(":documento"), p.documento},
         {QStringLiteral(":tpCpf"), p.cnpj ? 0 : 1},
         {QStringLiteral(":agora"), agora},
         {QStringLiteral(":usuario"), usuario}});
    // The titular is national only when the resolved country sigla is BR, so a group radical whose
    // member is BR also counts as national.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_titular_tb (id_titular, id_pessoa, is_nacional, dt_inclusao, usuario, "
                            "is_deleted) VALUES (:id, :pessoa, :nacional, :agora, :usuario, 0)"),
             {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("id_titular"))},
              {QStringLiteral(":pessoa"), idPessoa},
              {QStringLiteral(":nacional"), Sql::flag(siglaPais == QLatin1String("BR"))},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), usuario}});
    // The parameters row keeps the radical as it was entered, beside the resolved id_pais.
    // seq_ISRC starts at 0 and versao is the program's version.
    Sql::run(db,
             QStringLiteral("INSERT INTO ISRC_parametro_tb (id_parametro, id_produtor_fonografico, sgl_IFPI, "
                            "sgl_radical_IFPI, ano_base, seq_ISRC, id_pais, versao, dt_inclusao, usuario, is_deleted) "
                            "VALUES (:id, :produtor, :sigla, :radical, :ano, 0, :pais, :versao, :agora, :usuario, 0)"),
             {{QStringLiteral(":id"), SequenciaObjeto::proximo(db, QStringLiteral("id_parametro"))},
              {QStringLiteral(":produtor"), idPessoa},
              {QStringLiteral(":sigla"), p.sglIfpi},
              {QStringLiteral(":radical"), p.sglRadicalIfpi},
              {QStringLiteral(":ano"), p.anoBase},
              {QStringLiteral(":pais"), idPais},
              {QStringLiteral(":versao"), Versao::sistema()},
              {QStringLiteral(":agora"), agora},
              {QStringLiteral(":usuario"), usuario}});
}

// Moves `origem` to `destino` without ever replacing a file there: the data
// arrives under a temporary name in the destination's folder and is renamed
// only when complete.
bool mover(const QString& origem, const QString& destino, QString* erro)
{
    const QString parcial = destino + QStringLiteral(".parcial");
    // A .parcial left over from an earlier failed attempt is removed first; QFile::copy will not
    // write over an existing file.
    QFile::remove(parcial);
    if (!QFile::copy(origem, parcial)) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(destino));
        QFile::remove(parcial);
        return false;
    }
    // Owner read-write, read for group and others, whatever permissions the source had.
    QFile::setPermissions(parcial, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // QFile::rename does not overwrite, so an existing destino makes this fail instead of being
    // replaced; the partial copy is then removed.
    if (!QFile::rename(parcial, destino)) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(destino));
        QFile::remove(parcial);
        return false;
    }
    return true;
}

} // namespace

// m_arquivoLookup starts at the embedded resource, and executar copies from whatever it holds.
TDmInicializacao::TDmInicializacao(OpcoesInicializacao opcoes)
    : m_opcoes(std::move(opcoes)), m_arquivoLookup(lookupEmbutido)
{}

// Checks only what can be checked before anything is written: the folder, that neither database
// exists there yet, the INI path, and the producer through normalizar. A folder that does not
// exist yet is accepted. Returns the first message, or an empty string when all checks pass.
QString TDmInicializacao::validar() const
{
    if (m_opcoes.pasta.trimmed().isEmpty())
        return QStringLiteral("Informe a pasta dos bancos de dados.");
    const QDir pasta(m_opcoes.pasta);
    const QFileInfo infoPasta(m_opcoes.pasta);
    if (infoPasta.exists() && !infoPasta.isDir())
        return QStringLiteral("%1 não é uma pasta.").arg(QDir::toNativeSeparators(m_opcoes.pasta));
    for (const QString& nome : {nomeBanco(), nomeBancoLookup()}) {
        if (QFileInfo::exists(pasta.filePath(nome)))
            return QStringLiteral("Já existe %1; o banco de dados existente não será substituído.")
                .arg(QDir::toNativeSeparators(pasta.filePath(nome)));
    }
    if (m_opcoes.arquivoIni.trimmed().isEmpty())
        return QStringLiteral("Informe o arquivo de configuração.");
    if (QFileInfo(m_opcoes.arquivoIni).isDir())
        return QStringLiteral("%1 é uma pasta, não um arquivo de configuração.")
            .arg(QDir::toNativeSeparators(m_opcoes.arquivoIni));
    if (m_opcoes.produtor) {
        QString erro;
        if (!normalizar(*m_opcoes.produtor, &erro))
            return erro;
    }
    return {};
}

bool TDmInicializacao::executar(QString* erro)
{
    QString motivo = validar();
    if (motivo.isEmpty()) {
        // QTemporaryDir deletes the folder and everything in it when preparo goes out of scope.
        // That covers success, since mover copied the files out, and every failure.
        QTemporaryDir preparo;
        if (!preparo.isValid()) {
            motivo = QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(preparo.errorString());
        } else {
            const QString lookup = preparo.filePath(nomeBancoLookup());
            const QString banco = preparo.filePath(nomeBanco());
            if (!QFile::copy(m_arquivoLookup, lookup)) {
                motivo = QStringLiteral("O banco de consulta %1 não pôde ser lido.").arg(m_arquivoLookup);
            } else {
                // A file copied out of a Qt resource comes out read-only, so owner read-write is
                // set before criarBanco uses it.
                QFile::setPermissions(lookup, QFile::ReadOwner | QFile::WriteOwner);
                try {
                    criarBanco(banco, lookup);
                    // Only a successful instalar returns true. Every other path leaves motivo set
                    // and reports it through erro when erro is given.
                    if (instalar(preparo.path(), &motivo))
                        return true;
                } catch (const DatabaseError& falha) {
                    motivo = falha.text();
                }
            }
        }
    }
    if (erro)
        *erro = motivo;
    return false;
}

// Normalizes the options again, so a direct caller gets the same checks as validar.
bool TDmInicializacao::cadastrarProdutor(const QSqlDatabase& db, const ProdutorInicial& produtor, QString* erro)
{
    QString motivo;
    const std::optional<Produtor> p = normalizar(produtor, &motivo);
    if (p) {
        try {
            Transaction transacao(db);
            // The check and the insert share one transaction, so this method never adds a second
            // producer to a database that already has parameters.
            if (Sql::exists(db, QStringLiteral("SELECT 1 FROM ISRC_parametro_tb"))) {
                motivo = QStringLiteral("Os parâmetros do produtor fonográfico já estão cadastrados.");
            } else {
                criarProdutor(db, *p);
                if (transacao.commit())
                    return true;
                motivo = QStringLiteral("O banco de dados recusou a gravação do produtor fonográfico.");
            }
        } catch (const DatabaseError& falha) {
            motivo = falha.text();
        }
    }
    if (erro)
        *erro = motivo;
    return false;
}

bool TDmInicializacao::copiarReferencias(const QSqlDatabase& db, const QString& arquivoLookup, QString* erro)
{
    QString motivo;
    try {
        // ATTACH cannot run inside a transaction; the copy does.
        Sql::run(db, QStringLiteral("ATTACH DATABASE :arquivo AS lookup"),
                 {{QStringLiteral(":arquivo"), arquivoLookup}});
        // The inner catch keeps the copy's error and still lets DETACH run. An error from DETACH
        // or ATTACH is recorded only when motivo is still empty, so it never hides the copy's
        // error.
        try {
            Transaction transacao(db);
            copiarTabelas(db);
            if (!transacao.commit())
                motivo = QStringLiteral("O banco de dados recusou a cópia das tabelas de referência.");
        } catch (const DatabaseError& falha) {
            motivo = falha.text();
        }
        Sql::run(db, QStringLiteral("DETACH DATABASE lookup"));
    } catch (const DatabaseError& falha) {
        if (motivo.isEmpty())
            motivo = falha.text();
    }
    if (motivo.isEmpty())
        return true;
    if (erro)
        *erro = motivo;
    return false;
}

void TDmInicializacao::criarBanco(const QString& arquivoBanco, const QString& arquivoLookup) const
{
    QString motivo;
    {
        QSqlDatabase db =
            SqliteDatabase::open(nomeConexao, arquivoBanco, SqliteDatabase::Criacao::CriarSeAusente, &motivo);
        if (!db.isOpen()) {
            if (motivo.isEmpty())
                motivo = QStringLiteral("Não foi possível criar %1.").arg(arquivoBanco);
        } else if (Schema::criar(db, &motivo) && copiarReferencias(db, arquivoLookup, &motivo)) {
            if (!m_opcoes.produtor || cadastrarProdutor(db, *m_opcoes.produtor, &motivo))
                motivo.clear();
        }
    }
    SqliteDatabase::close(nomeConexao);
    if (!motivo.isEmpty())
        throw DatabaseError(motivo);
}

bool TDmInicializacao::instalar(const QString& preparados, QString* erro) const
{
    // The lookup database is placed first, then the main one, then the INI folder and entry; each
    // step runs only after the one before succeeded.
    QDir pasta(m_opcoes.pasta);
    const bool pastaExistia = pasta.exists();
    if (!pastaExistia && !QDir().mkpath(pasta.absolutePath())) {
        *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(m_opcoes.pasta));
        return false;
    }
    const QString destinoLookup = pasta.absoluteFilePath(nomeBancoLookup());
    const QString destinoBanco = pasta.absoluteFilePath(nomeBanco());
    const QFileInfo ini(m_opcoes.arquivoIni);
    QStringList gravados;
    bool ok = mover(QDir(preparados).filePath(nomeBancoLookup()), destinoLookup, erro);
    if (ok)
        gravados << destinoLookup;
    ok = ok && mover(QDir(preparados).filePath(nomeBanco()), destinoBanco, erro);
    if (ok)
        gravados << destinoBanco;
    if (ok && !QDir().mkpath(ini.absolutePath())) {
        *erro = QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(ini.absolutePath()));
        ok = false;
    }
    // The folder is written with its trailing separator: the program appends the file names directly.
    if (ok && !IniFile(ini.absoluteFilePath())
                   .setValue(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"),
                             QDir::toNativeSeparators(pasta.absolutePath() + QLatin1Char('/')))) {
        *erro = QStringLiteral("Não foi possível gravar %1.").arg(QDir::toNativeSeparators(ini.absoluteFilePath()));
        ok = false;
    }
    if (ok)
        return true;
    // gravados lists only the files this call placed, so files that were there before are never
    // removed. The folder is removed only if this call created it, and QDir::rmdir succeeds only
    // on an empty folder.
    for (const QString& arquivo : gravados)
        QFile::remove(arquivo);
    if (!pastaExistia)
        QDir().rmdir(pasta.absolutePath());
    return false;
}
