// Runs the schema and seed through the Oracle stand-in and then the system's
// own statements against them: a table or column the schema lacks shows up as
// ORA-00942 or ORA-00904 here.

#include "db/demo/demo_accounts.h"
#include "db/demo/demo_database.h"
#include "platform/testing/reportstatements.h"

#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace demo {
namespace {

using backend::Datum;

// A new server file with the schema and seed.
class SchemaOnServer : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so each test starts from its own server file and
    // nothing that one test inserts or updates reaches another. A fatal failure here makes
    // googletest skip the test body, which is why the tests use the session without checking it
    // again.
    void SetUp() override
    {
        // The order matters: the server file has to exist before connect() can open a session on
        // it, and the schema is created through that session.
        ASSERT_TRUE(m_server.created);
        session = m_server.connect();
        ASSERT_TRUE(session);
        backend::Error error;
        ASSERT_TRUE(createSchema(*session, QStringLiteral(EDIS_DB_DIR), error)) << error.text.toStdString();
    }

    // Prepares and runs sql with the binds given; answers the error, code 0 when none.
    backend::Error run(const QString &sql, const QList<std::pair<QString, Datum>> &binds = {})
    {
        backend::Error error;
        // A missing table, column or function can already fail at this point, before any row is
        // read. The error is then the one filled in by prepare, as there is no statement to ask.
        auto s = session->prepare(sql, error);
        if (!s)
            return error;
        // The binds are shared by several statements: each takes those it names.
        const QStringList names = s->parameterNames();
        // Names are compared in upper case, so the bind given as yjfjms is looked for as YJFJMS,
        // while RQ1 is unchanged. A bind that the statement does not name is passed over; one that
        // it does name and that cannot be bound ends the run with the statement's error.
        for (const auto &[name, value] : binds) {
            if (names.contains(name.toUpper()) && !s->bind(name, value))
                return s->error();
        }
        // Steps through to the end, so a failure that shows only while a later row is computed is
        // found as well. Rows are read and dropped: callers learn whether the statement works, not
        // what it returns. An INSERT or UPDATE goes through the same loop and takes effect in the
        // session.
        while (true) {
            const auto step = s->step();
            if (step == backend::Statement::Step::Failed)
                return s->error();
            // A default error counts as no error, which is what the tests ask for with ok().
            if (step == backend::Statement::Step::Done)
                return {};
        }
    }

    // Declared before the session on purpose of order: members are destroyed in reverse, so the
    // session is closed while the server it came from still exists.
    oracle::testing::TestServer m_server;
    std::unique_ptr<backend::Session> session;
};

// The number a single-row count answers, or -1 after reporting its failure.
qint64 countOf(backend::Session &session, const char *sql)
{
    // Used for checks that need a number, unlike run(), which drops the rows. A failure to prepare
    // or to step is added to the test's results together with the SQL text, and the test goes on.
    backend::Error error;
    auto s = session.prepare(QString::fromUtf8(sql), error);
    if (!s) {
        ADD_FAILURE() << error.text.toStdString() << "\n" << sql;
        return -1;
    }
    // A count gives one row, so the first step has to answer Row; Done would mean a statement that
    // returns nothing and is treated as a failure too.
    if (s->step() != backend::Statement::Step::Row) {
        ADD_FAILURE() << s->error().text.toStdString() << "\n" << sql;
        return -1;
    }
    // std::get throws if the column comes back as anything but a 64-bit integer, so this serves
    // COUNT queries and not sums or averages that arrive as doubles.
    return std::get<qint64>(s->value(0));
}

