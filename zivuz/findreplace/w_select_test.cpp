/*
 * Drives the picker through its window against a test database and reads back what it answers. A
 * test fills a table on the global sqlca, builds a struct_call with request and hands it to pick,
 * which opens the window, runs the test's script while it shows and returns once it has closed.
 * The script checks grid and paging state from inside; the answer is read afterwards from the
 * global message and login.select_one. Those globals outlive a pick, so SetUp, pick or the test
 * itself resets them before the next answer is judged.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/findreplace/w_select.h"
#include "zivuz/signin/str_login.h"

#include "platform/datawindow/view/bandedarea.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/globals.h"
#include "platform/runtime/message.h"

#include <QScrollBar>

namespace zivuz {
namespace {

// A table of department codes, "001" 内科1 … in code order, on sqlca.
class CodePicker : public testing::DialogFixture
{
protected:
    // The tables are made over a separate session before sqlca connects. A failed ASSERT here
    // keeps the test body from running, while TearDown still runs.
    void SetUp() override
    {
        DialogFixture::SetUp();
        auto session = m_server.connect();
        ASSERT_TRUE(session);
        oracle::testing::TestServer::run(*session, {
            "CREATE TABLE ksdm (dm VARCHAR2(10), mc VARCHAR2(20), xh NUMBER(5), jlrq DATE)",
            "CREATE TABLE pyb (dm VARCHAR2(10), mc VARCHAR2(20))",
            "INSERT INTO pyb VALUES ('P1', '另一库')",
        });
        ASSERT_EQ(connect(host::sqlca, m_server), 0) << host::sqlca.sqlErrText().toStdString();
        // A one-row answer sets this global; without the reset, a test that expects false could
        // see an earlier test's true.
        login.select_one = false;
    }
    void TearDown() override
    {
        DialogFixture::TearDown();
        host::sqlca.disconnect();
    }

    // Takes any transaction, so that the last test can log on to a second server the same way.
    // Answers the connect code, 0 for success.
    static int connect(rt::Transaction &trans, const oracle::testing::TestServer &server)
    {
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(server.path);
        trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
        trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
        return trans.connect();
    }

    // Adds rows 1 to the given count to whatever the table already holds, then commits: i = 3
    // gives '003', '内科3', 3, 2014-04-03. The day stops at 28, so a higher count still makes valid
    // dates. A failed ASSERT leaves only this function; the calling test goes on.
    void fill(int rows)
    {
        for (int i = 1; i <= rows; ++i) {
            const QString sql = QStringLiteral("INSERT INTO ksdm VALUES ('%1', '内科%2', %2, DATE '2014-04-%3')")
                                    .arg(i, 3, 10, QLatin1Char('0'))
                                    .arg(i)
                                    .arg(qMin(i, 28), 2, 10, QLatin1Char('0'));
            ASSERT_EQ(host::sqlca.execute(sql), 0) << host::sqlca.sqlErrText().toStdString();
        }
        ASSERT_EQ(host::sqlca.commit(), 0);
    }

    // Shows two columns, 4 and 8 wide, under two headings. returnfield counts the select's columns
    // from 1 and need not be one of those shown. Fields not set here keep the struct's defaults.
    static struct_call request(const QString &sql, qint16 returnfield = 1)
    {
        struct_call call;
        call.displayfields = QStringLiteral("4,8");
        call.sql = sql;
        call.returnfield = returnfield;
        call.title = QStringLiteral("代码,名称");
        return call;
    }

    // Opens the picker; the script runs once it shows (never, when it
    // answers without showing). shown tells which.
    void pick(const struct_call &call, std::function<void(w_select &)> script = {})
    {
        shown = false;
        // Marker values that no case expects, so an answer left over from before cannot pass for a
        // new one.
        rt::message().StringParm = QStringLiteral("earlier");
        rt::message().DoubleParm = 99;
        // Registered before the window opens, because the script has to run inside openWindow,
        // while the picker is showing.
        rt::testing::whenOpened(QStringLiteral("w_select"), [this, script](rt::Window &w) {
            shown = true;
            if (script)
                script(static_cast<w_select &>(w));
            // A script that chose or left has closed the window already. Otherwise Esc ends it
            // here, so that openWindow returns, and the answer is then -1.
            if (w.isOpen())
                rt::testing::pressKey(static_cast<w_select &>(w).dw_1, Qt::Key_Escape);
        });
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_select"), rt::OpenParm(rt::ObjectParm::structure(call))), 1);
        // Matters most when the picker answered without showing: the handler has not run then and
        // must not meet a later window.
        rt::testing::clearWhenOpened();
    }

    static QString field(w_select &w, long row, const char *column)
    {
        return w.dw_1.getItemString(row, QLatin1String(column));
    }
    static void press(w_select &w, Qt::Key key) { rt::testing::pressKey(w.dw_1, key); }

    oracle::testing::TestServer m_server;
    bool shown = false;
};

// Sorting by xh makes row n of the list the n-th row filled in, even where dm is NULL. As return
// columns, 1 to 4 are dm, mc, xh and jlrq.
const QString kCodes = QStringLiteral("SELECT dm, mc, xh, jlrq FROM ksdm ORDER BY xh");

TEST_F(CodePicker, ShowsTheFirstNineRowsNumberedAndShapesItselfAroundTheColumns)
{
    fill(20);
    struct_call call = request(kCodes);
    call.x = 300;
    call.y = 200;
    pick(call, [&](w_select &w) {
        EXPECT_EQ(w.dw_1.rowCount(), 9);
        EXPECT_EQ(field(w, 1, "field1"), QStringLiteral("1: 001"));
        EXPECT_EQ(field(w, 1, "field2"), QStringLiteral("内科1"));
        EXPECT_TRUE(w.dw_1.getItem(1, QStringLiteral("field3")).isNull()) << "two columns are shown";
        EXPECT_EQ(field(w, 9, "field1"), QStringLiteral("9: 009"));
        // reval holds the bare value that is answered, while field1 carries the row number in
        // front of it.
        EXPECT_EQ(field(w, 9, "reval"), QStringLiteral("009"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("DataWindow.Header.Height")), QStringLiteral("100"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("text1.Text")), QStringLiteral("代码"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("text2.Text")), QStringLiteral("名称"));
        // Widths 4 and 8: column 1 is 4 × 38 + 100, column 2 starts 120 + 4 × 38 in.
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("field1.Width")), QStringLiteral("252"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("field2.X")), QStringLiteral("272"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("field2.Width")), QStringLiteral("304"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("text2.X")), QStringLiteral("272"));
        // Column 2 ends at 272 + 304 = 576 and the grid is 60 wider, 636. The window has the
        // grid's width and is 20 higher, 996 + 20 = 1016.
        EXPECT_EQ(QList<int>({w.dw_1.width(), w.dw_1.height(), w.width(), w.height()}),
                  QList<int>({636, 996, 636, 1016}));
        EXPECT_EQ(QList<int>({w.x(), w.y()}), QList<int>({300, 200}));
        EXPECT_FALSE(w.ib_page_end);
        EXPECT_EQ(w.il_page_nums, 1);
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("cb_pageup.Visible")), QStringLiteral("1"));
    });
    // Without this check, a picker that never showed would skip the script and its expectations
    // unnoticed.
    EXPECT_TRUE(shown);
    EXPECT_EQ(rt::message().DoubleParm, -1) << "Esc leaves";
    EXPECT_FALSE(login.select_one);
}

TEST_F(CodePicker, WithoutHeadingsTheHeaderFolds)
{
    fill(3);
    struct_call call = request(kCodes);
    call.title.clear();
    call.displayfields = QStringLiteral("3");
    pick(call, [&](w_select &w) {
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("DataWindow.Header.Height")), QStringLiteral("0"));
        // One column of width 3 gives 3 × 38 + 120 = 234. The height is the 996 of the test above
        // less the 100 of the header, so three rows get the same room as nine.
        EXPECT_EQ(QList<int>({w.dw_1.width(), w.dw_1.height(), w.height()}), QList<int>({234, 896, 916}));
    });
}

TEST_F(CodePicker, PagesAreFetchedWhenPagedPastAndStay)
{
    struct Step
    {
        Qt::Key key;
        long rows;       // in the grid afterwards
        qint32 pages;    // loaded
        qint32 current;
        bool end;
        long currentRow;
    };
    // endAtFirst is the end flag before a key is pressed. Five rows leave the first page short, so
    // the end is known at once; nine fill it, and only the next fetch can tell.
    struct Case
    {
        int rows;
        bool endAtFirst;
        std::vector<Step> steps;
    };
    // In the eighteen-row case the first PageDown loads rows 10 to 18 and the second finds the end
    // but stays on page 2. PageUp then shows page 1 with 18 rows still in the grid, a further
    // PageUp changes nothing, and the last PageDown moves on without loading.
    const Case cases[] = {
        // Nine rows: the tenth fetch finds none; nothing is appended.
        {9, false, {{Qt::Key_PageDown, 9, 1, 1, true, 1}}},
        // Ten: page 2 holds one row and eight blank ones.
        {10, false, {{Qt::Key_PageDown, 18, 2, 2, true, 10}, {Qt::Key_PageDown, 18, 2, 2, true, 10}}},
        // Eighteen: page 2 is full; the next PageDown finds nothing pending.
        {18,
         false,
         {{Qt::Key_PageDown, 18, 2, 2, false, 10},
          {Qt::Key_PageDown, 18, 2, 2, true, 10},
          {Qt::Key_PageUp, 18, 2, 1, true, 1},
          {Qt::Key_PageUp, 18, 2, 1, true, 1},
          {Qt::Key_PageDown, 18, 2, 2, true, 10}}},
        {5, true, {{Qt::Key_PageDown, 5, 1, 1, true, 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rows);
        // The cases share one table and fill only adds to it. fill's commit also covers this
        // delete.
        host::sqlca.execute(QStringLiteral("DELETE FROM ksdm"));
        fill(c.rows);
        pick(request(kCodes), [&](w_select &w) {
            EXPECT_EQ(w.ib_page_end, c.endAtFirst);
            for (const Step &s : c.steps) {
                press(w, s.key);
                EXPECT_EQ(w.dw_1.rowCount(), s.rows);
                EXPECT_EQ(w.il_page_nums, s.pages);
                EXPECT_EQ(w.il_page_cur, s.current);
                EXPECT_EQ(w.ib_page_end, s.end);
                EXPECT_EQ(w.dw_1.getRow(), s.currentRow);
            }
        });
    }
}

TEST_F(CodePicker, TheShownPageIsTheNineRowsOfIt)
{
    fill(20);
    pick(request(kCodes), [&](w_select &w) {
        press(w, Qt::Key_PageDown);
        dw::BandedArea *rows = w.dw_1.view()->banded();
        // Nine rows are scrolled out of sight above, which leaves exactly the second page in view.
        EXPECT_EQ(rows->verticalScrollBar()->value(), 9 * rows->rowHeight()) << "row 10 at the top";
        EXPECT_TRUE(w.dw_1.isSelected(10));
        EXPECT_FALSE(w.dw_1.isSelected(1));
    });
}

TEST_F(CodePicker, DigitsEnterAndClicksChooseFromTheShownPage)
{
    fill(12);
    struct Case
    {
        const char *what;
        std::function<void(w_select &)> act;
        bool chosen;
        const char *answer;
    };
    // With twelve codes, page 2 holds rows 10 to 12 and blank rows 13 to 18.
    const Case cases[] = {
        {"digit 5", [](w_select &w) { press(w, Qt::Key_5); }, true, "005"},
        {"keypad 9", [](w_select &w) { rt::testing::pressKey(w.dw_1, Qt::Key_9, Qt::KeypadModifier); }, true, "009"},
        {"digit 2 on page 2",
         [](w_select &w) {
             // Digits count within the page shown: 2 on page 2 is row 9 + 2 = 11.
             press(w, Qt::Key_PageDown);
             press(w, Qt::Key_2);
         },
         true, "011"},
        {"digit 5 on a blank row of page 2",
         [](w_select &w) {
             // Row 9 + 5 = 14 is blank and has no value, so the window stays open.
             press(w, Qt::Key_PageDown);
             press(w, Qt::Key_5);
         },
         false, nullptr},
        {"Enter on the current row",
         [](w_select &w) {
             press(w, Qt::Key_Down);
             press(w, Qt::Key_Down);
             press(w, Qt::Key_Return);
         },
         true, "003"},
        {"a click on row 4", [](w_select &w) { w.dw_1.clickAt(w.dw_1.view()->cellRect(4, 1).center()); }, true, "004"},
        {"another letter", [](w_select &w) { press(w, Qt::Key_A); }, false, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        bool open = true;
        pick(request(kCodes), [&](w_select &w) {
            c.act(w);
            // Read inside the script, because pick closes a window left open and afterwards the
            // two outcomes would look alike.
            open = w.isOpen();
        });
        EXPECT_EQ(!open, c.chosen);
        if (c.chosen) {
            EXPECT_EQ(rt::message().StringParm, QString::fromUtf8(c.answer));
        }
    }
}

TEST_F(CodePicker, SeveralDigitsHeldChooseTheHighest)
{
    fill(9);
    // The key event sent is 3, but 3 and 7 are reported as held. The answer 007 shows that the
    // held keys decide and that the higher digit wins.
    fakes.keyState.held = {rt::KeyCode(int(rt::KeyCode::Digit0) + 3), rt::KeyCode(int(rt::KeyCode::Digit0) + 7)};
    pick(request(kCodes), [&](w_select &w) { press(w, Qt::Key_3); });
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("007"));
}

TEST_F(CodePicker, ArrowsStayWithinThePage)
{
    fill(11);
    pick(request(kCodes), [&](w_select &w) {
        press(w, Qt::Key_Up);
        EXPECT_EQ(w.dw_1.getRow(), 1) << "Up on the first row of a page";
        // Eight presses reach row 9 from row 1; the other two show that the arrow does not run on
        // into the next page.
        for (int i = 0; i < 10; ++i)
            press(w, Qt::Key_Down);
        EXPECT_EQ(w.dw_1.getRow(), 9) << "Down stops on the ninth row";
        press(w, Qt::Key_PageDown);
        press(w, Qt::Key_Down);
        press(w, Qt::Key_Down);
        EXPECT_EQ(w.dw_1.getRow(), 12) << "onto the first blank row, and no further";
        // From row 12 the first two presses reach row 10, and the third has to leave it there.
        press(w, Qt::Key_Up);
        press(w, Qt::Key_Up);
        press(w, Qt::Key_Up);
        EXPECT_EQ(w.dw_1.getRow(), 10) << "Up on the first row of page 2; only PageUp goes back";
    });
}

TEST_F(CodePicker, TheHeaderButtonsPageAndLeaveLikeTheirKeys)
{
    fill(12);
    pick(request(kCodes), [&](w_select &w) {
        w.dw_1_buttonclicked(QStringLiteral("cb_pagedown"));
        // Pending events run before the state is read, so the check also holds when the button's
        // work is queued and not done within the call.
        QCoreApplication::processEvents();
        EXPECT_EQ(w.il_page_cur, 2);
        // Written in capitals on purpose: button names must match in any letter case.
        w.dw_1_buttonclicked(QStringLiteral("CB_PAGEUP"));
        QCoreApplication::processEvents();
        EXPECT_EQ(w.il_page_cur, 1);
        w.dw_1_buttonclicked(QStringLiteral("cb_exit"));
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.isOpen());
    });
    EXPECT_EQ(rt::message().DoubleParm, -1);
}

TEST_F(CodePicker, AnswersTheValueAsItsColumnsKind)
{
    fill(3);
    struct Case
    {
        // Columns 3 and 4 are not among the two shown, yet their values can be answered.
        qint16 returnfield;
        const char *text;   // null: a number
        double number;
    };
    const Case cases[] = {
        {1, "002", 0},
        {2, "内科2", 0},
        {3, nullptr, 2},          // NUMBER: a number in DoubleParm
        {4, "2014-04-02 00:00:00", 0}, // DATE: its text
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.returnfield);
        pick(request(kCodes, c.returnfield), [&](w_select &w) { press(w, Qt::Key_2); });
        if (c.text) {
            EXPECT_EQ(rt::message().StringParm, QString::fromUtf8(c.text));
        } else {
            EXPECT_EQ(rt::message().DoubleParm, c.number);
            // A numeric answer must also clear the text, here the marker that pick put there.
            EXPECT_TRUE(rt::message().StringParm.isEmpty());
        }
    }
}

TEST_F(CodePicker, OneRowAnswersAtOnceWhenAskedAndIsShownOtherwise)
{
    fill(1);
    struct_call call = request(kCodes);
    // Asks for the at-once answer. Should the window show after all, pick's Esc would close it and
    // shown would give it away.
    call.row = 1;
    pick(call);
    EXPECT_FALSE(shown);
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("001"));
    EXPECT_TRUE(login.select_one);

    // Still true from the pick above, so the next check would prove nothing without this.
    login.select_one = false;
    call.returnfield = 3;
    pick(call);
    EXPECT_EQ(rt::message().DoubleParm, 1);
    EXPECT_TRUE(login.select_one);

    login.select_one = false;
    // The same single row, not asked for at once, is listed. It makes a short first page, so the
    // end is known and the paging buttons are hidden.
    call.row = 0;
    pick(call, [&](w_select &w) {
        EXPECT_EQ(w.dw_1.rowCount(), 1);
        EXPECT_EQ(field(w, 1, "field1"), QStringLiteral("1: 001"));
        EXPECT_TRUE(w.ib_page_end);
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("cb_pageup.Visible")), QStringLiteral("0"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("cb_pagedown.Visible")), QStringLiteral("0"));
        EXPECT_EQ(w.dw_1.describe(QStringLiteral("cb_exit.X")), QStringLiteral("0"));
    });
    EXPECT_TRUE(shown);
    EXPECT_FALSE(login.select_one);
}

TEST_F(CodePicker, NoRowsOrAFailingSelectAnswerMinusOneAndAFailureIsSaid)
{
    struct Case
    {
        const char *sql;
        bool told;
    };
    const Case cases[] = {
        {"SELECT dm, mc FROM ksdm WHERE 1 = 0", false},
        {"SELECT dm, mc FROM nosuchtable", true},
        {"SELEC dm FROM ksdm", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        fakes.messageBox.shown.clear();
        struct_call call = request(QString::fromUtf8(c.sql));
        // Asking for the at-once answer must not make an empty or failed select count as one row
        // found.
        call.row = 1;
        pick(call);
        EXPECT_FALSE(shown);
        EXPECT_EQ(rt::message().DoubleParm, -1);
        EXPECT_FALSE(login.select_one);
        // An ASSERT, since the lines below index the first message and must not run when there is
        // none.
        ASSERT_EQ(fakes.messageBox.shown.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("代码数据检索失败")));
            EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("ORA-"))) << "the database's own words";
        }
    }
}

TEST_F(CodePicker, NullsKeepTheRowNumberAndANullValueCannotBeChosen)
{
    // xh 1 puts the row without a code first, so digit 1 aims at it.
    host::sqlca.execute(QStringLiteral("INSERT INTO ksdm VALUES (NULL, '无代码', 1, NULL)"));
    host::sqlca.execute(QStringLiteral("INSERT INTO ksdm VALUES ('002', NULL, 2, NULL)"));
    host::sqlca.commit();
    pick(request(kCodes), [&](w_select &w) {
        EXPECT_EQ(field(w, 1, "field1"), QStringLiteral("1: ")) << "the number stays for digits and arrows";
        EXPECT_TRUE(w.dw_1.getItem(1, QStringLiteral("reval")).isNull());
        EXPECT_TRUE(w.dw_1.getItem(2, QStringLiteral("field2")).isNull());
        press(w, Qt::Key_1);
        EXPECT_TRUE(w.isOpen()) << "a row without a value is not an answer";
        press(w, Qt::Key_Down);
        // The refused choice leaves the picker usable: the arrow still moves on to row 2.
        EXPECT_EQ(w.dw_1.getRow(), 2);
    });
}

TEST_F(CodePicker, EveryWayOfClosingAnswersAndTheSelectRunsWhereAsked)
{
    fill(3);
    pick(request(kCodes), [&](w_select &w) { w.close(); });
    EXPECT_EQ(rt::message().DoubleParm, -1) << "closed from its title bar";

    // A table of the same name with other contents, so the answer itself tells which connection
    // ran the select: X1 from here, 001 from sqlca.
    oracle::testing::TestServer other;
    {
        auto session = other.connect();
        oracle::testing::TestServer::run(*session, {"CREATE TABLE ksdm (dm VARCHAR2(10), mc VARCHAR2(20), xh NUMBER(5))",
                                                 "INSERT INTO ksdm VALUES ('X1', '他院', 1)"});
    }
    host::n_cst_tr theirs;
    ASSERT_EQ(connect(theirs, other), 0);
    struct Case
    {
        std::optional<qint16> flag;
        const char *answer;
    };
    // Flag 1 or no flag runs on the transaction handed over; 0 and 2 run on sqlca. The transaction
    // is passed in all four cases, so the flag alone decides.
    for (const Case c : {Case{1, "X1"}, Case{std::nullopt, "X1"}, Case{0, "001"}, Case{2, "001"}}) {
        struct_call call = request(QStringLiteral("SELECT dm, mc FROM ksdm ORDER BY dm"));
        call.trans_flag = c.flag;
        call.trans = &theirs;
        // The other server has one row and answers at once; sqlca has three, so there the window
        // shows and digit 1 chooses.
        call.row = 1;
        pick(call, [&](w_select &w) { press(w, Qt::Key_1); });
        EXPECT_EQ(rt::message().StringParm, QLatin1String(c.answer)) << c.flag.value_or(-1);
    }
    theirs.disconnect();
}

} // namespace
} // namespace zivuz
