/*
 * These tests open windows by class name, drive them as a script or a user would, and check what
 * the opener, the desktop and the journal see. The window classes at the top derive from one
 * ancestor that logs creation, opening and closing to a shared list, so a test can compare the
 * order of events as text. Opening a response window blocks until it closes, so such a test hands
 * its steps to whenOpened() before it calls openWindow() and reads the answer from rt::message()
 * afterwards. Other windows return at once and are fetched with findWindow(). The fixture empties
 * the journal before a test and closes what is still open after it.
 */
#include "platform/runtime/controls/commandbutton.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/menu.h"
#include "platform/runtime/message.h"
#include "platform/runtime/units.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/accesskey.h"
#include "platform/testing/driving.h"

#include <QApplication>
#include <QEventLoop>
#include <QMdiArea>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QStringList &journal()
{
    // A function-local static is shared by the window classes and the tests. It comes back by
    // reference, so streaming into journal() appends to the one list that SetUp() clears.
    static QStringList lines;
    return lines;
}

// The host's window ancestor raises the two framework events from the hooks.
class w_ancestor : public rt::Window
{
public:
    explicit w_ancestor(rt::WindowType type = rt::WindowType::Main)
        : rt::Window(type)
    {
        // The constructors of a derived window run after this one and declare their own name over
        // it. By the time open() logs className(), the name is that of the most derived class, as
        // in "w_answer open parm".
        declareClass("w_ancestor");
        // Logged by the ancestor alone, so one window gives one "create" whatever its class, and
        // it comes ahead of the derived constructor's body.
        journal() << "create";
        event("open", &w_ancestor::open);
        event("close", &w_ancestor::close_event);
    }
    // Turns the C++ hook into an event, so a derived window can bind a method to it by name, as
    // w_answer does, without overriding the hook.
    void beforeOpen() override { triggerEvent("kfx_preopen"); }
    void afterOpen() override { triggerEvent("kfx_postopen"); }
    // Logging the parameter shows that Message still holds the opener's value when the open event
    // runs.
    void open() { journal() << className() + " open " + rt::message().StringParm; }
    void close_event() { journal() << className() + " close"; }
};

class w_answer : public w_ancestor
{
public:
    rt::CommandButton cb_ok;
    rt::CommandButton cb_cancel;
    rt::SingleLineEdit sle_text;
    // What closequery answers. With 0 the window may close; with 1 closeWith() returns -1 before
    // it raises the close event or stores an answer.
    qint32 ii_keep = 0;

    w_answer()
        : w_ancestor(rt::WindowType::Response)
    {
        declareClass("w_answer");
        cb_ok.setText("确定");
        cb_ok.setDefault(true);
        cb_cancel.setText("取消");
        cb_cancel.setCancel(true);
        // The order of these calls, not the order of the members, is the creation order that Tab
        // follows and that decides who gets the first focus: the text field, then OK, then Cancel.
        addControl(sle_text);
        addControl(cb_ok);
        addControl(cb_cancel);
        cb_ok.setScript("clicked", [this](const rt::ValueList &) {
            closeWithReturn(sle_text.text());
            return rt::Value();
        });
        // A plain close() carries no answer, so the opener finds an empty text and 0 whatever was
        // typed in the field.
        cb_cancel.setScript("clicked", [this](const rt::ValueList &) {
            close();
            return rt::Value();
        });
        event("kfx_preopen", &w_answer::kfx_preopen);
        event("kfx_postopen", &w_answer::kfx_postopen);
        event("closequery", &w_answer::closequery);
    }
    void kfx_preopen() { journal() << "w_answer kfx_preopen " + rt::message().StringParm; }
    void kfx_postopen() { journal() << "w_answer kfx_postopen"; }
    qint32 closequery() { return ii_keep; }
};

class w_sheet : public w_ancestor
{
public:
    w_sheet() { declareClass("w_sheet"); }
};

// The Mdi type makes the Window constructor set up a sheet area, which is what lets openSheet()
// accept this window as a frame.
class w_frame : public w_ancestor
{
public:
    w_frame()
        : w_ancestor(rt::WindowType::Mdi)
    {
        declareClass("w_frame");
    }
};

