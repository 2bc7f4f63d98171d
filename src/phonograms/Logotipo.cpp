/*
 * Locates, tests, replaces and deletes logo.bmp in the folder that DmCnxMain reports. An empty
 * folder makes the path empty, and each function treats that case on its own.
 */
#include "phonograms/Logotipo.h"

#include "core/DmCnxMain.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

QString Logotipo::caminho()
{
    const QString pasta = DmCnxMain().pastaBanco();
    // An empty folder gives an empty path rather than a bare file name, which would point at the
    // working directory.
    return pasta.isEmpty() ? QString() : pasta + QStringLiteral("logo.bmp");
}

bool Logotipo::existe()
{
    const QString arquivo = caminho();
    // Only a regular file counts, so a directory with that name does not.
    return !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
}

bool Logotipo::substitui(const QString& origem, QString* erro)
{
    const QString destino = caminho();
    if (destino.isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Pasta de dados não encontrada.");
        return false;
    }
    const QString provisorio = destino + QStringLiteral(".novo");
    // A leftover ".novo" file from an earlier failed run is cleared first, because QFile::copy
    // does not overwrite an existing target.
    QFile::remove(provisorio);
    QFile copia(origem);
    if (!copia.copy(provisorio)) {
        if (erro)
            *erro = copia.errorString();
        return false;
    }
    // rename() replaces the old file in one step.
    if (std::rename(QFile::encodeName(provisorio).constData(), QFile::encodeName(destino).constData()) != 0) {
        if (erro)
            *erro = QString::fromLocal8Bit(std::strerror(errno));
        // The provisional copy is deleted when the rename fails, and the old logo is not touched.
        QFile::remove(provisorio);
        return false;
    }
    return true;
}

bool Logotipo::remove()
{
    const QString arquivo = caminho();
    // Succeeds when there is no data folder, when the file is already absent, or when deletion
    // works, so "true" means no logo is left.
    return arquivo.isEmpty() || !QFileInfo::exists(arquivo) || QFile::remove(arquivo);
}
