/*
 * Checks the grid's context menu, the events its items trigger, and the same menu hand-over for
 * the edit fields. Probe menus registered under the framework's class names record which object
 * they were given, so the tests see both the menu chosen and its target. GridMenuTest opens a
 * window with a grid of three rows and two edit fields; clipboard, message box and printer answers
 * come from fakes or scripts. GridUpdate needs no window: it binds a lone grid to a test database
 * and looks at the stored rows from a second session.
 */
#include "platform/datawindow/editsession.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/print_preview.h"
#include "platform/datawindow/view/celleditor.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/controls/gridcommands.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/controls/u_qbv_mle.h"
#include "platform/host/controls/u_qbv_sle.h"
#include "platform/host/objects/n_cst_tr.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/menuregistry.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "platform/testing/testserver.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Stands in for a framework context menu: one list, and a set function that
// notes what it was given, under the set function's own name.
class MenuProbe : public rt::Menu
{
public:
    // The list is the part that pops up, and the grid adds its own commands to it; the item keeps
    // it from being empty.
    rt::Menu m_list, m_item;
    // Null until the set function has been called, so a menu shown without its grid is noticed.
    QObject *given = nullptr;
    MenuProbe(const char *name, const char *setFunction)
    {
        declareClass(QString::fromLatin1(name));
        addItem(m_list);
        m_list.addItem(m_item);
        setScript(QString::fromLatin1(setFunction), [this](const rt::ValueList &args) {
            given = args.value(0).toObject();
            return rt::Value(qint32(given ? 1 : -1));
        });
    }
};

// The menu registry takes a type it can construct without arguments. Passing both names as
// template arguments gives each menu its own such type from one probe.
template <const char *Name, const char *SetFunction>
class m_menuprobe : public MenuProbe
{
public:
    m_menuprobe() : MenuProbe(Name, SetFunction) {}
};

// Named arrays, because a string literal cannot be a template argument.
constexpr char kEdit[] = "m_dw_edit";
constexpr char kView[] = "m_dw_view";
constexpr char kSelect[] = "m_dw_select";
constexpr char kFieldMenu[] = "m_edit";
constexpr char kOf[] = "of_setparent";
constexpr char kMf[] = "mf_setparent";
// These objects register the probes before main runs, so a right click can make them by class
// name.
const rt::MenuClass<m_menuprobe<kEdit, kOf>> editMenu(kEdit);
const rt::MenuClass<m_menuprobe<kView, kOf>> viewMenu(kView);
// Of the grid's menus this one alone has mf_setparent. Were the grid to call of_setparent on it,
// the probe would keep a null object and the test would fail.
const rt::MenuClass<m_menuprobe<kSelect, kMf>> selectMenu(kSelect);
const rt::MenuClass<m_menuprobe<kFieldMenu, kOf>> fieldMenu(kFieldMenu);

// The tabsequence lets the column be edited; startEditing relies on it to get an edit over the
// item.
const char *kNames = R"yaml(name: d_names
columns:
  - {name: brxm, type: char(20), x: 10, width: 300, tabsequence: 10}
bands:
  header: {height: 80}
  detail: {height: 72}
objects:
  - {type: text, name: brxm_t, band: header, x: 10, y: 4, width: 300, height: 72, text: 姓名}
)yaml";

// What the probe's set function was given last.
QObject *given(rt::Menu *menu)
{
    // The cast holds because the menu classes registered here all derive from MenuProbe. The menu
    // must not be null.
    return static_cast<MenuProbe *>(menu)->given;
}

class w_menugrid : public host::w_base
{
public:
    host::u_qbv_dw dw_1;
    host::u_qbv_sle sle_1;
    host::u_qbv_mle mle_1;
    w_menugrid()
    {
        declareClass(QStringLiteral("w_menugrid"));
        dw_1.setGeometry(0, 0, 1200, 600);
        sle_1.setGeometry(0, 620, 400, 80);
        mle_1.setGeometry(0, 720, 400, 200);
        addControl(dw_1);
        addControl(sle_1);
        addControl(mle_1);
    }
};
const rt::WindowClass<w_menugrid> menuGridClass(QStringLiteral("w_menugrid"));

