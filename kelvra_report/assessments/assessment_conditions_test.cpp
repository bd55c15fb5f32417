/*
 * Presses the custom retrieve and filter buttons of both assessment query windows and checks how a
 * condition picked in the dialog reaches the select, the rows and the two text lines. The dialog
 * opens during the click, so its answer has to be registered before the press. A custom retrieve
 * starts from the designed select and replaces earlier conditions, a filter adds to those already
 * there, and a period retrieve drops them all. Rows are compared with counted(), which reads the
 * same server file through SQLite, and in places with record numbers written out by hand.
 */
#include "kelvra_report/assessments/assessment_testing.h"

#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/signin/w_security.h"

namespace assessments {
namespace {

using testing::kQueries;
using testing::Query;

// The dialogs are opened by class name only; this keeps their classes in the
// test program.
const std::function<std::unique_ptr<rt::Window>()> dialogClasses[] = {
    [] { return std::make_unique<zivuz::w_filter>(); },
    [] { return std::make_unique<zivuz::w_security>(); },
};

// A dialog answer has two parts split by "^": the condition for the select, and the wording that
// ends up in st_tjtj.
const char kMen[] = "( jz_jzyjbrdjb.xb = '男' )^(性别 等于 ‘男’)";
// The condition of kMen again for counted(), whose query calls the triage table "t" instead of
// using its full name.
const char kMenWhere[] = "t.xb = '男'";
const char kNotT3[] = "( jz_jzyjbrdjb.jlxh <> 'T3' )^(预检记录序号 不等于 ‘T3’)";

// The assessment windows narrowed by conditions from the filter dialog,
// which answers as the user left it: a condition, or nothing.
class AssessmentConditions : public testing::Assessments
{
protected:
    void SetUp() override
    {
        // The base goes first: it creates the server file and the connection that the script and
        // the tests work on.
        Assessments::SetUp();
        ASSERT_TRUE(server.runScript(zivuz::testing::dbFolder() + QStringLiteral("/schema/conditions.sql")))
            << server.error.text.toStdString();
        zivuz::login.userid = QStringLiteral("0002");
    }

    // The filter dialog answers this at the next press; nullptr: cancelled.
    // Counts the openings.
    void answerFilter(const char *answer)
    {
        // The callback keeps the pointer and not a copy of the text, so an answer must outlive the
        // press; string literals do.
        rt::testing::whenOpened(QStringLiteral("w_filter"), [this, answer](rt::Window &dialog) {
            ++filterOpenings;
            EXPECT_EQ(host::gi_filter, 1) << "a condition for a new retrieve";
            if (answer)
                dialog.closeWithReturn(QString::fromUtf8(answer));
            else
                dialog.close();
        });
    }

    // The common starting point: February holds record 1 on its first second, 2 in the middle and
    // 3 on its last second. Record 4 is of 1 March, 5 has no triage record to join and 6 is of
    // 2023, so the rows are 3, 2, 1, newest first.
    w_assessmentquery *retrievedFebruary(const Query &q)
    {
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
        rt::testing::click(w->cb_js);
        EXPECT_EQ(records(*w), (QStringList{"3", "2", "1"}));
        return w;
    }

