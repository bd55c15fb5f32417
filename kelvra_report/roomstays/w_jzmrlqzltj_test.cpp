/*
 * Drives the leave report window against a test database with eight known stays and a server clock
 * at 2024-03-01 10:30. The fixture loads the rows, opens the window through the frame and offers
 * helpers that type a period, answer the filter dialog and read the grid back. Results are
 * compared both with lists worked out by hand and with a separate query that counts in whole
 * seconds. Other tests cover the refusals, the generated SELECT, the opening of a registration,
 * and export and print.
 */
#include "kelvra_report/roomstays/roomstays_testing.h"

#include "kelvra_report/roomstays/w_jzmrlqzltj.h"
#include "platform/host/registration/registrationview.h"
#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/w_security.h"

#include <QCoreApplication>
#include <QDir>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace roomstays {
namespace {

using testing::kInstitution;

// The dialogs are opened by class name only; this keeps their classes in the
// test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<zivuz::w_filter>(); },
    [] { return std::make_unique<zivuz::w_security>(); },
};

// Fixture holding the open window and the count of filter dialogs. The frame supplies the window,
// so w is only a pointer for looking at it.
class LeavesByLength : public testing::Leaves
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the scripts and rows below need its server, and the
        // window is opened last, once the data is there. A failed ASSERT in SetUp keeps the test
        // body from running.
        Leaves::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        zivuz::login.userid = QStringLiteral("0002");
        QStringList rows;
        // The stays in hours, from entry to leave.
        rows << stay(1, "内科", "2024-02-10 23:59:24", "等床位", true, "2024-02-10 00:00:00")    // 23.99
             << stay(2, "内科", "2024-02-10 23:59:42", "等床位", true, "2024-02-10 00:00:00")    // 23.995
             << stay(3, "外科", "2024-02-11 08:00:00", nullptr, true, "2024-02-11 08:00:00")     // 0
             << stay(4, "外科", "2024-02-12 23:59:59", "病情不稳定", true, "2024-02-12 18:59:59")  // 5, the day's last second
             << stay(5, "内科", "2024-02-13 00:00:00", "等床位", true, "2024-02-12 21:00:00")    // 3, the next day's first
             << stay(6, "内科", "2024-02-13 10:00:00", "等床位", false)                           // no entry row
             << stay(7, "儿科", "2024-03-01 08:00:00", "等床位", true, "2024-03-01 06:00:00")    // 2, today
             << stay(8, "外科", "2024-02-14 12:00:00", "等床位", true, "2024-02-13 06:00:00");   // 30
        run(rows);
        // Needs the rows to exist already. It marks S1, S4 and S8, which the custom retrieve later
        // picks out by this column.
        run({"UPDATE jz_jzyjbrdjb SET xb = '男' WHERE jlxh IN ('S1', 'S4', 'S8')"});
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzmrlqzltj")), 1);
        w = dynamic_cast<w_jzmrlqzltj *>(frame->sheet(QStringLiteral("w_jzmrlqzltj")));
        ASSERT_NE(w, nullptr);
    }

    // The default bounds equal those the window opens with. Text goes in unchecked, so a test can
    // also enter an invalid date or a word as a bound.
    void setPeriod(const char *begin, const char *end, const char *lower = "0.00", const char *upper = "23.99")
    {
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_2.setText(QLatin1String(end));
        w->em_1.setText(QLatin1String(lower));
        w->em_2.setText(QLatin1String(upper));
    }

    // The lines as "day|department|record|hours", in the grid's order.
    QStringList lines() const
    {
        QStringList out;
        // Grid rows count from 1. The stay passes through a double, so a displayed 24.00 comes
        // back as "24", the same form that counted() prints.
        for (long r = 1; r <= w->dw_1.rowCount(); ++r)
            out << QStringList{w->dw_1.getItemString(r, QStringLiteral("lqrq")), w->dw_1.getItemString(r, QStringLiteral("lqks")),
                               w->dw_1.getItemString(r, QStringLiteral("yjjlxh")),
                               QString::number(w->dw_1.getItem(r, QStringLiteral("zlsj")).toDouble())}
                       .join(u'|');
        return out;
    }

    // The same leaves straight from the file, the stay in exact hours, the
    // days from the begin's midnight through the end's 23:59:59.
    QStringList counted(const char *beginDay, const char *endDay, double lower, double upper,
                        const char *where = "1 = 1") const
    {
        // The stay is rounded to whole seconds before the comparison, since differences of
        // julianday values carry floating-point noise. The bounds are scaled to match: 23.99 *
        // 3600 = 86364 seconds, exactly the stay of S1, while S2 has 86382 and stays out. The
        // bounds are bound as text, which SQLite turns into numbers in the multiplication. arg()
        // replaces only %1 and leaves the %g of printf alone.
        const QString sql = QStringLiteral(
            "SELECT substr(a.lqsj, 1, 10), b.ksmc, a.yjjlxh, printf('%g', round((julianday(a.lqsj) - julianday(b.lqsj)) * 24, 2)) "
            "FROM jz_jzlqxxdjb0 a JOIN jz_jzlqxxdjb b ON a.yjjlxh = b.yjjlxh JOIN jz_jzyjbrdjb t ON a.yjjlxh = t.jlxh "
            "WHERE a.lqsj BETWEEN ?1 || ' 00:00:00' AND ?2 || ' 23:59:59' "
            "AND round((julianday(a.lqsj) - julianday(b.lqsj)) * 86400) BETWEEN ?3 * 3600 AND ?4 * 3600 "
            "AND (%1) ORDER BY 1, 2, 3").arg(QString::fromUtf8(where));
        return plain(sql.toUtf8().constData(), {QLatin1String(beginDay), QLatin1String(endDay), QString::number(lower),
                                                 QString::number(upper)});
    }

    // The grid's lines sorted as the count sorts them.
    QStringList sortedLines() const
    {
        // The grid sorts by day and department only, so two leaves sharing both may come in either
        // order. Sorting the whole lines makes the comparison stable.
        QStringList out = lines();
        out.sort();
        return out;
    }

    QString line(const char *object) const { return w->dw_1.describe(QLatin1String(object) + QStringLiteral(".Text")); }

    void answerFilter(const char *answer)
    {
        // Must be set before the click that opens the dialog. The answer is the condition, a ^ and
        // the readable text; a null pointer closes the dialog without an answer.
        rt::testing::whenOpened(QStringLiteral("w_filter"), [this, answer](rt::Window &dialog) {
            ++filterOpenings;
            if (answer)
                dialog.closeWithReturn(QString::fromUtf8(answer));
            else
                dialog.close();
        });
    }

    // Counted in the dialog handler, so a test can also prove that no dialog appeared.
    int filterOpenings = 0;
    w_jzmrlqzltj *w = nullptr;
};

