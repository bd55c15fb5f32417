/*
 * Tests the three registration query grids (triage, room entries, departures) from definition to
 * display. The first test reads only the definitions; the others run the grids' selects against a
 * test database filled by the fixture, and two of them look at the colours and texts the view's
 * model gives for the rows. Several checks protect the contract with the condition dialogs: headed
 * columns are offered, their database names are valid in the select, and a condition can be
 * inserted right before "ORDER BY". All retrievals take the same three arguments: begin, end and
 * grade mode.
 */
#include "kelvra_report/regqueries/regquery_testing.h"

#include "platform/datawindow/datawindowcontrol.h"
#include "platform/datawindow/loader.h"
#include "platform/datawindow/view/datawindowview.h"
#include "platform/datawindow/view/gridmodel.h"
#include "platform/host/globals.h"

#include <QBrush>
#include <QColor>

namespace regqueries {
namespace {

using testing::Department;

// Both bounds belong to the period: A1 lies exactly on the begin and A3 exactly on the end, while
// A4, one second after the end, must stay out. UTC keeps local time offsets from moving them.
const QDateTime kBegin(QDate(2024, 2, 1), QTime(0, 0, 0), Qt::UTC);
const QDateTime kEnd(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);

// A plain TEST without the database fixture: loading a definition needs no connection.
TEST(RegistrationGrids, OfferTheirHeadedColumnsToTheConditionBuilder)
{
    struct Case
    {
        const char *name;
        size_t columns;
        int offered;           // columns with a heading named after them
        const char *orderBy;
    };
    // The two numbers move separately: a column added without a heading raises the first only. The
    // triage grid thus has 42 - 39 = 3 columns that are not offered.
    const Case cases[] = {
        {"d_jzyjbrdjcx", 42, 39, "\nORDER BY jz_jzyjbrdjb.rysj DESC"},
        {"d_jzlqxxdjcx", 25, 19, "\nORDER BY jz_jzlqxxdjb.lqsj DESC"},
        {"d_jzlqxxdjcx0", 38, 30, "\nORDER BY jz_jzlqxxdjb0.lqsj DESC"},   // the entry's birth date hidden
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        const auto d = dw::loadDefinition(QString::fromLatin1(c.name), error);
        ASSERT_TRUE(d) << error.toStdString();
        EXPECT_EQ(d->columns.size(), c.columns);
        int offered = 0;
        for (const dw::Column &column : d->columns) {
            // A heading belongs to a column by name alone: the column name plus "_t", as in ksmc
            // and ksmc_t. It counts only in the header band.
            const dw::DwObject *heading = d->object(column.name + QStringLiteral("_t"));
            offered += heading && heading->band == QLatin1String("header") ? 1 : 0;
        }
        EXPECT_EQ(offered, c.offered);
        // "ORDER BY" must be the last clause and start its own line, as conditions are inserted
        // directly before it.
        EXPECT_TRUE(d->select.endsWith(QLatin1String(c.orderBy))) << d->select.right(60).toStdString();
        // With a GROUP BY, a condition added before "ORDER BY" would land behind the grouping and
        // no longer belong to the WHERE clause.
        EXPECT_FALSE(d->select.contains(QLatin1String("GROUP BY")));
        // Fatal, because the third argument is read next.
        ASSERT_EQ(d->arguments.size(), 3u);
        EXPECT_EQ(d->arguments[2].name, "yjfjms");
        for (const char *object : {"st_title", "st_tjrq", "st_tjtj", "compute_1"})
            EXPECT_TRUE(d->object(QLatin1String(object))) << object;
    }
}

// Six triage rows shared by the data tests, each there for a case: A1 and A3 on the edges of the
// period, A4 just past it, A2 registered (ghjlxh) with a birth date in 1900, A3 with an
// appointment only (ghyyxh), A5 with csbz set and an unreadable temperature, A6 without a stored
// grade. Changing one row affects the expected lists of several tests.
class GridRows : public Department
{
protected:
    void SetUp() override
    {
        Department::SetUp();
        run({triage(QStringLiteral("A1"), "2024-02-01 00:00:00", "Ⅰ级", {QStringLiteral("tw = 37")}),
             triage(QStringLiteral("A2"), "2024-02-15 12:00:00", "Ⅱ级",
                    {QStringLiteral("ghjlxh = 7"), QStringLiteral("csrq = ") + date("1900-01-01 00:00:00")}),
             triage(QStringLiteral("A3"), "2024-02-29 23:59:59", "Ⅲ级", {QStringLiteral("ghyyxh = 3")}),
             triage(QStringLiteral("A4"), "2024-03-01 00:00:00", "Ⅳ级"),
             triage(QStringLiteral("A5"), "2024-02-10 08:00:00", "Ⅴ级", {QStringLiteral("csbz = 1"), QStringLiteral("tw = -1")}),
             triage(QStringLiteral("A6"), "2024-02-11 08:00:00", "", {QStringLiteral("yjfj = NULL")})});
    }

