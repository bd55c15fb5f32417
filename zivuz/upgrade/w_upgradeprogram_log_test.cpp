/*
 * Drives the log window through its own buttons against a scripted database and checks what the
 * user would see: listed rows, the condition line, message boxes, save requests and print jobs.
 * SetUp puts four log rows and a fixed clock in place, so that expected rows and day counts are
 * exact. A test calls open() first, because the period, listing and condition helpers reach the
 * window through w. The answer helpers must run before the press, since the dialog they answer
 * opens during that press.
 */
#include "zivuz/upgrade/upgrade_testing.h"
#include "zivuz/upgrade/w_upgradeprogram_log.h"

#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/w_security.h"

namespace zivuz {
namespace {

// The dialogs are opened by class name only; this keeps their classes in the
// test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<w_filter>(); },
    [] { return std::make_unique<w_security>(); },
};

// Four fetches: user 0001 is a user of systems 1 and 2 under two names and
// fetched in each, 9999 is known to no system, 0002's fetch lies in November.
class UpgradeLog : public testing::UpgradeTest
{
protected:
    // A fatal failure in here, such as the schema script failing, keeps the test body from running
    // at all.
    void SetUp() override
    {
        UpgradeTest::SetUp();
        ASSERT_TRUE(server.runScript(testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        login.userid = QStringLiteral("0001");
        // The clock stands at 2026-12-26 10:00, which supplies both the date the window opens on
        // and the upper end of the day count. The second yhb row gives user 0001 another name in
        // system 2, so a join on the user alone would list a fetch twice.
        run({"ALTER SYSTEM SET CLOCK = 'FIXED 2026-12-26 10:00:00'",
             "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (2, '0001', '李护士')",
             "INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, filename, filesize, version) VALUES "
             "(1, 1, '澜星医务平台', '0001', '下载', TO_DATE('2026-12-26 09:00:00', 'yyyy-mm-dd hh24:mi:ss'), "
             "'edis', 100, '1.0.2')",
             "INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, filename, filesize, version) VALUES "
             "(2, 2, '鹤汀协同平台', '0001', '下载', TO_DATE('2026-12-26 08:00:00', 'yyyy-mm-dd hh24:mi:ss'), "
             "'edis', 100, '1.0.2')",
             "INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, filename, filesize, version) VALUES "
             "(3, 1, '澜星医务平台', '9999', '下载', TO_DATE('2026-12-25 12:00:00', 'yyyy-mm-dd hh24:mi:ss'), "
             "'edis', 100, '1.0.1')",
             "INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, filename, filesize, version) VALUES "
             "(4, 1, '澜星医务平台', '0002', '下载', TO_DATE('2026-11-01 12:00:00', 'yyyy-mm-dd hh24:mi:ss'), "
             "'edis', 100, '1.0.0')"});
        // The window queries through host::sqlca, which is connected anew once the login, the
        // clock and the rows are in place.
        host::sqlca.of_disconnect();
        connect(host::sqlca);
    }

    // A failed ASSERT ends only this helper, not the test that called it.
    void open()
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_upgradeprogram_log")), 1);
        w = qobject_cast<w_upgradeprogram_log *>(rt::findWindow(QStringLiteral("w_upgradeprogram_log")));
        ASSERT_NE(w, nullptr);
    }

    // Takes "yyyy-MM-dd hh:mm:ss" and cuts it at the blank: "2026-12-26 09:00:00" gives left(10)
    // "2026-12-26" for the date field and mid(11) "09:00:00" for the time field.
    void setPeriod(const char *begin, const char *end)
    {
        w->uo_1.em_1.setText(QString::fromLatin1(begin).left(10));
        w->uo_1.em_3.setText(QString::fromLatin1(begin).mid(11));
        w->uo_1.em_2.setText(QString::fromLatin1(end).left(10));
        w->uo_1.em_4.setText(QString::fromLatin1(end).mid(11));
    }

    // The listed rows as "jlxh yhm".
    QStringList listed() const
    {
        // Rows count from 1. A fetch whose user has no name keeps the separating blank, so row 3
        // reads "3 " in the expectations.
        QStringList out;
        for (long r = 1; r <= w->dw_1.rowCount(); ++r)
            out << w->dw_1.getItemString(r, QStringLiteral("jlxh")) + QLatin1Char(' ')
                       + w->dw_1.getItemString(r, QStringLiteral("yhm"));
        return out;
    }

    QString conditionLine() const { return w->dw_1.describe(QStringLiteral("st_tjtj.Text")); }

    // The filter dialog answers this at the next press; nullptr: cancelled.
    void answerFilter(const char *answer)
    {
        // The answer has the form condition^readable: the part before the caret goes into the
        // grid's select, the part after it onto the condition line. Only the pointer is captured,
        // so the text has to outlive the press, as the string literals do.
        rt::testing::whenOpened(QStringLiteral("w_filter"), [answer](rt::Window &dialog) {
            EXPECT_EQ(host::gi_filter, 1);
            if (answer)
                dialog.closeWithReturn(QString::fromUtf8(answer));
            else
                dialog.close();
        });
    }

    // The lock answers this at the next opening; nullptr: left by its exit.
    static void answerLock(const char *answer)
    {
        rt::testing::whenOpened(QStringLiteral("w_security"), [answer](rt::Window &lock) {
            if (answer)
                lock.closeWithReturn(QString::fromUtf8(answer));
            else
                lock.close();
        });
    }

    // Becomes null when the window is deleted, so a test can still ask about it after a close.
    QPointer<w_upgradeprogram_log> w;
};

TEST_F(UpgradeLog, OpensOnTodayWithAnEmptyProtectedGridAndEscCloses)
{
    // Set before open(), because the window copies it into st_user while opening.
    host::gnv_app.is_user = QStringLiteral("示范医院");
    open();
    EXPECT_EQ(w->title(), QStringLiteral("客户端程序升级日志"));
    EXPECT_EQ(w->uo_1.em_1.text(), QStringLiteral("2026-12-26"));
    EXPECT_EQ(w->uo_1.em_2.text(), QStringLiteral("2026-12-26"));
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("st_user.Text")), QStringLiteral("示范医院"));
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("st_title.Text")), QStringLiteral("客户端程序升级日志"));
    EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
    for (int n = 1; n <= int(w->dw_1.definition().columns.size()); ++n)
        EXPECT_EQ(w->dw_1.describe(QStringLiteral("#%1.Protect").arg(n)), QStringLiteral("1")) << n;
    rt::testing::pressKey(*w, Qt::Key_Escape);
    QCoreApplication::processEvents();
    // The window may be deleted or merely closed by now; either counts as closed.
    EXPECT_TRUE(w.isNull() || !w->isOpen()) << "Esc presses cb_exit";
}

