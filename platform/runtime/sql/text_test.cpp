/*
 * Runs the three text functions on plain strings, with no database, and compares the whole
 * resulting statement, blanks included.
 */
#include "platform/runtime/sql/text.h"

#include <gtest/gtest.h>

namespace {

using rt::sqltext::splitInto;

// An INTO counts at parenthesis depth 0 and outside quotes and comments. "SELECT a INTO t2 FROM t"
// stays whole because t2 has no colon, so the list is not one of host variables.
TEST(EmbeddedSqlText, SplitsTheIntoListOffTheOuterSelect)
{
    struct Case {
        const char *sql;
        const char *plain;
        QStringList into;
    };
    // The cut runs from INTO up to FROM. Blanks before INTO therefore stay, while a comment
    // between the list and FROM goes with it, as "-- INTO :d" does.
    const Case cases[] = {
        {"SELECT csz1 INTO :ls_csz1 FROM xtcsb WHERE xtxh = :li_xtxh",
         "SELECT csz1 FROM xtcsb WHERE xtxh = :li_xtxh", {"ls_csz1"}},
        {"select a, b into :x , :y from t", "select a, b from t", {"x", "y"}},
        {"SELECT a\n  INTO :x\n  FROM t", "SELECT a\n  FROM t", {"x"}},
        {"SELECT (SELECT b INTO :z FROM u) INTO :x FROM t",
         "SELECT (SELECT b INTO :z FROM u) FROM t", {"x"}},
        {"SELECT 'a INTO :b FROM' INTO :x FROM t", "SELECT 'a INTO :b FROM' FROM t", {"x"}},
        {"SELECT \"INTO\" INTO :x FROM t", "SELECT \"INTO\" FROM t", {"x"}},
        {"SELECT a /* INTO :c */ INTO :x -- INTO :d\n FROM t",
         "SELECT a /* INTO :c */ FROM t", {"x"}},
        {"SELECT 'it''s' INTO :x FROM dual", "SELECT 'it''s' FROM dual", {"x"}},
        {"SELECT a FROM t WHERE b = :b", "SELECT a FROM t WHERE b = :b", {}},
        {"INSERT INTO t VALUES (:a)", "INSERT INTO t VALUES (:a)", {}},
        {"SELECT a INTO t2 FROM t", "SELECT a INTO t2 FROM t", {}},
        {"", "", {}},
    };
    for (const Case &c : cases) {
        const auto split = splitInto(QString::fromUtf8(c.sql));
        EXPECT_EQ(split.sql, QString::fromUtf8(c.plain)) << c.sql;
        EXPECT_EQ(split.into, c.into) << c.sql;
    }
}

TEST(EmbeddedSqlText, ReplacesOnlyTheLeadingKeyword)
{
    using rt::sqltext::replaceLeadingKeyword;
    EXPECT_EQ(replaceLeadingKeyword("  updateblob t SET b = :b", "UPDATEBLOB", "UPDATE"),
              "  UPDATE t SET b = :b");
    EXPECT_EQ(replaceLeadingKeyword("UPDATE t SET b = 'UPDATEBLOB'", "UPDATEBLOB", "UPDATE"),
              "UPDATE t SET b = 'UPDATEBLOB'");
    // The scanner reads SELECTBLOBS as one word, so a keyword that is merely its beginning does
    // not match.
    EXPECT_EQ(replaceLeadingKeyword("SELECTBLOBS x", "SELECTBLOB", "SELECT"), "SELECTBLOBS x");
    EXPECT_EQ(rt::sqltext::leadingKeyword("-- note\n  select 1 from dual"), "SELECT");
    EXPECT_EQ(rt::sqltext::leadingKeyword("   "), "");
}

} // namespace
