/*
 * Drives the two assessment query windows through opening, period retrieve, export, printing,
 * highlighting and the double click that opens an entry window. The fixture supplies the server
 * file with its fixed clock, the main frame and fake services that record message boxes, file
 * requests and print jobs. Most tests first retrieve February, which gives records 3, 2, 1, then
 * do one thing and check what changed and what stayed. The windows share these rules except the
 * limit of one year: the administrator lock can lift it in the admission window, while the trauma
 * window refuses outright.
 */
#include "kelvra_report/assessments/assessment_testing.h"

#include "platform/host/registration/registrationview.h"
#include "platform/runtime/message.h"
#include "platform/testing/driving.h"
#include "zivuz/signin/w_security.h"

#include <QDir>

namespace assessments {
namespace {

using testing::Assessments;
using testing::kInstitution;
using testing::kQueries;
using testing::Query;

// The administrator lock is opened by class name only; this keeps its class
// in the test program.
const std::function<std::unique_ptr<rt::Window>()> lockClass = [] { return std::make_unique<zivuz::w_security>(); };

// Sets how the lock is left at the next press: with a return value, or closed without one for
// nullptr. The callback refers to no local variable of the test, so it may stay registered after
// the test's block ends.
void answerLock(const char *answer)
{
    rt::testing::whenOpened(QStringLiteral("w_security"), [answer](rt::Window &lock) {
        if (answer)
            lock.closeWithReturn(QString::fromUtf8(answer));
        else
            lock.close();
    });
}

using AssessmentWindows = Assessments;

TEST_F(AssessmentWindows, OpenShowsAnEmptyProtectedGridUnderTheInstitutionsTitle)
{
    // In the order of kQueries, since both are read with the same index.
    const char *titles[] = {"急诊入院评估登记查询", "急诊创伤评估登记查询"};
    for (int i = 0; i < 2; ++i) {
        const Query &q = kQueries[i];
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = openQuery(q.window);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->title(), QString::fromUtf8(titles[i]));
        EXPECT_EQ(line(*w, "st_title"), QString::fromUtf8(kInstitution) + QString::fromUtf8(titles[i]));
        EXPECT_EQ(w->dw_1.rowCount(), 0);
        // Both dates start as the day of the fixed server clock, not of the machine running the
        // test.
        EXPECT_EQ(w->uo_1.em_1.text(), "2024-03-01");
        EXPECT_EQ(w->uo_1.em_2.text(), "2024-03-01");
        // The window keeps the designed select here; later retrieves start from it and the tests
        // compare with it.
        EXPECT_EQ(w->is_oldselect, w->dw_1.definition().select);
        // Columns are addressed by number from 1, so the loop covers every column of the
        // definition without naming them.
        for (int n = 1; n <= int(w->dw_1.definition().columns.size()); ++n)
            EXPECT_EQ(w->dw_1.describe(QStringLiteral("#%1.Protect").arg(n)), "1") << n;
        EXPECT_EQ(w->cb_js.text(), QStringLiteral("检索(&J)"));
        EXPECT_TRUE(w->cb_exit.tag().startsWith(QStringLiteral("pic\\ico\\exit.ico&")));
        rt::testing::pressKey(*w, Qt::Key_Escape);
        // Lets events posted by the key press run before the sheet is looked up.
        QCoreApplication::processEvents();
        EXPECT_EQ(frame->sheet(QLatin1String(q.window)), nullptr) << "Esc presses cb_exit";
    }
}

TEST_F(AssessmentWindows, PeriodRetrieveListsWhatTheDatabaseCounts)
{
    struct Period
    {
        const char *beginDate, *beginTime, *endDate, *endTime;
        const char *begin, *end;   // the same, as the count binds them
        const char *line;
    };
    // The first period takes in records 1 and 3 on its edges. Moving each edge inwards by one
    // second loses both and leaves record 2. The third gives 4 and 3, and the last finds nothing,
    // yet its line is still written.
    const Period periods[] = {
        {"2024-02-01", "00:00:00", "2024-02-29", "23:59:59", "2024-02-01 00:00:00", "2024-02-29 23:59:59",
         "统计条件：按登记日期为2024-02-01 00:00:00至2024-02-29 23:59:59的时间段统计"},
        {"2024-02-01", "00:00:01", "2024-02-29", "23:59:58", "2024-02-01 00:00:01", "2024-02-29 23:59:58",
         "统计条件：按登记日期为2024-02-01 00:00:01至2024-02-29 23:59:58的时间段统计"},
        // An end past the server time: the line ends at the server time, the rows run to the typed end.
        {"2024-02-20", "00:00:00", "2024-03-05", "23:59:59", "2024-02-20 00:00:00", "2024-03-05 23:59:59",
         "统计条件：按登记日期为2024-02-20 00:00:00至2024-03-01 10:30:00的时间段统计"},
        {"2024-01-01", "00:00:00", "2024-01-02", "23:59:59", "2024-01-01 00:00:00", "2024-01-02 23:59:59",
         "统计条件：按登记日期为2024-01-01 00:00:00至2024-01-02 23:59:59的时间段统计"},
    };
    for (const Query &q : kQueries) {
        w_assessmentquery *w = openQuery(q.window);
        ASSERT_TRUE(w);
        for (const Period &p : periods) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(q.window), QLatin1String(p.begin)).toStdString());
            w->dw_1.setSQLSelect(w->is_oldselect + QStringLiteral(" AND 1 = 0"));   // as a filter leaves it
            // Left over from an earlier condition; the retrieve has to empty it along with
            // restoring the select.
            w->dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("(性别 等于 ‘男’)"));
            setPeriod(*w, p.beginDate, p.beginTime, p.endDate, p.endTime);
            rt::testing::click(w->cb_js);
            EXPECT_EQ(records(*w), counted(q, p.begin, p.end));
            EXPECT_EQ(line(*w, "st_tjrq"), QString::fromUtf8(p.line));
            EXPECT_EQ(line(*w, "st_tjtj"), QString());
            EXPECT_EQ(w->dw_1.getSQLSelect(), w->is_oldselect);
            EXPECT_EQ(w->dw_1.getSelectedRow(0), 0) << "no row is highlighted after a retrieve";
            // Holds for the period without rows too: finding nothing opens no message box.
            EXPECT_TRUE(messages().isEmpty());
        }
        w->close();
    }
    // The counts themselves: both edges in, the missing triage record out.
    EXPECT_EQ(counted(kQueries[0], "2024-02-01 00:00:00", "2024-02-29 23:59:59"), (QStringList{"3", "2", "1"}));
}

