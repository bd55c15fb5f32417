/*
 * Drives the proportion graph sheet against the fixture's server, from its opening through
 * counting, saving, loading and printing to its closing. SetUp opens the sheet in the frame and
 * sets the period to February 2024. The windows that a click opens are answered by handlers
 * registered with whenOpened, so a handler has to be in place before the click. Results are read
 * back as one string for the pie, as the message boxes shown so far, and as rows of tjtjb. Where a
 * count matters, it is compared with a plain query that has its dates written out and does not
 * pass through the window.
 */
#include "kelvra_report/proportions/proportions_testing.h"

#include "kelvra_report/proportions/w_jzrcbltxfx.h"
#include "kelvra_report/proportions/w_jzrcbltxfx_xz.h"
#include "zivuz/conditions/w_tjtj_add.h"
#include "zivuz/conditions/w_tjtj_select.h"
#include "zivuz/dialogs/w_dberror.h"

namespace proportions {
namespace {

// The period stays as :RQ1 and :RQ2 because each count puts in its own. The column in front of
// them matters too: with rysj the pie's heading is expected to read 按预检时间为.
const QString kTriage = QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2");
// Narrows kTriage by one more AND term, so its count cannot exceed that of kTriage. Swapping the
// two gives a part above its whole.
const QString kTriageMale = kTriage + QStringLiteral(" AND ( ( jz_jzyjbrdjb.xb = '男' ) )");

class ProportionGraph : public testing::Proportions
{
protected:
    void SetUp() override
    {
        // The base comes first, since the lines below already use its frame and server.
        Proportions::SetUp();
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzrcbltxfx")), 1);
        // The cast also proves that the sheet opened under this name has the expected type. A
        // failed ASSERT here ends SetUp before setPeriod uses w, and the test body is then not
        // run.
        w = dynamic_cast<w_jzrcbltxfx *>(frame->sheet(QStringLiteral("w_jzrcbltxfx")));
        ASSERT_NE(w, nullptr);
        setPeriod("2024-02-01", "2024-02-29");
    }

    // Sets whole days: em_1 and em_3 take the begin date and time, em_2 and em_4 the end. The
    // times are overwritten on each call, so a test that needs another end time has to set em_4
    // afterwards.
    void setPeriod(const char *begin, const char *end)
    {
        w->uo_1.em_1.setText(QLatin1String(begin));
        w->uo_1.em_3.setText(QStringLiteral("00:00:00"));
        w->uo_1.em_2.setText(QLatin1String(end));
        w->uo_1.em_4.setText(QStringLiteral("23:59:59"));
    }

    // Calls wf_retrieve directly, past the period fields, the lock and the dialogs, so that a test
    // can count statements the dialog would not build. The period is fixed to February 2024
    // whatever setPeriod wrote.
    void retrieve(const QString &part, const QString &whole, const QString &name = QStringLiteral("急诊人次比例分析"))
    {
        w->wf_retrieve(QDateTime(QDate(2024, 2, 1), QTime(0, 0)), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)),
                       regqueries::testing::kServerNow, part, whole, name);
    }

    // The pie as "series|category=value|category=value".
    QString pie() const
    {
        QStringList out;
        // Series and categories are numbered from 1. QString::number drops trailing zeros, so a
        // count of 3 reads "3" and a half reads "0.5".
        for (int s = 1; s <= w->gr_1.seriesCount(); ++s) {
            out << w->gr_1.seriesName(s);
            for (int c = 1; c <= w->gr_1.categoryCount(); ++c)
                out << w->gr_1.categoryName(c) + u'=' + QString::number(w->gr_1.getData(s, c));
        }
        return out.join(u'|');
    }

    // The lock passes and the condition dialog answers the choice.
    void answerCustom(const std::function<void(w_jzrcbltxfx_xz &)> &choose)
    {
        rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
        // choose is captured by copy because the handler runs at a later click, when answerCustom
        // has already returned.
        rt::testing::whenOpened(QStringLiteral("w_jzrcbltxfx_xz"), [choose](rt::Window &d) {
            auto &dialog = static_cast<w_jzrcbltxfx_xz &>(d);
            choose(dialog);
            rt::testing::click(dialog.cb_ok);
        });
    }

    // The state is set before the script is triggered: box_clicked reads checked() to decide
    // whether to enable the row's time base or to clear the row.
    static void check(host::u_qbv_cbx &box)
    {
        box.setChecked(true);
        box.triggerEvent(QStringLiteral("clicked"));
    }

