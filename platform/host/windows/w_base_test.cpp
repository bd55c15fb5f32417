/*
 * Opens real windows by their registered names and checks the order of the opening events, the
 * routing of buttons and keys, the active grid, the status line, centring and the frame's sheets.
 * The probe windows write their events to one shared journal, which the tests compare and clear
 * between steps. The WindowsTest fixture empties that journal before a test and closes the open
 * windows after it. Posted events reach the journal only when the event loop runs, so the tests
 * call settle() where they want them included.
 */
#include "platform/host/controls/u_ownbtn.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QScreen>
#include <QPushButton>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList &journal()
{
    // Built at the first call and kept until the program ends, so every window appends to the same
    // list.
    static QStringList lines;
    return lines;
}

// A dialog as the system writes them: ancestor first, its own events by name.
class w_probe : public host::w_base
{
public:
    host::u_ownbtn cb_ok{QStringLiteral("cb_ok")};
    host::u_ownbtn cb_cancel{QStringLiteral("cb_cancel")};
    host::u_ownbtn cb_help{QStringLiteral("cb_help")};

    explicit w_probe(rt::WindowType type = rt::WindowType::Response)
        : host::w_base(type)
    {
        // The constructors declare their names in turn, w_base, then w_probe, then w_sheetprobe,
        // so the most derived name is declared last.
        declareClass(QStringLiteral("w_probe"));
        journal() << QStringLiteral("create");
        // kfx_preopen and kfx_postopen need no entry here: w_base registers them through pointers
        // to virtual members, and a call through such a pointer reaches the overrides below.
        event(QStringLiteral("open"), &w_probe::open);
        event(QStringLiteral("kfx_ok"), &w_probe::kfx_ok);
        event(QStringLiteral("kfx_cancel"), &w_probe::kfx_cancel);
        // Makes this the button that Esc presses in EscPressesTheCancelButton.
        cb_cancel.setCancel(true);
        for (host::u_ownbtn *b : {&cb_ok, &cb_cancel, &cb_help})
            addControl(*b);
    }
    void kfx_preopen() override
    {
        host::w_base::kfx_preopen();
        journal() << QStringLiteral("kfx_preopen ") + parameter();
    }
    void kfx_postopen() override
    {
        host::w_base::kfx_postopen();
        journal() << QStringLiteral("kfx_postopen ") + parameter();
    }
    void open() { journal() << QStringLiteral("open ") + parameter(); }
    void kfx_ok() { journal() << QStringLiteral("kfx_ok"); }
    void kfx_cancel() { journal() << QStringLiteral("kfx_cancel"); }

    // Joins Message's text and number with a slash: "T0001" gives "T0001/0" and the number 7 gives
    // "/7". It reads Message at the moment of the call, so an entry shows what the event itself
    // could see.
    static QString parameter()
    {
        const rt::Message &m = rt::message();
        return m.StringParm + QLatin1Char('/') + QString::number(m.DoubleParm);
    }
};

// Being a Main window, it stays open after openWindow() returns, so a test can go on working with
// it. A w_probe of type Response holds that call until it is closed.
class w_sheetprobe : public w_probe
{
public:
    w_sheetprobe()
        : w_probe(rt::WindowType::Main)
    {
        declareClass(QStringLiteral("w_sheetprobe"));
    }
};

// Constructing these objects makes the names known to rt::openWindow(), which finds a class by its
// string.
const rt::WindowClass<w_probe> probeClass(QStringLiteral("w_probe"));
const rt::WindowClass<w_sheetprobe> sheetProbeClass(QStringLiteral("w_sheetprobe"));

void settle()
{
    QCoreApplication::processEvents();
    // The second round gives a turn to work that was queued while the first one ran.
    QCoreApplication::processEvents();
}

class WindowsTest : public ::testing::Test
{
protected:
    void SetUp() override { journal().clear(); }
    void TearDown() override
    {
        // Callbacks go first, so one left over from a test that stopped early can't act on a
        // window of the next test.
        rt::testing::clearWhenOpened();
        for (rt::Window *w : rt::openWindows())
            w->close();
        settle();
    }
};

