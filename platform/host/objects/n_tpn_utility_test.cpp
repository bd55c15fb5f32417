/*
 * Builds a two-row grid from a YAML definition and checks what n_tpn_utility reports of its cells:
 * edit status, masked text and column type. The second row holds "LOCK" in kh, which switches the
 * expressions of nl and mjpb, so comparing the rows shows that properties are evaluated for the
 * row asked about. The last test needs no grid and checks the splitting and replacing of
 * n_cst_string.
 */
#include "platform/host/objects/n_cst_string.h"
#include "platform/host/objects/n_tpn_utility.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// A property such as protect holds a constant, a tab and an expression. The raw string passes \t
// on as two characters, and YAML's double quotes turn it into the tab; in single quotes it would
// stay a backslash and a t.
const char *kGrid = R"yaml(name: d_grid
columns:
  - {name: kh, type: char(10), tabsequence: 10}
  - {name: xm, type: char(20), tabsequence: 0}
  - {name: nl, type: long, tabsequence: 20, protect: "0\tif(kh = 'LOCK', 1, 0)"}
  - {name: dh, type: char(11), tabsequence: 30, edit: {style: editmask, mask: "###-####-####"}}
  - {name: xb, type: char(4), tabsequence: 35, edit: {style: editmask, mask: "!!-^"}}
  - {name: rq, type: datetime, tabsequence: 40, edit: {style: editmask, mask: "yyyy-mm-dd hh:mm"}}
  - {name: bz, type: char(20), tabsequence: 50, edit: {displayonly: yes}}
  - {name: mjpb, type: number, tabsequence: 60, visible: "1\tif(kh = 'LOCK', 0, 1)", values: "急诊\t1/普通\t0/"}
)yaml";

class GridUtility : public ::testing::Test
{
protected:
    // Runs before each test on a new fixture, so no test sees another's changes. A failed
    // assertion here also keeps the test body from running on a grid without a definition.
    void SetUp() override
    {
        QString error;
        auto d = dw::parseDefinition(kGrid, "d_grid.dw.yaml", error);
        ASSERT_TRUE(d) << error.toStdString();
        grid.setDefinition(*d);
        for (const char *kh : {"A1", "LOCK"}) {
            // Row 0 appends, so "A1" becomes row 1 and "LOCK" row 2, the numbers the tests rely
            // on. Columns xm and bz are left unset, which gives the null item read later.
            const long r = grid.insertRow(0);
            grid.setItem(r, "kh", rt::Value(kh));
            grid.setItem(r, "nl", rt::Value(qint32(35)));
            grid.setItem(r, "dh", rt::Value("13812345678"));
            grid.setItem(r, "xb", rt::Value("abCD"));
            grid.setItem(r, "rq", rt::Value(QDateTime(QDate(2026, 12, 1), QTime(8, 30), Qt::UTC)));
            grid.setItem(r, "mjpb", rt::Value(1.0));
        }
    }

    dw::DataWindow grid;
    n_tpn_utility lnv_utility;
};

TEST_F(GridUtility, TellsWhetherACellMayBeChanged)
{
    struct Case { long row; const char *column; const char *status; };
    // Rows count from 1, so 0 and 3 both lie outside the two rows. "KH" finds kh because column
    // names ignore case.
    const Case cases[] = {
        {1, "kh", "editable"},   {1, "xm", "notaborder"}, {1, "nl", "editable"},  {2, "nl", "protected"},
        {1, "bz", "displayonly"}, {1, "mjpb", "editable"}, {2, "mjpb", "invisible"}, {1, "KH", "editable"},
        {3, "kh", "invalid"},    {0, "kh", "invalid"},    {1, "nosuch", "invalid"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lnv_utility.of_getcolumneditstatus(grid, c.row, QString::fromLatin1(c.column)),
                  QString::fromLatin1(c.status))
            << c.row << " " << c.column;
}

TEST_F(GridUtility, GivesTheCellAsItsMaskShowsIt)
{
    // A mask character that is no placeholder is copied without using up a character of the value,
    // so the 11 digits fill the "#" places around two dashes.
    EXPECT_EQ(lnv_utility.of_getitemany(grid, 1, QStringLiteral("dh")).toString(), QStringLiteral("138-1234-5678"));
    // The mask's end cuts the value: "abCD" gives A and B for "!!", the dash, c for "^", and the D
    // has no place left.
    EXPECT_EQ(lnv_utility.of_getitemany(grid, 1, QStringLiteral("xb")).toString(), QStringLiteral("AB-c"));
    EXPECT_EQ(lnv_utility.of_getitemany(grid, 1, QStringLiteral("rq")).toString(), QStringLiteral("2026-12-01 08:30"));
    EXPECT_EQ(lnv_utility.of_getitemany(grid, 1, QStringLiteral("nl")), rt::Value(QStringLiteral("35")));
    // The code, not what the code table shows for it.
    EXPECT_EQ(lnv_utility.of_getitemany(grid, 1, QStringLiteral("mjpb")).toString(), QStringLiteral("1"));
    // An unset item and a row outside the grid both answer null, so the caller cannot tell them
    // apart by the result.
    EXPECT_TRUE(lnv_utility.of_getitemany(grid, 1, QStringLiteral("xm")).isNull());
    EXPECT_TRUE(lnv_utility.of_getitemany(grid, 9, QStringLiteral("kh")).isNull());

    EXPECT_EQ(lnv_utility.of_getcolumntype(grid, QStringLiteral("nl")), QStringLiteral("long"));
    EXPECT_EQ(lnv_utility.of_getcolumntype(grid, QStringLiteral("nosuch")), QStringLiteral("!"));
}

TEST(StringObject, ParsesACodeTable)
{
    const n_cst_string lnv_string;
    // The old entry shows that the call replaces the list's content and does not append to it.
    QStringList pieces{QStringLiteral("stale")};
    // The closing separator counts: two entries with a "/" after each give a third, empty piece.
    // An empty text, by contrast, gives no pieces at all.
    EXPECT_EQ(lnv_string.of_parsetoarray(QStringLiteral("急诊\t1/普通\t0/"), QStringLiteral("/"), pieces), 3);
    EXPECT_EQ(pieces, (QStringList{QStringLiteral("急诊\t1"), QStringLiteral("普通\t0"), QString()}));
    EXPECT_EQ(lnv_string.of_parsetoarray(QString(), QStringLiteral("/"), pieces), 0);
    EXPECT_TRUE(pieces.isEmpty());
    EXPECT_EQ(lnv_string.of_parsetoarray(QStringLiteral("a"), QStringLiteral("/"), pieces), 1);
    // The replacement itself contains the quote, so the search must go on behind the inserted text
    // and not find it again.
    EXPECT_EQ(lnv_string.of_globalreplace(QStringLiteral("O'Neil's"), QStringLiteral("'"), QStringLiteral("~'")),
              QStringLiteral("O~'Neil~'s"));
}

} // namespace
} // namespace host