// Each fetch is listed once, under its own system's name for the user, and
// the list holds what a plain count of the log finds in the period.
TEST_F(UpgradeLog, PeriodListsEachFetchOnceNewestFirst)
{
    struct Case
    {
        const char *begin, *end;
        QStringList rows;
    };
    // The third period passes the span check because it is measured to the server time, not to its
    // own end: 359 days and 10 hours. The last one begins 14 hours after the server time, so its
    // count is negative, the check lets it through and the retrieve finds nothing.
    const Case cases[] = {
        {"2026-12-26 00:00:00", "2026-12-26 23:59:59", {"1 系统管理员", "2 李护士"}},
        {"2026-12-25 00:00:00", "2026-12-26 23:59:59", {"1 系统管理员", "2 李护士", "3 "}},
        {"2026-01-01 00:00:00", "2026-12-31 23:59:59", {"1 系统管理员", "2 李护士", "3 ", "4 张医生"}},
        {"2026-12-27 00:00:00", "2026-12-27 23:59:59", {}},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        setPeriod(c.begin, c.end);
        rt::testing::click(w->cb_js);
        EXPECT_EQ(listed(), c.rows);
        // Counts the log table directly, with no join to the user names, so a row doubled or
        // dropped by the grid's select shows up as a difference.
        const QStringList count =
            rows(QStringLiteral("SELECT COUNT(*) FROM filetranslog WHERE czsj BETWEEN "
                                "TO_DATE('%1', 'yyyy-mm-dd hh24:mi:ss') AND TO_DATE('%2', 'yyyy-mm-dd hh24:mi:ss')")
                     .arg(QLatin1String(c.begin), QLatin1String(c.end)));
        EXPECT_EQ(count, QStringList{QString::number(w->dw_1.rowCount())});
    }
}

