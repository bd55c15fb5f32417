/*
 * Saves one joined grid into two tables through gf_update_dw_2table and checks both what reaches
 * the database and what state the grid is left in. The fixture creates the tables, retrieves two
 * rows and notes the grid's update settings; a test then edits, saves and compares rows, settings
 * and modified count. The tests end the transaction themselves, by commit or rollback on the
 * shared host::sqlca. The last test repeats the save on a grid in an open window, where typed text
 * is still waiting in an edit.
 */
#include "zivuz/functions/gf_update_dw_2table.h"
#include "zivuz/signin/signin_testing.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/host/controls/u_qbv_dw.h"
#include "platform/host/windows/w_base.h"
#include "platform/runtime/windowregistry.h"
#include "platform/testing/driving.h"

#include <QLineEdit>

namespace zivuz {
namespace {

// A grid over a visit and its note, one row each, saved into both tables.
const char *kVisitNotes = R"yaml(name: d_visit_notes
select: |
  SELECT v.jlxh, v.ksmc, n.jlxh, n.bz, k.ksdm
    FROM t_visit v, t_note n, t_dept k
   WHERE v.jlxh = n.jlxh AND v.ksmc = k.ksmc
  ORDER BY v.jlxh
update: {table: t_visit}
columns:
  - {name: jlxh, dbname: t_visit.jlxh, type: "decimal(0)", key: true, update: true}
  - {name: ksmc, dbname: t_visit.ksmc, type: char(10), update: true, tabsequence: 10}
  - {name: n_jlxh, dbname: t_note.jlxh, type: "decimal(0)"}
  - {name: bz, dbname: t_note.bz, type: char(10), tabsequence: 20}
  - {name: ksdm, dbname: t_dept.ksdm, type: char(10)}
)yaml";

// The grid of a window, which keeps what the user types in an edit over the
// current item until it is accepted.
class w_visit_notes : public host::w_base
{
public:
    // Public so that the test can load, type into and save the grid from outside the window.
    host::u_qbv_dw dw_1;
    w_visit_notes()
    {
        declareClass(QStringLiteral("w_visit_notes"));
        dw_1.setGeometry(0, 0, 1600, 600);
        addControl(dw_1);
    }
};
// Registers the class under its name, which openWindow and findWindow use below.
const rt::WindowClass<w_visit_notes> visitNotesClass(QStringLiteral("w_visit_notes"));

class TwoTableUpdate : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        run({"CREATE TABLE t_visit (jlxh NUMBER(6) PRIMARY KEY, ksmc VARCHAR2(10))",
             "CREATE TABLE t_note (jlxh NUMBER(6) PRIMARY KEY, bz VARCHAR2(10))",
             "CREATE TABLE t_dept (ksdm VARCHAR2(10), ksmc VARCHAR2(10))",
             "INSERT INTO t_dept VALUES ('NK', '内科')", "INSERT INTO t_dept VALUES ('WK', '外科')"});
        // The rows must be there before retrieve, which is expected to answer 2.
        fillTables();
        QString error;
        auto d = dw::parseDefinition(kVisitNotes, QStringLiteral("d_visit_notes.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        grid.setDefinition(*d);
        grid.setTransObject(&host::sqlca);
        // Answering 1 is the DataWindow way to suppress the error message, so the saves that are
        // meant to fail show none.
        grid.events.dbError = [](long, const QString &, const QString &, dw::Buffer, long) { return 1L; };
        ASSERT_EQ(grid.retrieve(), 2);
        // Taken before any save, so a later difference can only come from a save that did not
        // restore the settings.
        before = settings(grid);
    }

    // Two visits and their notes, as before any save.
    void fillTables()
    {
        // The deletes let this run again on filled tables: the typed-text test calls it once more
        // per case, and the fixed keys 1 and 2 would otherwise break the primary keys.
        run({"DELETE FROM t_visit", "DELETE FROM t_note", "INSERT INTO t_visit VALUES (1, '内科')",
             "INSERT INTO t_visit VALUES (2, '外科')", "INSERT INTO t_note VALUES (1, 'a')",
             "INSERT INTO t_note VALUES (2, 'b')"});
    }

    // The update table and every column's Update and Key flags.
    static QStringList settings(const dw::DataWindow &grid)
    {
        // Six entries: the table name, then for five columns the Update answer joined to the Key
        // answer, so one list comparison covers every flag.
        QStringList s{grid.describe(QStringLiteral("DataWindow.Table.UpdateTable"))};
        for (const char *column : {"jlxh", "ksmc", "n_jlxh", "bz", "ksdm"})
            s << grid.describe(QString::fromLatin1(column) + QStringLiteral(".Update"))
                     + grid.describe(QString::fromLatin1(column) + QStringLiteral(".Key"));
        return s;
    }

    // The second table and its key are passed as T_NOTE and T_Note.JLXH while the definition has
    // t_note.jlxh, so every save here also needs names to match regardless of case.
    static bool save(dw::DataWindow &grid)
    {
        return gf_update_dw_2table(grid, QStringLiteral("t_visit"), QStringLiteral("t_visit.jlxh"), QString(),
                                   QStringLiteral("T_NOTE"), QStringLiteral("T_Note.JLXH"), QString());
    }

    // One text per visit in key order, such as "内科|a". The join drops a visit whose note is
    // missing, so a lost row shows up as a shorter list.
    QStringList saved() { return rows("SELECT v.ksmc, n.bz FROM t_visit v, t_note n WHERE v.jlxh = n.jlxh ORDER BY v.jlxh"); }

    dw::DataWindow grid;
    QStringList before;
};

TEST_F(TwoTableUpdate, SavesBothTablesAndPutsTheSettingsBack)
{
    // One change per table, in different rows: row 1 is work for t_visit only and row 2 for t_note
    // only.
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("儿科"));
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("changed"));
    EXPECT_TRUE(save(grid));
    EXPECT_EQ(host::sqlca.of_commit(), 0);
    EXPECT_EQ(saved(), (QStringList{"儿科|a", "外科|changed"}));
    EXPECT_EQ(settings(grid), before);
    // Zero means that both rows count as saved, so another save would not send them again.
    EXPECT_EQ(grid.modifiedCount(), 0);
}

