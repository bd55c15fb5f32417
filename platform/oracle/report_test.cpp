// The report statements of the triage and observation-room windows, written as
// the windows write them, over a small department whose answers were worked
// out by hand.

#include "platform/oracle/connect.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

QDateTime at(const char *text)
{
    QDateTime dt = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s = server.connect();
        ASSERT_TRUE(s);
        TestServer::run(*s, {
            "ALTER SYSTEM SET CLOCK = 'FIXED 2024-03-01 09:00:00'",
            "CREATE TABLE ksdmb (ksdm VARCHAR2(10) PRIMARY KEY, ksmc VARCHAR2(40), xh NUMBER(4), mjpb NUMBER(1))",
            "CREATE TABLE jz_jzyjbrdjb (jlxh NUMBER(10) PRIMARY KEY, rysj DATE, ksdm VARCHAR2(10), "
            "ksmc VARCHAR2(40), hzksdm VARCHAR2(100))",
            "CREATE TABLE jz_jzlqxxdjb (jlxh NUMBER(10) PRIMARY KEY, yjjlxh NUMBER(10), ksdm VARCHAR2(10), "
            "ksmc VARCHAR2(40), lqsj DATE)",
            "CREATE TABLE jz_jzlqxxdjb0 (yjjlxh NUMBER(10) PRIMARY KEY, lqsj DATE, lqqx VARCHAR2(40))",
            "CREATE TABLE gydmb (dmlb VARCHAR2(10), dmmc VARCHAR2(40), sycs NUMBER(4))",
            "CREATE TABLE tableinfo (table_id VARCHAR2(30), table_name VARCHAR2(60), tablespace_name VARCHAR2(30), "
            "comments VARCHAR2(200), last_analyzed DATE, count NUMBER, count_date DATE, xtxh NUMBER)",
            "INSERT INTO ksdmb VALUES ('1', '内科', 1, 1)",
            "INSERT INTO ksdmb VALUES ('2', '外科', 2, 1)",
            "INSERT INTO ksdmb VALUES ('12', '儿科', 3, 1)",
            "INSERT INTO ksdmb VALUES ('5', '眼科', 5, 0)",
            // triage: X with consultations Y and Z; a whole-code match only; no department at all
            "INSERT INTO jz_jzyjbrdjb VALUES (1, '2024-01-01 13:45:00', '1', '内科', '|2|12|')",
            "INSERT INTO jz_jzyjbrdjb VALUES (2, '2024-01-01 23:30:00', '2', '外科', NULL)",
            "INSERT INTO jz_jzyjbrdjb VALUES (3, '2024-01-02 00:00:00', NULL, NULL, '|12|')",
            "INSERT INTO jz_jzyjbrdjb VALUES (4, '2024-01-02 14:00:00', '5', '眼科', '|1|')",
            "INSERT INTO jz_jzyjbrdjb VALUES (5, '2024-01-02 16:00:00', NULL, NULL, NULL)",
            "INSERT INTO jz_jzyjbrdjb VALUES (6, '2024-01-03 00:00:00', '1', '内科', NULL)",
            // observation stays and their leaves
            "INSERT INTO jz_jzlqxxdjb VALUES (1, 1, '1', '内科', '2023-12-31 22:00:00')",
            "INSERT INTO jz_jzlqxxdjb VALUES (2, 2, '2', '外科', '2024-01-01 10:00:00')",
            "INSERT INTO jz_jzlqxxdjb VALUES (3, 3, '99', '观察', '2024-01-02 08:00:00')",
            "INSERT INTO jz_jzlqxxdjb0 VALUES (1, '2024-01-02 00:00:00', '住院')",
            "INSERT INTO jz_jzlqxxdjb0 VALUES (2, NULL, '回家')",
            "INSERT INTO jz_jzlqxxdjb0 VALUES (4, '2024-01-02 12:00:00', '死亡')",
            "INSERT INTO jz_jzlqxxdjb0 VALUES (5, '2024-01-01 15:00:00', '转院')",
            "INSERT INTO gydmb VALUES ('LQQX0', '住院', 1)",
            "INSERT INTO gydmb VALUES ('LQQX0', '回家', 2)",
            "INSERT INTO gydmb VALUES ('OTHER', '死亡', 3)",
        });
    }

    QStringList rows(const QString &sql, const std::vector<std::pair<QString, Datum>> &binds, bool sorted = false)
    {
        Error error;
        QStringList got = TestServer::rows(*s, sql, binds, error);
        EXPECT_TRUE(error.ok()) << error.text.toStdString() << "\n" << sql.left(400).toStdString();
        if (sorted)
            got.sort();
        return got;
    }

    static QStringList list(std::initializer_list<const char *> items)
    {
        QStringList out;
        for (const char *i : items)
            out << QString::fromUtf8(i);
        return out;
    }

    const std::vector<std::pair<QString, Datum>> period = {{QStringLiteral("RQ1"), at("2024-01-01 00:00:00")},
                                                            {QStringLiteral("RQ2"), at("2024-01-02 23:59:59")}};
    TestServer server;
    std::unique_ptr<Session> s;
};

