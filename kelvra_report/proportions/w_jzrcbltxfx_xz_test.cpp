/*
 * Drives the proportion condition dialog through its registered class name, as an opener does, and
 * checks what it leaves in Message.StringParm. openDialog hands a script to the window once it
 * shows; the script sets boxes, time bases and conditions and ends with a button or Esc, so that
 * openWindow can return. The tests go from the empty state through the filter buttons and the
 * clearing of boxes to OK, whose answer is split back into statements and compared word for word.
 * Conditions and labels are written straight into the dialog's public members where the filter
 * dialog is not under test.
 */
#include "kelvra_report/proportions/proportions_testing.h"

#include "kelvra_report/proportions/w_jzrcbltxfx_xz.h"

namespace proportions {
namespace {

using ConditionDialog = testing::Proportions;

// Opens the dialog, runs the script once it shows and answers what the
// opener reads in Message.StringParm.
QString openDialog(const std::function<void(w_jzrcbltxfx_xz &)> &script)
{
    // The script has to be registered before the open, since StringParm is read as soon as
    // openWindow returns. The static_cast relies on the class name to yield the right window type.
    rt::testing::whenOpened(QStringLiteral("w_jzrcbltxfx_xz"),
                            [script](rt::Window &w) { script(static_cast<w_jzrcbltxfx_xz &>(w)); });
    // A leftover value exposes a close that writes no answer; with an empty StringParm the checks
    // for an empty answer would pass by themselves.
    rt::message().StringParm = QStringLiteral("stale");
    EXPECT_EQ(rt::openWindow(QStringLiteral("w_jzrcbltxfx_xz")), 1);
    return rt::message().StringParm;
}

// Sets the state first and raises clicked afterwards, so the dialog's handler sees the new value
// of the box.
void check(host::u_qbv_cbx &box, bool on = true)
{
    box.setChecked(on);
    box.triggerEvent(QStringLiteral("clicked"));
}

TEST_F(ConditionDialog, OpensEmptyAndLeavesWithoutAnAnswer)
{
    const QString answer = openDialog([](w_jzrcbltxfx_xz &d) {
        for (host::u_qbv_cbx *box : {&d.cbx_1, &d.cbx_2, &d.cbx_3, &d.cbx_4, &d.cbx_5, &d.cbx_6})
            EXPECT_FALSE(box->checked());
        for (host::u_qbv_rb *rb : {&d.rb_1, &d.rb_2, &d.rb_3}) {
            EXPECT_FALSE(rb->checked());
            // A time base stays disabled until its part table is counted.
            EXPECT_FALSE(rb->enabled());
        }
        EXPECT_FALSE(d.dw_1.visible() || d.dw_2.visible() || d.dw_3.visible());
        EXPECT_EQ(d.dw_3.dataObject(), QStringLiteral("d_jzlqxxdjcx0"));
        check(d.cbx_1);
        // A box and a condition are set before Esc, so the empty answer shows that a made choice
        // is dropped.
        d.is_syntax1 = QStringLiteral("(jz_jzyjbrdjb.xb = '男')");
        rt::testing::pressKey(d, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, QString());
    // Opened again it remembers nothing.
    openDialog([](w_jzrcbltxfx_xz &d) {
        EXPECT_FALSE(d.cbx_1.checked());
        EXPECT_TRUE(d.is_syntax1.isEmpty());
        rt::testing::click(d.cb_exit);
    });
}

TEST_F(ConditionDialog, FilterButtonsKeepEachSidesConditionAndLabel)
{
    openDialog([this](w_jzrcbltxfx_xz &d) {
        bool opened = false;
        rt::testing::whenOpened(QStringLiteral("w_filter"), [&opened](rt::Window &f) {
            opened = true;
            f.close();
        });
        // cbx_1 is still clear, so this press must not reach w_filter; the script registered above
        // would raise the flag if it did.
        rt::testing::click(d.cb_1);
        EXPECT_FALSE(opened) << "a table that is not counted has no condition";
        // The unused script must go, or it could close the filter dialog that answerFilter is
        // meant to answer.
        rt::testing::clearWhenOpened();

        check(d.cbx_1);
        check(d.cbx_4);
        answerFilter(QStringLiteral("性别"), QStringLiteral("男"));
        rt::testing::click(d.cb_1);
        // One filter line comes back in two forms: the column with an SQL literal for the
        // statement, and the heading with the operator in words for the label.
        EXPECT_EQ(d.is_syntax1, QStringLiteral("( jz_jzyjbrdjb.xb = '男'  )"));
        EXPECT_EQ(d.st_1.text(), QStringLiteral("(性别 等于 ‘男’)"));
        EXPECT_TRUE(d.is_syntax4.isEmpty()) << "the whole's button of the same grid keeps its own";
        EXPECT_TRUE(d.st_4.text().isEmpty());

        answerFilter(QStringLiteral("分诊科室"), QStringLiteral("内科"));
        rt::testing::click(d.cb_1);
        EXPECT_EQ(d.is_syntax1, QStringLiteral("( jz_jzyjbrdjb.ksmc = '内科'  )")) << "a second press replaces";

        rt::testing::whenOpened(QStringLiteral("w_filter"), [](rt::Window &f) { f.close(); });
        rt::testing::click(d.cb_1);
        EXPECT_TRUE(d.is_syntax1.isEmpty()) << "cancelled, the condition goes";
        EXPECT_TRUE(d.st_1.text().isEmpty());

        check(d.cbx_5);
        answerFilter(QStringLiteral("性别"), QStringLiteral("女"));
        rt::testing::click(d.cb_5);
        EXPECT_EQ(d.is_syntax5, QStringLiteral("( jz_jzyjbrdjb.xb = '女'  )")) << "the entries grid names triage columns";
        rt::testing::click(d.cb_exit);
    });
}

TEST_F(ConditionDialog, ClearingABoxDropsItsConditionAndTimeBase)
{
    openDialog([](w_jzrcbltxfx_xz &d) {
        check(d.cbx_2);
        EXPECT_TRUE(d.rb_2.enabled());
        EXPECT_FALSE(d.rb_2.checked()) << "enabled, not chosen";
        d.rb_2.setChecked(true);
        d.is_syntax2 = QStringLiteral("(jz_jzlqxxdjb.lqzd = '胸痛')");
        d.st_2.setText(QStringLiteral("(留抢诊断 等于 胸痛)"));
        check(d.cbx_5);
        d.is_syntax5 = QStringLiteral("(jz_jzlqxxdjb.lqqx = '住院')");
        d.st_5.setText(QStringLiteral("(留抢去向 等于 住院)"));

        // The whole's box is cleared while the part's is still checked, which shows that row 5
        // takes only its own condition and label with it.
        check(d.cbx_5, false);
        EXPECT_TRUE(d.is_syntax5.isEmpty());
        EXPECT_TRUE(d.st_5.text().isEmpty());
        EXPECT_TRUE(d.rb_2.checked()) << "a whole box leaves the time base";

        check(d.cbx_2, false);
        EXPECT_TRUE(d.is_syntax2.isEmpty());
        EXPECT_TRUE(d.st_2.text().isEmpty());
        EXPECT_FALSE(d.rb_2.checked());
        EXPECT_FALSE(d.rb_2.enabled());
        rt::testing::click(d.cb_exit);
    });
}

TEST_F(ConditionDialog, OkRefusesWhatCannotCountAndAnswersTheStatements)
{
    struct Case
    {
        const char *what;
        std::function<void(w_jzrcbltxfx_xz &)> choose;
        const char16_t *notice;
    };
    const Case cases[] = {
        {"nothing chosen", [](w_jzrcbltxfx_xz &) {}, kNoPart},
        {"no time base", [](w_jzrcbltxfx_xz &d) { check(d.cbx_1); }, kNoPartTime},
        {"the time base's table unchecked again",
         [](w_jzrcbltxfx_xz &d) {
             check(d.cbx_1);
             d.rb_1.setChecked(true);
             // cbx_2 stays checked, so the part still has a table and the notice has to be about
             // the time base that went with cbx_1.
             check(d.cbx_2);
             check(d.cbx_1, false);
         },
         kNoPartTime},
        {"no whole",
         [](w_jzrcbltxfx_xz &d) {
             check(d.cbx_1);
             d.rb_1.setChecked(true);
         },
         kNoWhole},
        {"a whole without the time base's table",
         [](w_jzrcbltxfx_xz &d) {
             check(d.cbx_1);
             d.rb_1.setChecked(true);
             // The time base belongs to table 1, whose box on the whole's side is cbx_4; cbx_6
             // counts table 3 and so lacks that date.
             check(d.cbx_6);
         },
         kNoWholeTime},
    };
    for (const Case &c : cases) {
        // The fake services outlive a case, so the list is emptied to make the size of 1 below
        // count this case alone.
        services.messageBox.shown.clear();
        const QString answer = openDialog([&c](w_jzrcbltxfx_xz &d) {
            c.choose(d);
            rt::testing::click(d.cb_ok);
            EXPECT_TRUE(d.isOpen()) << c.what;
            rt::testing::click(d.cb_exit);
        });
        EXPECT_EQ(answer, QString()) << c.what;
        ASSERT_EQ(services.messageBox.shown.size(), 1) << c.what;
        EXPECT_EQ(services.messageBox.shown[0].title, QStringLiteral("提示"));
        EXPECT_EQ(services.messageBox.shown[0].text, QString::fromUtf16(c.notice)) << c.what;
    }

    services.messageBox.shown.clear();
    const QString answer = openDialog([](w_jzrcbltxfx_xz &d) {
        check(d.cbx_1);
        check(d.cbx_2);
        d.rb_1.setChecked(true);
        d.is_syntax2 = QStringLiteral("(jz_jzlqxxdjb.lqzd = '胸痛')");
        // The blanks around the label must not reach the answer: the 项值条件 text below is compared
        // without them.
        d.st_2.setText(QStringLiteral(" (留抢诊断 等于 胸痛) "));
        check(d.cbx_4);
        // OK has to close the dialog itself here, as no cb_exit follows.
        rt::testing::click(d.cb_ok);
    });
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    const ProportionStatements got = ProportionStatements::fromAnswer(answer);
    // Two part tables bring in the join of jlxh and yjjlxh, the date range falls on rysj of the
    // time base's table, and the condition of table 2 gets brackets of its own.
    EXPECT_EQ(got.partSql, QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb,jz_jzlqxxdjb WHERE (jz_jzyjbrdjb.jlxh = "
                                          "jz_jzlqxxdjb.yjjlxh) AND jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2 AND ( "
                                          "(jz_jzlqxxdjb.lqzd = '胸痛') )"));
    // One table without a condition gives neither a join nor a trailing AND.
    EXPECT_EQ(got.wholeSql, QStringLiteral("SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2"));
    EXPECT_EQ(got.partText, QStringLiteral("时间条件：入院时间\r\n项值关联：预检登记,留抢登记\r\n项值条件：(留抢诊断 等于 胸痛)"));
    EXPECT_EQ(got.wholeText, QStringLiteral("\r\n总值关联：预检登记\r\n总值条件："));
}

} // namespace
} // namespace proportions