// A picker that decides in its posted open work whether the user sees it.
class w_picker : public w_ancestor
{
public:
    w_picker()
        : w_ancestor(rt::WindowType::Response)
    {
        declareClass("w_picker");
        // The window is not open yet, so this just records the wish to stay hidden. The same call
        // with true in ue_after, made once the window is open, shows it and announces it.
        setVisible(false);
        setScript("open", [this](const rt::ValueList &) {
            postEvent("ue_after");
            return rt::Value();
        });
        setScript("ue_after", [this](const rt::ValueList &) {
            // The int -1 converts to double and so picks the number overload; the opener reads it
            // from DoubleParm. On this path the window closes without having been visible.
            if (rt::message().StringParm == "none")
                closeWithReturn(-1);
            else
                setVisible(true);
            return rt::Value();
        });
    }
};

// A sheet of two fields and a button with an access key, and a second class
// of it, so two sheets can be open at once.
class w_keys : public w_ancestor
{
public:
    rt::SingleLineEdit sle_1;
    rt::SingleLineEdit sle_2;
    rt::CommandButton cb_js;
    // Counted per window, so a test with two sheets that share an access key can tell whose button
    // was pressed.
    int ii_pressed = 0;

    w_keys()
    {
        declareClass("w_keys");
        addControl(sle_1);
        addControl(sle_2);
        cb_js.setText("检索(&1)");
        addControl(cb_js);
        cb_js.setScript("clicked", [this](const rt::ValueList &) {
            ++ii_pressed;
            return rt::Value();
        });
    }
};

class w_keys_b : public w_keys
{
public:
    w_keys_b() { declareClass("w_keys_b"); }
};

// A sheet that opens maximised, with a design size of its own.
class w_wide : public w_ancestor
{
public:
    w_wide()
    {
        declareClass("w_wide");
        // In window units. It is the size the sheet must return to when it is restored, although
        // it first appears maximised.
        resize(2000, 1000);
        // Before the window is open setWindowState() stores the state and returns, so nothing is
        // shown from within the constructor.
        setWindowState(rt::WindowState::Maximized);
    }
};

class w_helpframe : public w_ancestor
{
public:
    // MdiHelp adds a status bar to the sheet area. setMicroHelp() writes its text in a window of
    // this type and otherwise passes it to the parent, so w_frame could not serve the status line
    // test.
    w_helpframe()
        : w_ancestor(rt::WindowType::MdiHelp)
    {
        declareClass("w_helpframe");
    }
};

class w_popup : public w_ancestor
{
public:
    w_popup()
        : w_ancestor(rt::WindowType::Popup)
    {
        declareClass("w_popup");
    }
};

