/*
 * Compiles SQL text under each Authorizer mode and compares the Oracle code of the refusal with
 * the expected one, 0 meaning that the statement passes. The fixture builds a new in-memory
 * database for each test, and check() feeds its table of cases one by one to compile(), which
 * opens a Scope for the mode, prepares the statement and keeps the refusal. Cases are prepared but
 * not stepped, so one that would drop or change a table leaves it as it was for the cases after
 * it.
 */
#include "platform/oracle/authorizer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using namespace oracle;
using Mode = Authorizer::Mode;

// Its constant result is enough, because the cases turn on whether a function's name may be used,
// not on what a call returns.
void oneFunction(sqlite3_context *ctx, int, sqlite3_value **)
{
    sqlite3_result_int(ctx, 1);
}

// A connection as a session has it: a table of the account's, the
// dictionary, a catalog view over SQLite's schema and functions of the
// stand-in's own (its SUBSTR and LENGTH replace SQLite's), under the authorizer.
class AuthorizerTest : public ::testing::Test {
protected:
    // The order matters: the tables and the view are created while the connection has no
    // authorizer yet, so no mode can refuse them.
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE t (a, b); CREATE TABLE ora_accounts (username, digest);"
                               "CREATE TEMP VIEW user_tables AS SELECT name AS table_name FROM main.sqlite_schema "
                               "WHERE name <> 'ora_accounts'",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The argument count of -1 accepts any number of arguments, so one registration per name
        // covers both to_char(a) and longer calls. The names are registered before
        // learnFunctions() is called below.
        for (const char *name : {"to_char", "ora_nextval", "substr", "length"})
            sqlite3_create_function_v2(db, name, -1, SQLITE_UTF8, nullptr, oneFunction, nullptr, nullptr, nullptr);
        authorizer = std::make_unique<Authorizer>(db, QByteArrayList{"user_tables"});
        Error error;
        ASSERT_TRUE(authorizer->learnFunctions(error)) << error.text.toStdString();
    }

    void TearDown() override
    {
        // The authorizer was built on db, so it goes first, while the connection is still open.
        authorizer.reset();
        sqlite3_close(db);
    }

    // 0 when sql compiles in that mode, else the Oracle code of its refusal.
    int compile(Mode mode, const char *sql, const QSet<QByteArray> *readable = nullptr)
    {
        const Authorizer::Scope scope(*authorizer, mode, readable);
        sqlite3_stmt *stmt = nullptr;
        // SQLite consults the authorizer while it compiles, so preparing is enough to get a
        // verdict.
        const int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        // After a failed prepare stmt is still null, which sqlite3_finalize() accepts.
        sqlite3_finalize(stmt);
        refusal = authorizer->refusal();   // read before the scope ends
        if (rc == SQLITE_OK)
            return 0;
        // A failure without a refusal is an ordinary SQL error, such as a misspelt column in a
        // case; it fails the test here and does not pass for a verdict of the authorizer.
        EXPECT_FALSE(refusal.ok()) << sql << ": " << sqlite3_errmsg(db);
        return refusal.code;
    }

    struct Case {
        const char *sql;
        int code;   // 0: allowed
    };

    void check(Mode mode, std::initializer_list<Case> cases, const QSet<QByteArray> *readable = nullptr)
    {
        // EXPECT, not ASSERT: one wrong case is reported with its SQL and the remaining ones still
        // run.
        for (const Case &c : cases)
            EXPECT_EQ(compile(mode, c.sql, readable), c.code) << c.sql;
    }

    sqlite3 *db = nullptr;
    std::unique_ptr<Authorizer> authorizer;
    // Overwritten by each compile(), so a test that looks at the text first compiles the one
    // statement it is about.
    Error refusal;   // of the last compile
};

