#include "platform/oracle/backends_testing.h"
#include "platform/oracle/translator.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::Engine;
using oracle::testing::TestServer;

struct Case {
    const char *sql;
    std::vector<const char *> rows;     // values joined by '|', NULL as "~"
    int error = 0;                      // the ORA code expected instead of rows
};

// Departments and triage registrations, small enough to check by hand.
class TranslatorTest : public ::testing::Test {
protected:
    static void TearDownTestSuite() { oracle::testing::stopSharedCluster(); }
    virtual Engine engine() const { return Engine::Sqlite; }

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(oracle::testing::connectTo(engine(), server, s));
        if (IsSkipped())
            return;
        TestServer::run(*s, {
            "CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40), xh NUMBER(4), mjpb NUMBER(1))",
            "CREATE TABLE jz_jzyjbrdjb (jlxh NUMBER(10) PRIMARY KEY, rysj DATE, ksdm VARCHAR2(10), "
            "ksmc VARCHAR2(40), hzksdm VARCHAR2(100), count NUMBER)",
            "INSERT INTO ksdmb VALUES ('1', '内科', 1, 1)",
            "INSERT INTO ksdmb VALUES ('2', '外科', 2, 1)",
            "INSERT INTO ksdmb VALUES ('12', '儿科', 3, 1)",
            "INSERT INTO ksdmb VALUES ('9', '眼科', NULL, 0)",
            "INSERT INTO jz_jzyjbrdjb VALUES (1, '2024-01-01 08:00:00', '1', '内科', '|2|', 1)",
            "INSERT INTO jz_jzyjbrdjb VALUES (2, '2024-01-01 09:30:00', '2', '外科', NULL, NULL)",
            "INSERT INTO jz_jzyjbrdjb VALUES (3, '2024-01-02 23:59:59', NULL, NULL, '|12|', 3)",
            "INSERT INTO jz_jzyjbrdjb VALUES (4, '2024-01-02 10:00:00', '7', NULL, NULL, 4)",
        });
    }

    void check(const std::vector<Case> &cases, const std::vector<std::pair<QString, Datum>> &binds = {})
    {
        for (const Case &c : cases) {
            Error error;
            const QStringList got = TestServer::rows(*s, QString::fromUtf8(c.sql), binds, error);
            if (c.error) {
                EXPECT_EQ(error.code, c.error) << c.sql << "\n" << error.text.toStdString();
                continue;
            }
            EXPECT_TRUE(error.ok()) << c.sql << "\n" << error.text.toStdString();
            QStringList want;
            for (const char *r : c.rows)
                want << QString::fromUtf8(r);
            EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), want.join(QLatin1Char('\n')).toStdString()) << c.sql;
        }
    }

    // One row of values for each list of calls, selected from DUAL.
    struct Calls {
        const char *calls;
        const char *values;
    };
    void checkCalls(const std::vector<Calls> &rows)
    {
        std::vector<std::string> sql;
        for (const Calls &r : rows)
            sql.push_back(std::string("SELECT ") + r.calls + " FROM dual");
        std::vector<Case> cases;
        for (size_t i = 0; i < rows.size(); ++i)
            cases.push_back({sql[i].c_str(), {rows[i].values}});
        check(cases);
    }

    TestServer server;
    std::unique_ptr<Session> s;
};

// The tables that hold on every backend, run on each. The groups of
// TranslatorTest alone run on the stand-in alone, each saying why.
class DialectTest : public TranslatorTest, public ::testing::WithParamInterface<Engine> {
protected:
    Engine engine() const override { return GetParam(); }
};

INSTANTIATE_TEST_SUITE_P(Backends, DialectTest, ::testing::Values(Engine::Sqlite, Engine::PostgreSql),
                         oracle::testing::engineName);

TEST_P(DialectTest, OuterJoins)
{
    check({
        {"SELECT r.jlxh, k.ksmc FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) ORDER BY r.jlxh",
         {"1|内科", "2|外科", "3|~", "4|~"}},
        {"SELECT r.jlxh, k.ksmc FROM ksdmb k, jz_jzyjbrdjb r WHERE k.ksdm(+) = r.ksdm ORDER BY 1",
         {"1|内科", "2|外科", "3|~", "4|~"}},
        // a (+) side compared with a constant filters the join, not the rows
        {"SELECT r.jlxh, k.ksmc FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) AND k.mjpb(+) = 1 "
         "AND k.xh(+) > 1 ORDER BY r.jlxh",
         {"1|~", "2|外科", "3|~", "4|~"}},
        // without (+) the same filter drops the rows
        {"SELECT r.jlxh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) AND k.xh > 1", {"2"}},
        // a chain: a to b(+) to c(+)
        {"SELECT a.jlxh, b.ksdm, c.ksmc FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b, ksdmb c "
         "WHERE a.jlxh = b.jlxh(+) AND b.ksdm = c.ksdm(+) AND a.jlxh <= 2 ORDER BY a.jlxh",
         {"1|1|内科", "2|2|外科"}, 0},
        // filters that stay in WHERE
        {"SELECT r.jlxh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) "
         "AND (r.ksmc IS NULL OR k.xh IS NULL) ORDER BY 1",
         {"3", "4"}},
        {"SELECT r.jlxh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) OR k.xh(+) = 1", {}, 1719},
        {"SELECT r.jlxh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.jlxh = 1 AND ksmc(+) = '内科'", {}, 918},
        {"SELECT r.jlxh, xh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) AND xh(+) = 1 ORDER BY 1",
         {"1|1", "2|~", "3|~", "4|~"}},
        {"SELECT 1 FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b, ksdmb k WHERE a.ksdm(+) = b.ksdm AND b.ksdm(+) = a.ksdm",
         {}, 1416},
        // an outer join on the first of two tables joined plainly
        {"SELECT a.jlxh, k.ksmc FROM jz_jzyjbrdjb a, ksdmb b, ksdmb k WHERE a.ksdm = k.ksdm(+) AND b.ksdm = '1' "
         "ORDER BY a.jlxh",
         {"1|内科", "2|外科", "3|~", "4|~"}},
    });
}