// These tie the classes to the names that openWindow() and openSheet() take. They stand at
// namespace scope so that the names are known before a test body runs.
const rt::WindowClass<w_answer> answerClass("w_answer");
const rt::WindowClass<w_keys> keysClass("w_keys");
const rt::WindowClass<w_keys_b> keysBClass("w_keys_b");
const rt::WindowClass<w_wide> wideClass("w_wide");
const rt::WindowClass<w_popup> popupClass("w_popup");
const rt::WindowClass<w_helpframe> helpFrameClass("w_helpframe");
const rt::WindowClass<w_picker> pickerClass("w_picker");
const rt::WindowClass<w_sheet> sheetClass("w_sheet");
const rt::WindowClass<w_frame> frameClass("w_frame");

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal().clear();
        // Neither value is one a closed window should leave behind, so a test that expects an
        // empty text or 0 cannot pass just because Message was untouched.
        rt::message().StringParm = "stale";
        rt::message().DoubleParm = 99;
    }
    void TearDown() override
    {
        // Drops a callback that no opening has used, so it cannot act on a window of the next
        // test.
        rt::testing::clearWhenOpened();
        for (rt::Window *window : rt::openWindows())
            window->close();
        // Outside an event loop, objects handed to deleteLater() would linger. Sending the
        // deferred deletes here removes them before the next test starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(WindowTest, ResponseWindowOpensInOrderAndBlocksItsOpener)
{
    // Set before the opening, because openWindow() does not return until this callback has closed
    // the window.
    rt::testing::whenOpened("w_answer", [](rt::Window &window) {
        journal() << "shown";
        window.close();
    });
    ASSERT_EQ(rt::openWindow("w_answer", QString("parm")), 1);
    journal() << "opener resumes";
    // The whole list is compared, so a repeated or extra event fails as well as a wrong order.
    // "opener resumes" in last place shows that the call blocked.
    EXPECT_EQ(journal(), QStringList({"create", "w_answer kfx_preopen parm",
                                      "w_answer open parm", "w_answer kfx_postopen", "shown",
                                      "w_answer close", "opener resumes"}));
    EXPECT_EQ(rt::findWindow("w_answer"), nullptr);
}

// Every way a response window closes, and what the opener finds in Message.
TEST_F(WindowTest, MessageHoldsTheAnswerOnlyForCloseWithReturn)
{
    struct Case
    {
        const char *how;
        std::function<void(w_answer &)> close;
        QString stringParm;
        double doubleParm;
    };
    const Case cases[] = {
        {"closeWithReturn text", [](w_answer &w) { w.closeWithReturn(QString("答案")); }, "答案", 0},
        {"closeWithReturn number", [](w_answer &w) { w.closeWithReturn(2.5); }, "", 2.5},
        {"OK button", [](w_answer &w) {
             // The typed text travels through the button's clicked script into closeWithReturn(),
             // so this row checks the button as well as the answer.
             rt::testing::typeText(w.sle_text, "typed");
             rt::testing::click(w.cb_ok);
         }, "typed", 0},
        {"Enter presses the default button", [](w_answer &w) {
             rt::testing::typeText(w.sle_text, "entered");
             // The focus is not on a button here, so pressDefault() finds nothing in its first
             // loop and presses cb_ok, the default button, in its second.
             rt::testing::pressKey(w.sle_text, Qt::Key_Return);
         }, "entered", 0},
        {"Esc presses the cancel button", [](w_answer &w) {
             rt::testing::typeText(w.sle_text, "dropped");
             // The text is in the field when Esc arrives, yet the opener must get an empty one,
             // because the cancel button closes without an answer.
             rt::testing::pressKey(w.sle_text, Qt::Key_Escape);
         }, "", 0},
        {"close box", [](w_answer &w) { w.widget()->close(); }, "", 0},
        {"close()", [](w_answer &w) { w.close(); }, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        // Reset for each row, since the row before has left its own answer: after the text row,
        // the number row must find an empty StringParm and not the earlier text.
        rt::message().StringParm = "stale";
        rt::message().DoubleParm = 99;
        // The cast holds because the name "w_answer" is registered for that class. Capturing the
        // row by reference is fine, as openWindow() returns before the loop moves on.
        rt::testing::whenOpened("w_answer", [&c](rt::Window &w) { c.close(static_cast<w_answer &>(w)); });
        ASSERT_EQ(rt::openWindow("w_answer"), 1);
        EXPECT_EQ(rt::message().StringParm, c.stringParm);
        EXPECT_EQ(rt::message().DoubleParm, c.doubleParm);
    }
}

TEST_F(WindowTest, ResponseWindowMayAnswerBeforeTheUserSeesIt)
{
    bool shown = false;
    rt::testing::whenOpened("w_picker", [&shown](rt::Window &w) {
        shown = w.widget()->isVisible();
        w.close();
    });
    // With "none" the window closes before it is shown, so the callback does not set the flag; the
    // second opening is the one that does.
    rt::openWindow("w_picker", QString("none"));
    EXPECT_EQ(rt::message().DoubleParm, -1);
    EXPECT_FALSE(shown);

    rt::openWindow("w_picker", QString("rows"));
    EXPECT_TRUE(shown);
    // The callback closed the window without an answer, so the -1 of the first opening must have
    // been replaced by 0.
    EXPECT_EQ(rt::message().DoubleParm, 0);
}

TEST_F(WindowTest, EscAndEnterPressOnlyAnEnabledButton)
{
    rt::testing::whenOpened("w_answer", [](rt::Window &window) {
        auto &w = static_cast<w_answer &>(window);
        // pressCancel() skips a button that is disabled or hidden, so Esc finds nothing to press
        // and the window stays.
        w.cb_cancel.setEnabled(false);
        rt::testing::pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w.isOpen());
        // cb_ok is still enabled and visible, but without the default mark Enter in the text field
        // has no button to press.
        w.cb_ok.setDefault(false);
        rt::testing::pressKey(w.sle_text, Qt::Key_Return);
        EXPECT_TRUE(w.isOpen());
        // Enter on a focused button presses that button.
        w.cb_cancel.setEnabled(true);
        // The first loop of pressDefault() looks for the button that has the focus, so Enter
        // presses Cancel here although it is not the default.
        w.cb_cancel.setFocus();
        rt::testing::pressKey(w.cb_cancel, Qt::Key_Return);
        EXPECT_FALSE(w.isOpen());
    });
    rt::openWindow("w_answer", QString("kept"));
    // The window got "kept" as its parameter and closed without an answer; the parameter must not
    // come back as if it were one.
    EXPECT_EQ(rt::message().StringParm, "");
}

TEST_F(WindowTest, TimerRaisesTheTimerEventUntilStopped)
{
    ASSERT_EQ(rt::openWindow("w_sheet"), 1);
    rt::Window *window = rt::findWindow("w_sheet");
    int ticks = 0;
    QEventLoop loop;
    window->setScript("timer", [&](const rt::ValueList &) {
        if (++ticks == 2) {
            // Stopping the timer at the second tick also keeps the script from running later, when
            // the local variables it refers to are gone.
            window->timer(0);
            loop.quit();
        }
        return rt::Value();
    });
    // timer() takes seconds and turns them into whole milliseconds: 0.01 becomes 10.
    window->timer(0.01);
    // A way out if the ticks do not come: the loop ends after two seconds and the count fails,
    // rather than the test hanging.
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(ticks, 2);
}

TEST_F(WindowTest, CloseQueryAnsweringOneKeepsTheWindow)
{
    rt::testing::whenOpened("w_answer", [](rt::Window &window) {
        auto &w = static_cast<w_answer &>(window);
        w.ii_keep = 1;
        // The refusal comes before the answer is stored, so "kept" is dropped and the later "gone"
        // is what the opener gets.
        EXPECT_EQ(w.closeWithReturn(QString("kept")), -1);
        EXPECT_TRUE(w.isOpen());
        w.widget()->close();
        EXPECT_TRUE(w.isOpen());
        w.ii_keep = 0;
        w.closeWithReturn(QString("gone"));
    });
    rt::openWindow("w_answer");
    EXPECT_EQ(rt::message().StringParm, "gone");
    // Three attempts to close, one close event: the two refused ones return before it is raised.
    EXPECT_EQ(journal().count("w_answer close"), 1);
}

TEST_F(WindowTest, NestedResponseWindowsAnswerTheirOwnOpeners)
{
    QString inner;
    rt::testing::whenOpened("w_answer", [&inner](rt::Window &outer) {
        // Set from inside the outer window's callback, so that it applies to the next w_answer to
        // open, which is the inner one.
        rt::testing::whenOpened("w_answer", [](rt::Window &w) { w.closeWithReturn(QString("inner")); });
        rt::openWindow("w_answer", QString(), &outer);
        // Message is shared by all openings, so the inner answer is copied before the outer window
        // closes and puts its own there.
        inner = rt::message().StringParm;
        EXPECT_TRUE(outer.isOpen());
        outer.closeWithReturn(QString("outer"));
    });
    rt::openWindow("w_answer");
    EXPECT_EQ(inner, "inner");
    EXPECT_EQ(rt::message().StringParm, "outer");
}

TEST_F(WindowTest, UnknownClassFailsToOpen)
{
    EXPECT_EQ(rt::openWindow("w_nowhere"), -1);
}

TEST_F(WindowTest, SheetHasOneInstancePerFrameBroughtForward)
{
    ASSERT_EQ(rt::openWindow("w_frame"), 1);
    rt::Window *frame = rt::findWindow("w_frame");
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(rt::openSheet("w_sheet", QString("first"), frame), 1);
    // Upper case on purpose: window names are found whatever their letter case.
    rt::Window *sheet = rt::findWindow("W_SHEET");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->parentWindow(), frame);

    // Puts another sheet in front, so that the next opening of w_sheet has something to bring it
    // forward from.
    ASSERT_EQ(rt::openSheet("w_frame", QString(), frame), 1); // another sheet class
    // Answers 1 although no new sheet is made: the existing one is activated and "second" does not
    // reach an open event.
    ASSERT_EQ(rt::openSheet("w_sheet", QString("second"), frame), 1);
    EXPECT_EQ(journal().count("w_sheet open first"), 1);
    // filter() matches part of a line and so counts openings with whatever parameter, while
    // count() above needs the exact line.
    EXPECT_EQ(journal().filter("w_sheet open").size(), 1);
    EXPECT_EQ(rt::findWindow("w_sheet"), sheet);
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), sheet->widget());

    sheet->close();
    EXPECT_EQ(rt::findWindow("w_sheet"), nullptr);
    ASSERT_EQ(rt::openSheet("w_sheet", QString("third"), frame), 1);
    EXPECT_EQ(journal().filter("w_sheet open").size(), 2);
}