TEST_F(WindowsTest, OpeningRaisesPreopenWithTheParameterAndPostopenOnceShown)
{
    // Set before the open, because openWindow() doesn't return for a Response window until
    // something closes it; here the callback does.
    rt::testing::whenOpened(QStringLiteral("w_probe"), [](rt::Window &w) {
        journal() << QStringLiteral("shown");
        w.closeWithReturn(QStringLiteral("done"));
    });
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_probe"), rt::OpenParm(QStringLiteral("T0001"))), 1);
    EXPECT_EQ(journal(), (QStringList{"create", "kfx_preopen T0001/0", "open T0001/0", "kfx_postopen T0001/0",
                                      "shown"}));
    // Message now carries the closing value in place of the opener's "T0001".
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("done"));

    // A number reaches kfx_preopen with the text cleared.
    journal().clear();
    rt::testing::whenOpened(QStringLiteral("w_probe"), [](rt::Window &w) { w.close(); });
    rt::openWindow(QStringLiteral("w_probe"), rt::OpenParm(7));
    // Entry 0 is "create", so entry 1 is the preopen. value() gives an empty string for a missing
    // entry, so a short journal fails the comparison and doesn't crash.
    EXPECT_EQ(journal().value(1), QStringLiteral("kfx_preopen /7"));
}

TEST_F(WindowsTest, PostopenWaitsUntilTheOpenCallHasReturned)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_sheetprobe")), 1);
    // Compared before settle(), while the posted kfx_postopen is still waiting in the queue.
    EXPECT_EQ(journal(), (QStringList{"create", "kfx_preopen /0", "open /0"}));
    settle();
    EXPECT_EQ(journal().last(), QStringLiteral("kfx_postopen /0"));
}

TEST_F(WindowsTest, ButtonsRouteToTheWindowOnlyWithoutAScriptOfTheirOwn)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_sheetprobe")), 1);
    // The cast is unchecked and relies on the name being registered for exactly this class.
    auto *w = static_cast<w_sheetprobe *>(rt::findWindow(QStringLiteral("w_sheetprobe")));
    // Lets the posted kfx_postopen arrive before the journal is cleared; otherwise it would turn
    // up among the button entries.
    settle();
    journal().clear();

    rt::testing::click(w->cb_ok);
    rt::testing::click(w->cb_cancel);
    rt::testing::click(w->cb_help);
    // Three presses leave two entries, since the window declares no event for the help button. No
    // settle() comes before this check, so a routed event that was merely posted would fail it.
    EXPECT_EQ(journal(), (QStringList{"kfx_ok", "kfx_cancel"})) << "raised by the press itself";
    settle();
    EXPECT_TRUE(w->isOpen()) << "the button itself never closes the window";

    // A window's own script replaces the routing; extending the button's
    // click still counts as a script of its own.
    journal().clear();
    w->cb_ok.setScript(QStringLiteral("clicked"), [](const rt::ValueList &) {
        journal() << QStringLiteral("own ok");
        return rt::Value();
    });
    w->cb_cancel.extendScript(QStringLiteral("clicked"), [](const rt::ValueList &) {
        journal() << QStringLiteral("own cancel");
        return rt::Value();
    });
    rt::testing::click(w->cb_ok);
    rt::testing::click(w->cb_cancel);
    settle();
    EXPECT_EQ(journal(), (QStringList{"own ok", "own cancel"}));
}