    // Sets the definition first and then the connection; both must be in place before the grid
    // retrieves.
    void bind(dw::DataWindowControl &grid, const char *object)
    {
        QString error;
        ASSERT_TRUE(grid.setDataObject(QLatin1String(object), &error)) << error.toStdString();
        grid.setTransObject(&host::sqlca);
    }

    // Reads one column from top to bottom, so the result also shows the row order. Rows count from
    // 1, and null becomes "~" to keep it apart from an empty string.
    static QStringList column(const dw::DataWindow &grid, const char *name)
    {
        QStringList out;
        for (long r = 1; r <= grid.rowCount(); ++r) {
            const rt::Value v = grid.getItem(r, QLatin1String(name));
            out << (v.isNull() ? QStringLiteral("~") : v.toString());
        }
        return out;
    }
};

// Each item of a grid's select carries the name of the grid's column at its
// place, so no two items share a name: a select that wraps the grid's, or a
// reader by name, finds each column once.
TEST_F(GridRows, EachSelectItemIsNamedAsItsColumn)
{
    auto session = server.connect();
    ASSERT_TRUE(session);
    for (const char *name : {"d_jzyjbrdjcx", "d_jzlqxxdjcx", "d_jzlqxxdjcx0"}) {
        SCOPED_TRACE(name);
        QString error;
        const auto d = dw::loadDefinition(QString::fromLatin1(name), error);
        ASSERT_TRUE(d) << error.toStdString();
        backend::Error prepared;
        // Preparing is enough: the column names are read from the statement without fetching a
        // row.
        const auto statement = session->prepare(d->select, prepared);
        ASSERT_TRUE(statement) << prepared.text.toStdString();
        QStringList items, columns;
        for (int i = 0; i < statement->columnCount(); ++i)
            items << statement->columnName(i);
        // Oracle reports unquoted names in upper case, so the grid's names are raised to match.
        for (const dw::Column &column : d->columns)
            columns << column.name.toUpper();
        // Compared as ordered lists, so a missing item, an extra one or two swapped ones all fail.
        EXPECT_EQ(items, columns);
    }
}

TEST_F(GridRows, TriageListsThePeriodNewestFirstWithBothEnds)
{
    dw::DataWindowControl grid;
    bind(grid, "d_jzyjbrdjcx");
    // Five of the six rows: A4 falls outside the period.
    ASSERT_EQ(grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), 5)
        << host::sqlca.sqlErrText().toStdString();
    EXPECT_EQ(column(grid, "jlxh"), (QStringList{"A3", "A2", "A6", "A5", "A1"}));
    // The comparison includes A6, whose missing grade reads "~" in both columns.
    EXPECT_EQ(column(grid, "xtyjfj"), column(grid, "rgyjfj")) << "mode 1 shows the stored grade";
    EXPECT_EQ(column(grid, "csbz"), (QStringList{"0", "0", "0", "1", "0"}));