TEST_F(WindowTest, FrameClosesItsSheetsFirstAndASheetMayKeepItOpen)
{
    ASSERT_EQ(rt::openWindow("w_frame"), 1);
    rt::Window *frame = rt::findWindow("w_frame");
    ASSERT_EQ(rt::openSheet("w_sheet", QString(), frame), 1);
    rt::Window *sheet = rt::findWindow("w_sheet");
    // Answers 1 for the sheet. The frame asks its sheets before it raises its own close event, so
    // its close() gives -1 and both stay open.
    sheet->setScript("closequery", [](const rt::ValueList &) { return rt::Value(qint32(1)); });
    EXPECT_EQ(frame->close(), -1);
    EXPECT_TRUE(frame->isOpen());
    EXPECT_TRUE(sheet->isOpen());

    // A null value counts as no objection, so the sheet can close again.
    sheet->setScript("closequery", [](const rt::ValueList &) { return rt::Value(); });
    // The sheet's own close box goes through the runtime's close as well.
    frame->mdiArea()->subWindowList().first()->close();
    EXPECT_EQ(rt::findWindow("w_sheet"), nullptr);
    EXPECT_EQ(journal().count("w_sheet close"), 1);

    ASSERT_EQ(rt::openSheet("w_sheet", QString(), frame), 1);
    EXPECT_EQ(frame->close(), 1);
    // The journal runs through the whole test: one close by the sheet's own box, one by the frame.
    EXPECT_EQ(journal().count("w_sheet close"), 2);
    EXPECT_EQ(rt::openWindows().size(), 0);
}