TEST_F(UpgradeLog, PeriodsBeyondAYearAreRefusedAndTheRowsStay)
{
    struct Case
    {
        const char *what, *begin, *message; // message nullptr: retrieved
    };
    // The end set below, 2026-12-31, lies after the server time, so days run to 2026-12-26 10:00.
    // From 2025-12-25 10:00 that is exactly 366, still allowed; from 2025-12-24 09:00 it is 367
    // and an hour, cut to 367 and refused.
    const Case cases[] = {
        {"366 days up to the server time", "2025-12-25 10:00:00", nullptr},
        {"367 days", "2025-12-24 09:00:00", "统计时间跨度不能超过一年！"},
        // 46,000 days would wrap to a negative 16-bit count and pass.
        {"a century", "1900-12-26 00:00:00", "统计时间跨度不能超过一年！"},
    };
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from one filtered row and a filled condition line, so a refusal that
        // touched either would be noticed.
        setPeriod("2026-12-26 00:00:00", "2026-12-26 23:59:59");
        rt::testing::click(w->cb_js);
        answerFilter("( filetranslog.xtxh = 1 )^(系统序号 等于 1)");
        rt::testing::click(w->cb_filter);
        ASSERT_EQ(listed(), QStringList{"1 系统管理员"});
        services.messageBox.shown.clear();
        setPeriod(c.begin, "2026-12-31 23:59:59");
        for (host::u_ownbtn *button : {&w->cb_js, &w->cb_zdyjs}) {
            // A refused period opens no dialog.
            if (!c.message && button == &w->cb_zdyjs)
                answerFilter("( 1 = 1 )^(全部)");
            rt::testing::click(*button);
            if (c.message) {
                EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|") + QString::fromUtf8(c.message)});
                EXPECT_EQ(listed(), QStringList{"1 系统管理员"}) << button->name().toStdString();
                // The leading blank is expected: the period retrieve emptied the line, and the
                // filter appends a blank and its text to whatever is there.
                EXPECT_EQ(conditionLine(), QStringLiteral(" (系统序号 等于 1)"));
            } else {
                EXPECT_TRUE(services.messageBox.shown.isEmpty());
                // All four fetches lie in this period. The period press drops the filter on system
                // 1, and the custom press replaces it with a condition that is true for every row.
                EXPECT_EQ(w->dw_1.rowCount(), 4);
            }
            services.messageBox.shown.clear();
        }
    }
}

