// Every speed rule gives the rows the plain lowering gives: the system's report
// statements and the forms each rule takes are run with every rule off, with
// every rule on, and with each rule alone and each left out, on the report
// department and with the whole-number binds the windows bind.

#include "platform/oracle/session.h"
#include "platform/testing/reportstatements.h"
#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using namespace oracle;
using oracle::testing::TestServer;

using Binds = std::vector<std::pair<QString, Datum>>;

QDateTime at(const char *text)
{
    QDateTime dt = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // fromString reads the text as local time. Changing the spec keeps the clock reading and
    // relabels it UTC, so the bound date does not shift with the machine's time zone.
    dt.setTimeSpec(Qt::UTC);
    return dt;
}

struct Case {
    QString sql;
    Binds binds;
};

// Both pairs of names carry the same bounds, the second ending at the last second of its day so
// that an inclusive BETWEEN covers two whole days. A statement may use only some of them, as the
// outer join case does with RQ1.
Binds period()
{
    return {{QStringLiteral("RQ1"), at("2024-01-01 00:00:00")}, {QStringLiteral("RQ2"), at("2024-01-02 23:59:59")},
            {QStringLiteral("ADT_RQ1"), at("2024-01-01 00:00:00")},
            {QStringLiteral("ADT_RQ2"), at("2024-01-02 23:59:59")}};
}

// Nine interval binds, then the period, as the time-of-day window binds them.
Binds interval(qint64 minutes)
{
    Binds binds;
    // Nine equal values let bindOfShape read them all from the first one, as long as minutes stays
    // within kWholeBind.
    for (int i = 1; i <= 9; ++i)
        binds.emplace_back(QString::number(i), Datum(minutes));
    binds.emplace_back(QStringLiteral("10"), Datum(at("2024-01-01 00:00:00")));
    binds.emplace_back(QStringLiteral("11"), Datum(at("2024-01-02 23:59:59")));
    return binds;
}

// The unit of d is set by the statement: the band case divides it by 24*60 in one column and by
// 86400 in the other.
Binds whole(qint64 h, qint64 m, qint64 d)
{
    return {{QStringLiteral("H"), Datum(h)}, {QStringLiteral("M"), Datum(m)}, {QStringLiteral("D"), Datum(d)}};
}