    // Male triage visits within all triage visits, by the triage time.
    void chooseMaleTriage()
    {
        // The order follows the dialog's rules. Without its box ticked, row 1 ignores its button
        // and keeps rb_1 disabled, and the filter's answer must be waiting before cb_1 opens it.
        // Row 4 is ticked without a condition, so the whole is every triage visit of the period.
        answerCustom([](w_jzrcbltxfx_xz &d) {
            check(d.cbx_1);
            d.rb_1.setChecked(true);
            answerFilter(QStringLiteral("性别"), QStringLiteral("男"));
            rt::testing::click(d.cb_1);
            check(d.cbx_4);
        });
    }

    // The saved proportions, without their numbers.
    QStringList savedRows(const char *where = "1 = 1") const
    {
        // jlxh is used for the order but not returned, so expected rows need not know their
        // numbers. The default 1 = 1 keeps the text after AND valid when there is nothing to
        // narrow.
        return plainRows(QByteArray("SELECT xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm FROM tjtjb "
                                    "WHERE dataobject = 'GR_JZRCBLTXFX' AND ")
                         + where + " ORDER BY jlxh");
    }

    // Null until SetUp has opened the sheet. No test uses it after a close that succeeded, when
    // the frame may have let the sheet go.
    w_jzrcbltxfx *w = nullptr;
};

// The sample pie of two halves is what a new sheet shows before any count. Other tests look for
// its heading to prove that nothing was drawn.
TEST_F(ProportionGraph, OpensOnTheSamplePieAndClosesWithoutAQuestion)
{
    EXPECT_EQ(pie(), QStringLiteral("急诊人次比例分析（样板）|所占比例=0.5|其它比例=0.5"));
    EXPECT_EQ(w->gr_1.graphType(), 13);
    EXPECT_FALSE(w->cb_save.enabled());
    EXPECT_EQ(w->title(), QStringLiteral("急诊人次比例图形分析"));
    EXPECT_EQ(w->close(), 1);
    EXPECT_TRUE(messages().isEmpty());
}

// The cases share one window, so each pie also has to replace the one before it.
TEST_F(ProportionGraph, APieIsTheTwoCountsOfItsStatements)
{
    struct Case
    {
        const char *what;
        QString part;
        QString whole;
        const char *plainPart;
        const char *plainWhole;
        QString periodLine;
    };
    // Only the words before the period differ between cases, and they follow the time column: rysj
    // gives 预检时间, lqsj of jz_jzlqxxdjb gives 留抢日期 and lqsj of jz_jzlqxxdjb0 gives 离抢日期.
    const QString period = QStringLiteral("2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计");
    // In the two joined cases the plain query leaves the join out, so a join that lost or doubled
    // rows would show as a difference. The grade case also depends on :yjfjms: at 1 the decode
    // gives yjfj, at another value it gives 无 and the part would drop to 0.
    const Case cases[] = {
        {"male triage visits", kTriageMale, kTriage,
         "SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE xb = '男' AND rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         "SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         QStringLiteral("\r\n按预检时间为") + period},
        {"chest pain among the entries, by the entry time",
         QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb WHERE (jz_jzyjbrdjb.jlxh = jz_jzlqxxdjb.yjjlxh) "
                        "AND jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2 AND ( ( jz_jzlqxxdjb.lqzd LIKE '%胸痛%' ) )"),
         QStringLiteral("SELECT COUNT(*) FROM jz_jzlqxxdjb WHERE jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2"),
         "SELECT COUNT(*) FROM jz_jzlqxxdjb WHERE lqzd LIKE '%胸痛%' AND lqsj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         "SELECT COUNT(*) FROM jz_jzlqxxdjb WHERE lqsj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         QStringLiteral("\r\n按留抢日期为") + period},
        {"admissions among the departures, a grade condition on the computed grade",
         QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb0 WHERE (jz_jzyjbrdjb.jlxh = jz_jzlqxxdjb0.yjjlxh) "
                        "AND jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2 AND ( ( jz_jzlqxxdjb0.lqqx = '住院' ) AND "
                        "( decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,'无') <> '无' ) )"),
         QStringLiteral("SELECT COUNT(*) FROM jz_jzlqxxdjb0 WHERE jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2"),
         "SELECT COUNT(*) FROM jz_jzlqxxdjb0 WHERE lqqx = '住院' AND lqsj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         "SELECT COUNT(*) FROM jz_jzlqxxdjb0 WHERE lqsj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         QStringLiteral("\r\n按离抢日期为") + period},
        {"part equal to the whole", kTriage, kTriage,
         "SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         "SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN '2024-02-01 00:00:00' AND '2024-02-29 23:59:59'",
         QStringLiteral("\r\n按预检时间为") + period},
    };
    for (const Case &c : cases) {
        retrieve(c.part, c.whole);
        const qint64 part = plainCount(c.plainPart);
        const qint64 whole = plainCount(c.plainWhole);
        // Keeps the comparison meaningful: with no rows in the period, a pie of 0 and 0 would
        // match the plain counts as well.
        EXPECT_GT(whole, 0) << c.what;
        // The second slice is the whole less the part, not the whole itself: 3 of 6 visits are
        // drawn as 3 and 3.
        EXPECT_EQ(pie(), QStringLiteral("急诊人次比例分析%1|所占比例=%2|其它比例=%3")
                             .arg(c.periodLine).arg(part).arg(whole - part))
            << c.what;
        // The messages are not cleared between cases, so one left by an earlier case would fail
        // here too.
        EXPECT_TRUE(messages().isEmpty()) << c.what << messages().join(u'\n').toStdString();
    }
    // The loop compares two counts without fixing either, so this pins the number: 3 male visits
    // among the 6 of February, in a table of 7.
    EXPECT_EQ(plainCount("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE xb = '男' AND rysj BETWEEN '2024-02-01 00:00:00' AND "
                         "'2024-02-29 23:59:59'"),
              3) << "the fixture counts the January visit out";
}