// Triage visits per department and day, both layouts.
TEST_F(ReportTest, VisitsPerDepartmentAndDay)
{
    const QString visits = QStringLiteral(
        "SELECT ksdmb.xh xh,\r\nksdmb.ksmc ksmc,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) jzrc,\r\n"
        "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) hzrc\r\n"
        "From jz_jzyjbrdjb,ksdmb\r\nWHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2\r\nAND ksdmb.mjpb = 1\r\n"
        "GROUP BY ksdmb.xh,ksdmb.ksmc,TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd')\r\n"
        "HAVING NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) + "
        "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) > 0\r\n"
        "ORDER BY ksdmb.xh ASC");
    EXPECT_EQ(rows(visits, period, true), list({"1|内科|2024-01-01|1|0", "1|内科|2024-01-02|0|1",
                                                "2|外科|2024-01-01|1|1", "3|儿科|2024-01-01|0|1",
                                                "3|儿科|2024-01-02|0|1"}));

    const QString heads = QStringLiteral(
        "SELECT DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) xh,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(jz_jzyjbrdjb.ksmc,'会诊科室') ksmc,\r\nCOUNT(*) rc\r\nFrom jz_jzyjbrdjb,ksdmb\r\n"
        "WHERE jz_jzyjbrdjb.ksdm = ksdmb.ksdm(+)\r\nAND jz_jzyjbrdjb.rysj BETWEEN :adt_rq1 AND :adt_rq2\r\n"
        "AND (jz_jzyjbrdjb.ksdm IS NOT NULL OR jz_jzyjbrdjb.hzksdm IS NOT NULL)\r\n"
        "GROUP BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh),TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd'),"
        "NVL(jz_jzyjbrdjb.ksmc,'会诊科室')\r\nORDER BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) ASC");
    EXPECT_EQ(rows(heads, {{QStringLiteral("ADT_RQ1"), at("2024-01-01 00:00:00")},
                           {QStringLiteral("ADT_RQ2"), at("2024-01-02 23:59:59")}}),
              list({"1|2024-01-01|内科|1", "2|2024-01-01|外科|1", "5|2024-01-02|眼科|1",
                    "99|2024-01-02|会诊科室|1"}));
}

// Triage visits per time-of-day interval: nine '?' for the interval, then the period.
TEST_F(ReportTest, VisitsPerTimeOfDayInterval)
{
    const QString sql = QStringLiteral(
        "SELECT TO_CHAR(rysj,'yyyy-mm-dd'),\r\n"
        "SUBSTR(TO_CHAR(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),'00'),2,2)"
        "||':'||SUBSTR(TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),2,2)"
        "||'至'||TO_CHAR(TO_DATE(TO_CHAR(MOD(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),24),'00')"
        "||':'||TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),'hh24:mi')+?/(24*60),'hh24:mi')\r\n"
        "FROM jz_jzyjbrdjb\r\nWHERE rysj BETWEEN ? AND ?\r\nAND (ksdm IS NOT NULL OR hzksdm IS NOT NULL)");
    struct Case { qint64 minutes; std::initializer_list<const char *> rows; };
    const Case cases[] = {
        {120, {"2024-01-01|12:00至14:00", "2024-01-01|22:00至00:00", "2024-01-02|00:00至02:00",
               "2024-01-02|14:00至16:00"}},
        {10, {"2024-01-01|13:40至13:50", "2024-01-01|23:30至23:40", "2024-01-02|00:00至00:10",
              "2024-01-02|14:00至14:10"}},
        {480, {"2024-01-01|08:00至16:00", "2024-01-01|16:00至00:00", "2024-01-02|00:00至08:00",
               "2024-01-02|08:00至16:00"}},
    };
    for (const Case &c : cases) {
        std::vector<std::pair<QString, Datum>> binds;
        for (int i = 1; i <= 9; ++i)
            binds.emplace_back(QString::number(i), Datum(c.minutes));
        binds.emplace_back(QStringLiteral("10"), Datum(at("2024-01-01 00:00:00")));
        binds.emplace_back(QStringLiteral("11"), Datum(at("2024-01-02 23:59:59")));
        EXPECT_EQ(rows(sql, binds, true), list(c.rows)) << c.minutes;
    }
}

