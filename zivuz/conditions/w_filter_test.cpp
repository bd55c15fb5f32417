/*
 * Drives the dialog as a user would and checks what it leaves behind: the answer string, the
 * grid's lines, the status line and message boxes, and the rows in tjtjb and tjtjmxb. openOnTarget
 * runs a callback while the dialog is open and then returns its answer, so each callback ends by
 * closing the dialog with OK, Cancel or Escape. A dialog that opens on top needs its whenOpened
 * handler registered before the click that brings it up. Database rows, gi_filter, the status line
 * and the queued message box answers live outside the dialog, so tests with several openings
 * prepare them anew where an earlier round would show through.
 */
#include "zivuz/conditions/conditions_testing.h"
#include "zivuz/conditions/w_filter.h"
#include "zivuz/conditions/w_tjtj_add.h"
#include "zivuz/conditions/w_tjtj_select.h"
#include "zivuz/dialogs/w_dberror.h"

#include <QApplication>

namespace zivuz {
namespace {

using Filter = testing::ConditionsTest;

// The lines of the dialog's grid as "sign|column|operator|value|join", "~"
// for an empty cell.
QStringList gridLines(const w_filter &f)
{
    // Tests for null, not for empty: a join never set prints as "~", while a blank join the user
    // chose prints as " ". The two behave differently when a line is added.
    const auto shown = [](const QString &text) { return text.isNull() ? QStringLiteral("~") : text; };
    QStringList lines;
    // A line without a column prints 0 in second place, so a freshly added line reads "~|0|~|~|~".
    for (const ConditionLine &l : f.wf_lines())
        lines << QStringList{shown(l.sign), QString::number(l.column), shown(l.op), shown(l.value), shown(l.join)}
                     .join(QLatin1Char('|'));
    return lines;
}

// Puts the lines into the grid as a script does: one row per line.
void setLines(w_filter &f, const std::vector<ConditionLine> &lines)
{
    // Drops the line the dialog opened with, or the lines it loaded, so that row i is line i of
    // the vector.
    f.dw_filter.reset();
    for (const ConditionLine &l : lines) {
        const long r = f.dw_filter.insertRow(0);
        // A null QString has to become a null Value: an empty string in the join cell would count
        // as a join already chosen, and adding a line would no longer put AND there.
        const auto set = [&](const char *column, const QString &text) {
            f.dw_filter.setItem(r, QLatin1String(column), text.isNull() ? rt::Value() : rt::Value(text));
        };
        set("sign", l.sign);
        // Column 0 stands for "no column" in ConditionLine; the cell then gets null, which
        // wf_lines reads back as 0.
        f.dw_filter.setItem(r, QStringLiteral("column_number"), l.column ? rt::Value(l.column) : rt::Value());
        set("operators", l.op);
        set("value", l.value);
        set("join_operator", l.join);
    }
}

// Chooses in the line's cell as the user does: the text shown, then Tab.
void choose(w_filter &f, long row, const char *column, const QString &shown)
{
    // The cell has to be current before setText, which writes into the edit field of the current
    // cell. acceptText then turns the shown text into the stored code, for example "或者" into "OR".
    f.dw_filter.setRow(row);
    f.dw_filter.setColumn(QLatin1String(column));
    f.dw_filter.setText(shown);
    f.dw_filter.acceptText();
}

TEST_F(Filter, OpensOnTheTargetsLabelledColumnsWithOneLine)
{
    QStringList columns;
    QString title;
    bool libraryShown = false;
    bool cardsHidden = false;
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
        // The choices sit in the drop-down child of column_number, one row per headed column of
        // the target; rows count from 1.
        const dw::DataWindow *list = f.dw_filter.getChild(QStringLiteral("column_number"));
        for (long r = 1; r <= list->rowCount(); ++r)
            columns << list->getItemString(r, QStringLiteral("column_name")) + QLatin1Char('=')
                           + list->getItem(r, QStringLiteral("column_number")).toString();
        title = f.title();
        EXPECT_EQ(gridLines(f), QStringList{"~|1|=|~|~"});
        EXPECT_EQ(f.dw_filter.getColumnName(), "value");
        libraryShown = f.cb_tj.visible() && f.cb_save.visible() && f.cb_add.visible() && f.cb_delete.visible();
        cardsHidden = !f.cb_ck.visible() && !f.cb_smk.visible() && !f.st_3.visible() && !f.st_4.visible();
        rt::testing::click(f.cb_cancel);
    });
    // The number after "=" is the column's position in the target, not in the list: column 2 has
    // no heading, so the second entry is 3. The heading "分诊\r\n科室" keeps two blanks because blanks
    // are removed before the line break is turned into blanks.
    EXPECT_EQ(columns, (QStringList{"记录序号=1", "病人姓名=3", "就诊卡号=4", "分诊  科室=5", "预检时间=6", "性别=7",
                                    "这是一个为了说明而写得很长很长的急诊病人备注说明栏目标题=8"}))
        << "no heading, no column; blanks and colons go, a line break becomes two blanks";
    EXPECT_EQ(title, "过滤条件");
    EXPECT_TRUE(libraryShown);
    EXPECT_TRUE(cardsHidden);
    EXPECT_EQ(answer, "");
}