TEST_F(LeavesByLength, OpensWithTodayAndTheDayBounds)
{
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
    EXPECT_EQ(w->em_1.text(), "0.00");
    EXPECT_EQ(w->em_2.text(), "23.99");
    EXPECT_EQ(line("st_title"), QString::fromUtf8(kInstitution) + QStringLiteral("急诊每日离抢滞留统计"));
    // Opening fills in the fields but retrieves nothing, although S7 left on this very day.
    EXPECT_EQ(w->dw_1.rowCount(), 0);
}

// The hour bounds' captions show their whole text beside the edits' scroll
// arrows, each clear of the fields beside it.
TEST_F(LeavesByLength, TheHourCaptionsShowWhole)
{
    // The widget has to be shown and its events handled first; in a hidden window the scroll bar
    // would count as not visible whatever the text's width.
    w->widget()->show();
    QCoreApplication::processEvents();
    for (rt::MultiLineEdit *caption : {&w->mle_1, &w->mle_2}) {
        SCOPED_TRACE(caption->text().toStdString());
        auto *edit = qobject_cast<QPlainTextEdit *>(caption->widget());
        ASSERT_TRUE(edit);
        EXPECT_FALSE(edit->horizontalScrollBar()->isVisible());
        EXPECT_LE(edit->document()->idealWidth(), edit->viewport()->width());
    }
    // right() is the last pixel inside a widget, so fields that merely touch still pass and an
    // overlap of one pixel fails.
    const auto right = [](const rt::Control &c) { return c.widget()->geometry().right(); };
    const auto left = [](const rt::Control &c) { return c.widget()->geometry().left(); };
    EXPECT_LT(right(w->mle_1), left(w->em_1));
    EXPECT_LT(right(w->em_1), left(w->mle_2));
    EXPECT_LT(right(w->mle_2), left(w->em_2));
    EXPECT_LT(right(w->em_2), left(w->cb_js));
}

