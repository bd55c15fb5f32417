/*
 * Tests that an answer from the filter or sort dialog, opened on a grid of triage registrations,
 * changes which rows the grid retrieves or how it orders them. The fixture fills a test database,
 * opens the query sheet inside the main window and runs a first search over February. A test then
 * schedules the input for a dialog, opens the dialog, reads its answer from the runtime's shared
 * message and applies that answer to the grid itself. The scheduling has to come first, because
 * the scheduled callback is what fills in the dialog and confirms it.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/conditions/w_sort.h"

namespace regqueries {
namespace {

// The dialogs are opened by class name only; this keeps their classes in the
// test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<zivuz::w_filter>(); },
    [] { return std::make_unique<zivuz::w_sort>(); },
};

// The triage query's grid as the target of the filter and sort dialogs, on a
// department of five registrations in February.
class TriageGridConditions : public testing::Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        // B5 lies in January, so the first search finds four of the five rows. It is also 内科 like
        // B1 and B3: a condition that lost the period would find three rows instead of two.
        run({triage(QStringLiteral("B1"), "2024-02-01 08:00:00", "Ⅰ级", {QStringLiteral("ksmc = '内科'")}),
             triage(QStringLiteral("B2"), "2024-02-02 09:00:00", "Ⅱ级", {QStringLiteral("ksmc = '外科'")}),
             triage(QStringLiteral("B3"), "2024-02-03 10:00:00", "Ⅲ级", {QStringLiteral("ksmc = '内科'")}),
             triage(QStringLiteral("B4"), "2024-02-04 11:00:00", "Ⅳ级", {QStringLiteral("ksmc = '儿科'")}),
             triage(QStringLiteral("B5"), "2024-01-04 11:00:00", "Ⅳ级", {QStringLiteral("ksmc = '内科'")})});
        zivuz::login.userid = QStringLiteral("0002");
        host::gi_filter = 1;
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        ASSERT_EQ(host::w_main::current()->openSheet(QStringLiteral("w_jzyjbrdjcx")), 1);
        w = dynamic_cast<w_jzyjbrdjcx *>(host::w_main::current()->sheet(QStringLiteral("w_jzyjbrdjcx")));
        ASSERT_NE(w, nullptr);
        // The period starts at em_1 with the time in em_3 and ends at em_2 with the time in em_4,
        // so the last second of 29 February still counts.
        w->uo_1.em_1.setText(QStringLiteral("2024-02-01"));
        w->uo_1.em_3.setText(QStringLiteral("00:00:00"));
        w->uo_1.em_2.setText(QStringLiteral("2024-02-29"));
        w->uo_1.em_4.setText(QStringLiteral("23:59:59"));
        rt::testing::click(w->cb_js);
        ASSERT_EQ(w->dw_1.rowCount(), 4);
    }

    // A count straight from the database over the same period.
    qint64 count(const QString &where)
    {
        // The condition is appended as raw text after an AND, so one that contains an OR must
        // bring its own parentheses.
        const QStringList got = rows(QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN "
                                                    "TO_DATE('2024-02-01', 'yyyy-mm-dd') AND "
                                                    "TO_DATE('2024-02-29 23:59:59', 'yyyy-mm-dd hh24:mi:ss') AND ")
                                     + where);
        // An empty result reads as an empty string and so counts as 0; a failed query has already
        // been recorded by rows().
        return got.value(0).toLongLong();
    }

    QStringList rows(const QString &sql)
    {
        auto session = server.connect();
        oracle::Error error;
        const QStringList out = oracle::testing::TestServer::rows(*session, sql, {}, error);
        // EXPECT and not ASSERT: a fatal assertion may only stand in a function that returns void.
        EXPECT_TRUE(error.ok()) << error.text.toStdString();
        return out;
    }

    // Constructed with the fixture, so the fakes exist before SetUp opens a window.
    rt::testing::FakeServices services;
    // Borrowed from the main window and not deleted here. SetUp asserts that it is set, and a
    // fatal failure there keeps the test body from running, so the tests use it unchecked.
    w_jzyjbrdjcx *w = nullptr;
};

TEST_F(TriageGridConditions, AFilterAnswerRetrievesWhatTheDatabaseCounts)
{
    rt::testing::whenOpened(QStringLiteral("w_filter"), [](rt::Window &window) {
        // The unchecked cast holds because the callback is tied to the window opened under this
        // class name.
        auto &f = static_cast<zivuz::w_filter &>(window);
        // The row is found by the column's heading and its number copied from the drop-down, so
        // the test does not depend on the grid's column numbering.
        const qint32 ksmc = f.dw_filter.getChild(QStringLiteral("column_number"))->find(
            QStringLiteral("column_name = '分诊科室'"), 1, 100);
        ASSERT_GT(ksmc, 0);
        const rt::Value column =
            f.dw_filter.getChild(QStringLiteral("column_number"))->getItem(ksmc, QStringLiteral("column_number"));
        f.dw_filter.setItem(1, QStringLiteral("column_number"), column);
        f.dw_filter.setItem(1, QStringLiteral("value"), rt::Value(QStringLiteral("内科")));
        rt::testing::click(f.cb_ok);
    });
    w->dw_1.setFocus();
    w->dw_1.kfx_filterdlg();
    const QString answer = rt::message().StringParm;
    EXPECT_EQ(answer, "( jz_jzyjbrdjb.ksmc = '内科'  )^(分诊科室 等于 ‘内科’)");

    // Only the part before "^" is SQL; what follows is the wording for the user. The splice starts
    // from the select the window keeps in is_oldselect, not from the grid's current one.
    const auto spliced = zivuz::spliceCondition(w->is_oldselect, answer.section(QLatin1Char('^'), 0, 0));
    ASSERT_TRUE(spliced);
    ASSERT_EQ(w->dw_1.setSQLSelect(*spliced), 1);
    // The changed select shows in the rows only after another retrieve, with the same period as
    // the search above.
    w->dw_1.retrieve({rt::Value(QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC)),
                      rt::Value(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC)), rt::Value(1)});
    EXPECT_EQ(w->dw_1.rowCount(), count(QStringLiteral("ksmc = '内科'")));
    // The fixed number stands beside the comparison so that two equal but wrong counts, such as 0
    // and 0, do not pass.
    EXPECT_EQ(w->dw_1.rowCount(), 2);
}

TEST_F(TriageGridConditions, ASortAnswerOrdersTheRows)
{
    rt::testing::whenOpened(QStringLiteral("w_sort"), [](rt::Window &window) {
        auto &s = static_cast<zivuz::w_sort &>(window);
        s.dw_sort.setItem(1, QStringLiteral("column_number"), rt::Value(s.idw_toacton->columnNumber(QStringLiteral("ksmc"))));
        rt::testing::click(s.cb_add);
        // Row 2 exists only after the click on cb_add. Row 1 is given no sort_order, yet the
        // answer reads "ksmc A": ascending is what the dialog starts with.
        s.dw_sort.setItem(2, QStringLiteral("column_number"), rt::Value(s.idw_toacton->columnNumber(QStringLiteral("rysj"))));
        s.dw_sort.setItem(2, QStringLiteral("sort_order"), rt::Value(QStringLiteral("D")));
        rt::testing::click(s.cb_ok);
    });
    w->dw_1.kfx_sortdlg();
    const QString answer = rt::message().StringParm;
    EXPECT_EQ(answer, "ksmc A,rysj D");
    ASSERT_EQ(w->dw_1.setSort(answer), 1);
    // setSort only stores the order; sort() applies it to the rows already in the grid, without
    // another retrieve.
    w->dw_1.sort();
    QStringList order;
    for (long r = 1; r <= w->dw_1.rowCount(); ++r)
        order << w->dw_1.getItemString(r, QStringLiteral("jlxh"));
    // B3 and B1 share 内科, so the second key decides between them: descending by rysj, 3 February
    // comes before 1 February.
    EXPECT_EQ(order, (QStringList{"B4", "B3", "B1", "B2"})) << "儿科, 内科 newest first, 外科 in GBK order";
}

} // namespace
} // namespace regqueries