TEST_F(AssessmentWindows, RowsShowAgeScoresTotalsAndStripes)
{
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-03-01", "23:59:59");
        rt::testing::click(w->cb_js);
        // The checks below address rows by position, row 1 being record 4 and row 3 record 2, so
        // they make sense only in this order.
        ASSERT_EQ(records(*w), (QStringList{"4", "3", "2", "1"}));
        QStringList ages;
        for (long r = 1; r <= 4; ++r)
            ages << w->dw_1.getItemString(r, QStringLiteral("nl"));
        // Born in the server's year, on no known day, in 1980, in 1900.
        EXPECT_EQ(ages, (QStringList{"1", "", "45", "不详"}));
        EXPECT_EQ(w->dw_1.getItemString(3, QStringLiteral("brxm")), QStringLiteral("病人T2"));
        EXPECT_EQ(w->dw_1.getItemString(3, QStringLiteral("yjjlxh")), QStringLiteral("T2"));
        // Counts over all rows although it is evaluated at row 1.
        EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('count(jlxh for all)', 1)")), "4");
        // Evaluated at row 2, so the even branch gives the stripe colour. A colour is one number,
        // red + 256 * green + 65536 * blue, here 16380652.
        EXPECT_EQ(w->dw_1.describe(QStringLiteral("Evaluate('If( mod(getrow(),2)=0,rgb(236,242,249),rgb(255,255,255))', 2)")),
                  QString::number(236 + 242 * 256 + 249 * 65536));
        // The scores are set by the fixture in the trauma table, for record 2, which stands in row
        // 3.
        if (QLatin1String(q.window) == QLatin1String("w_jzcspgdjcx")) {
            EXPECT_EQ(w->dw_1.getItemString(3, QStringLiteral("crams")), "7");
            EXPECT_EQ(w->dw_1.getItemString(3, QStringLiteral("gcs")), "13");
        }
        // No cell takes an edit.
        w->dw_1.setColumn(QStringLiteral("brxm"));
        rt::testing::typeText(w->dw_1, QStringLiteral("X"));
        rt::testing::pressKey(w->dw_1, Qt::Key_Return);
        EXPECT_EQ(w->dw_1.getItemString(1, QStringLiteral("brxm")), QStringLiteral("病人T4"));
        EXPECT_EQ(w->dw_1.modifiedCount(), 0);
        w->close();
    }
}

