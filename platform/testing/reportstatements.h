/*
 * Returns SQL text in Oracle's dialect and runs none of it. The caller first executes
 * reportDepartment's statements in order, then binds values to a report's parameters, named ones
 * such as :RQ1 in four reports and positional ? in visitsPerTimeOfDay. The two daily reports are
 * joined from blocks in loops, the others are fixed text. The functions share no state, only the
 * tables and rows of the small department.
 */
#pragma once

// The report statements of the triage and observation-room windows, written as
// the windows write them, and a small department whose answers were worked out
// by hand: the report tests check the answers, the speed rules' test holds
// every rule to the plain lowering on the same statements.

#include <QString>

#include <vector>

namespace oracle::testing {

// The fixed clock gives sysdate one value, which dailyPresence compares with :RQ2. Several rows
// sit on edges the reports depend on: code 2 is also part of 12, department 5 has mjpb 0, stay 3
// has code 99 without a ksdmb row and has no leave row, and visits 3 and 6 fall exactly at
// midnight. Changing a row can change the expected answers.
inline std::vector<const char *> reportDepartment()
{
    return {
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
    };
}

// Triage visits per department and day (":RQ1", ":RQ2").
inline QString visitsPerDepartmentAndDay()
{
    // There is no join condition, so each visit in the period meets each department with mjpb 1,
    // and the DECODEs count the pairs that belong together. The bars around the code keep 2 from
    // matching inside 12. For 2024-01-01 alone, visits 1 and 2 give department 1 the counts 1 and
    // 0, department 2 gets 1 and 1, department 12 gets 0 and 1; HAVING drops groups where both are
    // 0.
    return QStringLiteral(
        "SELECT ksdmb.xh xh,\r\nksdmb.ksmc ksmc,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) jzrc,\r\n"
        "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) hzrc\r\n"
        "From jz_jzyjbrdjb,ksdmb\r\nWHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2\r\nAND ksdmb.mjpb = 1\r\n"
        "GROUP BY ksdmb.xh,ksdmb.ksmc,TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd')\r\n"
        "HAVING NVL(SUM(DECODE(jz_jzyjbrdjb.ksdm,ksdmb.ksdm,1,0)),0) + "
        "NVL(SUM(DECODE(SIGN(INSTR(jz_jzyjbrdjb.hzksdm,'|'||ksdmb.ksdm||'|')),1,1,0)),0) > 0\r\n"
        "ORDER BY ksdmb.xh ASC");
}

// Triage visits per department head and day (":adt_rq1", ":adt_rq2").
inline QString departmentsOfTheDay()
{
    // The outer join keeps visits whose ksdm finds no department, and DECODE, which treats NULL as
    // equal to NULL, gives them 99. Visit 3 has only hzksdm, so it appears as 99 with '会诊科室';
    // visit 5 has neither code and is left out.
    return QStringLiteral(
        "SELECT DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) xh,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(jz_jzyjbrdjb.ksmc,'会诊科室') ksmc,\r\nCOUNT(*) rc\r\nFrom jz_jzyjbrdjb,ksdmb\r\n"
        "WHERE jz_jzyjbrdjb.ksdm = ksdmb.ksdm(+)\r\nAND jz_jzyjbrdjb.rysj BETWEEN :adt_rq1 AND :adt_rq2\r\n"
        "AND (jz_jzyjbrdjb.ksdm IS NOT NULL OR jz_jzyjbrdjb.hzksdm IS NOT NULL)\r\n"
        "GROUP BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh),TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd'),"
        "NVL(jz_jzyjbrdjb.ksmc,'会诊科室')\r\nORDER BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) ASC");
}

// Triage visits per time-of-day interval: nine '?' for the interval, then the period.
inline QString visitsPerTimeOfDay()
{
    // Gives one row per visit, ungrouped. With 30 bound to the first nine marks, 13:45 is 825
    // minutes: the hour is TRUNC(TRUNC(13.75/0.5)*0.5) = 13, the minute TRUNC(45/30)*30 = 30, and
    // the end adds 30/1440 of a day, so the text is 13:30至14:00. SUBSTR from 2 drops the blank
    // that TO_CHAR leaves for the sign.
    return QStringLiteral(
        "SELECT TO_CHAR(rysj,'yyyy-mm-dd'),\r\n"
        "SUBSTR(TO_CHAR(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),'00'),2,2)"
        "||':'||SUBSTR(TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),2,2)"
        "||'至'||TO_CHAR(TO_DATE(TO_CHAR(MOD(TRUNC(TRUNC((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi')))/60/(?/60),0)*(?/60),0),24),'00')"
        "||':'||TO_CHAR(TRUNC(MOD((TO_NUMBER(TO_CHAR(rysj,'hh24'))*60+TO_NUMBER(TO_CHAR(rysj,'mi'))),60)/?,0)*?,'00'),'hh24:mi')+?/(24*60),'hh24:mi')\r\n"
        "FROM jz_jzyjbrdjb\r\nWHERE rysj BETWEEN ? AND ?\r\nAND (ksdm IS NOT NULL OR hzksdm IS NOT NULL)");
}

// Daily observation-room counts, the statement built day by day ("现有留抢"),
// for the day indexes 0 to days.
inline QString dailyRoomCounts(int days)
{
    QString sql;
    for (int i = 0; i <= days; ++i) {
        const QString head[2] = {QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, "),
                                 QStringLiteral("SELECT 9999 xh, \r\n'合计' title, ")};
        // Grouping by constants gives no total row, rather than a 0, for a day without stays.
        const QString group[2] = {QStringLiteral("\r\nGROUP BY b.xh,a.ksmc "),
                                  QStringLiteral("\r\nGROUP BY 9999,'合计' ")};
        for (int block = 0; block < 2; ++block) {
            // The label uses day i, the limits use i + 1, the midnight that ends it: a stay counts
            // if it began before that and had not ended before it. With :RQ1 at 2024-01-01, day 0
            // counts stays 1 and 2, as stay 1 ends exactly at that midnight; day 1 counts 2 and 3.
            sql += head[block] + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, ").arg(i)
                   + QStringLiteral("\r\nNVL(COUNT(*),0) lqrc  ")
                   + QStringLiteral("\r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c ")
                   + QStringLiteral("\r\nWHERE a.ksdm = b.ksdm(+) ") + QStringLiteral("\r\nAND a.yjjlxh = c.yjjlxh(+) ")
                   + QStringLiteral("\r\nAND a.lqsj < :RQ1 + %1 ").arg(i + 1)
                   + QStringLiteral("\r\nAND (c.lqsj >= :RQ1 + %1 OR c.lqsj IS NULL) ").arg(i + 1) + group[block];
            // No UNION ALL follows the last block of the last day; days = 1 makes four selects and
            // three unions.
            if (block == 0 || i < days)
                sql += QStringLiteral(" \r\nUNION ALL \r\n");
        }
    }
    return sql;
}

// Daily room presence with entries and departures: the day blocks, the filler
// and the stored select, ordered over the whole union.
inline QString dailyPresence()
{
    QString sql;
    for (int i = 0; i <= 1; ++i) {
        const QString head[2] = {QStringLiteral("SELECT -1 xh, \r\n'合计' title, "),
                                 QStringLiteral("SELECT b.xh xh, \r\na.ksmc title, ")};
        const QString group[2] = {QStringLiteral("\r\nGROUP BY -1,'合计' "), QStringLiteral("\r\nGROUP BY b.xh,a.ksmc ")};
        for (int block = 0; block < 2; ++block) {
            // Unlike in dailyRoomCounts the join to ksdmb is an inner one, so stay 3 with its code
            // 99 drops out and day 1 counts only stay 2. Every block can end in UNION ALL because
            // the filler follows.
            sql += head[block] + QStringLiteral("\r\nTO_CHAR(:RQ1 +%1,'yyyy-mm-dd') rysj, ").arg(i)
                   + QStringLiteral("\r\nNVL(COUNT(*),0) lqrc  \r\nFROM jz_jzlqxxdjb a,ksdmb b,jz_jzlqxxdjb0 c ")
                   + QStringLiteral("\r\nWHERE a.ksdm = b.ksdm \r\nAND a.yjjlxh = c.yjjlxh(+) ")
                   + QStringLiteral("\r\nAND a.lqsj < :RQ1 + %1 ").arg(i + 1)
                   + QStringLiteral("\r\nAND (c.lqsj >= :RQ1 + %1 OR c.lqsj IS NULL) ").arg(i + 1)
                   + QStringLiteral("\r\nAND b.mjpb = 1 ") + group[block] + QStringLiteral(" \r\nUNION ALL \r\n");
        }
    }
    // Takes the earlier of sysdate and :RQ2; under the fixed clock a :RQ2 in January 2024 is used
    // as it is.
    sql += QStringLiteral("SELECT 999 xh, \r\n'' title, "
                          "\r\nTO_CHAR(DECODE(SIGN(sysdate - :RQ2),1,:RQ2,sysdate),'yyyy-mm-dd') rysj, "
                          "\r\n0 lqrc  \r\nFROM dual  \r\nUNION ALL \r\n");
    // In the last select NVL keeps a lqqx without a gydmb row, while one listed under another dmlb
    // is dropped, so 转院 gets 10000 and 死亡 disappears. BETWEEN also drops 回家, whose lqsj is NULL.
    // The closing ORDER BY sorts the whole union: totals at -1, departments, 999, 9999, then 10000
    // and up.
    sql += QStringLiteral(
        "SELECT 9999 xh,\r\n'留抢' title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\nNVL(COUNT(*),0) lqrc\r\n"
        "FROM jz_jzlqxxdjb a,ksdmb b\r\nWHERE a.ksdm = b.ksdm\r\nAND a.lqsj BETWEEN :RQ1 AND :RQ2\r\n"
        "AND b.mjpb = 1\r\nGROUP BY TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nUNION ALL\r\n"
        "SELECT 10000+NVL(b.sycs,0) xh,\r\na.lqqx title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\n"
        "NVL(COUNT(*),0) lqrc\r\nFROM jz_jzlqxxdjb0 a,gydmb b\r\nWHERE a.lqqx = b.dmmc(+)\r\n"
        "AND a.lqsj BETWEEN :RQ1 AND :RQ2\r\nAND NVL(b.dmlb,'LQQX0') = 'LQQX0'\r\n"
        "GROUP BY NVL(b.sycs,0),a.lqqx,TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nORDER BY xh ASC");
    return sql;
}

} // namespace oracle::testing