    // Any other mode shows the database's own grade from the vital signs.
    ASSERT_EQ(grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(0))}), 5);
    // In this mode A6 gets a grade as well, although none is stored for it.
    for (const QString &g : column(grid, "xtyjfj"))
        EXPECT_TRUE(g.endsWith(QStringLiteral("级"))) << g.toStdString();
    // Index 2 is A6: the computed grade fills xtyjfj only, and rgyjfj stays null.
    EXPECT_EQ(column(grid, "rgyjfj").value(2), "~");
}

TEST_F(GridRows, ColoursGradesStripesAndRegistrationInkThroughTheModel)
{
    dw::DataWindowControl grid;
    bind(grid, "d_jzyjbrdjcx");
    ASSERT_EQ(grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), 5);
    grid.setRedraw(true);
    dw::GridModel &model = *grid.view()->model();
    // A column's number in the definition need not be its position in the view, so each lookup
    // goes through viewColumn().
    auto viewColumn = [&](const char *name) { return model.viewColumn(grid.columnNumber(QLatin1String(name))); };
    // Takes rows counted from 1 as the grid does and subtracts one for the model. A cell without a
    // brush reads as black here, the colour of a default QBrush.
    auto colour = [&](long row, const char *name, int role) {
        return model.data(model.index(int(row - 1), viewColumn(name)), role).value<QBrush>().color();
    };
    // Rows: A3 Ⅲ级, A2 Ⅱ级, A6 none, A5 Ⅴ级, A1 Ⅰ级.
    const QColor grades[] = {QColor(255, 255, 0), QColor(255, 128, 64), QColor(255, 255, 255),
                             QColor(236, 242, 249), QColor(255, 0, 0)};
    for (long r = 1; r <= 5; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(colour(r, "xtyjfj", Qt::BackgroundRole), grades[r - 1]);
        EXPECT_EQ(colour(r, "rgyjfj", Qt::BackgroundRole), grades[r - 1]);
        // Even rows are tinted, odd ones white. The grade colours expected in rows 3 (no grade)
        // and 4 (Ⅴ级) equal these stripes, so only grades Ⅰ to Ⅲ stand out in this data.
        const QColor stripe = r % 2 == 0 ? QColor(236, 242, 249) : QColor(255, 255, 255);
        EXPECT_EQ(colour(r, "brxm", Qt::BackgroundRole), stripe);
        EXPECT_EQ(colour(r, "xtyjfj", Qt::ForegroundRole), QColor(0, 0, 0));
    }
    // Row 2 is A2 with ghjlxh = 7, row 1 is A3 with only ghyyxh = 3, and row 3 is A6 with neither,
    // which keeps black ink.
    EXPECT_EQ(colour(2, "brxm", Qt::ForegroundRole), QColor(0, 0, 255)) << "registered: blue";
    EXPECT_EQ(colour(1, "brxm", Qt::ForegroundRole), QColor(255, 0, 0)) << "appointment only: red";
    EXPECT_EQ(colour(3, "brxm", Qt::ForegroundRole), QColor(0, 0, 0));

    // A birth date in 1900 marks a missing one: the age reads "不详".
    EXPECT_EQ(model.data(model.index(1, viewColumn("nl")), Qt::DisplayRole).toString(), QStringLiteral("不详"));
    // A3 has an ordinary birth date: the counter-check that the text does not replace every age.
    EXPECT_NE(model.data(model.index(0, viewColumn("nl")), Qt::DisplayRole).toString(), QStringLiteral("不详"));
    EXPECT_EQ(model.data(model.index(0, viewColumn("xybhd")), Qt::DisplayRole).toString(), QStringLiteral("97.00%"));
    // A temperature too low to read is stored as -1.
    EXPECT_EQ(model.data(model.index(3, viewColumn("tw")), Qt::DisplayRole).toString(), QStringLiteral("不升"));
    EXPECT_EQ(model.data(model.index(0, viewColumn("tw")), Qt::DisplayRole).toString(), QStringLiteral("36.8"));
    EXPECT_EQ(model.data(model.index(4, viewColumn("tw")), Qt::DisplayRole).toString(), QStringLiteral("37.0"))
        << "through the edit mask, one place as beside it";
    // The flag is shown as a check box, so its state comes from the check role and not from the
    // display text. Index 3 is A5, the one row with csbz = 1.
    EXPECT_EQ(model.data(model.index(3, viewColumn("csbz")), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(model.data(model.index(0, viewColumn("csbz")), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

TEST_F(GridRows, RoomGridsJoinTheirTriageRowAndMeasureTheStay)
{
    // Entries exist for A1 and A2, departures for A1, A2 and A5. The rows with the key NONE lie
    // inside the period but match no triage row, so only the join can leave them out.
    run({"INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc, csrq) VALUES (1, 'A1', " + date("2024-02-01 01:00:00")
             + ", '抢救室', " + date("1980-05-06 00:00:00") + ")",
         "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, ksmc) VALUES (2, 'A2', " + date("2024-02-15 13:00:00") + ", '留观室')",
         "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj) VALUES (3, 'NONE', " + date("2024-02-16 13:00:00") + ")",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx) VALUES (1, 'A1', " + date("2024-02-01 01:30:00") + ", '回家')",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx) VALUES (2, 'A2', " + date("2024-02-17 13:00:00") + ", '住院')",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj, lqqx) VALUES (3, 'A5', " + date("2024-02-10 09:00:00") + ", '回家')",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (4, 'NONE', " + date("2024-02-18 09:00:00") + ")"});
    dw::DataWindowControl entries;
    bind(entries, "d_jzlqxxdjcx");
    // Two of three entries: the one without a triage row is dropped.
    ASSERT_EQ(entries.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), 2)
        << host::sqlca.sqlErrText().toStdString();
    EXPECT_EQ(column(entries, "yjjlxh"), (QStringList{"A2", "A1"}));
    // These are the raw values: A2's 124 comes from the birth date in 1900 on its triage row, as
    // its entry has none. Turning it into "不详" is left to the display. A1, born in May 1980, has
    // not yet had a birthday in February 2024 and so is 43, not 44.
    EXPECT_EQ(column(entries, "nl"), (QStringList{"124", "43"})) << "from the triage row's birth date";

    dw::DataWindowControl departures;
    bind(departures, "d_jzlqxxdjcx0");
    // Three of four: a departure needs its triage row but not an entry, so A5 stays in the list.
    ASSERT_EQ(departures.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), 3)
        << host::sqlca.sqlErrText().toStdString();
    EXPECT_EQ(column(departures, "yjjlxh"), (QStringList{"A2", "A5", "A1"}));
    // A2 stays from 15 to 17 February at the same hour, which gives 2 here and 48 in zlsj. A1
    // stays half an hour, which gives 1 here but 0 there. A5 has no entry to measure from: 0 here,
    // null in zlsj.
    EXPECT_EQ(column(departures, "lqts"), (QStringList{"2", "0", "1"}));
    EXPECT_EQ(column(departures, "zlsj"), (QStringList{"48", "~", "0"}));
    EXPECT_EQ(column(departures, "lqqx"), (QStringList{"住院", "回家", "回家"})) << "the departure's destination";
    EXPECT_EQ(column(departures, "ksmc2"), (QStringList{"留观室", "~", "抢救室"})) << "the entry's room";
    // A2's entry has no birth date and A5 has no entry, so both ages are null, although the triage
    // row of A2 does hold a date.
    EXPECT_EQ(column(departures, "nl"), (QStringList{"~", "~", "43"})) << "from the entry row's birth date";
}