// Forms that a rule takes stand beside near misses it must leave alone: ksmc IS NOT NULL OR jlxh >
// 2 does not keep ksmc from NULL, and 1 - TO_DATE(...) subtracts the date. Zero divisors are in
// reach as well, through B = 0 under DECODE and through :b - 90 with B = 90. With A = 1439 and B =
// 90, TRUNC(:a/60/(:b/60),0) reduces to 1439 / 90 once the sixties cancel, which gives 15.
std::vector<Case> cases()
{
    std::vector<Case> all = {
        {oracle::testing::visitsPerDepartmentAndDay(), period()},
        {oracle::testing::departmentsOfTheDay(), period()},
        {oracle::testing::dailyRoomCounts(1), period()},
        {oracle::testing::dailyPresence(), period()},
        // the triage list: ordered by arrival, the period keeping NULLs out
        {QStringLiteral("SELECT jlxh, rysj, ksmc, hzksdm FROM jz_jzyjbrdjb WHERE rysj BETWEEN :RQ1 AND :RQ2 "
                        "ORDER BY rysj DESC"),
         period()},
        {QStringLiteral("SELECT ksmc, jlxh FROM jz_jzyjbrdjb WHERE ksmc IS NOT NULL OR jlxh > 2 ORDER BY ksmc, 2 DESC"),
         {}},
        {QStringLiteral("SELECT a.jlxh, b.ksmc FROM jz_jzlqxxdjb a, ksdmb b WHERE a.ksdm = b.ksdm(+) "
                        "AND a.lqsj > :RQ1 - 10 ORDER BY b.ksmc DESC, a.jlxh"),
         period()},
        // whole terms repeated in one table's items, and one under DECODE
        {QStringLiteral("SELECT MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7), MOD(TO_NUMBER(TO_CHAR(rysj,'mi')),7) * 2, "
                        "TO_NUMBER(TO_CHAR(rysj,'hh24'))*60 + 1, TO_NUMBER(TO_CHAR(rysj,'hh24'))*60 + 1, "
                        "DECODE(:b, 0, -1, TRUNC(TO_NUMBER(TO_CHAR(rysj,'mi'))/:b)) FROM jz_jzyjbrdjb ORDER BY jlxh"),
         {{QStringLiteral("B"), Datum(qint64(0))}}},
        // slices of stored and computed dates, SUBSTR of TO_CHAR, TO_DATE ± n
        {QStringLiteral("SELECT TO_CHAR(rysj, 'yyyy-mm-dd'), TO_CHAR(rysj + 1/24, 'hh24:mi'), "
                        "SUBSTR(TO_CHAR(rysj, 'dd/mm/yyyy'), 4, 2), SUBSTR(TO_CHAR(jlxh, '00'), 2), "
                        "TO_DATE(TO_CHAR(rysj, 'hh24:mi'), 'hh24:mi') + 30/(24*60), "
                        "1 - TO_DATE(NULL, 'hh24:mi') FROM jz_jzyjbrdjb ORDER BY jlxh"),
         {}},
        {QStringLiteral("SELECT '|' || ksdm || '|', ksmc || ':', NVL(ksmc, '-') || ksdm FROM jz_jzyjbrdjb ORDER BY 1"), {}},
        {QStringLiteral("SELECT TRUNC(:a/60/(:b/60),0), TRUNC(MOD(:a,60)/:b,0)*:b, TRUNC(:a*7/(:b*3)), TRUNC(-:a/:b) "
                        "FROM dual"),
         {{QStringLiteral("A"), Datum(qint64(1439))}, {QStringLiteral("B"), Datum(qint64(90))}}},
        {QStringLiteral("SELECT TRUNC(:a/(:b - 90)) FROM dual"),
         {{QStringLiteral("A"), Datum(qint64(7))}, {QStringLiteral("B"), Datum(qint64(90))}}},
    };
    for (qint64 minutes : {10, 120, 480})
        all.push_back({oracle::testing::visitsPerTimeOfDay(), interval(minutes)});
    // The first column pads hour and minute with TO_CHAR and adds minutes after the date. The
    // second joins the bare binds, adds seconds before the date and writes the picture in
    // capitals, so both operand orders and the case-insensitive picture test are covered.
    const QString band = QStringLiteral(
        "SELECT TO_CHAR(TO_DATE(TO_CHAR(:h,'00')||':'||TO_CHAR(:m,'00'),'hh24:mi') + :d/(24*60),'hh24:mi'), "
        "TO_CHAR(:d/86400 + TO_DATE(:h||':'||:m,'HH24:MI'),'HH24:MI') FROM dual");
    // The first two stay inside the integer form: 23:59 plus one minute wraps to 00:00, and 00:00
    // plus 1439 minutes is 86340 seconds, giving 23:59. The others fail its guards (a backward
    // move, hour 24, minute 60), so the ELSE branch has to answer them.
    for (const Binds &b : {whole(23, 59, 1), whole(0, 0, 1439), whole(9, 5, -1), whole(24, 0, 1), whole(1, 60, 0)})
        all.push_back({band, b});
    return all;
}

class SpeedRulesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        s = server.connect();
        // A failed assertion leaves SetUp here, before the null session is used, and GoogleTest
        // then skips the test body.
        ASSERT_TRUE(s);
        TestServer::run(*s, oracle::testing::reportDepartment());
    }

    // Rows, or the ORA code the statement failed with.
    QString outcome(RuleSet rules, const Case &c)
    {
        auto *session = dynamic_cast<SqliteSession *>(s.get());
        // The setting stays on the session's translator after the call, so each run sets its own
        // rules before it reads rows.
        session->translator().setRules(rules);
        Error error;
        const QStringList got = TestServer::rows(*s, c.sql, c.binds, error);
        // Rows are joined in the order they arrive, so a changed sort order counts as a
        // difference; that is what puts the NULL order rule to the test.
        return error.ok() ? got.join(QLatin1Char('\n')) : QStringLiteral("ORA-%1").arg(error.code);
    }

    // Declared before the session so that it is destroyed after it.
    TestServer server;
    std::unique_ptr<Session> s;
};

TEST_F(SpeedRulesTest, EveryRuleGivesThePlainLoweringsRows)
{
    // Nineteen sets for nine rules. A rule run alone cannot hide behind another that takes the
    // same node first, and leaving one out shows whether the rest depend on it.
    std::vector<std::pair<QString, RuleSet>> sets = {{QStringLiteral("every rule"), RuleSet::all()}};
    for (Rule rule : RuleSet::every()) {
        sets.emplace_back(QStringLiteral("only ") + QLatin1String(RuleSet::name(rule)), RuleSet::none().with(rule));
        sets.emplace_back(QStringLiteral("all but ") + QLatin1String(RuleSet::name(rule)), RuleSet::all().without(rule));
    }
    for (const Case &c : cases()) {
        // The run without rules is the reference. No expected rows are written down, so this
        // checks agreement and not whether the plain lowering itself is right.
        const QString plain = outcome(RuleSet::none(), c);
        EXPECT_FALSE(plain.startsWith(QLatin1String("ORA-00600"))) << c.sql.toStdString();
        for (const auto &[name, rules] : sets)
            EXPECT_EQ(outcome(rules, c).toStdString(), plain.toStdString()) << name.toStdString() << "\n" << c.sql.toStdString();
    }
}

// The rules are what makes the report statements fast: with all of them off
// the SQL holds none of their forms.
TEST_F(SpeedRulesTest, RulesOffLeaveThePlainForms)
{
    auto *session = dynamic_cast<SqliteSession *>(s.get());
    const Catalog &catalog = session->catalog();
    Translator plain(catalog, QStringLiteral("EDIS"), RuleSet::none());
    Translator fast(catalog, QStringLiteral("EDIS"));
    Error error;
    // Eleven parameters, as interval() binds them, with -1 for a value that is not a small whole
    // number. The nine zeros set below say that each interval equals the first parameter.
    const Translator::BindShape shape(11, -1);
    Translator::BindShape wholeMinutes = shape;
    for (int i = 0; i < 9; ++i)
        wholeMinutes[size_t(i)] = 0;
    // Only the fast translation is given a shape, because a bind counts as whole only through it
    // and the integer forms need that.
    const auto slow = plain.translate(oracle::testing::visitsPerTimeOfDay(), error);
    const auto quick = fast.translate(oracle::testing::visitsPerTimeOfDay(), wholeMinutes, error);
    ASSERT_TRUE(slow && quick) << error.text.toStdString();
    // With no rule on, nothing asks whether a bind is whole, so the plain SQL must not depend on
    // bound values.
    EXPECT_TRUE(slow->shapeBinds.empty());
    // Each fragment marks a form some rule writes: printf( comes from the time-of-day band,
    // ora_to_char_substr( from SUBSTR of TO_CHAR, and the remainder sign from MOD or the band.
    // Requiring them in the fast SQL keeps the check on the slow SQL from passing just because a
    // form was renamed.
    for (const char *form : {"substring(", "printf(", "ora_to_char_substr(", " % ", "$W"}) {
        EXPECT_FALSE(slow->script[0].contains(QLatin1String(form))) << form;
        EXPECT_TRUE(quick->script[0].contains(QLatin1String(form))) << form << "\n" << quick->script[0].toStdString();
    }
}

} // namespace
