/*
 * Tests valueChoices on a small data window defined in YAML, whose columns are addressed by their
 * place in the list, from 1 to 8. The fixture builds a new target for each test, so rows and child
 * rows added in one test do not reach another. Row-based styles get their data inside the tests,
 * while code tables and check boxes take theirs from the definition.
 */
#include "zivuz/conditions/valuechoices.h"

#include "platform/datawindow/datawindow.h"
#include "platform/datawindow/loader.h"

#include <gtest/gtest.h>

namespace zivuz {
namespace {

// A target with one column of each edit style. The drop-down data window
// borrows the filter dialog's own column list as its child.
const char *kStyles = R"yaml(name: d_styles
columns:
  - {name: brxm, type: char(20)}
  - {name: tw, type: decimal(1), edit: {style: editmask, mask: "#0.0"}}
  - {name: lqqx, type: number, edit: {style: dddw},
     dddw: {name: d_columnsdddw, displaycolumn: column_name, datacolumn: column_number}}
  - {name: xb, type: char(1), edit: {style: ddlb}, values: "男\t1/女\t2/"}
  - {name: avpu, type: char(1), edit: {style: radiobuttons}, values: "清醒\tA/嗜睡\tV/"}
  - {name: csbz, type: number, edit: {style: checkbox}, checkbox: {on: 1, off: 0}}
  - {name: jzbz, type: char(1), edit: {style: checkbox}, checkbox: {on: Y, off: N, threed: yes, other: "?"}}
  - {name: bz, type: char(20), edit: {style: other}}
)yaml";

class ValueChoices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        auto d = dw::parseDefinition(kStyles, QStringLiteral("d_styles.dw.yaml"), error);
        // A definition that does not parse ends the set-up here, before d is dereferenced, and the
        // parser's message is printed.
        ASSERT_TRUE(d) << error.toStdString();
        target.setDefinition(*d);
    }

    void addRows(const QStringList &names)
    {
        for (const QString &name : names) {
            const long r = target.insertRow(0);
            // A null QString becomes a null item, which is how a test asks for a row without a
            // value; an empty but non-null one would be stored as text.
            target.setItem(r, QStringLiteral("brxm"), name.isNull() ? rt::Value() : rt::Value(name));
        }
    }

    dw::DataWindow target;
};

TEST_F(ValueChoices, ListEachTypedValueOnceInTheOrderItFirstAppears)
{
    // Seven rows hold four distinct values: the fourth row is null, and the third and the seventh
    // repeat earlier ones.
    addRows({QStringLiteral("north"), QStringLiteral("south"), QStringLiteral("north"), QString(),
             QStringLiteral("O'Brien"), QStringLiteral("east"), QStringLiteral("O'Brien")});
    // Only the first three rows get a number. The other four stay without one and add nothing, so
    // two values are expected.
    target.setItem(1, QStringLiteral("tw"), rt::Value(36.8));
    target.setItem(2, QStringLiteral("tw"), rt::Value(37.0));
    target.setItem(3, QStringLiteral("tw"), rt::Value(36.8));
    EXPECT_EQ(valueChoices(target, 1), (QStringList{"north", "south", "O'Brien", "east"}))
        << "a row without a value offers none, a quote is just a character";
    EXPECT_EQ(valueChoices(target, 2), (QStringList{"36.8", "37.0"})) << "through the column's edit mask";
}

TEST_F(ValueChoices, DrawOnNineThousandNineHundredNinetyNineRowsAtMost)
{
    QStringList names;
    for (int i = 1; i <= 9999; ++i)
        names << QStringLiteral("病人%1").arg(i);
    addRows(names);
    const QStringList all = valueChoices(target, 1);
    // The size is asserted first because first() and last() need a list that is not empty.
    ASSERT_EQ(all.size(), 9999);
    EXPECT_EQ(all.first(), QStringLiteral("病人1"));
    EXPECT_EQ(all.last(), QStringLiteral("病人9999"));
    // The added name repeats the first one, so there are still 9,999 distinct values; it is the
    // row count of 10,000 that empties the list.
    addRows({QStringLiteral("病人1")});
    EXPECT_TRUE(valueChoices(target, 1).isEmpty()) << "10,000 rows offer nothing rather than the first of them";
}

TEST_F(ValueChoices, OfferTheStoredValuesOfADropDownInTheChildsOrder)
{
    dw::DataWindow *child = target.getChild(QStringLiteral("lqqx"));
    ASSERT_NE(child, nullptr);
    // Code 2 comes twice to show that a child's rows are not reduced to distinct values, and the
    // names are set to show that they are not what is offered.
    for (const auto &[code, name] : {std::pair{2, "入院"}, std::pair{1, "离院"}, std::pair{2, "入院"}}) {
        const long r = child->insertRow(0);
        child->setItem(r, QStringLiteral("column_number"), rt::Value(code));
        child->setItem(r, QStringLiteral("column_name"), rt::Value(QString::fromUtf8(name)));
    }
    EXPECT_EQ(valueChoices(target, 3), (QStringList{"2", "1", "2"})) << "the codes, each time the child holds them";
    // Grows the child from three rows to 10,000, the first count over the limit.
    while (child->rowCount() < 10000) {
        const long r = child->insertRow(0);
        child->setItem(r, QStringLiteral("column_number"), rt::Value(qint32(r)));
    }
    EXPECT_TRUE(valueChoices(target, 3).isEmpty());
}

TEST_F(ValueChoices, OfferCodeTablesAndCheckBoxesByWhatTheyStore)
{
    struct Case
    {
        qint32 column;
        QStringList values;
    };
    const Case cases[] = {
        {4, {"1", "2", ""}},   // the code table's closing "/" gives an empty last entry
        {5, {"A", "V", ""}},
        {6, {"1", "0"}},
        {7, {"Y", "N", "?"}},   // three states: the third one's value too
        {8, {}},                // a style without choices
        {0, {}},                // a line without a column
        {42, {}},               // a column the target does not have
    };
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the column number in the
    // message tells which one failed.
    for (const Case &c : cases)
        EXPECT_EQ(valueChoices(target, c.column), c.values) << c.column;
}

} // namespace
} // namespace zivuz