TEST_F(LeavesByLength, ListsTheStaysBetweenTheBoundsAsTheDatabaseCounts)
{
    struct Case
    {
        const char *begin, *end, *lower, *upper;
        QStringList expected;   // by hand, sorted
    };
    const Case cases[] = {
        // 23.99 in, 23.995 out (shown as 24.00), 0 in, the day's last second and the next day's first.
        {"2024-02-10", "2024-02-13", "0.00", "23.99",
         {"2024-02-10|内科|S1|23.99", "2024-02-11|外科|S3|0", "2024-02-12|外科|S4|5", "2024-02-13|内科|S5|3"}},
        {"2024-02-01", "2024-03-05", "24", "48", {"2024-02-14|外科|S8|30"}},   // 23.995 is under 24
        {"2024-02-01", "2024-03-05", "23.995", "48", {"2024-02-10|内科|S2|24", "2024-02-14|外科|S8|30"}},
        {"2024-02-12", "2024-02-12", "5", "5", {"2024-02-12|外科|S4|5"}},   // one day, both bounds on the stay
        {"2024-02-01", "2024-03-01", "10", "2", {}},                         // bounds the wrong way round
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3").arg(QLatin1String(c.begin), QLatin1String(c.lower), QLatin1String(c.upper)).toStdString());
        setPeriod(c.begin, c.end, c.lower, c.upper);
        rt::testing::click(w->cb_js);
        // No message is expected even with the bounds reversed: 10 to 2 is accepted and simply
        // matches no stay.
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(sortedLines(), c.expected);
        // The second comparison ties the hand-made list to the data, so an error in either the
        // list or the window's SELECT shows up.
        EXPECT_EQ(sortedLines(), counted(c.begin, c.end, QByteArray(c.lower).toDouble(), QByteArray(c.upper).toDouble()));
    }

    // The whole month: every day's lines in day order, with their count and average.
    setPeriod("2024-02-01", "2024-03-05");
    // Five leaves remain: S2 and S8 exceed 23.99 hours and S6 has no entry row. Their stays add up
    // to 23.99 + 0 + 5 + 3 + 2 = 33.99, and the average of 6.798 rounds to 6.8.
    rt::testing::click(w->cb_js);
    QStringList days;
    for (const QString &l : lines())
        days << l.section(u'|', 0, 0);
    EXPECT_EQ(days, (QStringList{"2024-02-10", "2024-02-11", "2024-02-12", "2024-02-13", "2024-03-01"}));
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('count(yjjlxh for all)', 1)")), "5");
    EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('round(avg(zlsj for all),2)', 1)")), "6.8");   // 33.99 / 5
    // The period ends on 2024-03-05, after the server's clock, so the caption stops at the clock's
    // time.
    EXPECT_EQ(line("st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-01 00:00:00至2024-03-01 10:30:00的时间段统计"));
    EXPECT_EQ(line("st_tjtj"),
              QStringLiteral("附加统计条件：截至每日23：59：59，各留抢科室当日发生离抢并且滞留时间大于等于0小时并且小于等于23.99小时的病人明细"));

    // This period is over, so the caption runs to the last second of its end day.
    setPeriod("2024-02-10", "2024-02-13");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(line("st_tjrq"), QStringLiteral("统计条件：按日期为2024-02-10 00:00:00至2024-02-13 23:59:59的时间段统计"));
    // No cell takes an edit.
    for (int n = 1; n <= w->dw_1.describe(QStringLiteral("DataWindow.Column.Count")).toLong(); ++n)
        EXPECT_EQ(w->dw_1.describe(QStringLiteral("#%1.Protect").arg(n)), "1") << n;
}

// One read of the leaves from the period's first midnight through the last
// counted day's 23:59:59, whatever the period's length.
TEST_F(LeavesByLength, ReadsTheLeavesOfEveryDayOfThePeriodAtOnce)
{
    // The upper offset in the range is one less than the days counted, plus 0.99999: four days end
    // at 3.99999. For 2024-02-20 to 2024-03-31 the count stops at today, giving ten days in
    // February and one in March, hence 10.99999.
    struct Case
    {
        const char *begin, *end;
        int days;   // counted, through today at most
        const char *range;
    };
    const Case cases[] = {
        {"2024-02-12", "2024-02-12", 1, "BETWEEN :RQ1 + 0 AND :RQ1 + 0.99999 "},
        {"2024-02-11", "2024-02-12", 2, "BETWEEN :RQ1 + 0 AND :RQ1 + 1.99999 "},   // the end's last second, not the next day's first
        {"2024-02-10", "2024-02-13", 4, "BETWEEN :RQ1 + 0 AND :RQ1 + 3.99999 "},
        {"2024-02-20", "2024-03-31", 11, "BETWEEN :RQ1 + 0 AND :RQ1 + 10.99999 "},    // up to today only
        {"2023-03-01", "2024-03-01", 367, "BETWEEN :RQ1 + 0 AND :RQ1 + 366.99999 "},  // 367 calendar days
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        setPeriod(c.begin, c.end);
        rt::testing::click(w->cb_js);
        EXPECT_TRUE(messages().isEmpty());
        const QString select = w->dw_1.getSQLSelect();
        EXPECT_EQ(select.count(QStringLiteral("UNION ALL")), 0);
        EXPECT_TRUE(select.contains(QLatin1String(c.range)));
        // With four days this looks for 4.99999, the end of a fifth day, which must not occur.
        EXPECT_FALSE(select.contains(QStringLiteral(":RQ1 + %1.99999").arg(c.days))) << "no day past the last";
        EXPECT_TRUE(select.endsWith(QStringLiteral(" \r\nORDER BY lqrq,lqks ")));
        // Uses 0 and 23.99 because setPeriod was called with its default bounds.
        EXPECT_EQ(sortedLines(), counted(c.begin, c.end, 0, 23.99));
    }
}

