/*
 * Drives the list window as a user would, on a database with ten stays around 2024-02-29 and a
 * clock fixed at 2024-03-01 10:30:00. PatientList opens the window for each test; a test typically
 * sets the day, clicks a button and reads back rows, lines or the select. Expected lists are
 * either counted by hand for 2024-02-29 10:30 or come from counted(), which asks the tables by a
 * query of its own. Answers to dialogs must be registered through whenOpened() before the click
 * that opens them.
 */
#include "kelvra_report/workreports/workreports_testing.h"

#include "kelvra_report/workreports/w_jzlqbrrbb.h"
#include "platform/host/registration/registrationview.h"
#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/sqlliteral.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/conditions/w_sort.h"
#include "zivuz/dialogs/w_dberror.h"
#include "zivuz/signin/w_security.h"

namespace workreports {
namespace {

// The dialogs and the lock are opened by class name only; this keeps their
// classes in the test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<zivuz::w_filter>(); },
    [] { return std::make_unique<zivuz::w_sort>(); },
    [] { return std::make_unique<zivuz::w_security>(); },
    [] { return std::make_unique<zivuz::w_dberror>(); },
};

// Each test gets its own window, opened by SetUp() but with nothing retrieved yet, so a test that
// needs rows must retrieve first.
class PatientList : public testing::RoomDay
{
protected:
    void SetUp() override
    {
        RoomDay::SetUp();
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzlqbrrbb")), 1);
        w = sheet<w_jzlqbrrbb>("w_jzlqbrrbb");
        ASSERT_NE(w, nullptr);
    }

    void retrieve(const char *day, const char *time, bool upToNow = false) { retrieveDay(*w, day, time, upToNow); }

    // The list as "group|key|hours", in the order shown.
    QStringList rows() const
    {
        QStringList out;
        for (long r = 1; r <= w->dw_1.rowCount(); ++r)
            out << w->dw_1.getItemString(r, QStringLiteral("brlx")) + u'|' + w->dw_1.getItemString(r, QStringLiteral("yjjlxh"))
                       + u'|' + w->dw_1.getItemString(r, QStringLiteral("lqsj"));
        return out;
    }

    // The same stays straight from the file, as "group|key|hours", sorted:
    // present at the moment, new when entered on the day.
    QStringList counted(const QString &begin, const QString &moment) const
    {
        // A stay counts when entered at or before the moment and left strictly after it; a missing
        // departure row and one without a time both give NULL and count as present. A3, left at
        // 23:59:59, is therefore absent at 23:59:59. The tiny addend comes before the cast cuts
        // the fraction, so a product short of a whole hour by less than that still counts as the
        // hour.
        QStringList out = plain(
            "SELECT CASE WHEN e.lqsj >= ?1 THEN '现有新留抢的病人' ELSE '现有继续留抢病人' END, e.yjjlxh,"
            " CAST((julianday(?2) - julianday(e.lqsj)) * 24 + 1e-9 AS INTEGER)"
            " FROM jz_jzlqxxdjb e JOIN jz_jzyjbrdjb t ON t.jlxh = e.yjjlxh"
            " LEFT JOIN jz_jzlqxxdjb0 d ON d.yjjlxh = e.yjjlxh"
            " WHERE e.lqsj <= ?2 AND (d.lqsj > ?2 OR d.lqsj IS NULL)",
            {begin, moment});
        out.sort();
        return out;
    }

    static QStringList sorted(QStringList list)
    {
        list.sort();
        return list;
    }

    QString line(const char *object) const { return w->dw_1.describe(QLatin1String(object) + QStringLiteral(".Text")); }