// The lines change only with a retrieve that goes ahead; each refusal says
// why and leaves the rows on screen with the lines that describe them.
TEST_F(AssessmentWindows, RefusedPeriodsLeaveTheRowsAndTheirLines)
{
    struct Case
    {
        const char *beginDate, *beginTime, *endDate, *endTime;
        const char *lock;       // nullptr: the lock must not open; "": left by its exit button
        const char *message;    // nullptr: retrieved
        bool admissionOnly = false;
    };
    // Equal begin and end are refused as well as reversed ones. A day that February lacks and the
    // hour 24 are reported by name with the text as typed. The last span is 365 days to 2024-01-01
    // and two more, one over the limit of 366.
    const Case cases[] = {
        {"2024-02-10", "08:00:00", "2024-02-10", "08:00:00", nullptr, "错误|终止日期必须大于起始日期！"},
        {"2024-02-11", "00:00:00", "2024-02-10", "23:59:59", nullptr, "错误|终止日期必须大于起始日期！"},
        {"2024-02-30", "00:00:00", "2024-02-29", "23:59:59", nullptr, "错误|起始日期“2024-02-30”不是有效的日期！"},
        {"2024-02-01", "00:00:00", "2024-02-29", "24:00:00", nullptr, "错误|终止时间“24:00:00”不是有效的时间！"},
        // 367 days: the admission window asks the lock, the trauma window refuses.
        {"2023-01-01", "00:00:00", "2024-01-03", "00:00:00", "", "错误|统计时间跨度不能超过一年！", true},
    };
    for (const Query &q : kQueries) {
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
        rt::testing::click(w->cb_js);
        ASSERT_EQ(records(*w), (QStringList{"3", "2", "1"}));
        const QString shownLine = line(*w, "st_tjrq");
        // A text no retrieve writes, so that a refusal which cleared or rewrote the line would be
        // noticed.
        w->dw_1.setObjectText(QStringLiteral("st_tjtj"), QStringLiteral("(附加)"));
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(q.window), QLatin1String(c.beginDate)).toStdString());
            services.messageBox.shown.clear();
            setPeriod(*w, c.beginDate, c.beginTime, c.endDate, c.endTime);
            // An empty lock text is not nullptr and so counts as asked, but only in the window
            // whose limit the lock can lift. In the other window the same case is refused without
            // the lock and with the same message.
            const bool lockAsked = c.lock && (!c.admissionOnly || q.lockLiftsYear);
            bool lockOpened = false;
            if (lockAsked) {
                rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened](rt::Window &lock) {
                    lockOpened = true;
                    lock.close();
                });
            }
            rt::testing::click(w->cb_js);
            // The callback refers to lockOpened, which ends with this pass of the loop.
            rt::testing::clearWhenOpened();
            EXPECT_EQ(lockOpened, lockAsked);
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.message)});
            // The rows are still those of the February retrieve, though the edit fields now hold
            // another period.
            EXPECT_EQ(records(*w), (QStringList{"3", "2", "1"}));
            EXPECT_EQ(line(*w, "st_tjrq"), shownLine);
            EXPECT_EQ(line(*w, "st_tjtj"), QStringLiteral("(附加)"));
        }
        w->close();
    }
}

