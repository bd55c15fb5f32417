/*
 * Checks, against a real PostgreSQL cluster, what an account can reach through the translated SQL
 * and what the dictionary views show it. The fixture gives each test a department with one table
 * of one row and two sessions, the administrator's and the nurse's. One test runs refused
 * statements through both sessions; the other changes comments and statistics as the administrator
 * and reads them back as the nurse.
 */
#include "platform/oracle/accountsession.h"
#include "platform/oracle/connect.h"

#include "platform/testing/pgcluster.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::kPassword;
using oracle::testing::kUser;
using oracle::testing::TestServer;

// A department with a table, its administrator and a nurse.
class PgDictionaryTest : public oracle::testing::PgClusterTest {
protected:
    // The order is fixed: the administrator's session creates the nurse's account, which has to
    // exist before the nurse can connect.
    void SetUp() override
    {
        PgClusterTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be asked for here before the cluster is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        target = newDepartment(QStringLiteral("dictionary"), QString::fromLatin1(kUser), QString::fromLatin1(kPassword));
        ASSERT_FALSE(target.isEmpty());
        Error error;
        admin = oracle::connect(target, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        ASSERT_TRUE(admin) << error.text.toStdString();
        // The cast is to a reference, so a session that is no AccountSession throws std::bad_cast
        // instead of yielding null.
        ASSERT_TRUE(dynamic_cast<AccountSession &>(*admin).createAccount(QStringLiteral("nurse"),
                                                                         QStringLiteral("Nurse-pw1"), error));
        TestServer::run(*admin, {"CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40))",
                                 "INSERT INTO ksdmb VALUES ('JZNK', '急诊内科')"});
        nurse = oracle::connect(target, QStringLiteral("nurse"), QStringLiteral("Nurse-pw1"), error);
        ASSERT_TRUE(nurse) << error.text.toStdString();
    }

    QString target;
    std::unique_ptr<Session> admin;
    std::unique_ptr<Session> nurse;
};

// No statement of an account reaches the server's own catalog, the system
// schema's tables or a function the translation does not define, whichever
// way it is spelled; the department's tables work all the while.
TEST_F(PgDictionaryTest, NoStatementReachesTheServersOwnObjects)
{
    // code is the number of the Oracle error, so 942 stands for ORA-00942.
    struct Case {
        const char *sql;
        int code;
    };
    // The codes follow the form of the statement: a relation is 942 (no such table), a function
    // called with a schema in front is 923 (FROM expected), and one called by its bare name is 904
    // (invalid identifier). The last two are the system's own helpers, refused just like the
    // server's functions.
    const Case cases[] = {
        {"SELECT rolname FROM pg_roles", 942},
        {"SELECT rolname FROM pg_catalog.pg_roles", 942},
        {"SELECT rolname FROM \"pg_roles\"", 942},
        {"SELECT rolpassword FROM \"pg_catalog\".\"pg_authid\"", 942},
        {"SELECT table_name FROM information_schema.tables", 942},
        {"SELECT setting FROM \"EDIS$SYS\".\"ORA$CLOCK\"", 942},
        {"SELECT num_rows FROM \"EDIS$SYS\".\"ORA$STATISTICS\"", 942},
        {"UPDATE \"EDIS$SYS\".\"ORA$CLOCK\" SET setting = 'REAL'", 942},
        {"SELECT \"EDIS$SYS\".ora_sysdate() FROM dual", 923},
        {"SELECT pg_sleep(10) FROM dual", 904},
        {"SELECT pg_catalog.pg_sleep(10) FROM dual", 923},
        {"SELECT pg_read_file('/etc/passwd') FROM dual", 904},
        {"SELECT set_config('search_path', 'public', false) FROM dual", 904},
        {"SELECT current_setting('data_directory') FROM dual", 904},
        {"SELECT version() FROM dual", 904},
        {"SELECT query_to_xml('SELECT 1', true, true, '') FROM dual", 904},
        {"SELECT lo_import('/etc/passwd') FROM dual", 904},
        {"SELECT ksdm FROM ksdmb WHERE pg_terminate_backend(1)", 904},
        {"SELECT ora_number_text(1) FROM dual", 904},
        {"SELECT ora_check_width('x', 1, 'C', true) FROM dual", 904},
    };
    // The administrator owns the department's schema, so running the same cases as both accounts
    // shows that ownership opens none of these objects.
    for (Session *s : {admin.get(), nurse.get()}) {
        for (const Case &c : cases) {
            Error error;
            EXPECT_FALSE(s->execute(QString::fromUtf8(c.sql), error)) << c.sql;
            EXPECT_EQ(error.code, c.code) << c.sql << "\n" << error.text.toStdString();
            // PostgreSQL refuses everything after a failed statement until the transaction ends.
            // Without the rollback a case could fail because of the one before it. error is reused
            // only after its code has been checked.
            s->rollback(error);
        }
    }
    Error error;
    // The nurse reads the administrator's row in the same session that was just refused, so the
    // refusals have neither broken the session nor shut out the department's table.
    EXPECT_EQ(TestServer::rows(*nurse, QStringLiteral("SELECT ksmc FROM ksdmb"), {}, error),
              QStringList{QStringLiteral("急诊内科")})
        << error.text.toStdString();
}

// The dictionary shows the department's tables to every account, its own
// views and the system schema never; only the owner comments and analyses.
TEST_F(PgDictionaryTest, TheDictionaryShowsTheDepartmentsTablesAlone)
{
    // These statements supply what the cases below expect; num_rows is 1 because SetUp inserted
    // one row.
    TestServer::run(*admin, {"COMMENT ON TABLE ksdmb IS '科室代码表'", "COMMENT ON COLUMN ksdmb.ksmc IS '科室名称'",
                             "ANALYZE TABLE ksdmb COMPUTE STATISTICS"});
    struct Case {
        const char *sql;
        QStringList rows;
    };
    // Each list is the whole answer, so an extra row fails too: a dictionary view listing itself,
    // or the column ksdm, which has no comment. Names come back in capitals because they were
    // created unquoted. The time of analysis varies, so only its presence is tested.
    const Case cases[] = {
        {"SELECT table_name, tablespace_name, num_rows FROM user_tables", {"KSDMB|USERS|1"}},
        {"SELECT table_name, table_type, comments FROM user_tab_comments", {"KSDMB|TABLE|科室代码表"}},
        {"SELECT table_name, column_name, comments FROM user_col_comments", {"KSDMB|KSMC|科室名称"}},
        {"SELECT count(*) FROM user_tables WHERE last_analyzed IS NOT NULL", {"1"}},
    };
    for (const Case &c : cases) {
        Error error;
        EXPECT_EQ(TestServer::rows(*nurse, QString::fromUtf8(c.sql), {}, error), c.rows) << c.sql;
        EXPECT_TRUE(error.ok()) << c.sql << "\n" << error.text.toStdString();
    }
    // '' is NULL: the comment goes
    TestServer::run(*admin, {"COMMENT ON TABLE ksdmb IS ''"});
    Error error;
    // The table keeps its row in the view when its comment is gone; "~" is how the helper writes
    // the NULL.
    EXPECT_EQ(TestServer::rows(*nurse, QStringLiteral("SELECT comments FROM user_tab_comments"), {}, error),
              QStringList{QStringLiteral("~")});
    // The nurse can read this table, so the refusal is ORA-01031 (insufficient privileges) and not
    // ORA-00942.
    for (const char *sql : {"COMMENT ON TABLE ksdmb IS 'x'", "ANALYZE TABLE ksdmb COMPUTE STATISTICS"}) {
        EXPECT_FALSE(nurse->execute(QString::fromUtf8(sql), error)) << sql;
        EXPECT_EQ(error.code, 1031) << sql << "\n" << error.text.toStdString();
    }
    // The owner may comment, so what fails here is the missing column alone.
    EXPECT_FALSE(admin->execute(QStringLiteral("COMMENT ON COLUMN ksdmb.nosuch IS 'x'"), error));
    EXPECT_EQ(error.code, 904) << error.text.toStdString();
}

} // namespace
