#include "maintenance/DmBackupRestore.h"

#include "core/Configuracao.h"
#include "core/DmCnxMain.h"
#include "core/Errors.h"
#include "core/Sql.h"
#include "core/SqliteDatabase.h"
#include "store/DmConversaoJet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString conexaoVerificacao = QStringLiteral("TDmBackupRestore-verificacao");

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

QString textoErrno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Flushes a file, or a folder's entries, to the disk.
bool sincroniza(const QString& caminho, bool pasta)
{
    const int fd =
        ::open(QFile::encodeName(caminho).constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Replaces `destino` by `origem` in one step; both lie in the same folder.
bool substitui(const QString& origem, const QString& destino, QString* erro)
{
    if (!sincroniza(origem, false)) {
        defineErro(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(origem, textoErrno()));
        return false;
    }
    // The file keeps the permissions it had; a new one gets those of any new file.
    if (QFileInfo::exists(destino)) {
        QFile::setPermissions(origem, QFile::permissions(destino));
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::chmod(QFile::encodeName(origem).constData(), 0666 & ~mascara);
    }
    if (std::rename(QFile::encodeName(origem).constData(), QFile::encodeName(destino).constData()) != 0) {
        defineErro(erro, QStringLiteral("Não foi possível substituir %1: %2").arg(destino, textoErrno()));
        return false;
    }
    sincroniza(QFileInfo(destino).absolutePath(), true);
    return true;
}

// A unique, empty file beside `alvo`, removed when the object goes unless it was renamed away.
std::unique_ptr<QTemporaryFile> temporarioAoLado(const QString& alvo, QString* erro)
{
    const QFileInfo info(alvo);
    auto arquivo = std::make_unique<QTemporaryFile>(
        QDir(info.absolutePath()).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!arquivo->open()) {
        defineErro(erro, QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2")
                             .arg(info.absolutePath(), arquivo->errorString()));
        return nullptr;
    }
    return arquivo;
}

// Puts a copy of `origem` in place of `destino`. The copy is written into an
// unnamed file of the destination's folder and named only to be renamed over
// `destino`, so a run killed while it writes leaves nothing in that folder. A
// file system without unnamed files gets a named temporary file instead.
bool colocaCopia(const QString& origem, const QString& destino, QString* erro)
{
    QFile de(origem);
    if (!de.open(QIODevice::ReadOnly)) {
        defineErro(erro, QStringLiteral("Não foi possível ler %1: %2").arg(origem, de.errorString()));
        return false;
    }
    const QString pasta = QFileInfo(destino).absolutePath();
    const int fd = ::open(QFile::encodeName(pasta).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    std::unique_ptr<QTemporaryFile> nomeado;
    QFile anonimo;
    QFileDevice* para = nullptr;
    if (fd >= 0) {
        anonimo.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        para = &anonimo;
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        nomeado = temporarioAoLado(destino, erro);
        if (!nomeado)
            return false;
        para = nomeado.get();
    } else {
        defineErro(erro, QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2")
                             .arg(pasta, textoErrno()));
        return false;
    }
    while (!de.atEnd()) {
        const QByteArray bloco = de.read(1 << 20);
        if (bloco.isEmpty() || para->write(bloco) != bloco.size()) {
            defineErro(erro, QStringLiteral("Não foi possível gravar em %1: %2").arg(pasta, para->errorString()));
            return false;
        }
    }
    if (!para->flush()) {
        defineErro(erro, QStringLiteral("Não foi possível gravar em %1: %2").arg(pasta, para->errorString()));
        return false;
    }
    if (nomeado) {
        nomeado->close();
        if (!substitui(nomeado->fileName(), destino, erro))
            return false;
        nomeado->setAutoRemove(false);
        return true;
    }
    // The file gets the permissions the database has (those of any new file
    // when there is none) and reaches the disk before it has a name; naming
    // it and renaming it over the database are then two calls in a row.
    struct stat atual;
    mode_t modo = 0;
    if (::stat(QFile::encodeName(destino).constData(), &atual) == 0) {
        modo = atual.st_mode & 07777;
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        modo = 0666 & ~mascara;
    }
    if (::fchmod(anonimo.handle(), modo) != 0 || ::fsync(anonimo.handle()) != 0) {
        defineErro(erro, QStringLiteral("Não foi possível gravar em %1: %2").arg(pasta, textoErrno()));
        return false;
    }
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(anonimo.handle());
    for (int tentativa = 0;; ++tentativa) {
        const QByteArray nome = QFile::encodeName(
            QDir(pasta).filePath(QStringLiteral(".%1.%2")
                                     .arg(QFileInfo(destino).fileName())
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))));
        if (::linkat(AT_FDCWD, proc.constData(), AT_FDCWD, nome.constData(), AT_SYMLINK_FOLLOW) == 0) {
            if (std::rename(nome.constData(), QFile::encodeName(destino).constData()) != 0) {
                defineErro(erro, QStringLiteral("Não foi possível substituir %1: %2").arg(destino, textoErrno()));
                ::unlink(nome.constData());
                return false;
            }
            break;
        }
        if (errno != EEXIST || tentativa == 100) {
            defineErro(erro, QStringLiteral("Não foi possível gravar em %1: %2").arg(pasta, textoErrno()));
            return false;
        }
    }
    sincroniza(pasta, true);
    return true;
}

bool cabecalhoJet(const QByteArray& inicio, qint64 tamanho)
{
    // Jet 3 pages are 2 KiB, Jet 4 pages 4 KiB; the header page names the engine.
    static const QByteArray assinatura = QByteArrayLiteral("Standard Jet DB");
    if (inicio.size() < 0x15 || !inicio.startsWith(QByteArrayLiteral("\x00\x01\x00\x00")) ||
        inicio.mid(4, assinatura.size()) != assinatura)
        return false;
    const qint64 pagina = inicio.at(0x14) == 0 ? 2048 : 4096;
    return tamanho >= pagina && tamanho % pagina == 0;
}

bool sqliteValido(const QString& arquivo, QString* erro)
{
    bool ok = false;
    {
        QString motivo;
        QSqlDatabase db =
            SqliteDatabase::open(conexaoVerificacao, arquivo, SqliteDatabase::Criacao::ArquivoDeveExistir, &motivo);
        if (!db.isOpen()) {
            defineErro(erro, motivo);
            return false;
        }
        try {
            const QString verificacao = Sql::value(db, QStringLiteral("PRAGMA quick_check")).toString();
            if (verificacao != QLatin1String("ok")) {
                defineErro(erro, QStringLiteral("O banco de dados da cópia está danificado: %1").arg(verificacao));
            } else {
                ok = true;
                for (const char* tabela :
                     {"ISRC_pessoa_tb", "ISRC_titular_tb", "ISRC_parametro_tb", "ISRC_sq_objeto_tb"}) {
                    if (!Sql::exists(db,
                                     QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' "
                                                    "AND lower(name) = lower(:nome)"),
                                     {{QStringLiteral(":nome"), QString::fromLatin1(tabela)}})) {
                        defineErro(erro, QStringLiteral("A cópia não é um banco de dados do TUVRA: falta a tabela %1.")
                                             .arg(QString::fromLatin1(tabela)));
                        ok = false;
                        break;
                    }
                }
            }
        } catch (const DatabaseError& falha) {
            defineErro(erro, falha.text());
            ok = false;
        }
    }
    SqliteDatabase::close(conexaoVerificacao);
    return ok;
}