    // Only registers the answer; the lambda runs when the dialog opens, after this function has
    // returned, hence the copies it captures.
    static void answerFilter(const QString &heading, const QString &value)
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [heading, value](rt::Window &window) {
            auto &f = static_cast<zivuz::w_filter &>(window);
            dw::DataWindow *columns = f.dw_filter.getChild(QStringLiteral("column_number"));
            // Looks the heading up among the dialog's columns; find() gives the row, whose
            // column_number is what the filter row stores.
            const long at = columns->find(QStringLiteral("column_name = ") + zivuz::sqlLiteral(heading), 1, 200);
            ASSERT_GT(at, 0) << heading.toStdString();
            f.dw_filter.setItem(1, QStringLiteral("column_number"), columns->getItem(at, QStringLiteral("column_number")));
            f.dw_filter.setItem(1, QStringLiteral("value"), rt::Value(value));
            rt::testing::click(f.cb_ok);
        });
    }

    w_jzlqbrrbb *w = nullptr;
};

TEST_F(PatientList, OpensUpToNowReadOnlyAndEmpty)
{
    // The fields show the fixed clock, and there are no rows because open() does not retrieve.
    EXPECT_TRUE(w->uo_1.cbx_1.checked());
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "10:30");
    EXPECT_EQ(line("st_title"), QString::fromUtf8(testing::kInstitution) + QStringLiteral("急诊留抢病人日报表"));
    EXPECT_FALSE(w->dw_report.visible());
    EXPECT_EQ(w->dw_1.rowCount(), 0);
    for (int n = 1; n <= w->dw_1.describe("DataWindow.Column.Count").toInt(); ++n)
        EXPECT_EQ(w->dw_1.describe(w->dw_1.columnName(n) + QStringLiteral(".Protect")), "1") << n;
}

// The hand count of 2024-02-29 at 10:30: the continuing stays first (GBK
// order of the group texts), each group by bed number as a number would go,
// the hours rounded down.
TEST_F(PatientList, ListsTheMomentInTwoGroupsByBed)
{
    // At 10:30:59 six of the ten stays are present: A2 left at 08:00 and A5 at midnight, while A4
    // and B1 came later. A1, in since 20:00 the day before, has 14.5 hours and shows 14. Bed 4
    // (C1) stands before bed 10 (A1); as text, 10 would come first.
    retrieve("2024-02-29", "10:30");
    EXPECT_EQ(rows(), (QStringList{"现有继续留抢病人|C1|50", "现有继续留抢病人|A1|14",
                                   "现有新留抢的病人|C2|3", "现有新留抢的病人|B2|1", "现有新留抢的病人|B3|0",
                                   "现有新留抢的病人|A3|10"}));
    EXPECT_EQ(line("st_tjrq"), "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 10:30:59的时间段统计");
    EXPECT_EQ(line("st_tjtj"), "");
    // Row 1 lies in the group of two continuing stays, row 3 in that of the four new ones.
    EXPECT_EQ(w->dw_1.evaluate("count(yjjlxh for group 1)", 1).toString(), "2");
    EXPECT_EQ(w->dw_1.evaluate("count(yjjlxh for group 1)", 3).toString(), "4");
    EXPECT_EQ(w->dw_1.evaluate("count(yjjlxh for all)", 1).toString(), "6");
    EXPECT_EQ(w->dw_1.getItemString(1, "bah"), "BAC1");
    EXPECT_EQ(w->dw_1.getItemNumber(1, "nl"), 43);
}

