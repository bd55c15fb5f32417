/*
 * Tests the edit menu at two levels. The first tests use plain windows with recorded events and
 * check only where a command is sent. The later ones open w_editprobe, a host::w_base window with
 * real fields, and check what the commands do to text, selection and clipboard; the clipboard is
 * the one of FakeServices. There the kfx_ events come from the window's base class, since
 * w_editprobe declares none itself, and they act on the focused field.
 */
#include "zivuz/menus/m_edit.h"
#include "zivuz/menus/menus_testing.h"

#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/controls/commandbutton.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/fakeservices.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// Creates the menu by name and passes ownership on as its real type; the unchecked cast relies on
// the name being registered for m_edit.
std::unique_ptr<zivuz::m_edit> createEditMenu()
{
    std::unique_ptr<rt::Menu> menu = rt::MenuRegistry::instance().create("m_edit");
    EXPECT_NE(menu, nullptr);
    return std::unique_ptr<zivuz::m_edit>(static_cast<zivuz::m_edit *>(menu.release()));
}

TEST(EditFieldMenu, ItemsTriggerTheirEventOnTheWindowThatOwnsTheMenu)
{
    rt::Window window;
    rt::SingleLineEdit sle_1;
    QStringList windowLog, fieldLog;
    zivuz::testing::recordEvents(window, windowLog, {"kfx_cut", "kfx_copy", "kfx_paste", "kfx_selectall"});
    // The field records the same four events as the window, so a command sent to the wrong one
    // would show in fieldLog.
    zivuz::testing::recordEvents(sle_1, fieldLog, {"kfx_cut", "kfx_copy", "kfx_paste", "kfx_selectall"});

    auto m = createEditMenu();
    EXPECT_EQ(m->className(), "m_edit");
    EXPECT_EQ(m->items(), QList<rt::Menu *>({&m->m_edititem}));
    EXPECT_EQ(m->m_edititem.text(), "编辑(&E)");
    EXPECT_TRUE(m->m_edititem.microHelp().isEmpty());
    // The events reach the window whether or not a field was recorded.
    window.adoptMenu(*m);
    zivuz::testing::expectItems(m->m_edititem, {
        {&m->m_cut, "剪切(&T)", "移动当前选定的项目到剪切板。", true, false, {"kfx_cut()"}},
        {&m->m_copy, "复制(&C)", "复制当前选定的项目到剪切板。", true, false, {"kfx_copy()"}},
        {&m->m_paste, "粘贴(&P)", "将剪切或复制的项目插入到所选位置。", true, false, {"kfx_paste()"}},
        {&m->m_selectall, "全选(&l)", "选定全部项目或信息。", true, false, {"kfx_selectall()"}},
    }, windowLog);
    // Recording a field must not redirect the commands: the paste below still goes to the window.
    EXPECT_EQ(m->of_setparent(&sle_1), 1);
    windowLog.clear();
    rt::testing::choose(m->m_paste);
    EXPECT_EQ(windowLog, QStringList({"kfx_paste()"}));
    EXPECT_TRUE(fieldLog.isEmpty());
}

TEST(EditFieldMenu, SetParentRefusesNullAndKeepsTheFieldGivenBefore)
{
    rt::SingleLineEdit sle_1;
    auto m = createEditMenu();
    // Calls the setter by name with the control as a QObject value, so its registration as an
    // event is tested along with its answer.
    const auto set = [&m](rt::Control *c) {
        return m->triggerEvent("of_setparent", {rt::Value(static_cast<QObject *>(c))}).toLong();
    };
    EXPECT_EQ(set(nullptr), -1);
    EXPECT_EQ(m->control(), nullptr);
    EXPECT_EQ(set(&sle_1), 1);
    EXPECT_EQ(set(nullptr), -1);
    EXPECT_EQ(m->control(), &sle_1);
}

TEST(EditFieldMenu, AWindowWithoutTheEventIgnoresItSilently)
{
    rt::testing::FakeServices fakes;
    rt::Window window;
    QStringList log;
    zivuz::testing::recordEvents(window, log, {"kfx_copy"});
    auto m = createEditMenu();
    // Not adopted yet, so this choice leaves no entry: the log ends up with one copy, from the
    // second attempt.
    rt::testing::choose(m->m_copy);   // no window yet
    window.adoptMenu(*m);
    rt::testing::choose(m->m_copy);
    // The window records only kfx_copy, so this event finds no handler and must raise no message.
    rt::testing::choose(m->m_paste);
    EXPECT_EQ(log, QStringList({"kfx_copy()"}));
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());
}

} // namespace