// Every refusal says why and leaves the lines on screen with their texts.
TEST_F(LeavesByLength, RefusedRetrievesLeaveTheRowsAndTheirLines)
{
    // Fills the grid with S1, S3, S4 and S5 first, so that a refusal which cleared or replaced the
    // rows would be noticed.
    setPeriod("2024-02-10", "2024-02-13");
    rt::testing::click(w->cb_js);
    const QStringList shown = lines();
    ASSERT_EQ(shown.size(), 4);
    const QString shownLine = line("st_tjrq"), shownExtra = line("st_tjtj");
    struct Case
    {
        const char *begin, *end, *lower, *upper;
        const char *message;
    };
    // The year limit is tested just beyond its edge: 368 calendar days are refused here, while the
    // 367 from 2023-03-01 to 2024-03-01 are accepted in the test of the day range.
    const Case cases[] = {
        {"2024-02-13", "2024-02-10", "0.00", "23.99", "错误|终止日期必须大于起始日期！"},
        {"2023-02-29", "2024-03-01", "0.00", "23.99", "错误|起始日期“2023-02-29”不是有效的日期！"},
        {"2023-02-28", "2024-03-01", "0.00", "23.99", "错误|统计时间跨度不能超过一年！"},   // 368 calendar days
        {"2024-03-02", "2024-03-05", "0.00", "23.99", "错误|\r\n起始日期晚于当前日期，没有可统计的离抢病人！"},
        {"2024-02-10", "2024-02-13", "abc", "23.99", "错误|\r\n滞留小时“abc”不是数字！"},
        {"2024-02-10", "2024-02-13", "0.00", "", "错误|\r\n滞留小时“”不是数字！"},
    };
    // Both buttons have to refuse alike, since they share the check. The filter answer is prepared
    // only to show that it goes unused.
    for (host::u_ownbtn *button : {&w->cb_js, &w->cb_zdyjs}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(button->name(), QLatin1String(c.begin), QLatin1String(c.lower)).toStdString());
            services.messageBox.shown.clear();
            setPeriod(c.begin, c.end, c.lower, c.upper);
            answerFilter("( jz_jzyjbrdjb.xb = '男' )^(性别 等于 ‘男’)");
            filterOpenings = 0;
            rt::testing::click(*button);
            EXPECT_EQ(filterOpenings, 0) << "a refused period opens no dialog";
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(lines(), shown);
            EXPECT_EQ(line("st_tjrq"), shownLine);
            EXPECT_EQ(line("st_tjtj"), shownExtra);
        }
    }

    // A day count the server cannot give refuses too.
    services.messageBox.shown.clear();
    // Done last because this test does not connect again. With the connection gone the server's
    // day cannot be read, which ends in the message about the missing count.
    host::sqlca.of_disconnect();
    setPeriod("2024-02-10", "2024-02-13");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|\r\n无法从服务器取得统计时间跨度，请稍后重试！")});
    EXPECT_EQ(line("st_tjrq"), shownLine);
}

