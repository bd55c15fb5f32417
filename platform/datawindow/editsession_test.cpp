/*
 * Drives a data window control through keys, clicks and script calls, and checks the events
 * raised, the items stored and the text left in the edit. Each test opens its own w_edits window,
 * whose scripts write events to log, return the number set in answers and can run a callback from
 * within an event. The fixture loads the kEdits definition with three rows and then clears the
 * log, so a test starts with an empty one. The child object behind the ksdm column is registered
 * as a Qt resource during static initialization, before the first test runs.
 */
#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/editsession.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/celleditor.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/runtime/controls/singlelineedit.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"

#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QResource>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>

namespace {

// Registrations as a nurse corrects them: a name, a temperature, an arrival
// time, a grade from a list, a flag as a check box, a record number nobody
// edits, and a remark protected on flagged rows.
const char *kEdits = R"yaml(name: d_edits
columns:
  - {name: brxm, type: char(20), x: 10, width: 300, tabsequence: 10}
  - {name: tw, type: decimal(1), x: 320, width: 200, tabsequence: 20}
  - {name: rysj, type: datetime, x: 530, width: 400, tabsequence: 30}
  - {name: yjfj, type: char(2), x: 940, width: 200, tabsequence: 40, edit: {style: ddlb}, values: "Ⅰ级\t1/Ⅱ级\t2/"}
  - {name: csbz, type: number, x: 1150, width: 100, tabsequence: 50, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
  - {name: jlxh, type: char(10), x: 1260, width: 200}
  - {name: bz, type: char(20), x: 1470, width: 300, tabsequence: 60, protect: "0\tif(csbz = 1, 1, 0)"}
  - {name: ksdm, type: char(4), x: 1780, width: 300, tabsequence: 70, edit: {style: dddw},
     dddw: {name: d_ks_child, displaycolumn: ksmc, datacolumn: ksdm}}
  - {name: csrq, type: date, x: 2090, width: 300, tabsequence: 80, edit: {style: editmask, mask: yyyy-mm-dd}}
  - {name: xb, type: char(1), x: 2400, width: 300, tabsequence: 90, edit: {style: radiobuttons}, values: "男\t1/女\t2/"}
bands:
  header: {height: 100}
  detail: {height: 72}
objects:
  - {type: button, name: cb_more, band: header, x: 10, y: 4, width: 300, height: 90, text: 更多}
)yaml";

// The ksdm column of d_edits stores this object's ksdm and shows its ksmc. It comes without rows;
// the drop-down test inserts them through getChild.
const char *kDepartments = R"yaml(name: d_ks_child
columns:
  - {name: ksdm, type: char(4)}
  - {name: ksmc, type: char(20)}
)yaml";