TEST_F(Filter, FindModeOffersTheCardReadersInsteadOfTheLibrary)
{
    // One reader setting with what the dialog should offer for it: whether the separate magnetic
    // card button shows, and the hint in st_3.
    struct Case
    {
        const char *reader;
        bool magneticButton;
        const char *hint;
    };
    const Case cases[] = {
        {"市民卡读卡器", true, "磁卡请点击磁卡按钮后刷卡！"},
        {"磁卡读卡器", false, "磁卡请直接刷卡！"},
    };
    // Has to be set before the opening, since the dialog takes its mode from this global and not
    // from an argument.
    host::gi_filter = 0;
    for (const Case &c : cases) {
        // The setting changes between two openings, so the second case also shows that the reader
        // type is looked up anew and not kept from the first.
        run({QStringLiteral("UPDATE xtcsb SET csz1 = '%1' WHERE csmc = '读卡器类型'").arg(QString::fromUtf8(c.reader))});
        openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
            EXPECT_EQ(f.title(), "查找条件");
            // One visible button makes the whole expression true, so this demands that all four
            // are hidden; the reader controls below are joined with && because there all three
            // must show.
            EXPECT_FALSE(f.cb_tj.visible() || f.cb_save.visible() || f.cb_add.visible() || f.cb_delete.visible());
            EXPECT_TRUE(f.cb_smk.visible() && f.st_3.visible() && f.st_4.visible()) << c.reader;
            EXPECT_EQ(f.cb_ck.visible(), c.magneticButton) << c.reader;
            EXPECT_EQ(f.st_3.text(), QString::fromUtf8(c.hint));
            rt::testing::click(f.cb_cancel);
        });
    }
}

TEST_F(Filter, AddsAndDeletesLines)
{
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        rt::testing::click(f.cb_add);
        EXPECT_EQ(gridLines(f), (QStringList{"~|1|=|~|AND", "~|0|~|~|~"})) << "a missing join becomes AND";
        f.dw_filter.setItem(2, QStringLiteral("join_operator"), rt::Value(QStringLiteral("OR")));
        rt::testing::click(f.cb_add);
        // A blank is a value and not null, so the next click must leave it alone just as it leaves
        // OR.
        f.dw_filter.setItem(3, QStringLiteral("join_operator"), rt::Value(QStringLiteral(" ")));
        rt::testing::click(f.cb_add);
        EXPECT_EQ(gridLines(f), (QStringList{"~|1|=|~|AND", "~|0|~|~|OR", "~|0|~|~| ", "~|0|~|~|~"}))
            << "a join the user chose stays";
        EXPECT_EQ(f.dw_filter.getRow(), 4);

        // Four lines and five clicks: the first three delete, the last two find a single line and
        // only move the focus.
        for (int i = 0; i < 5; ++i)
            rt::testing::click(f.cb_delete);
        EXPECT_EQ(f.dw_filter.rowCount(), 1) << "the last line stays";
        // Deleting puts the cursor in column 1 of the grid, whether or not a line went.
        EXPECT_EQ(f.dw_filter.getColumnName(), "sign");
        rt::testing::click(f.cb_cancel);
    });
}