// Where a write to `caminho` ends: an existing file with its links followed,
// a new one in its folder with the folder's links followed.
QString caminhoReal(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (info.exists())
        return info.canonicalFilePath();
    const QString pasta = QFileInfo(info.absolutePath()).canonicalFilePath();
    return pasta.isEmpty() ? info.absoluteFilePath() : QDir(pasta).filePath(info.fileName());
}

} // namespace

QString TDmBackupRestore::destinoProibido(const QString& destino)
{
    TDmCnxMain& cnx = DmCnxMain();
    const QString pasta = cnx.pastaBanco();
    const struct
    {
        QString arquivo;
        QString descricao;
    } protegidos[] = {
        {pasta + nomeBanco(), QStringLiteral("o próprio banco de dados (%1)").arg(nomeBanco())},
        {pasta + QStringLiteral("isrc_db_lookup.mdb"),
         QStringLiteral("o banco de dados de consulta (isrc_db_lookup.mdb)")},
        {cnx.arquivoEmbedded(), QStringLiteral("o banco de dados do histórico de versões")},
        {Configuracao::caminhoIni(),
         QStringLiteral("o arquivo de configuração (%1)").arg(Configuracao::nomeArquivoIni())},
    };
    const QString real = caminhoReal(destino);
    for (const auto& protegido : protegidos) {
        if (!protegido.arquivo.isEmpty() && caminhoReal(protegido.arquivo) == real)
            return QStringLiteral("A cópia de segurança não pode ser gravada sobre %1. Escolha outro arquivo.")
                .arg(protegido.descricao);
    }
    return {};
}

