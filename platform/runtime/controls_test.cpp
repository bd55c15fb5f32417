/*
 * Drives the runtime's controls with synthetic keys, clicks and focus changes, then checks their
 * events, texts, stacking and rendered pixels. Three small window classes supply the controls
 * where focus, tab order or a laid out view matters; the other tests build a control on the stack
 * and use it without a window. Scripts attached to the controls append to a log or a local list,
 * so a test acts, then compares what was recorded and often its exact order. A test that opens a
 * window closes it and flushes deferred deletions before the next one opens the same class.
 */
#include "platform/runtime/controls/commandbutton.h"
#include "platform/runtime/controls/dropdownlistbox.h"
#include "platform/runtime/controls/editmask.h"
#include "platform/runtime/controls/groupbox.h"
#include "platform/runtime/controls/hyperlink.h"
#include "platform/runtime/controls/listbox.h"
#include "platform/runtime/controls/multilineedit.h"
#include "platform/runtime/controls/radiobutton.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/controls/statictext.h"
#include "platform/runtime/controls/treeview.h"
#include "platform/runtime/fontfaces.h"
#include "platform/runtime/units.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/accesskey.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QStringList>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A window with one control of each edit kind, each logging its events.
class w_fields : public rt::Window
{
public:
    rt::SingleLineEdit sle_name;
    rt::MultiLineEdit mle_note;
    rt::EditMask em_count;
    rt::DropDownListBox ddlb_kind;
    // Mostly a place to send the focus, so that another field loses it. It must stay ahead of
    // gb_sex in the list handed to addControl, because the stacking test needs a control added
    // before the box.
    rt::SingleLineEdit sle_next;
    rt::GroupBox gb_sex;
    rt::RadioButton rb_male;
    rt::RadioButton rb_female;
    rt::RadioButton rb_alone;
    rt::CommandButton cb_ok;
    rt::CommandButton cb_cancel;
    // One log shared by all the controls, so the order of entries from different controls can be
    // compared. Tests clear it just before the step they measure.
    QStringList log;

    w_fields()
    {
        declareClass("w_fields");
        em_count.setMask(rt::MaskDataType::Numeric, "###0");
        ddlb_kind.setAllowEdit(true);
        // The box spans x 10 to 410 and y 200 to 400. rb_male (x 20 to 120) and rb_female (x 200
        // to 300) lie inside it, rb_alone (from x 500) outside; the radio button test depends on
        // these positions.
        gb_sex.setGeometry(10, 200, 400, 200);
        rb_male.setGeometry(20, 240, 100, 60);
        rb_female.setGeometry(200, 240, 100, 60);
        rb_alone.setGeometry(500, 240, 100, 60);
        for (rt::Control *control : std::initializer_list<rt::Control *>{
                 &sle_name, &mle_note, &em_count, &ddlb_kind, &sle_next, &gb_sex, &rb_male,
                 &rb_female, &rb_alone}) {
            addControl(*control);
            for (const char *name : {"modified", "editchanged"}) {
                // The control is captured by pointer and its object name is read when the event
                // runs, which is why the names can be set after this loop. The event name points
                // to a string literal, so it outlives the loop as well.
                control->setScript(name, [this, control, name](const rt::ValueList &) {
                    log << control->objectName() + " " + name;
                    return rt::Value();
                });
            }
        }
        sle_name.setObjectName("sle_name");
        mle_note.setObjectName("mle_note");
        em_count.setObjectName("em_count");
        ddlb_kind.setObjectName("ddlb_kind");
        sle_next.setObjectName("sle_next");
        cb_ok.setText("确定(&O)");
        cb_ok.setGeometry(700, 20, 300, 100);
        cb_cancel.setText("取消(&C)");
        cb_cancel.setCancel(true);
        cb_cancel.setGeometry(700, 140, 300, 100);
        for (rt::CommandButton *button : {&cb_ok, &cb_cancel}) {
            addControl(*button);
            button->setScript("clicked", [this, button](const rt::ValueList &) {
                // Buttons log their text, not an object name, and the text keeps its "&": expected
                // entries read "确定(&O) clicked".
                log << button->text() + " clicked";
                return rt::Value();
            });
        }
    }
};