TEST_F(Filter, OkAnswersTheConditionAndKeepsItsLinesForTheNextOpening)
{
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        // Covers an opening bracket, a blank sign, a join that closes the bracket, a date column
        // and a last line without a join.
        setLines(f, {{"(", 3, "like", "张", "OR"}, {" ", 5, "=", "内科", ") AND"}, {" ", 6, ">=", "2014-01-01", QString()}});
        rt::testing::click(f.cb_ok);
    });
    // Everything before "^" is the condition: "like" wraps the value as '%张%', and the value for
    // column 6, a date, goes through TO_DATE. What follows "^" is for reading, and there the raw
    // heading "分诊\r\n科室" keeps its line break.
    EXPECT_EQ(answer, "(( jz_jzyjbrdjb.brxm like '%张%' OR  jz_jzyjbrdjb.ksmc = '内科' ) AND  jz_jzyjbrdjb.rysj >= "
                      "TO_DATE('2014-01-01','yyyy-mm-dd hh24:mi:ss')  )^((病人 姓名： 模糊等于 ‘张’ 或者 分诊\r\n科室 "
                      "等于 ‘内科’ ) 并且 预检时间 大于或等于 2014-01-01)")
        << "the readable text names the columns by their headings as the grid has them";
    // The parts are number, system, data object, name and user.
    EXPECT_EQ(conditions(), QStringList{"1|1|d_triagetarget|自动存档|0002"});
    // Cells are stored as they stood in the grid: the blank signs stay blanks and the missing last
    // join stays null.
    EXPECT_EQ(linesOf(1), (QStringList{"(|3|like|张|OR", " |5|=|内科|) AND", " |6|>=|2014-01-01|~"}));
    // NVL makes the null in tjtj_sql visible: the SQL text is not stored with the entry, just the
    // readable text.
    EXPECT_EQ(rows("SELECT tjtj, NVL(tjtj_sql, 'null') FROM tjtjb"),
              QStringList{"( 病人姓名模糊等于‘张’ 或者 \r\n  分诊  科室等于‘内科’ ) 并且 \r\n  预检时间大于或等于‘2014-01-01’  \r\n|null"})
        << "the stored text uses the column list's labels";

    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        // The stored lines replace the opening line "~|1|=|~|~" instead of following it, and the
        // cursor goes to the value of the last one.
        EXPECT_EQ(gridLines(f), (QStringList{"(|3|like|张|OR", " |5|=|内科|) AND", " |6|>=|2014-01-01|~"}));
        EXPECT_EQ(f.dw_filter.getRow(), 3);
        EXPECT_EQ(f.dw_filter.getColumnName(), "value");
        // A second OK replaces the entry, and its lines go with it.
        setLines(f, {{QString(), 3, "=", "李四", QString()}});
        rt::testing::click(f.cb_ok);
    });
    // Replacing means deleting and inserting: the entry gets number 2 instead of keeping 1.
    EXPECT_EQ(conditions(), QStringList{"2|1|d_triagetarget|自动存档|0002"});
    // The single row shows that the three detail lines of entry 1 were deleted along with it.
    EXPECT_EQ(rows("SELECT jlxh, xh, code4 FROM tjtjmxb"), QStringList{"2|1|李四"});
}

TEST_F(Filter, AutomaticEntriesBelongToOneUserGridAndSystem)
{
    // Each entry differs from the current user, grid and system in exactly one key: 11 in the
    // user, 12 in the data object, 13 in the system. A lookup that forgets one of the three
    // conditions would load the matching entry.
    run({"INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (11, 1, 'd_triagetarget', '自动存档', '0001')",
         "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (12, 1, 'd_other', '自动存档', '0002')",
         "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (13, 2, 'd_triagetarget', '自动存档', '0002')",
         "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (11, 1, 3, '=', '别人的')",
         "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (12, 1, 3, '=', '别的表的')",
         "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (13, 1, 3, '=', '别的系统的')"});
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        EXPECT_EQ(gridLines(f), QStringList{"~|1|=|~|~"}) << "none of them is this user's on this grid";
        setLines(f, {{QString(), 3, "=", "自己的", QString()}});
        rt::testing::click(f.cb_ok);
    });
    // OK deletes the old automatic entry before storing, so the three foreign ones must survive
    // that delete as well. The new entry takes number 1 although 11 to 13 exist, so numbers do not
    // continue from the highest in the table.
    EXPECT_EQ(conditions(), (QStringList{"1|1|d_triagetarget|自动存档|0002", "11|1|d_triagetarget|自动存档|0001",
                                         "12|1|d_other|自动存档|0002", "13|2|d_triagetarget|自动存档|0002"}));
}