// The child object as the program's resources hold the real ones, under
// :/dw/, registered before any test looks for an object by name: a resource
// tree in the form the resource compiler writes (version 1: a root folder,
// the folder "dw" and one file).
quint32 resourceHash(const QString &name)
{
    // Has to give the number Qt computes when it looks a name up, or the file would not be found.
    // For "dw", 0x64 becomes 0x640 + 0x77 = 0x6b7, and nothing is folded back yet.
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        // Folds the top four bits into bits 5 to 8 before the mask drops them, so the hash stays
        // within 28 bits.
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

bool registerChildObject()
{
    // Static, because registerResource keeps the pointer and does not copy the bytes, which
    // therefore have to live as long as the resource is registered.
    static QByteArray blob;
    QByteArray data, names, tree;
    // The format is big-endian: 0x0102 is written as the bytes 01 02.
    const auto u16 = [](QByteArray &to, quint16 v) { to.append(char(v >> 8)).append(char(v)); };
    const auto u32 = [&u16](QByteArray &to, quint32 v) { u16(to, quint16(v >> 16)); u16(to, quint16(v)); };
    const QByteArray yaml(kDepartments);
    // File content is preceded by its length in four bytes. With one file it starts at offset 0 of
    // the data, the last number of the file's node below.
    u32(data, quint32(yaml.size()));
    data.append(yaml);
    // Appends a length, a hash and the UTF-16 characters, and returns where the entry starts,
    // which is what a tree node stores. "dw" takes 2 + 4 + 4 = 10 bytes, so the file's name is at
    // offset 10.
    const auto name = [&](const QString &n) {
        const quint32 at = quint32(names.size());
        u16(names, quint16(n.size()));
        u32(names, resourceHash(n));
        for (const QChar c : n)
            u16(names, c.unicode());
        return at;
    };
    const quint32 folder = name("dw");
    const quint32 file = name("d_ks_child.dw.yaml");
    // Node 0 the root, node 1 "dw" (children from node 2), node 2 the file.
    u32(tree, 0), u16(tree, 2), u32(tree, 1), u32(tree, 1);
    // A folder node holds name offset, flags (2 for a folder), child count and first child; a file
    // node holds name offset, flags, territory, language and data offset. Both take 14 bytes,
    // which lets Qt find a node by its index. Qt searches the children of a folder by hash, so a
    // second file in "dw" would have to be placed in hash order.
    u32(tree, folder), u16(tree, 2), u32(tree, 1), u32(tree, 2);
    // A file for any territory in the C locale's language (1), as written for every locale.
    u32(tree, file), u16(tree, 0), u16(tree, 0), u16(tree, 1), u32(tree, 0);
    blob = "qres";
    // The four magic bytes and four 32-bit numbers: version, then the offsets of tree, data and
    // names, 4 + 4 * 4 = 20 bytes. The offsets count from the start of the blob, so they change
    // with the order in which the sections are appended.
    const quint32 header = 20;
    u32(blob, 1);
    u32(blob, header + quint32(data.size() + names.size()));
    u32(blob, header);
    u32(blob, header + quint32(data.size()));
    blob += data + names + tree;
    return QResource::registerResource(reinterpret_cast<const uchar *>(blob.constData()));
}
// Runs during static initialization; the drop-down test asserts the result, so a blob that Qt
// rejects is reported there and not only as a missing child.
const bool childRegistered = registerChildObject();

// The window under test, with a second control that can take the focus away. One script body
// serves the listed events of dw_1 and is steered by the members below, which a test may change at
// any time, also from within an event.
class w_edits : public rt::Window
{
public:
    dw::DataWindowControl dw_1;
    rt::SingleLineEdit sle_1;
    QStringList log;
    std::map<QString, long> answers;        // by event name
    std::function<void(const QString &)> during;   // runs inside each event
    bool logFocus = false;

    w_edits()
    {
        declareClass("w_edits");
        dw_1.setGeometry(0, 0, 3000, 1000);
        addControl(dw_1);
        sle_1.setGeometry(0, 1100, 400, 80);
        addControl(sle_1);
        for (const char *name : {"editchanged", "itemchanged", "itemerror", "itemfocuschanged", "rowfocuschanged",
                                 "buttonclicked", "key", "getfocus", "losefocus"}) {
            dw_1.setScript(name, [this, name](const rt::ValueList &args) {
                const QString event = QString::fromLatin1(name);
                const bool focus = event == QLatin1String("getfocus") || event == QLatin1String("losefocus");
                // key is never logged, and the focus events are written when a test asks for them
                // through logFocus. An entry is the event's name and its arguments joined by
                // spaces, such as "itemchanged 1 brxm X".
                if (event != QLatin1String("key") && (!focus || logFocus)) {
                    QStringList parts{event};
                    for (const rt::Value &a : args)
                        parts << a.toString();
                    log << parts.join(' ');
                }
                // Runs after the entry is written and before the answer is read, so the callback
                // can still change the answer of the event it is in.
                if (during)
                    during(event);
                // An event without an entry answers 0, which lets the control go on as usual.
                // count keeps the lookup from adding entries to the map.
                return rt::Value(qint32(answers.count(event) ? answers[event] : 0));
            });
        }
    }
};
const rt::WindowClass<w_edits> editsClass("w_edits");

class EditSessionTest : public ::testing::Test
{
protected:
    rt::testing::FakeServices fakes;
    w_edits *window = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(rt::openWindow("w_edits"), 1);
        window = static_cast<w_edits *>(rt::findWindow("w_edits"));
        ASSERT_NE(window, nullptr);
        load();
    }
    // The registrations' object with three rows, the edit over row 1's name.
    void load()
    {
        QString error;
        auto d = dw::parseDefinition(kEdits, "d_edits.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        dw().setDefinition(*d);
        // The rows get 病人1 to 病人3 as names and 36.5 as temperature. i counts from 0, so i == 1
        // flags row 2, whose bz is then protected.
        for (int i = 0; i < 3; ++i) {
            const long row = dw().insertRow(0);
            dw().setItem(row, "brxm", rt::Value(QString::fromUtf8("病人%1").arg(row)));
            dw().setItem(row, "tw", rt::Value(36.5));
            dw().setItem(row, "csbz", rt::Value(double(i == 1)));
        }
        window->log.clear();
    }
    void TearDown() override
    {
        // Objects released with deleteLater are destroyed now and do not live on into the next
        // test.
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    dw::DataWindowControl &dw() { return window->dw_1; }
    QWidget *editorWidget() { return dw().view()->editor(); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        rt::testing::pressKey(dw(), key, modifiers);
    }
    void type(const QString &text) { rt::testing::typeText(dw(), text); }
    QPoint cellCentre(long row, const QString &column)
    {
        return dw().view()->cellRect(row, dw().columnNumber(column)).center();
    }
};

TEST_F(EditSessionTest, TypingThenTabSetsTheItemAndMovesOnInTabOrder)
{
    ASSERT_EQ(dw().getColumnName(), "brxm") << "a new object starts on its first column in tab order";
    ASSERT_NE(editorWidget(), nullptr);
    // QLineEdit::clear does not count as user input, so the log below starts with the first typed
    // character.
    qobject_cast<QLineEdit *>(editorWidget())->clear();
    type(QString::fromUtf8("张三"));
    EXPECT_EQ(dw().getText(), QString::fromUtf8("张三"));
    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("病人1")) << "not set before it is accepted";
    press(Qt::Key_Tab);
    EXPECT_EQ(window->log, (QStringList{QString::fromUtf8("editchanged 1 brxm 张"),
                                        QString::fromUtf8("editchanged 1 brxm 张三"),
                                        QString::fromUtf8("itemchanged 1 brxm 张三"), "itemfocuschanged 1 tw"}));
    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("张三"));
    EXPECT_EQ(dw().getColumnName(), "tw");
    EXPECT_EQ(dw().getText(), "36.5") << "the edit shows the value itself, not its display format";
}