    // answerFilter() only adds to this, so a test that checks the count sets it to 0 before the
    // press.
    int filterOpenings = 0;
};

TEST_F(AssessmentConditions, CustomRetrieveSplicesOneConditionIntoTheDesignedSelect)
{
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = retrievedFebruary(q);
        // The longer period also takes in record 4, whose patient T4 is female. The condition must
        // drop it together with record 2, which leaves 3 and 1; a retrieve that ignored the
        // condition would give four rows.
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-03-01", "23:59:59");
        answerFilter(kMen);
        rt::testing::click(w->cb_zdyjs);
        EXPECT_EQ(records(*w), counted(q, "2024-02-01 00:00:00", "2024-03-01 23:59:59", kMenWhere));
        EXPECT_EQ(records(*w), (QStringList{"3", "1"}));
        const QString orderBy = QStringLiteral("ORDER BY %1.djrq DESC").arg(QLatin1String(q.table));
        // The condition goes in its own brackets between the WHERE part and ORDER BY, so an OR
        // inside it cannot escape the period condition.
        EXPECT_EQ(w->dw_1.getSQLSelect(),
                  w->is_oldselect.left(w->is_oldselect.indexOf(orderBy))
                      + QStringLiteral(" AND (( jz_jzyjbrdjb.xb = '男' )) ") + orderBy);
        EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按登记日期为2024-02-01 00:00:00至2024-03-01 23:59:59的时间段统计"))
            << "the custom retrieve writes the end as typed";
        EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(性别 等于 ‘男’)"));

        // A second custom retrieve replaces the first condition.
        answerFilter(kNotT3);
        rt::testing::click(w->cb_zdyjs);
        // Without T3 the rows are 4, 2 and 1. Had the first condition stayed, the two women's
        // records 4 and 2 would be missing.
        EXPECT_EQ(records(*w), counted(q, "2024-02-01 00:00:00", "2024-03-01 23:59:59", "t.jlxh <> 'T3'"));
        EXPECT_FALSE(w->dw_1.getSQLSelect().contains(QStringLiteral("xb = '男'")));
        EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(预检记录序号 不等于 ‘T3’)"));
        w->close();
    }
}

// A press that does not retrieve leaves the grid and both lines as they are.
TEST_F(AssessmentConditions, ALeftDialogOrABrokenConditionChangesNothing)
{
    struct Case
    {
        const char *button;
        const char *answer;
        const char *message;   // nullptr: none
    };
    // The first broken condition leaves a bracket open. The second has as many closing as opening
    // brackets, so a plain count would pass it, but put between brackets it reads "(1 = 1) OR (1 =
    // 1)" and matches every row whatever the period.
    const Case cases[] = {
        {"cb_zdyjs", nullptr, nullptr},
        {"cb_filter", nullptr, nullptr},
        // A condition that closes a bracket it did not open would take the
        // period condition out of the select.
        {"cb_zdyjs", "( 1 = 1 ) OR ( 1 = 1 ^(x)", "错误|\r\n检索条件不完整，无法检索！"},
        {"cb_filter", "1 = 1) OR (1 = 1^(x)", "错误|\r\n检索条件不完整，无法检索！"},
    };
    for (const Query &q : kQueries) {
        w_assessmentquery *w = retrievedFebruary(q);
        // A marker no retrieve writes: clearing or rewriting the line would make it disappear.
        w->dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("(附加)"));
        const QString shownLine = line(*w, "st_tjrq");
        const QString select = w->dw_1.getSQLSelect();
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(q.window), QLatin1String(c.button)).toStdString());
            services.messageBox.shown.clear();
            // A cancelled dialog must not be taken for this leftover, which is a well-formed
            // condition and would start a retrieve.
            rt::message().StringParm = QStringLiteral("(1 = 1)^(earlier)");   // an earlier window's answer
            // The period differs from the one on screen, so a retrieve that went ahead by mistake
            // would show 4, 3, 2 in place of 3, 2, 1.
            setPeriod(*w, "2024-02-10", "00:00:00", "2024-03-01", "23:59:59");
            answerFilter(c.answer);
            filterOpenings = 0;
            rt::testing::click(c.button == QLatin1String("cb_zdyjs") ? w->cb_zdyjs : w->cb_filter);
            // The dialog did open, so the unchanged grid below comes from its answer and not from
            // a press that did nothing.
            EXPECT_EQ(filterOpenings, 1);
            EXPECT_EQ(messages(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
            EXPECT_EQ(records(*w), (QStringList{"3", "2", "1"}));
            EXPECT_EQ(w->dw_1.getSQLSelect(), select);
            EXPECT_EQ(line(*w, "st_tjrq"), shownLine);
            EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(附加)"));
        }
        w->close();
    }
}

TEST_F(AssessmentConditions, CustomRetrieveKeepsTheYearRuleBeforeTheDialog)
{
    struct Case
    {
        const char *beginDate;
        const char *lock;   // the lock's answer
        bool admissionDialog, traumaDialog;
    };
    // The end typed below lies past the server time of 2024-03-01 10:30:00, so the days are
    // counted up to that time. From 2023-03-01 10:30:00 this gives 366 days, which pass, and from
    // one day earlier 367, which need the lock or are refused.
    const Case cases[] = {
        {"2023-03-01", nullptr, true, true},   // 366 days up to the server time
        {"2023-02-28", "", false, false},      // 367, the lock left
        {"2023-02-28", "OK", true, false},
        {"2024-03-05", nullptr, true, true},   // after the server time: negative, no order test
    };
    for (const Query &q : kQueries) {
        w_assessmentquery *w = openQuery(q.window);
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(q.window), QLatin1String(c.beginDate),
                                                      QLatin1String(c.lock ? c.lock : "-")).toStdString());
            services.messageBox.shown.clear();
            setPeriod(*w, c.beginDate, "10:30:00", "2024-03-01", "23:59:59");
            bool lockOpened = false;
            // Registered for every case, also where the lock should stay shut, so that an
            // unexpected opening is noticed.
            rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened, &c](rt::Window &lock) {
                lockOpened = true;
                lock.closeWithReturn(QString::fromUtf8(c.lock));
            });
            answerFilter(kMen);
            filterOpenings = 0;
            rt::testing::click(w->cb_zdyjs);
            // The lock's callback refers to lockOpened, which ends with this pass of the loop, so
            // it must not stay registered.
            rt::testing::clearWhenOpened();
            const bool dialog = q.lockLiftsYear ? c.admissionDialog : c.traumaDialog;
            EXPECT_EQ(lockOpened, c.lock != nullptr && q.lockLiftsYear);
            EXPECT_EQ(filterOpenings, dialog ? 1 : 0);
            // The period that begins after the server time opens the dialog without the message
            // about the order of the dates that the period retrieve gives.
            EXPECT_EQ(messages(), dialog ? QStringList{} : QStringList{QStringLiteral("错误|统计时间跨度不能超过一年！")});
        }
        w->close();
    }
}

