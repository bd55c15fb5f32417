/*
 * Drives a grid control through its named events and checks three things: the number each event
 * answers, what reaches the shared message object, and what the fake services record. The fixture
 * opens a registered host window, gives its grid a one-column definition and closes the window
 * again after the test. Probe dialogs registered under the dialogs' names note their opening in
 * one shared record, and a handler set beforehand closes them with an answer. The last test needs
 * no window and checks the message box function against a table of requests.
 */
#include "platform/datawindow/loader.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/functions/msg.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/keys.h"
#include "platform/runtime/message.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// What the last probe dialog saw as it opened. An empty dialog name and a null parm mean that none
// has opened since the record was reset.
struct Seen
{
    QString dialog;
    // Compared by address only, to tell that the dialog was opened on the grid itself; not owned
    // here.
    rt::PowerObject *parm = nullptr;
};
// One record for every instantiation of the probe template, so a test must reset it before the
// step it wants to observe.
Seen &seen()
{
    static Seen s;
    return s;
}

// Stands in for a framework dialog: notes what it was opened on and answers
// its own name when the test closes it.
template <const char *Name>
class w_dialogprobe : public host::w_base
{
public:
    w_dialogprobe()
        : host::w_base(rt::WindowType::Response)
    {
        declareClass(QString::fromLatin1(Name));
    }
    // The parameter is read while the dialog opens, because the same message object later carries
    // the dialog's answer back to the opener.
    void kfx_preopen() override { seen() = {className(), rt::message().PowerObjectParm.object()}; }
};

// Named arrays rather than literals: a template argument of type const char * must point to an
// object with static storage, and a string literal is not allowed there.
constexpr char kFilter[] = "w_filter";
constexpr char kSort[] = "w_sort";
constexpr char kFind[] = "w_find";
constexpr char kReplace[] = "w_replace";
constexpr char kZoom[] = "w_zoom";
// Constructing these objects at start-up registers each probe under its name, before a test runs.
const rt::WindowClass<w_dialogprobe<kFilter>> filterClass(kFilter);
const rt::WindowClass<w_dialogprobe<kSort>> sortClass(kSort);
const rt::WindowClass<w_dialogprobe<kFind>> findClass(kFind);
const rt::WindowClass<w_dialogprobe<kReplace>> replaceClass(kReplace);
const rt::WindowClass<w_dialogprobe<kZoom>> zoomClass(kZoom);
// w_pageset is left unregistered on purpose.

class w_gridhost : public host::w_base
{
public:
    host::u_qbv_dw dw_1;
    w_gridhost()
    {
        declareClass(QStringLiteral("w_gridhost"));
        dw_1.setGeometry(0, 0, 1200, 600);
        addControl(dw_1);
    }
};
// The fixture opens the window by this name, so the registration must carry the same text.
const rt::WindowClass<w_gridhost> gridHostClass(QStringLiteral("w_gridhost"));

// The smallest definition the tests need: one char column, which they read and write by the name
// value.
const char *kLines = R"yaml(name: d_lines
columns:
  - {name: value, dbname: value, type: char(20), x: 10, width: 300}
bands:
  header: {height: 80}
  detail: {height: 72}
objects:
  - {type: text, name: value_t, band: header, x: 10, y: 4, width: 300, height: 72, text: 值}
)yaml";

