/*
 * Presses the buttons, drill-downs and pop-up items of the three registration query windows
 * against a test database, with message boxes, printer and file dialogs replaced by fakes. SetUp
 * loads one small set of rows and opens the frame window, through which the tests open their
 * sheets. A test sets a period, registers the answer to the coming dialog, clicks, and then reads
 * the grid's keys, its select text or its caption lines. The answer has to be registered before
 * the click, because the click runs the dialog to its end. Some row counts are taken a second time
 * by plain SQL.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "kelvra_report/regqueries/m_jzlqxxdjcx0.h"
#include "kelvra_report/regqueries/m_jzyjbrdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx.h"
#include "kelvra_report/regqueries/w_jzlqxxdjcx0.h"
#include "kelvra_report/regqueries/w_jzyjbrdjcx.h"
#include "platform/base/gbk.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/conditions/conditionsplice.h"
#include "zivuz/conditions/sqlliteral.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/conditions/w_sort.h"
#include "zivuz/signin/w_security.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace regqueries {
namespace {

using testing::Department;
using testing::kInstitution;

// The dialogs and the lock are opened by class name only; this keeps their
// classes in the test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<zivuz::w_filter>(); },
    [] { return std::make_unique<zivuz::w_sort>(); },
    [] { return std::make_unique<zivuz::w_security>(); },
};

// Five triage registrations in February (one in January), their entries
// into the rooms and departures from them, and the patient master.
class QueryActions : public Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        // Later tests turn on details of these rows. B5 is 内科 like B1 and B3 but lies in January,
        // so 内科 over February gives two rows, not three. B3 has a quote in its name, doubled here
        // for SQL. B1 alone is given a ghjlxh, and the entry of B4 has no bed.
        run({triage(QStringLiteral("B1"), "2024-02-01 08:00:00", "Ⅰ级", {"ksmc = '内科'", "jzkh = 'K1'", "ghjlxh = 7"}),
             triage(QStringLiteral("B2"), "2024-02-02 09:00:00", "Ⅱ级", {"ksmc = '外科'", "jzkh = 'K2'"}),
             triage(QStringLiteral("B3"), "2024-02-03 10:00:00", "Ⅲ级",
                    {"ksmc = '内科'", "jzkh = 'K3'", "brxm = '王''五'"}),
             triage(QStringLiteral("B4"), "2024-02-04 11:00:00", "Ⅳ级", {"ksmc = '儿科'", "jzkh = 'K4'"}),
             triage(QStringLiteral("B5"), "2024-01-04 11:00:00", "Ⅳ级", {"ksmc = '内科'", "jzkh = 'K5'"}),
             "INSERT INTO jz_brjbxxk (jzkh, bah) VALUES ('K1', 'BA1')",
             "INSERT INTO jz_brjbxxk (jzkh, bah) VALUES ('K2', 'BA2')",
             "INSERT INTO jz_brjbxxk (jzkh, bah) VALUES ('K3', 'BA3')",
             "INSERT INTO jz_brjbxxk (jzkh, bah) VALUES ('K4', 'BA4')",
             entry(1, "B1", "2024-02-01 09:00:00", "内科", "'01'"),
             entry(2, "B2", "2024-02-02 10:00:00", "外科", "'02'"),
             entry(3, "B3", "2024-02-03 11:00:00", "内科", "'03'"),
             entry(4, "B4", "2024-02-04 12:00:00", "儿科", "NULL"),
             departure(1, "B1", "2024-02-05 09:00:00", "住院"),
             departure(2, "B2", "2024-02-05 08:00:00", "住院"),
             departure(3, "B3", "2024-02-06 09:00:00", "回家"),
             departure(4, "B4", "2024-02-06 10:00:00", "住院")});
        zivuz::login.userid = QStringLiteral("0002");
        // The program folder is a temporary one, so the return to it after an export can be told
        // from the folder the test started in.
        host::gnv_app.is_apppath = programFolder.path();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
        frame = host::w_main::current();
    }

    // The bed goes in without added quotes, so a caller passes '01' with its quotes or a bare
    // NULL. The number is filled in first; the call with four arguments then replaces %2 to %5 in
    // one pass, so a percent sign in a value is not taken for a marker.
    QString entry(int jlxh, const char *yjjlxh, const char *lqsj, const char *ksmc, const char *cwh) const
    {
        return QStringLiteral("INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, cwh) VALUES (%1, '%2', %3, '%4', %5)")
            .arg(jlxh).arg(QLatin1String(yjjlxh), date(lqsj), QString::fromUtf8(ksmc), QLatin1String(cwh));
    }

    // %1 serves twice: departure 3 gets jlxh 3 and bed C3, while entry 3 has bed 03. The summary
    // test needs this difference to tell which bed is shown. The department is 病区 for each
    // departure, unlike that of the entry.
    QString departure(int jlxh, const char *yjjlxh, const char *lqsj, const char *lqqx) const
    {
        return QStringLiteral("INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx, ksmc, cwh) "
                              "VALUES (%1, '%2', %3, '%4', '病区', 'C%1')")
            .arg(jlxh).arg(QLatin1String(yjjlxh), date(lqsj), QString::fromUtf8(lqqx));
    }

    // Within the fixture this member hides the free openQuery of the namespace: it opens a sheet
    // by class name, where the other only finds one that is already open.
    template <class W>
    W *openQuery(const char *className)
    {
        EXPECT_EQ(frame->openSheet(QLatin1String(className)), 1);
        auto *w = dynamic_cast<W *>(frame->sheet(QLatin1String(className)));
        EXPECT_NE(w, nullptr);
        return w;
    }

    // em_1 and em_3 take the begin date and time, em_2 and em_4 the end's. With 23:59:59 the last
    // day counts in full, so a period from 2024-02-05 to 2024-02-05 covers that whole day.
    static void setPeriod(w_regquery &w, const char *begin, const char *end)
    {
        w.uo_1.em_1.setText(QLatin1String(begin));
        w.uo_1.em_3.setText(QStringLiteral("00:00:00"));
        w.uo_1.em_2.setText(QLatin1String(end));
        w.uo_1.em_4.setText(QStringLiteral("23:59:59"));
    }

    // The key column comes from the window's family, so the same B numbers can be compared in
    // whichever query window is open.
    static QStringList keys(const w_regquery &w) { return column(w.dw_1, w.family().keyColumn); }

    static QStringList column(const dw::DataWindow &grid, const QString &name)
    {
        QStringList out;
        // DataWindow rows are numbered from 1, so the last one is rowCount() itself.
        for (long r = 1; r <= grid.rowCount(); ++r)
            out << grid.getItemString(r, name);
        return out;
    }

    static QString line(const dw::DataWindow &grid, const char *object)
    {
        return grid.describe(QLatin1String(object) + QStringLiteral(".Text"));
    }

    // The filter dialog answers one line: the column under its heading
    // equal to the value.
    static void answerFilter(const QString &heading, const QString &value)
    {
        rt::testing::whenOpened(QStringLiteral("w_filter"), [heading, value](rt::Window &window) {
            auto &f = static_cast<zivuz::w_filter &>(window);
            dw::DataWindow *columns = f.dw_filter.getChild(QStringLiteral("column_number"));
            // find takes an expression, so the heading has to be written as a quoted literal
            // inside it.
            const long at = columns->find(QStringLiteral("column_name = ") + zivuz::sqlLiteral(heading), 1, 200);
            ASSERT_GT(at, 0) << heading.toStdString();
            f.dw_filter.setItem(1, QStringLiteral("column_number"), columns->getItem(at, QStringLiteral("column_number")));
            f.dw_filter.setItem(1, QStringLiteral("value"), rt::Value(value));
            rt::testing::click(f.cb_ok);
        });
    }

    // The flag is written when the dialog opens, so the variable behind the pointer must live
    // until the click or the script's removal. Callers that do not care pass nothing.
    static void cancelDialog(const char *className, bool *opened = nullptr)
    {
        rt::testing::whenOpened(QLatin1String(className), [opened](rt::Window &window) {
            if (opened)
                *opened = true;
            window.close();
        });
    }

    static void answerLock(bool pass, bool *opened = nullptr)
    {
        rt::testing::whenOpened(QStringLiteral("w_security"), [pass, opened](rt::Window &lock) {
            if (opened)
                *opened = true;
            // The lock is passed by the return value OK; a plain close counts as a refusal.
            if (pass)
                lock.closeWithReturn(QStringLiteral("OK"));
            else
                lock.close();
        });
    }

    // A count straight from the database.
    qint64 count(const QString &sql)
    {
        // A session of its own keeps this count apart from host::sqlca and from the DataWindow
        // whose result it confirms.
        auto session = server.connect();
        oracle::Error error;
        const QStringList got = oracle::testing::TestServer::rows(*session, sql, {}, error);
        EXPECT_TRUE(error.ok()) << error.text.toStdString();
        return got.value(0).toLongLong();
    }

    QStringList messages() const
    {
        QStringList out;
        // Title and text are joined by a bar, so an expected message reads like 错误|共享数据失败，请重试！
        // with its trailing blank.
        for (const auto &m : services.messageBox.shown)
            out << m.title + QLatin1Char('|') + m.text;
        return out;
    }

    rt::FileDialogAnswer chosen(const QString &name) const
    {
        rt::FileDialogAnswer a;
        // A result of 1 stands for a chosen file; the path leads into the temporary exports
        // folder.
        a.result = 1;
        a.path = exports.filePath(name);
        a.fileName = name;
        return a;
    }

    rt::testing::FakeServices services;
    QTemporaryDir programFolder;
    QTemporaryDir exports;
    host::w_main *frame = nullptr;
};

TEST_F(QueryActions, CustomRetrieveSplicesOneConditionIntoTheDesignedSelect)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-01", "2024-02-29");
    answerFilter(QStringLiteral("分诊科室"), QStringLiteral("内科"));
    rt::testing::click(w->cb_zdyjs);
    // The later registration comes first: B3 of 3 February before B1 of the 1st.
    EXPECT_EQ(keys(*w), (QStringList{"B3", "B1"}));
    EXPECT_EQ(w->dw_1.rowCount(),
              count("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE ksmc = '内科' AND rysj BETWEEN "
                    "TO_DATE('2024-02-01', 'yyyy-mm-dd') AND TO_DATE('2024-02-29 23:59:59', 'yyyy-mm-dd hh24:mi:ss')"));
    // The expected select is built from is_oldselect, the designed one, so this also shows that
    // the condition was spliced in once. The two blanks before the closing bracket are part of the
    // dialog's answer and have to match.
    EXPECT_EQ(w->dw_1.getSQLSelect(), zivuz::spliceCondition(w->is_oldselect, "( jz_jzyjbrdjb.ksmc = '内科'  )"));
    EXPECT_EQ(line(w->dw_1, "st_tjtj"), QStringLiteral("(分诊科室 等于 ‘内科’)"));
    EXPECT_EQ(line(w->dw_1, "st_tjrq"),
              QStringLiteral("统计条件：按入院时间为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"));
    // Columns can be addressed by number from 1. Protect has to be 1 on each of them, so the rows
    // of the list cannot be edited.
    for (int n = 1; n <= int(w->dw_1.definition().columns.size()); ++n)
        EXPECT_EQ(w->dw_1.describe(QStringLiteral("#%1.Protect").arg(n)), "1") << n;
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(frame->microHelp(), QString()) << "only the filter reports an empty result";

    // A second custom retrieve starts again from the designed select.
    answerFilter(QStringLiteral("分诊科室"), QStringLiteral("外科"));
    rt::testing::click(w->cb_zdyjs);
    // Had 外科 been added to the earlier 内科 condition, no row could meet both; B2 shows that the
    // condition was replaced.
    EXPECT_EQ(keys(*w), QStringList{"B2"});
    EXPECT_EQ(line(w->dw_1, "st_tjtj"), QStringLiteral("(分诊科室 等于 ‘外科’)"));

    // Cancelled with other dates: the rows, the select and both lines stay.
    const QString select = w->dw_1.getSQLSelect();
    const QString period = line(w->dw_1, "st_tjrq");
    // Other dates are typed before the cancel, because with the same ones a wrongly rewritten
    // period line would look unchanged.
    setPeriod(*w, "2024-01-01", "2024-01-31");
    cancelDialog("w_filter");
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(keys(*w), QStringList{"B2"});
    EXPECT_EQ(w->dw_1.getSQLSelect(), select);
    EXPECT_EQ(line(w->dw_1, "st_tjrq"), period);
    EXPECT_EQ(line(w->dw_1, "st_tjtj"), QStringLiteral("(分诊科室 等于 ‘外科’)"));
}

// The span check of the custom retrieve fails closed: beyond 366 days only
// through the lock, and without a day count from the server not at all.
TEST_F(QueryActions, CustomRetrieveChecksThePeriodBeforeTheDialog)
{
    struct Case
    {
        const char *begin, *end;
        bool disconnected;
        int lock;   // -1: must not open, 0: left, 1: passed
        const char *message;   // nullptr: retrieved
    };
    // The end time adds almost a day. From 2023-01-29 00:00:00 to 2024-01-30 23:59:59 it is 366
    // days and a fraction, which still passes, so the limit goes by whole days. One day earlier
    // makes 367 and asks for the lock. An end before the begin gives a negative span and is not
    // stopped here.
    const Case cases[] = {
        {"2023-01-29", "2024-01-30", false, -1, nullptr},   // 366 days and a fraction
        {"2023-01-28", "2024-01-30", false, 0, "错误|统计时间跨度不能超过一年！"},   // 367
        {"2023-01-28", "2024-01-30", false, 1, nullptr},
        {"2024-02-10", "2024-02-01", false, -1, nullptr},   // end before begin: no rows, no question
        {"2024-02-30", "2024-02-29", false, -1, "错误|起始日期“2024-02-30”不是有效的日期！"},
        {"2024-02-01", "2024-02-29", true, -1, "错误|无法从服务器取得统计时间跨度，未检索！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.begin);
        auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
        services.messageBox.shown.clear();
        setPeriod(*w, c.begin, c.end);
        bool lockOpened = false, dialogOpened = false;
        if (c.lock >= 0)
            answerLock(c.lock == 1, &lockOpened);
        // The filter dialog is expected exactly where no message is; it is cancelled, as the case
        // is about reaching it and not about rows.
        if (!c.message)
            cancelDialog("w_filter", &dialogOpened);
        // The connection is dropped only after the window has opened, so the span check is the
        // step that finds no server.
        if (c.disconnected)
            host::sqlca.of_disconnect();
        rt::testing::click(w->cb_zdyjs);
        EXPECT_EQ(lockOpened, c.lock >= 0);
        EXPECT_EQ(dialogOpened, c.message == nullptr);
        EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        // Refused or cancelled, no case gets as far as a retrieve, so the period line still shows
        // its design placeholder.
        EXPECT_TRUE(line(w->dw_1, "st_tjrq").contains(QStringLiteral("xxxx-xx-xx"))) << "nothing retrieved yet";
        // A script that was not used would otherwise answer a dialog of the next case. Closing the
        // window matters as well: the next case needs a fresh one with the placeholder still in
        // its period line.
        rt::testing::clearWhenOpened();
        w->close();
        if (c.disconnected) {
            // The following cases and tests work through the same sqlca, so the connection has to
            // be back before they start.
            ASSERT_EQ(host::sqlca.connect(), 0);
        }
    }
}

TEST_F(QueryActions, TheRetrieveByPeriodAlsoRefusesWithoutADayCount)
{
    auto *w = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    setPeriod(*w, "2024-02-01", "2024-02-29");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 4);
    host::sqlca.of_disconnect();
    // A narrower period is typed for the refused press. The four rows on screen are still those of
    // the whole month, so idt_begintime has to stay at 1 February; taking over the fields before
    // the check would show here as 5 February.
    setPeriod(*w, "2024-02-05", "2024-02-05");
    rt::testing::click(w->cb_js);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|无法从服务器取得统计时间跨度，未检索！")});
    EXPECT_EQ(w->idt_begintime, QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC)) << "the period of the rows";
}

TEST_F(QueryActions, DrillDownRetrievesTheDepartmentsDayWithoutAskingAndThenClearsThePreset)
{
    auto *entryQuery = openQuery<w_jzlqxxdjcx>("w_jzlqxxdjcx");
    bool dialogOpened = false;
    // The script stays registered across the drill-down and the later press. The drill-down must
    // leave it unused, and the press of cb_zdyjs must use it.
    cancelDialog("w_filter", &dialogOpened);
    entryQuery->drillDown(QDate(2024, 2, 3), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"), QStringLiteral("内科"));
    EXPECT_FALSE(dialogOpened);
    // B1 and B3 were both entered into 内科; the single day leaves only B3.
    EXPECT_EQ(keys(*entryQuery), QStringList{"B3"});
    EXPECT_EQ(line(entryQuery->dw_1, "st_tjtj"), QStringLiteral("(留抢科室 等于 ‘内科’)"));
    EXPECT_EQ(line(entryQuery->dw_1, "st_tjrq"),
              QStringLiteral("统计条件：按留抢时间为2024-02-03 00:00:00至2024-02-03 23:59:59的时间段统计"));
    // The preset serves one retrieve. If it stayed, the next press of cb_zdyjs would take 内科 again
    // without asking.
    EXPECT_TRUE(entryQuery->is_syntax.isEmpty());
    EXPECT_TRUE(entryQuery->is_tjxx.isEmpty());
    rt::testing::click(entryQuery->cb_zdyjs);
    EXPECT_TRUE(dialogOpened) << "the next press asks again";
    EXPECT_EQ(keys(*entryQuery), QStringList{"B3"});

    // A destination too; names with quotes stay names.
    auto *departures = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    struct Case
    {
        const char *department, *destination;
        QStringList rows;
    };
    // On 5 February B1 left from 内科 and B2 from 外科, both to 住院, so each department finds its own
    // row and 外科 with 回家 finds none. The last two entries carry SQL inside a name; compared as a
    // whole name, they match no row and raise no message.
    const Case cases[] = {
        {"外科", "住院", {"B2"}},
        {"内科", "住院", {"B1"}},
        {"外科", "回家", {}},
        {"内科' OR '1'='1", "", {}},
        {"内科", "x' OR 'a'='a", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.department);
        services.messageBox.shown.clear();
        departures->drillDown(QDate(2024, 2, 5), QStringLiteral("00:00:00"), QStringLiteral("23:59:59"),
                              QString::fromUtf8(c.department), QString::fromUtf8(c.destination));
        EXPECT_EQ(keys(*departures), c.rows);
        EXPECT_TRUE(messages().isEmpty());
    }
    // The quote in the department is doubled in the statement. The department column is that of
    // the entry table and the destination column that of the departure table: the departures in
    // the fixture all say 病区, so a condition on their own ksmc would find nothing.
    EXPECT_EQ(w_roomquery::drillDownCondition(QStringLiteral("内'科"), QStringLiteral("住院")).condition,
              QStringLiteral(" jz_jzlqxxdjb.ksmc = '内''科' and jz_jzlqxxdjb0.lqqx = '住院' "));
    EXPECT_EQ(w_roomquery::drillDownCondition(QStringLiteral("外科"), QStringLiteral("住院")).readable,
              QStringLiteral("(留抢科室 等于 ‘外科’ 并且 离抢去向 等于 ‘住院’)"));
}

TEST_F(QueryActions, APresetSurvivesALockRefusal)
{
    auto *w = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    const w_regquery::Condition preset = w_roomquery::drillDownCondition(QStringLiteral("外科"));
    // The preset is written directly into the window, as a condition and its readable text, to
    // leave the period free. The period set below spans 424 days and so needs the lock.
    w->is_syntax = preset.condition;
    w->is_tjxx = preset.readable;
    setPeriod(*w, "2023-01-01", "2024-02-29");
    answerLock(false);
    rt::testing::click(w->cb_zdyjs);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|统计时间跨度不能超过一年！")});
    // The refusal comes before the preset is used up, so the user can press again without
    // repeating the drill-down.
    EXPECT_EQ(w->is_syntax, preset.condition);
    EXPECT_EQ(w->idt_begintime, QDateTime(QDate(1900, 1, 1), QTime(0, 0))) << "nothing retrieved";

    bool dialogOpened = false;
    // This script must stay unused: the second press passes the lock and takes the kept preset in
    // place of the dialog. Only after that retrieve is is_syntax empty.
    cancelDialog("w_filter", &dialogOpened);
    answerLock(true);
    rt::testing::click(w->cb_zdyjs);
    EXPECT_FALSE(dialogOpened);
    EXPECT_EQ(keys(*w), QStringList{"B2"});
    EXPECT_EQ(w->idt_begintime, QDateTime(QDate(2023, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_TRUE(w->is_syntax.isEmpty());
}

TEST_F(QueryActions, FiltersStackOnTheCurrentSelect)
{
    struct Case
    {
        const char *window;
        const char *heading;    // of the department column
        const char *join;       // between the condition texts
    };
    // The join also stands before the first text, so after one filter the triage window's line
    // begins with a blank and the entry window's does not.
    const Case cases[] = {
        {"w_jzyjbrdjcx", "分诊科室", " "},
        {"w_jzlqxxdjcx", "留抢科室", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.window);
        auto *w = openQuery<w_regquery>(c.window);
        // The frame outlives the case and the first window ends with an empty result, so its
        // message has to be cleared or the check for an empty help line would fail in the second.
        frame->setMicroHelp(QString());
        setPeriod(*w, "2024-02-01", "2024-02-29");
        rt::testing::click(w->cb_js);
        ASSERT_EQ(w->dw_1.rowCount(), 4);

        answerFilter(QString::fromUtf8(c.heading), QStringLiteral("内科"));
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(keys(*w), (QStringList{"B3", "B1"}));
        const QString first = QStringLiteral("(%1 等于 ‘内科’)").arg(QString::fromUtf8(c.heading));
        EXPECT_EQ(line(w->dw_1, "st_tjtj"), QString::fromUtf8(c.join) + first);

        // A name with a quote is found as it is written.
        answerFilter(QStringLiteral("病人姓名"), QStringLiteral("王'五"));
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(keys(*w), QStringList{"B3"});
        // The readable line keeps the quote as typed, and the second text follows the first with
        // the window's own join.
        EXPECT_EQ(line(w->dw_1, "st_tjtj"),
                  QString::fromUtf8(c.join) + first + QString::fromUtf8(c.join) + QStringLiteral("(病人姓名 等于 ‘王'五’)"));
        // Each filter adds one bracketed condition to the current select. Two of them after two
        // filters show stacking; a replaced condition would leave one.
        EXPECT_EQ(w->dw_1.getSQLSelect().count(QStringLiteral(" AND (")), 2);
        EXPECT_EQ(frame->microHelp(), QString());

        // An attempt to break out of the value matches nothing, within the period.
        answerFilter(QStringLiteral("病人姓名"), QStringLiteral("x' OR '1'='1"));
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        // An empty filter result is reported in the frame's help line, not in a message box.
        EXPECT_EQ(frame->microHelp(), QStringLiteral("检索无记录！"));
        EXPECT_TRUE(messages().isEmpty());

        // Cancelled: nothing changes.
        const QString select = w->dw_1.getSQLSelect();
        const QString conditions = line(w->dw_1, "st_tjtj");
        cancelDialog("w_filter");
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(w->dw_1.getSQLSelect(), select);
        EXPECT_EQ(line(w->dw_1, "st_tjtj"), conditions);
        w->close();
    }
}

// The break-out attempt on a fresh window, where the filter's select is the
// designed one: the period still holds for every row that comes back.
TEST_F(QueryActions, AFilterNeverWidensThePeriod)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-02", "2024-02-03");
    // Taken as SQL, the first value would close the bracket around the condition and add a
    // comparison that holds for each row; the second would accept any row with a rysj. As plain
    // text neither equals a department, so the count has to be 0.
    for (const char *value : {"内科') OR ('1'='1", "内科' OR rysj IS NOT NULL OR 'a'='a"}) {
        SCOPED_TRACE(value);
        answerFilter(QStringLiteral("分诊科室"), QString::fromUtf8(value));
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        // Filters stack, so the designed select is put back. Otherwise the next value would find
        // nothing merely because of the condition left by the one before.
        w->dw_1.setSQLSelect(w->is_oldselect);
    }
    answerFilter(QStringLiteral("分诊科室"), QStringLiteral("内科"));
    // cb_js was not pressed in this test, so the filter itself has to bring in the period from the
    // fields. Of the three 内科 rows only B3 lies within 2 to 3 February.
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(keys(*w), QStringList{"B3"}) << "B1 lies before the period";
}

TEST_F(QueryActions, ACancelledFilterKeepsThePeriodTheSummaryReads)
{
    auto *w = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    setPeriod(*w, "2024-02-05", "2024-02-05");
    rt::testing::click(w->cb_js);
    // The fields now say the whole of February while the grid still shows the 5th. The cancelled
    // filter must not take the new dates over, or the summary would be read for other days than
    // its copied period line states.
    setPeriod(*w, "2024-02-01", "2024-02-29");
    cancelDialog("w_filter");
    rt::testing::click(w->cb_filter);
    EXPECT_EQ(w->idt_begintime, QDateTime(QDate(2024, 2, 5), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(w->idt_endtime, QDateTime(QDate(2024, 2, 5), QTime(23, 59, 59), Qt::UTC));
    EXPECT_EQ(line(w->dw_1, "st_tjrq"),
              QStringLiteral("统计条件：按离抢时间为2024-02-05 00:00:00至2024-02-05 23:59:59的时间段统计"));

    // The summary prints that day: B1 and B2, both to 住院.
    rt::testing::click(w->cb_print);
    auto *menu = dynamic_cast<m_jzlqxxdjcx0 *>(w->popup());
    ASSERT_NE(menu, nullptr);
    rt::testing::choose(menu->m_dyjzlgbasyhzcx);
    // B2 left at 08:00 and B1 at 09:00, so the earlier departure comes first. B3 and B4 left on
    // the 6th and are outside the period.
    EXPECT_EQ(column(w->dw_report, QStringLiteral("yjjlxh")), (QStringList{"B2", "B1"}));
    EXPECT_EQ(line(w->dw_report, "st_tjrq"), line(w->dw_1, "st_tjrq"));
}

TEST_F(QueryActions, SortReordersTheLoadedRowsByTheDialogsAnswer)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-01", "2024-02-29");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(keys(*w), (QStringList{"B4", "B3", "B2", "B1"}));
    cancelDialog("w_sort");
    rt::testing::click(w->cb_sort);
    EXPECT_EQ(keys(*w), (QStringList{"B4", "B3", "B2", "B1"}));

    rt::testing::whenOpened(QStringLiteral("w_sort"), [](rt::Window &window) {
        auto &s = static_cast<zivuz::w_sort &>(window);
        // The sort dialog wants column numbers, which are asked from the grid it works on. cb_add
        // supplies the second line, so it must be pressed before row 2 is written.
        s.dw_sort.setItem(1, QStringLiteral("column_number"), rt::Value(s.idw_toacton->columnNumber(QStringLiteral("ksmc"))));
        rt::testing::click(s.cb_add);
        s.dw_sort.setItem(2, QStringLiteral("column_number"), rt::Value(s.idw_toacton->columnNumber(QStringLiteral("rysj"))));
        s.dw_sort.setItem(2, QStringLiteral("sort_order"), rt::Value(QStringLiteral("A")));
        rt::testing::click(s.cb_ok);
    });
    rt::testing::click(w->cb_sort);
    // Before the sort B3 stood ahead of B1. Both are 内科, so it is the second line, rysj ascending,
    // that turns them round.
    EXPECT_EQ(keys(*w), (QStringList{"B4", "B1", "B3", "B2"})) << "儿科, 内科 oldest first, 外科";
    // The order is applied to the loaded rows only; no sort criterion stays behind on the grid.
    EXPECT_EQ(w->dw_1.sortText(), QString());

    // The entry window sorts through cb_1.
    auto *entryQuery = openQuery<w_jzlqxxdjcx>("w_jzlqxxdjcx");
    bool opened = false;
    cancelDialog("w_sort", &opened);
    rt::testing::click(entryQuery->cb_1);
    EXPECT_TRUE(opened);
}

TEST_F(QueryActions, ExportsPassTheLockFirstAndLeaveTheProgramFolderCurrent)
{
    struct Case
    {
        const char *window;
        bool menu;   // the departure window exports through its pop-up
    };
    for (const Case &c : {Case{"w_jzyjbrdjcx", false}, Case{"w_jzlqxxdjcx", false}, Case{"w_jzlqxxdjcx0", true}}) {
        SCOPED_TRACE(c.window);
        auto *w = openQuery<w_regquery>(c.window);
        setPeriod(*w, "2024-02-01", "2024-02-29");
        rt::testing::click(w->cb_js);
        // The departure window's cb_save only pops up its menu, so the list item has to be chosen
        // as a second step; in the other two the button exports directly.
        auto exportList = [&] {
            rt::testing::click(w->cb_save);
            if (c.menu) {
                auto *menu = dynamic_cast<m_jzlqxxdjcx0 *>(w->popup());
                ASSERT_NE(menu, nullptr);
                EXPECT_EQ(menu->m_export.items(), (QList<rt::Menu *>{&menu->m_dcjzlgbasyhzcx, &menu->m_dcjzlqxxdjcx}));
                rt::testing::choose(menu->m_dcjzlqxxdjcx);
            }
        };
        services.fileDialog.saveRequests.clear();
        // Stands for a file dialog that leaves another folder current. Without this move the final
        // check of the current folder would prove nothing.
        QDir::setCurrent(exports.path());
        answerLock(false);
        exportList();
        EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty()) << "refused: nothing asked, nothing saved";

        const QString file = QStringLiteral("%1.xlsx").arg(QLatin1String(c.window));
        // A file answer is queued only for the passed lock. The refused run before it shows
        // through the empty request list that the file dialog was not reached.
        services.fileDialog.saveAnswers << chosen(file);
        answerLock(true);
        exportList();
        ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
        EXPECT_EQ(services.fileDialog.saveRequests[0].extension, QStringLiteral("xlsx"));
        EXPECT_GT(QFileInfo(exports.filePath(file)).size(), 0);
        EXPECT_EQ(QDir::current().canonicalPath(), QDir(programFolder.path()).canonicalPath());
        w->close();
    }
}

TEST_F(QueryActions, TheDestinationListPrintsTheRowsOfTheGridWithItsLines)
{
    auto *w = openQuery<w_jzyjbrdjcx>("w_jzyjbrdjcx");
    setPeriod(*w, "2024-02-01", "2024-02-29");
    rt::testing::click(w->cb_js);
    answerFilter(QStringLiteral("分诊科室"), QStringLiteral("内科"));
    rt::testing::click(w->cb_filter);
    ASSERT_EQ(keys(*w), (QStringList{"B3", "B1"}));

    // The pointer to member lets both print items take the same way: press cb_print, fetch the
    // pop-up the press produced, choose the item. The pop-up is read after the click, as each
    // press may bring a new one.
    auto pick = [w](rt::Menu m_jzyjbrdjcx::*item) {
        rt::testing::click(w->cb_print);
        auto *menu = dynamic_cast<m_jzyjbrdjcx *>(w->popup());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->items(), (QList<rt::Menu *>{&menu->m_dybrqxcx, &menu->m_dyyjbrdjcx}));
        rt::testing::choose(menu->*item);
    };
    // With the set-up cancelled, neither item may print. The empty data object of dw_report shows
    // that the question comes before the print form is set.
    services.printer.setupAnswer = false;
    pick(&m_jzyjbrdjcx::m_dybrqxcx);
    pick(&m_jzyjbrdjcx::m_dyyjbrdjcx);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    EXPECT_EQ(w->dw_report.dataObject(), QString()) << "nothing changed";

    services.printer.setupAnswer = true;
    // The second round prints while dw_report still has the form and the shared rows of the first,
    // so repeating the steps on it has to work too.
    for (int pickNo = 1; pickNo <= 2; ++pickNo) {
        SCOPED_TRACE(pickNo);
        pick(&m_jzyjbrdjcx::m_dybrqxcx);
        ASSERT_EQ(services.printer.printed.size(), pickNo);
        EXPECT_EQ(w->dw_report.dataObject(), QStringLiteral("d_jzyjbrdjcx_abrqx"));
        EXPECT_EQ(column(w->dw_report, QStringLiteral("jlxh")), (QStringList{"B3", "B1"}));
        EXPECT_EQ(w->dw_report.getSQLSelect(), w->dw_1.getSQLSelect());
        EXPECT_EQ(line(w->dw_report, "st_title"), QString::fromUtf8(kInstitution) + QStringLiteral("急诊预检病人去向查询"));
        EXPECT_EQ(line(w->dw_report, "st_tjrq"), line(w->dw_1, "st_tjrq"));
        // The leading blank is the triage window's join, copied along with the line.
        EXPECT_EQ(line(w->dw_report, "st_tjtj"), QStringLiteral(" (分诊科室 等于 ‘内科’)"));
    }
    // Registered (ghjlxh > 0) rows print blue; the others black.
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("if(ghjlxh > 0, rgb(0,0,255), 0)"), 2).toLong(), 0xFF0000);
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("count(jlxh for all)"), 1).toLong(), 2);

    // The list itself, in its own layout.
    pick(&m_jzyjbrdjcx::m_dyyjbrdjcx);
    ASSERT_EQ(services.printer.printed.size(), 3);
    EXPECT_EQ(services.printer.printed.last().first.documentName, QStringLiteral("d_jzyjbrdjcx"));

    // Rows of another shape cannot be shared: said, and nothing printed.
    w->dw_1.setDataObject(QStringLiteral("d_jzlqxxdjcx"));
    pick(&m_jzyjbrdjcx::m_dybrqxcx);
    EXPECT_EQ(services.printer.printed.size(), 3);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|共享数据失败，请重试！ ")});
}

TEST_F(QueryActions, TheSummaryGroupsThePeriodsBeddedDeparturesByDestination)
{
    auto *w = openQuery<w_jzlqxxdjcx0>("w_jzlqxxdjcx0");
    auto pick = [w](rt::Menu m_jzlqxxdjcx0::*item, bool print) {
        print ? rt::testing::click(w->cb_print) : rt::testing::click(w->cb_save);
        auto *menu = dynamic_cast<m_jzlqxxdjcx0 *>(w->popup());
        ASSERT_NE(menu, nullptr);
        rt::testing::choose(menu->*item);
    };

    // Before any retrieve: the period of 1900, no rows, the design text.
    pick(&m_jzlqxxdjcx0::m_dyjzlgbasyhzcx, true);
    ASSERT_EQ(services.printer.printed.size(), 1);
    EXPECT_EQ(w->dw_report.rowCount(), 0);
    EXPECT_TRUE(line(w->dw_report, "st_tjrq").contains(QStringLiteral("xxxx-xx-xx")));

    setPeriod(*w, "2024-02-01", "2024-02-29");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 4);
    // The grid is narrowed to B3 on purpose. The summary shares only the period with it, so B1 and
    // B2 have to appear there all the same.
    answerFilter(QStringLiteral("离抢去向"), QStringLiteral("回家"));
    rt::testing::click(w->cb_filter);
    ASSERT_EQ(keys(*w), QStringList{"B3"});

    // B4 has no bed: left out; the filter on dw_1 is not the summary's.
    pick(&m_jzlqxxdjcx0::m_dyjzlgbasyhzcx, true);
    ASSERT_EQ(services.printer.printed.size(), 2);
    EXPECT_EQ(w->dw_report.dataObject(), QStringLiteral("d_jzlgbasyhzcx"));
    EXPECT_EQ(column(w->dw_report, QStringLiteral("lqqx")), (QStringList{"回家", "住院", "住院"}));
    EXPECT_EQ(column(w->dw_report, QStringLiteral("yjjlxh")), (QStringList{"B3", "B2", "B1"}));
    EXPECT_EQ(column(w->dw_report, QStringLiteral("bah")), (QStringList{"BA3", "BA2", "BA1"}));
    EXPECT_EQ(column(w->dw_report, QStringLiteral("cwh0")), (QStringList{"C3", "C2", "C1"})) << "the departure's own bed";
    // Group 1 names the grouping level, and the row argument picks the group. Row 1 lies in 回家
    // with one departure, row 3 in 住院 with two.
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("count(yjjlxh for group 1)"), 1).toLong(), 1);
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("count(yjjlxh for group 1)"), 3).toLong(), 2);
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("getrow()"), 3).toLong(), 3) << "numbers run on across groups";
    EXPECT_EQ(line(w->dw_report, "st_title"), QString::fromUtf8(kInstitution) + QStringLiteral("急诊留观病案首页汇总查询"));
    EXPECT_EQ(line(w->dw_report, "st_tjrq"), line(w->dw_1, "st_tjrq"));
    // The same count by plain SQL: the bed is tested on the entry, e.cwh, which is what leaves out
    // B4 although its departure has bed C4.
    EXPECT_EQ(w->dw_report.evaluate(QStringLiteral("count(yjjlxh for all)"), 1).toLong(),
              count("SELECT COUNT(*) FROM jz_jzlqxxdjb0 d, jz_jzlqxxdjb e, jz_jzyjbrdjb t, jz_brjbxxk p "
                    "WHERE d.yjjlxh = e.yjjlxh AND e.cwh IS NOT NULL AND d.yjjlxh = t.jlxh AND t.jzkh = p.jzkh "
                    "AND d.lqsj BETWEEN TO_DATE('2024-02-01', 'yyyy-mm-dd') "
                    "AND TO_DATE('2024-02-29 23:59:59', 'yyyy-mm-dd hh24:mi:ss')"));

    // Cancelled printer set-up: nothing read.
    services.printer.setupAnswer = false;
    // The rows of the last print are thrown away first, so a count of 0 shows that nothing was
    // read after the cancelled set-up.
    w->dw_report.reset();
    pick(&m_jzlqxxdjcx0::m_dyjzlgbasyhzcx, true);
    EXPECT_EQ(w->dw_report.rowCount(), 0);
    // The printer has to answer again for the print at the end of the test.
    services.printer.setupAnswer = true;

    // The export form: read before the lock, saved only after it.
    QDir::setCurrent(exports.path());
    answerLock(false);
    pick(&m_jzlqxxdjcx0::m_dcjzlgbasyhzcx, false);
    EXPECT_EQ(w->dw_report.dataObject(), QStringLiteral("d_jzlgbasyhzcx_export"));
    // A refused lock leaves the three rows in dw_report, since reading precedes the question, but
    // no file is asked for and the program folder is current again.
    EXPECT_EQ(w->dw_report.rowCount(), 3);
    EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(programFolder.path()).canonicalPath());
    services.fileDialog.saveAnswers << chosen(QStringLiteral("summary.txt"));
    answerLock(true);
    pick(&m_jzlqxxdjcx0::m_dcjzlgbasyhzcx, false);
    ASSERT_EQ(services.fileDialog.saveRequests.size(), 1);
    QFile saved(exports.filePath(QStringLiteral("summary.txt")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file is GBK text with tabs between cells. Skipping empty parts drops the piece after a
    // closing line break, which would otherwise count as a line.
    const QStringList lines = gbk::decode(saved.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One heading line, three departures and two subtotals: heading, B3, subtotal, B2, B1,
    // subtotal. That is why B2, numbered 2, is found in lines[3].
    ASSERT_EQ(lines.size(), 1 + 3 + 2);
    EXPECT_EQ(lines[0], QStringLiteral("序号\t离抢去向\t预检记录序号\t离抢时间\t病案号\t病人姓名\t性别\t入住病区\t床位号"))
        << "the headings come first: no title, period or total line";
    EXPECT_EQ(lines[1].section(u'\t', 0, 4), QStringLiteral("1\t回家\tB3\t2024-02-06 09:00\tBA3"));
    EXPECT_EQ(lines[3].section(u'\t', 0, 2), QStringLiteral("2\t住院\tB2")) << "numbers run on across groups";
    // Each destination's subtotal line follows its last row and holds the
    // count the database gives for it; its other cells are blank.
    QStringList destinations, subtotals;
    // Starting after the heading keeps it out of the cell checks and also makes lines[i - 1] valid
    // for a subtotal.
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(u'\t');
        ASSERT_EQ(cells.size(), 9) << lines[i].toStdString();
        if (cells[0] != QStringLiteral("小计"))
            continue;
        // A subtotal line has the usual nine cells: 小计, the number, 人 and six blanks.
        EXPECT_EQ(cells.mid(2), (QStringList{QStringLiteral("人"), "", "", "", "", "", ""}));
        // The subtotal does not name its destination, so it is taken from the departure in the
        // line above.
        destinations << lines[i - 1].section(u'\t', 1, 1);
        subtotals << cells[1];
    }
    EXPECT_EQ(destinations, (QStringList{QStringLiteral("回家"), QStringLiteral("住院")}));
    for (qsizetype g = 0; g < destinations.size(); ++g) {
        // With the fixture's rows this compares 1 for 回家 and 2 for 住院, each counted by the
        // database under the same joins and period.
        EXPECT_EQ(subtotals[g].toLongLong(),
                  count(QStringLiteral("SELECT COUNT(*) FROM jz_jzlqxxdjb0 d, jz_jzlqxxdjb e, jz_jzyjbrdjb t, "
                                       "jz_brjbxxk p WHERE d.yjjlxh = e.yjjlxh AND e.cwh IS NOT NULL "
                                       "AND d.yjjlxh = t.jlxh AND t.jzkh = p.jzkh AND d.lqqx = '%1' "
                                       "AND d.lqsj BETWEEN TO_DATE('2024-02-01', 'yyyy-mm-dd') "
                                       "AND TO_DATE('2024-02-29 23:59:59', 'yyyy-mm-dd hh24:mi:ss')")
                            .arg(destinations[g])))
            << destinations[g].toStdString();
    }

    // The list itself prints in its own layout.
    pick(&m_jzlqxxdjcx0::m_dyjzlqxxdjcx, true);
    EXPECT_EQ(services.printer.printed.last().first.documentName, QStringLiteral("d_jzlqxxdjcx0"));
}

TEST_F(QueryActions, TheEntryWindowPrintsItsGridAfterThePrinterSetUp)
{
    auto *w = openQuery<w_jzlqxxdjcx>("w_jzlqxxdjcx");
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    // This window has no print menu: cb_print asks for the printer and prints dw_1 directly, so no
    // pop-up may appear even when the set-up is cancelled.
    EXPECT_EQ(w->popup(), nullptr);
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    ASSERT_EQ(services.printer.printed.size(), 1);
    EXPECT_EQ(services.printer.printed[0].first.documentName, QStringLiteral("d_jzlqxxdjcx"));
}

} // namespace
} // namespace regqueries