TEST_F(AuthorizerTest, AnAccountsStatementsReachItsOwnTablesOnly)
{
    // The quoted upper-case spelling is refused as well, since SQLite matches table names without
    // regard to case. The last case passes although the view's body reads main.sqlite_schema,
    // which is refused when named directly: the fixture handed user_tables to the Authorizer's
    // constructor.
    check(Mode::Statement, {
        {"SELECT a, b FROM t", 0},
        {"INSERT INTO t VALUES (1, 2)", 0},
        {"UPDATE t SET a = 2 WHERE b = 1", 0},
        {"DELETE FROM t", 0},
        // the dictionary, however it is spelt or reached
        {"SELECT username, digest FROM ora_accounts", 942},
        {"SELECT digest FROM \"ORA_ACCOUNTS\"", 942},
        {"SELECT a FROM t WHERE b IN (SELECT digest FROM ora_accounts)", 942},
        {"INSERT INTO t SELECT username, digest FROM ora_accounts", 942},
        {"INSERT INTO ora_accounts VALUES ('X', 'Y')", 942},
        {"UPDATE ora_accounts SET digest = 'x'", 942},
        {"DELETE FROM ora_accounts", 942},
        // SQLite's own tables and table functions
        {"SELECT sql FROM sqlite_schema", 942},
        {"SELECT sql FROM sqlite_master", 942},
        {"SELECT sql FROM sqlite_temp_master", 942},
        {"SELECT name FROM pragma_table_info('ora_accounts')", 942},
        {"SELECT name FROM dbstat", 942},
        // ... but the catalog's view over them
        {"SELECT table_name FROM user_tables", 0},
    });
}

TEST_F(AuthorizerTest, OnlyTheStandInsFunctionsAndTheTranslatorsBuiltInsAreCalled)
{
    // coalesce, count, max, typeof and substring pass without being registered by the fixture, so
    // being a SQLite built-in does not decide it by itself: sqlite_version and randomblob are
    // built-ins too and get 904. The zeroblob case shows that a call in a WHERE clause counts like
    // one in the select list.
    check(Mode::Statement, {
        {"SELECT to_char(a), TO_CHAR(b) FROM t", 0},
        {"SELECT coalesce(a, 1), count(*), max(b), typeof(a), substring(b, 1, 2) FROM t", 0},
        {"SELECT ora_nextval('S')", 0},
        {"SELECT sqlite_version()", 904},
        {"SELECT fts3_tokenizer('simple')", 904},
        {"SELECT randomblob(1000000000)", 904},
        {"SELECT load_extension('x')", 904},
        {"SELECT a FROM t WHERE zeroblob(10) IS NOT NULL", 904},
    });
    // Compiled once more by itself, because after check() refusal belongs to the last case of the
    // table.
    EXPECT_EQ(compile(Mode::Statement, "SELECT sqlite_version()"), 904);
    EXPECT_EQ(refusal.text.toStdString(), "ORA-00904: \"SQLITE_VERSION\": invalid identifier");
}

TEST_F(AuthorizerTest, WhatOnlyTheStandInDoesIsRefused)
{
    check(Mode::Statement, {
        {"PRAGMA writable_schema = 1", 1031},
        {"PRAGMA journal_mode", 1031},
        {"ATTACH ':memory:' AS other", 1031},
        {"DETACH other", 1031},
        {"BEGIN", 1031},
        {"COMMIT", 1031},
        {"SAVEPOINT s", 1031},
        // DDL writes SQLite's schema table before anything else
        {"ANALYZE", 942},
        {"CREATE TABLE u (a)", 942},
        {"CREATE TEMP TABLE u (a)", 942},
        {"CREATE VIRTUAL TABLE v USING fts4(a)", 942},
        {"DROP TABLE t", 942},
    });
}

TEST_F(AuthorizerTest, AReadOnlyStatementChangesNothing)
{
    check(Mode::ReadOnly, {
        {"SELECT a, b FROM t ORDER BY a", 0},
        {"WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3) SELECT x FROM n", 0},
        {"SELECT table_name FROM user_tables", 0},
        {"INSERT INTO t VALUES (1, 2)", 1456},
        {"UPDATE t SET a = 2", 1456},
        {"DELETE FROM t", 1456},
        {"WITH x AS (SELECT 1) DELETE FROM t", 1456},
        {"SELECT ora_nextval('S')", 1456},   // takes a number for good
        {"CREATE TABLE u (a)", 1456},
        {"DROP TABLE t", 1456},
        {"ALTER TABLE t ADD COLUMN c", 1456},
        {"ATTACH ':memory:' AS other", 1031},
        {"PRAGMA journal_mode = DELETE", 1031},
        {"SELECT digest FROM ora_accounts", 942},
        {"SELECT sqlite_version()", 904},
    });
}

