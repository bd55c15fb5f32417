/*
 * Checks that a double click on a count of the daily work report opens the list of the patients
 * behind it. Each test retrieves a day, fires the grid's doubleclicked event with a row and an
 * object name, and looks at the window that opened: its row count, its condition line and its date
 * fields. The report sheet w is shared by the helpers and stays open throughout. The cases cover
 * the filled cells of a day, the period handed on, and places where nothing may open.
 */
#include "kelvra_report/workreports/workreports_testing.h"

#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "kelvra_report/workreports/w_jzllqgzrbb.h"
#include "kelvra_report/workreports/w_jzlqbrrbb.h"
#include "platform/datawindow/crosstab.h"
#include "platform/runtime/window.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"

namespace workreports {
namespace {

// Refers to the constructor so that w_filter is part of the test program; the test meets the
// dialog by its class name alone.
const std::function<std::unique_ptr<rt::Window>()> filterClass = [] { return std::make_unique<zivuz::w_filter>(); };

// Every test starts with the conditions schema loaded and the report sheet open but not yet
// retrieved. A failed assertion in SetUp keeps the test body from running with a null w.
class DrillDown : public testing::RoomDay
{
protected:
    void SetUp() override
    {
        RoomDay::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        ASSERT_EQ(frame->openSheet(QStringLiteral("w_jzllqgzrbb")), 1);
        w = sheet<w_jzllqgzrbb>("w_jzllqgzrbb");
        ASSERT_NE(w, nullptr);
    }

    void retrieve(const char *day, const char *time) { retrieveDay(*w, day, time); }

    // The script takes the row and the object from the third and fourth arguments; the two tens
    // fill the pointer places that the grid's own handler is given.
    void doubleClick(long row, const QString &object)
    {
        w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(row), object);
    }

    // Rows count from 1, so 0 means the department has no row, and a double click there opens
    // nothing.
    long rowOf(const char *department) const
    {
        for (long r = 1; r <= w->dw_1.rowCount(); ++r)
            if (w->dw_1.getItemString(r, QStringLiteral("ksmc")) == QString::fromUtf8(department))
                return r;
        return 0;
    }

    // The frame w_main is left out, so the count is 1 while just the report is open.
    int openCount() const
    {
        int n = 0;
        for (rt::Window *window : rt::openWindows())
            n += window->className() != QLatin1String("w_main");
        return n;
    }

    // The rows the target of a category lists, and its condition line.
    std::pair<long, QString> listed(const QString &category) const
    {
        // The choice of window mirrors the one in dw_1_doubleclicked. A window that is not open
        // gives -1 rows, which no count can equal.
        if (category == QStringLiteral("前日留抢") || category == QStringLiteral("当日留抢")) {
            auto *list = sheet<w_jzlqbrrbb>("w_jzlqbrrbb");
            return list ? std::pair{list->dw_1.rowCount(), list->dw_1.describe("st_tjtj.Text")} : std::pair{-1L, QString()};
        }
        // The cast gives both branches the common base type, since the two query windows are
        // different classes.
        regqueries::w_roomquery *query = category == QStringLiteral("当日入抢")
                                             ? static_cast<regqueries::w_roomquery *>(sheet<regqueries::w_jzlqxxdjcx>("w_jzlqxxdjcx"))
                                             : sheet<regqueries::w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
        return query ? std::pair{query->dw_1.rowCount(), query->dw_1.describe("st_tjtj.Text")} : std::pair{-1L, QString()};
    }