TEST_F(EditSessionTest, ItemChangedAnswersDecideWhetherTheValueIsSetAndTheFocusMoves)
{
    struct Case
    {
        long answer;
        QString item;      // brxm of row 1 after Tab
        QString column;    // the current column after Tab
        QString text;      // the edit's text after Tab
    } cases[] = {
        {0, "X", "tw", "36.5"},
        {1, QString::fromUtf8("病人1"), "brxm", "X"},
        {2, QString::fromUtf8("病人1"), "tw", "36.5"},
    };
    // Answer 2 without a move: the edit keeps the text, the item is not set, nothing is pending.
    window->answers["itemchanged"] = 2;
    dw().setText("Z");
    EXPECT_EQ(dw().acceptText(), 1);
    EXPECT_EQ(dw().getText(), "Z");
    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("病人1"));
    EXPECT_FALSE(dw().editing().isModified());
    window->answers["itemchanged"] = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        dw().setItem(1, "brxm", rt::Value(QString::fromUtf8("病人1")));
        ASSERT_EQ(dw().setColumn("brxm"), 1);
        window->answers["itemchanged"] = c.answer;
        ASSERT_EQ(dw().setText("X"), 1);
        press(Qt::Key_Tab);
        EXPECT_EQ(dw().getItemString(1, "brxm"), c.item);
        EXPECT_EQ(dw().getColumnName(), c.column);
        EXPECT_EQ(dw().getText(), c.text);
        // Back to 0, so that text still pending is not refused during the moves that follow.
        window->answers["itemchanged"] = 0;
        dw().setColumn("brxm");
        // Leaving brxm and coming back builds the edit anew from the item; with X neither set nor
        // pending, 病人1 has to appear.
        if (c.answer == 2) {
            dw().setColumn("tw");
            dw().setColumn("brxm");
            EXPECT_EQ(dw().getText(), QString::fromUtf8("病人1")) << "answer 2 dropped the text";
        }
    }
}