// openWindow() gets just a string, so this object has to tie the name to the type. It is built at
// namespace scope, before a test body runs, and its string must match the one passed to
// openWindow() and findWindow().
const rt::WindowClass<w_fields> fieldsClass("w_fields");

class ControlTest : public ::testing::Test
{
protected:
    // Valid from SetUp to TearDown. The fixture does not delete it; closing the window ends its
    // life.
    w_fields *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_fields"), 1);
        // The unchecked cast relies on the name having been registered for exactly this type.
        window = static_cast<w_fields *>(rt::findWindow("w_fields"));
        ASSERT_NE(window, nullptr);
        // Qt gives a widget the keyboard focus only in the active window, and the commit tests
        // depend on real focus changes.
        window->widget()->activateWindow();
    }
    void TearDown() override
    {
        window->close();
        // A deferred deletion waits for an event loop, and none runs between the end of a test and
        // the next SetUp. The null receiver flushes the pending deletions of all objects.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ControlTest, ModifiedFollowsOnlyAUserChangeOnceItIsCommitted)
{
    // Text set by code raises nothing, even when the focus then leaves.
    window->sle_name.setText("by code");
    window->mle_note.setText("by code");
    window->sle_name.setFocus();
    rt::testing::pressKey(window->sle_name, Qt::Key_Tab);
    EXPECT_TRUE(window->log.isEmpty()) << window->log.join(", ").toStdString();

    // One way to commit a field: the control to type into and the key that ends the edit. A new
    // kind of field or commit key needs just another row.
    struct Case
    {
        const char *how;
        rt::Control *control;
        Qt::Key commit;
    };
    const Case cases[] = {
        {"sle, Enter", &window->sle_name, Qt::Key_Return},
        {"sle, Tab", &window->sle_name, Qt::Key_Tab},
        {"mle, Tab", &window->mle_note, Qt::Key_Tab},
        {"edit mask, Tab", &window->em_count, Qt::Key_Tab},
        {"editable list, Enter", &window->ddlb_kind, Qt::Key_Return},
    };
    // The rows share one window, and sle_name appears twice, so its second row also shows that a
    // committed field can become modified again.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.how);
        window->log.clear();
        rt::testing::typeText(*c.control, "12");
        const QString name = c.control->objectName();
        // Two typed characters give two editchanged entries. Comparing the whole log also proves
        // that modified has not come before the commit.
        EXPECT_EQ(window->log, QStringList({name + " editchanged", name + " editchanged"}));
        rt::testing::pressKey(*c.control, c.commit);
        EXPECT_EQ(window->log.count(name + " modified"), 1);
        // Committing again without a new change raises nothing more.
        window->sle_next.setFocus();
        // The log was not cleared after the key, so a count still at 1 means the focus move added
        // nothing. This matters most for the Enter rows, where the key itself need not move the
        // focus.
        EXPECT_EQ(window->log.count(name + " modified"), 1);
    }
}

TEST_F(ControlTest, ModifiedOnLosingTheFocus)
{
    rt::testing::typeText(window->sle_name, "x");
    // The focus is moved by code, with no key pressed, so the loss of focus alone has to cause the
    // commit.
    window->sle_next.setFocus();
    EXPECT_EQ(window->log.count("sle_name modified"), 1);
}