// The period bound as RQ1 and RQ2. BETWEEN includes both ends, so it runs from the first second of
// January to the last second of the 31st. The statements are checked for errors and not for their
// rows, so no visits need to fall into this month.
const QDateTime kBegin(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
const QDateTime kEnd(QDate(2026, 1, 31), QTime(23, 59, 59), Qt::UTC);

// Asks for each table's columns by name and for a value from each sequence. The condition 1 = 0
// keeps rows out of it: the names have to resolve, but an empty table does just as well as a full
// one.
TEST_F(SchemaOnServer, EveryNamedColumnAndSequenceIsThere)
{
    // Each list is pasted into a SELECT as it stands. Where a list runs over two literals the
    // compiler joins them, so the first part has to end in a comma; without it two names would
    // merge into one, such as mbssy for mb and ssy, and be reported as a missing column.
    const struct { const char *table; const char *columns; } tables[] = {
        {"jz_jzyjbrdjb", "jlxh,djrq,bah,jzkh,brxm,csrq,xb,rysj,lxdh,zy,lxdz,ksdm,ksmc,cbzd,yjfj,tw,mb,"
                         "ssy,szy,xybhd,hx,avpu,gcs_e,gcs_v,gcs_m,ttpf,jzfq,brqx,csbz,rytj,rytjmx,bz,"
                         "djr,xgr,xgrq,hzksdm,hzksmc,ghyyxh,ghjlxh,ghsj,jzjlxh,jzsj"},
        {"jz_jzlqxxdjb", "jlxh,yjjlxh,lqsj,ksdm,ksmc,cwh,lqzd,lqqx,csrq,lstd,jhc,jtsg,bz,djr,djrq,xgr,xgrq"},
        {"jz_jzlqxxdjb0", "jlxh,yjjlxh,lqsj,lqqx,lqqxmx,ksmc,cwh,zyh,zytj,zytjmx,zlyy,ttpf,bz,djr,djrq,xgr,xgrq"},
        {"jz_jzrypgdjb", "jlxh,yjjlxh,mbxh,djr,djrq,xgr,xgrq"},
        {"jz_jzcspgdjb", "jlxh,yjjlxh,mbxh,crams,rts,gcs,djr,djrq,xgr,xgrq"},
        {"jz_brjbxxk", "jzkh,bah,sfzhm"},
        {"ksdmb", "ksdm,ksmc,xh,mjpb,zfpb,flksdm,flksmc,qbflksdm,qbflksmc"},
        {"gydmb", "dmlb,dmmc,sycs,pxxh"},
        {"xtcsb", "jlxh,xtxh,csmc,csz1,csz2,csz3,csfl,bz,csrq,isupdate,pxxh"},
        {"yhb", "xtxh,yhdm,yhm,srm,yhmm,ksdm,yhzxh"},
        {"yhz", "xtxh,yhzxh,yhzmc,yhzdj"},
        {"yhqx", "xtxh,yhdm,yhzxh,yhdj"},
        {"yhzqx", "xtxh,yhzxh,cdx"},
        {"qxmxb", "xtxh,cdx,qxdm,qxmc"},
        {"tjtjb", "jlxh,xtxh,dataobject,tjtjmc,tjtj,tjtj_sql,yhdm"},
        {"tjtjmxb", "jlxh,xh,code1,code1_name,code2,code2_name,code3,code3_name,code4,code4_name,code5,code5_name"},
        {"filetable", "xtmc,filegroupid,filename,version,filesize,remark,source,signature,scrq"},
        {"filetranslog", "jlxh,xtxh,xtmc,yhdm,operation,czsj,jqm,ipaddress,nicaddress,filegroupid,filepath,"
                         "filename,filesize,version"},
        {"czrzb", "jlxh,czmc,czsj,jqm,ipdz,bm,gjz,zdrz"},
        {"czrzb_tp", "jlxh,tp"},
        {"tableinfo", "table_id,table_name,tablespace_name,comments,last_analyzed,count,count_date,xtxh"},
        {"gy_dwdm", "dwmc,srm1,srm2,dwlb"},
        {"gy_gfbr_temp", "gfzh,csrq"},
        {"gflxmd", "gfzh,sfzhm"},
        {"lflxmd", "gfzh,sfzhm"},
    };
    for (const auto &t : tables) {
        // For the patient master this gives SELECT jzkh,bah,sfzhm FROM jz_brjbxxk WHERE 1 = 0. One
        // unknown column fails the whole statement, and the error text printed with the table's
        // name is what tells which.
        const backend::Error e = run(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                        .arg(QString::fromUtf8(t.columns), QString::fromUtf8(t.table)));
        // An expectation and not an assertion, so that one run reports every table with a gap
        // instead of stopping at the first.
        EXPECT_TRUE(e.ok()) << t.table << ": " << e.text.toStdString();
    }
    // The names are in mixed case; unquoted names in Oracle do not depend on case, so each form
    // has to find its sequence. Reading NEXTVAL moves the sequence on, which does no harm as the
    // server file belongs to this test alone.
    for (const char *seq : {"SEQ_TJTJB_JLXH", "SEQ_FILETRANSLOG_JLXH", "seq_czrzb_jlxh", "seq_xtcsb_jlxh"}) {
        const backend::Error e = run(QStringLiteral("SELECT %1.NEXTVAL FROM dual").arg(QString::fromUtf8(seq)));
        EXPECT_TRUE(e.ok()) << seq << ": " << e.text.toStdString();
    }
}

// Runs whole statements, where joins, functions, hints and date arithmetic have to work as well as
// the names. They share one session and run in the order listed, so a write is seen by the
// statements after it: the row put into filetranslog, for example, is there when the next
// statement joins that table to yhb.
TEST_F(SchemaOnServer, TheSystemsStatementsFindTheirTablesAndColumns)
{
    // One set of binds for all statements that take a period. With yjfjms at 1 the DECODE in the
    // registration grid picks the stored grade yjfj and not the one uf_get_yjfj computes, though
    // the call to that function still stands in the statement. A statement that names RQ1 several
    // times needs it bound just once, by name.
    const QList<std::pair<QString, Datum>> period = {{"RQ1", kBegin}, {"RQ2", kEnd}, {"yjfjms", qint64(1)}};
    // The flag says whether the statement is given the binds. It has to be true for any text that
    // contains :RQ1, :RQ2 or :yjfjms, or the parameter would be left without a value. The texts
    // keep their own line breaks, odd spacing, index hints and (+) outer joins, because the
    // translation has to cope with those too; tidying them would make this a weaker test. A new
    // statement that reads what another one writes belongs after it.
    const struct { QString sql; bool period; } statements[] = {
        // Triage visits per department and day, and the head count by department name.
        {oracle::testing::visitsPerDepartmentAndDay(), true},
        {"SELECT DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) xh,\r\nTO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd') rysj,\r\n"
         "NVL(jz_jzyjbrdjb.ksmc,'会诊科室') ksmc,\r\nCOUNT(*) rc\r\nFrom jz_jzyjbrdjb,ksdmb\r\n"
         "WHERE jz_jzyjbrdjb.ksdm = ksdmb.ksdm(+)\r\nAND jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2\r\n"
         "AND (jz_jzyjbrdjb.ksdm IS NOT NULL OR jz_jzyjbrdjb.hzksdm IS NOT NULL)\r\n"
         "GROUP BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh),TO_CHAR(jz_jzyjbrdjb.rysj,'yyyy-mm-dd'),"
         "NVL(jz_jzyjbrdjb.ksmc,'会诊科室')\r\nORDER BY DECODE(ksdmb.ksmc,NULL,99,ksdmb.xh) ASC", true},
        // The registration query grids.
        {"SELECT jz_jzyjbrdjb.jlxh jlxh, jz_jzyjbrdjb.djrq djrq, jz_jzyjbrdjb.bah bah, jz_jzyjbrdjb.jzkh jzkh, "
         "jz_jzyjbrdjb.brxm brxm, jz_jzyjbrdjb.csrq csrq, uf_get_age(csrq,rysj,1) nl, jz_jzyjbrdjb.xb xb, "
         "jz_jzyjbrdjb.rysj rysj, jz_jzyjbrdjb.lxdh lxdh, jz_jzyjbrdjb.zy zy, jz_jzyjbrdjb.lxdz lxdz, "
         "jz_jzyjbrdjb.ksmc ksmc, jz_jzyjbrdjb.cbzd cbzd, "
         "decode(:yjfjms,1,jz_jzyjbrdjb.yjfj,uf_get_yjfj(jz_jzyjbrdjb.cbzd,jz_jzyjbrdjb.hx,jz_jzyjbrdjb.xybhd,"
         "jz_jzyjbrdjb.ssy,jz_jzyjbrdjb.mb,jz_jzyjbrdjb.avpu,jz_jzyjbrdjb.gcs_e,jz_jzyjbrdjb.gcs_v,"
         "jz_jzyjbrdjb.gcs_m)) xtyjfj, jz_jzyjbrdjb.tw tw, jz_jzyjbrdjb.mb mb, jz_jzyjbrdjb.ssy ssy, "
         "jz_jzyjbrdjb.szy szy, jz_jzyjbrdjb.xybhd xybhd, jz_jzyjbrdjb.hx hx, jz_jzyjbrdjb.avpu avpu, "
         "uf_get_ews(jz_jzyjbrdjb.hx,jz_jzyjbrdjb.xybhd,jz_jzyjbrdjb.tw,jz_jzyjbrdjb.ssy,jz_jzyjbrdjb.mb,"
         "jz_jzyjbrdjb.avpu) ews, jz_jzyjbrdjb.ttpf ttpf, jz_jzyjbrdjb.jzfq jzfq, jz_jzyjbrdjb.brqx brqx, "
         "NVL(JZ_JZYJBRDJB.CSBZ,0) csbz, jz_jzyjbrdjb.rytj rytj, jz_jzyjbrdjb.rytjmx rytjmx, jz_jzyjbrdjb.bz bz, "
         "jz_jzyjbrdjb.ksdm ksdm, jz_jzyjbrdjb.djr djr, jz_jzyjbrdjb.xgr xgr, jz_jzyjbrdjb.xgrq xgrq, "
         "jz_jzyjbrdjb.hzksdm hzksdm, jz_jzyjbrdjb.hzksmc hzksmc, jz_jzyjbrdjb.ghyyxh ghyyxh, "
         "jz_jzyjbrdjb.ghjlxh ghjlxh, jz_jzyjbrdjb.ghsj ghsj, jz_jzyjbrdjb.jzjlxh jzjlxh, jz_jzyjbrdjb.jzsj jzsj, "
         "JZ_JZYJBRDJB.yjfj rgyjfj\r\nFROM jz_jzyjbrdjb\r\n"
         "WHERE jz_jzyjbrdjb.rysj BETWEEN :RQ1 AND :RQ2\r\nORDER BY jz_jzyjbrdjb.rysj DESC", true},
        // The entry and departure grids (their plain columns).
        {"SELECT jz_jzlqxxdjb.jlxh jlxh, jz_jzlqxxdjb.yjjlxh yjjlxh, jz_jzlqxxdjb.lqsj lqsj, "
         "jz_jzyjbrdjb.jzkh jzkh, jz_jzlqxxdjb.djrq djrq, jz_jzlqxxdjb.djr djr, jz_jzyjbrdjb.bah bah, "
         "jz_jzyjbrdjb.brxm brxm, jz_jzyjbrdjb.csrq csrq, jz_jzyjbrdjb.xb xb, jz_jzlqxxdjb.xgrq xgrq, "
         "jz_jzlqxxdjb.xgr xgr, jz_jzlqxxdjb.ksmc ksmc, jz_jzlqxxdjb.lqzd lqzd, jz_jzlqxxdjb.lqqx lqqx, "
         "jz_jzlqxxdjb.cwh cwh, jz_jzlqxxdjb.bz bz, NVL(jz_jzlqxxdjb.lstd,0) lstd, "
         "NVL(jz_jzlqxxdjb.jhc,0) jhc, NVL(jz_jzlqxxdjb.jtsg,0) jtsg, jz_jzyjbrdjb.lxdh lxdh, "
         "jz_jzyjbrdjb.lxdz lxdz, JZ_JZYJBRDJB.yjfj rgyjfj\r\nFROM jz_jzlqxxdjb, jz_jzyjbrdjb\r\n"
         "WHERE jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh AND jz_jzlqxxdjb.lqsj BETWEEN :RQ1 AND :RQ2\r\n"
         "ORDER BY jz_jzlqxxdjb.lqsj DESC", true},
        {"SELECT jz_jzlqxxdjb0.jlxh jlxh, jz_jzlqxxdjb0.yjjlxh yjjlxh, jz_jzlqxxdjb0.lqsj lqsj0, "
         "jz_jzlqxxdjb.lqsj lqsj, NVL(JZ_JZYJBRDJB.CSBZ,0) csbz, "
         "NVL(CEIL(jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj),0) lqts, jz_jzlqxxdjb.ksmc ksmc, "
         "jz_jzlqxxdjb.cwh cwh, jz_jzlqxxdjb0.zyh zyh, jz_jzyjbrdjb.zy zy, jz_jzlqxxdjb0.lqqx lqqx, "
         "jz_jzlqxxdjb0.lqqxmx lqqxmx, jz_jzlqxxdjb0.cwh cwh, jz_jzlqxxdjb0.ksmc ksmc, "
         "jz_jzlqxxdjb0.zytj zytj, jz_jzlqxxdjb0.zytjmx zytjmx, "
         "FLOOR((jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24) zlsj, jz_jzlqxxdjb0.zlyy zlyy, "
         "jz_jzlqxxdjb0.bz bz, jz_jzlqxxdjb0.ttpf ttpf, jz_jzlqxxdjb0.djrq djrq, jz_jzlqxxdjb0.djr djr, "
         "jz_jzlqxxdjb0.xgrq xgrq, jz_jzlqxxdjb0.xgr xgr\r\n"
         "FROM jz_jzlqxxdjb0, jz_jzlqxxdjb, jz_jzyjbrdjb\r\n"
         "WHERE jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh(+) AND jz_jzlqxxdjb0.yjjlxh = jz_jzyjbrdjb.jlxh "
         "AND jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2\r\nORDER BY jz_jzlqxxdjb0.lqsj DESC", true},
        // Room counts: entries and departures by destination.
        {"SELECT 9999 xh,\r\n'留抢' title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\nNVL(COUNT(*),0) lqrc\r\n"
         "FROM jz_jzlqxxdjb a,ksdmb b\r\nWHERE a.ksdm = b.ksdm AND a.lqsj BETWEEN :RQ1 AND :RQ2\r\n"
         "AND b.mjpb = 1\r\nGROUP BY TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nUNION ALL\r\n"
         "SELECT 10000+NVL(b.sycs,0) xh,\r\na.lqqx title,\r\nTO_CHAR(a.lqsj,'yyyy-mm-dd') rysj,\r\n"
         "NVL(COUNT(*),0) lqrc\r\nFROM jz_jzlqxxdjb0 a,gydmb b\r\nWHERE a.lqqx = b.dmmc(+) "
         "AND a.lqsj BETWEEN :RQ1 AND :RQ2\r\nAND NVL(b.dmlb,'LQQX0') = 'LQQX0'\r\n"
         "GROUP BY NVL(b.sycs,0),a.lqqx,TO_CHAR(a.lqsj,'yyyy-mm-dd')\r\nORDER BY xh ASC", true},
        {"SELECT 50 + NVL(gydmb.pxxh,0) xh,\r\n'离    抢' title1,\r\njz_jzlqxxdjb0.lqqx title2,\r\n"
         "jz_jzlqxxdjb.ksmc ksmc,\r\nCOUNT(*) rc\r\nFROM jz_jzlqxxdjb0,jz_jzlqxxdjb,gydmb\r\n"
         "WHERE jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh\r\nAND jz_jzlqxxdjb0.lqqx = gydmb.dmmc(+)\r\n"
         "AND jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2\r\nAND NVL(gydmb.dmlb,'LQQX0') = 'LQQX0'\r\n"
         "GROUP BY 50 + NVL(gydmb.pxxh,0),jz_jzlqxxdjb0.lqqx,jz_jzlqxxdjb.ksmc", true},
        // The daily patient list's present stays, through the departure index.
        {"SELECT /*+INDEX(JZ_JZLQXXDJB0 UIDX_JZ_JZLQXXDJB0_YJJLXH)*/ '现有继续留抢病人' brlx, "
         "jz_jzlqxxdjb.cwh cwh, jz_jzyjbrdjb.brxm brxm\r\nFROM jz_jzlqxxdjb,jz_jzyjbrdjb,jz_jzlqxxdjb0\r\n"
         "WHERE jz_jzlqxxdjb.yjjlxh = jz_jzyjbrdjb.jlxh AND jz_jzlqxxdjb.yjjlxh = jz_jzlqxxdjb0.yjjlxh(+)\r\n"
         "AND jz_jzlqxxdjb.lqsj < :RQ1\r\nAND (jz_jzlqxxdjb0.lqsj > :RQ2 OR jz_jzlqxxdjb0.lqsj IS NULL)", true},
        // Departures per day, department and destination, one day block.
        {"SELECT 0 xh, \r\nb.ksmc ksmc, \r\na.lqqx lqqx, \r\nCOUNT(*) rc, \r\n"
         "TO_CHAR(:RQ1 +0,'yyyy-mm-dd') rysj \r\nFROM jz_jzlqxxdjb0 a,jz_jzlqxxdjb b \r\n"
         "WHERE a.yjjlxh = b.yjjlxh \r\nAND a.lqsj BETWEEN :RQ1 + 0 AND :RQ1 + 0.99999 \r\n"
         "AND NOT (INSTR(a.lqqx,'住院') > 0 OR INSTR(a.lqqx,'手术') > 0) \r\n"
         "GROUP BY b.ksmc,a.lqqx,TO_CHAR(:RQ1 +0,'yyyy-mm-dd') ", true},
        // Departures by length of stay.
        {"SELECT TO_CHAR(jz_jzlqxxdjb0.lqsj,'yyyy-mm-dd') lqrq, jz_jzlqxxdjb.ksmc lqks, jz_jzlqxxdjb.cwh cwh, "
         "jz_jzyjbrdjb.brxm brxm, jz_jzyjbrdjb.xb xb, jz_jzlqxxdjb.lqzd lqzd, "
         "round((jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24,2) zlsj, jz_jzlqxxdjb0.lqqx lqqx, "
         "jz_jzlqxxdjb0.zlyy zlyy, jz_jzlqxxdjb0.yjjlxh yjjlxh\r\n"
         "FROM jz_jzlqxxdjb0,jz_jzyjbrdjb,jz_jzlqxxdjb\r\n"
         "WHERE jz_jzlqxxdjb0.yjjlxh = jz_jzyjbrdjb.jlxh AND jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh\r\n"
         "AND jz_jzlqxxdjb0.lqsj BETWEEN :RQ1 AND :RQ2\r\n"
         "ORDER BY lqrq,lqks,FLOOR((jz_jzlqxxdjb0.lqsj - jz_jzlqxxdjb.lqsj)*24) ASC", true},
        // Assessment queries.
        {"SELECT jz_jzcspgdjb.jlxh, jz_jzcspgdjb.yjjlxh, jz_jzyjbrdjb.jzkh, jz_jzcspgdjb.djrq, "
         "jz_jzcspgdjb.djr, jz_jzyjbrdjb.brxm, jz_jzyjbrdjb.xb, "
         "DECODE(TO_CHAR(jz_jzyjbrdjb.csrq,'YYYY'),'1900','不详',TO_CHAR(TO_NUMBER(TO_CHAR(SYSDATE,'YYYY')) "
         "- TO_NUMBER(TO_CHAR(jz_jzyjbrdjb.csrq,'YYYY')) + 1)) NL, jz_jzyjbrdjb.lxdh, jz_jzyjbrdjb.lxdz, "
         "jz_jzcspgdjb.xgrq, jz_jzcspgdjb.xgr, jz_jzcspgdjb.crams, jz_jzcspgdjb.rts, jz_jzcspgdjb.gcs, "
         "jz_jzcspgdjb.mbxh\r\nFROM jz_jzcspgdjb, jz_jzyjbrdjb\r\n"
         "WHERE jz_jzcspgdjb.yjjlxh = jz_jzyjbrdjb.jlxh AND jz_jzcspgdjb.djrq BETWEEN :RQ1 AND :RQ2\r\n"
         "ORDER BY jz_jzcspgdjb.djrq", true},
        {"SELECT jz_jzrypgdjb.jlxh, jz_jzrypgdjb.yjjlxh, jz_jzrypgdjb.djrq, jz_jzrypgdjb.mbxh\r\n"
         "FROM jz_jzrypgdjb, jz_jzyjbrdjb\r\nWHERE jz_jzrypgdjb.yjjlxh = jz_jzyjbrdjb.jlxh "
         "AND jz_jzrypgdjb.djrq BETWEEN :RQ1 AND :RQ2\r\nORDER BY jz_jzrypgdjb.djrq", true},
        // Observation case front page: the patient master by card number.
        {"SELECT jz_brjbxxk.bah FROM jz_jzlqxxdjb0, jz_jzyjbrdjb, jz_jzlqxxdjb, jz_brjbxxk "
         "WHERE jz_jzlqxxdjb0.yjjlxh = jz_jzlqxxdjb.yjjlxh(+) AND jz_jzlqxxdjb0.yjjlxh = jz_jzyjbrdjb.jlxh "
         "AND jz_jzyjbrdjb.jzkh = jz_brjbxxk.jzkh AND jz_jzlqxxdjb0.yjjlxh = '1'", false},
        // Department graphs.
        {"SELECT TO_CHAR(a.rysj,'yyyy-mm') rysj, NVL(SUM(DECODE(a.ksmc,b.ksmc,1,1,0)),0) jzrc, "
         "NVL(SUM(DECODE(SIGN(INSTR(a.hzksmc,'|'||b.ksmc||'|')),1,1,0)),0) hzrc\r\n"
         "FROM jz_jzyjbrdjb a, ksdmb b\r\nWHERE a.rysj BETWEEN :RQ1 AND :RQ2 "
         "AND DECODE('JZZX','JZZX','JZZX',b.ksdm) = 'JZZX' AND b.mjpb = 1 AND NVL(b.zfpb,0) = 0\r\n"
         "GROUP BY TO_CHAR(a.rysj,'yyyy-mm')", true},
        // Framework tables.
        {"SELECT csz1 FROM xtcsb WHERE xtxh = 1 AND csmc = '唯一号名称'", false},
        {"SELECT pxxh, csmc, csz1, csz2, csz3, bz, csrq, isupdate, csfl, xtxh, jlxh FROM XTCSB "
         "WHERE XTXH = 1 AND CSFL = 'YWCS' ORDER BY pxxh, CSFL, CSMC", false},
        {"UPDATE xtcsb SET csz1 = csz1 WHERE xtxh = 1 AND csmc = 'SECURITYPWD'", false},
        {"SELECT yhm FROM yhb WHERE yhdm = '0001' AND xtxh = 1", false},
        {"SELECT NVL(yhmm,'NULL') FROM yhb WHERE yhdm = '0001' AND xtxh = 1", false},
        {"SELECT sysdate, MIN(DECODE(yhqx.yhzxh,0,0,NVL(yhz.yhzdj,2))) FROM yhqx, yhz "
         "WHERE yhqx.xtxh = yhz.xtxh(+) AND yhqx.yhzxh = yhz.yhzxh(+) AND yhqx.xtxh = 1 AND yhqx.yhdm = '0001'", false},
        {"SELECT yhqx.yhzxh, yhb.yhdm, yhb.yhm, yhb.srm, ksdmb.ksmc, yhqx.yhdj FROM yhb, yhqx, ksdmb "
         "WHERE yhb.xtxh = yhqx.xtxh AND yhb.yhdm = yhqx.yhdm AND yhb.ksdm = ksdmb.ksdm(+) "
         "AND yhb.xtxh = 1 AND yhqx.yhzxh = 1 ORDER BY yhqx.yhdj DESC, ksdmb.ksmc, yhb.yhdm", false},
        {"SELECT xtxh, cdx, qxdm, qxmc FROM qxmxb WHERE xtxh = 1", false},
        {"SELECT yhb.xtxh, yhqx.yhzxh, yhzqx.cdx FROM yhb, yhqx, yhzqx WHERE yhb.xtxh = yhqx.xtxh "
         "AND yhb.yhdm = yhqx.yhdm AND yhqx.xtxh = yhzqx.xtxh AND yhqx.yhzxh = yhzqx.yhzxh AND yhb.xtxh = 1 "
         "AND yhb.yhdm = '0001'", false},
        {"SELECT NVL(MAX(yhzxh),0) + 1 FROM yhz", false},
        {"SELECT COUNT(DISTINCT flksdm) FROM ksdmb", false},
        {"INSERT INTO czrzb (jlxh, czmc, czsj, jqm, ipdz, bm, gjz, zdrz) "
         "VALUES (seq_czrzb_jlxh.NEXTVAL, 'dberror', SYSDATE, NULL, NULL, NULL, 942, 'ORA-00942' || '|' || 'x')", false},
        {"DELETE FROM czrzb_tp WHERE jlxh = 1", false},
        {"INSERT INTO czrzb_tp (jlxh) VALUES (1)", false},
        {"INSERT INTO tjtjb (jlxh, xtxh, dataobject, tjtjmc, tjtj, tjtj_sql, yhdm) "
         "VALUES (SEQ_TJTJB_JLXH.NEXTVAL, 1, 'd_jzyjbrdjcx', '自动存档', '性别 等于 ‘男’', NULL, '0001')", false},
        {"INSERT INTO tjtjmxb (jlxh, xh, code1, code1_name, code2, code2_name, code3, code3_name, code4, "
         "code4_name, code5, code5_name) VALUES (1, 1, NULL, NULL, 8, '性别', '=', '等于', '男', '‘男’', NULL, NULL)", false},
        {"SELECT code1, code2, code3, code4, code5 FROM tjtjmxb WHERE jlxh = 1 ORDER BY xh", false},
        {"SELECT tjtjb.jlxh, tjtjb.tjtjmc, tjtjb.tjtj, yhb.yhm FROM tjtjb, yhb WHERE tjtjb.yhdm = yhb.yhdm(+) "
         "AND tjtjb.xtxh = 1 AND tjtjb.dataobject = 'GR_JZRCBLTXFX' ORDER BY tjtjb.jlxh DESC", false},
        {"SELECT xtmc, filegroupid, filename, filesize, remark, version, scrq FROM filetable ORDER BY scrq DESC", false},
        {"INSERT INTO filetranslog (jlxh, xtxh, xtmc, yhdm, operation, czsj, jqm, ipaddress, nicaddress, "
         "filegroupid, filepath, filename, filesize, version) VALUES (SEQ_FILETRANSLOG_JLXH.NEXTVAL, 1, "
         "'澜星医务平台', '0001', '程序更新', SYSDATE, 'ws1', '10.0.0.1', '001122334455', '程序更新', "
         "'C:\\edis\\UPDATE', 'edis.exe', 1, '1.0')", false},
        {"SELECT filetranslog.jlxh, yhb.yhm FROM filetranslog, yhb WHERE filetranslog.yhdm = yhb.yhdm(+) "
         "AND filetranslog.czsj BETWEEN :RQ1 AND :RQ2 ORDER BY filetranslog.czsj DESC", true},
        {"DELETE FROM tableinfo a WHERE NOT EXISTS ( SELECT *FROM user_tables WHERE table_name =a.table_id )", false},
        {"INSERT INTO tableinfo ( table_id , tablespace_name , comments , last_analyzed , xtxh ) SELECT "
         "a.table_name , a.tablespace_name , b.comments , a.last_analyzed , 1 FROM user_tables a , "
         "user_tab_comments b WHERE a.table_name =b.table_name AND NOT EXISTS ( SELECT *FROM tableinfo "
         "WHERE table_id =a.table_name )", false},
        {"SELECT decode(a.table_name,null,a.table_id) table_name,\r\n       a.comments comments,\r\n"
         "       a.tablespace_name tablespace_name,\r\n       b.last_analyzed last_analyzed,\r\n"
         "       a.count count,\r\n       a.count_date count_date,\r\n       a.table_id table_id,\r\n"
         "       1 flag\r\n  FROM tableinfo a,user_tables b\r\n WHERE a.table_id = b.table_name \r\n"
         "   AND a.xtxh = 1\r\nORDER BY count desc,table_name", false},
        {"update tableinfo a SET a.last_analyzed =( SELECT b.last_analyzed FROM user_tables b "
         "WHERE b.table_name =a.table_id )", false},
        {"UPDATE tableinfo SET count = (SELECT COUNT(*) FROM KSDMB),count_date = sysdate WHERE table_id = 'KSDMB'", false},
        {"SELECT dwmc, srm1, srm2 FROM gy_dwdm WHERE dwlb = 2 AND srm1 IS NULL", false},
        {"SELECT gy_gfbr_temp.gfzh, gy_gfbr_temp.csrq, gflxmd.sfzhm FROM gy_gfbr_temp, gflxmd "
         "WHERE gy_gfbr_temp.gfzh = gflxmd.gfzh UNION ALL SELECT gy_gfbr_temp.gfzh, gy_gfbr_temp.csrq, "
         "lflxmd.sfzhm FROM gy_gfbr_temp, lflxmd WHERE gy_gfbr_temp.gfzh = lflxmd.gfzh", false},
    };
    for (const auto &s : statements) {
        // Both branches of the conditional need the same type, so the empty list is written out in
        // full. Statements without the flag run with no binds at all.
        const backend::Error e = run(s.sql, s.period ? period : QList<std::pair<QString, Datum>>{});
        // The SQL is printed with the error because many of these statements touch the same
        // tables, and the message alone would not tell them apart. The loop carries on after a
        // failure, though later statements may then lack a row that the failed one should have
        // written.
        EXPECT_TRUE(e.ok()) << e.text.toStdString() << "\n" << s.sql.toStdString();
    }
}

// The schema can be complete and still be of no use without its seed rows, so this test counts
// those. The figures are lower limits: the seed may gain rows without a change here, but a removed
// group of codes or departments is noticed.
TEST_F(SchemaOnServer, SeedHoldsWhatTheWindowsRead)
{
    struct Count { const char *sql; qint64 atLeast; };
    // The first query lists six setting names and wants 6 rows, so with one row per name a missing
    // name fails. The LQQX0 codes must have both sycs and pxxh filled, since the room counts sort
    // by 10000 + NVL(sycs,0) and 50 + NVL(pxxh,0), and a NULL would put its destination at the
    // very front. NVL(zfpb,0) = 0 counts a department whose zfpb is NULL together with those that
    // have 0.
    const Count counts[] = {
        {"SELECT COUNT(*) FROM xtcsb WHERE xtxh = 1 AND csmc IN ('统一账户安全认证', '安全认证', "
         "'SECURITYPWD', '唯一号名称', '读卡器类型', 'HIS接口事务')", 6},
        {"SELECT COUNT(*) FROM gydmb WHERE dmlb = 'LQQX0' AND sycs IS NOT NULL AND pxxh IS NOT NULL", 6},
        {"SELECT COUNT(*) FROM ksdmb WHERE ksdm = 'JZZX'", 1},
        {"SELECT COUNT(*) FROM ksdmb WHERE mjpb = 1 AND NVL(zfpb,0) = 0", 10},
        {"SELECT COUNT(*) FROM yhz WHERE xtxh = 1 AND yhzdj = 1", 1},
        {"SELECT COUNT(*) FROM qxmxb WHERE xtxh = 1", 1},
    };
    // countOf answers -1 when a query fails, which is below every limit here, so a broken query
    // can never pass for a sufficient count.
    for (const Count &c : counts)
        EXPECT_GE(countOf(*session, c.sql), c.atLeast) << c.sql;
}

// Runs outside the fixture because buildDemoDatabase lays down the schema and seed itself and
// needs a server file that has neither. The finished database is then examined with SQL alone, so
// the checks cover what was really stored and not what the generator held in memory.
TEST(DemoDatabase, BuildsAConsistentDepartmentOnANewServer)
{
    DemoBuild build;
    build.dbDir = QStringLiteral(EDIS_DB_DIR);
    // The settings not assigned here keep their defaults. Ten days at 60 visits a day come to
    // about 600, which the lower limit on the visits and the share of agreeing grades further down
    // are meant for; fewer days or visits would need both looked at again.
    build.department.firstDay = QDate(2026, 1, 1);
    build.department.days = 10;
    build.department.perDay = 60;
    build.userPassword = QStringLiteral(" demo ");
    build.lockPassword = QStringLiteral("Lock");
    // Declared before the session so that it is destroyed after it, as in the fixture.
    oracle::testing::TestServer server;
    auto demoSession = server.connect();
    ASSERT_TRUE(demoSession);
    backend::Error error;
    DemoWriter::Counts counts;
    // An assertion, because each query below would fail in turn on a database that was only partly
    // built, and the build's own error says more.
    ASSERT_TRUE(buildDemoDatabase(*demoSession, build, counts, error)) << error.text.toStdString();
    // The daily number varies around its setting, so the limit stays well below 600. It also makes
    // sure that the checks expecting 0 are run against a filled database, where an empty one would
    // pass them trivially.
    EXPECT_GT(counts.visits, 500);

    struct Check { const char *sql; qint64 expected; };
    // The first two count departures that break the order of a stay: one without an entry, and one
    // that is not later than its entry; equal times count as wrong too. The third counts grades
    // outside the five allowed. The last two look at stored passwords: the prefix $argon2id$ marks
    // an Argon2id hash, so a password stored as plain text would be missing from the count.
    // DISTINCT makes the first of these count different hashes and not users.
    const Check checks[] = {
        {"SELECT COUNT(*) FROM jz_jzlqxxdjb0 a WHERE NOT EXISTS "
         "(SELECT 1 FROM jz_jzlqxxdjb b WHERE b.yjjlxh = a.yjjlxh)", 0},
        {"SELECT COUNT(*) FROM jz_jzlqxxdjb0 a, jz_jzlqxxdjb b WHERE a.yjjlxh = b.yjjlxh AND a.lqsj <= b.lqsj", 0},
        {"SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE yjfj NOT IN ('Ⅰ级','Ⅱ级','Ⅲ级','Ⅳ级','Ⅴ级')", 0},
        {"SELECT COUNT(DISTINCT yhmm) FROM yhb WHERE xtxh = 1 AND yhmm LIKE '$argon2id$%'", 2},
        {"SELECT COUNT(*) FROM xtcsb WHERE csmc IN ('安全认证','SECURITYPWD') AND csz1 LIKE '$argon2id$%'", 2},
    };
    // An exact comparison, so the -1 of a failed query is caught here as well: it equals neither 0
    // nor 2.
    for (const Check &c : checks)
        EXPECT_EQ(countOf(*demoSession, c.sql), c.expected) << c.sql;

    // The nurses grade as the database computes in most visits, and judge
    // otherwise in a few, so the two grade columns of the queries differ now
    // and then, as in a real department.
    const double agreeing = double(countOf(*demoSession, "SELECT COUNT(*) FROM jz_jzyjbrdjb WHERE yjfj = "
                                                         "uf_get_yjfj(cbzd, hx, xybhd, ssy, mb, avpu, gcs_e, gcs_v, gcs_m)"))
                            / double(countOf(*demoSession, "SELECT COUNT(*) FROM jz_jzyjbrdjb"));
    // Both counts are turned into doubles before dividing, as whole-number division would give 0
    // for any share below 1. With 600 visits the two limits lie at 510 and 588, so 540 agreeing
    // visits, a share of 0.9, would pass. A row where either grade is NULL does not satisfy the
    // equality and counts as not agreeing.
    EXPECT_GT(agreeing, 0.85);
    // The upper limit matters as much as the lower one: if the stored grade were simply copied
    // from the computed one, the share would be 1 and this would fail.
    EXPECT_LT(agreeing, 0.98);
}

} // namespace
} // namespace demo