// Daily observation-room counts, the statement built day by day ("现有留抢").
TEST_F(ReportTest, DailyRoomCountsBuiltDayByDay)
{
    QString sql;
    const int days = 1;     // day indexes 0 and 1
    for (int i = 0; i <= days; ++i) {
        const QString head[2] = {QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, "),
                                 QStringLiteral("SELECT 9999 xh, \r\n'合计' title, ")};
        const QString group[2] = {QStringLiteral("\r\nGROUP BY b.xh,a.ksmc "),
                                  QStringLiteral("\r\nGROUP BY 9999,'合计' ")};
        for (int block = 0; block < 2; ++block) {
            sql += head[block] + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, ").arg(i)
                   + QStringLiteral("\r\nNVL(COUNT(*),0) lqrc  ")
                   + QStringLiteral("\r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c ")
                   + QStringLiteral("\r\nWHERE a.ksdm = b.ksdm(+) ") + QStringLiteral("\r\nAND a.yjjlxh = c.yjjlxh(+) ")
                   + QStringLiteral("\r\nAND a.lqsj < :RQ1 + %1 ").arg(i + 1)
                   + QStringLiteral("\r\nAND (c.lqsj >= :RQ1 + %1 OR c.lqsj IS NULL) ").arg(i + 1) + group[block];
            if (block == 0 || i < days)
                sql += QStringLiteral(" \r\nUNION ALL \r\n");
        }
    }
    EXPECT_EQ(rows(sql, period, true),
              list({"1|内科|2024-01-01|1", "2|外科|2024-01-01|1", "2|外科|2024-01-02|1", "9999|合计|2024-01-01|2",
                    "9999|合计|2024-01-02|2", "~|观察|2024-01-02|1"}));
}