TEST_P(DialectTest, DecodeNvlAndEmptyText)
{
    check({
        {"SELECT DECODE(ksdm, NULL, 'none', '1', 'one', 'other') FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"one", "other", "none", "other"}},
        {"SELECT DECODE(ksdm, '1', 'one') FROM jz_jzyjbrdjb ORDER BY jlxh", {"one", "~", "~", "~"}},
        // DECODE matches NULL with NULL, column against column too
        {"SELECT count(*) FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = b.jlxh "
         "AND DECODE(a.ksmc, b.ksmc, 1, 0) = 1",
         {"4"}},
        // the value and the searches compare as the first search's type, the
        // results come as the first result's
        {"SELECT DECODE(ksmc, ksmc, 1, 1, 0), DECODE(xh, '1', 'one', 2, 'two', 'other'), DECODE(ksdm, 1, 'a', 'b'), "
         "DECODE(xh, 1, 'x', 2, 9) FROM ksdmb ORDER BY ksdm",
         {"1|one|a|x", "1|other|b|~", "1|two|b|9", "1|other|b|~"}},
        {"SELECT NVL(ksmc, '会诊科室'), NVL2(hzksdm, 'y', 'n'), ISNULL(count, -1) FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"内科|y|1", "外科|n|-1", "会诊科室|y|3", "会诊科室|n|4"}},
        // NVL(column, c) = c holds for the column's NULL, also under NOT and
        // written the other way round; another literal does not
        {"SELECT ksdm FROM ksdmb WHERE NVL(xh, 3) = 3 ORDER BY ksdm", {"12", "9"}},
        {"SELECT ksdm FROM ksdmb WHERE NOT (NVL(xh, 3) = 3) ORDER BY ksdm", {"1", "2"}},
        {"SELECT ksdm FROM ksdmb WHERE NOT (NVL(xh, 0) = 3) ORDER BY ksdm", {"1", "2", "9"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE '会诊科室' = NVL(ksmc, '会诊科室') ORDER BY jlxh", {"3", "4"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE NVL(ksmc, '') = ''", {"0"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE ksmc = ''", {"0"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE '' IS NULL", {"4"}},
        {"SELECT count FROM jz_jzyjbrdjb WHERE jlxh = 3", {"3"}},
        // a quote inside a text is written twice, wherever it stands
        {"SELECT 'it''s', '''', 'a''''b', '''x', 'y''', \"KSMC\" FROM ksdmb WHERE ksdm = '1'",
         {"it's|'|a''b|'x|y'|内科"}},
    });
}

// uf_get_ews(hx, xybhd, tw, ssy, mb, avpu) at both sides of each band's
// bounds, the other signs normal; signs missing, empty or no number left out.
TEST_P(DialectTest, EarlyWarningScoreBands)
{
    checkCalls({
        {"uf_get_ews(16, 98, 36.5, 120, 80, 'A'), uf_get_ews(8, 98, 36.5, 120, 80, 'A'), "
         "uf_get_ews(9, 98, 36.5, 120, 80, 'A'), uf_get_ews(11, 98, 36.5, 120, 80, 'A'), "
         "uf_get_ews(12, 98, 36.5, 120, 80, 'A'), uf_get_ews(20, 98, 36.5, 120, 80, 'A'), "
         "uf_get_ews(20.5, 98, 36.5, 120, 80, 'A'), uf_get_ews(24, 98, 36.5, 120, 80, 'A'), "
         "uf_get_ews(25, 98, 36.5, 120, 80, 'A')",
         "0|3|1|1|0|0|2|2|3"},
        {"uf_get_ews(16, 91, 36.5, 120, 80, 'A'), uf_get_ews(16, 92, 36.5, 120, 80, 'A'), "
         "uf_get_ews(16, 93, 36.5, 120, 80, 'A'), uf_get_ews(16, 94, 36.5, 120, 80, 'A'), "
         "uf_get_ews(16, 95, 36.5, 120, 80, 'A'), uf_get_ews(16, 96, 36.5, 120, 80, 'A'), "
         "uf_get_ews(16, 0.95, 36.5, 120, 80, 'A'), uf_get_ews(16, 1, 36.5, 120, 80, 'A'), "
         "uf_get_ews(16, 0.91, 36.5, 120, 80, 'A')",
         "3|2|2|1|1|0|1|0|3"},
        {"uf_get_ews(16, 98, 35.0, 120, 80, 'A'), uf_get_ews(16, 98, 35.1, 120, 80, 'A'), "
         "uf_get_ews(16, 98, 36.0, 120, 80, 'A'), uf_get_ews(16, 98, 36.1, 120, 80, 'A'), "
         "uf_get_ews(16, 98, 38.0, 120, 80, 'A'), uf_get_ews(16, 98, 38.1, 120, 80, 'A'), "
         "uf_get_ews(16, 98, 39.0, 120, 80, 'A'), uf_get_ews(16, 98, 39.1, 120, 80, 'A')",
         "3|1|1|0|0|1|1|2"},
        {"uf_get_ews(16, 98, 36.5, 90, 80, 'A'), uf_get_ews(16, 98, 36.5, 91, 80, 'A'), "
         "uf_get_ews(16, 98, 36.5, 100, 80, 'A'), uf_get_ews(16, 98, 36.5, 101, 80, 'A'), "
         "uf_get_ews(16, 98, 36.5, 110, 80, 'A'), uf_get_ews(16, 98, 36.5, 111, 80, 'A'), "
         "uf_get_ews(16, 98, 36.5, 219, 80, 'A'), uf_get_ews(16, 98, 36.5, 220, 80, 'A')",
         "3|2|2|1|1|0|0|3"},
        {"uf_get_ews(16, 98, 36.5, 120, 40, 'A'), uf_get_ews(16, 98, 36.5, 120, 41, 'A'), "
         "uf_get_ews(16, 98, 36.5, 120, 50, 'A'), uf_get_ews(16, 98, 36.5, 120, 51, 'A'), "
         "uf_get_ews(16, 98, 36.5, 120, 90, 'A'), uf_get_ews(16, 98, 36.5, 120, 91, 'A'), "
         "uf_get_ews(16, 98, 36.5, 120, 110, 'A'), uf_get_ews(16, 98, 36.5, 120, 111, 'A'), "
         "uf_get_ews(16, 98, 36.5, 120, 130, 'A'), uf_get_ews(16, 98, 36.5, 120, 131, 'A')",
         "3|1|1|0|0|1|1|2|2|3"},
        // consciousness by letter in either case or by wording; other texts left out
        {"uf_get_ews(16, 98, 36.5, 120, 80, 'a'), uf_get_ews(16, 98, 36.5, 120, 80, '清醒'), "
         "uf_get_ews(16, 98, 36.5, 120, 80, 'v'), uf_get_ews(16, 98, 36.5, 120, 80, ' P'), "
         "uf_get_ews(16, 98, 36.5, 120, 80, '对疼痛有反应'), uf_get_ews(16, 98, 36.5, 120, 80, '昏迷'), "
         "uf_get_ews(16, 98, 36.5, 120, 80, 'U'), uf_get_ews(16, 98, 36.5, 120, 80, '嗜睡'), "
         "uf_get_ews(16, 98, 36.5, 120, 80, '其他'), uf_get_ews(NULL, NULL, NULL, NULL, NULL, 'X')",
         "0|0|3|3|3|3|3|3|0|~"},
        {"uf_get_ews(7, 90, 34.0, 80, 140, 'U'), uf_get_ews(NULL, 98, NULL, '', 80, NULL), "
         "uf_get_ews('x', 91, NULL, NULL, NULL, NULL), uf_get_ews(' 25 ', '', '', '', '', ''), "
         "uf_get_ews(NULL, NULL, NULL, NULL, NULL, NULL), uf_get_ews('', '', '', '', '', '  ')",
         "18|0|3|3|~|~"},
    });
    // signs from columns of either type and from binds
    TestServer::run(*s, {
        "CREATE TABLE yjb (jlxh NUMBER(4), hx VARCHAR2(10), xybhd NUMBER(5,2), tw NUMBER(4,1), avpu VARCHAR2(20))",
        "INSERT INTO yjb VALUES (1, ' 21 ', 0.93, 36.0, '清醒')",
        "INSERT INTO yjb VALUES (2, 'x', NULL, 39.1, NULL)",
        "INSERT INTO yjb VALUES (3, NULL, NULL, NULL, NULL)",
    });
    check({{"SELECT uf_get_ews(hx, xybhd, tw, NULL, NULL, avpu) FROM yjb ORDER BY jlxh", {"5", "2", "~"}}});
    check({{"SELECT uf_get_ews(:hx, :sat, NULL, NULL, NULL, :avpu) FROM dual", {"9"}}},
          {{QStringLiteral("HX"), Datum(qint64(25))}, {QStringLiteral("SAT"), Datum(0.9)},
           {QStringLiteral("AVPU"), Datum(QStringLiteral("U"))}});
}

// uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m): each
// grade at the bounds of its score and Glasgow total; NULL with nothing to grade.
TEST_P(DialectTest, TriageGradeBounds)
{
    checkCalls({
        {"uf_get_yjfj('发热', 16, 98, 120, 80, 'A', 4, 5, 6), uf_get_yjfj('发热', 16, 98, 120, 95, 'A', 4, 5, 6), "
         "uf_get_yjfj('胸痛', 22, 94, 120, 95, 'A', 4, 5, 6), uf_get_yjfj('胸痛', 22, 93, 105, 95, 'A', 4, 5, 6), "
         "uf_get_yjfj('胸痛', 22, 93, 105, 115, 'A', 4, 5, 6)",
         "Ⅴ级|Ⅳ级|Ⅲ级|Ⅱ级|Ⅰ级"},
        // one sign scoring 3 alone is Ⅱ级; the temperature takes no part
        {"uf_get_yjfj('胸痛', 16, 98, 85, 80, 'A', 4, 5, 6), uf_get_yjfj('胸痛', 16, 98, 120, 80, 'A', 4, 4, 6), "
         "uf_get_yjfj('胸痛', 16, 98, 120, 80, 'A', 4, 4, 5), uf_get_yjfj('头痛', 16, 98, 120, 80, 'A', 3, 4, 5), "
         "uf_get_yjfj('头痛', 16, 98, 120, 80, 'A', 2, 3, 4), uf_get_yjfj('外伤', 16, 98, 120, 80, 'A', 2, 2, 4)",
         "Ⅱ级|Ⅲ级|Ⅲ级|Ⅱ级|Ⅱ级|Ⅰ级"},
        {"uf_get_yjfj('呼吸困难', 26, 88, 85, 135, 'P', NULL, NULL, NULL), "
         "uf_get_yjfj('突发心脏骤停10分钟', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
         "uf_get_yjfj('腹痛', NULL, NULL, NULL, NULL, NULL, 4, 5, NULL), "
         "uf_get_yjfj('腹痛', NULL, NULL, NULL, NULL, NULL, '4', '5', '6'), "
         "uf_get_yjfj(NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
         "uf_get_yjfj('', '', '', '', '', '', '', '', '')",
         "Ⅰ级|Ⅰ级|~|Ⅴ级|~|~"},
    });
}

// uf_get_age(birth, reference, unit): completed years, months and days by
// calendar day, the time of day not looked at.
TEST_P(DialectTest, AgeInCompletedUnits)
{
    checkCalls({
        // the birthday counts from its day on
        {"uf_get_age(TO_DATE('1980-06-15', 'yyyy-mm-dd'), TO_DATE('2014-06-14 23:59', 'yyyy-mm-dd hh24:mi'), 1), "
         "uf_get_age(TO_DATE('1980-06-15 23:00', 'yyyy-mm-dd hh24:mi'), TO_DATE('2014-06-15', 'yyyy-mm-dd'), 1)",
         "33|34"},
        // 29 February completes its years on 1 March, or on the day in a leap year
        {"uf_get_age(TO_DATE('2012-02-29', 'yyyy-mm-dd'), TO_DATE('2013-02-28', 'yyyy-mm-dd'), 1), "
         "uf_get_age(TO_DATE('2012-02-29', 'yyyy-mm-dd'), TO_DATE('2013-03-01', 'yyyy-mm-dd'), 1), "
         "uf_get_age(TO_DATE('2012-02-29', 'yyyy-mm-dd'), TO_DATE('2016-02-28', 'yyyy-mm-dd'), 1), "
         "uf_get_age(TO_DATE('2012-02-29', 'yyyy-mm-dd'), TO_DATE('2016-02-29', 'yyyy-mm-dd'), 1)",
         "0|1|3|4"},
        {"uf_get_age(TO_DATE('2013-11-20', 'yyyy-mm-dd'), TO_DATE('2014-01-19', 'yyyy-mm-dd'), 2), "
         "uf_get_age(TO_DATE('2014-01-31', 'yyyy-mm-dd'), TO_DATE('2014-02-28', 'yyyy-mm-dd'), 2), "
         "uf_get_age(TO_DATE('2014-01-31', 'yyyy-mm-dd'), TO_DATE('2014-03-01', 'yyyy-mm-dd'), 2.7), "
         "uf_get_age(TO_DATE('2014-01-01', 'yyyy-mm-dd'), TO_DATE('2014-03-01', 'yyyy-mm-dd'), 3), "
         "uf_get_age(TO_DATE('2012-02-28', 'yyyy-mm-dd'), TO_DATE('2012-03-01', 'yyyy-mm-dd'), 3)",
         "1|0|1|59|2"},
        // the same day, born later in it: no day has passed, not NULL
        {"uf_get_age(TO_DATE('2014-01-05 20:00', 'yyyy-mm-dd hh24:mi'), "
         "TO_DATE('2014-01-05 08:00', 'yyyy-mm-dd hh24:mi'), 1), "
         "uf_get_age(TO_DATE('2014-01-05 20:00', 'yyyy-mm-dd hh24:mi'), "
         "TO_DATE('2014-01-05 08:00', 'yyyy-mm-dd hh24:mi'), 3)",
         "0|0"},
        {"uf_get_age(TO_DATE('2015-01-01', 'yyyy-mm-dd'), TO_DATE('2014-01-01', 'yyyy-mm-dd'), 1), "
         "uf_get_age(NULL, TO_DATE('2014-01-01', 'yyyy-mm-dd'), 1), "
         "uf_get_age(TO_DATE('1980-06-15', 'yyyy-mm-dd'), NULL, 1), "
         "uf_get_age(TO_DATE('1980-06-15', 'yyyy-mm-dd'), TO_DATE('2014-01-01', 'yyyy-mm-dd'), 4), "
         "uf_get_age(TO_DATE('1980-06-15', 'yyyy-mm-dd'), TO_DATE('2014-01-01', 'yyyy-mm-dd'), NULL)",
         "~|~|~|~|~"},
    });
    check({{"SELECT uf_get_age(rysj, TO_DATE('2025-01-02', 'yyyy-mm-dd'), 1), "
            "uf_get_age(rysj, TO_DATE('2025-01-02', 'yyyy-mm-dd'), 3) FROM jz_jzyjbrdjb WHERE jlxh = 3",
            {"1|366"}}});
}

// Positions and lengths count characters, widths of LPAD and RPAD GBK bytes;
// an empty result is NULL, a number argument is read as Oracle writes it.
TEST_P(DialectTest, TextCallsCountCharacters)
{
    checkCalls({
        {"SUBSTR('abcdef', 2, 3), SUBSTR('abcdef', 0, 2), SUBSTR('abcdef', -2), SUBSTR('abcdef', -2, 1), "
         "SUBSTR('abcdef', 7), SUBSTR('abcdef', -7), SUBSTR('abcdef', 2, 0), SUBSTR('abcdef', 2, -1), "
         "SUBSTR('abcdef', 2.9, 1.9)",
         "bcd|ab|ef|e|~|~|~|~|b"},
        {"SUBSTR('急诊内科', 1, 2), SUBSTR('急诊内科', -2), SUBSTR(' 05', 2, 2), SUBSTR(12345, 2, 2), "
         "SUBSTR(0.5, 1, 2), SUBSTR(NULL, 1, 2), SUBSTR('abc', NULL), SUBSTR('abc', 1, NULL), SUBSTR('', 1)",
         "急诊|内科|05|23|.5|~|~|~|~"},
        {"INSTR('abcabc', 'b'), INSTR('abcabc', 'b', 3), INSTR('abcabc', 'b', 1, 2), INSTR('abcabc', 'b', -1), "
         "INSTR('abcabc', 'b', -3), INSTR('abcabc', 'b', -1, 2), INSTR('aaa', 'aa', 1, 2), INSTR('abc', 'x'), "
         "INSTR('abc', 'b', 0), INSTR('abc', 'b', 9), INSTR('abc', 'c', -9)",
         "2|5|5|5|2|2|2|0|0|0|0"},
        {"INSTR('|01|02|', '|02|'), INSTR('转住院', '住院'), INSTR('急诊急诊', '诊', 3), INSTR('急诊急诊', '急', -2), "
         "INSTR('急诊急诊', '急', -3), INSTR('abc', NULL), INSTR(NULL, 'a'), INSTR('abc', ''), INSTR(1234, 3)",
         "4|2|4|3|1|~|~|~|3"},
        {"LENGTH('急诊abc'), LENGTH(NULL), LENGTH(''), LENGTH(12.5), LENGTH(0.5)", "5|~|~|4|2"},
        {"TRIM('  ab  '), TRIM('   '), LTRIM('  ab  '), RTRIM('  ab  '), LTRIM('xxyab', 'xy'), RTRIM('ab||', '|'), "
         "RTRIM('内科科', '科'), TRIM(BOTH '|' FROM '|ab|'), TRIM(LEADING '0' FROM '007'), LTRIM('ab', NULL)",
         "ab|~|ab  |  ab|ab|ab|内|ab|7|~"},
        {"LPAD('5', 3, '0'), LPAD('abc', 2), LPAD('ab', 5, 'xy'), LPAD('急诊', 6, '*'), RPAD('急诊', 5), "
         "RPAD('急诊', 3), RPAD('ab', 0), RPAD(NULL, 3), LPAD(7, 3, 0), RPAD('ab', 4, NULL), LPAD('a', 4, '急')",
         "005|ab|xyxab|**急诊|急诊 |急 |~|~|007|~|急a"},
        {"REPLACE('a-b-c', '-', ''), REPLACE('a-b-c', '-'), REPLACE('a-b-c', '-', '+'), REPLACE('a-b-c', NULL, '+'), "
         "REPLACE('--', '-'), REPLACE('内科门诊', '门诊', '急诊'), REPLACE(NULL, 'a', 'b'), REPLACE(1.50, '.', ',')",
         "abc|abc|a+b+c|a-b-c|~|内科急诊|~|1,5"},
        {"TO_NUMBER('12'), TO_NUMBER(' -12.50 '), TO_NUMBER('.5'), TO_NUMBER('1e3'), TO_NUMBER('08'), TO_NUMBER(7), "
         "TO_NUMBER(NULL), TO_NUMBER(''), TO_NUMBER(TO_CHAR(TO_DATE('2014-01-05 08:03', 'yyyy-mm-dd hh24:mi'), 'hh24'))",
         "12|-12.5|0.5|1000|8|7|~|~|8"},
        // a picture says only how the text is laid out: its commas and $ carry no value
        {"TO_NUMBER('1,234', '9,999'), TO_NUMBER('$1,234.50', '$9,999.99'), TO_NUMBER(' -7 ', '99'), "
         "TO_NUMBER(7, '9'), TO_NUMBER('12', NULL), TO_NUMBER(NULL, '99'), TO_NUMBER('1,2,3', '999')",
         "1234|1234.5|-7|7|~|~|123"},
    });
    check({
        {"SELECT TO_NUMBER('1,2x', '9,99') FROM dual", {}, 1722},
        {"SELECT TO_NUMBER('$', '$9') FROM dual", {}, 1722},
        {"SELECT TO_NUMBER('12a') FROM dual", {}, 1722},
        {"SELECT TO_NUMBER('-') FROM dual", {}, 1722},
        {"SELECT TO_NUMBER('1 2') FROM dual", {}, 1722},
        {"SELECT TO_NUMBER('NaN') FROM dual", {}, 1722},
        {"SELECT SUBSTR('abc', 'x') FROM dual", {}, 1722},
        {"SELECT INSTR('abc', 'b', 1, 0) FROM dual", {}, 1428},
    });
}

// Products and quotients as the stand-in works them out: whole numbers
// exactly, fractions without the noise of their last digits, so that the
// bands of a time-of-day report hold their bounds (14 / (10 / 60) is 84).
TEST_P(DialectTest, FractionsKeepTheirBoundsThroughTrunc)
{
    check({
        {"SELECT TRUNC(14/(10/60)), TRUNC(0.7/0.1), TRUNC(2/3*3), 7/2, 1/3*3, TRUNC(840/60/(:m/60),0), "
         "TRUNC(TRUNC(840/60/(:m/60),0)*(:m/60),0), 0.1*3, 6/3, -7/2 FROM dual",
         {"84|7|2|3.5|1|84|14|0.3|2|-3.5"}},
        {"SELECT 1/0 FROM dual", {}, 1476},
        {"SELECT 1.5/(:m - 10) FROM dual", {}, 1476},
    },
          {{QStringLiteral("M"), Datum(qint64(10))}});
}

// TO_CHAR of numbers through pictures of digits: a place for the sign,
// rounding half away from zero, '#' when the number does not fit.
TEST_P(DialectTest, NumberPicturesOfDigits)
{
    checkCalls({
        {"TO_CHAR(5, '00'), TO_CHAR(-5, '00'), TO_CHAR(0, '00'), TO_CHAR(23, '00'), TO_CHAR(123, '00'), "
         "TO_CHAR(5, 'FM00'), TO_CHAR(5.6, '00'), TO_CHAR('12', '000')",
         " 05|-05| 00| 23|###|05| 06| 012"},
        {"TO_CHAR(0.5, '990.00'), TO_CHAR(12.345, '990.00'), TO_CHAR(-12.345, '990.00'), TO_CHAR(2.675, '990.00'), "
         "TO_CHAR(0.5, 'FM990.00'), TO_CHAR(1.5, 'FM990.99'), TO_CHAR(0.5, '99.99'), TO_CHAR(0.5, 'FM99.99')",
         "   0.50|  12.35| -12.35|   2.68|0.50|1.5|   .50|.5"},
        {"TO_CHAR(0, '9999'), TO_CHAR(42, '9999'), TO_CHAR(42, 'FM9999'), TO_CHAR(1234567.891, '9,999,999.99'), "
         "TO_CHAR(1234, '9,999,999'), TO_CHAR(-7, 'FM9990'), TO_CHAR(NULL, '00'), TO_CHAR(MOD(7, 24), 'fm00')",
         "    0|   42|42| 1,234,567.89|     1,234|-7|~|07"},
        {"TO_CHAR(12345, '9,999'), TO_CHAR(123, 'FM00'), TO_CHAR(-1234.5, '990.00'), TO_CHAR(-10, '0')",
         "######|###|#######|##"},
        // sign marks in front (S) or behind (S, MI), groups and points by letter (G, D), $
        {"TO_CHAR(7, 'S99'), TO_CHAR(-7, 'S99'), TO_CHAR(7, '99S'), TO_CHAR(-7, '99S'), TO_CHAR(7, '99MI'), "
         "TO_CHAR(-7, '99MI'), TO_CHAR(7, 'FM99MI'), TO_CHAR(-7, 'FMS99'), TO_CHAR(0, 'S0.0'), TO_CHAR(-0.01, 'S0.0')",
         " +7| -7| 7+| 7-| 7 | 7-|7|-7|+0.0|+0.0"},
        {"TO_CHAR(1234.5, '9G999D99'), TO_CHAR(-1234.5, 'FM9G999D00'), TO_CHAR(5, '$99'), TO_CHAR(-5, '$99'), "
         "TO_CHAR(5, 'FM$99.00'), TO_CHAR(123, 'S99'), TO_CHAR(123, '$99MI'), TO_CHAR(NULL, 'S99'), TO_CHAR(5, '99.'), "
         "TO_CHAR(0.5, '.99'), TO_CHAR('-12', 'S999')",
         " 1,234.50|-1,234.50|  $5| -$5|$5.00|###|####|~|  5.| .50| -12"},
        // a point at either end of the digits
        {"TO_CHAR(0, 'FM.99'), TO_CHAR(0.5, 'FM.99'), TO_CHAR(1.5, '.99'), TO_CHAR(-0.5, '.99'), TO_CHAR(0, 'FM99.'), "
         "TO_CHAR(-5, '99.'), TO_CHAR(0.996, '.99'), TO_CHAR(12, 'FM99.MI')",
         "0.|.5|####|-.50|0.| -5.|####|12."},
    });
    check({
        {"SELECT TO_CHAR('abc', '000') FROM dual", {}, 1722},
        {"SELECT TO_CHAR('abc', 'S99') FROM dual", {}, 1722},
        {"SELECT TO_CHAR(1, '9S9') FROM dual", {}, 1481},
        {"SELECT TO_CHAR(xh, '9S9') FROM ksdmb WHERE ksdm = '1'", {}, 1481},
        {"SELECT TO_CHAR(1, 'S99S') FROM dual", {}, 1481},
        {"SELECT TO_CHAR(1, ',99') FROM dual", {}, 1481},
        {"SELECT TO_CHAR(1, '9.9.9') FROM dual", {}, 1481},
        {"SELECT TO_CHAR(1, 'FM') FROM dual", {}, 1481},
    });
    // NULL is NULL before the picture is read
    check({{"SELECT TO_CHAR(NULL, '9S9'), TO_CHAR(xh, '9S9'), TO_CHAR(xh, 'S99') FROM ksdmb WHERE ksdm = '9'",
            {"~|~|~"}}});
}

// ADD_MONTHS keeps a month's last day its last, MONTHS_BETWEEN counts whole
// months between the same days or two month ends and 31sts of a month
// otherwise; GREATEST and LEAST are NULL when any argument is and read every
// argument as the first one's type.
TEST_P(DialectTest, MonthCallsAndExtremes)
{
    checkCalls({
        {"TO_CHAR(ADD_MONTHS(TO_DATE('2014-01-31 08:00', 'yyyy-mm-dd hh24:mi'), 1), 'yyyy-mm-dd hh24:mi:ss'), "
         "TO_CHAR(ADD_MONTHS(TO_DATE('2016-01-31', 'yyyy-mm-dd'), 1), 'yyyy-mm-dd'), "
         "TO_CHAR(ADD_MONTHS(TO_DATE('2014-02-28', 'yyyy-mm-dd'), 1), 'yyyy-mm-dd'), "
         "TO_CHAR(ADD_MONTHS(TO_DATE('2014-01-15', 'yyyy-mm-dd'), -13), 'yyyy-mm-dd'), "
         "TO_CHAR(ADD_MONTHS(TO_DATE('2014-01-15', 'yyyy-mm-dd'), 1.9), 'yyyy-mm-dd'), "
         "TO_CHAR(ADD_MONTHS(TO_DATE('2016-02-29', 'yyyy-mm-dd'), 12), 'yyyy-mm-dd'), "
         "ADD_MONTHS(NULL, 1), ADD_MONTHS(TO_DATE('2014-01-15', 'yyyy-mm-dd'), NULL)",
         "2014-02-28 08:00:00|2016-02-29|2014-03-31|2012-12-15|2014-02-15|2017-02-28|~|~"},
        {"TO_CHAR(LAST_DAY(TO_DATE('2016-02-10 08:00', 'yyyy-mm-dd hh24:mi')), 'yyyy-mm-dd hh24:mi'), "
         "TO_CHAR(LAST_DAY(TO_DATE('2014-12-01', 'yyyy-mm-dd')), 'yyyy-mm-dd'), LAST_DAY(NULL)",
         "2016-02-29 08:00|2014-12-31|~"},
        {"MONTHS_BETWEEN(TO_DATE('2014-03-15', 'yyyy-mm-dd'), TO_DATE('2014-01-15', 'yyyy-mm-dd')), "
         "MONTHS_BETWEEN(TO_DATE('2014-02-28', 'yyyy-mm-dd'), TO_DATE('2014-01-31', 'yyyy-mm-dd')), "
         "MONTHS_BETWEEN(TO_DATE('2014-01-15', 'yyyy-mm-dd'), TO_DATE('2014-03-15', 'yyyy-mm-dd')), "
         "MONTHS_BETWEEN(TO_DATE('2014-02-16 12:00', 'yyyy-mm-dd hh24:mi'), TO_DATE('2014-01-01', 'yyyy-mm-dd')), "
         "MONTHS_BETWEEN(TO_DATE('2014-02-02', 'yyyy-mm-dd'), TO_DATE('2014-01-01', 'yyyy-mm-dd')), "
         "MONTHS_BETWEEN(NULL, TO_DATE('2014-01-01', 'yyyy-mm-dd'))",
         "2|1|-2|1.5|1.03225806451613|~"},
        {"GREATEST(1, 3, 2), GREATEST(1, '3', 2.5), GREATEST(1, NULL), LEAST(1, -3, 2), LEAST('b', 'a', 'c'), "
         "LEAST('中', '啊'), GREATEST('中', '啊', 'B'), GREATEST(FLOOR(2.5), 2, -1), LEAST(NULL, 1)",
         "3|3|~|-3|a|啊|中|2|~"},
        {"TO_CHAR(GREATEST(TO_DATE('2014-01-05', 'yyyy-mm-dd'), TO_DATE('2014-02-01', 'yyyy-mm-dd')), 'yyyy-mm-dd')",
         "2014-02-01"},
    });
    check({{"SELECT GREATEST(1, 'x') FROM dual", {}, 1722}});
}

// Date pictures with names, fill modes and every numeric field, as a
// database in the Chinese territory writes them: Sunday is day 1, names are
// 星期二, 3月 and 上午.
TEST_P(DialectTest, DatePicturesWithNamesAndFillModes)
{
    TestServer::run(*s, {
        "CREATE TABLE rq (xh NUMBER(2), d DATE)",
        "INSERT INTO rq VALUES (1, TO_DATE('2024-03-05 08:05:09', 'yyyy-mm-dd hh24:mi:ss'))",
        "INSERT INTO rq VALUES (2, TO_DATE('2024-12-29 20:00:00', 'yyyy-mm-dd hh24:mi:ss'))",
        "INSERT INTO rq VALUES (3, TO_DATE('2005-01-02 00:00:09', 'yyyy-mm-dd hh24:mi:ss'))",
        "INSERT INTO rq VALUES (4, NULL)",
    });
    const auto column = [this](const char *picture, std::vector<const char *> rows) {
        const std::string sql = std::string("SELECT TO_CHAR(d, '") + picture + "') FROM rq ORDER BY xh";
        check({{sql.c_str(), rows}});
    };
    column("yyyy\"年\"mm\"月\"dd\"日\"", {"2024年03月05日", "2024年12月29日", "2005年01月02日", "~"});
    column("fmyyyy\"年\"mm\"月\"dd\"日\"", {"2024年3月5日", "2024年12月29日", "2005年1月2日", "~"});
    column("yyyy\"年\"fmmm\"月\"fmdd\"日\"", {"2024年3月05日", "2024年12月29日", "2005年1月02日", "~"});
    column("DAY|DY|D", {"星期二|星期二|3", "星期日|星期日|1", "星期日|星期日|1", "~"});
    column("MONTH|fmMonth", {"3月 |3月", "12月|12月", "1月 |1月", "~"});
    column("IW WW W Q DDD J", {"10 10 1 1 065 2460375", "52 52 5 4 364 2460674", "53 01 1 1 002 2453373", "~"});
    column("HH24:MI:SS|HH:MI AM|hh12 p.m.", {"08:05:09|08:05 上午|08 上午", "20:00:00|08:00 下午|08 下午",
                                            "00:00:09|12:00 上午|12 上午", "~"});
    column("hh24miss|yyyymmdd|SSSSS|fmSSSSS", {"080509|20240305|29109|29109", "200000|20241229|72000|72000",
                                               "000009|20050102|00009|9", "~"});
    column("SSSS|MMMM|DDDD|YYYYY|fmMMDD", {"0909|0303|0653|20244|35", "0000|1212|3641|20244|1229",
                                         "0909|0101|0021|20055|12", "~"});
    column("Y YYY YY RR RRRR fmYY", {"4 024 24 24 2024 24", "4 024 24 24 2024 24", "5 005 05 05 2005 5", "~"});
    column("yyyy\"\\\"mm\"''\"dd", {"2024\\03'05", "2024\\12'29", "2005\\01'02", "~"});
    check({
        {"SELECT TO_CHAR(d, 'xyz') FROM rq", {}, 1821},
        {"SELECT TO_CHAR(d, 'yyyy年') FROM rq", {}, 1821},
        {"SELECT TO_CHAR(d, 'yyyy\"年') FROM rq", {}, 1821},
    });
}

// TO_DATE takes a year or month its picture lacks from the server's clock,
// and the day as the first.
TEST_P(DialectTest, DatesReadWithoutAYearOrMonth)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-05-06 07:08:09'"});
    checkCalls({
        {"TO_CHAR(TO_DATE('13:40', 'hh24:mi'), 'yyyy-mm-dd hh24:mi:ss'), "
         "TO_CHAR(TO_DATE('2023', 'yyyy'), 'yyyy-mm-dd'), TO_CHAR(TO_DATE('2023-07', 'yyyy-mm'), 'yyyy-mm-dd'), "
         "TO_CHAR(TO_DATE('20140105', 'yyyymmdd'), 'yyyy-mm-dd'), TO_CHAR(TO_DATE('2014-1-5', 'yyyy-mm-dd'), 'yyyy-mm-dd'), "
         "TO_CHAR(TO_DATE('070809', 'hh24miss'), 'yyyy-mm-dd hh24:mi:ss'), TO_DATE(NULL, 'hh24:mi')",
         "2024-05-01 13:40:00|2023-05-01|2023-07-01|2014-01-05|2014-01-05|2024-05-01 07:08:09|~"},
    });
    // two-digit years in the clock's century (YY) or the one nearest its year
    // (RR); input that stops early leaves the rest at the defaults
    checkCalls({
        {"TO_CHAR(TO_DATE('95-01-01', 'yy-mm-dd'), 'yyyy'), TO_CHAR(TO_DATE('95-01-01', 'rr-mm-dd'), 'yyyy'), "
         "TO_CHAR(TO_DATE('07', 'rr'), 'yyyy'), TO_CHAR(TO_DATE('7', 'y'), 'yyyy'), "
         "TO_CHAR(TO_DATE('2023', 'yyyy-mm-dd hh24:mi'), 'yyyy-mm-dd hh24:mi'), "
         "TO_CHAR(TO_DATE('2023-02-03 ', 'yyyy-mm-dd hh24'), 'yyyy-mm-dd hh24'), "
         "TO_CHAR(TO_DATE('2014-01-05'), 'yyyy-mm-dd hh24:mi:ss'), TO_CHAR(TO_DATE(NULL), 'yyyy')",
         "2095|1995|2007|2027|2023-05-01 00:00|2023-02-03 00|2014-01-05 00:00:00|~"},
    });
}

// TO_DATE reads as Oracle does: blanks before a number, any punctuation for
// the picture's, numbers shorter than their field, quoted texts, the day of
// the year, Julian days and seconds of the day; input left over, a field out
// of range or a code given twice is Oracle's error for it.
TEST_P(DialectTest, DatesReadThroughTheirPictures)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-05-06 07:08:09'"});
    const auto read = [](const char *text, const char *picture) {
        return std::string("TO_CHAR(TO_DATE('") + text + "', '" + picture + "'), 'yyyy-mm-dd hh24:mi:ss')";
    };
    const std::string calls = read(" 2024 - 1 -5 ", "yyyy-mm-dd") + ", " + read("2024/01/05 8.3", "yyyy-mm-dd hh24:mi")
                              + ", " + read("2024年3月5日", "yyyy\"年\"mm\"月\"dd\"日\"") + ", "
                              + read("2024 065", "yyyy ddd") + ", " + read("2460375 29109", "j sssss") + ", "
                              + read("12:30", "hh12:mi") + ", " + read("2024-03-05 08:05:09", "fxyyyy-mm-dd hh:mi:ss")
                              + ", " + read("29", "dd");
    checkCalls({{calls.c_str(), "2024-01-05 00:00:00|2024-01-05 08:03:00|2024-03-05 00:00:00|2024-03-05 00:00:00|"
                                "2024-03-05 08:05:09|2024-05-01 00:30:00|2024-03-05 08:05:09|2024-05-29 00:00:00"}});
    check({
        {"SELECT TO_DATE('2024-01-05 10:00:00x', 'yyyy-mm-dd hh24:mi:ss') FROM dual", {}, 1830},
        {"SELECT TO_DATE('2024-01-05 1', 'yyyy-mm-dd') FROM dual", {}, 1830},
        {"SELECT TO_DATE('2024-01-05', 'yyyy-mm') FROM dual", {}, 1830},
        {"SELECT TO_DATE('24:00', 'hh24:mi') FROM dual", {}, 1850},
        {"SELECT TO_DATE('10:60', 'hh24:mi') FROM dual", {}, 1851},
        {"SELECT TO_DATE('10:00:60', 'hh24:mi:ss') FROM dual", {}, 1852},
        {"SELECT TO_DATE('86400', 'sssss') FROM dual", {}, 1853},
        {"SELECT TO_DATE('13', 'hh') FROM dual", {}, 1849},
        {"SELECT TO_DATE('0', 'hh12') FROM dual", {}, 1849},
        {"SELECT TO_DATE('2024-13-01', 'yyyy-mm-dd') FROM dual", {}, 1843},
        {"SELECT TO_DATE('2023-02-29', 'yyyy-mm-dd') FROM dual", {}, 1839},
        {"SELECT TO_DATE('2024-01-32', 'yyyy-mm-dd') FROM dual", {}, 1847},
        {"SELECT TO_DATE('2023 366', 'yyyy ddd') FROM dual", {}, 1848},
        {"SELECT TO_DATE('0', 'j') FROM dual", {}, 1854},
        {"SELECT TO_DATE('0000-01-01', 'yyyy-mm-dd') FROM dual", {}, 1841},
        {"SELECT TO_DATE('2024-ab-01', 'yyyy-mm-dd') FROM dual", {}, 1858},
        {"SELECT TO_DATE('2024x01', 'yyyy-mm') FROM dual", {}, 1861},
        {"SELECT TO_DATE('2024月', 'yyyy\"年\"') FROM dual", {}, 1861},
        {"SELECT TO_DATE('2024 2024', 'yyyy yyyy') FROM dual", {}, 1810},
        {"SELECT TO_DATE('24 2024', 'yy yyyy') FROM dual", {}, 1810},
        {"SELECT TO_DATE('2024 1', 'yyyy q') FROM dual", {}, 1820},
        {"SELECT TO_DATE('2024', 'xyz') FROM dual", {}, 1821},
    });
    // texts of each row: those of the common forms and the others alike
    TestServer::run(*s, {
        "CREATE TABLE jz_rq (xh NUMBER(2), t VARCHAR2(30))",
        "INSERT INTO jz_rq VALUES (1, ' 08: 30')",
        "INSERT INTO jz_rq VALUES (2, '8:5')",
        "INSERT INTO jz_rq VALUES (3, '08 :30 ')",
        "INSERT INTO jz_rq VALUES (4, '08')",
        "INSERT INTO jz_rq VALUES (5, '08.30')",
        "INSERT INTO jz_rq VALUES (6, '0830')",
        "INSERT INTO jz_rq VALUES (7, '2024-02-29 10:00:00')",
        "INSERT INTO jz_rq VALUES (8, '2024-1-5 8:3')",
        "INSERT INTO jz_rq VALUES (9, '2024-01-05')",
        "INSERT INTO jz_rq VALUES (10, '2024/01/05 08:00')",
        "INSERT INTO jz_rq VALUES (11, '24:00')",
        "INSERT INTO jz_rq VALUES (12, '08:30:00')",
        "INSERT INTO jz_rq VALUES (13, '2024-01-05 08:00:00x')",
        "INSERT INTO jz_rq VALUES (14, '2024-02-30 08:00')",
        "INSERT INTO jz_rq VALUES (15, NULL)",
    });
    check({
        {"SELECT xh, TO_CHAR(TO_DATE(t, 'hh24:mi'), 'yyyy-mm-dd hh24:mi:ss') FROM jz_rq WHERE xh <= 6 OR xh = 15 "
         "ORDER BY xh",
         {"1|2024-05-01 08:30:00", "2|2024-05-01 08:05:00", "3|2024-05-01 08:30:00", "4|2024-05-01 08:00:00",
          "5|2024-05-01 08:30:00", "6|2024-05-01 08:30:00", "15|~"}},
        {"SELECT xh, TO_CHAR(TO_DATE(t, 'yyyy-mm-dd hh24:mi:ss'), 'yyyy-mm-dd hh24:mi:ss'), "
         "TO_CHAR(TO_DATE(t), 'yyyy-mm-dd hh24:mi:ss') FROM jz_rq WHERE xh BETWEEN 7 AND 10 ORDER BY xh",
         {"7|2024-02-29 10:00:00|2024-02-29 10:00:00", "8|2024-01-05 08:03:00|2024-01-05 08:03:00",
          "9|2024-01-05 00:00:00|2024-01-05 00:00:00", "10|2024-01-05 08:00:00|2024-01-05 08:00:00"}},
        {"SELECT TO_DATE(t, 'hh24:mi') FROM jz_rq WHERE xh = 11", {}, 1850},
        {"SELECT TO_DATE(t, 'hh24:mi') FROM jz_rq WHERE xh = 12", {}, 1830},
        {"SELECT TO_DATE(t, 'yyyy-mm-dd hh24:mi:ss') FROM jz_rq WHERE xh = 13", {}, 1830},
        {"SELECT TO_DATE(t, 'yyyy-mm-dd hh24:mi') FROM jz_rq WHERE xh = 14", {}, 1839},
    });
}

// + and - of binds whose type only their values show: a date and days, the
// days between two dates, a text read as a number, NULL through.
// A text compared with a number is read as a number, as Oracle reads it: the
// codes '12' and '2' compare as 12 and 2, not as texts. On the embedded
// server equality stays SQLite's, the same for texts written as plain numbers.
TEST_P(DialectTest, TextsComparedWithNumbersReadAsNumbers)
{
    check({
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE ksdm = 2", {"2"}},
        {"SELECT ksdm FROM ksdmb WHERE ksdm > 2 ORDER BY xh", {"12", "9"}},
        {"SELECT ksdm FROM ksdmb WHERE ksdm BETWEEN 1.5 AND 10 ORDER BY xh", {"2", "9"}},
        {"SELECT ksdm FROM ksdmb WHERE 10 < ksdm", {"12"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE ksdm <> 1", {"2"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE ksmc > 1", {}, 1722},
    });
}

TEST_P(DialectTest, BindsInDateArithmeticFollowTheirValues)
{
    const std::vector<std::pair<QString, Datum>> binds = {
        {QStringLiteral("D1"), Datum(QDateTime(QDate(2024, 1, 2), QTime(12, 0)))},
        {QStringLiteral("D2"), Datum(QDateTime(QDate(2024, 1, 1), QTime(6, 0)))},
        {QStringLiteral("N"), Datum(qint64(3))},
        {QStringLiteral("T"), Datum(QStringLiteral("1.5"))},
        {QStringLiteral("X"), Datum(QStringLiteral("x"))},
        {QStringLiteral("E"), Datum()},
    };
    check({
        {"SELECT :d1 + 1, 1 + :d1, :d1 - 0.5, :d1 - :d2, :d1 + :t, :d1 - :n FROM dual",
         {"D:2024-01-03 12:00:00|D:2024-01-03 12:00:00|D:2024-01-02 00:00:00|1.25|D:2024-01-04 00:00:00|"
          "D:2023-12-30 12:00:00"}},
        {"SELECT :n + 1, :n - :t, :t + :t, NULL + :n, :d1 - NULL, :n + :d1 - :d2 FROM dual",
         {"4|1.5|3|~|~|4.25"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE rysj >= :d2 - 1 AND rysj < :d1 + 1", {"4"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN :d2 + 2/24 AND :d1", {"3"}},
        {"SELECT TO_CHAR(:d1 + 2, 'yyyy-mm-dd'), TO_CHAR(:d2 + jlxh, 'mm-dd hh24') FROM jz_jzyjbrdjb WHERE jlxh = 3",
         {"2024-01-04|01-04 06"}},
        // a number is no date
        {"SELECT TO_CHAR(:n + 1, 'yyyy') FROM dual", {}, 1481},
        // TRUNC takes a bound date to its day and a bound number or text to its whole part
        {"SELECT TRUNC(:d1), TRUNC(:d1) - TRUNC(:d2), TRUNC(:n / 2), TRUNC(:t), TRUNC(NULL) FROM dual",
         {"D:2024-01-02 00:00:00|1|1|1|~"}},
        // and to the unit or the places its picture gives
        {"SELECT TRUNC(:d1, 'MM'), TRUNC(:d1, 'hh24'), TRUNC(:d1, 'yyyy'), TRUNC(:t, 0), TRUNC(:n / 8, 2), "
         "TRUNC(:n * 7, -1), TRUNC(:t, :n) FROM dual",
         {"D:2024-01-01 00:00:00|D:2024-01-02 12:00:00|D:2024-01-01 00:00:00|1|0.37|20|1.5"}},
        {"SELECT TRUNC(:n, 'MM') FROM dual", {}, 1722},
        {"SELECT TRUNC(:t, 'MM') FROM dual", {}, 1722},
        {"SELECT TRUNC(:d1, 1) FROM dual", {}, 1899},
        // without a picture a bound date is written in the stored form
        {"SELECT TO_CHAR(:d1), TO_CHAR(:n), TO_CHAR(:t) FROM dual", {"2024-01-02 12:00:00|3|1.5"}},
        // the day count of a period, its end capped at the server's day
        {"SELECT DECODE(SIGN(TRUNC(SYSDATE) - TRUNC(:d1)), 1, TRUNC(:d1), TRUNC(SYSDATE)) - TRUNC(:d2) FROM dual",
         {"1"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE rysj >= TRUNC(:d2) AND rysj < TRUNC(:d1) + 1", {"4"}},
        // whole days after a bound moment, floored, as the room reports group their stays, and the day they name
        {"SELECT FLOOR(rysj - :d1), GREATEST(FLOOR(rysj - :d1), -1), COUNT(*) FROM jz_jzyjbrdjb "
         "GROUP BY FLOOR(rysj - :d1), GREATEST(FLOOR(rysj - :d1), -1) ORDER BY 1",
         {"-2|-1|2", "-1|-1|1", "0|0|1"}},
        {"SELECT TO_CHAR(:d1 + FLOOR(rysj - :d1), 'yyyy-mm-dd hh24'), COUNT(*) FROM jz_jzyjbrdjb "
         "GROUP BY TO_CHAR(:d1 + FLOOR(rysj - :d1), 'yyyy-mm-dd hh24') ORDER BY 1",
         {"2023-12-31 12|2", "2024-01-01 12|1", "2024-01-02 12|1"}},
        // whole days between two dates, floored: one second short of a day, a day exactly, before the other
        {"SELECT jlxh, FLOOR(rysj - :d2), FLOOR(rysj - TO_DATE('2024-01-01 10:00:00', 'yyyy-mm-dd hh24:mi:ss')), "
         "FLOOR(TO_DATE('2024-01-03 09:30:00', 'yyyy-mm-dd hh24:mi:ss') - rysj), FLOOR(rysj - :d2) + 1, "
         "FLOOR(DECODE(jlxh, 1, rysj) - :d2) FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"1|0|-1|2|1|0", "2|0|-1|2|1|~", "3|1|1|0|2|~", "4|1|1|0|2|~"}},
        // a date less a number is a date, which FLOOR does not take; NULL gives NULL
        {"SELECT FLOOR(rysj - :n) FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 932},
        {"SELECT FLOOR(rysj - :t) FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 932},
        {"SELECT FLOOR(rysj - :x) FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 1722},
        {"SELECT FLOOR(rysj - :e) FROM jz_jzyjbrdjb WHERE jlxh = 1", {"~"}},
        // a number or a text less a date is no value at all
        {"SELECT :n - rysj FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 932},
        {"SELECT :t - rysj FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 932},
        {"SELECT FLOOR(:n - :d1) FROM dual", {}, 932},
        // a bound text compared with a number is read as a number
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE jlxh * 1 BETWEEN :t AND 26", {"3"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE (rysj - :d2) * 24 > :t", {"4"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE :t < jlxh + 0", {"3"}},
    },
          binds);
}

// Texts order and compare in GBK byte order everywhere: by position, by an
// output name that hides a column, in compounds, in < and BETWEEN and in MIN
// and MAX. 急 (BCB1) comes before 中 (D6D0) in GBK, after it in Unicode.
TEST_P(DialectTest, TextsOrderAndCompareInGbk)
{
    TestServer::run(*s, {
        "INSERT INTO ksdmb VALUES ('20', '中医科', 5, 1)",
        "INSERT INTO ksdmb VALUES ('21', '急诊科', 6, 1)",
    });
    const std::vector<const char *> ascending = {"儿科", "急诊科", "内科", "外科", "眼科", "中医科"};
    check({
        {"SELECT ksmc FROM ksdmb ORDER BY 1", ascending},
        {"SELECT ksmc FROM ksdmb ORDER BY ksmc", ascending},
        // the output name, not the table's column of that name
        {"SELECT ksdm AS ksmc FROM ksdmb WHERE xh IS NOT NULL ORDER BY ksmc", {"1", "12", "2", "20", "21"}},
        {"SELECT ksmc AS ksdm FROM ksdmb ORDER BY ksdm", ascending},
        {"SELECT ksmc, count(*) FROM ksdmb GROUP BY ksmc ORDER BY 1 DESC",
         {"中医科|1", "眼科|1", "外科|1", "内科|1", "急诊科|1", "儿科|1"}},
        {"SELECT ksmc FROM ksdmb WHERE xh <= 3 UNION SELECT ksmc FROM ksdmb WHERE xh > 3 OR xh IS NULL ORDER BY 1",
         ascending},
        {"SELECT ksmc mc, xh FROM ksdmb WHERE xh <= 3 UNION ALL SELECT ksmc, xh FROM ksdmb WHERE xh > 3 "
         "ORDER BY mc DESC",
         {"中医科|5", "外科|2", "内科|1", "急诊科|6", "儿科|3"}},
        {"SELECT ksdm, ksmc FROM ksdmb WHERE xh > 4 UNION SELECT ksmc, ksdm FROM ksdmb WHERE xh = 1 ORDER BY 2, 1",
         {"内科|1", "21|急诊科", "20|中医科"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc < '中'", {"5"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc >= '急' AND ksmc <= '内科'", {"2"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc BETWEEN '急' AND '内科'", {"2"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc NOT BETWEEN :a AND :b", {"4"}},
        {"SELECT MIN(ksmc), MAX(ksmc), MIN(xh), MAX(ksdm) FROM ksdmb", {"儿科|中医科|1|9"}},
        // the same texts and numbers compare as before
        {"SELECT count(*) FROM ksdmb WHERE ksmc = '中医科' AND xh > 4", {"1"}},
        // against ASCII texts: every other character sorts after them, a text they begin sorts after
        // them, and letters by their codes, not as a language would
        {"SELECT count(*) FROM ksdmb WHERE ksmc > 'z' AND '~' < ksmc", {"6"}},
        {"SELECT count(*) FROM ksdmb WHERE ksdm || ksmc >= '2'", {"4"}},
        {"SELECT count(*) FROM ksdmb WHERE ksdm BETWEEN '12' AND '20'", {"3"}},
        {"SELECT count(*) FROM ksdmb WHERE ksdm || ksmc NOT BETWEEN '12' AND '21'", {"3"}},
        {"SELECT count(*) FROM dual WHERE 'a' > 'B' AND 'B' < 'a'", {"1"}},
        {"SELECT count(*) FROM ksdmb WHERE ksmc BETWEEN 'a' AND :a", {"1"}},
    },
          {{QStringLiteral("A"), Datum(QStringLiteral("急"))}, {QStringLiteral("B"), Datum(QStringLiteral("内科"))}});
    check({
        {"SELECT DISTINCT ksmc FROM ksdmb ORDER BY 1", ascending},
        {"SELECT DISTINCT ksmc, mjpb FROM ksdmb ORDER BY mjpb, ksmc DESC",
         {"眼科|0", "中医科|1", "外科|1", "内科|1", "急诊科|1", "儿科|1"}},
    });
}

// A character GBK lacks (an emoji, a rare ideograph, Hangul) is stored as
// one '?' in a GBK database: texts holding one order, compare, pick their
// least and greatest and take their widths as that '?', nothing fails.
TEST_P(DialectTest, TextsOutsideGbkCountAsAQuestionMark)
{
    TestServer::run(*s, {
        "CREATE TABLE jz_mc (xh NUMBER(2), mc VARCHAR2(4))",
        "INSERT INTO jz_mc VALUES (1, '急诊')",
        "INSERT INTO jz_mc VALUES (2, '😀眼')",
        "INSERT INTO jz_mc VALUES (3, '㐀儿')",
        "INSERT INTO jz_mc VALUES (4, 'a😀')",
        "INSERT INTO jz_mc VALUES (5, 'B')",
        "INSERT INTO jz_mc VALUES (6, '한')",
    });
    check({
        {"SELECT xh FROM jz_mc ORDER BY mc", {"6", "3", "2", "5", "4", "1"}},
        {"SELECT xh FROM jz_mc ORDER BY mc DESC", {"1", "4", "5", "2", "3", "6"}},
        {"SELECT count(*) FROM jz_mc WHERE mc < 'B'", {"3"}},
        {"SELECT count(*) FROM jz_mc WHERE mc > '?'", {"5"}},
        {"SELECT xh FROM jz_mc WHERE mc BETWEEN '?' AND '?'", {"6"}},
        {"SELECT MIN(mc), MAX(mc) FROM jz_mc", {"한|急诊"}},
        {"SELECT GREATEST('😀', 'B'), LEAST('😀', 'B', '急'), "
         "GREATEST('😀', '?'), LEAST('?', '😀') FROM dual",
         {"B|😀|😀|?"}},
        {"SELECT LPAD('😀', 3, '*'), RPAD('a😀急', 5, '-'), "
         "LPAD('한', 2), LENGTH('😀急') FROM dual",
         {"**😀|a😀急-| 한|2"}},
        // the emoji is one GBK byte of the column's four: 急😀ab is five
        {"INSERT INTO jz_mc VALUES (7, '急😀ab')", {}, 12899},
    });
}

TEST_P(DialectTest, GroupingAndOrdering)
{
    check({
        // constants in GROUP BY are not column positions
        {"SELECT 9999, '合计', count(*) FROM jz_jzyjbrdjb GROUP BY 9999, '合计'", {"9999|合计|4"}},
        {"SELECT -1, count(*) FROM jz_jzyjbrdjb GROUP BY -1", {"-1|4"}},
        {"SELECT 9999, count(*) FROM jz_jzyjbrdjb WHERE 1 = 0 GROUP BY 9999", {}},
        {"SELECT ksdm, count(*) c FROM jz_jzyjbrdjb GROUP BY ksdm, 1 HAVING count(*) >= 1 ORDER BY ksdm",
         {"1|1", "2|1", "7|1", "~|1"}},
        // NULLs last ascending, first descending
        {"SELECT xh FROM ksdmb ORDER BY xh", {"1", "2", "3", "~"}},
        {"SELECT xh FROM ksdmb ORDER BY xh DESC", {"~", "3", "2", "1"}},
        {"SELECT xh FROM ksdmb ORDER BY xh ASC NULLS FIRST", {"~", "1", "2", "3"}},
        // text in GBK order: 儿 (B6F9) 内 (C4DA) 外 (CDE2) 眼 (D1DB)
        {"SELECT ksmc FROM ksdmb ORDER BY ksmc", {"儿科", "内科", "外科", "眼科"}},
        {"SELECT ksmc name FROM ksdmb ORDER BY name DESC", {"眼科", "外科", "内科", "儿科"}},
        {"SELECT DISTINCT ksdm FROM jz_jzyjbrdjb WHERE ksdm IS NOT NULL ORDER BY 1", {"1", "2", "7"}},
    });
}

// Running sums and neighbouring rows over a window: Oracle's frame takes the
// ties of the current row, orders NULLs last ascending and text in GBK order,
// and keeps the NULL keys of PARTITION BY in one partition.
TEST_P(DialectTest, AnalyticRunningSumsAndNeighbours)
{
    check({
        {"SELECT jlxh, SUM(count) OVER (ORDER BY TRUNC(rysj)) FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"1|1", "2|1", "3|8", "4|8"}},
        {"SELECT jlxh, SUM(count) OVER (PARTITION BY TRUNC(rysj)) s FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"1|1", "2|1", "3|7", "4|7"}},
        {"SELECT jlxh, COUNT(*) OVER (PARTITION BY ksmc), COUNT(ksmc) OVER () FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"1|1|2", "2|1|2", "3|2|2", "4|2|2"}},
        {"SELECT ksdm, COUNT(*) OVER (ORDER BY xh), COUNT(*) OVER (ORDER BY xh DESC), "
         "COUNT(*) OVER (ORDER BY xh NULLS FIRST) FROM ksdmb ORDER BY ksdm",
         {"1|1|4|2", "12|3|2|4", "2|2|3|3", "9|4|1|1"}},
        // 啊 (B0A1) before 中 (D6D0) in GBK, after it in Unicode
        {"SELECT w, LAG(w) OVER (ORDER BY w), LEAD(w, 1, '-') OVER (ORDER BY w DESC) "
         "FROM (SELECT '中' w FROM dual UNION ALL SELECT '啊' FROM dual) x ORDER BY 1",
         {"啊|~|-", "中|啊|啊"}},
        {"SELECT jlxh, LEAD(jlxh) OVER (ORDER BY rysj), LAG(jlxh, 2, 0) OVER (ORDER BY rysj), "
         "LAG(rysj, 0) OVER (ORDER BY rysj) FROM jz_jzyjbrdjb ORDER BY rysj",
         {"1|2|0|D:2024-01-01 08:00:00", "2|4|0|D:2024-01-01 09:30:00", "4|3|1|D:2024-01-02 10:00:00",
          "3|~|2|D:2024-01-02 23:59:59"}},
        // over the groups of a grouped select, and read again outside it
        {"SELECT TRUNC(rysj), COUNT(*), SUM(COUNT(*)) OVER (ORDER BY TRUNC(rysj)) FROM jz_jzyjbrdjb "
         "GROUP BY TRUNC(rysj) ORDER BY 1",
         {"D:2024-01-01 00:00:00|2|2", "D:2024-01-02 00:00:00|2|4"}},
        {"SELECT k, c FROM (SELECT jlxh k, SUM(jlxh) OVER (ORDER BY jlxh) c FROM jz_jzyjbrdjb) x WHERE c > 3 ORDER BY k",
         {"3|6", "4|10"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb ORDER BY LAG(jlxh, 1, 9) OVER (ORDER BY jlxh)", {"2", "3", "4", "1"}},
        // only in a select list and its ORDER BY, one never inside another
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE SUM(jlxh) OVER () > 1", {}, 30483},
        {"SELECT COUNT(*) FROM jz_jzyjbrdjb GROUP BY COUNT(*) OVER ()", {}, 30483},
        {"SELECT ksdm FROM jz_jzyjbrdjb GROUP BY ksdm HAVING SUM(COUNT(*)) OVER () > 1", {}, 30483},
        {"SELECT SUM(SUM(jlxh) OVER ()) OVER () FROM jz_jzyjbrdjb", {}, 30483},
        {"SELECT LEAD(jlxh) FROM jz_jzyjbrdjb", {}, 30484},
        {"SELECT LAG(jlxh) OVER (PARTITION BY ksdm) FROM jz_jzyjbrdjb", {}, 30485},
        // what neither engine takes, or the system never needs, is refused rather than run otherwise
        {"SELECT AVG(jlxh) OVER () FROM jz_jzyjbrdjb", {}, 3001},
        {"SELECT MAX(ksmc) OVER () FROM jz_jzyjbrdjb", {}, 3001},
        {"SELECT SUM(DISTINCT jlxh) OVER () FROM jz_jzyjbrdjb", {}, 3001},
        {"SELECT SUM(jlxh) OVER (ORDER BY jlxh ROWS UNBOUNDED PRECEDING) FROM jz_jzyjbrdjb", {}, 3001},
        {"SELECT LAG(jlxh, jlxh) OVER (ORDER BY jlxh) FROM jz_jzyjbrdjb", {}, 3001},
        {"SELECT SUM(jlxh) OVER () FROM jz_jzyjbrdjb WHERE ROWNUM <= 2", {}, 3001},
    });
}

TEST_P(DialectTest, CompoundSelects)
{
    check({
        {"SELECT ksdm k FROM ksdmb UNION SELECT ksdm FROM jz_jzyjbrdjb ORDER BY k",
         {"1", "12", "2", "7", "9", "~"}},
        {"SELECT ksdm FROM ksdmb MINUS SELECT ksdm FROM jz_jzyjbrdjb ORDER BY 1", {"12", "9"}},
        {"SELECT ksdm FROM ksdmb INTERSECT SELECT ksdm FROM jz_jzyjbrdjb ORDER BY 1", {"1", "2"}},
        {"SELECT xh, ksmc FROM ksdmb WHERE xh = 1 UNION ALL SELECT xh, ksmc FROM ksdmb WHERE xh = 1 "
         "UNION ALL SELECT NULL, 'x' FROM dual ORDER BY 1 DESC, 2",
         {"~|x", "1|内科", "1|内科"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE EXISTS (SELECT 1 FROM ksdmb WHERE ksdmb.ksdm = jz_jzyjbrdjb.ksdm) "
         "AND jlxh IN (SELECT jlxh FROM jz_jzyjbrdjb WHERE jlxh < 3) ORDER BY 1",
         {"1", "2"}},
        {"SELECT jlxh, (SELECT ksmc FROM ksdmb WHERE ksdmb.ksdm = r.ksdm) FROM jz_jzyjbrdjb r WHERE jlxh NOT IN (1, 2) "
         "ORDER BY jlxh",
         {"3|~", "4|~"}},
        {"SELECT t.n FROM (SELECT xh n FROM ksdmb WHERE mjpb = 1) t ORDER BY t.n DESC", {"3", "2", "1"}},
        // a column that is NULL in the first members takes its type from a later one
        {"SELECT 'a' z, NULL lo, 6 hi FROM dual UNION ALL SELECT 'b', NULL, 24 FROM dual "
         "UNION ALL SELECT 'c', 72, NULL FROM dual ORDER BY 1",
         {"a|~|6", "b|~|24", "c|72|~"}},
        {"SELECT NULL FROM dual UNION SELECT NULL FROM dual UNION SELECT rysj FROM jz_jzyjbrdjb WHERE jlxh = 1 "
         "ORDER BY 1",
         {"D:2024-01-01 08:00:00", "~"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb r, (SELECT NULL lo, 2 hi FROM dual UNION ALL SELECT NULL, 3 FROM dual "
         "UNION ALL SELECT 3, NULL FROM dual) b WHERE (b.lo IS NULL OR r.jlxh >= b.lo) AND (b.hi IS NULL OR r.jlxh < b.hi)",
         {"5"}},
        // rows of numbers written out, one member apiece: named by the first, every row once, a fraction kept
        {"SELECT n, m FROM (SELECT 0 n, 2 m FROM dual UNION ALL SELECT 1, 0.5 FROM dual UNION ALL SELECT 1, 0.5 FROM dual "
         "UNION ALL SELECT 12, 3 FROM dual) x ORDER BY n, m",
         {"0|2", "1|0.5", "1|0.5", "12|3"}},
        {"SELECT r.jlxh, d.n FROM jz_jzyjbrdjb r, (SELECT 1 n FROM dual UNION ALL SELECT 3 FROM dual) d "
         "WHERE r.jlxh = d.n ORDER BY 1",
         {"1|1", "3|3"}},
        {"SELECT 1 FROM dual UNION ALL SELECT 2 FROM dual WHERE 1 = 0 UNION ALL SELECT 3 FROM dual", {"1", "3"}},
        {"SELECT 2 FROM dual UNION ALL SELECT 1 FROM dual UNION SELECT 2 FROM dual ORDER BY 1", {"1", "2"}},
        // members with unequal columns
        {"SELECT 1, 2 FROM dual UNION ALL SELECT 3 FROM dual", {}, 1789},
        {"SELECT ksdm FROM ksdmb MINUS SELECT ksdm, ksmc FROM ksdmb", {}, 1789},
    });
}

TEST_P(DialectTest, LongCompoundsNestBelowSqlitesLimit)
{
    QStringList blocks;
    for (int i = 0; i < 1100; ++i)
        blocks << QStringLiteral("SELECT %1 n, count(*) c FROM jz_jzyjbrdjb WHERE jlxh > %2").arg(i).arg(i % 5);
    const QString sql = blocks.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY n DESC");
    Error error;
    const QStringList got = TestServer::rows(*s, sql, {}, error);
    ASSERT_TRUE(error.ok()) << error.text.toStdString();
    ASSERT_EQ(got.size(), 1100);
    EXPECT_EQ(got.first(), QStringLiteral("1099|0"));   // 1099 % 5 = 4: jlxh > 4
    EXPECT_EQ(got.last(), QStringLiteral("0|4"));
}

TEST_P(DialectTest, RownumHintsAndSpellings)
{
    check({
        {"SELECT /*+ index(r) */ jlxh FROM jz_jzyjbrdjb r WHERE ROWNUM <= 2", {"1", "2"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE ROWNUM < 2", {"1"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE ROWNUM = 1", {"1"}},
        {"SELECT rownum xh, ksdm FROM ksdmb WHERE mjpb = 1", {"1|1", "2|2", "3|12"}},
        {"SELECT *FROM ksdmb WHERE ksdm = '12'", {"12|儿科|3|1"}},
        {"select k.* from ksdmb k where k.ksdm like '1%' order by k.ksdm", {"1|内科|1|1", "12|儿科|3|1"}},
        {"SELECT count(*) FROM dual WHERE 'Abc' LIKE 'a%'", {"0"}},     // LIKE heeds case
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE ROWNUM > 1", {}, 900},
        {"SELECT ksdm FROM jz_jzyjbrdjb, ksdmb", {}, 918},
        {"SELECT nosuch FROM ksdmb", {}, 904},
        {"SELECT \"ksdm\" FROM nosuch", {}, 942},
        {"SELECT level FROM dual CONNECT BY level < 3", {}, 900},
        {"SELECT ksdm FROM ksdmb WHERE", {}, 936},
        {"SELECT ksdm FROM ksdmb ksdm ksmc", {}, 933},
        {"SELECT (ksdm FROM ksdmb", {}, 907},
    });
}

TEST_P(DialectTest, BindNamesIgnoreCaseAndRepeat)
{
    // embedded SQL's INTO names where the row goes: no parameter of its own
    Error error;
    auto st = s->prepare(QStringLiteral("select NVL(count(*) ,0) into :b0  from ksdmb where (ksdm=trim(:b1) and "
                                        "ksmc=trim(:b2))"),
                         error);
    ASSERT_TRUE(st) << error.text.toStdString();
    EXPECT_EQ(st->parameterNames(), (QStringList{QStringLiteral("B1"), QStringLiteral("B2")}));
    check({{"SELECT count(*) FROM jz_jzyjbrdjb WHERE rysj BETWEEN :adt_rq1 AND :ADT_RQ2 "
            "AND (jlxh > :Min OR jlxh = :MIN)",
            {"2"}}},
          {{QStringLiteral("ADT_RQ1"), Datum(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC))},
           {QStringLiteral("adt_rq2"), Datum(QDateTime(QDate(2024, 1, 1), QTime(23, 59, 59), Qt::UTC))},
           {QStringLiteral("min"), Datum(qint64(1))}});
}

TEST_P(DialectTest, OracleTypedArithmeticAndConcatenation)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-02-29 23:59:59'",
                         "CREATE TABLE jz_clock (a NUMBER, d DATE DEFAULT SYSDATE)", "INSERT INTO jz_clock (a) VALUES (1)"});
    check({
        // one SYSDATE for every row of a statement, also as a column's default
        {"SELECT COUNT(DISTINCT SYSDATE), MIN(SYSDATE), COUNT(*) FROM jz_jzyjbrdjb", {"1|D:2024-02-29 23:59:59|4"}},
        {"SELECT a, d FROM jz_clock", {"1|D:2024-02-29 23:59:59"}},
        // the years of age of the assessment queries, numbers written as texts
        {"SELECT jlxh, DECODE(TO_CHAR(rysj, 'YYYY'), '1900', '不详', "
         "TO_CHAR(TO_NUMBER(TO_CHAR(SYSDATE, 'YYYY')) - TO_NUMBER(TO_CHAR(rysj, 'YYYY')) + 1)) FROM jz_jzyjbrdjb "
         "WHERE jlxh < 3 ORDER BY jlxh",
         {"1|1", "2|1"}},
        {"SELECT TO_CHAR(xh / 4), 'n' || (xh - 3.5), TO_CHAR(-0.25), TO_CHAR(xh * 1.00) FROM ksdmb WHERE ksdm = '12'",
         {".75|n-.5|-.25|3"}},
        {"SELECT TO_NUMBER(TO_CHAR(r.rysj, 'yyyymmdd')), TO_NUMBER(TO_CHAR(r.rysj, 'HH24MISS')) + 1, "
         "TO_NUMBER(TO_CHAR(b.rysj, 'yyyy')) FROM jz_jzyjbrdjb r, jz_jzyjbrdjb b "
         "WHERE r.jlxh = 1 AND b.jlxh(+) = r.jlxh + 100",
         {"20240101|80001|~"}},
        {"SELECT TO_NUMBER(TO_CHAR(rysj, 'hh24:mi')) FROM jz_jzyjbrdjb WHERE jlxh = 1", {}, 1722},
        {"SELECT 'a' || NULL || 'b', NULL || NULL, '|' || ksdm || '|' FROM ksdmb WHERE ksdm = '12'", {"ab|~||12|"}},
        // a chain skips NULL operands and is NULL when nothing is left, however bracketed
        {"SELECT NVL(ksmc || ksdm, '-'), ksdm || ksmc || ksdm, '<' || (ksmc || ksdm) || '>', ksdm || count || '' "
         "FROM jz_jzyjbrdjb ORDER BY jlxh",
         {"内科1|1内科1|<内科1>|11", "外科2|2外科2|<外科2>|2", "-|~|<>|3", "7|77|<7>|74"}},
        {"SELECT :RQ1 || 'x', 'n' || :RQ1 || 5 FROM dual", {"2024-02-28 00:00:00x|n2024-02-28 00:00:005"}},
        {"SELECT 7/2, 90/60, -jlxh, 2 * 3 - 1 FROM jz_jzyjbrdjb WHERE jlxh = 2", {"3.5|1.5|-2|5"}},
        {"SELECT :RQ1 + 3.99999, :RQ1 + 1, :RQ1 - 0.5 FROM dual",
         {"D:2024-03-02 23:59:59|D:2024-02-29 00:00:00|D:2024-02-27 12:00:00"}},
        {"SELECT TO_DATE('2024-03-01', 'yyyy-mm-dd') - TO_DATE('2024-02-28 12:00:00', 'yyyy-mm-dd hh24:mi:ss') FROM dual",
         {"1.5"}},
        {"SELECT sysdate, sysdate + 1/86400 FROM dual", {"D:2024-02-29 23:59:59|D:2024-03-01 00:00:00"}},
        // date-valued expressions come back as dates, TO_CHAR as text
        {"SELECT TO_CHAR(rysj, 'yyyy-mm-dd hh24:mi:ss'), TRUNC(rysj), NVL(rysj, sysdate), "
         "DECODE(jlxh, 9, NULL, rysj) FROM jz_jzyjbrdjb WHERE jlxh = 3",
         {"2024-01-02 23:59:59|D:2024-01-02 00:00:00|D:2024-01-02 23:59:59|D:2024-01-02 23:59:59"}},
        // pictures of a DATE column read as slices of the stored text, NULL staying NULL
        {"SELECT TO_CHAR(r.rysj, 'yyyy-mm-dd'), TO_NUMBER(TO_CHAR(r.rysj, 'MI')), TO_CHAR(r.rysj, 'hh24:mi'), "
         "'|' || r.ksmc, r.ksmc || '|', TO_CHAR(b.rysj, 'yyyy'), TO_NUMBER(TO_CHAR(b.rysj, 'mi')) "
         "FROM jz_jzyjbrdjb r, jz_jzyjbrdjb b WHERE r.jlxh = 3 AND b.jlxh(+) = r.jlxh + 100",
         {"2024-01-02|59|23:59|||||~|~"}},
        {"SELECT MAX(rysj), MIN(rysj) FROM jz_jzyjbrdjb", {"D:2024-01-02 23:59:59|D:2024-01-01 08:00:00"}},
        {"SELECT count(*) FROM jz_jzyjbrdjb WHERE rysj >= :RQ1 - 58 AND rysj < :RQ1 - 57", {"2"}},
        {"SELECT round((TO_DATE('2024-01-02 00:00:00', 'yyyy-mm-dd hh24:mi:ss') - "
         "TO_DATE('2023-12-31 22:10:00', 'yyyy-mm-dd hh24:mi:ss')) * 24, 2) FROM dual",
         {"25.83"}},
        {"SELECT TO_NUMBER('x') FROM dual", {}, 1722},
    },
          {{QStringLiteral("RQ1"), Datum(QDateTime(QDate(2024, 2, 28), QTime(0, 0), Qt::UTC))}});
}

// Whole-number arithmetic on the parts of a date runs as SQLite's own operators;
// the results must stay Oracle's: the dividend's sign for MOD, NULL through,
// MOD by zero, exact division, and large products left to the checked path.
TEST_P(DialectTest, WholeNumberArithmeticOnDateParts)
{
    check({
        {"SELECT TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')), "
         "MOD(TO_NUMBER(TO_CHAR(rysj,'mi')) - 60, 7), MOD(TO_NUMBER(TO_CHAR(rysj,'hh24')) * 60, 60), "
         "MOD(TO_NUMBER(TO_CHAR(rysj,'mi')), 0), (TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60 "
         "FROM jz_jzyjbrdjb WHERE jlxh = 3",
         {"1439|-1|0|59|23.9833333333333"}},
        {"SELECT TO_NUMBER(TO_CHAR(b.rysj,'hh24'))*60 + 1, MOD(TO_NUMBER(TO_CHAR(b.rysj,'mi')), 60) "
         "FROM jz_jzyjbrdjb r, jz_jzyjbrdjb b WHERE r.jlxh = 3 AND b.jlxh(+) = r.jlxh + 100",
         {"~|~"}},
        {"SELECT 999999999 * 999999999, 999999999 * 999999999 * 1000 - 1, 2 - 5 * 3 FROM dual",
         {"999999998000000001|9.99999998e+20|-13"}},
        {"SELECT 2147483647 + 1, -2147483647 - 2, 65536 * 65536 FROM dual", {"2147483648|-2147483649|4294967296"}},
        {"SELECT MOD(5.5, 2), MOD(-7, 2.5), MOD(7, -3), MOD(7, 0.0), MOD(NULL, 2) FROM dual", {"1.5|-2|1|7|~"}},
        {"SELECT TO_NUMBER(TO_CHAR(rysj,'hh24miss')), TO_NUMBER(TO_CHAR(rysj,'yyyymmdd')) * 10 - 1, "
         "TO_NUMBER(TO_CHAR(rysj,'yyyy')) * 10000 + TO_NUMBER(TO_CHAR(rysj,'mm')) * 100 + TO_NUMBER(TO_CHAR(rysj,'fmdd')) "
         "FROM jz_jzyjbrdjb WHERE TO_CHAR(rysj,'hh24miss') BETWEEN '235959' AND '240000'",
         {"235959|202401019|20240102"}},
        {"SELECT TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/0) FROM jz_jzyjbrdjb WHERE jlxh = 3", {}, 1476},
    });
    // the quotient to no decimals, of whole numbers and of others
    check({
        {"SELECT TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/:m), "
         "TRUNC(-(TO_NUMBER(TO_CHAR(rysj,'mi')))/:m, 0), TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/:f), "
         "TRUNC(:f*46/23), TRUNC(14/(:m/60)), TRUNC(7/2), TRUNC(-7/2), TRUNC(:m/:m) "
         "FROM jz_jzyjbrdjb WHERE jlxh = 3",
         {"143|-5|118|1|84|3|-3|1"}},
        {"SELECT TRUNC(TO_NUMBER(TO_CHAR(b.rysj,'hh24'))/:m), TRUNC(:f/TO_NUMBER(TO_CHAR(b.rysj,'mi'))) "
         "FROM jz_jzyjbrdjb r, jz_jzyjbrdjb b WHERE r.jlxh = 3 AND b.jlxh(+) = r.jlxh + 100",
         {"~|~"}},
        {"SELECT TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/(:m - 10)) FROM jz_jzyjbrdjb WHERE jlxh = 3", {}, 1476},
    },
          {{QStringLiteral("M"), Datum(qint64(10))}, {QStringLiteral("F"), Datum(0.5)}});
    // the whole hours and minutes between dates: a stay of exactly five hours is five
    check({
        {"SELECT FLOOR((TO_DATE('2024-01-01 13:00:00','yyyy-mm-dd hh24:mi:ss') - a.rysj)*24), "
         "FLOOR(TO_NUMBER((b.rysj - a.rysj)*24)), TRUNC((a.rysj - b.rysj)*24), FLOOR((a.rysj - b.rysj)*24), "
         "FLOOR(1440*(b.rysj - a.rysj)), TRUNC((b.rysj - a.rysj)*:m), FLOOR((b.rysj - a.rysj)*24.5) "
         "FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 AND b.jlxh IN (2, 4) ORDER BY b.jlxh",
         {"5|1|-1|-2|90|0|1", "5|26|-26|-26|1560|10|26"}},
        {"SELECT FLOOR((b.rysj - a.rysj)*24) FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b "
         "WHERE a.jlxh = 1 AND b.jlxh(+) = a.jlxh + 100",
         {"~"}},
    },
          {{QStringLiteral("M"), Datum(qint64(10))}, {QStringLiteral("F"), Datum(0.5)}});
    // stays in hours rounded and held against bounds: half away from zero on
    // the boundary, and a bound typed as the stand-in's binary product of a
    // repeating stay (23:59:59 after 08:00 the day before: 39.99972… hours)
    // meets it as that product does, not as the exact stay would
    check({
        {"SELECT ROUND((b.rysj - a.rysj)*24, 2), ROUND(24*(b.rysj - a.rysj)), ROUND((b.rysj - a.rysj)*24, 1), "
         "ROUND((a.rysj - b.rysj)*1440, 3) FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b "
         "WHERE a.jlxh = 1 AND b.jlxh IN (2, 3, 4) ORDER BY b.jlxh",
         {"1.5|2|1.5|-90", "40|40|40|-2399.983", "26|26|26|-1560"}},
        {"SELECT ROUND((TO_DATE('2024-01-01 08:00:18','yyyy-mm-dd hh24:mi:ss') - rysj)*24, 2), "
         "ROUND((rysj - TO_DATE('2024-01-01 08:00:18','yyyy-mm-dd hh24:mi:ss'))*24, 2), "
         "ROUND((TO_DATE('2024-01-01 08:07:30','yyyy-mm-dd hh24:mi:ss') - rysj)*24, 2), "
         "ROUND((TO_DATE('2024-01-01 08:00:01','yyyy-mm-dd hh24:mi:ss') - rysj)*24, 4), "
         "ROUND((TO_DATE('2024-03-01 00:00:01','yyyy-mm-dd hh24:mi:ss') - rysj)*24, 6) FROM jz_jzyjbrdjb WHERE jlxh = 1",
         {"0.01|-0.01|0.13|0.0003|1432.000278"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 BETWEEN 1.5 AND 39.999722222222225 ORDER BY b.jlxh",
         {"2", "3", "4"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 = 39.999722222222225",
         {"3"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 >= 39.999722222222225",
         {"3"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 NOT BETWEEN 39.999722222222225 AND 50 ORDER BY b.jlxh",
         {"1", "2", "4"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND 24*(b.rysj - a.rysj) < 26 ORDER BY b.jlxh",
         {"1", "2"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 NOT BETWEEN 1.5 AND 26 ORDER BY b.jlxh",
         {"1", "3"}},
        {"SELECT b.jlxh FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 "
         "AND (b.rysj - a.rysj)*24 BETWEEN :l AND :h ORDER BY b.jlxh",
         {"2", "4"}},
        {"SELECT CASE WHEN NOT ((b.rysj - a.rysj)*24 > 1) THEN 'y' ELSE 'n' END, "
         "CASE WHEN (b.rysj - a.rysj)*24 NOT BETWEEN :l AND :h THEN 'y' ELSE 'n' END, ROUND((b.rysj - a.rysj)*24, 2) "
         "FROM jz_jzyjbrdjb a, jz_jzyjbrdjb b WHERE a.jlxh = 1 AND b.jlxh(+) = a.jlxh + 100",
         {"n|n|~"}},
    },
          {{QStringLiteral("L"), Datum(1.5)}, {QStringLiteral("H"), Datum(qint64(26))}});
}

TEST_P(DialectTest, WritesWithAliasesAndWidths)
{
    Error error;
    ASSERT_TRUE(s->execute(QStringLiteral("UPDATE ksdmb a SET a.xh = 10, mjpb = 0 WHERE a.ksdm = '9'"), error))
        << error.text.toStdString();
    ASSERT_TRUE(s->execute(QStringLiteral("DELETE jz_jzyjbrdjb r WHERE r.jlxh > 3"), error)) << error.text.toStdString();
    check({{"SELECT xh, mjpb FROM ksdmb WHERE ksdm = '9'", {"10|0"}},
           {"SELECT count(*) FROM jz_jzyjbrdjb", {"3"}}});

    // widths count GBK bytes: 急诊 is 4 bytes
    EXPECT_TRUE(s->execute(QStringLiteral("INSERT INTO ksdmb (ksdm, ksmc) VALUES ('急诊', 'x')"), error))
        << error.text.toStdString();
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO ksdmb (ksdm) VALUES ('急诊科室内科')"), error));
    EXPECT_EQ(error.text.toStdString(),
              "ORA-12899: value too large for column \"EDIS\".\"KSDMB\".\"KSDM\" (actual: 12, maximum: 10)");
    EXPECT_FALSE(s->execute(QStringLiteral("UPDATE ksdmb SET ksdm = 'abcdefghijk' WHERE ksdm = '1'"), error));
    EXPECT_EQ(error.code, 12899);
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO ksdmb (ksdm) VALUES ('1')"), error));
    EXPECT_EQ(error.code, 1);
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO ksdmb (ksdm) VALUES ('')"), error));
    EXPECT_EQ(error.code, 1400);
    // the failed statements left the transaction's earlier work in place
    check({{"SELECT ksmc FROM ksdmb WHERE ksdm = '急诊'", {"x"}}});
}

// On the stand-in alone: the PostgreSQL server has no comment views yet.
TEST_F(TranslatorTest, SchemaStatementsAsDdlScriptsWriteThem)
{
    TestServer::run(*s, {
        "ALTER SYSTEM SET CLOCK = 'FIXED 2024-05-01 12:00:00'",
        "CREATE TABLE jz_test (\n  jlxh NUMBER(10) NOT NULL,\n  djsj DATE DEFAULT SYSDATE,\n"
        "  brxm VARCHAR2(20 BYTE),\n  xb CHAR(1) DEFAULT '1',\n  bz VARCHAR2(200) DEFAULT '',\n"
        "  CONSTRAINT pk_jz_test PRIMARY KEY (jlxh) USING INDEX TABLESPACE users\n) TABLESPACE users PCTFREE 10",
        "COMMENT ON COLUMN jz_test.brxm IS '病人姓名'",
        "CREATE INDEX idx_jz_test_djsj ON jz_test (djsj DESC) TABLESPACE users",
        "ALTER TABLE jz_test ADD CONSTRAINT uk_jz_test UNIQUE (brxm)",
        "ALTER TABLE jz_test ADD (lxdh VARCHAR2(4), nl NUMBER(3))",
        "INSERT INTO jz_test (jlxh, brxm) VALUES (1, '张三')",
    });
    check({
        {"SELECT jlxh, djsj, xb, bz, lxdh FROM jz_test", {"1|D:2024-05-01 12:00:00|1|~|~"}},
        {"SELECT table_name, column_name, comments FROM user_col_comments", {"JZ_TEST|BRXM|病人姓名"}},
    });
    Error error;
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO jz_test (jlxh, brxm) VALUES (2, '张三')"), error));
    EXPECT_EQ(error.code, 1);
    EXPECT_FALSE(s->execute(QStringLiteral("INSERT INTO jz_test (jlxh, lxdh) VALUES (3, '12345')"), error));
    EXPECT_EQ(error.code, 12899);
    EXPECT_FALSE(s->execute(QStringLiteral("ALTER TABLE jz_test ADD CONSTRAINT fk FOREIGN KEY (xb) REFERENCES t (a)"),
                            error));
    EXPECT_EQ(error.code, 900);
    EXPECT_TRUE(error.text.contains(QLatin1String("FOREIGN"))) << error.text.toStdString();
    TestServer::run(*s, {"DROP TABLE jz_test CASCADE CONSTRAINTS"});
    check({{"SELECT count(*) FROM user_col_comments", {"0"}}, {"SELECT jlxh FROM jz_test", {}, 942}});
}

TEST_P(DialectTest, DictionaryViews)
{
    TestServer::run(*s, {"COMMENT ON TABLE ksdmb IS '科室代码表'", "ANALYZE TABLE ksdmb COMPUTE STATISTICS"});
    check({
        {"SELECT table_name, num_rows FROM user_tables WHERE table_name IN ('KSDMB', 'JZ_JZYJBRDJB') ORDER BY 1",
         {"JZ_JZYJBRDJB|~", "KSDMB|4"}},
        {"SELECT count(*) FROM user_tables WHERE table_name = 'KSDMB' AND last_analyzed IS NOT NULL", {"1"}},
        {"SELECT a.table_name, a.comments FROM user_tab_comments a WHERE a.table_name LIKE 'KS%'",
         {"KSDMB|科室代码表"}},
        {"SELECT dummy FROM dual", {"X"}},
    });
    Error error;
    EXPECT_FALSE(s->execute(QStringLiteral("ANALYZE TABLE nosuch COMPUTE STATISTICS"), error));
    EXPECT_EQ(error.code, 942);
}

} // namespace

namespace {

// Rows, or the ORA code the statement failed with.
QString outcome(Session &s, const QString &sql, const std::vector<std::pair<QString, Datum>> &binds)
{
    Error error;
    const QStringList got = TestServer::rows(s, sql, binds, error);
    return error.ok() ? got.join(QLatin1Char('\n')) : QStringLiteral("ORA-%1").arg(error.code);
}

} // namespace

// Whole-number binds are translated a second time so that TRUNC of their
// quotients runs as SQLite's integer division. Each form must give what Oracle's
// arithmetic gives for the same values: here the same values bound as
// fractional-typed numbers, which take the general path, across signs, zero
// divisors, NULL and the largest whole bind.
// On the stand-in alone: the whole-number shape is one of its speed rules.
TEST_F(TranslatorTest, WholeBindsGiveOraclesResultsAsIntegers)
{
    const char *const forms[] = {
        "SELECT TRUNC(:a/60/(:b/60),0), TRUNC(TRUNC(:a/60/(:b/60),0)*(:b/60),0) FROM dual",
        "SELECT TRUNC(MOD(:a,60)/:b,0)*:b, MOD(TRUNC(:a/:b),24), TRUNC(:a/:b) FROM dual",
        "SELECT TRUNC(:a*7/(:b*3)), TRUNC(:a/:b/:b), TRUNC(:a/(:b/7)), TRUNC(-:a/:b) FROM dual",
        "SELECT TRUNC(:a/7*:b), TRUNC(:a/60/(:b/60),1), TRUNC(:a/60) + :b FROM dual",
    };
    const qint64 as[] = {-1000000, -61, -7, -1, 0, 1, 7, 59, 60, 61, 119, 120, 1439, 6039, 1000000};
    const qint64 bs[] = {-120, -7, -1, 0, 1, 3, 7, 60, 90, 100, 120, 1440, 1000000};
    for (const char *form : forms) {
        const QString sql = QString::fromUtf8(form);
        for (qint64 a : as) {
            for (qint64 b : bs) {
                const QString whole = outcome(*s, sql, {{QStringLiteral("A"), Datum(a)}, {QStringLiteral("B"), Datum(b)}});
                const QString general = outcome(*s, sql, {{QStringLiteral("A"), Datum(double(a))},
                                                          {QStringLiteral("B"), Datum(double(b))}});
                EXPECT_EQ(whole.toStdString(), general.toStdString()) << form << " a=" << a << " b=" << b;
            }
        }
        // NULL is no whole number: the general path, NULL through
        const QString nulls = outcome(*s, sql, {{QStringLiteral("A"), Datum()}, {QStringLiteral("B"), Datum(qint64(60))}});
        EXPECT_EQ(nulls.count(QLatin1Char('~')), nulls.count(QLatin1Char('|')) + 1) << form << nulls.toStdString();
    }
    // truncation towards zero, as Oracle's TRUNC, and a zero divisor is ORA-01476
    check({
        {"SELECT TRUNC(:a/:b), TRUNC(-:a/:b), TRUNC(:a/-:b), TRUNC(:a/60/(:b/60),0) FROM dual", {"3|-3|-3|3"}},
        {"SELECT TRUNC(:a/(:b - 2)) FROM dual", {}, 1476},
    },
          {{QStringLiteral("A"), Datum(qint64(7))}, {QStringLiteral("B"), Datum(qint64(2))}});

    // the quotient runs as an integer division only in the whole-number shape
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    ASSERT_TRUE(session);
    Translator translator(session->catalog(), QStringLiteral("EDIS"));
    Error error;
    const QString sql = QStringLiteral("SELECT TRUNC(:a/60/(:b/60),0) FROM dual");
    const auto general = translator.translate(sql, error);
    const auto shaped = translator.translate(sql, Translator::BindShape{0, 1}, error);
    ASSERT_TRUE(general && shaped) << error.text.toStdString();
    EXPECT_EQ(general->shapeBinds, (std::vector<int>{0, 1}));
    EXPECT_FALSE(general->script[0].contains(QLatin1String("ELSE")));
    EXPECT_TRUE(shaped->script[0].contains(QLatin1String("ELSE (?1) / (?2) END"))) << shaped->script[0].toStdString();
    EXPECT_EQ(translator.translate(sql, Translator::BindShape{0, 1}, error), shaped);
}

// SQLite's own || where a side is known to be a text that is neither NULL nor
// empty, and TO_CHAR pictures of time fields cut from the dates the date
// functions write.
TEST_P(DialectTest, TextsAndTimesOfDateExpressionsWithoutCalls)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-02-29 23:59:59'"});
    check({
        {"SELECT TO_CHAR(NULL) || ':' || TO_CHAR(NULL), (ksmc || ':') || ksmc, ('-' || ksmc) || TO_CHAR(xh, '00') "
         "FROM ksdmb ORDER BY ksdm",
         {":|内科:内科|-内科 01", ":|儿科:儿科|-儿科 03", ":|外科:外科|-外科 02", ":|眼科:眼科|-眼科"}},
        {"SELECT TO_CHAR(TO_DATE('13:40', 'hh24:mi') + 30/(24*60), 'hh24:mi'), "
         "TO_CHAR(TO_DATE('23:50', 'hh24:mi') + 20/1440, 'hh24:mi:ss'), TO_CHAR(rysj + 1/24, 'hh24:mi'), "
         "TO_CHAR(rysj - 0.5, 'mm-dd hh24'), TO_CHAR(TO_DATE(NULL, 'hh24:mi'), 'hh24:mi'), "
         "TO_CHAR(SYSDATE, 'hh24:mi'), TO_CHAR(ADD_MONTHS(rysj, 1), 'dd'), TO_CHAR(rysj + 1, 'yyyy') "
         "FROM jz_jzyjbrdjb WHERE jlxh = 3",
         {"14:10|00:10:00|00:59|01-02 11|~|23:59|02|2024"}},
    });
}

// The whole-number terms a one-table select repeats are worked out once per
// row in a derived table of the table's own name: qualified names, ordering
// and sub-selects still see the table, and a term standing where only some
// rows work it out (DECODE, CASE) stays there, so that a zero divisor on the
// other rows fails nothing.
TEST_P(DialectTest, RepeatedWholeTermsWorkedOutOncePerRow)
{
    check({
        {"SELECT r.jlxh, MOD(TO_NUMBER(TO_CHAR(r.rysj,'mi')),7), MOD(TO_NUMBER(TO_CHAR(r.rysj,'mi')),7) * 2, "
         "TO_NUMBER(TO_CHAR(rysj,'hh24'))*60 + 1, TO_NUMBER(TO_CHAR(rysj,'hh24'))*60 + 1 FROM jz_jzyjbrdjb r "
         "WHERE r.jlxh < 4 ORDER BY r.rysj DESC",
         {"3|3|6|1381|1381", "2|2|4|541|541", "1|0|0|481|481"}},
        // only the columns read pass through: ordering and sub-selects find theirs
        {"SELECT MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7), MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7), "
         "(SELECT ksmc FROM ksdmb k WHERE k.ksdm = r.ksdm) FROM jz_jzyjbrdjb r WHERE jlxh < 4 ORDER BY jlxh DESC",
         {"3|3|~", "2|2|外科", "0|0|内科"}},
        {"SELECT (SELECT count(*) FROM ksdmb k WHERE k.xh = MOD(TO_NUMBER(TO_CHAR(r.rysj,'hh24')),3) + 1), "
         "MOD(TO_NUMBER(TO_CHAR(r.rysj,'hh24')),3) + 1, MOD(TO_NUMBER(TO_CHAR(r.rysj,'hh24')),3) + 1 "
         "FROM jz_jzyjbrdjb r WHERE jlxh IN (1, 2) ORDER BY jlxh",
         {"1|3|3", "1|1|1"}},
        {"SELECT DECODE(:b, 0, -1, TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/:b)), "
         "CASE WHEN :b <> 0 THEN TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/:b) END FROM jz_jzyjbrdjb WHERE jlxh = 2",
         {"-1|~"}},
    },
          {{QStringLiteral("B"), Datum(qint64(0))}});
    // the lowering checked below is the stand-in's own (its speed rules)
    if (GetParam() == Engine::PostgreSql)
        return;
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    ASSERT_TRUE(session);
    Translator translator(session->catalog(), QStringLiteral("EDIS"));
    Error error;
    const auto tr = translator.translate(
        QStringLiteral("SELECT MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7), MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7) FROM jz_jzyjbrdjb"),
        error);
    ASSERT_TRUE(tr) << error.text.toStdString();
    EXPECT_EQ(tr->script[0].count(QLatin1String("substring(")), 1) << tr->script[0].toStdString();
}

// SUBSTR(TO_CHAR(x, picture), …) runs as one call; it must cut what the two
// calls cut, for numbers, dates, NULL and every kind of range.
TEST_P(DialectTest, SubstrOfToCharInOneCall)
{
    const char *const values[] = {"5", "-5", "123", "0.5", "NULL", "rysj"};
    const char *const pictures[] = {"'00'", "'990.00'", "'dd/mm/yyyy hh24'", "'FM999'"};
    const char *const ranges[] = {"2, 2", "1, 1", "2", "-3, 2", "0, 9", "9", "2, 0", "'x', 1"};
    for (const char *v : values) {
        for (const char *p : pictures) {
            for (const char *r : ranges) {
                const QString x = QStringLiteral("TO_CHAR(%1, %2)").arg(QLatin1String(v), QLatin1String(p));
                const QString one = QStringLiteral("SELECT SUBSTR(%1, %2) FROM jz_jzyjbrdjb WHERE jlxh = 3")
                                        .arg(x, QLatin1String(r));
                const QString two = QStringLiteral("SELECT SUBSTR((SELECT %1 FROM dual), %2) FROM jz_jzyjbrdjb "
                                                   "WHERE jlxh = 3")
                                        .arg(QString(x).replace(QLatin1String("rysj"), QLatin1String("jz_jzyjbrdjb.rysj")),
                                             QLatin1String(r));
                EXPECT_EQ(outcome(*s, one, {}).toStdString(), outcome(*s, two, {}).toStdString()) << one.toStdString();
            }
        }
    }
    check({{"SELECT SUBSTR(TO_CHAR(5, '00'), 2, 2), SUBSTR(TO_CHAR(-5, '00'), 1, 1), SUBSTR(TO_CHAR(123, '00'), 2), "
            "SUBSTR(TO_CHAR(rysj, 'dd/mm/yyyy'), 4, 2) FROM jz_jzyjbrdjb WHERE jlxh = 3",
            {"05|-|##|01"}}});
}

// TO_DATE(t, picture) ± n runs as one call; it must give what the two give.
TEST_P(DialectTest, DateArithmeticOnToDateInOneCall)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-02-29 23:59:59'"});
    const char *const texts[] = {"'13:40'", "' 04: 00'", "'23:59'", "NULL", "'25:00'", "ksmc"};
    const char *const days[] = {"30/(24*60)", "-1.5", "0", "1/86400", "(jlxh - 3)", "TO_NUMBER(NULL)"};
    for (const char *t : texts) {
        for (const char *n : days) {
            for (const char *form : {"%1 + %2", "%2 + %1", "%1 - %2"}) {
                const QString date = QStringLiteral("TO_DATE(%1, 'hh24:mi')").arg(QLatin1String(t));
                const QString one = QStringLiteral("SELECT ") + QString::fromLatin1(form).arg(date, QLatin1String(n))
                                    + QStringLiteral(" FROM jz_jzyjbrdjb WHERE jlxh = 3");
                const QString two = QStringLiteral("SELECT ")
                                    + QString::fromLatin1(form).arg(QStringLiteral("(SELECT %1 FROM dual)")
                                                                        .arg(QString(date).replace(
                                                                            QLatin1String("ksmc"),
                                                                            QLatin1String("jz_jzyjbrdjb.ksmc"))),
                                                                    QLatin1String(n))
                                    + QStringLiteral(" FROM jz_jzyjbrdjb WHERE jlxh = 3");
                EXPECT_EQ(outcome(*s, one, {}).toStdString(), outcome(*s, two, {}).toStdString()) << one.toStdString();
            }
        }
    }
    check({{"SELECT TO_DATE('13:40', 'hh24:mi') + 30/(24*60), 1 + TO_DATE('2024-03-01', 'yyyy-mm-dd'), "
            "TO_DATE('2024-03-01', 'yyyy-mm-dd') - 0.5 FROM dual",
            {"D:2024-02-01 14:10:00|D:2024-03-02 00:00:00|D:2024-02-29 12:00:00"}}});
}

// A bind that the SQLite statement no longer reads (a constant GROUP BY term,
// or a whole number read from an equal one) still takes its value.
TEST_P(DialectTest, BindsTheTranslationDoesNotReadStillBind)
{
    check({
        {"SELECT count(*), MAX(:x) FROM jz_jzyjbrdjb GROUP BY :y", {"4|5"}},
        {"SELECT TRUNC(:x/2) + TRUNC(:y/2), :y FROM dual", {"4|5"}},
    },
          {{QStringLiteral("X"), Datum(qint64(5))}, {QStringLiteral("Y"), Datum(qint64(5))}});
}

// The end of a time-of-day band, TO_CHAR(TO_DATE(h||':'||m, 'hh24:mi') + n/(24*60), 'hh24:mi'),
// runs as minutes of the day when h, m and n are whole. Each form must give what
// the general path gives (the same values bound as fractional-typed numbers):
// past midnight, at the bounds of hours and minutes, and the TO_DATE errors
// outside them, negative moves and moves of a day or more.
TEST_P(DialectTest, TimeOfDayBandEndsAsMinutesOfTheDay)
{
    TestServer::run(*s, {"ALTER SYSTEM SET CLOCK = 'FIXED 2024-12-31 23:59:59'",
                         "INSERT INTO jz_jzyjbrdjb VALUES (5, NULL, '1', NULL, NULL, 5)"});
    const char *const forms[] = {
        "SELECT TO_CHAR(TO_DATE(TO_CHAR(:h,'00')||':'||TO_CHAR(:m,'00'),'hh24:mi') + :d/(24*60),'hh24:mi') FROM dual",
        "SELECT TO_CHAR(TO_DATE(:h||':'||:m,'hh24:mi') + :d/1440,'hh24:mi'), "
        "TO_CHAR(:d/86400 + TO_DATE(:h||':'||:m,'HH24:MI'),'HH24:MI') FROM dual",
        "SELECT TO_CHAR(TO_DATE(:h||':'||TO_CHAR(:m,'00'),'hh24:mi') + :d,'hh24:mi') FROM dual",
        "SELECT jlxh, TO_CHAR(TO_DATE(TO_CHAR(MOD(TO_NUMBER(TO_CHAR(rysj,'hh24')) + :h, 24),'00')||':'"
        "||TO_CHAR(TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/30)*30 + :m,'00'),'hh24:mi') + :d/(24*60),'hh24:mi') "
        "FROM jz_jzyjbrdjb WHERE jlxh < 5 ORDER BY jlxh",
        // a NULL hour: the general path's answer
        "SELECT TO_CHAR(TO_DATE(TO_CHAR(TO_NUMBER(TO_CHAR(rysj,'hh24')),'00')||':'||TO_CHAR(:m,'00'),'hh24:mi') "
        "+ :d/(24*60),'hh24:mi') FROM jz_jzyjbrdjb WHERE jlxh = 5",
    };
    const qint64 hs[] = {-1, 0, 9, 23, 24, 100, 1000000};
    const qint64 ms[] = {-1, 0, 5, 59, 60};
    const qint64 ds[] = {-1440, -1, 0, 1, 30, 120, 1439, 1440, 1441, 1000000};
    for (const char *form : forms) {
        const QString sql = QString::fromUtf8(form);
        for (qint64 h : hs) {
            for (qint64 m : ms) {
                for (qint64 d : ds) {
                    const auto binds = [&](auto cast) {
                        return std::vector<std::pair<QString, Datum>>{{QStringLiteral("H"), Datum(cast(h))},
                                                                      {QStringLiteral("M"), Datum(cast(m))},
                                                                      {QStringLiteral("D"), Datum(cast(d))}};
                    };
                    const QString whole = outcome(*s, sql, binds([](qint64 v) { return v; }));
                    const QString general = outcome(*s, sql, binds([](qint64 v) { return double(v); }));
                    EXPECT_EQ(whole.toStdString(), general.toStdString())
                        << form << " h=" << h << " m=" << m << " d=" << d;
                }
            }
        }
    }
    const std::vector<std::pair<QString, Datum>> lastMinute = {
        {QStringLiteral("H"), Datum(qint64(23))}, {QStringLiteral("M"), Datum(qint64(59))},
        {QStringLiteral("D"), Datum(qint64(1))}};
    check({
        {forms[0], {"00:00"}},
        {forms[1], {"00:00|23:59"}},
        {"SELECT TO_CHAR(TO_DATE(TO_CHAR(:h + 1,'00')||':'||TO_CHAR(:m,'00'),'hh24:mi') + :d/1440,'hh24:mi') "
         "FROM dual", {}, 1850},
        {"SELECT TO_CHAR(TO_DATE(TO_CHAR(:h,'00')||':'||TO_CHAR(:m + 1,'00'),'hh24:mi') + :d/1440,'hh24:mi') "
         "FROM dual", {}, 1851},
    },
          lastMinute);
    check({{forms[3], {"1|08:30", "2|10:00", "3|00:00", "4|10:30"}}},
          {{QStringLiteral("H"), Datum(qint64(0))}, {QStringLiteral("M"), Datum(qint64(0))},
           {QStringLiteral("D"), Datum(qint64(30))}});

    // the minutes of the day run only in the whole-number shape
    // the lowering checked below is the stand-in's own (its speed rules)
    if (GetParam() == Engine::PostgreSql)
        return;
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    ASSERT_TRUE(session);
    Translator translator(session->catalog(), QStringLiteral("EDIS"));
    Error error;
    const QString sql = QString::fromUtf8(forms[0]);
    const auto general = translator.translate(sql, error);
    const auto shaped = translator.translate(sql, Translator::BindShape{0, 1, 2}, error);
    ASSERT_TRUE(general && shaped) << error.text.toStdString();
    EXPECT_FALSE(general->script[0].contains(QLatin1String("printf(")));
    EXPECT_TRUE(shaped->script[0].contains(QLatin1String("printf("))) << shaped->script[0].toStdString();
}

namespace {

using oracle::testing::TestServer;

// Only the functions the stand-in defines are callable by name: SQLite's own,
// which may read memory or run for minutes, and the helpers the translation
// itself writes are unknown identifiers, wherever a statement names them.
// On the stand-in alone: the functions named here are SQLite's and its own.
TEST_F(TranslatorTest, OnlyTheStandInsFunctionsAreCallable)
{
    check({
        {"SELECT fts3_tokenizer('simple') FROM dual", {}, 904},
        {"SELECT randomblob(1000000000) FROM dual", {}, 904},
        {"SELECT printf('%.*c', 2000000000, 'x') FROM dual", {}, 904},
        {"SELECT sqlite_version() FROM dual", {}, 904},
        {"SELECT load_extension('x') FROM dual", {}, 904},
        {"SELECT typeof(1), substring('abc', 1, 1) FROM dual", {}, 904},
        {"SELECT ora_add(1, 2) FROM dual", {}, 904},
        {"SELECT ora_to_char_substr(5, '00', 2, 2) FROM dual", {}, 904},
        {"SELECT count(*) FROM ksdmb WHERE ora_check_width(ksdm, 1, 'x', 0) = 1", {}, 904},
        {"SELECT SUBSTR('abc') FROM dual", {}, 938},
        {"SELECT MAX(xh, 1) FROM ksdmb", {}, 939},
        {"SELECT SUM(*) FROM ksdmb", {}, 936},
        {"SELECT NULLIF(xh, 1), COALESCE(xh, 0), UPPER('a'), uf_get_age(NULL, NULL, 1) FROM ksdmb WHERE ksdm = '1'",
         {"~|1|A|~"}},
    });
    for (const char *ddl : {"CREATE TABLE jz_f1 (a NUMBER DEFAULT randomblob(9))",
                            "CREATE TABLE jz_f2 (a NUMBER CHECK (sqlite_version() IS NOT NULL))",
                            "CREATE VIEW jz_f3 AS SELECT char(65) c FROM dual"}) {
        Error error;
        EXPECT_FALSE(s->execute(QString::fromUtf8(ddl), error)) << ddl;
        EXPECT_EQ(error.code, 904) << ddl << "\n" << error.text.toStdString();
    }
}

// Constraints are read into the tree and written again for SQLite: a table's
// key is NOT NULL as in Oracle, a CHECK is lowered like any condition, and a
// foreign key deletes its children on cascade.
TEST_P(DialectTest, ConstraintsHoldAsOracleDeclaresThem)
{
    TestServer::run(*s, {
        "CREATE TABLE jz_parent (dm VARCHAR2(4), mc VARCHAR2(10) NOT NULL, "
        "CONSTRAINT pk_parent PRIMARY KEY (dm) USING INDEX TABLESPACE users ENABLE)",
        "CREATE TABLE jz_child (jlxh NUMBER(10) CONSTRAINT pk_child PRIMARY KEY, "
        "dm VARCHAR2(4) REFERENCES jz_parent (dm) ON DELETE CASCADE, xb CHAR(1) NULL CONSTRAINT ck_xb CHECK (xb IN ('1', '2')), "
        "nl NUMBER(3) CHECK (nl BETWEEN 0 AND 150) ENABLE VALIDATE, CONSTRAINT uk_child UNIQUE (dm, xb))",
        "INSERT INTO jz_parent VALUES ('A', '甲')",
        "INSERT INTO jz_child VALUES (1, 'A', '1', 30)",
    });
    struct Write {
        const char *sql;
        int error;
    };
    const Write writes[] = {
        {"INSERT INTO jz_parent (mc) VALUES ('乙')", 1400},
        {"INSERT INTO jz_parent VALUES ('B', NULL)", 1400},
        {"INSERT INTO jz_child VALUES (2, 'A', '3', 30)", 2290},
        {"INSERT INTO jz_child VALUES (2, 'A', '2', 151)", 2290},
        {"INSERT INTO jz_child VALUES (2, 'A', '1', 31)", 1},
        {"INSERT INTO jz_child VALUES (2, 'Z', '2', 31)", 2291},
        {"INSERT INTO jz_child VALUES (NULL, 'A', '2', 31)", 1400},
        {"INSERT INTO jz_child VALUES (2, 'A', '2', 31)", 0},
        {"DELETE FROM jz_parent WHERE dm = 'A'", 0},
        {"CREATE TABLE jz_binds (a NUMBER DEFAULT :x)", 1027},
        {"CREATE TABLE jz_binds (a NUMBER CHECK (a > ?))", 1027},
        {"CREATE TABLE jz_binds (a NUMBER CHECK (a >))", 936},
        {"CREATE TABLE jz_binds (a NUMBER, CONSTRAINT x FOREIGN KEY a REFERENCES jz_parent)", 906},
    };
    for (const Write &w : writes) {
        Error error;
        EXPECT_EQ(s->execute(QString::fromUtf8(w.sql), error), w.error == 0) << w.sql;
        EXPECT_EQ(error.code, w.error) << w.sql << "\n" << error.text.toStdString();
    }
    check({{"SELECT count(*) FROM jz_child", {"0"}}});
}

// ROWNUM takes the first rows before any ordering; the ordering may name a
// column the select does not show, or an expression.
TEST_P(DialectTest, RownumRowsAreOrderedByAnyTerm)
{
    check({
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE rownum <= 2 ORDER BY rysj DESC", {"2", "1"}},
        {"SELECT jlxh, ksdm FROM jz_jzyjbrdjb WHERE rownum <= 3 ORDER BY NVL(ksdm, 'z') DESC, 1", {"3|~", "2|2", "1|1"}},
        {"SELECT jlxh a, ksdm a FROM jz_jzyjbrdjb WHERE ROWNUM < 3 ORDER BY rysj", {"1|1", "2|2"}},
        {"SELECT jlxh n FROM jz_jzyjbrdjb WHERE ROWNUM <= 2 ORDER BY n DESC", {"2", "1"}},
        {"SELECT jlxh, ksmc FROM jz_jzyjbrdjb WHERE ROWNUM <= 4 ORDER BY ksmc, jz_jzyjbrdjb.jlxh DESC",
         {"1|内科", "2|外科", "4|~", "3|~"}},
        {"SELECT * FROM ksdmb WHERE ROWNUM <= 2 ORDER BY ksmc DESC", {"2|外科|2|1", "1|内科|1|1"}},
        {"SELECT * FROM ksdmb WHERE ROWNUM <= 2 ORDER BY UPPER(ksmc)", {}, 1785},
    });
}

// WITH names a select for the main select and the factored subqueries after
// it, like a view that lives as long as the statement.
TEST_P(DialectTest, FactoredSubqueriesReadLikeViews)
{
    check({
        {"WITH k AS (SELECT ksdm, ksmc FROM ksdmb WHERE mjpb = 1) SELECT ksmc FROM k ORDER BY ksdm",
         {"内科", "儿科", "外科"}},
        // a department pass and a total pass over one count
        {"WITH c AS (SELECT ksdm, COUNT(*) n FROM jz_jzyjbrdjb GROUP BY ksdm) "
         "SELECT 0 xh, ksdm, n FROM c WHERE ksdm = '2' UNION ALL SELECT 1, NULL, SUM(n) FROM c ORDER BY 1",
         {"0|2|1", "1|~|4"}},
        {"WITH d (code, name) AS (SELECT ksdm, ksmc FROM ksdmb WHERE mjpb = 1), "
         "e AS (SELECT code FROM d WHERE name <> '外科') SELECT COUNT(*), MAX(e.code) FROM e",
         {"2|12"}},
        {"WITH d AS (SELECT ksdm, ksmc FROM ksdmb) SELECT r.jlxh, d.ksmc FROM jz_jzyjbrdjb r, d "
         "WHERE r.ksdm = d.ksdm ORDER BY r.jlxh",
         {"1|内科", "2|外科"}},
        {"WITH d AS (SELECT ksdm, ksmc FROM ksdmb WHERE mjpb = 1) SELECT r.jlxh, x.ksmc FROM jz_jzyjbrdjb r, d x "
         "WHERE r.ksdm = x.ksdm(+) ORDER BY r.jlxh",
         {"1|内科", "2|外科", "3|~", "4|~"}},
        // the factored name hides the table inside the statement, not outside
        // it, and not where a schema names the table
        {"WITH ksdmb AS (SELECT ksdm, ksmc FROM jz_jzyjbrdjb WHERE jlxh = 1) SELECT ksmc FROM ksdmb", {"内科"}},
        {"SELECT (SELECT COUNT(*) FROM (WITH ksdmb AS (SELECT ksdm FROM jz_jzyjbrdjb WHERE jlxh = 1) "
         "SELECT ksdm FROM ksdmb) x), COUNT(*) FROM ksdmb",
         {"1|4"}},
        {"WITH ksdmb AS (SELECT ksdm FROM jz_jzyjbrdjb WHERE jlxh = 1) SELECT COUNT(*) FROM edis.ksdmb", {"4"}},
        {"WITH r AS (SELECT jlxh, rysj FROM jz_jzyjbrdjb ORDER BY jlxh DESC) SELECT jlxh FROM r WHERE ROWNUM <= 2",
         {"4", "3"}},
        {"SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE ksdm IN (WITH d AS (SELECT ksdm FROM ksdmb WHERE mjpb = 1) "
         "SELECT ksdm FROM d)",
         {"2"}},
        // the kind of a column comes through: a date sorts and prints as one
        {"WITH r AS (SELECT rysj t FROM jz_jzyjbrdjb WHERE jlxh IN (1, 3)) SELECT TO_CHAR(t + 1, 'yyyy-mm-dd') FROM r "
         "ORDER BY t DESC",
         {"2024-01-03", "2024-01-02"}},
        {"WITH a AS (SELECT x FROM b), b AS (SELECT 1 x FROM dual) SELECT x FROM a", {}, 942},
        {"WITH a AS (SELECT 1 x FROM dual), a AS (SELECT 2 x FROM dual) SELECT x FROM a", {}, 957},
        {"WITH a (n) AS (SELECT 1 FROM dual UNION ALL SELECT n + 1 FROM a WHERE n < 3) SELECT n FROM a", {}, 3001},
        {"WITH a (x, y) AS (SELECT 1 FROM dual) SELECT x FROM a", {}, 32038},
        {"SELECT b.x FROM (WITH a AS (SELECT 1 x FROM dual) SELECT x FROM a) b, a", {}, 942},
    });
    TestServer::run(*s, {"INSERT INTO ksdmb (ksdm, ksmc) WITH d AS (SELECT ksdm, ksmc FROM jz_jzyjbrdjb "
                         "WHERE jlxh = 1) SELECT ksdm || '0', ksmc FROM d"});
    check({{"SELECT ksmc FROM ksdmb WHERE ksdm = '10'", {"内科"}}});
}

// Terms worked out once per row read the columns of the select they stand
// in: over a factored subquery those are its own, not a table's.
TEST_F(TranslatorTest, RepeatedWholeTermsOverAFactoredSubquery)
{
    check({
        {"WITH r AS (SELECT jlxh, rysj FROM jz_jzyjbrdjb) SELECT r.jlxh, MOD(TO_NUMBER(TO_CHAR(r.rysj,'mi')),7), "
         "MOD(TO_NUMBER(TO_CHAR(r.rysj,'mi')),7) * 2 FROM r WHERE r.jlxh < 3 ORDER BY r.jlxh",
         {"1|0|0", "2|2|4"}},
    });
}

// A factored subquery read twice is worked out once; one read once is left to
// the engine to merge into its reader. Only real tables take the schema.
TEST_F(TranslatorTest, FactoredSubqueriesReadTwiceAreMaterialized)
{
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    ASSERT_TRUE(session);
    struct Written {
        Dialect dialect;
        const char *sql;
        std::vector<const char *> has, hasNot;
    };
    const Written cases[] = {
        {Dialect::sqlite(), "WITH c AS (SELECT ksdm FROM ksdmb) SELECT ksdm FROM c",
         {"WITH \"C\" AS (SELECT"}, {"MATERIALIZED"}},
        {Dialect::sqlite(), "WITH c AS (SELECT ksdm FROM ksdmb) SELECT ksdm FROM c UNION ALL SELECT ksdm FROM c",
         {"WITH \"C\" AS MATERIALIZED (SELECT"}, {}},
        {Dialect::sqlite(), "WITH c AS (SELECT ksdm FROM ksdmb), d AS (SELECT ksdm FROM c) SELECT c.ksdm FROM c, d",
         {"\"C\" AS MATERIALIZED (", "\"D\" AS (SELECT"}, {"\"D\" AS MATERIALIZED"}},
        {Dialect::postgreSql(QStringLiteral("dep"), QStringLiteral("sys")),
         "WITH ksdmb AS (SELECT ksdm FROM jz_jzyjbrdjb) SELECT a.ksdm FROM ksdmb a, ksdmb b, ksdmb k",
         {"WITH \"KSDMB\" AS MATERIALIZED (SELECT", " FROM \"dep\".\"JZ_JZYJBRDJB\")",
          " FROM \"KSDMB\" AS \"A\", \"KSDMB\" AS \"B\", \"KSDMB\" AS \"K\""},
         {"\"dep\".\"KSDMB\""}},
    };
    for (const Written &c : cases) {
        Translator translator(session->catalog(), QStringLiteral("EDIS"), RuleSet::all(), c.dialect);
        Error error;
        const auto tr = translator.translate(QString::fromUtf8(c.sql), error);
        ASSERT_TRUE(tr) << c.sql << "\n" << error.text.toStdString();
        for (const char *text : c.has)
            EXPECT_TRUE(tr->script[0].contains(QString::fromUtf8(text))) << text << "\n" << tr->script[0].toStdString();
        for (const char *text : c.hasNot)
            EXPECT_FALSE(tr->script[0].contains(QString::fromUtf8(text))) << text << "\n" << tr->script[0].toStdString();
    }
}

// Text sorts in GBK order wherever it comes from; numbers and dates sort
// without a collation, and a column the WHERE keeps from NULL without a
// NULLS clause, so that SQLite can walk an index instead of sorting.
TEST_P(DialectTest, OrderingCollatesTextAndPlacesNullsAsOracle)
{
    TestServer::run(*s, {"CREATE INDEX jz_jzyjbrdjb_rysj ON jz_jzyjbrdjb (rysj)"});
    check({
        {"SELECT ksmc || '' FROM ksdmb ORDER BY 1", {"儿科", "内科", "外科", "眼科"}},
        {"SELECT TO_CHAR(xh) || ksmc t FROM ksdmb WHERE xh IS NOT NULL ORDER BY t DESC", {"3儿科", "2外科", "1内科"}},
        {"SELECT xh FROM ksdmb WHERE xh > 0 ORDER BY xh DESC", {"3", "2", "1"}},
        {"SELECT xh FROM ksdmb WHERE xh > 0 OR xh IS NULL ORDER BY xh DESC", {"~", "3", "2", "1"}},
        {"SELECT xh FROM ksdmb WHERE NOT (xh IS NULL) ORDER BY xh", {"1", "2", "3"}},
        {"SELECT k.xh FROM jz_jzyjbrdjb r, ksdmb k WHERE r.ksdm = k.ksdm(+) AND r.jlxh > 0 ORDER BY k.xh DESC",
         {"~", "~", "2", "1"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb WHERE rysj BETWEEN :RQ1 AND :RQ2 ORDER BY jz_jzyjbrdjb.rysj DESC",
         {"3", "4", "2", "1"}},
        // the texts of dates through digits and separators
        {"SELECT TO_CHAR(rysj,'yyyy-mm-dd') lqrq, ksmc FROM jz_jzyjbrdjb ORDER BY lqrq, ksmc",
         {"2024-01-01|内科", "2024-01-01|外科", "2024-01-02|~", "2024-01-02|~"}},
        {"SELECT jlxh FROM jz_jzyjbrdjb ORDER BY TO_CHAR(rysj,'hh24:mi:ss') DESC", {"3", "4", "2", "1"}},
        {"SELECT TO_CHAR(b.rysj,'yyyy-mm-dd') d, r.jlxh FROM jz_jzyjbrdjb r, jz_jzyjbrdjb b "
         "WHERE b.jlxh(+) = r.jlxh * 2 ORDER BY 1 DESC, 2",
         {"~|3", "~|4", "2024-01-02|2", "2024-01-01|1"}},
    },
          {{QStringLiteral("RQ1"), Datum(QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC))},
           {QStringLiteral("RQ2"), Datum(QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59), Qt::UTC))}});

    // the lowering checked below is the stand-in's own (its speed rules)
    if (GetParam() == Engine::PostgreSql)
        return;
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    ASSERT_TRUE(session);
    const Catalog &catalog = session->catalog();
    Translator translator(catalog, QStringLiteral("EDIS"));
    Error error;
    const auto tr = translator.translate(
        QStringLiteral("SELECT jz_jzyjbrdjb.jlxh jlxh, jz_jzyjbrdjb.rysj rysj FROM jz_jzyjbrdjb "
                       "WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2 ORDER BY jz_jzyjbrdjb.rysj DESC"),
        error);
    ASSERT_TRUE(tr) << error.text.toStdString();
    sqlite3_stmt *plan = nullptr;
    const QByteArray explain = ("EXPLAIN QUERY PLAN " + tr->script[0]).toUtf8();
    ASSERT_EQ(sqlite3_prepare_v2(session->handle(), explain.constData(), -1, &plan, nullptr), SQLITE_OK)
        << sqlite3_errmsg(session->handle());
    QStringList steps;
    while (sqlite3_step(plan) == SQLITE_ROW)
        steps << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(plan, 3)));
    sqlite3_finalize(plan);
    EXPECT_FALSE(steps.join(QLatin1Char('\n')).contains(QLatin1String("TEMP B-TREE"))) << steps.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(steps.join(QLatin1Char('\n')).contains(QLatin1String("jz_jzyjbrdjb_rysj"), Qt::CaseInsensitive));
}

// What SQLite refuses comes back with Oracle's code for it.
// On the stand-in alone: these are SQLite's limits.
TEST_F(TranslatorTest, SqliteRefusalsCarryOraclesCodes)
{
    check({
        {"INSERT INTO ksdmb VALUES ('x', 'y')", {}, 947},
        {"INSERT INTO ksdmb VALUES ('x', 'y', 1, 1, 1)", {}, 913},
        {"INSERT INTO ksdmb (ksdm, ksmc) VALUES ('x')", {}, 947},
        {"INSERT INTO ksdmb (ksdm) SELECT ksdm, ksmc FROM ksdmb", {}, 913},
        {"SELECT ksdm FROM ksdmb WHERE ksdm IN (SELECT ksdm, ksmc FROM ksdmb)", {}, 913},
        {"SELECT ksdm FROM ksdmb ORDER BY 3", {}, 1785},
        {"SELECT ksdm FROM ksdmb UNION SELECT ksdm FROM ksdmb ORDER BY 2", {}, 1785},
        {"SELECT nosuch(1) FROM dual", {}, 904},
    });
}

// Nesting deeper than the parser takes is refused with an error, never
// followed until the stack runs out, whatever nests.
TEST_P(DialectTest, DeepNestingIsRefusedNotFollowed)
{
    const auto repeat = [](const QString &open, const QString &inner, const QString &close, int n) {
        return open.repeated(n) + inner + close.repeated(n);
    };
    const int n = 10000;
    QStringList terms;
    for (int i = 0; i < n; ++i)
        terms << QStringLiteral("1");
    QString subqueries = QStringLiteral("1");
    for (int i = 0; i < n; ++i)
        subqueries = QStringLiteral("(SELECT ") + subqueries + QStringLiteral(" FROM dual)");
    const QString deep[] = {
        QStringLiteral("SELECT ") + repeat(QStringLiteral("("), QStringLiteral("1"), QStringLiteral(")"), n)
            + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT 1 FROM dual WHERE ") + QStringLiteral("NOT ").repeated(n) + QStringLiteral("1 = 1"),
        QStringLiteral("SELECT ") + repeat(QStringLiteral("NVL("), QStringLiteral("1"), QStringLiteral(", 1)"), n)
            + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT ") + repeat(QStringLiteral("DECODE(1, 1, "), QStringLiteral("1"), QStringLiteral(")"), n)
            + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT ")
            + repeat(QStringLiteral("CASE WHEN 1 = 1 THEN "), QStringLiteral("1"), QStringLiteral(" END"), n)
            + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT ") + subqueries + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT * FROM ") + repeat(QStringLiteral("(SELECT * FROM "), QStringLiteral("dual"), QStringLiteral(")"), n),
        QStringLiteral("SELECT ") + QStringLiteral("- ").repeated(n) + QStringLiteral("1 FROM dual"),
        QStringLiteral("SELECT ") + terms.join(QStringLiteral(" + ")) + QStringLiteral(" FROM dual"),
        QStringLiteral("SELECT ") + terms.join(QStringLiteral(" || ")) + QStringLiteral(" FROM dual"),
    };
    for (const QString &sql : deep) {
        Error error;
        TestServer::rows(*s, sql, {}, error);
        EXPECT_EQ(error.code, 900) << sql.left(60).toStdString();
        EXPECT_TRUE(error.text.contains(QLatin1String("nested"))) << error.text.left(200).toStdString();
    }
    // what the reports nest stays well inside
    check({{"SELECT NVL(NVL(NVL(NVL(NVL(NULL, NULL), NULL), NULL), NULL), 5) + 1 + 1 + 1 FROM dual", {"8"}}});
}

// A NUL would end the statement SQLite reads: it is refused wherever it stands.
TEST_P(DialectTest, NulBytesAreRefusedNotCutShort)
{
    const QString nul(QChar(0));
    for (const QString &sql : {QStringLiteral("DELETE FROM ksdmb WHERE ksdm = 'x") + nul + QStringLiteral("' OR 1 = 1"),
                               QStringLiteral("SELECT \"KS") + nul + QStringLiteral("DM\" FROM ksdmb"),
                               QStringLiteral("SELECT 1 FROM dual -- ") + nul}) {
        Error error;
        EXPECT_FALSE(s->execute(sql, error));
        EXPECT_EQ(error.code, 911) << error.text.toStdString();
    }
    check({{"SELECT count(*) FROM ksdmb", {"4"}}});
}

// Binding by name is one look-up a bind: a hundred thousand binds take a
// fraction of a second (by list look-up they took many seconds).
// On the stand-in alone: PostgreSQL takes at most 65535 binds a statement.
TEST_F(TranslatorTest, BindingIsLinearInTheNumberOfBinds)
{
    constexpr int n = 100000;
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral(":b%1").arg(i);
    QElapsedTimer timer;
    timer.start();
    Error error;
    auto st = s->prepare(QStringLiteral("SELECT count(*) FROM ksdmb WHERE xh IN (") + names.join(QLatin1Char(','))
                             + QLatin1Char(')'),
                         error);
    ASSERT_TRUE(st) << error.text.toStdString();
    for (int i = 0; i < n; ++i)
        ASSERT_TRUE(st->bind(QStringLiteral("B%1").arg(i), Datum(qint64(i % 3))));
    ASSERT_EQ(st->step(), Statement::Step::Row);
    EXPECT_EQ(backend::datumText(st->value(0)), QStringLiteral("2"));
    EXPECT_LT(timer.elapsed(), 5000);
}

} // namespace