TEST_F(AssessmentConditions, FiltersAddUpUntilTheNextPeriodRetrieve)
{
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = retrievedFebruary(q);
        answerFilter(kMen);
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(records(*w), counted(q, "2024-02-01 00:00:00", "2024-02-29 23:59:59", kMenWhere));
        answerFilter(kNotT3);
        rt::testing::click(w->cb_filter);
        // Men leave 3 and 1, and the second condition takes out 3.
        EXPECT_EQ(records(*w),
                  counted(q, "2024-02-01 00:00:00", "2024-02-29 23:59:59", "t.xb = '男' AND t.jlxh <> 'T3'"));
        EXPECT_EQ(records(*w), QStringList{"1"});
        EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(性别 等于 ‘男’)(预检记录序号 不等于 ‘T3’)"));
        const QString select = w->dw_1.getSQLSelect();
        // Conditions stand in the order they were added, all before ORDER BY.
        EXPECT_LT(select.indexOf(QStringLiteral("xb = '男'")), select.indexOf(QStringLiteral("<> 'T3'")));
        EXPECT_LT(select.indexOf(QStringLiteral("<> 'T3'")), select.indexOf(QStringLiteral("ORDER BY")));

        // New dates keep the conditions; the line shows the dates.
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-03-01", "23:59:59");
        // This condition is true for each of the patients, so it removes nothing itself. Record 4
        // has come into the period and is kept out by the earlier condition on men, which shows
        // that the condition is still in force.
        answerFilter("( jz_jzyjbrdjb.xb IS NOT NULL )^(性别 不为空)");
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(records(*w), QStringList{"1"});
        EXPECT_EQ(line(*w, "st_tjrq"), QStringLiteral("统计条件：按登记日期为2024-02-01 00:00:00至2024-03-01 23:59:59的时间段统计"));

        // The period retrieve drops them all.
        rt::testing::click(w->cb_js);
        // Records 4, 3, 2 and 1 are back, since the new dates stay and the conditions go.
        EXPECT_EQ(records(*w), counted(q, "2024-02-01 00:00:00", "2024-03-01 23:59:59"));
        EXPECT_EQ(line(*w, "st_tjtj"), QString());
        EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
        w->close();
    }
}

TEST_F(AssessmentConditions, AFilterBuildsOnTheCustomRetrieveAndChecksNoPeriod)
{
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = retrievedFebruary(q);
        answerFilter(kMen);
        rt::testing::click(w->cb_zdyjs);
        answerFilter(kNotT3);
        rt::testing::click(w->cb_filter);
        EXPECT_EQ(records(*w), QStringList{"1"});
        EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(性别 等于 ‘男’)(预检记录序号 不等于 ‘T3’)"));

        // Two years, no lock; then an end before the begin: nothing found, said on the status line.
        services.messageBox.shown.clear();
        // A known text on the status line, so that a change to it can be seen.
        w->wf_setmicrohelp(QStringLiteral("就绪"));
        bool lockOpened = false;
        rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened](rt::Window &lock) {
            lockOpened = true;
            lock.close();
        });
        // Far more than 366 days, which a period or custom retrieve would stop. Record 6 of 2023
        // comes into reach but belongs to T2, a woman, so the result is still record 1.
        setPeriod(*w, "2022-01-01", "00:00:00", "2024-03-01", "23:59:59");
        answerFilter("( jz_jzyjbrdjb.xb = '男' )^(性别 等于 ‘男’)");
        rt::testing::click(w->cb_filter);
        EXPECT_FALSE(lockOpened);
        EXPECT_EQ(records(*w), counted(q, "2022-01-01 00:00:00", "2024-03-01 23:59:59", "t.xb = '男' AND t.jlxh <> 'T3'"));
        EXPECT_EQ(frame->microHelp(), QStringLiteral("就绪")) << "rows found: the status line keeps its text";

        // No date lies between these bounds, so the filter runs and finds nothing instead of
        // refusing the order of the dates.
        setPeriod(*w, "2024-02-29", "00:00:00", "2024-02-01", "23:59:59");
        answerFilter(kMen);
        rt::testing::click(w->cb_filter);
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        EXPECT_EQ(frame->microHelp(), QStringLiteral("检索无记录！"));
        rt::testing::clearWhenOpened();
        w->close();
    }
}

} // namespace
} // namespace assessments