class GridTest : public ::testing::Test
{
protected:
    // Built with the fixture, so the fakes stand in before SetUp opens the window and remain until
    // TearDown has closed it.
    rt::testing::FakeServices fakes;
    w_gridhost *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_gridhost")), 1);
        // The cast holds because w_gridhost is the class registered under this name.
        window = static_cast<w_gridhost *>(rt::findWindow(QStringLiteral("w_gridhost")));
        ASSERT_NE(window, nullptr);
        QString error;
        auto d = dw::parseDefinition(kLines, QStringLiteral("d_lines.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        window->dw_1.setDefinition(*d);
    }
    void TearDown() override
    {
        // Drops the handlers a test has set, so that none fires on a dialog of the next test; the
        // events the close has posted are then run before the fixture goes.
        rt::testing::clearWhenOpened();
        window->close();
        QCoreApplication::processEvents();
    }
};

// Each event must answer 1, open its own dialog with the grid as parameter, and leave the text the
// dialog closed with in StringParm.
TEST_F(GridTest, DialogEventsOpenTheDialogOnTheGridAndLeaveItsAnswer)
{
    struct Case
    {
        const char *event;
        const char *dialog;
        rt::ValueList args;
    };
    const Case cases[] = {
        {"kfx_filterdlg", kFilter, {}},
        {"kfx_sortdlg", kSort, {}},
        {"kfx_finddlg", kFind, {}},
        {"kfx_replacedlg", kReplace, {}},
        {"kfx_zoom", kZoom, {rt::Value(QStringLiteral("zoom"))}},
    };
    for (const Case &c : cases) {
        seen() = {};
        // The answer differs per case, so a text left over from the case before cannot pass for
        // this one.
        const QString answer = QStringLiteral("answer of ") + QLatin1String(c.dialog);
        // Must be set before the event is triggered: the answer is expected to be there as soon as
        // triggerEvent returns.
        rt::testing::whenOpened(QLatin1String(c.dialog),
                                [answer](rt::Window &w) { w.closeWithReturn(answer); });
        const rt::Value result = window->dw_1.triggerEvent(QLatin1String(c.event), c.args);
        EXPECT_EQ(result.toLong(), 1) << c.event;
        EXPECT_EQ(seen().dialog, QLatin1String(c.dialog)) << c.event;
        EXPECT_EQ(seen().parm, &window->dw_1) << c.event;
        EXPECT_EQ(rt::message().StringParm, answer) << c.event;
    }
}

TEST_F(GridTest, ADialogThatIsNotThereIsNotOpenedAndLeavesNoStaleAnswer)
{
    // Both fields are filled first, so that finding them empty and 0 afterwards proves the event
    // cleared them even though it answers -1.
    rt::message().StringParm = QStringLiteral("an earlier answer");
    rt::message().DoubleParm = 3;
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_pagesetup")).toLong(), -1);
    EXPECT_TRUE(rt::message().StringParm.isEmpty());
    EXPECT_EQ(rt::message().DoubleParm, 0);

    seen() = {};
    // With "100" instead of "zoom" the event still answers 1, but the record stays as it was
    // reset.
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_zoom"), {rt::Value(QStringLiteral("100"))}).toLong(), 1);
    EXPECT_TRUE(seen().dialog.isEmpty()) << "only the zoom request opens the zoom dialog";
}

// Rows count from 1 and kfx_addrow answers the new row's number: 1, then 2. On an empty grid
// kfx_deleterow answers -1.
TEST_F(GridTest, AddRowMakesTheNewRowCurrentAndDeleteRowTakesTheCurrentOne)
{
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_deleterow")).toLong(), -1) << "no row to delete";
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_addrow")).toLong(), 1);
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_addrow")).toLong(), 2);
    EXPECT_EQ(window->dw_1.getRow(), 2);
    // Marks row 1, so that the text found after the deletion shows that row 2, the current one,
    // was taken.
    window->dw_1.setItem(1, QStringLiteral("value"), rt::Value(QStringLiteral("first")));
    window->dw_1.setRow(2);
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_deleterow")).toLong(), 1);
    ASSERT_EQ(window->dw_1.rowCount(), 1);
    EXPECT_EQ(window->dw_1.getItemString(1, QStringLiteral("value")), QStringLiteral("first"));
}

TEST_F(GridTest, SaveAsAsciiWritesTheChosenFileOrTellsWhyNot)
{
    QTemporaryDir dir;
    window->dw_1.setItem(window->dw_1.insertRow(0), QStringLiteral("value"), rt::Value(QStringLiteral("甲")));

    // A first value of 0 is a dialog left without a choice: the event answers 0 and no message is
    // shown, which the emptiness check further down covers too.
    fakes.fileDialog.saveAnswers = {{0, {}, {}}};
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_saveasascii")).toLong(), 0);

    const QString file = dir.filePath(QStringLiteral("lines.txt"));
    fakes.fileDialog.saveAnswers = {{1, file, QStringLiteral("lines.txt")}};
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_saveasascii")).toLong(), 1);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

    // The directory "missing" is never created, so the file cannot be written: the event answers
    // -1 and shows one stop-sign message.
    fakes.fileDialog.saveAnswers = {{1, dir.filePath(QStringLiteral("missing/lines.txt")), {}}};
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_saveasascii")).toLong(), -1);
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_EQ(fakes.messageBox.shown[0].icon, rt::MessageIcon::StopSign);
}

TEST_F(GridTest, PrintAndPrinterSetupGoThroughThePrinter)
{
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_printersetup")).toLong(), 1);
    EXPECT_EQ(fakes.printer.setupCount, 1);
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_print")).toLong(), 1);
    ASSERT_EQ(fakes.printer.printed.size(), 1);
    // The grid has no rows here, and the print still hands over one entry.
    EXPECT_EQ(fakes.printer.printed[0].second.size(), 1);

    fakes.printer.printAnswer = false;
    EXPECT_EQ(window->dw_1.triggerEvent(QStringLiteral("kfx_print")).toLong(), -1);
    // A count of exactly 1 also shows that the setup and the accepted print before it reported
    // nothing.
    EXPECT_EQ(fakes.messageBox.shown.size(), 1) << "a refused print is reported";
}

TEST_F(GridTest, KeysInTheGridRaiseKeydownOnce)
{
    window->dw_1.insertRow(0);
    QList<int> keys;
    // Gathers every key code the event passes, so a key raised twice would lengthen the list and
    // fail the comparison.
    window->dw_1.setScript(QStringLiteral("ue_keydown"), [&keys](const rt::ValueList &args) {
        keys << int(args.value(0).toLong());
        return rt::Value();
    });
    rt::testing::pressKey(window->dw_1, Qt::Key_Down);
    rt::testing::pressKey(window->dw_1, Qt::Key_Tab);
    EXPECT_EQ(keys, (QList<int>{int(rt::KeyCode::DownArrow), int(rt::KeyCode::Tab)}));

    // A key the inner table leaves goes on to the control's widget: still one.
    keys.clear();
    QWidget *table = window->dw_1.widget()->findChild<QTableView *>();
    ASSERT_NE(table, nullptr);
    // Qt reports a focus widget only within the active window, so the window is activated and its
    // events run before the table takes the focus.
    window->widget()->activateWindow();
    QCoreApplication::processEvents();
    table->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), table);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // Sent straight to the table, so the key takes Qt's own path: what the table ignores is passed
    // on to its parents.
    QApplication::sendEvent(table, &key);
    EXPECT_EQ(keys, QList<int>{int(rt::KeyCode::F1)});
}