TEST_F(Filter, LoadsTheNewestAutomaticEntryAndOnlyLinesThatCanStandHere)
{
    // One saved detail line and the grid line it should give; a null loaded means the line is
    // refused.
    struct Case
    {
        const char *line;   // code1, code2, code3, code4, code5 of the saved line
        const char *loaded;
    };
    // The first line uses codes from the lists and loads. The all-null line loads too, as a line
    // without a column. Each of the others breaks one rule: operator, sign, join, then a column
    // above and one below the target's range, which ends at 8.
    const Case cases[] = {
        {"'(', 3, '=', '甲', ')'", "(|3|=|甲|)"},
        {"NULL, NULL, NULL, NULL, NULL", "~|0|~|~|~"},
        {"' ', 3, '= 1 OR 1', '甲', NULL", nullptr},      // an operator outside the list
        {"'((', 3, '=', '甲', NULL", nullptr},
        {"NULL, 3, '=', '甲', ') OR 1=1 OR ('", nullptr},
        {"NULL, 9, '=', '甲', NULL", nullptr},            // a column the target does not have
        {"NULL, -1, '=', '甲', NULL", nullptr},
    };
    for (const Case &c : cases) {
        // Entry 5 is older and has a valid line, entry 6 carries the line under test. A load that
        // picked the older entry, or fell back to it after a refusal, would show "旧的".
        run({"DELETE FROM tjtjmxb", "DELETE FROM tjtjb",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (5, 1, 'd_triagetarget', '自动存档', '0002')",
             "INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (6, 1, 'd_triagetarget', '自动存档', '0002')",
             "INSERT INTO tjtjmxb (jlxh, xh, code2, code3, code4) VALUES (5, 1, 3, '=', '旧的')",
             QStringLiteral("INSERT INTO tjtjmxb (jlxh, xh, code1, code2, code3, code4, code5) VALUES (6, 1, %1)")
                 .arg(QString::fromUtf8(c.line))});
        // The status line belongs to the main window and outlasts the dialog; without this a
        // refusal from the case before would still stand there.
        host::w_main::current()->setMicroHelp(QString());
        openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
            if (c.loaded) {
                EXPECT_EQ(gridLines(f), QStringList{QString::fromUtf8(c.loaded)}) << c.line;
                EXPECT_EQ(statusLine(), "");
            } else {
                // A refusal leaves the opening line untouched, so the dialog stays usable.
                EXPECT_EQ(gridLines(f), QStringList{"~|1|=|~|~"}) << c.line;
                EXPECT_EQ(statusLine(), "保存的统计条件无效，未载入！");
            }
            rt::testing::click(f.cb_cancel);
        });
    }
}

TEST_F(Filter, ARefusedConditionKeepsTheDialogOpenAndStoresNothing)
{
    // One queued answer is enough: the first two refusals speak through the status line, and just
    // the third opens a message box.
    services.messageBox.answers = {1};
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
        // A line with an operator and a value but column 0 has nothing to compare, so it is a
        // syntax error.
        setLines(f, {{QString(), 0, "=", "甲", QString()}});
        rt::testing::click(f.cb_ok);
        EXPECT_TRUE(f.isOpen());
        EXPECT_EQ(statusLine(), "过滤条件语法错误！");

        // One opening bracket stands against two closing ones, and the first of those closes
        // before anything was opened.
        setLines(f, {{QString(), 3, "=", "甲", ") OR"}, {"(", 3, "=", "乙", ")"}});
        rt::testing::click(f.cb_ok);
        EXPECT_EQ(statusLine(), "过滤条件括号不匹配！");

        // "^" separates the condition from the readable text in the answer, so a value containing
        // it would make the answer split in the wrong place.
        setLines(f, {{QString(), 3, "=", "甲^乙", QString()}});
        rt::testing::click(f.cb_ok);
        // ASSERT leaves the callback here if the dialog has closed, so no key is sent to a closed
        // window.
        ASSERT_TRUE(f.isOpen());
        EXPECT_EQ(shownTexts(), QStringList{"错误|语法中不能含有系统关键字符号！"});
        // Escape reaches cb_cancel, which the frame marks as the cancel button.
        rt::testing::pressKey(f, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, "");
    EXPECT_TRUE(conditions().isEmpty());
}

TEST_F(Filter, EnterInTheGridIsOk)
{
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        f.dw_filter.setColumn(QStringLiteral("value"));
        // The text is left in the edit field without acceptText. Enter goes through the grid's
        // ue_keydown script to the OK button, which must still pick up "abc".
        rt::testing::typeText(f.dw_filter, QStringLiteral("abc"));
        rt::testing::pressKey(f.dw_filter, Qt::Key_Return);
    });
    // Column 1 and "=" come from the opening line; only the value was typed.
    EXPECT_EQ(answer, "( jz_jzyjbrdjb.jlxh = 'abc'  )^(记录序号 等于 ‘abc’)") << "the value being typed counts";
}