TEST_F(EditSessionTest, ItemErrorForTextsThatAreNoValueOfTheColumn)
{
    struct Case
    {
        const char *column;
        const char *text;
        long answer;
        int messages;
        const char *columnAfter;   // where the focus is after Tab
    } cases[] = {
        {"tw", "abc", 0, 1, "tw"},
        {"tw", "abc", 1, 0, "tw"},
        {"tw", "abc", 3, 0, "rysj"},
        {"rysj", "2024-02-30", 0, 1, "rysj"},
        {"rysj", "2024-02-29 08:30", 0, 0, "yjfj"},
    };
    // The table's last entry is valid: 2024 is a leap year, so 29 February exists, while 30
    // February does not. A time without seconds is taken as 08:30:00.
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.text);
        fakes.messageBox.shown.clear();
        window->answers["itemerror"] = c.answer;
        ASSERT_EQ(dw().setColumn(c.column), 1);
        window->log.clear();
        qobject_cast<QLineEdit *>(editorWidget())->clear();
        type(QString::fromUtf8(c.text));
        press(Qt::Key_Tab);
        EXPECT_EQ(fakes.messageBox.shown.size(), c.messages);
        EXPECT_EQ(dw().getColumnName(), c.columnAfter);
        const bool refused = std::string(c.column) == c.columnAfter;
        // itemerror is expected where a message is shown or the answer is other than 0, which
        // leaves out the valid last case alone.
        EXPECT_EQ(window->log.contains(QString("itemerror 1 %1 %2").arg(c.column, c.text)), c.messages > 0 || c.answer != 0);
        if (refused) {
            EXPECT_EQ(dw().acceptText(), -1) << "the text stays and is refused again";
            // Answer 3 makes the edit drop its text; otherwise the refused text would still be
            // pending at the setColumn of the next case.
            window->answers["itemerror"] = 3;
            EXPECT_EQ(dw().acceptText(), 1) << "until itemerror lets it go";
        }
    }
    EXPECT_EQ(dw().getItem(1, "tw").toString(), "36.5") << "no bad value reached the item";
    EXPECT_EQ(dw().getItemDateTime(1, "rysj").toString(), "2024-02-29 08:30:00");
}

TEST_F(EditSessionTest, DropDownChoiceStoresTheDataValueAndIsAcceptedAtOnce)
{
    ASSERT_EQ(dw().setColumn("yjfj"), 1);
    auto *box = qobject_cast<QComboBox *>(editorWidget());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), QString::fromUtf8("Ⅱ级"));
    window->log.clear();
    // Setting the index from code does not emit activated, so the test emits it as a choice by the
    // user would.
    box->setCurrentIndex(1);
    emit box->activated(1);
    // The whole log is one itemchanged, with the data value 2 and not the shown Ⅱ级; a choice
    // raises no editchanged here.
    EXPECT_EQ(window->log, QStringList{"itemchanged 1 yjfj 2"});
    EXPECT_EQ(dw().getItemString(1, "yjfj"), "2");
    dw::GridModel *m = dw().view()->model();
    EXPECT_EQ(m->data(m->index(0, m->viewColumn(dw().columnNumber("yjfj"))), Qt::DisplayRole).toString(),
              QString::fromUtf8("Ⅱ级"));
    EXPECT_EQ(dw().getText(), QString::fromUtf8("Ⅱ级"));
}

TEST_F(EditSessionTest, MaskedEditTakesDigitsIntoTheMasksPlaces)
{
    ASSERT_EQ(dw().setColumn("csrq"), 1);
    EXPECT_EQ(dw().getText(), "--") << "an empty date shows only the mask";
    type("20240105");
    EXPECT_EQ(dw().getText(), "2024-01-05");
    press(Qt::Key_Tab);
    EXPECT_EQ(dw().getItemDate(1, "csrq").toString(), "2024-01-05");
    EXPECT_EQ(dw().getColumnName(), "xb");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(dw().getText(), "2024-01-05") << "the edit shows the date through the mask";
    window->log.clear();
    qobject_cast<QLineEdit *>(editorWidget())->clear();
    // One digit leaves the mask's dashes in the text, so itemerror gets "2--", which is no date.
    type("2");
    press(Qt::Key_Tab);
    EXPECT_TRUE(window->log.contains("itemerror 1 csrq 2--")) << window->log.join('|').toStdString();
}

TEST_F(EditSessionTest, RadioButtonChoiceStoresItsDataValue)
{
    ASSERT_EQ(dw().setColumn("xb"), 1);
    // findChildren returns the buttons in the order they were added, so index 1 is the second
    // choice, whose data value is 2.
    const auto buttons = editorWidget()->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->text(), QString::fromUtf8("女"));
    window->log.clear();
    buttons[1]->click();
    EXPECT_EQ(window->log, QStringList{"itemchanged 1 xb 2"});
    EXPECT_EQ(dw().getItemString(1, "xb"), "2");
}

TEST_F(EditSessionTest, LeavingTheControlAcceptsTheEdit)
{
    window->logFocus = true;
    type("X");
    EXPECT_EQ(window->log, (QStringList{"getfocus", "editchanged 1 brxm X"})) << "typing replaces the text, selected on entry";
    window->log.clear();
    // The accept has to come before losefocus, so that a losefocus script already finds the new
    // item.
    window->sle_1.setFocus();
    EXPECT_EQ(window->log, (QStringList{"itemchanged 1 brxm X", "losefocus"}));
    EXPECT_EQ(dw().getItemString(1, "brxm"), "X");
}