class GridMenuTest : public ::testing::Test
{
protected:
    // As a member of the fixture it is in place before SetUp opens the window and stays until
    // after TearDown has closed it.
    rt::testing::FakeServices fakes;
    w_menugrid *window = nullptr;
    host::u_qbv_dw *dw = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_menugrid")), 1);
        window = static_cast<w_menugrid *>(rt::findWindow(QStringLiteral("w_menugrid")));
        ASSERT_NE(window, nullptr);
        dw = &window->dw_1;
        QString error;
        auto d = dw::parseDefinition(kNames, QStringLiteral("d_names.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        dw->setDefinition(*d);
        // insertRow(0) appends and answers the new row's number, so the names land in rows 1, 2
        // and 3 in this order.
        for (const char *name : {"张三", "李四", "王五"})
            dw->setItem(dw->insertRow(0), QStringLiteral("brxm"), rt::Value(QString::fromUtf8(name)));
    }
    void TearDown() override
    {
        window->close();
        // Lets work posted by the close run before the next test opens a window of the same class.
        QCoreApplication::processEvents();
    }

    // A press without a release is enough, since the grid shows its menu on the press. The event
    // is sent synchronously, so the menu is up on return.
    void rightPress(QWidget *at, QPoint pos)
    {
        QMouseEvent press(QEvent::MouseButtonPress, pos, at->mapToGlobal(pos), Qt::RightButton, Qt::RightButton,
                          Qt::NoModifier);
        QApplication::sendEvent(at, &press);
    }
    // The list the last right click popped up, closed again.
    QString shownMenu(rt::Menu *menu)
    {
        // Three answers keep the failures apart: empty when no menu was made, "(not shown)" when
        // it was made but did not pop up, otherwise its class name.
        if (!menu)
            return QString();
        QMenu *list = menu->items().first()->popupMenu();
        // Read before the list is hidden, which would make it false.
        const bool shown = list && list->isVisible();
        if (list)
            list->hide();
        return shown ? menu->className() : QStringLiteral("(not shown)");
    }
    QLineEdit *itemEdit()
    {
        // Null both when nothing is being edited and when the editor is not a line edit.
        const dw::CellEditor *editor = dw->editing().editor();
        return editor ? qobject_cast<QLineEdit *>(editor->widget()) : nullptr;
    }
    void startEditing(long row)
    {
        // The grid takes the focus first, then the row change puts the edit over the new row's
        // item. A failed assertion here ends this helper but not the test that called it.
        dw->setFocus();
        dw->setRow(row);
        ASSERT_NE(itemEdit(), nullptr);
    }
};

TEST_F(GridMenuTest, RightClickShowsTheMenuForWhatTheGridShowsGivenTheGrid)
{
    QStringList order;
    dw->extendScript(QStringLiteral("rbuttondown"), [&](const rt::ValueList &args) {
        // The third argument of rbuttondown is the row, counted from 1.
        order << QStringLiteral("window row %1").arg(args.value(2).toLong());
        return rt::Value();
    });
    QWidget *rows = dw->view()->table()->viewport();
    // The table counts rows from 0, so index 1 is the data window's row 2; the 5 pixels put the
    // point inside the row instead of on its edge.
    const QPoint secondRow(20, dw->view()->table()->rowViewportPosition(1) + 5);

    rightPress(rows, secondRow);
    EXPECT_EQ(shownMenu(dw->contextMenu()), kEdit);
    EXPECT_EQ(given(dw->contextMenu()), dw);
    EXPECT_EQ(dw->contextMenu()->parentWindow(), window);
    EXPECT_EQ(order, QStringList({"window row 2"})) << "the window's script runs after the grid's";

    // The same press on the same grid now has to bring another class, so the earlier menu may not
    // simply be shown again.
    dw->setTag(QStringLiteral("m_select"));
    rightPress(rows, secondRow);
    EXPECT_EQ(shownMenu(dw->contextMenu()), kSelect);
    EXPECT_EQ(given(dw->contextMenu()), dw);

    // In the print preview, whatever the tag: the view menu, over the page.
    dw->modify(QStringLiteral("DataWindow.Print.Preview=yes"));
    ASSERT_TRUE(dw->isPreviewing());
    // The tag is still m_select, which proves that the preview decides first in contextMenuClass.
    rightPress(dw->preview(), QPoint(30, 30));
    EXPECT_EQ(shownMenu(dw->contextMenu()), kView);
    EXPECT_EQ(given(dw->contextMenu()), dw);
}

TEST_F(GridMenuTest, RightClickOverTheItemsEditShowsTheGridMenuNotTheEditsOwn)
{
    startEditing(2);
    QLineEdit *line = itemEdit();
    // A line edit opens its own menu on this event, not on the press. The grid's filter takes the
    // event and raises rbuttondown for the current row instead.
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), line->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(line, &menuEvent);
    EXPECT_EQ(shownMenu(dw->contextMenu()), kEdit);
    EXPECT_TRUE(menuEvent.isAccepted());
}