namespace {

// A window of the system with one field of each kind the edit menu serves.
class w_editprobe : public host::w_base
{
public:
    // The first three share one class and differ only in the settings made in the constructor:
    // plain, password and display-only.
    host::u_qbv_sle sle_1;
    host::u_qbv_sle sle_password;
    host::u_qbv_sle sle_shown;
    host::u_qbv_mle mle_1;
    rt::EditMask em_1;
    // Not an edit field; it takes the focus in the test where the commands must find nothing to
    // work on.
    rt::CommandButton cb_ok;

    w_editprobe()
    {
        declareClass(QStringLiteral("w_editprobe"));
        sle_password.setPassword(true);
        sle_shown.setDisplayOnly(true);
        // Takes digits only, which lets a test paste text that the mask has to refuse.
        em_1.setMask(rt::MaskDataType::Numeric, QStringLiteral("###0"));
        for (rt::Control *c : std::initializer_list<rt::Control *>{&sle_1, &sle_password, &sle_shown, &mle_1,
                                                                     &em_1, &cb_ok})
            addControl(*c);
    }
};
// Needed for SetUp, which opens and finds the window by this name.
const rt::WindowClass<w_editprobe> editProbeClass(QStringLiteral("w_editprobe"));

// The edit menu of a field on an open w_editprobe, as the field pops it up.
class EditCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_editprobe")), 1);
        w = static_cast<w_editprobe *>(rt::findWindow(QStringLiteral("w_editprobe")));
        ASSERT_NE(w, nullptr);
        menu = createEditMenu();
        // The commands go to the menu's parent window, so without this they would reach nothing.
        w->adoptMenu(*menu);
    }
    void TearDown() override
    {
        // The fixture owns the menu, so it is destroyed while the window that adopted it still
        // exists.
        menu.reset();
        for (rt::Window *open : rt::openWindows())
            open->close();
        // Delivers what closing has posted while the log and the fake services are still alive.
        QCoreApplication::processEvents();
    }

    // Focuses the field, selects from start (counted from 1) and chooses the item.
    void chooseOn(rt::Control &field, int start, int length, rt::Menu &item)
    {
        // The focus decides which field the window's command works on; recording the field in the
        // menu does not.
        ASSERT_EQ(field.setFocus(), 1);
        auto *line = qobject_cast<QLineEdit *>(field.widget());
        // Only a QLineEdit gets the selection, which Qt counts from 0: start 1 and length 2 select
        // the first two characters. For other fields start and length are ignored and their own
        // selection stays.
        if (line)
            line->setSelection(start - 1, length);
        menu->of_setparent(&field);
        rt::testing::choose(item);
    }

    rt::testing::FakeServices fakes;
    QStringList log;   // outlives the window, whose closing may still raise events
    w_editprobe *w = nullptr;
    std::unique_ptr<zivuz::m_edit> menu;
};

TEST_F(EditCommands, SingleLineEditCutsCopiesPastesAndSelectsThroughTheClipboard)
{
    struct Case
    {
        const char *name;
        // A pointer to member, because the table names an item while the menu itself belongs to
        // the fixture.
        rt::Menu zivuz::m_edit::*item;
        QString clipboardBefore;
        QString textAfter;
        QString clipboardAfter;
    };
    // The text is always 急诊科室 with 急诊 selected. Copy leaves it whole, cut leaves 科室, and pasting
    // 内科 over the selection gives 内科科室.
    const Case cases[] = {
        {"copy", &zivuz::m_edit::m_copy, "旧", "急诊科室", "急诊"},
        {"cut", &zivuz::m_edit::m_cut, "旧", "科室", "急诊"},
        {"paste replaces the selection", &zivuz::m_edit::m_paste, "内科", "内科科室", "内科"},
        {"paste of nothing keeps the selection", &zivuz::m_edit::m_paste, "", "急诊科室", ""},
    };
    for (const Case &c : cases) {
        // Set anew for each case, as cut and paste change the field and the clipboard.
        w->sle_1.setText(QStringLiteral("急诊科室"));
        fakes.clipboard.setText(c.clipboardBefore);
        chooseOn(w->sle_1, 1, 2, (*menu).*c.item);
        EXPECT_EQ(w->sle_1.text(), c.textAfter) << c.name;
        EXPECT_EQ(fakes.clipboard.text(), c.clipboardAfter) << c.name;
    }
    // Starts with just the second character selected, so the result shows that the selection grew
    // to the whole text.
    chooseOn(w->sle_1, 2, 1, menu->m_selectall);
    EXPECT_EQ(w->sle_1.selectedText(), QStringLiteral("急诊科室"));
}

