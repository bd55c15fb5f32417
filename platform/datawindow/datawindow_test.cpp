/*
 * Exercises the data window without a database: the rows come from inserts and set items, so they
 * all count as new and never saved. Most tests start from four departments whose values make
 * sorting, grouping and searching easy to check by hand. Changes of the current row are recorded
 * in order, so that a test can also prove that no event was raised.
 */
#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// The values entry pairs a shown text with its code, tab between them and a slash after each pair.
// The raw string leaves \t as two characters, and the double quotes of YAML turn them into the
// tab.
const char *kDepartments = R"yaml(name: d_departments
columns:
  - {name: ksdm, dbname: ksdmb.ksdm, type: char(10), key: true, update: true}
  - {name: ksmc, dbname: ksdmb.ksmc, type: char(20), update: true}
  - {name: pxxh, dbname: ksdmb.pxxh, type: long, update: true, initial: "99"}
  - {name: mjpb, dbname: ksdmb.mjpb, type: number, values: "急诊\t1/普通\t0/"}
groups:
  - {level: 1, columns: mjpb}
)yaml";

Definition departments()
{
    QString error;
    auto d = parseDefinition(kDepartments, "d_departments.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    return *d;
}

// A data window filled as a user would, through InsertRow and SetItem.
struct Fixture
{
    DataWindow dw;
    std::vector<long> focus;   // rowfocuschanged, in order

    // The handler captures this, so a fixture must stay where it was built: in a copy it would
    // still write to the first one's list.
    Fixture()
    {
        dw.setDefinition(departments());
        dw.events.rowFocusChanged = [this](long row) { focus.push_back(row); };
        // pxxh holds a tie, 2 and 2, for the second sort key to settle, and mjpb splits the rows
        // into two pairs for the filter and the group.
        const struct { const char *ksdm, *ksmc; int pxxh; int mjpb; } rows[] = {
            {"0101", "内科", 3, 1}, {"0102", "外科", 1, 1}, {"0201", "儿科", 2, 0}, {"0301", "眼科", 2, 0},
        };
        for (const auto &r : rows) {
            const long row = dw.insertRow(0);
            dw.setItem(row, "ksdm", rt::Value(r.ksdm));
            dw.setItem(row, "ksmc", rt::Value(QString::fromUtf8(r.ksmc)));
            dw.setItem(row, "pxxh", rt::Value(qint32(r.pxxh)));
            dw.setItem(row, "mjpb", rt::Value(double(r.mjpb)));
        }
        // Filling raised an event as the first row became current; the tests start with an empty
        // list.
        focus.clear();
    }

    QStringList column(const QString &name) const
    {
        QStringList out;
        for (long r = 1; r <= dw.rowCount(); ++r)
            out << dw.getItemString(r, name);
        return out;
    }
};

TEST(DataWindow, InsertTakesInitialValuesAndTypesAreChecked)
{
    DataWindow dw;
    dw.setDefinition(departments());
    const long row = dw.insertRow(0);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(dw.getRow(), 1) << "the first row becomes current";
    EXPECT_EQ(dw.getItem(row, "pxxh"), rt::Value(qint32(99)));
    EXPECT_TRUE(dw.getItem(row, "ksmc").isNull());
    // An empty item still has its column's type.
    EXPECT_EQ(dw.getItem(row, "ksmc").type(), rt::Type::String);

    EXPECT_EQ(dw.setItem(row, "pxxh", rt::Value("abc")), -1) << "a text does not go into a number";
    EXPECT_EQ(dw.setItem(row, "ksmc", rt::Value(1.5)), -1);
    EXPECT_EQ(dw.setItem(row, "nosuch", rt::Value("x")), -1);
    // Only row 1 exists, and setting an item does not add rows.
    EXPECT_EQ(dw.setItem(2, "ksmc", rt::Value("x")), -1);
    EXPECT_EQ(dw.setItem(row, "KSMC", rt::Value("x")), 1) << "column names ignore case";
    EXPECT_EQ(dw.setItem(row, "ksdmb.ksdm", rt::Value("0101")), 1) << "and may be database names";
    EXPECT_EQ(dw.getItemStatus(row, 0), ItemStatus::NewModified);
}

TEST(DataWindow, FilterSortAndFind)
{
    Fixture f;
    ASSERT_EQ(f.dw.setFilter("mjpb = 1"), 1);
    ASSERT_EQ(f.dw.filter(), 1);
    EXPECT_EQ(f.column("ksdm"), (QStringList{"0101", "0102"}));
    EXPECT_EQ(f.dw.filteredCount(), 2);
    EXPECT_EQ(f.dw.setFilter("mjpb = "), -1) << "an invalid filter is refused";
    // The refused text has not replaced the valid one.
    EXPECT_EQ(f.dw.filterText(), "mjpb = 1");
    // An empty filter has to be applied as well: filter() is what brings the two hidden rows back.
    f.dw.setFilter("");
    f.dw.filter();
    EXPECT_EQ(f.dw.rowCount(), 4);

    ASSERT_EQ(f.dw.setSort("pxxh A, ksmc D"), 1);
    ASSERT_EQ(f.dw.sort(), 1);
    // 0102 has pxxh 1. The tie at 2 goes by ksmc downwards, which puts 0301 before 0201, and 0101
    // with 3 comes last.
    EXPECT_EQ(f.column("ksdm"), (QStringList{"0102", "0301", "0201", "0101"}));
    f.dw.setSort("ksmc A");   // GBK order: 儿 < 内 < 外 < 眼
    f.dw.sort();
    EXPECT_EQ(f.column("ksdm"), (QStringList{"0201", "0101", "0102", "0301"}));
    // #3 is the third column, pxxh, so 0101 with 3 leads. The second key is an expression, equal
    // for all rows because each ksdm has four characters.
    f.dw.setSort("#3 D, len(ksdm) A");
    EXPECT_EQ(f.dw.sort(), 1);
    EXPECT_EQ(f.dw.getItemString(1, "ksdm"), "0101");

    f.dw.setSort("ksdm A");
    f.dw.sort();
    // Sorted by ksdm, the rows with mjpb 0 are 3 and 4. Searching upwards meets 3 first, and a
    // start beyond the end turns the search round, so it meets 4.
    EXPECT_EQ(f.dw.find("mjpb = 0", 1, 4), 3);
    EXPECT_EQ(f.dw.find("mjpb = 0", 4, 1), 4) << "backwards from the end";
    // 0 means that no row matches, while -1 below means that the expression is invalid.
    EXPECT_EQ(f.dw.find("ksmc = '骨科'", 1, 4), 0);
    EXPECT_EQ(f.dw.find("ksmc = ", 1, 4), -1);
}

TEST(DataWindow, CurrentRowFollowsDeletes)
{
    Fixture f;
    f.dw.setRow(3);
    f.focus.clear();
    f.dw.deleteRow(1);
    EXPECT_EQ(f.dw.getRow(), 2) << "the same row, one place up";
    // The row number changed, but the current row is still the same record, so no event is raised.
    EXPECT_TRUE(f.focus.empty());
    // 0 deletes the current row, here row 2.
    f.dw.deleteRow(0);
    EXPECT_EQ(f.dw.getRow(), 2) << "the next row takes the deleted one's place";
    EXPECT_EQ(f.focus, (std::vector<long>{2}));
    f.dw.deleteRow(2);
    f.dw.deleteRow(1);
    EXPECT_EQ(f.dw.getRow(), 0);
    EXPECT_EQ(f.dw.deletedCount(), 0) << "rows never saved leave nothing to delete";
}

TEST(DataWindow, RowFocusChangingCanRefuse)
{
    Fixture f;
    // Answering 1 refuses the move, here only the one to row 4.
    f.dw.events.rowFocusChanging = [](long, long next) { return next == 4 ? 1L : 0L; };
    EXPECT_EQ(f.dw.setRow(2), 1);
    EXPECT_EQ(f.dw.setRow(4), -1);
    EXPECT_EQ(f.dw.getRow(), 2);
    EXPECT_EQ(f.dw.setRow(9), -1);
}

TEST(DataWindow, DescribeEvaluatesAndLooksUpCodes)
{
    Fixture f;
    EXPECT_EQ(f.dw.describe("DataWindow.Column.Count"), "4");
    EXPECT_EQ(f.dw.describe("Evaluate('LookUpDisplay(mjpb)', 3)"), QString::fromUtf8("普通"));
    // 3 + 1 + 2 + 2 over all rows; the row given does not matter for this range.
    EXPECT_EQ(f.dw.describe("Evaluate('sum(pxxh for all)', 1)"), "8");
    // Row 3 belongs to the group with mjpb 0, which is rows 3 and 4.
    EXPECT_EQ(f.dw.describe("Evaluate('count(ksdm for group 1)', 3)"), "2");
    EXPECT_EQ(f.dw.lookupDisplay(4, 1), QString::fromUtf8("急诊"));
    // modify answers with an empty text on success. The change made by name is then read back by
    // number, ksmc being column 2.
    EXPECT_EQ(f.dw.modify("ksmc.Protect=1"), "");
    EXPECT_EQ(f.dw.describe("#2.Protect"), "1");
}

TEST(DataWindow, SharedRowsAreSeenByBothViews)
{
    Fixture f;
    DataWindow view;
    view.setDefinition(departments());
    ASSERT_EQ(f.dw.shareData(view), 1);
    EXPECT_EQ(view.rowCount(), 4);
    EXPECT_EQ(view.getRow(), 1);
    // Written through the secondary and read through the primary, as there is only one set of
    // rows.
    view.setItem(2, "ksmc", rt::Value("X"));
    EXPECT_EQ(f.dw.getItemString(2, "ksmc"), "X");
    f.dw.deleteRow(1);
    EXPECT_EQ(view.rowCount(), 3);
    view.shareDataOff();
    // The secondary goes on with no rows of its own, and the primary keeps its three.
    EXPECT_EQ(view.rowCount(), 0);
    EXPECT_EQ(f.dw.rowCount(), 3);

    DataWindow other;
    other.setDefinition(Definition{});
    EXPECT_EQ(f.dw.shareData(other), -1) << "rows of another shape cannot be shared";
}

TEST(DataWindow, RowsCopyAndMove)
{
    Fixture f;
    DataWindow target;
    target.setDefinition(departments());
    // The target is still empty, so position 1 lies past its last row and the rows are appended in
    // order.
    ASSERT_EQ(f.dw.rowsCopy(1, 2, Buffer::Primary, target, 1, Buffer::Primary), 1);
    EXPECT_EQ(target.rowCount(), 2);
    EXPECT_EQ(target.getItemStatus(1, 0), ItemStatus::NewModified);
    EXPECT_EQ(f.dw.rowCount(), 4);

    ASSERT_EQ(f.dw.rowsMove(3, 4, Buffer::Primary, target, 0, Buffer::Primary), 1);
    EXPECT_EQ(f.dw.rowCount(), 2);
    EXPECT_EQ(f.dw.deletedCount(), 0) << "moved rows are not deleted";
    // The moved rows 3 and 4 follow the two copied ones, so the last is 0301.
    EXPECT_EQ(target.getItemString(4, "ksdm"), "0301");

    // Source and target are the same data window, so the row goes straight from one buffer to the
    // other.
    ASSERT_EQ(f.dw.rowsMove(1, 1, Buffer::Primary, f.dw, 0, Buffer::Filter), 1);
    EXPECT_EQ(f.dw.filteredCount(), 1);
    // One row is left by now, so a range from 3 to 9 is refused as a whole and nothing is copied.
    EXPECT_EQ(f.dw.rowsCopy(3, 9, Buffer::Primary, target, 0, Buffer::Primary), -1);
}

} // namespace