TEST_F(GridMenuTest, EditEventsWorkOnTheItemBeingEditedThroughTheClipboard)
{
    startEditing(3);
    QLineEdit *line = itemEdit();
    ASSERT_EQ(line->text(), QStringLiteral("王五"));
    // Goes by event name, as a menu item does, and gives the answer as a number.
    auto run = [this](const char *event) { return dw->triggerEvent(QLatin1String(event)).toLong(); };

    line->setSelection(0, 1);   // "王" of 王五
    EXPECT_EQ(run("kfx_copy"), 1);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("王"));
    // The answer is the length of the text in the edit, here 2 characters.
    EXPECT_EQ(run("kfx_selectall"), 2);
    EXPECT_EQ(line->selectedText(), QStringLiteral("王五"));
    // Cut answers how many characters it took, and paste below how many it put in; with the whole
    // text selected both are 2.
    EXPECT_EQ(run("kfx_cut"), 2);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("王五"));
    EXPECT_TRUE(line->text().isEmpty());
    fakes.clipboard.setText(QStringLiteral("赵六"));
    EXPECT_EQ(run("kfx_paste"), 2);
    EXPECT_EQ(line->text(), QStringLiteral("赵六"));
    // Selects the second of the two characters, so clear removes one and answers 1. The undo
    // brings back that one character and leaves the paste in place.
    line->setSelection(1, 1);
    EXPECT_EQ(run("kfx_clear"), 1);
    EXPECT_EQ(line->text(), QStringLiteral("赵"));
    EXPECT_EQ(run("kfx_undo"), 1);
    EXPECT_EQ(line->text(), QStringLiteral("赵六"));

    // The edits are the user's: the item takes them when the edit is accepted.
    EXPECT_EQ(dw->acceptText(), 1);
    EXPECT_EQ(dw->getItemString(3, QStringLiteral("brxm")), QStringLiteral("赵六"));

    // Copying with nothing selected leaves the clipboard alone.
    line->deselect();
    // 0 and not -1: an edit is there but has no selection. Because there is an edit, kfx_copy does
    // not fall back to the rows or the cell.
    EXPECT_EQ(run("kfx_copy"), 0);
    EXPECT_EQ(fakes.clipboard.text(), QStringLiteral("赵六"));
}

TEST_F(GridMenuTest, EditEventsWithoutAnItemBeingEditedAnswerMinusOne)
{
    // With no selected row, no cell pointed at and no current row, the fallback of kfx_copy has
    // nothing to copy either.
    host::u_qbv_dw loose;   // no window, no item, no edit
    for (const char *event : {"kfx_undo", "kfx_cut", "kfx_copy", "kfx_paste", "kfx_clear", "kfx_selectall"})
        EXPECT_EQ(loose.triggerEvent(QLatin1String(event)).toLong(), -1) << event;
}

// A list nobody types into, as the query windows show theirs.
const char *kShown = R"yaml(name: d_shown
columns:
  - {name: jlxh, type: char(18), x: 10, width: 300}
  - {name: brxm, type: char(20), x: 320, width: 300}
  - {name: tw, type: decimal(1), x: 630, width: 200, edit: {style: editmask, mask: "#,###.0"}}
  - {name: csbz, type: number, x: 840, width: 200, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
bands:
  detail: {height: 72}
)yaml";