TEST_F(AssessmentWindows, ADayOf366PassesAndOnlyTheAdmissionLockLiftsTheYear)
{
    struct Case
    {
        const char *endDate;
        const char *lock;   // the lock's answer, nullptr: not asked
        bool admissionRetrieves, traumaRetrieves;
    };
    // Whole days count: 2023-01-01 00:00:00 to 2024-01-02 23:59:59 is one second short of 367 days
    // and passes as 366. In the second case the typed end is cut to the server time, 365 + 31 + 29
    // = 425 days, and needs the lock.
    const Case cases[] = {
        {"2024-01-02", nullptr, true, true},   // 366 days and a fraction
        {"2024-03-01", "OK", true, false},     // 425 days up to the server time
    };
    for (const Query &q : kQueries) {
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(q.window), QLatin1String(c.endDate)).toStdString());
            services.messageBox.shown.clear();
            // A new window for each case starts with an empty grid, so a refused retrieve can be
            // checked as no rows at all.
            w_assessmentquery *w = openQuery(q.window);
            setPeriod(*w, "2023-01-01", "00:00:00", c.endDate, "23:59:59");
            bool lockOpened = false;
            // Registered even where no lock is expected, so that an opening would be noticed;
            // c.lock is then nullptr, which gives a null string.
            rt::testing::whenOpened(QStringLiteral("w_security"), [&lockOpened, &c](rt::Window &lock) {
                lockOpened = true;
                lock.closeWithReturn(QString::fromUtf8(c.lock));
            });
            rt::testing::click(w->cb_js);
            rt::testing::clearWhenOpened();
            const bool retrieves = q.lockLiftsYear ? c.admissionRetrieves : c.traumaRetrieves;
            EXPECT_EQ(lockOpened, c.lock && q.lockLiftsYear);
            EXPECT_EQ(messages().isEmpty(), retrieves);
            // The first case finds record 6 alone, the second 4, 3, 2, 1 and 6. The joined end
            // text is a temporary that lives until the whole check is done, long enough for
            // counted() to bind it.
            EXPECT_EQ(records(*w), retrieves ? counted(q, "2023-01-01 00:00:00",
                                                       (QByteArray(c.endDate) + " 23:59:59").constData())
                                             : QStringList{});
            // Without this, an empty grid and an empty count would agree and pass.
            EXPECT_FALSE(records(*w).isEmpty() && retrieves);
            w->close();
        }
    }
}

TEST_F(AssessmentWindows, ADayCountTheServerCannotGiveRefusesTheRetrieve)
{
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        services.messageBox.shown.clear();
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
        rt::testing::click(w->cb_js);
        ASSERT_EQ(records(*w), (QStringList{"3", "2", "1"}));
        const QString shownLine = line(*w, "st_tjrq");
        // The length of the period is worked out by the server, so without a connection a valid
        // period cannot be checked against the limit.
        host::sqlca.of_disconnect();
        // A period that would pass and give 3 and 2, so unchanged rows show that the retrieve was
        // stopped.
        setPeriod(*w, "2024-02-10", "00:00:00", "2024-02-29", "23:59:59");
        rt::WindowRegistry::instance().add(QStringLiteral("w_security"), lockClass);
        rt::testing::click(w->cb_js);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("错误|\r\n无法从服务器取得统计时间跨度，请稍后重试！")});
        EXPECT_EQ(records(*w), (QStringList{"3", "2", "1"}));
        EXPECT_EQ(line(*w, "st_tjrq"), shownLine);
        // The window for the next query retrieves again and needs the connection back; 0 means
        // connected.
        ASSERT_EQ(host::sqlca.connect(), 0);
        w->close();
    }
}

TEST_F(AssessmentWindows, ExportGoesThroughTheLockAndBackToTheProgramFolder)
{
    const QString programFolder = QDir::currentPath();
    // The folder the export returns to is taken from here, so it is set to a known one.
    host::gnv_app.is_apppath = programFolder;
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
        rt::testing::click(w->cb_js);
        services.fileDialog.saveRequests.clear();

        answerLock(nullptr);
        // Start from a folder other than the program's; otherwise the return to it after the
        // export could not be told from staying there.
        QDir::setCurrent(QDir::tempPath());
        rt::testing::click(w->cb_save);
        EXPECT_TRUE(services.fileDialog.saveRequests.isEmpty()) << "no file without the lock";
        // The temporary folder may be reached through a symbolic link while currentPath() gives
        // the resolved path, so both sides are compared in resolved form.
        EXPECT_EQ(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath()) << "the folder is not touched";

        // The refused press left the current folder at the temporary one, so this press has to
        // change it.
        answerLock("OK");
        rt::testing::click(w->cb_save);
        EXPECT_EQ(services.fileDialog.saveRequests.size(), 1) << "the workbook's file is asked for";
        EXPECT_EQ(QDir::currentPath(), QDir(programFolder).canonicalPath());
        w->close();
    }
}

