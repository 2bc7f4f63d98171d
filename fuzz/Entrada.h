#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// What the targets share: the input as text or as a file, and the one way a
// broken promise ends a run (libFuzzer keeps the input that did it).
namespace fuzz {

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A scratch folder of this process, created once.
inline const QString& pasta()
{
    static const QString caminho = [] {
        const QString p = QDir::temp().filePath(QStringLiteral("tuvra-fuzz-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(p);
        return p;
    }();
    return caminho;
}

// Writes the input to a file of the scratch folder and answers its path.
inline QString arquivo(const QString& nome, const uint8_t* data, size_t size)
{
    const QString caminho = QDir(pasta()).filePath(nome);
    QFile f(caminho);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(bytes(data, size));
    f.close();
    return caminho;
}

[[noreturn]] inline void falha(const QString& oque)
{
    std::fprintf(stderr, "promessa quebrada: %s\n", qPrintable(oque));
    std::abort();
}

} // namespace fuzz
