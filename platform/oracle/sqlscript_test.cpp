/*
 * Checks splitSqlScript from two sides: the first test compares statement texts over a table of
 * scripts, the other two compare the start lines. Texts must match exactly, inner blanks included.
 */
#include "platform/oracle/sqlscript.h"

#include <gtest/gtest.h>

namespace oracle {
namespace {

TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        const char *script;
        QStringList statements;
    };
    // A block comment becomes one blank beside those already around it, hence the three blanks in
    // "SELECT   1". A script of bare ends and comments gives an empty list.
    const Case cases[] = {
        {"SELECT 1 FROM dual;\nSELECT 2 FROM dual;", {"SELECT 1 FROM dual", "SELECT 2 FROM dual"}},
        {"INSERT INTO t VALUES ('a;b');", {"INSERT INTO t VALUES ('a;b')"}},
        {"INSERT INTO t VALUES ('it''s; fine');", {"INSERT INTO t VALUES ('it''s; fine')"}},
        {"-- a comment; with a semicolon\nCREATE TABLE t (a NUMBER);", {"CREATE TABLE t (a NUMBER)"}},
        {"SELECT '--' FROM dual; -- trailing\n", {"SELECT '--' FROM dual"}},
        {"SELECT 1 FROM dual", {"SELECT 1 FROM dual"}},
        {";\n  ;\n-- only comments\n", {}},
        // identifiers in double quotes and block comments hide their semicolons too
        {"SELECT a \"x;y\" FROM t;", {"SELECT a \"x;y\" FROM t"}},
        {"SELECT /* one; two */ 1 FROM dual;", {"SELECT   1 FROM dual"}},
        {"SELECT 1/*x*/FROM dual;", {"SELECT 1 FROM dual"}},
        // a line holding only "/" ends a statement as ";" does; a division does not
        {"SELECT 6 / 2 FROM dual\n/\nSELECT 1 FROM dual;", {"SELECT 6 / 2 FROM dual", "SELECT 1 FROM dual"}},
        {"DELETE FROM t;\n  /  \n", {"DELETE FROM t"}},
        {"SELECT '\n/\n' FROM dual;", {"SELECT '\n/\n' FROM dual"}},
    };
    for (const Case &c : cases) {
        QStringList got;
        for (const ScriptStatement &s : splitSqlScript(QString::fromUtf8(c.script)))
            got << s.text;
        EXPECT_EQ(got, c.statements) << c.script;
    }
}

TEST(SqlScript, NamesTheLineAStatementStartsOn)
{
    const auto statements = splitSqlScript(QStringLiteral("-- head\n\nCREATE TABLE a (x NUMBER);\n"
                                                          "CREATE TABLE b (\n  y NUMBER\n);"));
    // ASSERT ends the test on a wrong count, before the indexing below could run past the list.
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[1].line, 4);
}

TEST(SqlScript, LinesCountThroughCommentsAndQuotedText)
{
    const auto statements = splitSqlScript(QStringLiteral("/* a\nb\n*/ SELECT 'x\ny' FROM dual;\n"
                                                          "-- c\nSELECT 2 FROM dual\n/\n\nSELECT 3 FROM dual"));
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[1].line, 6);
    EXPECT_EQ(statements[2].line, 9);
}

} // namespace
} // namespace oracle