// A button pressed while a field still holds a change commits that change
// first: clicked must see what was just typed, however the button is pressed.
TEST_F(ControlTest, APressedButtonCommitsTheFieldItLeavesBeforeItsClicked)
{
    using Press = std::function<void()>;
    // Three routes to the same button: the testing helper, Qt mouse events sent to the widget, and
    // the access key, where Key_O matches the "&O" in the caption.
    const std::pair<const char *, Press> presses[] = {
        {"click", [&] { rt::testing::click(window->cb_ok); }},
        {"mouse", [&] { QTest::mouseClick(window->cb_ok.widget(), Qt::LeftButton); }},
        {"access key", [&] { rt::testing::pressAccessKey(window->widget(), Qt::Key_O); }},
    };
    for (rt::Control *field : std::initializer_list<rt::Control *>{&window->sle_name, &window->mle_note,
                                                                  &window->em_count, &window->ddlb_kind}) {
        for (const auto &[how, press] : presses) {
            SCOPED_TRACE(field->objectName().toStdString() + ", " + how);
            // Typing comes before the clear, so its editchanged entry stays out of the comparison.
            // It also has to make the field modified anew for each route, since the previous press
            // committed it.
            rt::testing::typeText(*field, "7");
            window->log.clear();
            press();
            // The exact list checks the order as well as the content: one modified, then one
            // clicked, and nothing else.
            EXPECT_EQ(window->log, QStringList({field->objectName() + " modified", "确定(&O) clicked"}));
        }
    }
}

TEST_F(ControlTest, EscPressesTheCancelButtonAndLeavesTheFieldAsItIs)
{
    rt::testing::typeText(window->sle_name, "x");
    window->log.clear();
    rt::testing::pressKey(window->sle_name, Qt::Key_Escape);
    // The typed "x" is still pending here. A modified entry beside the click would mean that Esc
    // had committed it.
    EXPECT_EQ(window->log, QStringList({"取消(&C) clicked"}));
    EXPECT_TRUE(window->sle_name.widget()->hasFocus());
}

TEST_F(ControlTest, TextCaseAndLimitApplyToTyping)
{
    window->sle_name.setTextCase(rt::TextCase::Upper);
    window->sle_name.setLimit(4);
    rt::testing::typeText(window->sle_name, "abcdef");
    EXPECT_EQ(window->sle_name.text(), "ABCD");
    // Positions count from 1: two characters from position 2 of "ABCD" are "BC", and the call
    // answers the length 2.
    EXPECT_EQ(window->sle_name.selectText(2, 2), 2);
    EXPECT_EQ(window->sle_name.selectedText(), "BC");
}

TEST_F(ControlTest, NumericMaskTakesDigitsAndSpinsWithinTheRange)
{
    rt::testing::typeText(window->em_count, "1a2");
    EXPECT_EQ(window->em_count.text(), "12");
    window->em_count.setSpin(true);
    window->em_count.setIncrement(5);
    window->em_count.setMinMax(0, 20);
    // Drops the editchanged entries of the typed digits, so that the count below covers the two
    // spins alone.
    window->log.clear();
    rt::testing::pressKey(window->em_count, Qt::Key_Up);
    rt::testing::pressKey(window->em_count, Qt::Key_Up);
    // Adding 5 twice to 12 would give 22, past the upper bound, so the text has to stop at 20. The
    // second step still changes the text and therefore counts as an editchanged.
    EXPECT_EQ(window->em_count.text(), "20");
    EXPECT_EQ(window->log.count("em_count editchanged"), 2);
}

TEST(EditMaskTest, DateMaskReadsBackAsADate)
{
    rt::EditMask em;
    em.setMask(rt::MaskDataType::Date, "yyyy-mm-dd");
    // A day of 26 cannot be read as a month, so swapped fields could not pass unnoticed.
    em.setText("2026-12-26");
    EXPECT_EQ(em.date(), QDate(2026, 12, 26));
}

TEST_F(ControlTest, AGroupBoxLiesBehindTheControlsAddedBeforeIt)
{
    // sle_next was added before the box; put it inside the box's coloured area.
    window->gb_sex.setBackColor(0xC0C0C0);
    // This rectangle, x 250 to 350 and y 320 to 380, lies wholly within the box and clear of the
    // two radio buttons, so only the box could cover it.
    window->sle_next.setGeometry(250, 320, 100, 60);
    QWidget *area = window->sle_next.widget()->parentWidget();
    const QPoint inside = window->sle_next.widget()->geometry().center();
    // Both geometry() and childAt() use the parent's coordinates. childAt() answers the deepest
    // visible child at the point, which may be a part inside the edit control, hence the ancestor
    // test below.
    QWidget *top = area->childAt(inside);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top == window->sle_next.widget() || window->sle_next.widget()->isAncestorOf(top));
}