TEST_F(WindowTest, NewSheetTakesTheKeyboardAndTabStaysInIt)
{
    ASSERT_EQ(rt::openWindow("w_frame"), 1);
    rt::Window *frame = rt::findWindow("w_frame");
    // The sheets are chosen from the frame's menu with the keyboard (Alt+Q,
    // Enter), as a user does: the menu bar has the keyboard while the item runs.
    rt::Menu bar, list, first, second;
    list.setText("查询(&Q)");
    for (auto [item, name] : {std::pair{&first, "w_keys"}, std::pair{&second, "w_keys_b"}}) {
        item->setText(name);
        // The name is captured by copy because the loop variable is gone by the time the item is
        // chosen.
        item->setScript("clicked", [frame, name](const rt::ValueList &) {
            return rt::Value(rt::openSheet(name, QString(), frame));
        });
        list.addItem(*item);
    }
    bar.addItem(list);
    frame->setMenu(&bar);
    frame->widget()->activateWindow();
    // Key presses and focus depend on the frame being the active window, so the test waits for
    // that before it sends any.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame->widget()));
    const auto choose = [frame](rt::Menu &item) {
        QTest::keyClick(frame->widget(), Qt::Key_Q, Qt::AltModifier);
        // The menu may open a little after the key press, so it is awaited for up to two seconds.
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
        QMenu *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        popup->setActiveAction(item.action());
        QTest::keyClick(popup, Qt::Key_Return);
        // The window manager gives the frame the keyboard back from the menu.
        frame->widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame->widget()));
    };

    choose(first);
    auto *older = static_cast<w_keys *>(rt::findWindow("w_keys"));
    ASSERT_NE(older, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), older->sle_1.widget());
    // Moves the older sheet's focus off its first field, so a keyboard that stayed behind would be
    // on a different widget from the one expected next.
    older->sle_2.setFocus();
    choose(second);
    auto *sheet = static_cast<w_keys *>(rt::findWindow("w_keys_b"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), sheet->sle_1.widget());
    EXPECT_EQ(frame->mdiArea()->activeSubWindow()->widget(), sheet->widget());

    const struct
    {
        Qt::Key key;
        QWidget *lands;
    } walk[] = {
        {Qt::Key_Tab, sheet->sle_2.widget()},     {Qt::Key_Tab, sheet->cb_js.widget()},
        {Qt::Key_Tab, sheet->sle_1.widget()},     {Qt::Key_Backtab, sheet->cb_js.widget()},
        {Qt::Key_Backtab, sheet->sle_2.widget()}, {Qt::Key_Backtab, sheet->sle_1.widget()},
    };
    // The walk starts on sle_1. Three Tabs go to sle_2, cb_js and round to sle_1; three Backtabs
    // go the same way in reverse. Landing in the older sheet at any step would fail.
    for (const auto &step : walk) {
        QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(QApplication::focusWidget(), step.lands);
    }

    // The access key reaches the new sheet's button, not the older sheet's.
    rt::testing::pressAccessKey(frame->widget(), Qt::Key_1);
    // Both sheets have a button with the access key 1, so the two counts show which of them got
    // the press.
    EXPECT_EQ(sheet->ii_pressed, 1);
    EXPECT_EQ(older->ii_pressed, 0);
}

