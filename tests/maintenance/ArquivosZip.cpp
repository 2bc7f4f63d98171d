/*
 * Writes and inspects ZIP archives through libzip for the backup tests. grava builds an archive
 * from name and content pairs exactly as given. nomes and tudoDeflate open an existing archive
 * read-only and report either its entry names or whether each entry is Deflate-compressed. Each
 * function opens, uses and then closes or discards its own handle, and they share no state.
 */
#include "ArquivosZip.h"

#include <QFile>
#include <stdexcept>
#include <zip.h>

void ArquivosZip::grava(const QString& caminho, const QList<Entrada>& entradas)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
    if (!zip)
        throw std::runtime_error("zip_open");
    // libzip keeps pointers to the contents until it closes.
    QList<QByteArray> conteudos;
    for (const Entrada& entrada : entradas)
        conteudos.append(entrada.second);
    for (qsizetype i = 0; i < entradas.size(); ++i) {
        zip_source_t* origem =
            zip_source_buffer(zip, conteudos[i].constData(), static_cast<zip_uint64_t>(conteudos[i].size()), 0);
        if (!origem || zip_file_add(zip, entradas[i].first.toUtf8().constData(), origem, ZIP_FL_ENC_UTF_8) < 0) {
            // A source that zip_file_add did not accept still belongs to the caller, so it is
            // freed before the archive is discarded.
            zip_source_free(origem);
            zip_discard(zip);
            throw std::runtime_error("zip_file_add");
        }
    }
    // The contents are only read and the file only written at close. If closing fails the handle
    // is still open, so it is discarded.
    if (zip_close(zip) != 0) {
        zip_discard(zip);
        throw std::runtime_error("zip_close");
    }
}

QStringList ArquivosZip::nomes(const QString& caminho)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo);
    // A missing file, or one that fails the ZIP_CHECKCONS consistency check, yields an empty list
    // rather than an error.
    if (!zip)
        return {};
    QStringList lista;
    const zip_int64_t total = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < total; ++i)
        lista << QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), 0));
    zip_discard(zip);
    return lista;
}

bool ArquivosZip::tudoDeflate(const QString& caminho)
{
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(caminho).constData(), ZIP_RDONLY, &codigo);
    if (!zip)
        return false;
    bool deflate = true;
    const zip_int64_t total = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < total; ++i) {
        zip_stat_t info;
        zip_stat_init(&info);
        // Once deflate is false, the && chain skips the remaining stats. An entry whose stat fails
        // counts as not Deflate, and an archive with no entries gives true.
        deflate = deflate && zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &info) == 0 &&
                  info.comp_method == ZIP_CM_DEFLATE;
    }
    zip_discard(zip);
    return deflate;
}
