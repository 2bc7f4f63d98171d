/*
 * Checks ScriptedDialogs: while one is alive, Dialogs calls go to it, and it records a nonfatal
 * failure when it goes out of scope with an error message nobody read or a scripted reply nobody
 * used.
 */
#include "ScriptedDialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

TEST(ScriptedDialogs, anErrorNobodyReadFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            Dialogs::error(QStringLiteral("ISRC"), QStringLiteral("database is locked"));
        },
        "database is locked");
    // Read, or any other kind of message, passes.
    ScriptedDialogs dialogs;
    Dialogs::error(QStringLiteral("ISRC"), QStringLiteral("lida"));
    // Reading lastText counts as reading the error, so this object ends without a failure. The
    // unread warning after it is allowed.
    EXPECT_EQ(dialogs.lastText(), QStringLiteral("lida"));
    Dialogs::warning(QStringLiteral("Atenção"), QStringLiteral("aviso"));
}

TEST(ScriptedDialogs, aScriptedAnswerNobodyAskedForFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.answerNext(true);
        },
        "scripted answer nobody asked for");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedDialogs dialogs;
            dialogs.chooseNextFile(QStringLiteral("/tmp/x.bmp"));
        },
        "scripted file nobody asked for");
    ScriptedDialogs dialogs;
    dialogs.answerNext(true);
    // ask consumes the scripted true, so nothing is left over when the test ends.
    EXPECT_TRUE(Dialogs::ask(QStringLiteral("Atenção"), QStringLiteral("Confirma Exclusão ?")));
}

} // namespace