bool TDmBackupRestore::jetValido(const QString& arquivo, QString* erro) const
{
    // The header says nothing of what follows it: the conversion the program
    // runs at its next start is tried on a scratch copy, and what it gives
    // must pass the check of any other backup.
    QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("tuvra-restore-XXXXXX")));
    if (!pasta.isValid()) {
        defineErro(erro, QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(pasta.errorString()));
        return false;
    }
    const QString convertido = pasta.filePath(nomeBanco());
    try {
        if (m_conversaoJet)
            m_conversaoJet(arquivo, convertido);
        else
            TDmConversaoJet::importaArquivo(arquivo, convertido);
    } catch (const DatabaseError& falha) {
        defineErro(erro,
                   QStringLiteral("O banco de dados do Access da cópia não pôde ser convertido: %1").arg(falha.text()));
        return false;
    }
    return sqliteValido(convertido, erro);
}

bool TDmBackupRestore::bancoValido(const QString& arquivo, QString* erro) const
{
    QFile banco(arquivo);
    if (!banco.open(QIODevice::ReadOnly)) {
        defineErro(erro, QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, banco.errorString()));
        return false;
    }
    const QByteArray inicio = banco.read(100);
    const qint64 tamanho = banco.size();
    banco.close();
    if (cabecalhoJet(inicio, tamanho))
        return jetValido(arquivo, erro);
    if (!inicio.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        defineErro(erro, QStringLiteral("A cópia não contém um banco de dados."));
        return false;
    }
    return sqliteValido(arquivo, erro);
}

bool TDmBackupRestore::Backup(const QString& destino, QString* erro, const TCompacta::Progresso& progresso)
{
    if (const QString proibido = destinoProibido(destino); !proibido.isEmpty()) {
        defineErro(erro, proibido);
        return false;
    }
    // A private folder for the snapshot: nobody else can read or plant the file.
    QTemporaryDir pasta(QDir(QDir::tempPath()).filePath(QStringLiteral("tuvra-backup-XXXXXX")));
    if (!pasta.isValid()) {
        defineErro(erro, QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(pasta.errorString()));
        return false;
    }
    const QString instantaneo = pasta.filePath(nomeBanco());
    try {
        // A consistent copy taken on the open connection, whatever the windows hold.
        Sql::run(db(), QStringLiteral("VACUUM INTO :arquivo"), {{QStringLiteral(":arquivo"), instantaneo}});
    } catch (const DatabaseError& falha) {
        defineErro(erro, falha.text());
        return false;
    }

    auto temporario = temporarioAoLado(destino, erro);
    if (!temporario)
        return false;
    temporario->close();
    if (!TCompacta::compacta(instantaneo, nomeBanco(), temporario->fileName(), progresso, erro))
        return false;
    if (!substitui(temporario->fileName(), destino, erro))
        return false;
    temporario->setAutoRemove(false);
    return true;
}

bool TDmBackupRestore::Restore(const QString& origem, const QString& pastaBanco, QString* erro)
{
    if (pastaBanco.isEmpty()) {
        defineErro(erro, QStringLiteral("A pasta do banco de dados não está configurada."));
        return false;
    }
    // The folder is written with its trailing separator; the file name follows it directly.
    const QString banco = pastaBanco + nomeBanco();
    // Nothing may keep the old file open while it is replaced.
    if (TDmCnxMain::exists())
        DmCnxMain().DesconectarBanco();

    // A journal beside the file holds changes not yet in it; another program still works on the database.
    for (const char* sufixo : {"-journal", "-wal"}) {
        if (QFileInfo::exists(banco + QString::fromLatin1(sufixo))) {
            defineErro(
                erro,
                QStringLiteral("O banco de dados está em uso (existe %1).").arg(banco + QString::fromLatin1(sufixo)));
            return false;
        }
    }

    // The entry is extracted and checked in a private folder; only a database
    // that passed the check reaches the data folder, and only to replace it.
    QTemporaryDir privada(QDir(QDir::tempPath()).filePath(QStringLiteral("tuvra-restore-XXXXXX")));
    if (!privada.isValid()) {
        defineErro(erro, QStringLiteral("Não foi possível criar uma pasta temporária: %1").arg(privada.errorString()));
        return false;
    }
    const QString extraido = privada.filePath(nomeBanco());
    {
        QFile arquivo(extraido);
        if (!arquivo.open(QIODevice::WriteOnly)) {
            defineErro(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(extraido, arquivo.errorString()));
            return false;
        }
        if (!TCompacta::extraiEntrada(origem, nomeBanco(), arquivo, erro))
            return false;
        if (!arquivo.flush()) {
            defineErro(erro, QStringLiteral("Não foi possível gravar %1: %2").arg(extraido, arquivo.errorString()));
            return false;
        }
    }
    if (!bancoValido(extraido, erro))
        return false;
    if (!colocaCopia(extraido, banco, erro))
        return false;
    // Whatever this run still holds belongs to the replaced database.
    if (TDmCnxMain::exists())
        DmCnxMain().bloqueiaBancoSubstituido();
    return true;
}
