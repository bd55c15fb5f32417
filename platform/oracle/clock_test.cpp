/*
 * Tests the clock from its setting text up to the server file: parsing and writing back, the time
 * each mode yields, refusal through ALTER SYSTEM, and a store followed by a load. Comparisons with
 * real time allow for seconds that pass during the test.
 */
#include "platform/oracle/clock.h"

#include "platform/testing/testserver.h"

#include <gtest/gtest.h>

namespace {

using namespace oracle;

TEST(ServerClock, SettingsReadAndWriteBack)
{
    struct Case { const char *setting; bool valid; const char *written; };
    // The written text is compared for valid cases only. The two 64-bit extremes still parse as
    // numbers and fail on kOffsetLimit, while -315537897600 is under that limit of 316224000000
    // and fails on the year.
    const Case cases[] = {
        {"REAL", true, "REAL"},
        {"real", true, "REAL"},
        {"FIXED 2024-02-29 23:59:59", true, "FIXED 2024-02-29 23:59:59"},
        {"FIXED 2024-03-01", true, "FIXED 2024-03-01 00:00:00"},
        {"OFFSET -3600", true, "OFFSET -3600"},
        {"OFFSET +86400", true, "OFFSET +86400"},
        {"FIXED 2024-02-30 00:00:00", false, ""},
        {"OFFSET soon", false, ""},
        {"LATER", false, ""},
        // a clock that reads no DATE, or whose text could not be read back
        {"OFFSET -9223372036854775808", false, ""},
        {"OFFSET 9223372036854775807", false, ""},
        {"OFFSET -315537897600", false, ""},
        {"OFFSET +864000000", true, "OFFSET +864000000"},
        {"FIXED 0000-12-31 00:00:00", false, ""},
    };
    for (const Case &c : cases) {
        Clock clock;
        EXPECT_EQ(Clock::fromSetting(QString::fromLatin1(c.setting), clock), c.valid) << c.setting;
        if (c.valid) {
            EXPECT_EQ(clock.toSetting().toStdString(), c.written);
        }
    }
}

TEST(ServerClock, FixedAndOffsetClocks)
{
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
    EXPECT_EQ(Clock::fixed(at).now(), at);
    const QDateTime real = Clock().now();
    EXPECT_EQ(real.timeSpec(), Qt::UTC);
    EXPECT_EQ(real.time().msec(), 0);
    // Two separate readings of the wall clock are compared, and a second may tick over between
    // them; hence the tolerance of 2.
    const qint64 shift = Clock().now().secsTo(Clock::offset(-7200).now());
    EXPECT_NEAR(double(shift), -7200.0, 2.0);
}

TEST(ServerClock, ASettingOutOfRangeIsRefusedAndSignInGoesOn)
{
    oracle::testing::TestServer server;
    auto s = server.connect();
    ASSERT_TRUE(s);
    for (const char *setting : {"OFFSET -9223372036854775808", "OFFSET 99999999999999", "FIXED 0000-01-01"}) {
        Error error;
        EXPECT_FALSE(s->execute(QStringLiteral("ALTER SYSTEM SET CLOCK = '%1'").arg(QString::fromLatin1(setting)), error));
        EXPECT_EQ(error.code, 2065) << setting;
    }
    // A new sign-in must still succeed after the refusals.
    EXPECT_TRUE(server.connect());
}

TEST(ServerClock, KeptInTheServerFile)
{
    oracle::testing::TestServer server;
    sqlite3 *db = nullptr;
    Error error;
    ASSERT_TRUE(Server::open(server.path, db, error)) << error.text.toStdString();
    Clock clock = Clock::fixed(QDateTime(QDate(2023, 12, 31), QTime(8, 30), Qt::UTC));
    ASSERT_TRUE(clock.store(db, error)) << error.text.toStdString();
    // Starts in Real mode, so Fixed can only have come from the stored row.
    Clock loaded;
    ASSERT_TRUE(Clock::load(db, loaded, error)) << error.text.toStdString();
    EXPECT_EQ(loaded.mode(), Clock::Mode::Fixed);
    EXPECT_EQ(loaded.now(), QDateTime(QDate(2023, 12, 31), QTime(8, 30), Qt::UTC));
    sqlite3_close(db);
}

} // namespace