TEST_F(LeavesByLength, CustomRetrievePutsItsConditionInTheRead)
{
    // An upper bound of 48 admits S2 with 24 and S8 with 30 hours, so S8 can appear among the
    // three marked records.
    setPeriod("2024-02-10", "2024-02-14", "0", "48");
    // The blanks round the readable text are deliberate input: the caption expected below has them
    // trimmed.
    answerFilter("( jz_jzyjbrdjb.xb = '男' )^ (性别 等于 ‘男’) ");
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(filterOpenings, 1);
    EXPECT_EQ(sortedLines(), counted("2024-02-10", "2024-02-14", 0, 48, "t.xb = '男'"));
    EXPECT_EQ(sortedLines(), (QStringList{"2024-02-10|内科|S1|23.99", "2024-02-12|外科|S4|5", "2024-02-14|外科|S8|30"}));
    const QString select = w->dw_1.getSQLSelect();
    EXPECT_EQ(select.count(QStringLiteral(" AND (( jz_jzyjbrdjb.xb = '男' ))")), 1) << "once for all the days";
    EXPECT_TRUE(line("st_tjtj").endsWith(QStringLiteral("的病人明细\r\n(性别 等于 ‘男’)")));

    // The next custom retrieve holds its own condition only; a period retrieve none.
    answerFilter("( jz_jzlqxxdjb.ksmc = '外科' )^(留抢科室 等于 ‘外科’)");
    // A second custom retrieve starts from a newly built SELECT, so the earlier condition must be
    // gone from both the SQL and the caption.
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(sortedLines(), counted("2024-02-10", "2024-02-14", 0, 48, "b.ksmc = '外科'"));
    EXPECT_FALSE(w->dw_1.getSQLSelect().contains(QStringLiteral("xb = '男'")));
    EXPECT_TRUE(line("st_tjtj").endsWith(QStringLiteral("\r\n(留抢科室 等于 ‘外科’)")));
    // A plain retrieve afterwards has no condition line, which shows as the absence of a line
    // break in the caption.
    rt::testing::click(w->cb_js);
    EXPECT_EQ(sortedLines(), counted("2024-02-10", "2024-02-14", 0, 48));
    EXPECT_FALSE(line("st_tjtj").contains(QStringLiteral("\r\n")));

    // A left dialog and a condition that leaves its brackets change nothing.
    const QStringList shown = lines();
    const QString shownExtra = line("st_tjtj");
    for (const char *answer : {static_cast<const char *>(nullptr), "1 = 1) OR (1 = 1^(x)"}) {
        services.messageBox.shown.clear();
        // Leaves an older answer in the message object, which must not be taken for the answer of
        // a dialog that was closed without one.
        rt::message().StringParm = QStringLiteral("(1 = 1)^(earlier)");
        // The end day differs from the period on screen, so a retrieve that ran by mistake would
        // lose S5 and S8 and be noticed.
        setPeriod("2024-02-10", "2024-02-12", "0", "48");
        answerFilter(answer);
        rt::testing::click(w->cb_zdyjs);
        EXPECT_EQ(messages(), answer ? QStringList{QStringLiteral("错误|\r\n检索条件不完整，无法检索！")} : QStringList{});
        EXPECT_EQ(lines(), shown);
        EXPECT_EQ(line("st_tjtj"), shownExtra);
    }
}

TEST_F(LeavesByLength, DoubleClickOpensTheLeaveRegistrationWithoutReloadingIt)
{
    setPeriod("2024-02-10", "2024-02-13");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 4);
    // Gives a fixed word while no registration is open, so one comparison covers both the closed
    // state and the record shown.
    auto shown = [this]() -> QString {
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QStringLiteral("w_jzlqxxdj0")));
        return view ? view->is_jlxh() : QStringLiteral("(closed)");
    };
    // The arguments follow the order the window's script reads them in, with the row third. They
    // are sent as the event itself, so the wiring is tested along with the handler.
    auto doubleClick = [this](long row) {
        w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
    };
    // Row 0 stands for a click outside the rows and must open nothing.
    doubleClick(0);
    EXPECT_EQ(shown(), "(closed)");
    doubleClick(1);
    const QString first = w->dw_1.getItemString(1, QStringLiteral("yjjlxh"));
    EXPECT_EQ(shown(), first);
    doubleClick(2);
    EXPECT_EQ(shown(), first) << "an open registration is brought forward as it is";
}

TEST_F(LeavesByLength, ExportsAfterTheLockAndPrintsAfterTheSetup)
{
    const QString programFolder = QDir::currentPath();
    host::gnv_app.is_apppath = programFolder;
    // The lock dialog is closed without an answer first, and the export has to stop before it asks
    // for a file name.
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.close(); });
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    // Moves the working folder away on purpose. The check after the export then proves that it was
    // set back to the program folder, which would be trivially true otherwise.
    QDir::setCurrent(QDir::tempPath());
    rt::testing::click(w->cb_save);
    // Exactly one request in total: the locked attempt added none.
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1) << "before any retrieve too";
    EXPECT_NE(services.fileDialog.saveRequests[0].extension, "txt") << "a list goes out as a workbook";
    EXPECT_EQ(QDir::currentPath(), QDir(programFolder).canonicalPath());

    // Declining the printer setup has to cancel the print job, so nothing reaches the printer.
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
}

} // namespace
} // namespace roomstays
