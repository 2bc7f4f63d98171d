/*
 * Turns an Access (Jet) database into SQLite in place, keeping the original under a free name
 * beside it. It can also put a fresh lookup database in place the same way, or import into a new
 * file without replacing anything. Every new file is first written under a hidden temporary name
 * in the target's own folder and flushed to disk. The original is then hard-linked or copied to
 * its kept name, the folder is flushed, and the temporary file is renamed over the target. The
 * optional AntesDe callback is called before each stage: import, writing, keeping the original and
 * the swap.
 */
#include "store/DmConversaoJet.h"

#include "core/Errors.h"
#include "core/SqliteDatabase.h"
#include "store/FonteMdb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// One named connection is used for both the open and the close in importaPara.
const QString nomeConexao = QStringLiteral("TDmConversaoJet");
const QString lookupEmbutido = QStringLiteral(":/tuvra/isrc_db_lookup.mdb");

QString textoErrno()
{
    // This must run straight after the failing call, before anything else can change errno.
    return QString::fromLocal8Bit(std::strerror(errno));
}

QByteArray caminho(const QString& arquivo)
{
    return QFile::encodeName(arquivo);
}

// Flushes a file, or a folder's entries, to the disk.
void sincroniza(const QString& arquivo, bool pasta)
{
    // A folder is opened with O_DIRECTORY so that fsync makes its entries durable, such as a new
    // link or a rename.
    const int fd = ::open(caminho(arquivo).constData(), (pasta ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    // errno is read before close, which could overwrite it.
    const QString motivo = textoErrno();
    if (fd >= 0)
        ::close(fd);
    if (!ok)
        throw DatabaseError(QStringLiteral("Não foi possível gravar %1: %2").arg(arquivo, motivo));
}

std::unique_ptr<QTemporaryFile> temporarioAoLado(const QString& alvo)
{
    const QFileInfo info(alvo);
    // The temporary file sits in the target's folder so that link and rename act within one file
    // system. The leading dot hides it, and Qt replaces XXXXXX with a unique suffix.
    auto arquivo = std::make_unique<QTemporaryFile>(
        QDir(info.absolutePath()).filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!arquivo->open())
        throw DatabaseError(QStringLiteral("Não foi possível criar um arquivo temporário em %1: %2")
                                .arg(info.absolutePath(), arquivo->errorString()));
    // Only the name is kept open for use. The returned object deletes the file when destroyed
    // unless auto-removal is turned off, so any exception before that point cleans it up.
    arquivo->close();
    return arquivo;
}

ResultadoImportacao importaPara(const QString& origem, const QString& destino, const ProgressoImportacao& progresso)
{
    FonteMdb fonte(origem);
    ResultadoImportacao resultado;
    QString motivo;
    {
        // The handle lives in its own scope so that it is released before the connection is closed
        // by name. `motivo` collects either the open failure or the import error, and either one
        // is thrown after the close.
        QSqlDatabase db = SqliteDatabase::open(nomeConexao, destino, SqliteDatabase::Criacao::CriarSeAusente, &motivo);
        if (db.isOpen()) {
            try {
                resultado = TDmImportaJet(fonte).importa(db, progresso);
            } catch (const DatabaseError& falha) {
                motivo = falha.text();
            }
        }
    }
    SqliteDatabase::close(nomeConexao);
    if (!motivo.isEmpty())
        throw DatabaseError(motivo);
    return resultado;
}

// The original under its new name, never a half-written file: a hard link
// when the file system allows it, else a copy completed under a temporary name.
void preserva(const QString& arquivo, const QString& original)
{
    // A hard link gives the original a second name with no copying. It fails when the kept name
    // already exists or the file system has no hard links.
    if (::link(caminho(arquivo).constData(), caminho(original).constData()) == 0)
        return;
    auto temporario = temporarioAoLado(original);
    // QFile::copy does not overwrite, so the empty temporary file is removed first to let the copy
    // create it.
    temporario->remove();
    if (!QFile::copy(arquivo, temporario->fileName()))
        throw DatabaseError(QStringLiteral("Não foi possível guardar uma cópia de %1 em %2.").arg(arquivo, original));
    sincroniza(temporario->fileName(), false);
    // The copy is linked in rather than renamed, so an existing file at the kept name is never
    // overwritten.
    if (::link(caminho(temporario->fileName()).constData(), caminho(original).constData()) != 0) {
        const QString motivo = textoErrno();
        QFile::remove(temporario->fileName());
        throw DatabaseError(QStringLiteral("Não foi possível guardar %1: %2").arg(original, motivo));
    }
    // The data stays reachable under `original`, so only the extra temporary name goes.
    QFile::remove(temporario->fileName());
}

void substitui(const QString& novo, const QString& arquivo)
{
    // The new database takes the old file's permissions before it takes the old file's name.
    QFile::setPermissions(novo, QFile::permissions(arquivo));
    // rename swaps the file under the name in one step, so readers see either the old file or the
    // new one.
    if (std::rename(caminho(novo).constData(), caminho(arquivo).constData()) != 0)
        throw DatabaseError(QStringLiteral("Não foi possível substituir %1: %2").arg(arquivo, textoErrno()));
    sincroniza(QFileInfo(arquivo).absolutePath(), true);
}

void avisa(const TDmConversaoJet::AntesDe& antesDe, TDmConversaoJet::Etapa etapa)
{
    if (antesDe)
        antesDe(etapa);
}

} // namespace

QString TDmConversaoJet::nomeOriginal(const QString& arquivo)
{
    const QFileInfo info(arquivo);
    const QDir pasta = info.absoluteDir();
    const QString base = info.completeBaseName();
    QString nome = pasta.filePath(base + QStringLiteral(".jet.mdb"));
    // For example, "isrc.mdb" tries "isrc.jet.mdb", then "isrc.jet-2.mdb", "isrc.jet-3.mdb" and so
    // on. The isSymLink check also skips a dangling symbolic link, which exists() treats as
    // absent.
    for (int n = 2; QFileInfo::exists(nome) || QFileInfo(nome).isSymLink(); ++n)
        nome = pasta.filePath(base + QStringLiteral(".jet-%1.mdb").arg(n));
    return nome;
}

TDmConversaoJet::Resultado TDmConversaoJet::converte()
{
    Resultado resultado;
    resultado.arquivo = m_arquivo;
    avisa(m_antesDe, Etapa::Importacao);
    auto novo = temporarioAoLado(m_arquivo);
    resultado.importacao = importaPara(m_arquivo, novo->fileName(), m_progresso);
    avisa(m_antesDe, Etapa::Gravacao);
    // The imported data is flushed before the original is touched, so a crash never leaves a kept
    // original beside an unflushed new database.
    sincroniza(novo->fileName(), false);
    avisa(m_antesDe, Etapa::Preservacao);
    resultado.original = nomeOriginal(m_arquivo);
    preserva(m_arquivo, resultado.original);
    try {
        // The kept name is made durable before the swap, so the original cannot be lost if the
        // rename survives a crash and the link does not.
        sincroniza(QFileInfo(m_arquivo).absolutePath(), true);
        avisa(m_antesDe, Etapa::Troca);
        substitui(novo->fileName(), m_arquivo);
    } catch (...) {
        // The Jet file is still in place: the kept name goes, so a new attempt starts clean.
        QFile::remove(resultado.original);
        throw;
    }
    // After the rename the temporary name no longer exists, so auto-removal is turned off.
    novo->setAutoRemove(false);
    return resultado;
}

QString TDmConversaoJet::substituiLookup(const QString& arquivo, const QString& lookupPrograma, const AntesDe& antesDe)
{
    // An empty program path falls back to the copy built into the resources.
    const QString origem = lookupPrograma.isEmpty() ? lookupEmbutido : lookupPrograma;
    avisa(antesDe, Etapa::Importacao);
    auto novo = temporarioAoLado(arquivo);
    {
        QFile entrada(origem);
        QFile saida(novo->fileName());
        // A short write counts as a failure, and the files are closed at the brace before the
        // flush to disk.
        if (!entrada.open(QIODevice::ReadOnly) || !saida.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            saida.write(entrada.readAll()) != entrada.size() || !saida.flush())
            throw DatabaseError(QStringLiteral("Não foi possível gravar o banco de consulta em %1.").arg(arquivo));
    }
    avisa(antesDe, Etapa::Gravacao);
    sincroniza(novo->fileName(), false);
    avisa(antesDe, Etapa::Preservacao);
    const QString original = nomeOriginal(arquivo);
    preserva(arquivo, original);
    try {
        sincroniza(QFileInfo(arquivo).absolutePath(), true);
        avisa(antesDe, Etapa::Troca);
        substitui(novo->fileName(), arquivo);
    } catch (...) {
        QFile::remove(original);
        throw;
    }
    novo->setAutoRemove(false);
    return original;
}

ResultadoImportacao TDmConversaoJet::importaArquivo(const QString& origem, const QString& destino,
                                                    const ProgressoImportacao& progresso)
{
    // An existing destination is refused outright, before any work is done.
    if (QFileInfo::exists(destino))
        throw DatabaseError(QStringLiteral("Já existe %1; o banco de dados existente não será substituído.")
                                .arg(QDir::toNativeSeparators(destino)));
    auto novo = temporarioAoLado(destino);
    ResultadoImportacao resultado = importaPara(origem, novo->fileName(), progresso);
    sincroniza(novo->fileName(), false);
    // A link never replaces a file that appeared meanwhile.
    if (::link(caminho(novo->fileName()).constData(), caminho(destino).constData()) != 0)
        throw DatabaseError(QStringLiteral("Não foi possível gravar %1: %2").arg(destino, textoErrno()));
    // The temporary file keeps auto-removal, so its name goes when `novo` is destroyed, while the
    // data stays under `destino` through the link.
    sincroniza(QFileInfo(destino).absolutePath(), true);
    return resultado;
}
