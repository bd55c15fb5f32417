/*
 * Checks the day count and both refusals of gf_check_tjrq with the clock held at one moment. SetUp
 * fixes the day that caps the end, the table runs begin and end pairs through the function, and
 * the shown messages are compared with the answer. The last test cuts sqlca off to reach the
 * failure path.
 */
#include "zivuz/functions/gf_check_tjrq.h"
#include "zivuz/signin/signin_testing.h"

namespace zivuz {
namespace {

class ReportPeriod : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        fixClock("2026-12-26 10:00:00");
    }
};

TEST_F(ReportPeriod, CountsWholeDaysUpToTheServersDay)
{
    const char *order = "错误|终止日期必须大于起始日期！";
    const char *span = "错误|统计时间跨度不能超过一年！";
    struct Case { const char *begin; const char *end; std::optional<qint32> answer; const char *message; };
    // Calendar days count, not hours: 2025-12-24 23:59:59 to 2026-12-26 00:00:00 is little over
    // 366 days long but counts 367 and is refused.
    const Case cases[] = {
        {"2026-12-01 08:00:00", "2026-12-01 08:00:00", -1, order},
        {"2026-12-02 08:00:00", "2026-12-01 08:00:00", -1, order},
        {"2026-12-01 00:00:00", "2026-12-01 23:59:59", 0, nullptr},
        {"2025-12-25 00:00:00", "2026-12-25 23:59:59", 365, nullptr},
        {"2025-12-25 12:00:00", "2026-12-26 08:00:00", 366, nullptr},
        {"2025-12-24 23:59:59", "2026-12-26 00:00:00", -1, span},
        {"2026-09-17 08:00:00", "2028-12-26 00:00:00", 100, nullptr},    // the end lies far ahead
        {"2026-12-28 00:00:00", "2026-12-30 00:00:00", -2, nullptr},     // begins after today
        {"2026-12-16 08:00:00", "", 10, nullptr},                        // no end: up to today
        {"", "2026-12-16 08:00:00", std::nullopt, nullptr},              // no begin: no count
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.begin) + " - " + c.end);
        services.messageBox.shown.clear();
        EXPECT_EQ(gf_check_tjrq(at(c.begin), at(c.end)), c.answer);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (c.message) {
            EXPECT_EQ(services.messageBox.shown.value(0).icon, rt::MessageIcon::StopSign);
        }
    }
}

TEST_F(ReportPeriod, AFailedCountPasses)
{
    // The period is far above 366 days, but without a connection no count comes back to be
    // refused.
    host::sqlca.of_disconnect();
    EXPECT_EQ(gf_check_tjrq(at("2024-01-01 00:00:00"), at("2026-12-01 00:00:00")), 0);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

} // namespace
} // namespace zivuz
