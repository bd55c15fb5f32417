/*
 * Checks export behind the administrator lock and printing behind the printer setup, using a
 * window that already shows one row. The lock, the file dialog and the printer are answered by the
 * test services, and the outcome is read from the file, the recorded requests and the current
 * folder.
 */
#include "kelvra_report/triagestats/stats_testing.h"
#include "kelvra_report/triagestats/w_jzrcfktj.h"
#include "zivuz/signin/w_security.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace triagestats {
namespace {

// The administrator lock is opened by class name only; this keeps its class
// in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };

class ExportAndPrint : public testing::Statistics
{
protected:
    void SetUp() override
    {
        Statistics::SetUp();
        run({triage(QStringLiteral("T1"), "2024-02-01 13:45:00", "Ⅰ级", {"ksdm = '1'", "ksmc = '内科'"})});
        w = openStats<w_jzrcfktj>("w_jzrcfktj");
        ASSERT_TRUE(w);
        setPeriod(w->uo_1.em_1, w->uo_1.em_3, w->uo_1.em_2, w->uo_1.em_4, "2024-02-01 00:00:00",
                  "2024-02-29 23:59:59");
        rt::testing::click(w->cb_js);
        ASSERT_EQ(w->dw_1.rowCount(), 1);
        // The folder the window must return to after saving, a temporary one of this test's own.
        host::gnv_app.is_apppath = folder.path();
    }

    w_jzrcfktj *w = nullptr;
    QTemporaryDir folder;
};

TEST_F(ExportAndPrint, TheCrosstabIsSavedOnlyAfterTheLockAnswersOK)
{
    struct Case
    {
        const char *lockAnswer;   // nullptr: the lock is left by its exit button
        bool saved;
    };
    // The lower-case "ok" shows that the lock's answer is compared exactly.
    const Case cases[] = {{"OK", true}, {nullptr, false}, {"ok", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lockAnswer ? c.lockAnswer : "left");
        const QString file = folder.filePath(QStringLiteral("report.txt"));
        // Removes the file of the case before, which would otherwise pass for a new one.
        QFile::remove(file);
        services.fileDialog.saveRequests.clear();
        // An answer is ready even where the lock refuses, so an export that slipped past it would
        // leave a file.
        services.fileDialog.saveAnswers = {{1, file, QStringLiteral("report.txt")}};
        const QString answer = c.lockAnswer ? QString::fromLatin1(c.lockAnswer) : QString();
        // Registered before the click, because the lock opens while the click is still being
        // handled.
        rt::testing::whenOpened(QStringLiteral("w_security"), [answer](rt::Window &lock) {
            if (answer.isEmpty())
                lock.close();
            else
                lock.closeWithReturn(answer);
        });
        // Starts away from the program folder, so that a change back to it can be seen.
        QDir::setCurrent(QDir::tempPath());
        rt::testing::click(w->cb_save);
        EXPECT_EQ(QFile::exists(file), c.saved);
        EXPECT_EQ(services.fileDialog.saveRequests.size(), c.saved ? 1 : 0);
        if (c.saved) {
            EXPECT_EQ(QDir::currentPath(), QDir(folder.path()).canonicalPath()) << "the program folder again";
        } else {
            EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath()) << "untouched";
        }
    }
}

TEST_F(ExportAndPrint, PrintingNeedsOnlyThePrinterSetUp)
{
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.printed.size(), 1);
}

} // namespace
} // namespace triagestats
