/*
 * Checks the rule list, the day ends and the statement texts by comparing strings, with no window
 * or database. Fragments are matched to the character, so a changed space or line break in the SQL
 * can fail a check even where its meaning stays the same.
 */
#include "kelvra_report/roomcounts/roomstatement.h"

#include <gtest/gtest.h>

namespace roomcounts {
namespace {

TEST(RoomStatement, DaysEndJustBeforeTheNextMidnight)
{
    // The larger days matter most: QString::number() on a double keeps six significant digits by
    // default, so 12.99999 would become 13 and 366.99999 would become 367. dayEnd() avoids this by
    // joining the whole day and the fixed decimals as text.
    EXPECT_EQ(dayEnd(0), "0.99999");
    EXPECT_EQ(dayEnd(2), "2.99999");
    EXPECT_EQ(dayEnd(12), "12.99999");
    EXPECT_EQ(dayEnd(366), "366.99999");
}

TEST(RoomStatement, EveryDayHasItsBlocksJoinedWithoutATrailingSeparator)
{
    struct Case
    {
        RoomStatement::Shape shape;
        int days;
        int blocks;
        const char *last;
    };
    const Case cases[] = {
        {RoomStatement::Shape::Daily, 0, 2, "\r\nGROUP BY 9999,'合计' "},
        {RoomStatement::Shape::Daily, 2, 6, "\r\nGROUP BY 9999,'合计' "},
        {RoomStatement::Shape::Daily, 366, 734, "\r\nGROUP BY 9999,'合计' "},
        {RoomStatement::Shape::Monthly, 0, 1, "'yyyy-mm-dd') "},
        {RoomStatement::Shape::Monthly, 30, 31, "'yyyy-mm-dd') "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        const QString sql = RoomStatement{c.shape, CountRule::Present, c.days, std::nullopt}.text();
        EXPECT_EQ(sql.count(QStringLiteral("SELECT ")), c.blocks);
        EXPECT_EQ(sql.count(QStringLiteral(" \r\nUNION ALL \r\n")), c.blocks - 1);
        EXPECT_TRUE(sql.endsWith(QString::fromUtf8(c.last))) << sql.right(40).toStdString();
        EXPECT_EQ(sql.count(QStringLiteral("9999")) > 0, c.shape == RoomStatement::Shape::Daily);
    }
}

TEST(RoomStatement, TheRuleSetsTheEntryAndPresenceTests)
{
    struct Case
    {
        CountRule rule;
        const char *entry;
        bool presence;
    };
    const Case cases[] = {
        {CountRule::Entered, "\r\nAND a.lqsj BETWEEN :RQ1 + 2 AND :RQ1 + 2.99999 ", false},
        {CountRule::Present, "\r\nAND a.lqsj < :RQ1 + 3 ", true},
        {CountRule::EnteredPresent, "\r\nAND a.lqsj BETWEEN :RQ1 + 2 AND :RQ1 + 2.99999 ", true},
        {CountRule::Continuing, "\r\nAND a.lqsj < :RQ1 + 2 ", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.rule));
        const QString sql = RoomStatement{RoomStatement::Shape::Daily, c.rule, 2, std::nullopt}.text();
        const QString lastDay = sql.mid(sql.indexOf(QStringLiteral("TO_CHAR(:RQ1 +2,")));
        EXPECT_TRUE(lastDay.contains(QLatin1String(c.entry)));
        EXPECT_EQ(lastDay.contains(QStringLiteral("\r\nAND (c.lqsj >= :RQ1 + 3 OR c.lqsj IS NULL) ")), c.presence);
        EXPECT_EQ(sql.contains(QStringLiteral(",jz_jzlqxxdjb0 c ")), c.presence);
    }
}

TEST(RoomStatement, RuleItemsInListOrder)
{
    // countRule() casts an item's position straight to CountRule, so moving an item without its
    // enumerator would select another rule. Continuing, the last at position 3, checks that the
    // two still line up.
    EXPECT_EQ(countRuleItems(), (QStringList{"新进发生留抢", "现有留抢", "现有新留抢", "现有继续留抢"}));
    EXPECT_EQ(countRule(QStringLiteral("现有继续留抢")), CountRule::Continuing);
    // This text occurs inside all four items, so the empty result shows that only a whole item
    // matches.
    EXPECT_EQ(countRule(QStringLiteral("留抢")), std::nullopt);
}

} // namespace
} // namespace roomcounts