TEST_F(EditSessionTest, DropDownDataWindowOffersTheChildsRowsAndShowsTheirNames)
{
    ASSERT_TRUE(childRegistered);
    dw::DataWindow *ks = dw().getChild("ksdm");
    ASSERT_NE(ks, nullptr);
    // The child's rows come after the edit is made, as a script fills them on itemfocuschanged.
    ASSERT_EQ(dw().setColumn("ksdm"), 1);
    for (const auto &[code, name] : {std::pair{"0101", "急诊内科"}, std::pair{"0102", "急诊外科"}}) {
        const long r = ks->insertRow(0);
        ks->setItem(r, "ksdm", rt::Value(code));
        ks->setItem(r, "ksmc", rt::Value(QString::fromUtf8(name)));
    }
    auto *box = qobject_cast<QComboBox *>(editorWidget());
    ASSERT_NE(box, nullptr);
    // Opening the list runs onListOpening, which fetches the child's two rows; the editor was made
    // when there were none.
    box->showPopup();
    ASSERT_EQ(box->count(), 2) << "the list is read as it opens";
    EXPECT_TRUE(dw().editing().editor()->isListShown()) << "the arrow keys move in the open list";
    box->hidePopup();
    EXPECT_FALSE(dw().editing().editor()->isListShown());
    EXPECT_EQ(box->itemText(1), QString::fromUtf8("急诊外科"));
    window->log.clear();
    box->setCurrentIndex(1);
    emit box->activated(1);
    EXPECT_EQ(window->log, QStringList{"itemchanged 1 ksdm 0102"}) << "the data column's value, not the name";
    EXPECT_EQ(dw().getItemString(1, "ksdm"), "0102");
    EXPECT_EQ(dw().evaluate("LookUpDisplay(ksdm)", 1).toString(), QString::fromUtf8("急诊外科"));
    dw::GridModel *m = dw().view()->model();
    EXPECT_EQ(m->data(m->index(0, m->viewColumn(dw().columnNumber("ksdm"))), Qt::DisplayRole).toString(),
              QString::fromUtf8("急诊外科"));
}

TEST_F(EditSessionTest, CheckBoxTogglesBetweenItsOnAndOffValues)
{
    // One click moves the focus to the item and toggles it: row 1 was loaded with 0, so 1 is set,
    // by way of itemchanged.
    dw().clickAt(cellCentre(1, "csbz"));
    EXPECT_EQ(dw().getColumnName(), "csbz");
    EXPECT_EQ(dw().getItemNumber(1, "csbz"), 1.0);
    EXPECT_TRUE(window->log.contains("itemchanged 1 csbz 1")) << window->log.join('|').toStdString();
    EXPECT_EQ(editorWidget(), nullptr) << "a check box is toggled where it is drawn";
    press(Qt::Key_Space);
    EXPECT_EQ(dw().getItemNumber(1, "csbz"), 0.0);
    window->answers["itemchanged"] = 1;
    press(Qt::Key_Space);
    EXPECT_EQ(dw().getItemNumber(1, "csbz"), 0.0) << "refused";
}

TEST_F(EditSessionTest, TabSkipsColumnsOutOfTabOrderAndProtectedItems)
{
    // Row 2 is flagged: its remark is protected.
    ASSERT_EQ(dw().setRow(2), 1);
    ASSERT_EQ(dw().setColumn("csbz"), 1);
    press(Qt::Key_Tab);
    EXPECT_EQ(dw().getColumnName(), "ksdm") << "jlxh has no tab order, bz is protected on this row";
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(dw().getColumnName(), "xb");
    // xb is the last column in tab order, so the search goes on in row 3 and stops at its first
    // editable item.
    press(Qt::Key_Tab);
    EXPECT_EQ(dw().getRow(), 3) << "past the last item: the first of the next row";
    EXPECT_EQ(dw().getColumnName(), "brxm");
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(dw().getRow(), 2);
    EXPECT_EQ(dw().getColumnName(), "xb");
    ASSERT_EQ(dw().setRow(1), 1);
    ASSERT_EQ(dw().setColumn("csbz"), 1);
    press(Qt::Key_Tab);
    EXPECT_EQ(dw().getColumnName(), "bz") << "not protected on an unflagged row";
}

