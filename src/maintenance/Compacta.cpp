/*
 * Wraps libzip for two jobs: writing one file into a new archive as a single deflated entry, and
 * copying one named entry out of an archive into an open file device. Archives and entries are
 * held in unique_ptr guards, so every early return discards the archive without writing it and
 * closes any open entry. The progress callback only records the latest fraction; the cancel
 * callback passes that fraction to the caller's Progresso, and a false answer makes libzip abort
 * the write. Failures come back as false, plus an optional message built from libzip's error text.
 */
#include "maintenance/Compacta.h"

#include <QFile>
#include <QFileDevice>
#include <memory>
#include <zip.h>

namespace {

// libzip takes paths as bytes, so they are encoded the way the platform's file names expect.
QByteArray nomeLocal(const QString& caminho)
{
    return QFile::encodeName(caminho);
}

QString textoErro(zip_error_t* erro)
{
    return QString::fromLocal8Bit(zip_error_strerror(erro));
}

// Error codes from zip_open have no archive to hold them, so a temporary zip_error_t is built,
// read and released.
QString textoErro(int codigo)
{
    zip_error_t erro;
    zip_error_init_with_code(&erro, codigo);
    const QString texto = textoErro(&erro);
    zip_error_fini(&erro);
    return texto;
}

void defineErro(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
}

struct FechaZip
{
    void operator()(zip_t* arquivo) const { zip_discard(arquivo); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;

struct FechaEntrada
{
    void operator()(zip_file_t* entrada) const { zip_fclose(entrada); }
};
using Entrada = std::unique_ptr<zip_file_t, FechaEntrada>;

// libzip reports the share done and, separately, asks whether to cancel.
struct EstadoProgresso
{
    const TCompacta::Progresso* progresso;
    double fracao = 0;
};

void guardaFracao(zip_t*, double fracao, void* estado)
{
    static_cast<EstadoProgresso*>(estado)->fracao = fracao;
}

int cancela(zip_t*, void* estado)
{
    auto* e = static_cast<EstadoProgresso*>(estado);
    return (*e->progresso)(e->fracao) ? 0 : 1;
}

} // namespace

bool TCompacta::compacta(const QString& arquivo, const QString& nomeEntrada, const QString& destinoZip,
                         const Progresso& progresso, QString* erro)
{
    int codigo = 0;
    Zip zip(zip_open(nomeLocal(destinoZip).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo));
    if (!zip) {
        defineErro(erro, QStringLiteral("Não foi possível criar %1: %2").arg(destinoZip, textoErro(codigo)));
        return false;
    }
    // The file is read when zip_close writes the archive, not here.
    zip_source_t* origem = zip_source_file(zip.get(), nomeLocal(arquivo).constData(), 0, 0);
    if (!origem) {
        defineErro(erro,
                   QStringLiteral("Não foi possível ler %1: %2").arg(arquivo, textoErro(zip_get_error(zip.get()))));
        return false;
    }
    const zip_int64_t indice =
        zip_file_add(zip.get(), nomeEntrada.toUtf8().constData(), origem, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    // On failure the source still belongs to the caller and must be freed here; once it is added,
    // the archive owns it.
    if (indice < 0) {
        zip_source_free(origem);
        defineErro(erro, textoErro(zip_get_error(zip.get())));
        return false;
    }
    if (zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0) != 0) {
        defineErro(erro, textoErro(zip_get_error(zip.get())));
        return false;
    }
    EstadoProgresso estado{&progresso};
    // The progress callback fires in steps of at least 1%; both callbacks share estado, which
    // lives until zip_close returns.
    if (progresso) {
        zip_register_progress_callback_with_state(zip.get(), 0.01, guardaFracao, nullptr, &estado);
        zip_register_cancel_callback_with_state(zip.get(), cancela, nullptr, &estado);
    }
    // zip_close writes the archive; on failure the archive stays open and is discarded by the guard.
    if (zip_close(zip.get()) != 0) {
        defineErro(
            erro,
            QStringLiteral("Não foi possível gravar %1: %2").arg(destinoZip, textoErro(zip_get_error(zip.get()))));
        return false;
    }
    // zip_close has already freed the archive, so the guard must let go of it instead of
    // discarding it again.
    static_cast<void>(zip.release());
    return true;
}

bool TCompacta::extraiEntrada(const QString& arquivoZip, const QString& nomeEntrada, QFileDevice& destino,
                              QString* erro)
{
    int codigo = 0;
    Zip zip(zip_open(nomeLocal(arquivoZip).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    if (!zip) {
        defineErro(
            erro,
            QStringLiteral("%1 não é um arquivo de cópia de segurança válido: %2").arg(arquivoZip, textoErro(codigo)));
        return false;
    }
    // The exact name only: an entry in a folder, or a path that climbs out, is never ours.
    const zip_int64_t indice = zip_name_locate(zip.get(), nomeEntrada.toUtf8().constData(), 0);
    if (indice < 0) {
        defineErro(erro, QStringLiteral("%1 não contém %2.").arg(arquivoZip, nomeEntrada));
        return false;
    }
    zip_stat_t info;
    zip_stat_init(&info);
    // The size is required because it is compared with the bytes actually read at the end.
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(indice), 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
        defineErro(erro, textoErro(zip_get_error(zip.get())));
        return false;
    }
    Entrada entrada(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(indice), 0));
    if (!entrada) {
        defineErro(erro, QStringLiteral("Não foi possível ler %1 em %2: %3")
                             .arg(nomeEntrada, arquivoZip, textoErro(zip_get_error(zip.get()))));
        return false;
    }
    // Copied in 64 KiB blocks so a large entry never sits in memory all at once.
    QByteArray bloco(1 << 16, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        // The CRC is checked when the end of the entry is read.
        const zip_int64_t lidos = zip_fread(entrada.get(), bloco.data(), static_cast<zip_uint64_t>(bloco.size()));
        if (lidos < 0) {
            defineErro(
                erro,
                QStringLiteral("%1 está danificado: %2").arg(arquivoZip, textoErro(zip_file_get_error(entrada.get()))));
            return false;
        }
        if (lidos == 0)
            break;
        total += static_cast<zip_uint64_t>(lidos);
        if (destino.write(bloco.constData(), lidos) != lidos) {
            defineErro(erro,
                       QStringLiteral("Não foi possível gravar %1: %2").arg(destino.fileName(), destino.errorString()));
            return false;
        }
    }
    // Closed by hand to get its error code; release stops the guard from closing it a second time.
    // A short read is still caught by comparing total with the recorded size.
    const int fechamento = zip_fclose(entrada.release());
    if (fechamento != 0 || total != info.size) {
        defineErro(erro,
                   QStringLiteral("%1 está danificado: %2")
                       .arg(arquivoZip, fechamento != 0 ? textoErro(fechamento) : QStringLiteral("tamanho errado")));
        return false;
    }
    return true;
}