TEST_F(PatientList, ListsWhatTheDatabaseHoldsUpToTheServerTime)
{
    struct Case
    {
        const char *day, *time;
        bool upToNow;
        const char *begin, *moment, *line;
    };
    // A typed minute runs to its last second: 00:00 becomes 00:00:59, by which A5, left at
    // 00:00:00, is gone, while A3, entered that same second, is new with 0 hours.
    const Case cases[] = {
        {"2024-02-29", "23:59", false, "2024-02-29 00:00:00", "2024-02-29 23:59:59",   // A3 left at the moment
         "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 23:59:59的时间段统计"},
        {"2024-02-29", "00:00", false, "2024-02-29 00:00:00", "2024-02-29 00:00:59",   // A5 left at the day's begin
         "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 00:00:59的时间段统计"},
        {"2024-02-28", "12:00", false, "2024-02-28 00:00:00", "2024-02-28 12:00:59",
         "统计条件：按日期为2024-02-28 00:00:00至2024-02-28 12:00:59的时间段统计"},
        // A typed end after the server time: hours count up to the server
        // time, which the line shows.
        {"2024-03-01", "23:59", false, "2024-03-01 00:00:00", "2024-03-01 10:30:00",
         "统计条件：按日期为2024-03-01 00:00:00至2024-03-01 10:30:00的时间段统计"},
        {"2020-01-01", "08:00", true, "2024-03-01 00:00:00", "2024-03-01 10:30:00",
         "统计条件：按日期为2024-03-01 00:00:00至2024-03-01 10:30:00的时间段统计"},
    };
    for (const Case &c : cases) {
        retrieve(c.day, c.time, c.upToNow);
        // Both sides are sorted, so this compares which stays are listed and their hours; the
        // order is checked by the hand count.
        EXPECT_EQ(sorted(rows()), counted(QLatin1String(c.begin), QLatin1String(c.moment))) << c.day << c.time;
        EXPECT_EQ(line("st_tjrq"), QString::fromUtf8(c.line)) << c.day << c.time;
    }
    // The last case typed 2020-01-01 08:00 with the box checked: the server's day and time took
    // the place of both.
    EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
    EXPECT_EQ(w->uo_1.em_2.text(), "10:30");
}

TEST_F(PatientList, ASortLastsUntilTheNextRetrieve)
{
    retrieve("2024-02-29", "10:30");
    // The D asks for descending keys, so the two groups mix: C2, C1, B3 and so on down to A1.
    rt::testing::whenOpened(QStringLiteral("w_sort"), [](rt::Window &window) { window.closeWithReturn(QStringLiteral("yjjlxh D")); });
    rt::testing::click(w->cb_sort);
    EXPECT_EQ(rows(), (QStringList{"现有新留抢的病人|C2|3", "现有继续留抢病人|C1|50", "现有新留抢的病人|B3|0",
                                   "现有新留抢的病人|B2|1", "现有新留抢的病人|A3|10", "现有继续留抢病人|A1|14"}));
    rt::testing::click(w->cb_js);
    // Now in the select's order: by group, then department.
    QStringList departments;
    for (long r = 1; r <= w->dw_1.rowCount(); ++r)
        departments << w->dw_1.getItemString(r, QStringLiteral("ksmc"));
    // A3 of 内科 is ahead of the two 外科 stays, where the bed order of the first retrieve had it
    // last. The check leaves open the order of two stays in one department.
    EXPECT_EQ(departments, (QStringList{"儿科", "内科", "O'Neil科", "内科", "外科", "外科"}));
}