TEST_F(ProportionGraph, ACountThatCannotBeTrustedLeavesThePieAndSaysWhy)
{
    // A real pie is drawn first. Against the opening sample, a failed count that put the sample
    // back would go unnoticed.
    retrieve(kTriageMale, kTriage);
    const QString drawn = pie();
    struct Case
    {
        const char *what;
        QString part;
        QString whole;
        QString message;   // the start of it
    };
    // The message names the side that failed, 项值 for the part and 总值 for the whole. In the first
    // case both counts succeed, but the swapped statements give a part of 6 above a whole of 3.
    const Case cases[] = {
        {"part above whole", kTriage, kTriageMale,
         QStringLiteral("错误|比例设定条件有误！\r\n项值人次大于总值人次！\r\n请仔细检查！")},
        {"a failing statement", kTriage + QStringLiteral(" AND jz_jzyjbrdjb.nosuch = 1"), kTriage,
         QStringLiteral("错误|\r\n项值人次统计不成功：\r\nORA-00904")},
        {"a stored statement reading the users", kTriage,
         QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2 "
                        "OR EXISTS (SELECT 1 FROM yhb WHERE yhdm = '0002')"),
         QStringLiteral("错误|\r\n总值人次统计不成功：\r\nORA-01031: insufficient privileges (\"YHB\")")},
        {"a stored statement that writes", QStringLiteral("DELETE FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2"),
         kTriage, QStringLiteral("错误|\r\n项值人次统计不成功：\r\nORA-01456")},
        {"a statement without its period", QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj IS NOT NULL"),
         kTriage, QStringLiteral("错误|\r\n项值人次统计不成功：\r\n统计语句中没有统计时间段。")},
        {"a statement without a time column", QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb"), kTriage,
         QStringLiteral("错误|\r\n比例设定条件中没有统计时间段，不能统计！")},
        {"a statement giving no row", kTriage + QStringLiteral(" GROUP BY jz_jzyjbrdjb.xb HAVING COUNT(*) > 100"), kTriage,
         QStringLiteral("错误|\r\n项值人次统计不成功：\r\n统计语句没有返回记录。")},
    };
    for (const Case &c : cases) {
        // Cleared for each case so that exactly one message can be asked for. That check is an
        // ASSERT because the next line reads messages()[0].
        services.messageBox.shown.clear();
        retrieve(c.part, c.whole);
        ASSERT_EQ(messages().size(), 1) << c.what;
        EXPECT_TRUE(messages()[0].startsWith(c.message)) << c.what << ": " << messages()[0].toStdString();
        EXPECT_EQ(pie(), drawn) << c.what;
    }
    // Had the DELETE case run, it would have taken the 6 visits of February and left 1.
    EXPECT_EQ(plainCount("SELECT COUNT(*) FROM jz_jzyjbrdjb"), 7) << "nothing was deleted";
}