// A birth date in 1900 stands for one nobody knows: no grid may show an age
// of over a hundred years for it.
TEST_F(GridRows, AnUnknownBirthDateShowsAsUnknownAgeInEveryGrid)
{
    // The entry of A2 repeats the date in 1900, because the departures grid takes the age from the
    // entry row and not from the triage row.
    run({"INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, csrq) VALUES (1, 'A1', " + date("2024-02-01 01:00:00") + ", "
             + date("1980-05-06 00:00:00") + ")",
         "INSERT INTO jz_jzlqxxdjb (jlxh, yjjlxh, lqsj, csrq) VALUES (2, 'A2', " + date("2024-02-15 13:00:00") + ", "
             + date("1900-01-01 00:00:00") + ")",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (1, 'A1', " + date("2024-02-01 01:30:00") + ")",
         "INSERT INTO jz_jzlqxxdjb0 (jlxh, yjjlxh, lqsj) VALUES (2, 'A2', " + date("2024-02-17 13:00:00") + ")"});
    struct Case
    {
        const char *object;
        const char *key;
    };
    for (const Case &c : {Case{"d_jzyjbrdjcx", "jlxh"}, Case{"d_jzlqxxdjcx", "yjjlxh"}, Case{"d_jzlqxxdjcx0", "yjjlxh"}}) {
        SCOPED_TRACE(c.object);
        dw::DataWindowControl grid;
        bind(grid, c.object);
        // At least two, since the triage grid lists more patients than the room grids; only A1 and
        // A2 are looked up.
        ASSERT_GE(grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), 2)
            << host::sqlca.sqlErrText().toStdString();
        const QStringList keys = column(grid, c.key);
        const dw::GridModel &model = *grid.view()->model();
        // Finds the row by key, because the grids differ in length and order. indexOf counts from
        // 0 and displayText from 1, hence the + 1. The text is what the user sees, not the stored
        // number.
        auto age = [&](const char *key) {
            return model.displayText(keys.indexOf(QLatin1String(key)) + 1, grid.columnNumber(QStringLiteral("nl")));
        };
        EXPECT_EQ(age("A2"), QStringLiteral("不详"));
        EXPECT_EQ(age("A1"), QStringLiteral("43"));
    }
}