TEST_F(WindowsTest, EscPressesTheCancelButton)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_sheetprobe")), 1);
    auto *w = static_cast<w_sheetprobe *>(rt::findWindow(QStringLiteral("w_sheetprobe")));
    settle();
    journal().clear();
    rt::testing::pressKey(*w, Qt::Key_Escape);
    settle();
    EXPECT_EQ(journal(), QStringList{"kfx_cancel"});

    journal().clear();
    // With its button disabled, Esc must leave no entry at all.
    w->cb_cancel.setEnabled(false);
    rt::testing::pressKey(*w, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(WindowsTest, ButtonKeysRaiseKeydown)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_sheetprobe")), 1);
    auto *w = static_cast<w_sheetprobe *>(rt::findWindow(QStringLiteral("w_sheetprobe")));
    QList<int> keys;
    // The script keeps a reference to the local list while the window stays open until TearDown(),
    // so keys may be pressed only within this test's body.
    w->cb_help.setScript(QStringLiteral("ue_keydown"), [&keys](const rt::ValueList &args) {
        keys << int(args.value(0).toLong());
        return rt::Value();
    });
    rt::testing::pressKey(w->cb_help, Qt::Key_F1);
    ASSERT_EQ(keys.size(), 1);
    // The script gets the runtime's key code: Qt::Key_F1 goes in and rt::KeyCode::F1 comes out.
    EXPECT_EQ(keys[0], int(rt::KeyCode::F1));
}

TEST(OwnButton, TagGivesIconAndTooltip)
{
    struct Case
    {
        QString tag;
        bool icon;
        QString tooltip;
    };
    // The first & splits the tag into picture and tooltip, and either side may be empty. A later &
    // belongs to the tooltip, as in "查找&替换".
    const Case cases[] = {
        {QStringLiteral("pic\\ico\\save.ico&保存信息"), true, QStringLiteral("保存信息")},
        {QStringLiteral("&按日期检索"), false, QStringLiteral("按日期检索")},
        {QStringLiteral("exit.ico&"), true, QString()},
        {QStringLiteral("pic\\ico\\find.ico&查找&替换"), true, QStringLiteral("查找&替换")},
        {QString(), false, QString()},
    };
    for (const Case &c : cases) {
        host::u_ownbtn button;
        button.setTag(c.tag);
        auto *push = qobject_cast<QPushButton *>(button.widget());
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(!push->icon().isNull(), c.icon) << c.tag.toStdString();
        EXPECT_EQ(button.tooltip(), c.tooltip) << c.tag.toStdString();
        // Reading the tag must not lose any of it: the whole text, & included, comes back.
        EXPECT_EQ(button.tag(), c.tag);
    }
}

// Two grids, the second hidden as a print grid is.
class w_grids : public host::w_base
{
public:
    host::u_qbv_dw dw_1;
    host::u_qbv_dw dw_report;
    w_grids()
    {
        declareClass(QStringLiteral("w_grids"));
        dw_1.setGeometry(0, 0, 1000, 600);
        dw_report.setVisible(false);
        addControl(dw_1);
        addControl(dw_report);
    }
};
const rt::WindowClass<w_grids> gridsClass(QStringLiteral("w_grids"));

TEST_F(WindowsTest, ActiveGridIsTheOneThatLastGotTheFocus)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_grids")), 1);
    auto *w = static_cast<w_grids *>(rt::findWindow(QStringLiteral("w_grids")));
    // Opening the window gives no grid the focus, so the active grid starts out null.
    EXPECT_EQ(w->idw_active(), nullptr);

    w->dw_report.setFocus();
    EXPECT_EQ(w->idw_active(), &w->dw_report) << "a hidden grid becomes active at once";
    w->dw_1.setFocus();
    EXPECT_EQ(w->idw_active(), &w->dw_1);

    // The user's focus reaches the grid's inner table, not the control's widget.
    w->dw_report.setFocus();
    // Falls back to the focus proxy or the widget itself if no child accepts the focus. The hidden
    // grid was made active just before, so the final check can pass only if the event switches the
    // grid.
    QWidget *inner = w->dw_1.widget()->focusProxy() ? w->dw_1.widget()->focusProxy() : w->dw_1.widget();
    for (QWidget *child : w->dw_1.widget()->findChildren<QWidget *>()) {
        if (child->focusPolicy() != Qt::NoFocus) {
            inner = child;
            break;
        }
    }
    QFocusEvent focusIn(QEvent::FocusIn, Qt::MouseFocusReason);
    // Sent straight to the widget, so the result doesn't depend on the desktop letting the window
    // take the focus.
    QCoreApplication::sendEvent(inner, &focusIn);
    EXPECT_EQ(w->idw_active(), &w->dw_1);
}