TEST_F(ControlTest, RadioButtonsFormOneChoicePerGroupBox)
{
    // The buttons are added to the window, not to the box, so their geometry is all that groups
    // them here. Checking the outside button first shows that clicks inside the box leave it
    // alone.
    window->rb_alone.setChecked(true);
    rt::testing::click(window->rb_male);
    rt::testing::click(window->rb_female);
    EXPECT_FALSE(window->rb_male.checked());
    EXPECT_TRUE(window->rb_female.checked());
    EXPECT_TRUE(window->rb_alone.checked()); // outside the box: a choice of its own
}

TEST(StaticTextTest, TextStartsAtTheTopOfItsBox)
{
    // A text centred in its box loses its first line when it is longer than
    // the box; the runtime's texts start at the top.
    rt::StaticText st_text;
    st_text.setText(QStringLiteral("对数据库提交的操作没有被成功执行"));
    st_text.widget()->resize(400, 120);
    // Fixed colours make the darkness threshold of 128 separate text from background whatever the
    // desktop's theme.
    st_text.widget()->setStyleSheet(QStringLiteral("background: white; color: black"));
    const QImage image = st_text.widget()->grab().toImage();
    // Tells whether a dark pixel lies in the rows from `from` up to, but not including, `to`. For
    // an image 120 rows high the checks below cover rows 0 to 39 and 60 to 119.
    auto inkInRows = [&image](int from, int to) {
        for (int y = from; y < to; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inkInRows(0, image.height() / 3));
    EXPECT_FALSE(inkInRows(image.height() / 2, image.height()));
}

// A caption's "&" marks its access key whether or not the label has a field
// to move to: "查找位置(&E)：" is as wide as "查找位置(E)：" and stays on one
// line in a box sized for it.
TEST(StaticTextTest, AnAccessKeyMarkTakesNoRoom)
{
    // Answers the rightmost dark column of the rendered text, or -1 when nothing was drawn. Both
    // captions get the same font and box, so a drawn "&" or a gap left for it would shift this
    // column.
    auto inkedColumns = [](const QString &text) {
        rt::StaticText st_text;
        st_text.setFont(QStringLiteral("宋体"), 9);
        st_text.setText(text);
        st_text.widget()->resize(400, 40);
        st_text.widget()->setStyleSheet(QStringLiteral("background: white; color: black"));
        const QImage image = st_text.widget()->grab().toImage();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    right = std::max(right, x);
        return right;
    };
    EXPECT_EQ(inkedColumns(QStringLiteral("查找位置(&E)：")), inkedColumns(QStringLiteral("查找位置(E)：")));
}

// The database-error dialog's sentence in its box (1234 x 144 units, 宋体 9
// points): the system's box holds its three lines whole.
TEST(StaticTextTest, EveryLineShowsWholeInABoxSizedForTheSystemsLines)
{
    rt::StaticText st_usermsg;
    st_usermsg.setFont(QStringLiteral("宋体"), 9);
    st_usermsg.setText(QStringLiteral("对数据库提交的操作没有被成功执行,发生 0 号错误，请查阅下面的错误信息，检查原因后重新执行。"));
    const rt::Units units = rt::Units::forScreen();
    // The box is given in the runtime's units while resize() takes pixels, so both sides are
    // converted for the screen in use.
    st_usermsg.widget()->resize(units.xToPixels(1234), units.yToPixels(144));
    st_usermsg.widget()->setStyleSheet(QStringLiteral("background: white; color: black"));
    const QImage image = st_usermsg.widget()->grab().toImage();
    auto inkInRow = [&image](int y) {
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        return false;
    };
    // Three lines one em apart: the short last one ("行。") alone below the
    // second, and whole above the bottom edge.
    const int em = QFontInfo(st_usermsg.widget()->font()).pixelSize();
    bool lastLine = false;
    // Starts two pixels below the second line's nominal end, row 26 for an em of 12, to leave room
    // for strokes reaching under it. The bottom row is left to the separate check after the loop.
    for (int y = 2 * em + 2; y < image.height() - 1; ++y) {
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = x;
        lastLine = lastLine || right >= 0;
        // An empty row keeps right at -1 and passes. A full line of text would reach past a
        // quarter of the width, while the two characters of the last line do not.
        EXPECT_LT(right, image.width() / 4) << "row " << y << " holds more than the last line";
    }
    EXPECT_TRUE(lastLine);
    EXPECT_FALSE(inkInRow(image.height() - 1)) << "the last line runs off the box";
}

// One mapping of the system's faces, for window controls and data windows.
TEST(FontFaces, TheSystemsFacesMapToMatchingFaces)
{
    const struct
    {
        const char *face;
        const char *installed;
        bool here; // one of the faces the setup installs
    } cases[] = {
        {"宋体", "Noto Serif CJK SC", true}, {"新宋体", "Noto Serif CJK SC", true}, {"", "Noto Serif CJK SC", true},
        {"黑体", "Noto Sans CJK SC", true},  {"楷体", "AR PL UKai CN", true},       {"楷体_GB2312", "AR PL UKai CN", true},
        {"Arial", "Arial", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.face);
        const QStringList families = rt::fontFamilies(QString::fromUtf8(c.face));
        // Fatal, because first() and last() need a list that is not empty.
        ASSERT_FALSE(families.isEmpty());
        EXPECT_EQ(families.first(), QString::fromUtf8(c.installed));
        EXPECT_EQ(families.last(), QStringLiteral("Noto Sans CJK SC")) << "Chinese text a face lacks";
        rt::StaticText label;
        label.setFont(QString::fromUtf8(c.face), 9, 700);
        EXPECT_EQ(label.widget()->font().families(), families);
        EXPECT_EQ(label.widget()->font().weight(), QFont::Bold);
        // families() above shows just what was asked for; QFontInfo shows what the system really
        // picked. That can be checked only for a face known to be installed, so the Arial row
        // skips it.
        if (c.here) {
            EXPECT_EQ(QFontInfo(label.widget()->font()).family(), QString::fromUtf8(c.installed)) << "installed";
        }
    }
}

TEST(ListControls, SortedAddFindAndSelect)
{
    rt::DropDownListBox list;
    list.setSorted(true);
    for (const char *text : {"王", "阿", "白"})
        list.addItem(text);
    // GBK order: 阿 (B0A2) before 白 (B0D7) before 王 (CDF5).
    EXPECT_EQ(list.itemText(1), "阿");
    EXPECT_EQ(list.itemText(2), "白");
    EXPECT_EQ(list.itemText(3), "王");
    EXPECT_EQ(list.findItem("白"), 2);
    // The search starts at item 3 and does not wrap round to the match at 2.
    EXPECT_EQ(list.findItem("白", 3), -1);
    EXPECT_EQ(list.selectItem("王"), 3);
    EXPECT_EQ(list.text(), "王");
    list.reset();
    EXPECT_EQ(list.totalItems(), 0);

    rt::ListBox box;
    EXPECT_EQ(box.addItem("10 内科"), 1);
    EXPECT_EQ(box.addItem("20 外科"), 2);
    EXPECT_EQ(box.insertItem("05 急诊", 1), 1);
    // A leading part of the text is enough to match. "20 外科" was added as item 2 and moved to 3
    // when "05 急诊" went in at the front.
    EXPECT_EQ(box.findItem("20"), 3);
    EXPECT_EQ(box.selectItem("10"), 2);
    EXPECT_EQ(box.selectedItem(), "10 内科");
}

// A list of some forty column headings drops down only as far as its height
// says and scrolls the rest, whatever the style's own way of popping up.
TEST(ListControls, DropDownKeepsItsListHeight)
{
    rt::DropDownListBox list;
    for (int i = 1; i <= 40; ++i)
        list.addItem(QStringLiteral("列%1").arg(i));
    list.setListHeight(392);
    auto *box = qobject_cast<QComboBox *>(list.widget());
    ASSERT_NE(box, nullptr);
    box->show();
    box->showPopup();
    QAbstractItemView *view = box->view();
    // Measured while the popup is open, since its height is what the test is about. Dividing by
    // the height of one row gives the number of whole rows shown.
    const int rows = view->height() / view->sizeHintForRow(0);
    box->hidePopup();
    EXPECT_GE(rows, 1);
    EXPECT_LE(rows, box->maxVisibleItems() + 1);
    // Without this the bound above would prove little: a limit of 40 or more would let the whole
    // list through.
    EXPECT_LT(box->maxVisibleItems(), 40);
}

TEST(TreeViewTest, NavigatesAndDeletesWithTheSubtree)
{
    rt::TreeView tree;
    const qint32 root = tree.insertItemLast(0, "急诊", 1);
    const qint32 first = tree.insertItemLast(root, "抢救室", 1);
    const qint32 second = tree.insertItemLast(root, "留观室", 1);
    const qint32 bed = tree.insertItemLast(second, "1床", 1);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Root, 0), root);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Child, root), first);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Next, first), second);
    // Next stays among siblings: after the last child it answers -1 and goes neither down to the
    // bed nor up to the parent.
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Next, second), -1);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Previous, second), first);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Parent, bed), second);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Parent, root), -1);

    rt::TreeViewItem item;
    ASSERT_EQ(tree.getItem(bed, item), 1);
    EXPECT_EQ(item.label, "1床");
    EXPECT_EQ(item.level, 3);
    // Changes one member of the item just read and writes the whole item back, so the label and
    // pictures are handed over as they were.
    item.data = rt::Value(QString("b01"));
    ASSERT_EQ(tree.setItem(bed, item), 1);
    rt::TreeViewItem again;
    tree.getItem(bed, again);
    EXPECT_EQ(again.data.toString(), "b01");

    QList<qint32> changes;
    tree.setScript("selectionchanged", [&changes](const rt::ValueList &args) {
        // Each event appends two numbers, the old handle and the new one, so one change of
        // selection makes a list of two.
        changes << args.value(0).toLong() << args.value(1).toLong();
        return rt::Value();
    });
    tree.selectItem(bed);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Current, 0), bed);
    EXPECT_EQ(changes, QList<qint32>({0, bed}));

    // The current item is the bed below this one, so the deletion also removes the selected item.
    // Both handles must then be unknown, and the stale one is refused as a parent.
    ASSERT_EQ(tree.deleteItem(second), 1);
    EXPECT_EQ(tree.getItem(bed, item), -1);
    EXPECT_EQ(tree.getItem(second, item), -1);
    EXPECT_EQ(tree.findItem(rt::TreeNavigation::Next, first), -1);
    EXPECT_EQ(tree.insertItemLast(second, "orphan", 0), -1);
}

} // namespace

