/*
 * Drives the crosstab window through its own controls against a filled database and checks the
 * grid, the heading texts and the messages. The fixture writes nine leaves and opens the window; a
 * test then sets a period, clicks cb_js and reads the cells back, comparing them with a direct SQL
 * count or with counts made by hand. The expected texts rest on a server time of 2024-03-01
 * 10:30:00, where periods that run on into the future are cut off. Refusals, export, printing and
 * row selection are tested on the same leaves.
 */
#include "kelvra_report/roomstays/roomstays_testing.h"

#include "kelvra_report/roomstays/w_jzlqzlyyrctj.h"
#include "platform/datawindow/crosstab.h"
#include "platform/testing/driving.h"
#include "zivuz/signin/w_security.h"

#include <QDir>

namespace roomstays {
namespace {

using testing::kInstitution;

// The administrator lock is opened by class name only; this keeps its class
// in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };

// The leaves are chosen so that one cause at a time drops a leave from the counts: a missing
// reason, a missing department, a missing entry row, or a time outside the period. Changing a row
// here changes the counts written out by hand in the tests.
class LeavesByReason : public testing::Leaves
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: run and frame, used below, are inherited from it.
        Leaves::SetUp();
        QStringList rows;
        rows << stay(1, "内科", "2024-02-01 00:00:00", "等床位")          // on the begin
             << stay(2, "内科", "2024-02-10 10:00:00", "等床位")
             << stay(3, "外科", "2024-02-29 23:59:59", "病情不稳定")      // on the end
             << stay(4, "内科", "2024-02-20 10:00:00", "病情不稳定")
             << stay(5, "外科", "2024-02-21 10:00:00", nullptr)          // no reason
             << stay(6, nullptr, "2024-02-22 10:00:00", "等床位")          // no department
             << stay(7, "外科", "2024-02-23 10:00:00", "等床位", false)   // no entry row
             << stay(8, "内科", "2024-03-01 08:00:00", "等床位")
             << stay(9, "儿科", "2023-06-01 08:00:00", "家属原因");
        run(rows);
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqzlyyrctj")), 1);
        // The cast gives null when the sheet is missing or of another class, and the assertion
        // then ends the setup before a test can use w.
        w = dynamic_cast<w_jzlqzlyyrctj *>(frame->sheet(QStringLiteral("w_jzlqzlyyrctj")));
        ASSERT_NE(w, nullptr);
    }

    void setPeriod(const char *beginDate, const char *beginTime, const char *endDate, const char *endTime)
    {
        // em_1 and em_3 hold the date and time of the begin, em_2 and em_4 those of the end. The
        // texts go in unchecked, so a test can enter a date such as 2024-02-30.
        w->uo_1.em_1.setText(QLatin1String(beginDate));
        w->uo_1.em_3.setText(QLatin1String(beginTime));
        w->uo_1.em_2.setText(QLatin1String(endDate));
        w->uo_1.em_4.setText(QLatin1String(endTime));
    }

    // The grid's cells as "department|reason|count", reasons in the grid's
    // order, then each department's row total and the totals line.
    QStringList cells() const
    {
        QStringList out;
        const dw::Crosstab *x = w->dw_1.crosstab();
        for (long r = 1; r <= w->dw_1.rowCount(); ++r) {
            for (int g = 1; g <= x->groupCount(); ++g) {
                // Groups count from 1 but the column list from 0, hence g - 1. A department
                // without leaves for a reason has a null there, which is skipped, because the SQL
                // count returns no row for such a pair either.
                const rt::Value v = w->dw_1.getItem(r, x->valueColumns(1)[size_t(g - 1)]);
                if (!v.isNull())
                    out << w->dw_1.getItemString(r, QStringLiteral("ksmc")) + QLatin1Char('|') + x->groupKeys(g).join(u',')
                               + QLatin1Char('|') + v.toString();
            }
        }
        // Sorting makes the comparison independent of the order in which the grid puts departments
        // and reasons.
        out.sort();
        return out;
    }

    // The same counts straight from the file.
    QStringList counted(const char *begin, const char *end) const
    {
        // BETWEEN takes in both ends, so the leaves that fall exactly on the begin and the end
        // count. The inner join drops leave 7, which has no entry row, and the two null tests drop
        // leaves 6 and 5.
        return plain("SELECT b.ksmc, a.zlyy, count(*) FROM jz_jzlqxxdjb0 a JOIN jz_jzlqxxdjb b ON a.yjjlxh = b.yjjlxh "
                     "WHERE a.lqsj BETWEEN ?1 AND ?2 AND b.ksmc IS NOT NULL AND a.zlyy IS NOT NULL "
                     "GROUP BY b.ksmc, a.zlyy ORDER BY 1, 2",
                     {QLatin1String(begin), QLatin1String(end)});
    }

