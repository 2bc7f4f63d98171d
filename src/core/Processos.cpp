#include "core/Processos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The executable of one process: the target of its "exe" link, or, for
// processes we may not inspect, the kernel's short command name.
QString executableOf(const QString& processFolder)
{
    const QString target = QFileInfo(processFolder + QStringLiteral("/exe")).symLinkTarget();
    if (!target.isEmpty())
        return target;
    QFile comm(processFolder + QStringLiteral("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll()).trimmed();
    return {};
}

bool isProcessFolder(const QString& name)
{
    bool numeric = false;
    name.toLongLong(&numeric);
    return numeric;
}

} // namespace

QString Processos::nomeBase(const QString& executavel)
{
    QString name = QFileInfo(executavel).fileName();
    // The kernel marks the link of a replaced executable with " (deleted)".
    if (name.endsWith(QStringLiteral(" (deleted)")))
        name.chop(10);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot >= 0 ? name.left(dot) : name;
}

int Processos::ContaTasks(const QString& nomeExe, const QString& procRoot)
{
    const QString wanted = nomeBase(nomeExe);
    int count = 0;
    const QStringList entries = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (!isProcessFolder(entry))
            continue;
        const QString executable = executableOf(procRoot + QLatin1Char('/') + entry);
        if (!executable.isEmpty() && nomeBase(executable).compare(wanted, Qt::CaseInsensitive) == 0)
            ++count;
    }
    return count;
}
