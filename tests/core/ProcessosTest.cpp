/*
 * Checks how processes of one executable are counted, using a fake process table built in a
 * temporary folder. addProcess creates one folder per pid with an "exe" link and, optionally, a
 * "comm" file. ContaTasks is then pointed at that folder instead of the real table. nomeBase
 * reduces a path to the name being compared.
 */
#include "core/Processos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An ASSERT inside this void helper ends only the helper, not the calling test. The "exe" link may
// point at a path that does not exist, and "comm" ends in a newline.
void addProcess(const QDir& root, const QString& pid, const QString& executable, const QString& comm = {})
{
    ASSERT_TRUE(root.mkpath(pid));
    if (!executable.isEmpty()) {
        ASSERT_TRUE(QFile::link(executable, root.filePath(pid + QStringLiteral("/exe"))));
    }
    if (!comm.isEmpty()) {
        QFile file(root.filePath(pid + QStringLiteral("/comm")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(comm.toUtf8() + '\n');
    }
}

TEST(Processos, baseNameDropsFolderAndEverythingAfterTheFirstDot)
{
    EXPECT_EQ(Processos::nomeBase(QStringLiteral("/opt/tuvra/bin/tuvra")), QStringLiteral("tuvra"));
    EXPECT_EQ(Processos::nomeBase(QStringLiteral("/opt/TUVRA.bin.old")), QStringLiteral("TUVRA"));
    EXPECT_EQ(Processos::nomeBase(QStringLiteral("/usr/bin/tuvra (deleted)")), QStringLiteral("tuvra"));
}

TEST(Processos, countsProcessesOfTheSameExecutable)
{
    QTemporaryDir dir;
    QDir root(dir.path());
    addProcess(root, QStringLiteral("100"), QStringLiteral("/opt/tuvra/bin/tuvra"));
    addProcess(root, QStringLiteral("101"), QStringLiteral("/home/ana/build/TUVRA"));
    addProcess(root, QStringLiteral("102"), QStringLiteral("/usr/bin/tuvra-cli"));
    addProcess(root, QStringLiteral("103"), QString(), QStringLiteral("tuvra")); // another user's process
    addProcess(root, QStringLiteral("104"), QStringLiteral("/usr/bin/bash"));
    addProcess(root, QStringLiteral("self"), QStringLiteral("/opt/tuvra/bin/tuvra"));
    ASSERT_TRUE(root.mkpath(QStringLiteral("sys")));

    // 3 comes from pids 100, 101 (the name in another case) and 103 (only a "comm"). 102, 104,
    // "self" and "sys" add nothing.
    EXPECT_EQ(Processos::ContaTasks(QStringLiteral("/opt/tuvra/bin/tuvra"), dir.path()), 3);
    // A bare name works as well as a full path.
    EXPECT_EQ(Processos::ContaTasks(QStringLiteral("tuvra-cli"), dir.path()), 1);
    EXPECT_EQ(Processos::ContaTasks(QStringLiteral("outro"), dir.path()), 0);
}

// Other copies of this test binary may run in parallel, so only "found" is certain.
TEST(Processos, findsThisProcessInTheRealProcessTable)
{
    EXPECT_GE(Processos::ContaTasks(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))), 1);
}

} // namespace