    QString line(const char *object) const { return w->dw_1.describe(QLatin1String(object) + QStringLiteral(".Text")); }
    QString evaluate(const char *expression, long row) const
    {
        // The expression is placed between single quotes, so it must not contain one itself. Row 0
        // is passed where the grid has no rows.
        return w->dw_1.describe(QStringLiteral("Evaluate('%1', %2)").arg(QLatin1String(expression)).arg(row));
    }

    // Set by SetUp and not deleted here; the window is reached through the frame.
    w_jzlqzlyyrctj *w = nullptr;
};

TEST_F(LeavesByReason, OpensEmptyUnderTheInstitutionsTitle)
{
    EXPECT_EQ(line("st_title"), QString::fromUtf8(kInstitution) + QStringLiteral("急诊离抢滞留原因人次统计"));
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
    // Opening does not retrieve; the grid stays empty until cb_js is clicked.
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("DataWindow.Processing")), "4");
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("ksmc.Pointer")), "pic\\cur\\hand.cur");
    EXPECT_EQ(evaluate("If(rowcount()>0,0,1)", 0), "1") << "the heading 滞留原因 stands over the empty grid";
}

TEST_F(LeavesByReason, CountsPerDepartmentAndReasonAsTheDatabaseDoes)
{
    struct Period
    {
        const char *beginDate, *beginTime, *endDate, *endTime, *begin, *end;
    };
    // The first period has a leave on either end. The second is one second shorter at both ends
    // and so loses leaves 1 and 3. The third is accepted because its end is cut to the server
    // time: from 2023-03-01 10:30:00 to 2024-03-01 10:30:00 is exactly 366 days, while the end as
    // typed would give more than 370.
    const Period periods[] = {
        {"2024-02-01", "00:00:00", "2024-02-29", "23:59:59", "2024-02-01 00:00:00", "2024-02-29 23:59:59"},
        {"2024-02-01", "00:00:01", "2024-02-29", "23:59:58", "2024-02-01 00:00:01", "2024-02-29 23:59:58"},
        {"2023-03-01", "10:30:00", "2024-03-05", "23:59:59", "2023-03-01 10:30:00", "2024-03-05 23:59:59"},   // 366 days
    };
    for (const Period &p : periods) {
        SCOPED_TRACE(p.begin);
        setPeriod(p.beginDate, p.beginTime, p.endDate, p.endTime);
        rt::testing::click(w->cb_js);
        EXPECT_TRUE(messages().isEmpty());
        QStringList expected = counted(p.begin, p.end);
        // The database and QString may order Chinese names differently, so the expected rows are
        // sorted again in the way cells() sorts its own.
        expected.sort();
        EXPECT_EQ(cells(), expected);
    }
    // The February counts by hand, with their totals.
    setPeriod("2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // Leaves 1 and 2 make the pair of 内科|等床位, leave 4 the other count of 内科, and leave 3 the one
    // of 外科. Leaves 5 to 7 fall out for their missing parts, 8 and 9 for their dates.
    EXPECT_EQ(cells(), (QStringList{"内科|病情不稳定|1", "内科|等床位|2", "外科|病情不稳定|1"}));
    ASSERT_EQ(w->dw_1.rowCount(), 2);
    QStringList departments, totals;
    for (long r = 1; r <= 2; ++r) {
        departments << w->dw_1.getItemString(r, QStringLiteral("ksmc"));
        totals << evaluate("crosstabsum(1)", r);
    }
    EXPECT_EQ(departments, (QStringList{"内科", "外科"})) << "in GBK order of the name";
    // The row totals are 2 + 1 = 3 for 内科 and 1 for 外科, and the grand total below is 3 + 1 = 4.
    EXPECT_EQ(totals, (QStringList{"3", "1"}));
    EXPECT_EQ(evaluate("sum(grand_sum_zlrc for all )", 1), "4");
    EXPECT_EQ(evaluate("If(rowcount()>0,0,1)", 1), "0");
    EXPECT_EQ(line("st_tjrq"), QStringLiteral("统计条件：按离抢时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"));

    // An end past the server time: the line ends at the server time.
    setPeriod("2024-02-20", "00:00:00", "2024-03-05", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(line("st_tjrq"), QStringLiteral("统计条件：按离抢时间为2024-02-20 00:00:00至2024-03-01 10:30:00的时间段统计"));
    // Leave 8, at 08:00 on 2024-03-01, comes before the server time of 10:30 and is counted;
    // leaves 1 and 2 now lie before the begin.
    EXPECT_EQ(cells(), (QStringList{"内科|病情不稳定|1", "内科|等床位|1", "外科|病情不稳定|1"}));

    // No leaves: no lines, the reason heading back.
    setPeriod("2024-01-01", "00:00:00", "2024-01-02", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LeavesByReason, RefusedPeriodsLeaveTheRowsAndTheirLine)
{
    setPeriod("2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // Taken from a successful retrieve, so that a refusal that cleared or refilled the grid would
    // show as a difference.
    const QStringList shown = cells();
    const QString shownLine = line("st_tjrq");
    struct Case
    {
        const char *beginDate, *beginTime, *endDate, *endTime;
        const char *message;
    };
    // Equal ends are refused as well as reversed ones. The third begin is one day earlier than the
    // longest accepted period: cut at the server time it spans 367 days.
    const Case cases[] = {
        {"2024-02-10", "08:00:00", "2024-02-10", "08:00:00", "错误|终止日期必须大于起始日期！"},
        {"2024-02-11", "00:00:00", "2024-02-10", "23:59:59", "错误|终止日期必须大于起始日期！"},
        {"2023-02-28", "10:30:00", "2024-03-01", "23:59:59", "错误|统计时间跨度不能超过一年！"},   // 367 days
        {"2024-02-30", "00:00:00", "2024-02-29", "23:59:59", "错误|起始日期“2024-02-30”不是有效的日期！"},
    };
    bool lockOpened = false;
    // The lock would be answered with OK if it opened, so a refusal that could be lifted by it
    // would let the retrieve through and set the flag.
    rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened](rt::Window &lock) {
        lockOpened = true;
        lock.closeWithReturn(QStringLiteral("OK"));
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.beginDate);
        services.messageBox.shown.clear();
        setPeriod(c.beginDate, c.beginTime, c.endDate, c.endTime);
        rt::testing::click(w->cb_js);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(cells(), shown);
        EXPECT_EQ(line("st_tjrq"), shownLine);
    }
    EXPECT_FALSE(lockOpened) << "no lock lifts this report's year";

    // A day count the server cannot give refuses too.
    services.messageBox.shown.clear();
    // The period entered next is valid, so the lost connection is the one cause left for a
    // refusal. This step comes last because the test does not connect again.
    host::sqlca.of_disconnect();
    setPeriod("2024-02-10", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|\r\n无法从服务器取得统计时间跨度，请稍后重试！")});
    EXPECT_EQ(line("st_tjrq"), shownLine);
}

TEST_F(LeavesByReason, ExportsThroughTheGridsSaveAsAfterTheLock)
{
    const QString programFolder = QDir::currentPath();
    host::gnv_app.is_apppath = programFolder;
    setPeriod("2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // Closing the lock without a return value counts as a refusal: no file dialog is asked for.
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.close(); });
    // The working folder is moved away on purpose. It stays there when the lock refuses, and is
    // back at is_apppath after the export that goes through.
    QDir::setCurrent(QDir::tempPath());
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    // The canonical path is compared because the temporary folder can be reached through a
    // symbolic link.
    EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());

    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    rt::testing::click(w->cb_save);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    EXPECT_EQ(services.fileDialog.saveRequests[0].extension, "txt") << "the crosstab goes out as text";
    EXPECT_EQ(QDir::currentPath(), QDir(programFolder).canonicalPath());

    // Cancelling the printer setup prints nothing; accepting it prints once.
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.printed.size(), 1);
}

TEST_F(LeavesByReason, AClickTogglesTheDepartmentRow)
{
    setPeriod("2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 2);
    auto selected = [this] {
        QList<long> rows;
        // getSelectedRow looks for the next selected row after the one given and returns 0 at the
        // end, which stops the loop.
        for (long r = w->dw_1.getSelectedRow(0); r > 0; r = w->dw_1.getSelectedRow(r))
            rows << r;
        return rows;
    };
    auto click = [this](long row) {
        // The event is raised directly with a position, the row and the object name, so the test
        // needs no row geometry. Row 0 stands for a click outside the rows.
        w->dw_1.trigger(QStringLiteral("clicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("ksmc"));
    };
    w->dw_1.setRow(2);
    // Moving to a row selects it. A click on another row moves the selection there, a second click
    // on the same row clears it, and a click on row 0 then selects nothing.
    EXPECT_EQ(selected(), QList<long>{2});
    click(1);
    EXPECT_EQ(selected(), QList<long>{1});
    click(1);
    EXPECT_EQ(selected(), QList<long>{});
    click(0);
    EXPECT_EQ(selected(), QList<long>{});
}

} // namespace
} // namespace roomstays