TEST_F(Filter, SettingTheLastLinesJoinAddsALine)
{
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        // Three things must hold before a line is added: a join was set, the line is the last one,
        // and it has a column. The three choices here meet all of them, fail the second, and fail
        // the third.
        choose(f, 1, "join_operator", QStringLiteral("或者"));
        EXPECT_EQ(gridLines(f), (QStringList{"~|1|=|~|OR", "~|0|~|~|~"}));
        choose(f, 1, "join_operator", QStringLiteral("并且"));
        EXPECT_EQ(f.dw_filter.rowCount(), 2) << "line 1 is no longer the last";
        choose(f, 2, "join_operator", QStringLiteral(")"));
        EXPECT_EQ(f.dw_filter.rowCount(), 2) << "a last line without a column adds none";
        rt::testing::click(f.cb_cancel);
    });
}

TEST_F(Filter, TheValueListFollowsTheLinesColumn)
{
    // 张三 comes twice to show that the value list drops duplicates and keeps the order of first
    // appearance.
    for (const char *name : {"张三", "李四", "张三", "王五"}) {
        const long r = target.insertRow(0);
        target.setItem(r, QStringLiteral("brxm"), rt::Value(QString::fromUtf8(name)));
        target.setItem(r, QStringLiteral("xb"), rt::Value(QStringLiteral("男")));
    }
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        // Fetched once and read after every move: the same child is refilled in place when the
        // line or its column changes.
        const dw::DataWindow *list = f.dw_filter.getChild(QStringLiteral("value"));
        const auto listed = [list] {
            QStringList values;
            for (long r = 1; r <= list->rowCount(); ++r)
                values << list->getItemString(r, QStringLiteral("value"));
            return values;
        };
        // Choosing the column alone is not checked; the list is read after the cursor has entered
        // the value cell, where the user would open it.
        choose(f, 1, "column_number", QStringLiteral("病人姓名"));
        f.dw_filter.setColumn(QStringLiteral("value"));
        EXPECT_EQ(listed(), (QStringList{"张三", "李四", "王五"}));
        rt::testing::click(f.cb_add);
        choose(f, 2, "column_number", QStringLiteral("性别"));
        f.dw_filter.setColumn(QStringLiteral("value"));
        // The rows hold just "男", so "女" and the empty entry can come only from the column's code
        // table.
        EXPECT_EQ(listed(), (QStringList{"男", "女", ""})) << "the code table's stored values";
        f.dw_filter.setRow(1);
        EXPECT_EQ(listed(), (QStringList{"张三", "李四", "王五"})) << "another line: its own column's values";
        rt::testing::click(f.cb_cancel);
    });
}

TEST_F(Filter, FindModeFollowsTheVisitCardColumnWithTheReadersAndItsValues)
{
    host::gi_filter = 0;
    // Two visits with card numbers give the value list something to offer once the card column is
    // chosen.
    for (const char *card : {"1001", "1002"}) {
        const long r = target.insertRow(0);
        target.setItem(r, QStringLiteral("jzkh"), rt::Value(QLatin1String(card)));
    }
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        // The readers serve the visit card column, so another column must hide them; choosing 就诊卡号
        // again brings them back through wf_cardcontrols.
        choose(f, 1, "column_number", QStringLiteral("病人姓名"));
        EXPECT_FALSE(f.cb_smk.visible() || f.st_3.visible() || f.st_4.visible()) << "another column hides the readers";
        choose(f, 1, "column_number", QStringLiteral("就诊卡号"));
        EXPECT_TRUE(f.cb_smk.visible() && f.st_3.visible() && f.st_4.visible());
        EXPECT_EQ(f.dw_filter.getColumnName(), "value") << "the cursor goes to the value";
        const dw::DataWindow *list = f.dw_filter.getChild(QStringLiteral("value"));
        // ASSERT, because the next line reads row 1.
        ASSERT_EQ(list->rowCount(), 2) << "and its choices are the card numbers";
        EXPECT_EQ(list->getItemString(1, QStringLiteral("value")), "1001");
        rt::testing::click(f.cb_cancel);
    });
}

