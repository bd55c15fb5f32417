/*
 * Checks planUpdate against a small two-table definition: the SQL, the order of statements, the
 * bound values and the refusals. Each case starts from a fresh users() fixture, changes rows or
 * the definition and compares the plan, so no database is needed.
 */
#include "platform/datawindow/loader.h"
#include "platform/datawindow/updateplan.h"

#include <gtest/gtest.h>

namespace {

using namespace dw;

// The last two columns are the ones that must not be written: yhmm is neither key nor updatable,
// and yhzmc is updatable but belongs to yhz, not to the update table.
const char *kUsers = R"yaml(name: d_users
select: SELECT yhb.xtxh, yhb.yhdm, yhb.yhm, yhb.yhmm, yhz.yhzmc FROM yhb, yhz
update: {table: yhb, where: key-and-modified}
columns:
  - {name: xtxh, dbname: yhb.xtxh, type: long, key: true, update: true}
  - {name: yhdm, dbname: yhb.yhdm, type: char(10), key: true, update: true}
  - {name: yhm, dbname: yhb.yhm, type: char(10), update: true}
  - {name: yhmm, dbname: yhb.yhmm, type: char(200)}
  - {name: yhzmc, dbname: yhz.yhzmc, type: char(20), update: true}
)yaml";

struct Fixture
{
    Definition d;
    DataSet data;
};

// Both rows hold 5 in the first key column, so it takes the second to tell them apart. The null in
// the second row's yhm is there for the IS NULL case. The definition is copied into the fixture,
// so a test may alter it freely.
Fixture users()
{
    QString error;
    auto d = parseDefinition(kUsers, "d_users.dw.yaml", error);
    EXPECT_TRUE(d) << error.toStdString();
    std::vector<ColumnType> types;
    for (const Column &c : d->columns)
        types.push_back(c.type);
    Fixture f{*d, DataSet(types)};
    f.data.appendRetrieved({qint64(5), QString("0001"), QString::fromUtf8("张三"), QString("X"), QString("g")});
    f.data.appendRetrieved({qint64(5), QString("0002"), Cell{}, Cell{}, QString("g")});
    return f;
}

QStringList sqlOf(const UpdatePlan &plan)
{
    QStringList out;
    for (const UpdateStatement &s : plan.statements)
        out << s.sql;
    return out;
}

TEST(UpdatePlan, DeletesThenChangedAndNewRowsByTheirRetrievedKeys)
{
    Fixture f = users();
    // The UPDATE must set "0009" yet look for "0001", the value as retrieved.
    f.data.setItem(Buffer::Primary, 1, 2, QString("0009"));           // the key itself
    f.data.setItem(Buffer::Primary, 1, 3, QString::fromUtf8("李四"));
    // The where rule compares changed columns, so this edit brings yhm into the DELETE's
    // condition, with its original null.
    f.data.setItem(Buffer::Primary, 2, 3, QString::fromUtf8("王五"));   // was null
    f.data.deleteRow(2);
    const long added = f.data.insertRow(0, {qint64(5), QString("0003")});
    // This change is what makes the new row worth an INSERT; its two starting values alone would
    // not, as the next row shows.
    f.data.setItem(Buffer::Primary, added, 3, QString::fromUtf8("赵六"));
    f.data.insertRow(0, {qint64(5), QString("0004")});                 // never changed: nothing sent

    const UpdatePlan plan = planUpdate(f.d, f.data);
    ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
    EXPECT_EQ(sqlOf(plan), (QStringList{
        "DELETE FROM yhb WHERE xtxh = :1 AND yhdm = :2 AND yhm IS NULL",
        "UPDATE yhb SET yhdm = :1, yhm = :2 WHERE xtxh = :3 AND yhdm = :4 AND yhm = :5",
        "INSERT INTO yhb (xtxh, yhdm, yhm) VALUES (:1, :2, :3)",
    }));
    // The new values come first, as SET stands before WHERE, then the retrieved ones: :3 to :5 are
    // 5, "0001" and the old yhm.
    EXPECT_EQ(plan.statements[1].binds,
              (std::vector<Cell>{QString("0009"), QString::fromUtf8("李四"), qint64(5), QString("0001"),
                                 QString::fromUtf8("张三")}));
    EXPECT_EQ(plan.statements[2].binds,
              (std::vector<Cell>{qint64(5), QString("0003"), QString::fromUtf8("赵六")}));
}

TEST(UpdatePlan, WritesOnlyUpdatableColumnsOfTheUpdateTable)
{
    Fixture f = users();
    f.data.setItem(Buffer::Primary, 1, 4, QString("secret"));   // not updatable
    f.data.setItem(Buffer::Primary, 2, 5, QString("other"));    // another table's column
    EXPECT_TRUE(planUpdate(f.d, f.data).statements.empty());
}

TEST(UpdatePlan, FilteredRowsAreSavedToo)
{
    Fixture f = users();
    f.data.setItem(Buffer::Primary, 2, 3, QString("x"));
    // Keeps id 0 and moves the changed row to the filter buffer. Ids count from 0 here while row
    // numbers count from 1, so row 2 is id 1.
    f.data.filterPrimary([](DataSet::RowId id) { return id == 0; });
    const UpdatePlan plan = planUpdate(f.d, f.data);
    ASSERT_EQ(plan.statements.size(), 1u);
    EXPECT_EQ(plan.statements[0].row, 1u);
}

TEST(UpdatePlan, RefusesWhatItCannotSave)
{
    struct Case
    {
        const char *modify;
        const char *error;
    };
    const Case cases[] = {
        {"", "data window d_users names no update table"},
        {"yhb; drop table yhb", "update table \"yhb; drop table yhb\" is not a table name"},
    };
    for (const Case &c : cases) {
        Fixture f = users();
        f.d.update.table = QString::fromUtf8(c.modify);
        f.data.setItem(Buffer::Primary, 1, 3, QString("x"));
        EXPECT_EQ(planUpdate(f.d, f.data).error, QString::fromUtf8(c.error));
    }

    Fixture noKey = users();
    // The columns stay updatable and so stay in the plan's list; just the key is gone, and the
    // deleted row brings up the error.
    noKey.d.columns[0].key = noKey.d.columns[1].key = false;
    noKey.data.deleteRow(1);
    EXPECT_EQ(planUpdate(noKey.d, noKey.data).error,
              "data window d_users has no key column to find a deleted row by");

    Fixture badName = users();
    // What follows the last dot, "yhm || 'x'", is no identifier. No row is changed here: the names
    // are checked before the rows are looked at.
    badName.d.columns[2].dbName = "yhb.yhm || 'x'";
    EXPECT_FALSE(planUpdate(badName.d, badName.data).ok());
}

} // namespace