// A custom retrieve starts from the designed select, each filter narrows the
// last list, a period retrieve starts afresh; a cancelled dialog changes nothing.
TEST_F(UpgradeLog, ConditionsStartFromTheDesignOrAddUp)
{
    open();
    setPeriod("2026-12-01 00:00:00", "2026-12-26 23:59:59");
    answerFilter("( filetranslog.xtxh = 1 )^(系统序号 等于 1)");
    rt::testing::click(w->cb_zdyjs);
    // Fetch 2 belongs to system 2 and fetch 4 to November, which leaves 1 and 3.
    EXPECT_EQ(listed(), (QStringList{"1 系统管理员", "3 "}));
    EXPECT_EQ(conditionLine(), QStringLiteral("(系统序号 等于 1)"));

    answerFilter("( filetranslog.yhdm = '0001' )^(用户代码 等于 ‘0001’)");
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(listed(), QStringList{"1 系统管理员"});
    EXPECT_EQ(conditionLine(), QStringLiteral("(系统序号 等于 1) (用户代码 等于 ‘0001’)"));

    // A cancelled dialog returns before the select, the condition line or the rows are touched.
    answerFilter(nullptr);
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(listed(), QStringList{"1 系统管理员"});
    EXPECT_EQ(conditionLine(), QStringLiteral("(系统序号 等于 1) (用户代码 等于 ‘0001’)"));

    // The earlier conditions still hold, so user 0002 is asked for together with user 0001 and no
    // row can match.
    answerFilter("( filetranslog.yhdm = '0002' )^(用户代码 等于 ‘0002’)");
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(w->dw_1.rowCount(), 0);

    answerFilter("( filetranslog.yhdm = '0001' )^(用户代码 等于 ‘0001’)");
    rt::testing::click(w->cb_zdyjs);
    // Fetch 2 is back: the custom retrieve starts from the designed select, so the condition on
    // system 1 and the contradictory one are both gone.
    EXPECT_EQ(listed(), (QStringList{"1 系统管理员", "2 李护士"}));
    EXPECT_EQ(conditionLine(), QStringLiteral("(用户代码 等于 ‘0001’)"));

    services.messageBox.shown.clear();
    // There are as many opening as closing brackets here, but one closes before any opens, so
    // comparing the two counts would not notice it. The answer is refused with a message and the
    // rows stay.
    answerFilter("1 = 1) OR (1 = 1^(x)");
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n检索条件不完整，无法检索！")});
    EXPECT_EQ(listed(), (QStringList{"1 系统管理员", "2 李护士"}));

    rt::testing::click(w->cb_js);
    EXPECT_EQ(w->dw_1.rowCount(), 3);
    EXPECT_EQ(conditionLine(), QString());
}

TEST_F(UpgradeLog, ExportOnlyAfterTheLocksExactOk)
{
    open();
    setPeriod("2026-12-01 00:00:00", "2026-12-26 23:59:59");
    rt::testing::click(w->cb_js);
    struct Case
    {
        const char *answer; // nullptr: the lock is left
        int saved;
    };
    // The lock's answer is compared exactly: lower case or a trailing blank exports nothing.
    for (const Case &c : {Case{nullptr, 0}, Case{"ok", 0}, Case{"OK ", 0}, Case{"OK", 1}}) {
        SCOPED_TRACE(c.answer ? c.answer : "left");
        // Requests pile up across the cases, so each case counts from zero.
        services.fileDialog.saveRequests.clear();
        answerLock(c.answer);
        rt::testing::click(w->cb_save);
        EXPECT_EQ(services.fileDialog.saveRequests.size(), c.saved);
    }
}

TEST_F(UpgradeLog, PrintsOnlyWhenThePrinterSetupIsConfirmedAndAClickToggles)
{
    open();
    setPeriod("2026-12-01 00:00:00", "2026-12-26 23:59:59");
    rt::testing::click(w->cb_js);
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.printed.size(), 1);

    // Walks the highlighted rows: getSelectedRow(r) gives the next one after r, and 0 ends the
    // walk.
    auto selected = [this] {
        QList<long> out;
        for (long r = w->dw_1.getSelectedRow(0); r > 0; r = w->dw_1.getSelectedRow(r))
            out << r;
        return out;
    };
    // Raises the grid's clicked event with x, y, row and object name, and hands back the handler's
    // own answer, which is 1 for a handled click.
    auto click = [this](long row, const char *object = "jlxh") {
        return w->dw_1.trigger(QStringLiteral("clicked"), qint32(10), qint32(10), qint32(row),
                               QString::fromLatin1(object));
    };
    EXPECT_EQ(click(2).toLong(), 1);
    EXPECT_EQ(selected(), QList<long>{2});
    EXPECT_EQ(w->dw_1.getRow(), 2);
    // A click on another row moves the highlight there; a second click on the same row takes it
    // off.
    click(3);
    EXPECT_EQ(selected(), QList<long>{3});
    click(3);
    EXPECT_EQ(selected(), QList<long>{});
    // Row 0 and the object "datawindow" each fail one half of the handler's condition, so neither
    // click highlights anything.
    click(0);
    click(1, "datawindow");
    EXPECT_EQ(selected(), QList<long>{});
}

} // namespace
} // namespace zivuz
