/*
 * Checks DataSet through a fixture of three retrieved rows, then CellColumn on its own. The
 * DataSet tests follow rows by the text in column 1, because row numbers shift as rows are
 * inserted, filtered and sorted. The CellColumn tests cover conversion on append, nulls, and texts
 * that are replaced by shorter or longer ones before and after compact().
 */
#include "platform/datawindow/dataset.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// Given in UTC so that the expected values do not depend on the time zone of the machine.
const QDateTime kRysj(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC);

DataSet registrations()
{
    DataSet d({*ColumnType::parse("char(18)"), *ColumnType::parse("decimal(1)"),
               *ColumnType::parse("datetime")});
    d.appendRetrieved({QString("A1"), 36.5, kRysj});
    d.appendRetrieved({QString("A2"), 38.0, kRysj.addSecs(60)});
    // The null in column 2 serves the filter and sort tests, which need a row without a number.
    d.appendRetrieved({QString("A3"), Cell{}, kRysj.addSecs(120)});
    return d;
}

// Works only where column 1 holds a text: std::get throws for a cell of another kind, such as a
// null.
QString key(const DataSet &d, Buffer b, long row) { return std::get<QString>(d.item(b, row, 1)); }

TEST(DataSet, ChangesMarkItemsAndRowsAndKeepTheRetrievedValue)
{
    DataSet d = registrations();
    EXPECT_EQ(d.rowStatus(Buffer::Primary, 2), ItemStatus::NotModified);
    ASSERT_TRUE(d.setItem(Buffer::Primary, 2, 2, 39.1));
    // The second change must not replace the kept original, which is why 38.0 and not 39.1 is
    // expected below.
    ASSERT_TRUE(d.setItem(Buffer::Primary, 2, 2, 39.4));
    EXPECT_EQ(d.rowStatus(Buffer::Primary, 2), ItemStatus::DataModified);
    EXPECT_EQ(d.itemStatus(Buffer::Primary, 2, 2), ItemStatus::DataModified);
    EXPECT_EQ(d.itemStatus(Buffer::Primary, 2, 1), ItemStatus::NotModified);
    EXPECT_EQ(d.originalItem(Buffer::Primary, 2, 2), Cell{38.0});
    EXPECT_EQ(d.item(Buffer::Primary, 2, 2), Cell{39.4});

    // One cell for three columns: the other two become null.
    const long added = d.insertRow(0, {QString("N1")});
    EXPECT_EQ(added, 4);
    EXPECT_EQ(d.rowStatus(Buffer::Primary, 4), ItemStatus::New);
    d.setItem(Buffer::Primary, 4, 2, 37.0);
    EXPECT_EQ(d.rowStatus(Buffer::Primary, 4), ItemStatus::NewModified);
    // Row 2 is DataModified and row 4 is NewModified, which makes two.
    EXPECT_EQ(d.modifiedCount(), 2);

    // One step past each limit: row 5 of four, column 4 of three, and row 0, since numbering
    // starts at 1.
    EXPECT_FALSE(d.setItem(Buffer::Primary, 5, 1, QString("x")));
    EXPECT_FALSE(d.setItem(Buffer::Primary, 1, 4, QString("x")));
    EXPECT_EQ(d.item(Buffer::Primary, 0, 1), Cell{});
}

TEST(DataSet, DeletingKeepsSavedRowsAndDropsNewOnes)
{
    DataSet d = registrations();
    d.insertRow(1, {QString("N1")});
    EXPECT_EQ(key(d, Buffer::Primary, 1), "N1");
    ASSERT_TRUE(d.deleteRow(1));
    EXPECT_EQ(d.rowCount(Buffer::Delete), 0) << "a row never saved has nothing to delete";
    // With N1 gone the rows are A1, A2, A3 again, so row 2 is A2.
    ASSERT_TRUE(d.deleteRow(2));
    EXPECT_EQ(d.rowCount(), 2);
    ASSERT_EQ(d.rowCount(Buffer::Delete), 1);
    EXPECT_EQ(key(d, Buffer::Delete, 1), "A2");
    d.resetUpdate();
    EXPECT_EQ(d.rowCount(Buffer::Delete), 0);
    // Two rows are left, so row 3 is out of range.
    EXPECT_FALSE(d.deleteRow(3));
}

TEST(DataSet, FilterMovesRowsBothWays)
{
    DataSet d = registrations();
    // Takes an id, not a row number, so it reads the column directly and works for rows of either
    // buffer.
    const auto feverish = [&](DataSet::RowId id) { return d.column(2).number(id) >= 37.5; };
    d.filterPrimary(feverish);
    ASSERT_EQ(d.rowCount(), 1);
    EXPECT_EQ(key(d, Buffer::Primary, 1), "A2");
    // A1 with 36.5 and A3 with its null both fail the test.
    EXPECT_EQ(d.rowCount(Buffer::Filter), 2);

    d.setItem(Buffer::Filter, 1, 2, 39.0);   // A1 gets a fever while filtered out
    d.filterPrimary(feverish);
    ASSERT_EQ(d.rowCount(), 2);
    EXPECT_EQ(key(d, Buffer::Primary, 2), "A1") << "returning rows follow the primary ones";
    // A1 was changed in the filter buffer and is still counted after its return to the primary
    // one.
    EXPECT_EQ(d.modifiedCount(), 1);
    d.filterPrimary([](DataSet::RowId) { return true; });
    EXPECT_EQ(d.rowCount(), 3);
}