TEST_F(Filter, FindModeTurnsLineOnesValueIntoTheCardNumber)
{
    host::gi_filter = 0;
    // A line on the visit card column, number 4, with the answer OK should give.
    struct Case
    {
        const char *op;
        const char *value;
        const char *answer;   // nullptr: stays open, asking for a card
    };
    // The first value is what a magnetic stripe delivers: the card number lies between ";" and
    // "=", so ";123456=0001?" becomes 123456. Blanks hold no card number and keep the dialog open.
    // "is null" needs no value, so an empty one must not lead to the request for a card.
    const Case cases[] = {
        {"=", ";123456=0001?", "( jz_jzyjbrdjb.jzkh = '123456'  )^(就诊卡号 等于 ‘123456’)"},
        {"=", "  ", nullptr},
        {"is null", "", "( jz_jzyjbrdjb.jzkh is null   )^(就诊卡号 为空)"},
    };
    for (const Case &c : cases) {
        bool stayedOpen = false;
        QString hint;
        const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
            setLines(f, {{QString(), 4, QString::fromUtf8(c.op), QString::fromUtf8(c.value), QString()}});
            // Puts in the text that a running card read shows, so the check below proves that OK
            // replaces it with the hint.
            f.st_3.setText(QStringLiteral("检测刷卡中......请刷卡！"));
            rt::testing::click(f.cb_ok);
            stayedOpen = f.isOpen();
            if (stayedOpen) {
                hint = f.st_3.text();
                EXPECT_EQ(f.dw_filter.getColumnName(), "value");
                // Focus changes may still wait in the event queue; asking for the focus widget
                // before they are handled could give the old one.
                QCoreApplication::processEvents();
                // The focus belongs to the edit field inside the grid, and isAncestorOf is false
                // for the grid's own widget, so this demands that a cell is being edited and can
                // take the swiped digits.
                const QWidget *focus = QApplication::focusWidget();
                EXPECT_TRUE(focus && f.dw_filter.widget()->isAncestorOf(focus))
                    << "the cursor waits in the grid for a card to be swiped";
                rt::testing::click(f.cb_cancel);
            }
        });
        if (c.answer) {
            EXPECT_EQ(answer, QString::fromUtf8(c.answer)) << c.value;
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(hint, "磁卡请直接刷卡！");
        }
    }
}

TEST_F(Filter, TheReadableTextDescribesTheLinesUpToTheFirstWithoutColumnOrOperator)
{
    // Grid lines and the exact text wf_get_tjtj makes of them, blanks and line breaks included.
    struct Case
    {
        std::vector<ConditionLine> lines;
        const char *text;
    };
    const Case cases[] = {
        {{{"(", 4, "is null", QString(), " "}}, "( 就诊卡号为空‘’   \r\n"},
        {{{" ", 3, "=", "甲", ") AND"}}, "  病人姓名等于‘甲’ ) 并且 \r\n"},
        {{{QString(), 3, "=", "甲", "AND"}, {QString(), 3, "<>", "乙", QString()}},
         " 病人姓名等于‘甲’ 并且 \r\n 病人姓名不等于‘乙’  \r\n"},
        {{{QString(), 3, "=", "甲", "AND"}, {QString(), 3, "=", "乙", "OR"}, {QString(), 0, "=", "丙", "OR"},
          {QString(), 3, "=", "丁", QString()}},
         " 病人姓名等于‘甲’ 并且 \r\n 病人姓名等于‘乙’ 或者 \r\n"},
        {{{QString(), 3, QString(), "甲", QString()}}, ""},
        {{}, ""},
    };
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
        for (const Case &c : cases) {
            setLines(f, c.lines);
            // Has to start empty for each case, because wf_get_tjtj appends to what it is given.
            QString text;
            f.wf_get_tjtj(text);
            EXPECT_EQ(text, QString::fromUtf8(c.text));
        }
        rt::testing::click(f.cb_cancel);
    });
}