    w_jzllqgzrbb *w = nullptr;
};

// Every count on screen opens the list of exactly those patients, named by
// department and, for a destination, by destination.
TEST_F(DrillDown, EveryCountListsItsPatients)
{
    retrieve("2024-02-29", "23:59");
    const dw::Crosstab *x = w->dw_1.crosstab();
    int clicked = 0;
    for (long r = 1; r <= w->dw_1.rowCount(); ++r) {
        const QString department = w->dw_1.getItemString(r, QStringLiteral("ksmc"));
        for (int g = 1; g <= x->groupCount(); ++g) {
            // Groups count from 1 but the list of their columns from 0, hence g - 1.
            const int column = x->valueColumns(1)[size_t(g - 1)];
            const rt::Value count = w->dw_1.getItem(r, column);
            // A null cell stands for no patients, so there is no list to compare.
            if (count.isNull())
                continue;
            const QString category = x->groupKeys(g)[2];
            SCOPED_TRACE((department + u'|' + category).toStdString());
            doubleClick(r, w->dw_1.columnName(column));
            ++clicked;
            const auto [rows, conditionLine] = listed(category);
            EXPECT_EQ(rows, count.toLong());
            // The first key is xh, and 50 or more marks a destination. For 内科, key 51 with 住院
            // expects both the department and the destination in the line, while key 40 with 当日离抢
            // expects the department alone.
            const bool destination = x->groupKeys(g)[0].toInt() >= 50;
            const QString expected = QStringLiteral("(留抢科室 等于 ‘") + department + u'’'
                                     + (!destination ? QString()
                                        : category.isEmpty() ? QStringLiteral(" 并且 离抢去向 为空")
                                                             : QStringLiteral(" 并且 离抢去向 等于 ‘") + category + u'’')
                                     + u')';
            EXPECT_EQ(conditionLine, expected);
            // The columns must be free to change again after the click, or the next retrieve would
            // keep those of this day.
            EXPECT_EQ(w->dw_1.describe("DataWindow.Crosstab.StaticMode"), "no");
        }
    }
    // Fixes the number of filled cells for this day, so the loop cannot pass by skipping them all.
    EXPECT_EQ(clicked, 15);
    // One window per target class, reused by every later click.
    EXPECT_EQ(openCount(), 4);
    // The preset is used once: the next press of the button asks the dialog.
    bool asked = false;
    // The handler is in place before the press, because it is what closes the dialog.
    rt::testing::whenOpened(QStringLiteral("w_filter"), [&asked](rt::Window &dialog) {
        asked = true;
        dialog.close();
    });
    auto *list = sheet<w_jzlqbrrbb>("w_jzlqbrrbb");
    ASSERT_NE(list, nullptr);
    rt::testing::click(list->cb_zdyjs);
    EXPECT_TRUE(asked);
}

// The drill-down takes its day from the last retrieve, not from the fields. The category here is
// the one for the moment a day before the end, so 2024-03-01 08:30:59 becomes 2024-02-29 08:30:59,
// across the end of February in a leap year.
TEST_F(DrillDown, HandsOnThePeriodOfTheRowsOnScreen)
{
    retrieve("2024-03-01", "08:30");
    ASSERT_GT(w->dw_1.rowCount(), 0);
    // Edited since, the fields do not count: the rows on screen do.
    w->uo_1.em_1.setText(QStringLiteral("2023-05-05"));
    doubleClick(rowOf("儿科"), QStringLiteral("lqrc"));   // 前日留抢: 儿科 was there before and is now
    auto *list = sheet<w_jzlqbrrbb>("w_jzlqbrrbb");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->uo_1.em_1.text(), "2024-02-29");
    // The time handed on carries seconds, so just the hour and minute are compared.
    EXPECT_EQ(list->uo_1.em_2.text().left(5), "08:30");
    EXPECT_FALSE(list->uo_1.cbx_1.checked());
    EXPECT_EQ(list->dw_1.describe("st_tjrq.Text"), "统计条件：按日期为2024-02-29 00:00:00至2024-02-29 08:30:59的时间段统计");

    retrieve("2024-02-29", "23:59");
    // The first value column has no suffix and the second has _1. With xh 10 and 20 both present
    // on this day, lqrc_1 is the column of 20.
    doubleClick(rowOf("内科"), QStringLiteral("lqrc_1"));   // 当日入抢
    auto *entries = sheet<regqueries::w_jzlqxxdjcx>("w_jzlqxxdjcx");
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->uo_1.em_1.text(), "2024-02-29");
    EXPECT_EQ(entries->uo_1.em_2.text(), "2024-02-29");
    EXPECT_EQ(entries->uo_1.em_3.text(), "00:00:00");
    EXPECT_EQ(entries->uo_1.em_4.text(), "23:59:59");
}

TEST_F(DrillDown, PlacesThatAreNoCountOpenNothing)
{
    retrieve("2024-02-29", "23:59");
    const long surgery = rowOf("外科");
    const struct
    {
        long row;
        const char *object;
    } places[] = {
        {0, "lqrc"},          // a heading
        {-1, "lqrc"},         // below the rows
        {1, "ksmc"},          // the department
        {surgery, "lqrc"},    // 外科 had nobody the day before: an empty cell
        {1, "compute_2"},     // a total
    };
    // Rows below 1 return before the static mode is set, while the other places return after it,
    // so the mode must read "no" either way. The one open window is the report itself.
    for (const auto &p : places) {
        doubleClick(p.row, QLatin1String(p.object));
        EXPECT_EQ(openCount(), 1) << p.row << p.object;
        EXPECT_EQ(w->dw_1.describe("DataWindow.Crosstab.StaticMode"), "no");
    }
}

} // namespace
} // namespace workreports