TEST_F(ProportionGraph, CustomRetrieveDrawsTheDialogsConditionBehindTheLock)
{
    chooseMaleTriage();
    // The click returns only after the lock, the dialog and the drawing are done, so the results
    // can be read at once.
    rt::testing::click(w->cb_zdyjs);
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    EXPECT_EQ(pie(), QStringLiteral("急诊人次比例分析\r\n按预检时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计|"
                                    "所占比例=3|其它比例=3"));
    // The placeholders have to survive the first drawing: the call below counts the same
    // statements again for another period.
    EXPECT_TRUE(w->is_sql_xz.contains(QStringLiteral(":RQ1")) && w->is_sql_xz.contains(QStringLiteral(":RQ2")));
    // The text gives the time base, the linked table and the filter's condition, one to a line. It
    // is also what gets saved next to the statements.
    EXPECT_EQ(w->is_tjtj_xz, QStringLiteral("时间条件：入院时间\r\n项值关联：预检登记\r\n项值条件：(性别 等于 ‘男’)"));
    EXPECT_TRUE(w->cb_save.enabled());

    // A period that reaches into the future is counted up to the server's time.
    w->wf_retrieve(QDateTime(QDate(2024, 2, 3), QTime(0, 0)), QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)),
                   regqueries::testing::kServerNow, w->is_sql_xz, w->is_sql_zz, QStringLiteral("急诊人次比例分析"));
    EXPECT_TRUE(pie().contains(QStringLiteral("至2024-03-01 10:30:00的时间段统计")));
}

TEST_F(ProportionGraph, RefusedPeriodsLocksAndDialogsChangeNothing)
{
    struct Case
    {
        const char *what;
        const char *begin;
        const char *end;
        const char *endTime;
        bool lockPasses;
        // Null stands for the case in which no message is expected. It also marks the one case
        // that gets as far as the lock, since both refused periods stop before it.
        const char *message;
    };
    // In the first case the end time 00:00:00 makes both ends the same instant. In the second,
    // 2022-01-01 to 2023-01-05 is 369 days and most of another. Their lockPasses is never read,
    // because the lock does not open.
    const Case cases[] = {
        {"begin equal to end", "2024-02-01", "2024-02-01", "00:00:00", true, "错误|终止日期必须大于起始日期！"},
        {"more than a year", "2022-01-01", "2023-01-05", "23:59:59", true, "错误|统计时间跨度不能超过一年！"},
        {"lock left", "2024-02-01", "2024-02-29", "23:59:59", false, nullptr},
    };
    for (const Case &c : cases) {
        services.messageBox.shown.clear();
        setPeriod(c.begin, c.end);
        // Has to follow setPeriod, which resets the end time to 23:59:59.
        w->uo_1.em_4.setText(QLatin1String(c.endTime));
        bool lockOpened = false, dialogOpened = false;
        rt::testing::whenOpened(QStringLiteral("w_security"), [&](rt::Window &lock) {
            lockOpened = true;
            if (c.lockPasses)
                lock.closeWithReturn(QStringLiteral("OK"));
            else
                lock.close();
        });
        rt::testing::whenOpened(QStringLiteral("w_jzrcbltxfx_xz"), [&](rt::Window &d) {
            dialogOpened = true;
            d.close();
        });
        rt::testing::click(w->cb_zdyjs);
        // Handlers that did not run are still registered and refer to this pass's local variables,
        // so they are removed before those go out of scope.
        rt::testing::clearWhenOpened();
        EXPECT_EQ(lockOpened, c.message == nullptr) << c.what << ": the period is checked before the lock";
        EXPECT_FALSE(dialogOpened) << c.what;
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList()) << c.what;
        EXPECT_FALSE(w->cb_save.enabled()) << c.what;
        EXPECT_TRUE(pie().startsWith(QStringLiteral("急诊人次比例分析（样板）"))) << c.what;
    }
    // Left without an answer, the dialog changes nothing either.
    setPeriod("2024-02-01", "2024-02-29");
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &lock) { lock.closeWithReturn(QStringLiteral("OK")); });
    // cb_exit closes the dialog with an empty string, which the sheet has to take as no answer,
    // not as an empty condition to draw.
    rt::testing::whenOpened(QStringLiteral("w_jzrcbltxfx_xz"),
                            [](rt::Window &d) { rt::testing::click(static_cast<w_jzrcbltxfx_xz &>(d).cb_exit); });
    rt::testing::click(w->cb_zdyjs);
    EXPECT_FALSE(w->cb_save.enabled());
    EXPECT_TRUE(w->is_sql_xz.isEmpty());
}

