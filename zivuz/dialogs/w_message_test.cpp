/*
 * Tests the message window twice over: opened directly with a "^" parameter, and through
 * host::msg, which builds that parameter itself. The direct tests read the answer from
 * Message.DoubleParm, while those for msg check its return value and that Message is unchanged
 * afterwards. Which message box service is installed decides where msg shows its text, so one
 * fixture swaps the fake for the real service and the last test keeps the fake. Windows and boxes
 * block until they close, so each script or hook has to end what it opened.
 */
#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_message.h"

#include "platform/host/functions/msg.h"
#include "platform/runtime/message.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace zivuz {
namespace {

class MessageWindow : public testing::DialogFixture
{
protected:
    // Opens the window on the parameter, runs the script once it is shown and
    // answers what the window left in Message.DoubleParm.
    static double answerOf(const QString &parm, std::function<void(w_message &)> script)
    {
        // Neither button answers -7, so a window that closed without writing its answer would not
        // pass for a 1 or a 2.
        rt::message().DoubleParm = -7;
        openWith<w_message>(QStringLiteral("w_message"), rt::OpenParm(parm), script);
        return rt::message().DoubleParm;
    }

    // The control that has the focus in its window, or will have it when the
    // window is activated.
    static bool focused(const rt::Control &control)
    {
        return control.widget()->window()->focusWidget() == control.widget();
    }
};

TEST_F(MessageWindow, LaysOutPictureButtonsAndFocusFromTheFiveParts)
{
    // None means that the focus is not checked for the case, not that nothing may have it.
    enum Focus { None, First, Second };
    struct Case { const char *parm; const char *picture; bool twoButtons; Focus focus; };
    const Case cases[] = {
        {"提示^\r\n测试^2^2^2", "pic\\bmp\\hello.bmp", true, Second},
        {"错误^\r\n测试^1^1^1", "pic\\bmp\\error.bmp", false, First},
        {"提示^测试^2^2^1", "pic\\bmp\\hello.bmp", true, First},
        {"提示^测试^0^1^2", nullptr, false, None},
        {"提示^测试^3^2^0", nullptr, true, None},
        {"提示^测试^x^y^z", nullptr, true, None},
        {"^^^^", nullptr, true, None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parm);
        const QString parm = QString::fromUtf8(c.parm);
        answerOf(parm, [&](w_message &w) {
            EXPECT_EQ(w.title(), parm.section(QLatin1Char('^'), 0, 0));
            // The expected text is cut from the parameter with Qt's own section, independently of
            // the window's parsing. The field gives its line breaks back as "\n", hence the
            // replacement.
            EXPECT_EQ(w.mle_1.text(), parm.section(QLatin1Char('^'), 1, 1).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            EXPECT_EQ(w.p_sign.pictureName(),
                      c.picture ? host::gnv_app.of_getpath(QString::fromLatin1(c.picture)) : QString());
            EXPECT_EQ(w.cb_cancel.visible(), c.twoButtons);
            if (c.twoButtons) {
                EXPECT_EQ(w.cb_ok.text(), QStringLiteral("是(&Y)"));
                EXPECT_EQ(QList<int>({w.cb_ok.x(), w.cb_ok.y(), w.cb_cancel.x(), w.cb_cancel.y()}),
                          QList<int>({411, 624, 891, 624}));
            } else {
                EXPECT_EQ(w.cb_ok.text(), QStringLiteral("确定(&Y)"));
                EXPECT_EQ(QList<int>({w.cb_ok.x(), w.cb_ok.y()}), QList<int>({653, 624}));
            }
            // A case such as "提示^测试^0^1^2" asks for the focus on a button that its style hides, so
            // nothing is asserted about it.
            if (c.focus == First) {
                EXPECT_TRUE(focused(w.cb_ok));
            } else if (c.focus == Second) {
                EXPECT_TRUE(focused(w.cb_cancel));
            }
            // The window keeps its size whatever the text.
            EXPECT_EQ(QList<int>({w.width(), w.height()}), QList<int>({1673, 824}));
            EXPECT_FALSE(w.controlMenu());
            w.cb_ok.press();
        });
    }
}

TEST_F(MessageWindow, ButtonsAndEscapeAnswerOneOrTwo)
{
    const QString parm = QStringLiteral("确认^\r\n是否保存？^2^2^2");
    EXPECT_EQ(answerOf(parm, [](w_message &w) { rt::testing::click(w.cb_ok); }), 1);
    EXPECT_EQ(answerOf(parm, [](w_message &w) { rt::testing::click(w.cb_cancel); }), 2);
    // The key goes to the window rather than to a button; the second button answers it because it
    // is the cancel button.
    EXPECT_EQ(answerOf(parm, [](w_message &w) { rt::testing::pressKey(w, Qt::Key_Escape); }), 2);
    EXPECT_EQ(answerOf(QStringLiteral("提示^好^2^1^1"), [](w_message &w) { rt::testing::click(w.cb_ok); }), 1);
}

TEST_F(MessageWindow, ArrowKeysMoveTheFocusBetweenTheButtons)
{
    answerOf(QStringLiteral("确认^是否？^2^2^1"), [](w_message &w) {
        rt::testing::pressKey(w.cb_ok, Qt::Key_Right);
        EXPECT_TRUE(focused(w.cb_cancel));
        rt::testing::pressKey(w.cb_cancel, Qt::Key_Up);
        EXPECT_TRUE(focused(w.cb_cancel)) << "other keys change nothing";
        rt::testing::pressKey(w.cb_cancel, Qt::Key_Left);
        EXPECT_TRUE(focused(w.cb_ok));
        // Closes without an answer; the value answerOf then returns is ignored, as only the focus
        // matters in this test.
        w.close();
    });
    // Style 1 hides the second button, although the last part asks for the focus on it.
    answerOf(QStringLiteral("提示^好^2^1^2"), [](w_message &w) {
        rt::testing::pressKey(w.cb_ok, Qt::Key_Right);
        EXPECT_TRUE(focused(w.cb_ok)) << "the hidden second button takes no focus";
        w.close();
    });
}

using DialogFixtureForMsg = testing::DialogFixture;

// msg shows its messages in w_message while the desktop's message box
// service is installed; a test's fake message box still answers for it.
class MessageFunction : public testing::DialogFixture
{
protected:
    void SetUp() override
    {
        testing::DialogFixture::SetUp();
        // replace hands back the service that was installed, here the fake from the base SetUp,
        // which therefore has to run first. It is kept so that TearDown can return it.
        m_fake = rt::services().replace(std::make_unique<rt::QtMessageBox>());
    }
    void TearDown() override
    {
        // The fake goes back before the base class tears down, in the reverse order of SetUp.
        rt::services().replace(std::move(m_fake));
        testing::DialogFixture::TearDown();
    }
    std::unique_ptr<rt::MessageBoxService> m_fake;
};

TEST_F(MessageFunction, ShowsOneButtonAndYesNoMessagesInTheMessageWindowAndKeepsMessage)
{
    // The three numbers are arguments of msg, and parm is what the window must receive for them.
    // They are not passed on as they are: style 3 arrives as 2, and with it a default button of 5
    // arrives as 1.
    struct Case { int icon, style, defaultButton; const char *parm; bool pressSecond; int answer; };
    const Case cases[] = {
        {1, 1, 1, "错误^\r\n保存失败！^1^1^1", false, 1},
        {3, 3, 2, "确认^\r\n保存失败！^3^2^2", true, 2},
        {2, 3, 5, "确认^\r\n保存失败！^2^2^1", false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.parm);
        QString seen;
        // The hook must be in place before msg is called, because msg returns only after the
        // window has been answered.
        rt::testing::whenOpened(QStringLiteral("w_message"), [&](rt::Window &w) {
            seen = rt::message().StringParm;
            auto &m = static_cast<w_message &>(w);
            (c.pressSecond ? m.cb_cancel : m.cb_ok).press();
        });
        // msg hands over its parameter and gets its answer through the same Message fields, so it
        // has to put the caller's values back: DoubleParm must read 42 again although the window
        // answered 1 or 2.
        rt::message().StringParm = QStringLiteral("the caller's");
        rt::message().DoubleParm = 42;
        const QString title = QString::fromUtf8(c.parm).section(QLatin1Char('^'), 0, 0);
        EXPECT_EQ(host::msg(title, QStringLiteral("\r\n保存失败！"), c.icon, c.style, c.defaultButton), c.answer);
        EXPECT_EQ(seen, QString::fromUtf8(c.parm));
        EXPECT_EQ(rt::message().StringParm, QStringLiteral("the caller's"));
        EXPECT_EQ(rt::message().DoubleParm, 42);
    }
}

// The message window never grows: a text it cannot hold goes to the
// desktop's message box, sized to show it whole.
TEST_F(MessageFunction, ATextTheMessageWindowCannotHoldGoesToABoxSizedToIt)
{
    const QString sentence = QStringLiteral("连接数据库失败，请检查服务器目录中的服务器名称是否正确，然后重新连接。");
    const struct
    {
        const char *what;
        QString text;
        bool inTheWindow;
    } cases[] = {
        {"a few lines", QStringLiteral("\r\n") + sentence, true},
        {"more lines than the field holds", QStringLiteral("\r\n") + sentence.repeated(6), false},
        {"a word wider than the field", QStringLiteral("\r\nORA-00942: ") + QString(120, QLatin1Char('X')), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool window = false;
        // Records that the window opened and answers it, since msg would otherwise wait without
        // end.
        rt::testing::whenOpened(QStringLiteral("w_message"), [&window](rt::Window &w) {
            window = true;
            static_cast<w_message &>(w).cb_ok.press();
        });
        QString boxText;
        bool boxHoldsIt = false;
        QTimer poll;
        // msg blocks in the box's own event loop, so the box can only be examined from a timer
        // that fires inside it. As long as no QMessageBox is the active modal widget, the cast
        // gives null and the next tick tries again.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            // This is the object name Qt gives to the text label of a QMessageBox.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            boxText = box->text();
            // heightForWidth tells how high the wrapped text must be at the label's present width;
            // a label at least that high cuts nothing off. If no label is found the result is
            // false and the case fails.
            boxHoldsIt = label && label->height() >= label->heightForWidth(label->width());
            box->accept();
        });
        poll.start(10);
        EXPECT_EQ(host::msg(QStringLiteral("错误"), c.text, 1, 1, 1), 1);
        poll.stop();
        // In the cases that go to the box the hook never ran. It refers to this round's window
        // variable, so it must not outlive the round.
        rt::testing::clearWhenOpened();
        // Exactly one of the two ways must have been taken: either the window opened and boxText
        // stayed empty, or the box showed the full text.
        EXPECT_EQ(window, c.inTheWindow);
        EXPECT_EQ(boxText, c.inTheWindow ? QString() : c.text);
        EXPECT_EQ(boxHoldsIt, !c.inTheWindow);
    }
}

TEST_F(DialogFixtureForMsg, FakeMessageBoxAnswersInsteadOfTheWindow)
{
    // Other windows' tests answer msg through the fake; the window must not
    // open there, or it would wait for a user who never comes.
    rt::testing::whenOpened(QStringLiteral("w_message"), [](rt::Window &w) {
        // If the window does open, the test is marked as failed and the window closed, so that the
        // run goes on instead of hanging.
        ADD_FAILURE() << "w_message opened";
        w.close();
    });
    fakes.messageBox.answers = {2};
    EXPECT_EQ(host::msg(QStringLiteral("确认"), QStringLiteral("保存？"), 3, 3, 1), 2);
    // ASSERT rather than EXPECT, because the next line reads element 0 and needs the list not to
    // be empty.
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].buttons, rt::MessageButtons::YesNo);
}

} // namespace
} // namespace zivuz