TEST_F(EditSessionTest, EnterAndArrowsMoveRowsInTheSameColumnAfterAccepting)
{
    ASSERT_EQ(dw().setColumn("tw"), 1);
    window->log.clear();
    dw().setText("37.2");
    // The edit is accepted first, then the row changes, and itemfocuschanged comes last, once the
    // new editor is in place.
    press(Qt::Key_Return);
    EXPECT_EQ(window->log, (QStringList{"itemchanged 1 tw 37.2", "rowfocuschanged 2", "itemfocuschanged 2 tw"}));
    EXPECT_EQ(dw().getItem(1, "tw").toString(), "37.2");
    press(Qt::Key_Down);
    EXPECT_EQ(dw().getRow(), 3);
    window->log.clear();
    dw().setText("38");
    press(Qt::Key_Return);
    EXPECT_EQ(window->log, QStringList{"itemchanged 3 tw 38"}) << "the last row stays, its edit accepted";
    EXPECT_EQ(dw().getRow(), 3);
    window->answers["itemchanged"] = 1;
    dw().setText("39");
    press(Qt::Key_Up);
    EXPECT_EQ(dw().getRow(), 3) << "a refused edit keeps the row";
}

TEST_F(EditSessionTest, AcceptTextAndTheScriptsOwnAccessToTheEdit)
{
    window->log.clear();
    EXPECT_EQ(dw().acceptText(), 1);
    EXPECT_TRUE(window->log.isEmpty()) << "nothing edited, nothing raised";

    // itemchanged that accepts the edit itself finds the new item, and is not raised again.
    QString seen;
    // The accept from inside itemchanged takes the branch for validating_: the pending value is
    // set early, which seen proves, and no second itemchanged appears in the log.
    window->during = [&](const QString &event) {
        if (event == "itemchanged") {
            EXPECT_EQ(dw().acceptText(), 1);
            seen = dw().getItemString(1, "brxm");
        }
    };
    dw().setText(QString::fromUtf8("李四"));
    EXPECT_EQ(dw().acceptText(), 1);
    EXPECT_EQ(seen, QString::fromUtf8("李四"));
    EXPECT_EQ(window->log.count(QString::fromUtf8("itemchanged 1 brxm 李四")), 1);
    window->during = nullptr;

    // Positions count from 1. The text has two characters, so from 2 just one is left to select,
    // whatever length is asked for.
    EXPECT_EQ(dw().selectText(2, 10), 1);
    EXPECT_EQ(dw().selectedText(), QString::fromUtf8("四"));
    EXPECT_EQ(dw().selectText(1, 255), 2) << "a longer length selects the whole text";

    // A save accepts the pending edit first.
    window->answers["itemchanged"] = 1;
    dw().setText("Y");
    EXPECT_EQ(dw().update(), -1);
    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("李四"));
}

TEST_F(EditSessionTest, CallsThatMoveSaveOrChangeTheObjectAcceptTheEditWhoeverMakesThem)
{
    const auto definition = [] {
        QString error;
        return *dw::parseDefinition(kEdits, "d_edits.dw.yaml", error);
    };
    // Each entry makes one call and tells whether it took effect. keepsRows is false for the calls
    // that replace the object, after which the old row 1 cannot be compared.
    const struct
    {
        const char *call;
        std::function<bool(dw::DataWindow &)> made;   // through the data window, not the control: went ahead
        bool keepsRows;
    } cases[] = {
        {"setRow", [](dw::DataWindow &d) { return d.setRow(2) == 1; }, true},
        {"scrollToRow", [](dw::DataWindow &d) { return d.scrollToRow(3) == 1; }, true},
        {"setColumn", [](dw::DataWindow &d) { return d.setColumn(QStringLiteral("tw")) == 1; }, true},
        {"update",
         [](dw::DataWindow &d) {
             // The object saves into no table, so the save fails either way: after the item took the text or not.
             d.update(true, false);
             return d.getItemString(1, "brxm") == QString::fromUtf8("张三");
         },
         true},
        {"setProperty", [](dw::DataWindow &d) { return d.setProperty("brxm.Width", dw::Property{"310", {}}); }, true},
        {"modify", [](dw::DataWindow &d) { return d.modify("brxm.Width=310").isEmpty(); }, true},
        {"setDefinition", [&](dw::DataWindow &d) { return d.setDefinition(definition()); }, false},
        {"setDataObject", [](dw::DataWindow &d) { return d.setDataObject("d_ks_child"); }, false},
    };
    for (const auto &c : cases) {
        for (const long answer : {0L, 1L}) {
            SCOPED_TRACE(std::string(c.call) + (answer == 1 ? " refused" : " accepted"));
            load();
            window->answers["itemchanged"] = answer;
            ASSERT_EQ(dw().setText(QString::fromUtf8("张三")), 1);
            dw::DataWindow &data = dw();
            const bool wentAhead = c.made(data);
            // Exactly one itemchanged is allowed, so a call must not offer the same edit twice on
            // its way.
            EXPECT_EQ(window->log.count(QString::fromUtf8("itemchanged 1 brxm 张三")), 1);
            if (answer == 1) {
                EXPECT_FALSE(wentAhead);
                EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("病人1"));
                EXPECT_EQ(dw().getRow(), 1);
                EXPECT_EQ(dw().getColumnName(), "brxm");
                EXPECT_EQ(dw().describe("brxm.Width"), "300");
                EXPECT_EQ(dw().dataObject(), "d_edits");
                EXPECT_EQ(dw().getText(), QString::fromUtf8("张三")) << "the edit still holds the text";
            } else {
                EXPECT_TRUE(wentAhead);
                if (c.keepsRows) {
                    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("张三"));
                }
            }
            // After a refusal the text is still pending, and load replaces the definition, which
            // accepts the edit first; with answer 1 left in place that would be refused.
            window->answers["itemchanged"] = 0;
        }
    }
}