TEST_F(TwoTableUpdate, AFailedFirstSaveChangesNothing)
{
    // Thirteen characters do not fit VARCHAR2(10), so the save of t_visit, the first table, fails.
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("十一个字符太长了的科室名称"));
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("changed"));
    EXPECT_FALSE(save(grid));
    host::sqlca.of_rollback();
    EXPECT_EQ(settings(grid), before);
    // Both edits must still be marked as modified, or a corrected save would leave one out.
    EXPECT_EQ(grid.modifiedCount(), 2);
    EXPECT_EQ(saved(), (QStringList{"内科|a", "外科|b"}));
}

TEST_F(TwoTableUpdate, AFailedSecondSaveCanBeRetriedAfterRollback)
{
    grid.setItem(1, QStringLiteral("ksmc"), QStringLiteral("儿科"));
    // Nineteen characters against VARCHAR2(10): t_visit takes its change first, then t_note
    // refuses this one.
    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("far too long a note"));
    EXPECT_FALSE(save(grid));
    EXPECT_EQ(settings(grid), before);
    // Row 1 still counts as modified although its update had been accepted. The rollback below
    // undoes that update, so a cleared flag here would lose the change on the retry.
    EXPECT_EQ(grid.modifiedCount(), 2);
    host::sqlca.of_rollback();

    grid.setItem(2, QStringLiteral("bz"), QStringLiteral("short"));
    EXPECT_TRUE(save(grid));
    EXPECT_EQ(host::sqlca.of_commit(), 0);
    // The first table's change went again with the retry.
    EXPECT_EQ(saved(), (QStringList{"儿科|a", "外科|short"}));
    EXPECT_EQ(settings(grid), before);
}

TEST_F(TwoTableUpdate, SavesWhatTheUserTypedAndHasNotLeftInEitherTable)
{
    const struct
    {
        const char *column;   // typed into, then saved without leaving the item
        const char *typed;
        QStringList saved;
    } cases[] = {
        {"ksmc", "急诊科", {"急诊科|a", "外科|b"}},   // the first table's
        {"bz", "typed", {"内科|typed", "外科|b"}},   // the second table's
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        // The case before committed its change, so the rows are put back to the starting values.
        fillTables();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_visit_notes")), 1);
        auto *window = static_cast<w_visit_notes *>(rt::findWindow(QStringLiteral("w_visit_notes")));
        ASSERT_NE(window, nullptr);
        host::u_qbv_dw &dw_1 = window->dw_1;
        QString error;
        auto d = dw::parseDefinition(kVisitNotes, QStringLiteral("d_visit_notes.dw.yaml"), error);
        ASSERT_TRUE(d) << error.toStdString();
        dw_1.setDefinition(*d);
        dw_1.setTransObject(&host::sqlca);
        ASSERT_EQ(dw_1.retrieve(), 2);
        // Puts the edit over this column in the current row, which is row 1 after the retrieve.
        ASSERT_EQ(dw_1.setColumn(QString::fromLatin1(c.column)), 1);
        auto *edit = qobject_cast<QLineEdit *>(dw_1.view()->editor());
        ASSERT_NE(edit, nullptr);
        // Without this the typed text would join the old value instead of replacing it.
        edit->clear();
        rt::testing::typeText(dw_1, QString::fromUtf8(c.typed));
        // Shows that the text is only in the edit and not yet in the item, so the save below has
        // to accept it first.
        EXPECT_NE(dw_1.getItemString(1, QString::fromLatin1(c.column)), QString::fromUtf8(c.typed)) << "still pending";

        EXPECT_TRUE(save(dw_1));
        EXPECT_EQ(host::sqlca.of_commit(), 0);
        EXPECT_EQ(saved(), c.saved);
        // The list was taken from the fixture's own grid, but both grids load the same definition,
        // so it holds for this one too.
        EXPECT_EQ(settings(dw_1), before);
        EXPECT_EQ(dw_1.modifiedCount(), 0);
        // The next case opens the same class again and looks it up by name, so this window must
        // not linger.
        window->close();
    }
}

} // namespace
} // namespace zivuz