TEST(DataSet, SortIsStableAndSelectionFollowsRows)
{
    DataSet d = registrations();
    // Has the same 36.5 as A1 but comes later, so the result shows whether ties keep their order.
    d.insertRow(0, {QString("B1"), 36.5});
    d.selectRow(2, true);   // A2
    // By temperature, nulls first, equal temperatures in their former order.
    d.sortPrimary([&](DataSet::RowId a, DataSet::RowId b) {
        return d.column(2).compare(a, b) < 0;
    });
    QStringList order;
    for (long r = 1; r <= d.rowCount(); ++r)
        order << key(d, Buffer::Primary, r);
    EXPECT_EQ(order, (QStringList{"A3", "A1", "B1", "A2"}));
    // The selection was made on row 2 and has moved with A2 to row 4.
    EXPECT_TRUE(d.isSelected(4));
    EXPECT_EQ(d.selectedRow(0), 4);
    // The search starts behind the given row, so the selected row 4 does not find itself.
    EXPECT_EQ(d.selectedRow(4), 0);
    d.selectRow(0, true);
    EXPECT_EQ(d.selectedRow(0), 1);
}

TEST(CellColumn, StoresByTypeWithNulls)
{
    CellColumn text(*ColumnType::parse("char(20)"));
    text.append(QString::fromUtf8("内科"));
    text.append(QString());   // an empty text is a null, as in the database
    text.append(QString("zz"));
    EXPECT_EQ(text.get(0), Cell{QString::fromUtf8("内科")});
    EXPECT_TRUE(text.isNull(1));
    text.set(0, QString("a"));   // shorter: overwrites in place
    // Four characters replace two, so this text needs more room than it had, unlike the one
    // before.
    text.set(2, QString::fromUtf8("外科急诊"));
    text.compact();
    EXPECT_EQ(text.get(0), Cell{QString("a")});
    EXPECT_EQ(text.get(2), Cell{QString::fromUtf8("外科急诊")});
    EXPECT_LT(text.compare(1, 0), 0) << "nulls sort first";
    EXPECT_LT(text.compare(0, 2), 0);

    CellColumn when(*ColumnType::parse("datetime"));
    when.append(QString("2026-12-01 08:30:00"));
    when.append(QString("2026-12-01"));
    when.append(QString("not a date"));
    EXPECT_EQ(when.get(0), Cell{kRysj});
    EXPECT_EQ(when.get(1), Cell{QDateTime(QDate(2026, 12, 1), QTime(0, 0), Qt::UTC)});
    EXPECT_TRUE(when.isNull(2));

    CellColumn count(*ColumnType::parse("long"));
    count.append(qint64(7));
    // Fractions are rounded for a whole-number column: 2.6 becomes 3, not 2.
    count.append(2.6);
    EXPECT_EQ(count.get(1), Cell{qint64(3)});
}

TEST(CellColumn, RowsThatArriveWithOneTextShareItAndChangeAlone)
{
    CellColumn ks(*ColumnType::parse("char(20)"));
    const QByteArray names[] = {QByteArray("内科"), QByteArray("外科")};
    // Rows 0, 3, 6 and so on get the first name, rows 1, 4, 7 the second, and every third row a
    // text of its own, such as R5999 in the last.
    for (int i = 0; i < 6000; ++i)   // past the trial of a column whose texts hardly repeat
        ks.appendUtf8(i % 3 == 2 ? QByteArray("R") + QByteArray::number(i) : names[i % 3]);
    EXPECT_EQ(ks.get(3), Cell{QString::fromUtf8("内科")});
    EXPECT_EQ(ks.get(5999), Cell{QString::fromUtf8("R5999")});
    ks.set(0, QString::fromUtf8("儿"));   // shorter than the text it shares with rows 3, 6 …
    // Longer than the text row 4 shares with row 1, so both directions of change are tried on
    // shared texts.
    ks.set(4, QString::fromUtf8("急诊外科"));
    EXPECT_EQ(ks.get(0), Cell{QString::fromUtf8("儿")});
    EXPECT_EQ(ks.get(3), Cell{QString::fromUtf8("内科")});
    EXPECT_EQ(ks.get(1), Cell{QString::fromUtf8("外科")});
    EXPECT_EQ(ks.get(4), Cell{QString::fromUtf8("急诊外科")});
    // The same reads are repeated because compacting must not mix up shared and separately changed
    // texts.
    ks.compact();
    EXPECT_EQ(ks.get(0), Cell{QString::fromUtf8("儿")});
    EXPECT_EQ(ks.get(5997), Cell{QString::fromUtf8("内科")});
    EXPECT_EQ(ks.get(5998), Cell{QString::fromUtf8("外科")});
    EXPECT_EQ(ks.get(5999), Cell{QString::fromUtf8("R5999")});
}

} // namespace