TEST_F(Filter, TheSaveButtonAsksAndStoresUnderTheGivenName)
{
    // The user's two decisions, the question and then the name dialog, and whether an entry should
    // result.
    struct Case
    {
        bool confirm;
        const char *name;    // nullptr: the name dialog is cancelled
        bool saved;
    };
    const Case cases[] = {
        {true, "发热病人", true},
        {false, "不会问到", false},
        {true, nullptr, false},
    };
    for (const Case &c : cases) {
        run({"DELETE FROM tjtjmxb", "DELETE FROM tjtjb"});
        // In the case answered with No the name dialog never opens and its handler stays
        // registered; left in place, it would answer the next case with the wrong name.
        rt::testing::clearWhenOpened();
        services.messageBox.shown.clear();
        // 1 is Yes and 2 is No in the question; the second answer serves the message that reports
        // success.
        services.messageBox.answers = {c.confirm ? 1 : 2, 1};
        QString shownInDialog;
        // Runs inside the click on cb_save below, while the name dialog is open. The text is
        // copied out there for the check after the main dialog has closed.
        rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [&](rt::Window &w) {
            auto &add = static_cast<w_tjtj_add &>(w);
            shownInDialog = add.mle_1.text();
            if (c.name) {
                add.mle_2.setText(QString::fromUtf8(c.name));
                rt::testing::click(add.cb_ok);
            } else {
                rt::testing::click(add.cb_cancel);
            }
        });
        openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
            setLines(f, {{QString(), 3, "=", "张三", "AND"}, {QString(), 6, "is null", QString(), QString()}});
            rt::testing::click(f.cb_save);
            EXPECT_TRUE(f.isOpen());
            // Saving works on a copy of the lines: whatever the user decides, both are still in
            // the grid.
            EXPECT_EQ(f.dw_filter.rowCount(), 2) << "the lines stay";
            rt::testing::click(f.cb_cancel);
        });
        // ASSERT, because the next lines read the first message by index.
        ASSERT_GE(services.messageBox.shown.size(), 1);
        EXPECT_EQ(services.messageBox.shown[0].text, "您确实要保存该统计条件么？");
        EXPECT_EQ(services.messageBox.shown[0].buttons, rt::MessageButtons::YesNo);
        if (c.saved) {
            EXPECT_TRUE(shownInDialog.startsWith("病人姓名等于‘张三’ 并且 ")) << shownInDialog.toStdString();
            EXPECT_EQ(conditions(), QStringList{"1|1|d_triagetarget|" + QString::fromUtf8(c.name) + "|0002"});
            // The second line has no value, and it is stored as null instead of an empty text.
            EXPECT_EQ(linesOf(1), (QStringList{"~|3|=|张三|AND", "~|6|is null|~|~"}));
            EXPECT_EQ(shownTexts().last(), "提示|\r\n    数据保存成功！");
        } else {
            EXPECT_TRUE(conditions().isEmpty());
            EXPECT_EQ(services.messageBox.shown.size(), 1) << "nothing follows";
        }
    }
}

TEST_F(Filter, TheSaveButtonSaysNothingWithoutALine)
{
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        setLines(f, {{QString(), 0, "=", "张三", QString()}});
        rt::testing::click(f.cb_save);
        rt::testing::click(f.cb_cancel);
    });
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
    EXPECT_TRUE(conditions().isEmpty());
}

TEST_F(Filter, AFailedSaveLeavesTheLibraryAsItWas)
{
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        setLines(f, {{QString(), 3, "=", "张三", QString()}});
        rt::testing::click(f.cb_ok);
    });
    // This committed entry is what the failing saves below must leave alone; without it the later
    // checks would prove nothing.
    ASSERT_EQ(conditions(), QStringList{"1|1|d_triagetarget|自动存档|0002"});

    // The fourth of six lines names a column whose heading is too long for
    // its stored display text: that insert fails.
    QStringList errorsShown;
    // Two handlers, one for each failure to come: a handler serves one opening.
    for (int i = 0; i < 2; ++i) {
        rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &w) {
            errorsShown << static_cast<w_dberror &>(w).mle_errmsg.text();
            rt::testing::click(static_cast<w_dberror &>(w).cb_ok);
        });
    }
    bool saved = true;
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
        setLines(f, {{QString(), 3, "=", "一", "AND"}, {QString(), 3, "=", "二", "AND"}, {QString(), 3, "=", "三", "AND"},
                     {QString(), 8, "=", "四", "AND"}, {QString(), 3, "=", "五", "AND"}, {QString(), 3, "=", "六", QString()}});
        QString text;
        // Must run before wf_save_tjtj: besides the text it fills the per-line lists, and those
        // are what the save writes.
        f.wf_get_tjtj(text);
        saved = f.wf_save_tjtj(QString::fromUtf16(kAutomaticEntry), text);
        rt::testing::click(f.cb_ok);
    });
    EXPECT_FALSE(saved);
    ASSERT_EQ(errorsShown.size(), 2) << "the save, then the automatic save of OK";
    EXPECT_TRUE(errorsShown[0].startsWith("ORA-12899")) << errorsShown[0].toStdString();
    EXPECT_TRUE(answer.startsWith("( jz_jzyjbrdjb.brxm = '一' AND ")) << "the answer goes out all the same";
    // The save deletes the old entry in the same transaction as the inserts, so the rollback
    // brings entry 1 and its line back.
    EXPECT_EQ(conditions(), QStringList{"1|1|d_triagetarget|自动存档|0002"}) << "the earlier entry is still there";
    EXPECT_EQ(rows("SELECT jlxh, code4 FROM tjtjmxb"), QStringList{"1|张三"});
    // The log rows have to survive the rollback of the save they report.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM czrzb WHERE czmc = 'dberror' AND gjz = 12899"), QStringList{"2"})
        << "both failures are in the log";
}