TEST_F(GridMenuTest, CopyOnAGridThatOnlyShowsTakesTheSelectedRowsOrTheCellPointedAt)
{
    QString error;
    auto d = dw::parseDefinition(kShown, QStringLiteral("d_shown.dw.yaml"), error);
    ASSERT_TRUE(d) << error.toStdString();
    // Replaces the definition SetUp gave the grid, so the rows are filled again for the new
    // columns.
    dw->setDefinition(*d);
    const char *names[] = {"张三", "李四", "王五"};
    for (int i = 0; i < 3; ++i) {
        const long row = dw->insertRow(0);
        dw->setItem(row, QStringLiteral("jlxh"), rt::Value(QStringLiteral("824614010024%1").arg(i)));
        dw->setItem(row, QStringLiteral("brxm"), rt::Value(QString::fromUtf8(names[i])));
        // Rows 1 to 3 get 37, 36 and 35 here and 0, 1 and 0 in the check box column; the mask
        // shows 35 as "35.0", which tells shown text from the raw value.
        dw->setItem(row, QStringLiteral("tw"), rt::Value(37.0 - i));
        dw->setItem(row, QStringLiteral("csbz"), rt::Value(double(i % 2)));
    }
    QTableView *t = dw->view()->table();
    // Rows are passed counted from 1 as in the data window, columns from 0 as in the view: cell(2,
    // 1) is the name in row 2, cell(3, 2) the masked number in row 3.
    auto cell = [t](long row, int viewColumn) {
        return t->visualRect(t->model()->index(int(row - 1), viewColumn)).center();
    };
    struct Case
    {
        const char *what;
        std::function<void()> before;
        const char *copied;
    };
    // The cases build on each other and must stay in this order. The heading case, for instance,
    // expects "35.0" because the right click before it pointed at that cell.
    const Case cases[] = {
        {"nothing clicked yet: the current item", [] {}, "8246140100240"},
        {"a clicked cell", [&] { rt::testing::mouseClick(t->viewport(), cell(2, 1)); }, "李四"},
        {"a right-clicked cell, as it shows",
         [&] {
             // Points at row 3 without making it current; the last case depends on row 2 still
             // being the current one. The menu is hidden at once so that it does not swallow the
             // next events.
             rightPress(t->viewport(), cell(3, 2));
             shownMenu(dw->contextMenu());
         },
         "35.0"},
        {"a click on a heading leaves the cell",
         [&] { rt::testing::mouseClick(t->horizontalHeader()->viewport(), QPoint(cell(1, 1).x(), 5)); }, "35.0"},
        {"selected rows, whatever was clicked",
         [&] {
             // Rows 1 and 3 win over the cell pointed at. Each becomes one line with tabs between
             // its cells, and row 2 is left out.
             dw->selectRow(1, true);
             dw->selectRow(3, true);
         },
         "8246140100240\t张三\t37.0\t0\n8246140100242\t王五\t35.0\t0"},
        {"the rows changed since: the current item, row 2 since the click",
         [&] {
             // With the selection gone and the cell pointed at forgotten after the insert, the
             // copy takes the current item: row 2, first column, hence the number ending in 1.
             dw->selectRow(0, false);
             dw->insertRow(0);
         },
         "8246140100241"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // Emptied before each of the two copies, so a text left by the earlier one cannot pass for
        // a result.
        fakes.clipboard.setText(QString());
        EXPECT_EQ(dw->triggerEvent(QStringLiteral("kfx_copy")).toLong(), 1) << "the menu's copy";
        EXPECT_EQ(fakes.clipboard.text(), QString::fromUtf8(c.copied));

        fakes.clipboard.setText(QString());
        // This way leads through the grid's eventFilter to the same kfx_copy.
        rt::testing::pressKey(*dw, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(fakes.clipboard.text(), QString::fromUtf8(c.copied)) << "Ctrl+C in the rows";
    }
}

TEST_F(GridMenuTest, SelectionEventsActOnTheRowTheMenuWasOpenedOn)
{
    auto run = [this](const char *event) {
        // The handlers ignore the text; it is passed because the menu's items pass one.
        dw->triggerEvent(QLatin1String(event), {rt::Value(QStringLiteral("flag"))});
        QString selected;
        // The character at position n stands for row n, so "101" means rows 1 and 3 are selected.
        for (long row = 1; row <= dw->rowCount(); ++row)
            selected += dw->isSelected(row) ? '1' : '0';
        return selected;
    };
    dw->setRow(1);
    EXPECT_EQ(run("kfx_selectrow"), "100") << "no right click yet: the current row";
    // Raises the event directly with row 3, which stores the menu's row while row 1 stays current.
    dw->triggerEvent(QStringLiteral("rbuttondown"), {rt::Value(qint32(0)), rt::Value(qint32(0)),
                                                     rt::Value(qint32(3)), rt::Value(QString())});
    // Row 3 joins row 1, as kfx_selectrow does not clear the selection first. The lines below go
    // on from here: inverting 101 gives 010, and after selecting all, deselecting the menu's row 3
    // gives 110.
    EXPECT_EQ(run("kfx_selectrow"), "101");
    EXPECT_EQ(run("kfx_invertselectrow"), "010");
    EXPECT_EQ(run("kfx_selectallrow"), "111");
    EXPECT_EQ(run("kfx_notselectrow"), "110");
    EXPECT_EQ(run("kfx_notselectallrow"), "000");
    // With nothing selected before, there is no row to take out again and all three stay selected.
    EXPECT_EQ(run("kfx_invertselectrow"), "111");
}

TEST_F(GridMenuTest, ShiftAndCtrlClicksSelectARangeOrToggleTheClickedRow)
{
    // Brings the grid to five rows, so that a range can end short of the last one.
    for (const char *name : {"赵六", "孙七"})
        dw->setItem(dw->insertRow(0), QStringLiteral("brxm"), rt::Value(QString::fromUtf8(name)));
    const auto selected = [this] {
        QString rows;
        for (long row = 1; row <= dw->rowCount(); ++row)
            rows += dw->isSelected(row) ? '1' : '0';
        return rows;
    };
    // As a window's clicked script does it: after the grid's own clicked,
    // before the click makes the row current.
    const auto clickWith = [this](const char *event, long row) {
        // Stores the clicked row in the grid; the event after it needs that row and the old
        // current row together, which is why setRow comes last.
        dw->trigger(QStringLiteral("clicked"), qint32(10), qint32(10), qint32(row), QStringLiteral("brxm"));
        dw->triggerEvent(QLatin1String(event));
        dw->setRow(row);
    };
    dw->setRow(2);
    clickWith("kfx_shiftselectrow", 4);
    // The range runs from the current row 2 to the clicked row 4. Row 4 is current afterwards.
    EXPECT_EQ(selected(), "01110");
    clickWith("kfx_controlselectrow", 1);
    EXPECT_EQ(selected(), "11110");
    clickWith("kfx_controlselectrow", 3);
    // Row 3 was selected, so the click takes it out and leaves the others as they were; row 3
    // becomes current all the same.
    EXPECT_EQ(selected(), "11010");
    clickWith("kfx_shiftselectrow", 5);   // from row 3, the current one
    // Rows 3 to 5 replace the selection: rows 1 and 2, still selected from the clicks before, are
    // cleared.
    EXPECT_EQ(selected(), "00111");
}

TEST_F(GridMenuTest, TheGridsOwnCommandsFollowTheMenuAndTriggerItsEvents)
{
    QStringList events;
    for (const char *event : {"kfx_finddlg", "kfx_replacedlg", "kfx_printpreview", "kfx_pagesetup", "kfx_print"}) {
        // Notes the event name, so the list shows both which events a command raised and in what
        // order.
        dw->setScript(QLatin1String(event), [&events, event](const rt::ValueList &) {
            events << QLatin1String(event);
            return rt::Value(qint32(1));
        });
    }
    // Captured by reference, so the test can change the answer between two choices of the print
    // command.
    qint32 printerChosen = 1;
    dw->setScript(QStringLiteral("kfx_printersetup"), [&](const rt::ValueList &) {
        events << QStringLiteral("kfx_printersetup");
        return rt::Value(printerChosen);
    });
    const auto visibleItems = [this] {
        QStringList texts;
        for (rt::Menu *item : dw->commands()->items()) {
            // Commands that do not fit the grid's state are hidden, not removed, so the list is
            // filtered; a separator shows up as "-".
            if (item->visible())
                texts << item->text();
        }
        return texts;
    };

    QWidget *rows = dw->view()->table()->viewport();
    rightPress(rows, QPoint(20, 5));
    ASSERT_NE(dw->commands(), nullptr);
    QMenu *shown = dw->contextMenu()->items().first()->popupMenu();
    // The command's action must be in the framework's own list, the one that pops up, and not in a
    // menu of its own.
    EXPECT_TRUE(shown->actions().contains(dw->commands()->m_find.action())) << "shown after the framework's items";
    shown->hide();
    EXPECT_EQ(visibleItems(),
              QStringList({"查找(&F)...", "替换(&R)...", "-", "打印预览(&V)", "页面设置(&U)...", "打印(&P)..."}));
    host::GridCommands &c = *dw->commands();
    for (rt::Menu *item : {&c.m_find, &c.m_replace, &c.m_preview, &c.m_pagesetup})
        rt::testing::choose(*item);
    EXPECT_EQ(events, QStringList({"kfx_finddlg", "kfx_replacedlg", "kfx_printpreview", "kfx_pagesetup"}));

    // Printing asks for the printer (or a PDF file) first; a cancelled choice prints nothing.
    events.clear();
    rt::testing::choose(c.m_print);
    printerChosen = 0;
    rt::testing::choose(c.m_print);
    // The first choice is answered 1 and goes on to kfx_print; the second is answered 0 and stops
    // after the set-up, which makes three events in all.
    EXPECT_EQ(events, QStringList({"kfx_printersetup", "kfx_print", "kfx_printersetup"}));

    dw->modify(QStringLiteral("DataWindow.Print.Preview=yes"));
    // A new right click is needed here, as the commands adapt to the preview when the menu is
    // shown.
    rightPress(dw->preview(), QPoint(30, 30));
    dw->contextMenu()->items().first()->popupMenu()->hide();
    EXPECT_EQ(visibleItems(), QStringList({"打印(&P)..."})) << "the preview's own menu has page setup and zoom";
}

TEST_F(GridMenuTest, PreviewAndZoomEventsSetTheGridsPreview)
{
    EXPECT_EQ(dw->triggerEvent(QStringLiteral("kfx_printpreview")).toLong(), 1);
    EXPECT_TRUE(dw->isPreviewing());
    // "abc" is no number and "0" is not above zero. They come last, so the 75 checked below also
    // shows that a refused zoom leaves the former one alone.
    const std::pair<const char *, qint32> cases[] = {{"200", 1}, {"75", 1}, {"abc", -1}, {"0", -1}};
    for (const auto &[zoom, answer] : cases)
        EXPECT_EQ(dw->triggerEvent(QStringLiteral("kfx_zoom"), {rt::Value(QLatin1String(zoom))}).toLong(), answer)
            << zoom;
    EXPECT_EQ(dw->describe(QStringLiteral("datawindow.print.preview.zoom")), QStringLiteral("75"));
    EXPECT_EQ(dw->preview()->zoom(), 75);
    // The same event switches the preview off again.
    EXPECT_EQ(dw->triggerEvent(QStringLiteral("kfx_printpreview")).toLong(), 1);
    EXPECT_FALSE(dw->isPreviewing());
}

// The column marked as key finds the row an update belongs to; it is also the table's primary key,
// which the second save breaks on purpose.
const char *kSaved = R"yaml(name: d_saved
select: SELECT jlxh, brxm FROM brb
update: {table: brb}
columns:
  - {name: jlxh, dbname: brb.jlxh, type: "decimal(0)", key: true, update: true}
  - {name: brxm, dbname: brb.brxm, type: char(4), update: true, tabsequence: 10}
bands:
  detail: {height: 72}
)yaml";

class GridUpdate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto s = server.connect();
        ASSERT_TRUE(s);
        oracle::testing::TestServer::run(*s, {"CREATE TABLE brb (jlxh NUMBER(12) PRIMARY KEY, brxm VARCHAR2(4))",
                                           "INSERT INTO brb VALUES (1, '张三')"});
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(server.path);
        trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
        trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
        ASSERT_EQ(trans.connect(), 0) << trans.sqlErrText().toStdString();
        QString error;
        auto d = dw::parseDefinition(kSaved, QStringLiteral("d_saved.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        dw.setDefinition(*d);
        // Has to come before the retrieve, which reads through this transaction.
        dw.of_settransobject(trans);
        ASSERT_EQ(dw.retrieve(), 1);
    }
    // Opens its own session for each look, so changes that trans has not committed do not appear.
    // An empty text means no connection could be made.
    QString storedNames()
    {
        auto s = server.connect();
        backend::Error error;
        return s ? oracle::testing::TestServer::rows(*s, QStringLiteral("SELECT brxm FROM brb ORDER BY jlxh"), {}, error)
                       .join(',')
                 : QString();
    }

    rt::testing::FakeServices fakes;
    // Members are destroyed in reverse order: the grid goes first, then its transaction, then the
    // server that both depend on.
    oracle::testing::TestServer server;
    host::n_cst_tr trans;
    host::u_qbv_dw dw;
};

TEST_F(GridUpdate, SavesAndCommitsOrRollsBackAndSaysWhy)
{
    dw.setItem(1, QStringLiteral("brxm"), rt::Value(QStringLiteral("李四")));
    const long added = dw.insertRow(0);
    dw.setItem(added, QStringLiteral("jlxh"), rt::Value(qint32(2)));
    dw.setItem(added, QStringLiteral("brxm"), rt::Value(QStringLiteral("王五")));
    EXPECT_EQ(dw.triggerEvent(QStringLiteral("kfx_update")).toLong(), 1);
    EXPECT_EQ(storedNames(), QStringLiteral("李四,王五")) << "committed: another session sees it";
    EXPECT_TRUE(fakes.messageBox.shown.isEmpty());

    // A second row with the same key: nothing of this save stays.
    dw.setItem(1, QStringLiteral("brxm"), rt::Value(QStringLiteral("赵六")));
    // The key 2 is already stored by the first save, so the insert is refused. The changed name in
    // row 1 belongs to the same save and has to vanish with it.
    const long twin = dw.insertRow(0);
    dw.setItem(twin, QStringLiteral("jlxh"), rt::Value(qint32(2)));
    EXPECT_EQ(dw.triggerEvent(QStringLiteral("kfx_update")).toLong(), -1);
    EXPECT_EQ(storedNames(), QStringLiteral("李四,王五"));
    // One message for the whole failure; the first, successful save showed none.
    ASSERT_EQ(fakes.messageBox.shown.size(), 1);
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("数据保存失败")));
    EXPECT_TRUE(fakes.messageBox.shown[0].text.contains(QStringLiteral("ORA-00001")))
        << fakes.messageBox.shown[0].text.toStdString();

    // No transaction was set, so kfx_update skips the rollback but still tells the user; the count
    // of messages goes from 1 to 2.
    host::u_qbv_dw unbound;
    EXPECT_EQ(unbound.triggerEvent(QStringLiteral("kfx_update")).toLong(), -1);
    EXPECT_EQ(fakes.messageBox.shown.size(), 2);
}

TEST_F(GridMenuTest, EditFieldsShowTheEditMenuGivenTheField)
{
    // Pairs each field with the widget that gets the mouse: the line edit itself, but for the
    // multi-line edit the viewport inside it, as in any Qt scroll area.
    const std::pair<rt::Control *, QWidget *> fields[] = {
        {&window->sle_1, window->sle_1.widget()},
        {&window->mle_1, static_cast<QPlainTextEdit *>(window->mle_1.widget())->viewport()},
    };
    for (const auto &[field, at] : fields) {
        SCOPED_TRACE(field->className().toStdString());
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), at->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(at, &menuEvent);
        // The field is known here as a plain control, so the menu is asked from the window's own
        // member of the right type.
        rt::Menu *menu = field == &window->sle_1 ? window->sle_1.contextMenu() : window->mle_1.contextMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(given(menu), field);
        EXPECT_EQ(menu->parentWindow(), window);
        EXPECT_EQ(shownMenu(menu), kFieldMenu);
    }
}

} // namespace