// Icon, button set and default button are given as numbers and must reach the message box as the
// wanted values. An unknown style such as 9 falls back to Ok, and a default of 5 falls back to 1.
// In the row with style 2 the default is 1 but button 2 is pressed, so the answer must come from
// the press.
TEST(Msg, AnswersThePressedButtonOfTheStyleAsked)
{
    struct Case
    {
        int icon, style, defaultButton;
        rt::MessageIcon wantIcon;
        rt::MessageButtons wantButtons;
        int wantDefault;
        int pressed;
    };
    const Case cases[] = {
        {1, 1, 1, rt::MessageIcon::StopSign, rt::MessageButtons::Ok, 1, 1},
        {2, 1, 1, rt::MessageIcon::Information, rt::MessageButtons::Ok, 1, 1},
        {3, 3, 2, rt::MessageIcon::Question, rt::MessageButtons::YesNo, 2, 2},
        {4, 4, 3, rt::MessageIcon::Exclamation, rt::MessageButtons::YesNoCancel, 3, 3},
        {0, 2, 1, rt::MessageIcon::None, rt::MessageButtons::YesNo, 1, 2}, // the system's questions
        {1, 1, 5, rt::MessageIcon::StopSign, rt::MessageButtons::Ok, 1, 1}, // no fifth button
        {1, 9, 1, rt::MessageIcon::StopSign, rt::MessageButtons::Ok, 1, 1},
    };
    for (const Case &c : cases) {
        // Fresh fakes for each case, so the list of shown boxes starts empty and must hold exactly
        // one.
        rt::testing::FakeServices fakes;
        fakes.messageBox.answers = {c.pressed};
        EXPECT_EQ(host::msg(QStringLiteral("确认"), QStringLiteral("\r\n是否继续？"), c.icon, c.style, c.defaultButton),
                  c.pressed);
        ASSERT_EQ(fakes.messageBox.shown.size(), 1);
        const rt::MessageBoxRequest &r = fakes.messageBox.shown[0];
        EXPECT_EQ(r.title, QStringLiteral("确认"));
        EXPECT_EQ(r.text, QStringLiteral("\r\n是否继续？"));
        EXPECT_EQ(r.icon, c.wantIcon) << c.icon;
        EXPECT_EQ(r.buttons, c.wantButtons) << c.style;
        EXPECT_EQ(r.defaultButton, c.wantDefault) << c.defaultButton;
    }
}

} // namespace
