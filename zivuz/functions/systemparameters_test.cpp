/*
 * Checks three small functions: the lookup of a system parameter by name and value column, the
 * weekday names, and the database initialisation. The parameter tests run on the database fixture
 * and watch host::sqlca.sqlCode() to tell whether a statement ran and how it ended; the other two
 * need no database.
 */
#include "zivuz/functions/gf_getparameter.h"
#include "zivuz/functions/gf_getweek.h"
#include "zivuz/functions/gf_initdatabase.h"
#include "zivuz/signin/signin_testing.h"

namespace zivuz {
namespace {

using SystemParameters = testing::SigninTest;

TEST_F(SystemParameters, ReadsOneParameterOfTheRunningSystemAsText)
{
    // The first row has a NULL text, a number and a date, one for each value column; the second
    // has another xtxh, so its text must not be found.
    run({"INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csz2, csz3, csfl) VALUES (101, 1, '测试参数', NULL, 12.5, "
         "TO_DATE('2026-12-01 08:30:00', 'yyyy-mm-dd hh24:mi:ss'), 'YWCS')",
         "INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl) VALUES (102, 2, '别的系统', '二号', 'YWCS')"});
    struct Case { const char *name; const char *kind; const char *value; };
    const Case cases[] = {
        {"读卡器类型", "CSZ1", "磁卡读卡器"},
        {"读卡器类型", "csz1", "磁卡读卡器"},
        {"测试参数", "CSZ1", ""},                 // a NULL text
        {"测试参数", "CSZ2", "12.5"},
        {"测试参数", "Csz3", "20261201 08:30:00"},
        {"读卡器类型", "CSZ2", ""},               // a NULL number
        {"别的系统", "CSZ1", ""},                 // another system's row
        {"读卡器类型 ", "CSZ1", ""},              // names match exactly
        {"读卡器类型' OR '1'='1", "CSZ1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.kind);
        const QString value = gf_getparameter(QString::fromUtf8(c.name), QString::fromUtf8(c.kind));
        EXPECT_EQ(value, QString::fromUtf8(c.value));
        // QString tells null from empty, and even a missing or NULL value must come back as empty,
        // not null.
        EXPECT_FALSE(value.isNull());
    }
}

TEST_F(SystemParameters, AnotherKindRunsNoStatement)
{
    // Leaves the code at 100, no row found, as a marker. The parameter asked for below exists, so
    // a select that ran would replace it.
    gf_getparameter(QStringLiteral("没有这个参数"), QStringLiteral("CSZ1"));
    ASSERT_EQ(host::sqlca.sqlCode(), 100);
    for (const char *kind : {"", "CSZ4", "csz1 FROM dual --"}) {
        EXPECT_EQ(gf_getparameter(QStringLiteral("读卡器类型"), QString::fromUtf8(kind)), QStringLiteral(""));
        EXPECT_EQ(host::sqlca.sqlCode(), 100) << kind;
    }
}

TEST_F(SystemParameters, AFailedSelectAnswersAnEmptyText)
{
    // With the connection gone the select itself fails, which shows as -1 rather than 100, and no
    // message box may appear.
    host::sqlca.of_disconnect();
    EXPECT_EQ(gf_getparameter(QStringLiteral("读卡器类型"), QStringLiteral("CSZ1")), QStringLiteral(""));
    EXPECT_EQ(host::sqlca.sqlCode(), -1);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

TEST(Weekdays, NamesTheDayFromSunday)
{
    EXPECT_EQ(gf_getweek(1), QStringLiteral("星期天"));
    EXPECT_EQ(gf_getweek(2), QStringLiteral("星期一"));
    EXPECT_EQ(gf_getweek(7), QStringLiteral("星期六"));
    // Just below and above the range 1 to 7, a negative number and no value at all.
    for (std::optional<qint16> other : {std::optional<qint16>(0), std::optional<qint16>(8),
                                         std::optional<qint16>(-1), std::optional<qint16>()}) {
        const QString name = gf_getweek(other);
        EXPECT_TRUE(name.isEmpty() && !name.isNull());
    }
}

// A plain TEST without the database fixture, so nothing here has opened a connection.
TEST(InitDatabase, AnswersTrueWithoutAConnection)
{
    EXPECT_TRUE(gf_initdatabase());
}

} // namespace
} // namespace zivuz
