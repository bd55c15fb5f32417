/*
 * Runs small scripts through splitSqlScript and compares the statement texts, then the starting
 * lines, with expected values.
 */
#include "db/demo/sql_script.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    struct Case {
        const char *script;
        QStringList statements;
    };
    const Case cases[] = {
        {"SELECT 1 FROM dual;\nSELECT 2 FROM dual;", {"SELECT 1 FROM dual", "SELECT 2 FROM dual"}},
        {"INSERT INTO t VALUES ('a;b');", {"INSERT INTO t VALUES ('a;b')"}},
        {"INSERT INTO t VALUES ('it''s; fine');", {"INSERT INTO t VALUES ('it''s; fine')"}},
        {"-- a comment; with a semicolon\nCREATE TABLE t (a NUMBER);", {"CREATE TABLE t (a NUMBER)"}},
        {"SELECT '--' FROM dual; -- trailing\n", {"SELECT '--' FROM dual"}},
        {"SELECT 1 FROM dual", {"SELECT 1 FROM dual"}},
        {";\n  ;\n-- only comments\n", {}},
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
    // Ends the test here on a wrong count, before the indexing below could go past the end.
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[0].line, 3);
    EXPECT_EQ(statements[1].line, 4);
}

} // namespace
} // namespace demo