TEST_F(EditSessionTest, SizingAColumnLeavesTheEditPending)
{
    ASSERT_EQ(dw().setText(QString::fromUtf8("张三")), 1);
    // The same width change through modify accepts the edit, as the test above shows; sizing the
    // column in the view must not.
    emit dw().view()->columnResized("brxm", 420);
    EXPECT_EQ(dw().describe("brxm.Width"), "420");
    EXPECT_EQ(window->log.count(QString::fromUtf8("itemchanged 1 brxm 张三")), 0);
    EXPECT_EQ(dw().getText(), QString::fromUtf8("张三"));
    EXPECT_EQ(dw().getItemString(1, "brxm"), QString::fromUtf8("病人1"));
}

TEST_F(EditSessionTest, AcceptingAfterEveryKeystrokeKeepsTheTextAsTyped)
{
    ASSERT_EQ(dw().setColumn("tw"), 1);
    window->during = [&](const QString &event) {
        if (event == "editchanged") {
            EXPECT_EQ(dw().acceptText(), 1);
        }
    };
    qobject_cast<QLineEdit *>(editorWidget())->clear();
    type("36.5");
    window->during = nullptr;
    EXPECT_EQ(dw().getText(), "36.5");
    EXPECT_EQ(dw().getItem(1, "tw").toString(), "36.5");
    // One itemchanged for each key: 3, 36, 36. and 36.5. The third is the hard one, as "36." is
    // stored as 36 while the edit must keep the point.
    EXPECT_EQ(window->log.filter("itemchanged").size(), 4) << window->log.join('|').toStdString();
}

TEST_F(EditSessionTest, ClipboardCommandsWorkOnTheEditsSelection)
{
    ASSERT_EQ(dw().getText(), QString::fromUtf8("病人1"));
    EXPECT_EQ(dw().selectText(1, 2), 2);
    EXPECT_EQ(dw().copy(), 2);
    EXPECT_EQ(fakes.clipboard.text(), QString::fromUtf8("病人"));
    // The selection 病人 is still there after copy; cutting it leaves 1. With length 0 the cursor is
    // put before that 1, so the paste restores 病人1.
    EXPECT_EQ(dw().cut(), 2);
    EXPECT_EQ(dw().getText(), "1");
    EXPECT_EQ(dw().selectText(1, 0), 0);
    EXPECT_EQ(dw().paste(), 2);
    EXPECT_EQ(dw().getText(), QString::fromUtf8("病人1"));
    EXPECT_EQ(dw().clear(), 0) << "nothing selected";
    dw().selectText(3, 1);
    EXPECT_EQ(dw().clear(), 1);
    window->log.clear();
    EXPECT_EQ(dw().acceptText(), 1);
    EXPECT_EQ(window->log, QStringList{QString::fromUtf8("itemchanged 1 brxm 病人")}) << "the commands are edits";
    dw().setColumn("csbz");
    EXPECT_EQ(dw().paste(), -1) << "a check box has no text";
}

