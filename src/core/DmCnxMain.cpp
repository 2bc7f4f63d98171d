/*
 * Runs the single connection module: the instance sits in a static pointer read by instance() and
 * exists(). The main and lookup databases open on first use from the folder in the ini file and
 * are reused while open. An auxiliary database is copied from a resource into a private temporary
 * folder when the module is built. Destruction closes all three connections, removes the copy and
 * the folder, and clears the pointer; bloqueiaBancoSubstituido makes every later CnxMain call
 * throw.
 */
#include "core/DmCnxMain.h"

#include "core/BancoJet.h"
#include "core/Configuracao.h"
#include "core/Errors.h"
#include "core/IniFile.h"
#include "core/SequenciaObjeto.h"
#include "core/SqliteDatabase.h"

#include <QDir>
#include <QFile>

namespace {

TDmCnxMain* theInstance = nullptr;

const QString historyResource = QStringLiteral(":/tuvra/historico.kemo");

} // namespace

TDmCnxMain::TDmCnxMain()
{
    Q_ASSERT_X(!theInstance, "TDmCnxMain", "only one connection module may exist");
    theInstance = this;
    ConectarBaseAuxiliar();
}

TDmCnxMain::~TDmCnxMain()
{
    SqliteDatabase::close(nomeConexaoAuxiliar());
    SqliteDatabase::close(nomeConexaoLookup());
    SqliteDatabase::close(nomeConexaoMain());
    if (!m_arquivoEmbedded.isEmpty())
        QFile::remove(m_arquivoEmbedded);
    // Resetting the temporary folder object removes the folder itself once the file is gone.
    m_tempDir.reset();
    theInstance = nullptr;
}

TDmCnxMain& TDmCnxMain::instance()
{
    Q_ASSERT_X(theInstance, "TDmCnxMain", "the connection module has not been created");
    return *theInstance;
}

bool TDmCnxMain::exists()
{
    return theInstance != nullptr;
}

void TDmCnxMain::ConectarBaseAuxiliar()
{
    // A fresh private folder per run: nobody else can read or plant the file.
    m_tempDir = std::make_unique<QTemporaryDir>(QDir(QDir::tempPath()).filePath(QStringLiteral("tuvra-XXXXXX")));
    // With no usable folder, m_arquivoEmbedded stays empty, so the destructor removes nothing and
    // GetTempDirectory falls back to the system temporary folder.
    if (!m_tempDir->isValid())
        return;
    m_arquivoEmbedded = QDir(m_tempDir->path()).filePath(QStringLiteral("historico.kemo"));

    // QFile::copy does not overwrite an existing file, so any file at that path is removed first.
    QFile::remove(m_arquivoEmbedded);
    bool written = QFile::copy(historyResource, m_arquivoEmbedded);
    if (written)
        written = QFile::setPermissions(m_arquivoEmbedded, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    if (!written || !SqliteDatabase::open(nomeConexaoAuxiliar(), m_arquivoEmbedded,
                                          SqliteDatabase::Criacao::ArquivoDeveExistir, &error)
                         .isOpen()) {
        // Without it the program still runs; the features that read it fail when used.
        QFile::remove(m_arquivoEmbedded);
    }
}

QString TDmCnxMain::pastaBanco() const
{
    IniFile ini(Configuracao::caminhoIni());
    if (!ini.exists())
        return {};
    // A missing ini answers an empty folder here, while conectar throws IniAusente instead.
    return ini.value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE"));
}

QSqlDatabase TDmCnxMain::conectar(const QString& connectionName, const QString& fileName)
{
    // An open connection is reused; a registered but closed one, such as after DesconectarBanco,
    // is opened again below and the ini is read again.
    if (QSqlDatabase::contains(connectionName)) {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isOpen())
            return db;
    }
    IniFile ini(Configuracao::caminhoIni());
    if (!ini.exists())
        throw IniAusente(Configuracao::mensagemIniAusente());
    // The folder is written with its trailing separator; the file name follows it directly.
    const QString path = ini.value(QStringLiteral("DATABASEDIR"), QStringLiteral("DATABASE")) + fileName;
    // A database of the Windows releases becomes the program's own before it opens.
    if (BancoJet::conversor() && BancoJet::ehJet(path))
        BancoJet::conversor()(path, connectionName == nomeConexaoLookup() ? BancoJet::Papel::Consulta
                                                                          : BancoJet::Papel::Principal);
    QString error;
    QSqlDatabase db = SqliteDatabase::open(connectionName, path, SqliteDatabase::Criacao::ArquivoDeveExistir, &error);
    // SQLite's text reaches the caller inside DatabaseError.
    if (!db.isOpen())
        throw DatabaseError(error);
    return db;
}

QSqlDatabase TDmCnxMain::CnxMain()
{
    // Once the database has been blocked, no call here opens it again for the life of this module.
    if (m_bancoSubstituido)
        throw DatabaseError(mensagemBancoSubstituido());
    return conectar(nomeConexaoMain(), QStringLiteral("isrc_db.mdb"));
}

QSqlDatabase TDmCnxMain::cnxBaseLookup()
{
    return conectar(nomeConexaoLookup(), QStringLiteral("isrc_db_lookup.mdb"));
}

QSqlDatabase TDmCnxMain::cnxBaseAuxiliar() const
{
    // Passing false never tries to open it; when the copy failed, this answers a connection that
    // is not open.
    return QSqlDatabase::database(nomeConexaoAuxiliar(), false);
}

void TDmCnxMain::ConectarBanco()
{
    CnxMain();
}

void TDmCnxMain::DesconectarBanco()
{
    SqliteDatabase::close(nomeConexaoMain());
}

void TDmCnxMain::bloqueiaBancoSubstituido()
{
    m_bancoSubstituido = true;
    // The flag is set before the close, so no later CnxMain call can reopen the connection.
    SqliteDatabase::close(nomeConexaoMain());
}

bool TDmCnxMain::conectado() const
{
    // contains is checked first so database() is only asked for a name that is registered.
    return QSqlDatabase::contains(nomeConexaoMain()) && QSqlDatabase::database(nomeConexaoMain(), false).isOpen();
}

QString TDmCnxMain::GetTempDirectory() const
{
    const QString folder = m_tempDir && m_tempDir->isValid() ? m_tempDir->path() : QDir::tempPath();
    // The folder always ends with '/', so callers add file names straight after it.
    return QDir(folder).absolutePath() + QLatin1Char('/');
}

int TDmCnxMain::RetSeqObj(const QString& pr_NomeObjeto)
{
    // Each sequence number goes through CnxMain, so it throws when the ini is missing, the
    // database is blocked or it will not open.
    return SequenciaObjeto::proximo(CnxMain(), pr_NomeObjeto);
}

int TDmCnxMain::RetSeqArqExportacao()
{
    return RetSeqObj(QStringLiteral("ArqExportacao"));
}
