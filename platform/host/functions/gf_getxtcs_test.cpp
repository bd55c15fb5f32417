/*
 * Runs gf_getxtcs against a test server holding five rows of xtcsb. The fixture creates and fills
 * the table through one session, then signs the transaction under test in through its own
 * connection. The test walks a table of calls and compares the answer and the three output
 * variables after each, so a write into the wrong variable shows up as well as a wrong answer.
 */
#include "platform/host/functions/gf_getxtcs.h"
#include "platform/host/objects/n_cst_tr.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace host {
namespace {

class ParameterReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto s = server.connect();
        ASSERT_TRUE(s);
        // Rows 1 and 2 differ in system number while sharing category and name, so a lookup that
        // ignored xtxh would be noticed. Row 3 has NULL in the three value columns. Rows 4 and 5
        // agree in system, category and name, so a select meant for one row finds two.
        oracle::testing::TestServer::run(*s, {
            "CREATE TABLE xtcsb (jlxh NUMBER(12) PRIMARY KEY, xtxh NUMBER(6) NOT NULL, csmc VARCHAR2(100) NOT NULL, "
            "csz1 VARCHAR2(1000), csz2 NUMBER(16,2), csz3 DATE, csfl VARCHAR2(10))",
            "INSERT INTO xtcsb VALUES (1, 1, '安全认证', 'Lock#1', 12.5, "
            "TO_DATE('2026-12-01 08:30:00', 'yyyy-mm-dd hh24:mi:ss'), 'YWCS')",
            "INSERT INTO xtcsb VALUES (2, 5, '安全认证', 'Lock#5', NULL, NULL, 'YWCS')",
            "INSERT INTO xtcsb VALUES (3, 1, '空值', NULL, NULL, NULL, 'YWCS')",
            "INSERT INTO xtcsb VALUES (4, 1, '重复', 'a', NULL, NULL, 'YWCS')",
            "INSERT INTO xtcsb VALUES (5, 1, '重复', 'b', NULL, NULL, 'YWCS')",
        });
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(server.path);
        trans.setLogId(QString::fromLatin1(oracle::testing::kUser));
        trans.setLogPass(QString::fromLatin1(oracle::testing::kPassword));
        ASSERT_EQ(trans.connect(), 0) << trans.sqlErrText().toStdString();
    }

    // The server is declared before the transaction: members are destroyed in reverse order, so
    // the transaction goes first, while the server still exists.
    oracle::testing::TestServer server;
    n_cst_tr trans;
};

TEST_F(ParameterReader, ReadsTheNamedColumnOfOneParameter)
{
    struct Case { qint32 xtxh; const char *category; const char *name; const char *column; int answer;
                  const char *text; double number; const char *dateTime; };
    // The untouched variables keep their markers: "~", -1 and an invalid date-time.
    const Case cases[] = {
        {1, "YWCS", "安全认证", "CSZ1", 1, "Lock#1", -1, nullptr},
        {5, "YWCS", "安全认证", "csz1", 1, "Lock#5", -1, nullptr},
        {1, "YWCS", "安全认证", "CSZ2", 1, "~", 12.5, nullptr},
        {1, "YWCS", "安全认证", "CSZ3", 1, "~", -1, "2026-12-01 08:30:00"},
        {1, "YWCS", "空值", "CSZ1", 1, "", -1, nullptr},
        {1, "YWCS", "空值", "CSZ2", 1, "~", 0, nullptr},
        {2, "YWCS", "安全认证", "CSZ1", 100, "~", -1, nullptr},
        {1, "SJKCS", "安全认证", "CSZ1", 100, "~", -1, nullptr},
        {1, "YWCS", "安全认证' OR '1'='1", "CSZ1", 100, "~", -1, nullptr},
        {1, "YWCS", "安全认证", "csz1 FROM dual --", -1, "~", -1, nullptr},
        {1, "YWCS", "重复", "CSZ1", -1, "~", -1, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.column);
        // The markers are set afresh for each case, so a value read by one case cannot pass for
        // the result of the next.
        QString text = QStringLiteral("~");
        double number = -1;
        QDateTime dateTime;
        EXPECT_EQ(gf_getxtcs(trans, c.xtxh, QString::fromUtf8(c.category), QString::fromUtf8(c.name),
                             QString::fromUtf8(c.column), text, number, dateTime),
                  c.answer);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(number, c.number);
        EXPECT_EQ(dateTime.isValid() ? dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString() : "",
                  c.dateTime ? c.dateTime : "");
    }
    // Reads the code left by the last call of the loop, so the duplicate case must stay last in
    // the table. Oracle's error 1422 says that a fetch of exactly one row found more.
    EXPECT_EQ(trans.sqlDbCode(), 1422);
}

} // namespace
} // namespace host