TEST_F(WindowTest, SheetsStayMaximisedTogetherAndRestoreToTheirDesignSize)
{
    ASSERT_EQ(rt::openWindow("w_frame"), 1);
    rt::Window *frame = rt::findWindow("w_frame");
    frame->widget()->resize(1200, 900);
    QMdiArea *area = frame->mdiArea();
    ASSERT_EQ(rt::openSheet("w_wide", QString(), frame), 1);
    QMdiSubWindow *wide = area->activeSubWindow();
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isMaximized());

    // A sheet the maximised one opens comes up maximised; closing it, by
    // script or by its close box, leaves the first one as it was.
    const struct
    {
        const char *how;
        std::function<void(rt::Window &)> close;
    } closes[] = {
        {"close()", [](rt::Window &w) { w.close(); }},
        {"close box", [](rt::Window &w) { w.widget()->parentWidget()->close(); }},
    };
    for (const auto &c : closes) {
        SCOPED_TRACE(c.how);
        ASSERT_EQ(rt::openSheet("w_keys", QString(), frame), 1);
        EXPECT_TRUE(area->activeSubWindow()->isMaximized());
        c.close(*rt::findWindow("w_keys"));
        // Removes the closed sheet and lets the area settle on the remaining one before the active
        // sheet is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ASSERT_EQ(area->activeSubWindow(), wide);
        EXPECT_TRUE(wide->isMaximized());
    }

    // Restored by the user, the sheet takes its design size, and the next
    // sheet opens restored too.
    wide->showNormal();
    const rt::Units units = rt::Units::forScreen();
    // The design size of 2000 by 1000 units, converted to pixels in the same way as
    // applyGeometry() does.
    EXPECT_EQ(wide->size(), QSize(units.xToPixels(2000), units.yToPixels(1000)));
    ASSERT_EQ(rt::openSheet("w_keys", QString(), frame), 1);
    EXPECT_FALSE(area->activeSubWindow()->isMaximized());
}