TEST_F(WindowsTest, MicrohelpWritesTheFrameStatusLine)
{
    // Constructed but not opened, and with no frame open either, so the search for a frame finds
    // nothing and the answer is -1.
    host::w_base loose;
    EXPECT_EQ(loose.wf_setmicrohelp(QStringLiteral("无框架")), -1);

    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_grids")), 1);
    auto *sheet = static_cast<host::w_base *>(frame->sheet(QStringLiteral("w_grids")));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->wf_setmicrohelp(QStringLiteral("检索无记录！")), 1);
    // The sheet wrote the text and the frame reads it back, which shows that both reach the same
    // status line.
    EXPECT_EQ(frame->microHelp(), QStringLiteral("检索无记录！"));
}

TEST_F(WindowsTest, CentringPlacesASheetInTheSheetAreaAndOthersOnTheScreen)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);
    frame->widget()->resize(1200, 900);
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_grids")), 1);
    auto *sheet = static_cast<host::w_base *>(frame->sheet(QStringLiteral("w_grids")));
    sheet->resize(800, 400);
    sheet->wf_setcenter2();
    const rt::Units units = rt::Units::forScreen();
    const QWidget *area = frame->mdiArea();
    // A sheet's position counts from the sheet area, so no screen origin is added: an area 3000
    // units wide puts an 800 unit sheet at (3000 - 800) / 2 = 1100. The tolerance of 1 allows for
    // rounding.
    EXPECT_NEAR(sheet->x(), (units.pixelsToX(area->width()) - 800) / 2, 1);
    EXPECT_NEAR(sheet->y(), (units.pixelsToY(area->height()) - 400) / 2, 1);

    host::w_base loose;
    loose.resize(800, 400);
    // Centring needs only the window's size and the primary screen, so an unopened window will do.
    loose.wf_setcenter();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_NEAR(loose.x(), (units.pixelsToX(screen.width()) - 800) / 2, 1);
    EXPECT_NEAR(loose.y(), (units.pixelsToY(screen.height()) - 400) / 2, 1);
}

TEST_F(WindowsTest, FrameKeepsOneSheetPerClass)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    host::w_main *frame = host::w_main::current();
    ASSERT_NE(frame, nullptr);

    ASSERT_EQ(frame->openSheet(QStringLiteral("w_sheetprobe"), rt::OpenParm(QStringLiteral("A")), 3), 1);
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_grids"), {}, 3), 1);
    journal().clear();
    // The class name matches in any case, and the parameter "B" raises no event because the sheet
    // is already open.
    ASSERT_EQ(frame->openSheet(QStringLiteral("W_SHEETPROBE"), rt::OpenParm(QStringLiteral("B")), 3), 1);
    EXPECT_TRUE(journal().isEmpty()) << "the open sheet comes forward without a new open";
    EXPECT_EQ(frame->sheets().size(), 2);

    EXPECT_EQ(frame->openSheet(QStringLiteral("w_nosuchwindow")), -1);
    // A failed open must leave the existing sheets alone.
    EXPECT_EQ(frame->sheets().size(), 2);

    // No settle() follows, so a sheet that has just been closed must at once stop counting as the
    // open one for its class.
    frame->sheet(QStringLiteral("w_sheetprobe"))->close();
    ASSERT_EQ(frame->openSheet(QStringLiteral("w_sheetprobe"), rt::OpenParm(QStringLiteral("C"))), 1);
    EXPECT_TRUE(journal().contains(QStringLiteral("open C/0")));
}

} // namespace