TEST_F(ProportionGraph, ASavedConditionLoadsBackAsItWasSaved)
{
    chooseMaleTriage();
    rt::testing::click(w->cb_zdyjs);
    // Copied now because the members are emptied further down, before the load.
    const QString part = w->is_sql_xz, whole = w->is_sql_zz;
    QString shownToName;
    rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [&shownToName](rt::Window &add) {
        auto &a = static_cast<zivuz::w_tjtj_add &>(add);
        shownToName = a.mle_1.text();
        add.closeWithReturn(QStringLiteral("男性就诊比例"));
    });
    rt::testing::click(w->cb_save);
    // Both sides are brought to \n, so the check does not depend on the line ends the text field
    // gives back. The naming window shows the two texts with a line break between them.
    EXPECT_EQ(shownToName.replace(QStringLiteral("\r\n"), QStringLiteral("\n")),
              QString(w->is_tjtj_xz + QStringLiteral("\r\n") + w->is_tjtj_zz).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("确认|您确实要保存该统计条件么？"), QStringLiteral("提示|\r\n    数据保存成功！")}));
    EXPECT_FALSE(w->cb_save.enabled());
    const QStringList rows = savedRows();
    ASSERT_EQ(rows.size(), 1);
    // The row joins the two texts with nothing between them, unlike the naming window, while the
    // statements are joined with ^, which the load needs to split them again.
    EXPECT_EQ(rows[0], QStringList({QStringLiteral("1"), QStringLiteral("GR_JZRCBLTXFX"),
                                    QStringLiteral("男性就诊比例"), w->is_tjtj_xz + w->is_tjtj_zz, part + u'^' + whole,
                                    QStringLiteral("0002")})
                           .join(u'|'));

    // Another period, loaded under its name.
    w->is_sql_xz.clear();
    // With both statements emptied, finding them equal to part and whole after the load proves
    // that they came from the row.
    w->is_sql_zz.clear();
    // Starting one day later leaves out a male visit of 1 February, so the counts go from 3 of 6
    // to 2 of 5 and the pie reads 2 and 3.
    setPeriod("2024-02-02", "2024-02-29");
    // plainCount serves here to read a single number, the jlxh of the only saved row. It is kept
    // as a double, the type in which the list window's answer is given.
    const double saved = plainCount("SELECT jlxh FROM tjtjb WHERE dataobject = 'GR_JZRCBLTXFX'");
    rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [saved](rt::Window &list) { list.closeWithReturn(saved); });
    rt::testing::click(w->cb_1);
    EXPECT_EQ(w->is_sql_xz, part);
    EXPECT_EQ(w->is_sql_zz, whole);
    EXPECT_EQ(pie(), QStringLiteral("男性就诊比例\r\n按预检时间为2024-02-02 00:00:00至2024-02-29 23:59:59的时间段统计|"
                                    "所占比例=2|其它比例=3"));
    EXPECT_TRUE(w->cb_save.enabled()) << "loaded and not saved again";

    // A second save is a new row.
    rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [](rt::Window &add) { add.closeWithReturn(QStringLiteral("男性就诊比例")); });
    // The name is the same as before, so this also shows that saving neither replaces a row of
    // that name nor refuses it.
    rt::testing::click(w->cb_save);
    EXPECT_EQ(savedRows().size(), 2);
}