TEST_F(EditCommands, TheFieldTakesAChangeAsTheUsersTyping)
{
    zivuz::testing::recordEvents(w->sle_1, log, {"editchanged", "modified"});
    w->sle_1.setText(QStringLiteral("急诊"));
    fakes.clipboard.setText(QStringLiteral("科"));
    // Length 0 selects nothing and puts the cursor behind the second character, so the paste adds
    // to the end.
    chooseOn(w->sle_1, 3, 0, menu->m_paste);
    EXPECT_EQ(w->sle_1.text(), QStringLiteral("急诊科"));
    // The paste raises editchanged once, as typing would, but not yet modified: the change is
    // still to be accepted.
    EXPECT_EQ(log, QStringList({"editchanged()"}));
    // Return accepts the text, and only now does modified follow.
    rt::testing::pressKey(w->sle_1, Qt::Key_Return);
    EXPECT_EQ(log, QStringList({"editchanged()", "modified()"}));
}

TEST_F(EditCommands, MultiLineEditKeepsItsLineBreaks)
{
    w->mle_1.setText(QStringLiteral("胸痛\n气促"));
    // The zeros have no effect here, as chooseOn sets a selection only in single-line fields.
    chooseOn(w->mle_1, 0, 0, menu->m_selectall);
    EXPECT_EQ(w->mle_1.selectedText(), QStringLiteral("胸痛\n气促"));
    // Works on the selection that select all has just left, so the order of these steps matters.
    chooseOn(w->mle_1, 0, 0, menu->m_cut);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("胸痛\n气促"));
    EXPECT_EQ(w->mle_1.text(), QString());
    chooseOn(w->mle_1, 0, 0, menu->m_paste);
    // The second paste goes in behind the first, without a line break between them; the breaks
    // inside the text are kept.
    chooseOn(w->mle_1, 0, 0, menu->m_paste);
    EXPECT_EQ(w->mle_1.text(), QStringLiteral("胸痛\n气促胸痛\n气促"));
}

TEST_F(EditCommands, EditMaskTakesOnlyWhatItsMaskAllows)
{
    w->em_1.setText(QStringLiteral("120"));
    fakes.clipboard.setText(QStringLiteral("abc"));
    // All three digits are selected, yet a refused paste must not delete them either.
    chooseOn(w->em_1, 1, 3, menu->m_paste);
    EXPECT_EQ(w->em_1.text(), QStringLiteral("120"));
    fakes.clipboard.setText(QStringLiteral("85"));
    // The digits 85 fit the mask and replace all of 120.
    chooseOn(w->em_1, 1, 3, menu->m_paste);
    EXPECT_EQ(w->em_1.text(), QStringLiteral("85"));
    chooseOn(w->em_1, 1, 1, menu->m_copy);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("8"));
}

TEST_F(EditCommands, PasswordsDisplayOnlyFieldsAndOtherControlsAreLeftAlone)
{
    w->sle_password.setText(QStringLiteral("s3cret"));
    w->sle_shown.setText(QStringLiteral("只读"));
    fakes.clipboard.setText(QStringLiteral("剪贴板"));
    // The clipboard is compared only after the four refused commands, so its starting text must
    // survive copy and cut here as well as the cut below.
    chooseOn(w->sle_password, 1, 6, menu->m_copy);
    chooseOn(w->sle_password, 1, 6, menu->m_cut);
    EXPECT_EQ(w->sle_password.text(), QStringLiteral("s3cret"));
    chooseOn(w->sle_shown, 1, 2, menu->m_cut);
    chooseOn(w->sle_shown, 1, 2, menu->m_paste);
    EXPECT_EQ(w->sle_shown.text(), QStringLiteral("只读"));
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("剪贴板"));
    // Copying changes nothing in the field, so it works where cut and paste were refused.
    chooseOn(w->sle_shown, 1, 1, menu->m_copy);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("只")) << "a display-only field may still be copied";

    // With a button focused the commands find no field and touch nothing.
    w->sle_1.setText(QStringLiteral("急诊"));
    ASSERT_EQ(w->cb_ok.setFocus(), 1);
    // Copy is left out here because it is triggered on the window directly below, where its answer
    // can be read.
    for (rt::Menu *item : {&menu->m_cut, &menu->m_paste, &menu->m_selectall})
        rt::testing::choose(*item);
    EXPECT_EQ(w->sle_1.text(), QStringLiteral("急诊"));
    // The window answers -1 when the focused control is not a field it can copy from.
    EXPECT_EQ(w->triggerEvent(QStringLiteral("kfx_copy")).toLong(), -1);
}

} // namespace