TEST_F(EditSessionTest, TheSelectionStartsWhereItWasSelected)
{
    ASSERT_EQ(dw().getText(), QString::fromUtf8("病人1"));
    dw().selectText(2, 2);
    EXPECT_EQ(dw().selectedStart(), 2);
    EXPECT_EQ(dw().selectedText(), QString::fromUtf8("人1"));
    dw().selectText(4, 0);
    EXPECT_EQ(dw().selectedStart(), 4) << "with nothing selected, where the cursor stands";
    dw().setColumn("csbz");
    EXPECT_EQ(dw().selectedStart(), 0) << "a check box has no text";
}

TEST_F(EditSessionTest, ScriptsSetTheItemOverTheEditAndTheEditFollows)
{
    dw().setItem(1, "brxm", rt::Value(QString::fromUtf8("王五")));
    EXPECT_EQ(dw().getText(), QString::fromUtf8("王五")) << "an untouched edit shows the new item";
    dw().setText("typed");
    // The item becomes 赵六 while the edit holds other text; the later move then stores "typed" over
    // it.
    dw().setItem(1, "brxm", rt::Value(QString::fromUtf8("赵六")));
    EXPECT_EQ(dw().getText(), "typed") << "the user's text is not overwritten";
    window->log.clear();
    ASSERT_EQ(dw().setColumn("tw"), 1);
    EXPECT_EQ(window->log, (QStringList{"itemchanged 1 brxm typed", "itemfocuschanged 1 tw"}));
    EXPECT_EQ(dw().setColumn("nosuch"), -1);
}

TEST_F(EditSessionTest, AControlSharingTheRowsGoesQuietly)
{
    {
        // The sharing control is destroyed at the end of the block; the rows and the focus of dw_1
        // must go on working without it.
        dw::DataWindowControl report;
        report.setDefinition(dw().definition());
        ASSERT_EQ(dw().shareData(report), 1);
        ASSERT_EQ(report.rowCount(), 3);
    }
    EXPECT_EQ(dw().rowCount(), 3);
    EXPECT_EQ(dw().setColumn("tw"), 1);
}

TEST_F(EditSessionTest, KeyAnsweredOneIsNotActedOn)
{
    // An answer of 1 tells the control that the script has dealt with the key, so the row stays.
    window->answers["key"] = 1;
    press(Qt::Key_Down);
    EXPECT_EQ(dw().getRow(), 1);
    window->answers["key"] = 0;
    press(Qt::Key_Down);
    EXPECT_EQ(dw().getRow(), 2);
}

TEST_F(EditSessionTest, ButtonsAndTheObjectUnderThePointer)
{
    // The point lies on cb_more in the header band, which belongs to no row; hence the 0 for the
    // row, here and in the pointer check at the end.
    dw().clickAt(QPoint(20, 10));
    EXPECT_TRUE(window->log.contains("buttonclicked 0 0 cb_more")) << window->log.join('|').toStdString();
    window->log.clear();
    dw().modify("cb_more.enabled=0");
    dw().clickAt(QPoint(20, 10));
    EXPECT_FALSE(window->log.contains("buttonclicked 0 0 cb_more")) << "a disabled button takes no click";

    QCursor::setPos(dw().view()->mapToGlobal(cellCentre(2, "jlxh")));
    EXPECT_EQ(dw().getObjectAtPointer(), "jlxh\t2");
    QCursor::setPos(dw().view()->mapToGlobal(QPoint(20, 10)));
    EXPECT_EQ(dw().getObjectAtPointer(), "cb_more\t0");
}

TEST_F(EditSessionTest, ClickingAnItemMakesItCurrentWithTheEditOverIt)
{
    dw().clickAt(cellCentre(3, "tw"));
    EXPECT_EQ(dw().getRow(), 3);
    EXPECT_EQ(dw().getColumnName(), "tw");
    ASSERT_NE(editorWidget(), nullptr);
    EXPECT_EQ(editorWidget()->geometry(), dw().view()->cellRect(3, dw().columnNumber("tw")));
    // The click on jlxh changes the row alone, and the current column is still tw, now in row 2.
    dw().clickAt(cellCentre(2, "jlxh"));
    EXPECT_EQ(dw().getRow(), 2);
    EXPECT_EQ(dw().getColumnName(), "tw") << "a column out of tab order does not take the focus";

    // As a person sees it.
    const QString folder = QDir::temp().filePath("edis-dw-edit");
    // Writes a picture of the window to look at; neither the folder nor the save is checked, so a
    // failure here does not fail the test.
    QDir().mkpath(folder);
    dw().setText("37.");
    window->widget()->resize(800, 300);
    window->widget()->grab().save(QDir(folder).filePath("editing-grid.png"));
}

} // namespace