TEST_F(AssessmentWindows, PrintsOnlyWhenThePrinterSetupIsConfirmed)
{
    w_assessmentquery *w = openQuery("w_jzcspgdjcx");
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    // The setup dialog is shown once and turned down, and no job may reach the printer; the second
    // press differs only in the answer.
    services.printer.setupAnswer = false;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.setupCount, 1);
    EXPECT_TRUE(services.printer.printed.isEmpty());
    services.printer.setupAnswer = true;
    rt::testing::click(w->cb_print);
    EXPECT_EQ(services.printer.printed.size(), 1);
}

TEST_F(AssessmentWindows, HighlightFollowsTheCurrentRowAndAClickToggles)
{
    w_assessmentquery *w = openQuery("w_jzrypgdjcx");
    setPeriod(*w, "2024-02-01", "00:00:00", "2024-02-29", "23:59:59");
    rt::testing::click(w->cb_js);
    ASSERT_EQ(w->dw_1.rowCount(), 3);
    // getSelectedRow(r) gives the next highlighted row after r and 0 when there is none, so
    // starting from 0 collects them all from top to bottom.
    auto selected = [w] {
        QList<long> rows;
        for (long r = w->dw_1.getSelectedRow(0); r > 0; r = w->dw_1.getSelectedRow(r))
            rows << r;
        return rows;
    };
    // Moving the current row moves the highlight to it.
    w->dw_1.setRow(2);
    EXPECT_EQ(selected(), QList<long>{2});
    // Raises the event directly with a position, a row and a column name, so no mouse coordinates
    // have to hit a cell.
    auto click = [w](long row) {
        return w->dw_1.trigger(QStringLiteral("clicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
    };
    EXPECT_EQ(click(1).toLong(), 1);
    // The highlight moves from row 2 to row 1 instead of covering both.
    EXPECT_EQ(selected(), QList<long>{1});
    EXPECT_EQ(w->dw_1.getRow(), 2) << "a click does not move the current row";
    click(1);
    EXPECT_EQ(selected(), QList<long>{});
    // Row 0 stands for a click outside the rows, such as on a heading, and must highlight nothing.
    click(0);
    EXPECT_EQ(selected(), QList<long>{});
}

TEST_F(AssessmentWindows, DoubleClickOpensAndReloadsTheEntryWindow)
{
    // A sheet that is not open gives a null pointer, which the cast passes on, so it reads as
    // "(closed)" and needs no check of its own.
    auto shown = [this](const char *window) -> QString {
        auto *view = dynamic_cast<host::RegistrationView *>(frame->sheet(QLatin1String(window)));
        return view ? view->is_jlxh() : QStringLiteral("(closed)");
    };
    for (const Query &q : kQueries) {
        SCOPED_TRACE(q.window);
        w_assessmentquery *w = openQuery(q.window);
        setPeriod(*w, "2024-02-01", "00:00:00", "2024-03-01", "23:59:59");
        rt::testing::click(w->cb_js);
        auto doubleClick = [w](long row) {
            w->dw_1.trigger(QStringLiteral("doubleclicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
        };
        doubleClick(0);
        EXPECT_EQ(shown(q.entryWindow), "(closed)") << "a heading opens nothing";
        doubleClick(1);
        // Row 1 is assessment 4, but the entry window receives the number of its triage
        // registration, T4.
        EXPECT_EQ(shown(q.entryWindow), "T4");
        // Kept to show that the second double click reuses this window and does not open another.
        const rt::Window *first = frame->sheet(QLatin1String(q.entryWindow));
        // Row 3 is assessment 2, which belongs to T2.
        doubleClick(3);
        EXPECT_EQ(shown(q.entryWindow), "T2") << "the open window shows the new record";
        EXPECT_EQ(frame->sheet(QLatin1String(q.entryWindow)), first);
        frame->sheet(QLatin1String(q.entryWindow))->close();
        w->close();
    }
}

} // namespace
} // namespace assessments