TEST_F(ProportionGraph, LoadTakesOnlyThisGraphsRowsAndNeverRunsAForeignStatement)
{
    // Row 41 belongs to another dataobject and row 43 to another xtxh. Row 42 does belong to this
    // graph, but its whole statement reads yhb.
    run({QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) VALUES "
                        "(41, 1, 'D_JZYJBRDJCX', '别的', '别的', 'x^y', '0001')"),
         QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) VALUES "
                        "(42, 1, 'GR_JZRCBLTXFX', '看用户', '看用户', 'SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE "
                        "jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2^SELECT COUNT(*) FROM yhb, jz_jzyjbrdjb WHERE "
                        "jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2', '0001')"),
         QStringLiteral("INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) VALUES "
                        "(43, 2, 'GR_JZRCBLTXFX', '别的系统', '别的', 'x^y', '0002')")});
    struct Case
    {
        double number;
        const char *message;
    };
    // 99 has no row at all and gets the same message as the rows that belong elsewhere. Row 42 is
    // found and its part can be counted, so it is refused only at the count of the whole.
    const Case cases[] = {
        {41, "错误|\r\n该统计条件已不存在，或不是急诊人次比例图形分析的统计条件！"},
        {43, "错误|\r\n该统计条件已不存在，或不是急诊人次比例图形分析的统计条件！"},
        {99, "错误|\r\n该统计条件已不存在，或不是急诊人次比例图形分析的统计条件！"},
        {42, "错误|\r\n总值人次统计不成功：\r\nORA-01031: insufficient privileges (\"YHB\")"},
    };
    for (const Case &c : cases) {
        services.messageBox.shown.clear();
        rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [&c](rt::Window &list) { list.closeWithReturn(c.number); });
        rt::testing::click(w->cb_1);
        EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)}) << c.number;
        EXPECT_TRUE(pie().startsWith(QStringLiteral("急诊人次比例分析（样板）"))) << c.number;
    }
    // A cancelled list, after a list that answered a number, loads nothing.
    services.messageBox.shown.clear();
    rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [](rt::Window &list) { list.close(); });
    rt::testing::click(w->cb_1);
    // Had the 42 of the last case been taken for the answer, its error message would appear again
    // here.
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ProportionGraph, AFailedSaveReportsTheErrorAndStaysUnsaved)
{
    chooseMaleTriage();
    rt::testing::click(w->cb_zdyjs);
    struct Case
    {
        const char *what;
        QString name;
        bool breakCommits;
    };
    // The failing commit has to come last: its setting stays in the database, and after it the
    // first case would no longer fail because of its name alone.
    const Case cases[] = {
        {"a name too long for its column", QString(101, u'名'), false},
        {"a commit that fails", QStringLiteral("男性就诊比例"), true},
    };
    for (const Case &c : cases) {
        if (c.breakCommits) {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(server.path.toUtf8().constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO ora_settings (name, value) VALUES ('clock', 'BROKEN')",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        QString reported;
        rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [&c](rt::Window &add) { add.closeWithReturn(c.name); });
        // The handler has to close the error window as well as read it, because the click on
        // cb_save waits for it.
        rt::testing::whenOpened(QStringLiteral("w_dberror"), [&reported](rt::Window &e) {
            reported = static_cast<zivuz::w_dberror &>(e).mle_errmsg.text();
            rt::testing::click(static_cast<zivuz::w_dberror &>(e).cb_ok);
        });
        rt::testing::click(w->cb_save);
        // Only the error window's handler fills reported, so text in it shows that the window
        // opened and gave a reason.
        EXPECT_FALSE(reported.isEmpty()) << c.what;
        EXPECT_TRUE(w->cb_save.enabled()) << c.what;
    }
    // The pattern would also find the overlong name cut to fit, so a shortened save counts as a
    // failure too.
    EXPECT_EQ(savedRows("jlxh > 0 AND tjtjmc LIKE '名%'").size(), 0);
}

TEST_F(ProportionGraph, ClosingWhileUnsavedAsksFirst)
{
    chooseMaleTriage();
    rt::testing::click(w->cb_zdyjs);
    // Answer 2 refuses to leave, and close() then returns -1 with the sheet still open. Answer 1
    // agrees, and is queued before Escape asks the same question.
    services.messageBox.answers = {2};
    EXPECT_EQ(w->close(), -1);
    EXPECT_TRUE(w->isOpen());
    EXPECT_EQ(messages(), QStringList{QStringLiteral("确认|您对急诊人次比例图形分析所做的改动尚未保存!\r\n请问是否仍然要退出？")});
    services.messageBox.answers = {1};
    rt::testing::pressKey(*w, Qt::Key_Escape);
    EXPECT_EQ(frame->sheet(QStringLiteral("w_jzrcbltxfx")), nullptr);
}

TEST_F(ProportionGraph, CopiesAndPrintsTheGraph)
{
    retrieve(kTriageMale, kTriage);
    rt::testing::click(w->cb_jtb);
    EXPECT_FALSE(services.clipboard.image().isNull());
    // With the printer setup declined nothing may be printed. The same click with the setup
    // accepted then has to add exactly one job.
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    ASSERT_EQ(services.printer.printed.size(), 1);
    EXPECT_EQ(services.printer.printed[0].second.size(), 1);
}

} // namespace
} // namespace proportions