// Daily room presence with entries and departures: the day blocks, the filler
// and the stored select, ordered over the whole union.
TEST_F(ReportTest, DailyPresenceEntriesAndDepartures)
{
    QString sql;
    for (int i = 0; i <= 1; ++i) {
        const QString head[2] = {QStringLiteral("SELECT -1 xh, \r\n'合计' title, "),
                                 QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, ")};
        const QString group[2] = {QStringLiteral("\r\nGROUP BY -1,'合计' "), QStringLiteral("\r\nGROUP BY b.xh,a.ksmc ")};
        for (int block = 0; block < 2; ++block) {
            sql += head[block] + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, ").arg(i)
                   + QStringLiteral("\r\nNVL(COUNT(*),0) lqrc  \r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c ")
                   + QStringLiteral("\r\nWHERE a.ksdm = b.ksdm \r\nAND a.yjjlxh = c.yjjlxh(+) ")
                   + QStringLiteral("\r\nAND a.lqsj < :RQ1 + %1 ").arg(i + 1)
                   + QStringLiteral("\r\nAND (c.lqsj >= :RQ1 + %1 OR c.lqsj IS NULL) ").arg(i + 1)
                   + QStringLiteral("\r\nAND b.mjpb = 1 ") + group[block] + QStringLiteral(" \r\nUNION ALL \r\n");
        }
    }
    sql += QStringLiteral("SELECT 999 xh, \r\n'' title, "
                          "\r\nTO_CHAR(DECODE(SIGN(sysdate - :RQ2),1,:RQ2,sysdate),'yyyy-mm-dd') rysj, "
                          "\r\n0 lqrc  \r\nFROM dual  \r\nUNION ALL \r\n");
    sql += QStringLiteral(
        "SELECT 9999 xh,\r\n'留抢' title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\nNVL(COUNT(*),0) lqrc\r\n"
        "FROM jz_jzlqxxdjb a,ksdmb b\r\nWHERE a.ksdm = b.ksdm\r\nAND a.lqsj BETWEEN :RQ1 AND :RQ2\r\n"
        "AND b.mjpb = 1\r\nGROUP BY TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nUNION ALL\r\n"
        "SELECT 10000+NVL(b.sycs,0) xh,\r\na.lqqx title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(COUNT(*),0) lqrc\r\nFROM jz_jzlqxxdjb0 a,gydmb b\r\nWHERE a.lqqx = b.dmmc(+)\r\n"
        "AND a.lqsj BETWEEN :RQ1 AND :RQ2\r\nAND NVL(b.dmlb,'LQQX0') = 'LQQX0'\r\n"
        "GROUP BY NVL(b.sycs,0),a.lqqx,TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nORDER BY xh ASC");
    const QStringList got = rows(sql, period);
    QStringList keys;
    for (const QString &row : got)
        keys << row.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(keys, list({"-1", "-1", "1", "2", "2", "999", "9999", "10000", "10001"}));
    QStringList sorted = got;
    sorted.sort();
    EXPECT_EQ(sorted.join(QLatin1Char('\n')).toStdString(), list({"-1|合计|2024-01-01|2", "-1|合计|2024-01-02|1", "10000|转院|2024-01-01|1",
                            "10001|住院|2024-01-02|1", "1|内科|2024-01-01|1", "2|外科|2024-01-01|1",
                            "2|外科|2024-01-02|1", "9999|留抢|2024-01-01|1", "999|~|2024-01-02|0"})
                                                            .join(QLatin1Char('\n'))
                                                            .toStdString());
}

// The table manager keeps tableinfo in step with the dictionary.
TEST_F(ReportTest, TableManagerStatements)
{
    TestServer::run(*s, {
        "COMMENT ON TABLE ksdmb IS '科室代码表'",
        "INSERT INTO tableinfo ( table_id , tablespace_name , comments , last_analyzed , xtxh ) SELECT a.table_name , "
        "a.tablespace_name , b.comments , a.last_analyzed , 1 FROM user_tables a , user_tab_comments b WHERE "
        "a.table_name =b.table_name AND NOT EXISTS ( SELECT *FROM tableinfo WHERE table_id =a.table_name )",
        "INSERT INTO tableinfo (table_id, xtxh) VALUES ('GONE', 1)",
        "DELETE FROM tableinfo a WHERE NOT EXISTS ( SELECT *FROM user_tables WHERE table_name =a.table_id )",
        "ANALYZE TABLE ksdmb COMPUTE STATISTICS",
        "update tableinfo a SET a.last_analyzed =( SELECT b.last_analyzed FROM user_tables b WHERE b.table_name "
        "=a.table_id )",
        "UPDATE tableinfo SET count = (SELECT COUNT(*) FROM KSDMB),count_date = sysdate WHERE table_id = 'KSDMB'",
        "UPDATE tableinfo SET count = (SELECT COUNT(*) FROM GYDMB),count_date = sysdate WHERE table_id = 'GYDMB'",
    });
    // NULL counts first in descending order, as Oracle puts them
    const QString sql = QStringLiteral(
        "SELECT decode(a.table_name,null,a.table_id) table_name,\r\n       a.comments comments,\r\n"
        "       a.tablespace_name tablespace_name,\r\n       b.last_analyzed last_analyzed,\r\n"
        "       a.count count,\r\n       a.count_date count_date,\r\n       a.table_id table_id,\r\n       1 flag\r\n"
        "  FROM tableinfo a,user_tables b\r\n WHERE a.table_id = b.table_name \r\n   AND a.xtxh = 1\r\n"
        "ORDER BY count desc,table_name");
    EXPECT_EQ(rows(sql, {}).join(QLatin1Char('\n')).toStdString(),
              list({"JZ_JZLQXXDJB|~|USERS|~|~|~|JZ_JZLQXXDJB|1",
                    "JZ_JZLQXXDJB0|~|USERS|~|~|~|JZ_JZLQXXDJB0|1", "JZ_JZYJBRDJB|~|USERS|~|~|~|JZ_JZYJBRDJB|1",
                    "TABLEINFO|~|USERS|~|~|~|TABLEINFO|1",
                    "KSDMB|科室代码表|USERS|D:2024-03-01 09:00:00|4|D:2024-03-01 09:00:00|KSDMB|1",
                    "GYDMB|~|USERS|~|3|D:2024-03-01 09:00:00|GYDMB|1"})
                  .join(QLatin1Char('\n'))
                  .toStdString());
}

} // namespace