TEST_F(AuthorizerTest, AStatementLimitedToTablesReadsThemAlone)
{
    {
        // Mode::Statement would refuse this DDL. The inner block ends the Internal scope before
        // the cases are checked, so they run under their own mode alone.
        const Authorizer::Scope internal(*authorizer, Mode::Internal);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE other (c); CREATE VIEW over_other AS SELECT c FROM other", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    // The set holds the name in lower case, and the case that reads from T passes as well.
    const QSet<QByteArray> readable{"t"};
    // over_other is refused although it could be compiled otherwise, and user_tables, open in the
    // other account modes, is refused here because it is not in the set. The dictionary still
    // answers 942, as if it did not exist, and not 1031.
    check(Mode::ReadTables, {
        {"SELECT COUNT(*) FROM t WHERE a = 1", 0},
        {"SELECT COUNT(*) FROM T", 0},
        {"SELECT COUNT(*) FROM t, t AS u WHERE t.a = u.b", 0},
        {"SELECT COUNT(*) FROM other", 1031},   // no column read: refused all the same
        {"SELECT COUNT(*) FROM t WHERE a IN (SELECT c FROM other)", 1031},
        {"SELECT COUNT(*) FROM over_other", 1031},
        {"SELECT COUNT(*) FROM main.t", 0},
        {"SELECT COUNT(*) FROM ora_accounts", 942},
        {"SELECT table_name FROM user_tables", 1031},
        {"INSERT INTO t VALUES (1, 2)", 1456},
        {"DELETE FROM t", 1456},
        {"SELECT ora_nextval('S')", 1456},
        {"ATTACH ':memory:' AS other2", 1031},
        {"PRAGMA journal_mode = DELETE", 1031},
    }, &readable);
    EXPECT_EQ(compile(Mode::ReadTables, "SELECT c FROM other", &readable), 1031);
    // The message names the table in upper case, though the statement spelt it in lower case.
    EXPECT_EQ(refusal.text, QStringLiteral("ORA-01031: insufficient privileges (\"OTHER\")"));
    // A scope without tables reads none.
    EXPECT_EQ(compile(Mode::ReadTables, "SELECT a FROM t"), 1031);
}

TEST_F(AuthorizerTest, AnAccountsDefinitionsKeepOffTheDictionary)
{
    // Table u can be created in several cases without a clash, and t is still there after DROP
    // TABLE t, because nothing is executed. Names kept for the dictionary answer 955, as a name
    // already in use, when an account tries to create them.
    check(Mode::Definition, {
        {"CREATE TABLE u (a VARCHAR2(10), b NUMBER)", 0},
        {"CREATE INDEX t_a ON t (a)", 0},
        {"ALTER TABLE t ADD COLUMN c TEXT CHECK (length(c) < 3)", 0},
        {"CREATE TABLE u AS SELECT a FROM t", 0},
        {"DROP TABLE t", 0},
        {"DELETE FROM t", 0},
        {"DROP TABLE ora_accounts", 942},
        {"DELETE FROM ora_accounts", 942},
        {"ALTER TABLE ora_accounts ADD COLUMN x", 942},
        {"CREATE INDEX ix ON ora_accounts (digest)", 942},
        {"CREATE TABLE u AS SELECT digest FROM ora_accounts", 942},
        {"CREATE TABLE ora_x (a)", 955},
        {"CREATE VIEW user_tables AS SELECT 1 AS x", 955},
        {"PRAGMA writable_schema = 1", 1031},
    });
}

TEST_F(AuthorizerTest, TheStandInsOwnStatementsPass)
{
    check(Mode::Internal, {
        {"SELECT digest FROM ora_accounts", 0},
        {"PRAGMA journal_mode", 0},
        {"SAVEPOINT s", 0},
    });
    // Prepares without opening a Scope, unlike compile(), so the result shows which mode is in
    // force at the point of the call.
    const auto prepared = [&] {
        sqlite3_stmt *stmt = nullptr;
        const int rc = sqlite3_prepare_v2(db, "SELECT digest FROM ora_accounts", -1, &stmt, nullptr);
        sqlite3_finalize(stmt);
        return rc;
    };
    {
        const Authorizer::Scope internal(*authorizer, Mode::Internal);
        EXPECT_EQ(prepared(), SQLITE_OK);
    }
    // The Internal scope has ended with its block, and SQLITE_AUTH is what a prepare returns when
    // the authorizer denies it.
    EXPECT_EQ(prepared(), SQLITE_AUTH) << "an account's statement once the stand-in's own are done";
}

} // namespace