// Conditions built over the offered columns are written with their database
// names and spliced before "ORDER BY": each name must run in the grid's select.
TEST_F(GridRows, EveryOfferedDatabaseNameRunsInTheSelect)
{
    for (const char *object : {"d_jzyjbrdjcx", "d_jzlqxxdjcx", "d_jzlqxxdjcx0"}) {
        SCOPED_TRACE(object);
        dw::DataWindowControl grid;
        bind(grid, object);
        QStringList terms;
        for (const dw::Column &c : grid.definition().columns) {
            // The term is true for every row, null or not, so it cannot change the result, yet the
            // database must resolve the name to run it. The parentheses keep its OR from splitting
            // the surrounding chain of ANDs.
            if (grid.definition().object(c.name + QStringLiteral("_t")))
                terms << QStringLiteral("(%1 IS NULL OR %1 IS NOT NULL)").arg(c.dbName);
        }
        // Counted with the untouched select, as the measure for the changed one.
        const long all = grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))});
        QString select = grid.getSQLSelect();
        // The leading AND continues the WHERE clause, which must therefore be the last one before
        // "ORDER BY". The line break keeps the last term apart from the keyword.
        select.insert(select.indexOf(QStringLiteral("ORDER BY")), QStringLiteral(" AND ") + terms.join(QStringLiteral(" AND ")) + u'\n');
        ASSERT_EQ(grid.setSQLSelect(select), 1);
        // The same count shows both that the statement ran and that the added terms removed no
        // row.
        EXPECT_EQ(grid.retrieve({rt::Value(kBegin), rt::Value(kEnd), rt::Value(qint32(1))}), all)
            << host::sqlca.sqlErrText().toStdString();
    }
}

} // namespace
} // namespace regqueries
