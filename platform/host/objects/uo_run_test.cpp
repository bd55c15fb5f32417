#include "platform/host/objects/uo_run.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

// Polls as the table manager's backup does, for at most ten seconds.
quint32 waitForExit(uo_run &iuo_run)
{
    quint32 code = uo_run::kStillActive;
    QElapsedTimer timer;
    timer.start();
    while (iuo_run.getexitcodeprocess(iuo_run.il_processid, code) != 0 && code == uo_run::kStillActive
           && timer.elapsed() < 10000)
        iuo_run.sleep(20);
    return code;
}

TEST(ProcessRunner, StartsAProgramAndReportsItsExitCode)
{
    uo_run iuo_run;
    iuo_run.ib_destroy_after_wait = true;
    ASSERT_TRUE(iuo_run.uf_createprocess(QString(), QStringLiteral("/bin/sh -c \"sleep 0.2; exit 3\""), true));
    EXPECT_GT(iuo_run.il_processid, 0);
    quint32 code = 0;
    EXPECT_EQ(iuo_run.getexitcodeprocess(iuo_run.il_processid, code), 1);
    EXPECT_EQ(code, uo_run::kStillActive);
    EXPECT_EQ(waitForExit(iuo_run), 3u);
    EXPECT_EQ(iuo_run.getexitcodeprocess(iuo_run.il_processid + 1, code), 0);
}

TEST(ProcessRunner, PassesTheLineAsArgumentsNotToAShell)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dump file.txt"));
    uo_run iuo_run;
    ASSERT_TRUE(iuo_run.uf_createprocess(QString(), QStringLiteral("/usr/bin/touch \"%1\"").arg(target), true));
    EXPECT_EQ(waitForExit(iuo_run), 0u);
    EXPECT_TRUE(QFile::exists(target));

    // Through a shell the line would end with "exit 0"; as arguments, ";" and
    // what follows are only the positional parameters of "exit 4".
    uo_run second;
    ASSERT_TRUE(second.uf_createprocess(QString(), QStringLiteral("/bin/sh -c \"exit 4\" ; exit 0"), true));
    EXPECT_EQ(waitForExit(second), 4u);
}

TEST(ProcessRunner, SaysWhenNothingStarted)
{
    uo_run iuo_run;
    EXPECT_FALSE(iuo_run.uf_createprocess(QString(), QString(), true));
    EXPECT_FALSE(iuo_run.uf_createprocess(QString(), QStringLiteral("/no/such/program --now"), true));
    EXPECT_EQ(iuo_run.il_processid, 0);
    quint32 code = 0;
    EXPECT_EQ(iuo_run.getexitcodeprocess(0, code), 0);
}

} // namespace
} // namespace host