// The preset of an opener: no dialog, the condition in both parts, the
// department's stays of both groups, then gone.
TEST_F(PatientList, APresetConditionNarrowsBothGroupsOnce)
{
    // The handler waits through both drill-downs and is expected to fire at the later click on
    // cb_zdyjs, where asked turns true.
    bool asked = false;
    rt::testing::whenOpened(QStringLiteral("w_filter"), [&asked](rt::Window &window) {
        asked = true;
        window.close();
    });
    w->drillDown(QDate(2024, 2, 29), QStringLiteral("10:30:00"), QStringLiteral("内科"));
    EXPECT_FALSE(asked);
    EXPECT_FALSE(w->uo_1.cbx_1.checked());
    EXPECT_EQ(rows(), (QStringList{"现有继续留抢病人|A1|14", "现有新留抢的病人|A3|10"}));
    // One for each half of the UNION ALL; a count of 1 would mean that one group is unfiltered.
    EXPECT_EQ(w->dw_1.getSQLSelect().count(QStringLiteral(" AND ( jz_jzlqxxdjb.ksmc = '内科' )")), 2);
    EXPECT_EQ(line("st_tjtj"), "(留抢科室 等于 ‘内科’)");
    EXPECT_EQ(line("st_tjrq"), "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 10:30:59的时间段统计");
    EXPECT_TRUE(w->is_syntax.isEmpty());
    EXPECT_TRUE(w->is_tjxx.isEmpty());

    // A quote in the name stays inside its literal.
    w->drillDown(QDate(2024, 2, 29), QStringLiteral("10:30:00"), QStringLiteral("O'Neil科"));
    EXPECT_EQ(rows(), QStringList{"现有新留抢的病人|C2|3"});

    // The next press asks the dialog; cancelled, it changes nothing.
    const QString select = w->dw_1.getSQLSelect();
    rt::testing::click(w->cb_zdyjs);
    EXPECT_TRUE(asked);
    EXPECT_EQ(rows(), QStringList{"现有新留抢的病人|C2|3"});
    EXPECT_EQ(w->dw_1.getSQLSelect(), select);
    EXPECT_EQ(line("st_tjtj"), "(留抢科室 等于 ‘O'Neil科’)");

    // A retrieve by the day drops the condition.
    rt::testing::click(w->cb_js);
    EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
    EXPECT_EQ(w->dw_1.rowCount(), 6);
    EXPECT_EQ(line("st_tjtj"), "");
}

TEST_F(PatientList, TheFilterDialogConditionsTheList)
{
    ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
        << server.error.text.toStdString();
    setDay(*w, "2024-02-29", "10:30");
    answerFilter(QStringLiteral("留抢科室"), QStringLiteral("外科"));
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(rows(), (QStringList{"现有新留抢的病人|B2|1", "现有新留抢的病人|B3|0"}));
    EXPECT_TRUE(line("st_tjtj").contains(QStringLiteral("外科")));

    // A condition on the hours stayed, which the select computes from the
    // bound moment.
    answerFilter(QStringLiteral("滞留小时"), QStringLiteral("14"));
    rt::testing::click(w->cb_zdyjs);
    // The hours condition has replaced the 外科 one, as A1 belongs to 内科. Its 14.5 hours match 14
    // because the select rounds down.
    EXPECT_EQ(rows(), QStringList{"现有继续留抢病人|A1|14"});
}

// A select the database refuses is shown as its error; the rows on screen
// come back with the lines that describe them.
TEST_F(PatientList, AFailedRetrieveIsShownAndKeepsTheRows)
{
    retrieve("2024-02-29", "10:30");
    const QString period = line("st_tjrq");
    bool shown = false;
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&shown](rt::Window &dialog) {
        shown = true;
        dialog.close();
    });
    // Well formed, so the splice accepts it and only the database refuses the unknown column; this
    // reaches the failure path of retrieveList(), not the refusal message in cb_zdyjs_clicked().
    w->is_syntax = QStringLiteral(" jz_jzlqxxdjb.nosuch = 1 ");
    w->is_tjxx = QStringLiteral("(不存在的列)");
    setDay(*w, "2024-02-28", "12:00");
    rt::testing::click(w->cb_zdyjs);
    EXPECT_TRUE(shown);
    // These are the six rows of 2024-02-29, reloaded, although the fields now say 2024-02-28.
    EXPECT_EQ(w->dw_1.rowCount(), 6);
    EXPECT_EQ(line("st_tjrq"), period);
    EXPECT_EQ(line("st_tjtj"), "");
    // The earlier retrieve used the designed select, so that is what the reload put back.
    EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
}