TEST_F(WindowTest, DialogsAskedForAsSheetsOpenAsTheirTypeSays)
{
    ASSERT_EQ(rt::openWindow("w_frame"), 1);
    rt::Window *frame = rt::findWindow("w_frame");
    bool modal = false;
    Qt::WindowFlags flags;
    rt::testing::whenOpened("w_answer", [&](rt::Window &w) {
        // Recorded inside the callback, since the dialog has closed by the time openSheet()
        // returns. isWindow() would be false for a widget placed inside the sheet area.
        modal = w.widget()->isWindow() && w.widget()->windowModality() == Qt::ApplicationModal;
        flags = w.widget()->windowFlags();
        w.closeWithReturn(QString("answered"));
    });
    ASSERT_EQ(rt::openSheet("w_answer", QString(), frame), 1);
    EXPECT_TRUE(modal);
    // Both boxes are on by default in Window; applyFrameFlags() leaves them out for a response
    // window.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(rt::message().StringParm, "answered");

    ASSERT_EQ(rt::openSheet("w_popup", QString(), frame), 1);
    rt::Window *popup = rt::findWindow("w_popup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->widget()->isWindow());
    EXPECT_EQ(popup->widget()->windowType(), Qt::Tool);
    EXPECT_EQ(popup->parentWindow(), frame);
    // Neither the dialog nor the pop-up was put in the sheet area, although both were asked for as
    // sheets.
    EXPECT_TRUE(frame->mdiArea()->subWindowList().isEmpty());
}

// A context menu belongs to the window of the control it serves; the help of
// its items shows in the frame's status line, also from a dialog over a sheet.
TEST_F(WindowTest, MenuHelpOfAPopUpShowsInTheFramesStatusLine)
{
    ASSERT_EQ(rt::openWindow("w_helpframe"), 1);
    rt::Window *frame = rt::findWindow("w_helpframe");
    ASSERT_EQ(rt::openSheet("w_sheet", QString(), frame), 1);
    rt::Window *sheet = rt::findWindow("w_sheet");
    const auto statusLine = [frame] {
        return static_cast<QMainWindow *>(frame->widget())->statusBar()->currentMessage();
    };
    rt::Menu menu, list, copy;
    copy.setText("复制(&C)");
    copy.setMicroHelp("复制当前选定的项目到剪切板。");
    menu.addItem(list);
    list.addItem(copy);

    sheet->adoptMenu(menu);
    // hover() triggers the item's hovered signal without a mouse. The help goes to the sheet,
    // which has no status line and passes it to its parent, the frame.
    copy.action()->hover();
    EXPECT_EQ(statusLine(), "复制当前选定的项目到剪切板。");

    // Clears the line, so the second check cannot pass on the text left by the first.
    frame->setMicroHelp(QString());
    rt::testing::whenOpened("w_answer", [&](rt::Window &dialog) {
        // Adopting the menu again drops its link to the sheet. The help now goes from the dialog
        // to the sheet that opened it and on to the frame.
        dialog.adoptMenu(menu);
        copy.action()->hover();
        dialog.close();
    });
    rt::openWindow("w_answer", QString(), sheet);
    EXPECT_EQ(statusLine(), "复制当前选定的项目到剪切板。");
}

// The desktop lists windows by their titles: one the system leaves untitled
// goes by the application's name, while the system still reads its own title.
TEST_F(WindowTest, AnUntitledWindowGoesByTheApplicationsName)
{
    rt::Window::setApplicationTitle("急诊信息系统");
    ASSERT_EQ(rt::openWindow("w_sheet"), 1);
    rt::Window *window = rt::findWindow("w_sheet");
    const struct
    {
        const char *title;
        const char *shown;
    } cases[] = {
        {"Untitled", "急诊信息系统"},
        {"", "急诊信息系统"},
        {"安全认证", "安全认证"},
    };
    for (const auto &c : cases) {
        window->setTitle(QString::fromUtf8(c.title));
        // title() returns what was set, even "Untitled" or an empty text; the application's name
        // appears in the desktop's title alone.
        EXPECT_EQ(window->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(window->widget()->windowTitle(), QString::fromUtf8(c.shown)) << c.title;
    }
    // The name is kept for the whole process. Emptying it makes applicationTitle() fall back to
    // Qt's application name for the tests that follow.
    rt::Window::setApplicationTitle(QString());
}

TEST_F(WindowTest, SheetNeedsAFrame)
{
    ASSERT_EQ(rt::openWindow("w_sheet"), 1);
    // An open window is not enough: w_sheet is of type Main and has no sheet area, so the call
    // gives -1.
    EXPECT_EQ(rt::openSheet("w_sheet", QString(), rt::findWindow("w_sheet")), -1);
}

TEST_F(WindowTest, StructuresArriveAsCopiesObjectsStayTheCallers)
{
    struct str_call
    {
        QString title;
    };
    str_call original{"before"};
    rt::testing::whenOpened("w_answer", [](rt::Window &w) {
        std::optional<str_call> copy = rt::message().PowerObjectParm.structure<str_call>();
        ASSERT_TRUE(copy);
        // Changes the window's own copy; the caller's structure must still read "before"
        // afterwards.
        copy->title = "changed";
        w.close();
    });
    rt::openWindow("w_answer", rt::ObjectParm::structure(original));
    EXPECT_EQ(original.title, "before");

    rt::CommandButton shared;
    rt::testing::whenOpened("w_answer", [&shared](rt::Window &w) {
        auto *object = rt::message().PowerObjectParm.object<rt::CommandButton>();
        // The same address, not an equal object: what the window sets on it is seen by the opener.
        EXPECT_EQ(object, &shared);
        object->setTag("changed in place");
        w.close();
    });
    rt::openWindow("w_answer", static_cast<rt::PowerObject *>(&shared));
    EXPECT_EQ(shared.tag(), "changed in place");
}

} // namespace