namespace {

TEST(HyperLinkTest, ClickRaisesClickedThenOpensTheAddress)
{
    // Comes before the click so that the address goes to the fake opener, which records it, and
    // not to a real browser.
    rt::testing::FakeServices fakes;
    rt::StaticHyperLink link;
    QStringList order;
    link.setScript("clicked", [&](const rt::ValueList &) {
        order << "clicked";
        return rt::Value();
    });
    link.setUrl("https://example.org/help");
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(link.widget(), &release);
    EXPECT_EQ(order, QStringList({"clicked"}));
    // Fatal, since first() below needs an entry; it also shows that one click opens the address
    // once.
    ASSERT_EQ(fakes.urlOpener.opened.size(), 1);
    EXPECT_EQ(fakes.urlOpener.opened.first(), QUrl("https://example.org/help"));
}

} // namespace

namespace {

class w_order : public rt::Window
{
public:
    rt::SingleLineEdit sle_a, sle_b, sle_c, sle_skipped;
    QStringList log;

    w_order()
    {
        declareClass("w_order");
        // The numbers disagree with the order of declaration and of adding on purpose of the
        // check: tabbing must go b (10), c (20), a (30) and back to b. The 0 keeps sle_skipped out
        // of the round.
        sle_a.setTabOrder(30);
        sle_b.setTabOrder(10);
        sle_c.setTabOrder(20);
        sle_skipped.setTabOrder(0);
        for (auto [control, name] : {std::pair{&sle_a, "a"}, std::pair{&sle_b, "b"},
                                     std::pair{&sle_c, "c"}, std::pair{&sle_skipped, "skipped"}}) {
            addControl(*control);
            for (const char *event : {"getfocus", "losefocus", "key"}) {
                control->setScript(event, [this, name, event](const rt::ValueList &args) {
                    // Builds entries such as "b key 112 1": control, event, then the arguments.
                    // For key these are the key code (112 for F1, 9 for Tab) and the flags, 1 with
                    // Shift held and 0 without.
                    QString line = QString(name) + " " + event;
                    for (const rt::Value &arg : args)
                        line += " " + arg.toString();
                    log << line;
                    return rt::Value();
                });
            }
        }
    }
};

const rt::WindowClass<w_order> orderClass("w_order");

TEST(ControlFocus, TabFollowsTheDeclaredOrderAndKeysCarryTheirFlags)
{
    ASSERT_EQ(rt::openWindow("w_order"), 1);
    auto *window = static_cast<w_order *>(rt::findWindow("w_order"));
    rt::testing::pressKey(window->sle_b, Qt::Key_F1, Qt::ShiftModifier);
    rt::testing::pressKey(window->sle_b, Qt::Key_Tab);
    rt::testing::pressKey(window->sle_c, Qt::Key_Tab);
    rt::testing::pressKey(window->sle_a, Qt::Key_Tab);
    const QStringList expected = {
        "b getfocus", "b key 112 1", "b key 9 0", "b losefocus", "c getfocus",
        "c key 9 0", "c losefocus", "a getfocus", "a key 9 0", "a losefocus", "b getfocus"};
    // Compared before the window closes, so focus events raised by closing cannot enter the list.
    EXPECT_EQ(window->log, expected);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

namespace {

class w_tree : public rt::Window
{
public:
    rt::TreeView tv_1;

    w_tree()
    {
        declareClass("w_tree");
        tv_1.setGeometry(0, 0, 1000, 800);
        addControl(tv_1);
    }
};

const rt::WindowClass<w_tree> treeClass("w_tree");

// Sends a press and a release straight to the viewport, in its own coordinates. sendEvent()
// delivers at once, so a script run by the click has finished on return. The release names no held
// button, as Qt reports the state after it.
void clickAt(QWidget *viewport, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, viewport->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &release);
}

TEST(TreeViewTest, TellsAClickOnTheStatePictureFromOneOnTheLabel)
{
    ASSERT_EQ(rt::openWindow("w_tree"), 1);
    auto *window = static_cast<w_tree *>(rt::findWindow("w_tree"));
    rt::TreeView &tree = window->tv_1;
    tree.addStatePicture("state0.bmp");
    tree.addStatePicture("state1.bmp");
    rt::TreeViewItem item;
    item.label = "挂号查询";
    // Picks the first of the two state pictures added above, as indexes count from 1.
    item.statePictureIndex = 1;
    const qint32 handle = tree.insertItemLast(0, item);
    QList<bool> clicks;
    tree.setScript("clicked", [&](const rt::ValueList &args) {
        EXPECT_EQ(args.value(0).toLong(), handle);
        clicks << tree.clickedOnStatePicture();
        return rt::Value();
    });

    auto *view = qobject_cast<QAbstractItemView *>(tree.widget());
    ASSERT_NE(view, nullptr);
    const QRect state = tree.statePictureRect(handle);
    // Fatal, because the clicks below are aimed from this rectangle and would mean nothing if it
    // were empty.
    ASSERT_FALSE(state.isEmpty());
    clickAt(view->viewport(), state.center());
    // Same row, 40 pixels right of the picture, which lands on the label. The false it must log
    // also shows that the flag does not stick from the click before.
    clickAt(view->viewport(), QPoint(state.right() + 40, state.center().y()));
    EXPECT_EQ(clicks, QList<bool>({true, false}));

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