TEST_F(PatientList, SplicesIntoBothPartsOrRefuses)
{
    const QString select = w->is_oldselect;
    const std::optional<QString> spliced = w_jzlqbrrbb::splicedSelect(select, QStringLiteral("x = 1"));
    ASSERT_TRUE(spliced);
    const qsizetype unionAt = spliced->indexOf(QStringLiteral("UNION ALL"));
    // The first half ends in the condition; in the second it must land before ORDER BY, which
    // closes the whole statement.
    EXPECT_TRUE(spliced->left(unionAt).trimmed().endsWith(QStringLiteral("AND (x = 1)")));
    EXPECT_TRUE(spliced->contains(QStringLiteral("AND (x = 1)\nORDER BY brlx,ksmc"))
                || spliced->contains(QStringLiteral("AND (x = 1) ORDER BY brlx,ksmc")))
        << spliced->toStdString();
    // Put in brackets this would read AND (1 = 1) OR (1 = 1), whose OR escapes the rest of the
    // where clause, so nothing comes back.
    EXPECT_FALSE(w_jzlqbrrbb::splicedSelect(select, QStringLiteral("1 = 1) OR (1 = 1")));
}

TEST_F(PatientList, PrintsTheRowsOnScreenWithTheirLines)
{
    retrieve("2024-02-29", "10:30");
    // A setup that is not confirmed ends the print before dw_report is touched.
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());

    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    ASSERT_EQ(services.printer.printed.size(), 1);
    EXPECT_EQ(w->dw_report.rowCount(), 6);
    for (const char *object : {"st_title", "st_tjrq", "st_tjtj"})
        EXPECT_EQ(w->dw_report.describe(QLatin1String(object) + QStringLiteral(".Text")), line(object)) << object;
    EXPECT_EQ(w->dw_report.describe("jzkh.Visible"), "0");

    // A day without stays still prints: the count over the shared rows is 0 and the printer has
    // its second job.
    retrieve("2020-06-01", "10:30");
    rt::testing::click(w->cb_print);
    ASSERT_EQ(services.printer.printed.size(), 2);
    EXPECT_EQ(w->dw_report.evaluate("count(yjjlxh for all)", 0).toString(), "0");
}

TEST_F(PatientList, ADoubleClickShowsTheStay)
{
    retrieve("2024-02-29", "10:30");
    auto registered = [this]() -> QString {
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QStringLiteral("w_jzlqxxdj")));
        return view ? view->is_jlxh() : QStringLiteral("(closed)");
    };
    // The third argument is the row; 0 opens nothing.
    w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(0), QStringLiteral("brxm"));
    EXPECT_EQ(registered(), "(closed)");
    w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(1), QStringLiteral("brxm"));
    EXPECT_EQ(registered(), "C1");
    // The registration window is open by now, so A1 arrives through wf_jsxx instead of the open
    // parameter.
    w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(2), QStringLiteral("brxm"));
    EXPECT_EQ(registered(), "A1");
}

TEST_F(PatientList, ClicksSelectOneRow)
{
    retrieve("2024-02-29", "10:30");
    const long current = w->dw_1.getRow();
    // The click selects row 3 without making it the current row; the same click again takes the
    // selection back.
    EXPECT_EQ(w->dw_1.trigger(QStringLiteral("clicked"), qint32(1), qint32(1), qint32(3), QStringLiteral("brxm")).toLong(), 1);
    EXPECT_TRUE(w->dw_1.isSelected(3));
    EXPECT_EQ(w->dw_1.getRow(), current);
    w->dw_1.trigger(QStringLiteral("clicked"), qint32(1), qint32(1), qint32(3), QStringLiteral("brxm"));
    EXPECT_FALSE(w->dw_1.isSelected(3));
    w->dw_1.trigger(QStringLiteral("clicked"), qint32(1), qint32(1), qint32(0), QStringLiteral(""));
    EXPECT_EQ(w->dw_1.getSelectedRow(0), 0);
}

TEST_F(PatientList, ExportsOnlyPastTheLock)
{
    retrieve("2024-02-29", "10:30");
    // Closing the lock without an answer must stop the save before the file dialog.
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.close(); });
    rt::testing::click(w->cb_save);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    rt::testing::click(w->cb_save);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    EXPECT_EQ(services.fileDialog.saveRequests[0].extension, "xlsx");
}

} // namespace
} // namespace workreports