TEST_F(Filter, AnOldEntryThatCannotBeDeletedStaysAlone)
{
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [](w_filter &f) {
        setLines(f, {{QString(), 3, "=", "张三", QString()}});
        rt::testing::click(f.cb_ok);
    });
    QString errorShown;
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &w) {
        errorShown = static_cast<w_dberror &>(w).mle_errmsg.text();
        rt::testing::click(static_cast<w_dberror &>(w).cb_ok);
    });
    const QString answer = openOnTarget<w_filter>(QStringLiteral("w_filter"), [this](w_filter &f) {
        // Dropped after the dialog has opened, so that loading the old entry still works and the
        // failure falls in the save.
        run({"DROP TABLE tjtjmxb"});   // the old entry's lines cannot go
        setLines(f, {{QString(), 3, "=", "李四", QString()}});
        rt::testing::click(f.cb_ok);
    });
    EXPECT_TRUE(errorShown.startsWith("ORA-00942")) << errorShown.toStdString();
    // A failed automatic save costs the user the stored lines but not the filter: the answer is
    // the same as after a good save.
    EXPECT_EQ(answer, "( jz_jzyjbrdjb.brxm = '李四'  )^(病人 姓名： 等于 ‘李四’)");
    // If the delete fails, the insert must not go ahead, or two automatic entries would exist for
    // the same user, grid and system.
    EXPECT_EQ(conditions(), QStringList{"1|1|d_triagetarget|自动存档|0002"}) << "no second entry beside the old one";
}

TEST_F(Filter, ACommitThatFailsIsNeverReportedAsSaved)
{
    // Answers the question before saving; a message of success would be a second one and would
    // show in the list checked at the end.
    services.messageBox.answers = {1};
    QString errorShown;
    rt::testing::whenOpened(QStringLiteral("w_tjtj_add"), [](rt::Window &w) {
        rt::testing::click(static_cast<w_tjtj_add &>(w).cb_ok);
    });
    rt::testing::whenOpened(QStringLiteral("w_dberror"), [&](rt::Window &w) {
        errorShown = static_cast<w_dberror &>(w).mle_errmsg.text();
        rt::testing::click(static_cast<w_dberror &>(w).cb_ok);
    });
    openOnTarget<w_filter>(QStringLiteral("w_filter"), [this](w_filter &f) {
        setLines(f, {{QString(), 3, "=", "张三", QString()}});
        // Called as late as possible, right before the save, so that nothing but this save meets
        // the broken commit.
        breakCommits();
        rt::testing::click(f.cb_save);
        rt::testing::click(f.cb_cancel);
    });
    EXPECT_TRUE(errorShown.startsWith("ORA-00600")) << errorShown.toStdString();
    // The inserts succeed here and only the commit fails, so success may be reported after the
    // commit and not after the last insert.
    EXPECT_EQ(shownTexts(), QStringList{"确认|您确实要保存该统计条件么？"}) << "no word of success";
}

TEST_F(Filter, TheLibraryButtonLoadsTheChosenCondition)
{
    // The condition belongs to user 0001 while the dialog runs as 0002: the library also hands out
    // other users' conditions.
    run({"INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, yhdm) VALUES (7, 1, 'd_triagetarget', '发热', '0001')",
         "INSERT INTO tjtjmxb (jlxh, xh, code1, code2, code3, code4, code5) VALUES (7, 1, '(', 5, 'like', '内科', ')')"});
    for (const bool choose : {false, true}) {
        rt::testing::whenOpened(QStringLiteral("w_tjtj_select"), [&](rt::Window &w) {
            auto &picker = static_cast<w_tjtj_select &>(w);
            rt::testing::click(picker.cbx_1);
            picker.dw_1.selectRow(1, true);
            rt::testing::click(choose ? picker.cb_ok : picker.cb_2);
        });
        openOnTarget<w_filter>(QStringLiteral("w_filter"), [&](w_filter &f) {
            // 7 is the number of an existing condition. If cancelling the picker left this value
            // in place and the dialog took it for a choice, the condition would load although
            // nothing was chosen.
            rt::message().DoubleParm = 7;   // left by an earlier dialog: no choice
            rt::testing::click(f.cb_tj);
            EXPECT_EQ(gridLines(f), choose ? QStringList{"(|5|like|内科|)"} : QStringList{"~|1|=|~|~"});
            rt::testing::click(f.cb_cancel);
        });
    }
}

} // namespace
} // namespace zivuz
