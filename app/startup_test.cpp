#include "app/startup.h"
#include "app/startup_testing.h"
#include "platform/host/w_main.h"
#include "platform/runtime/services/fakes.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using testing::FakeWindows;
using testing::kKey;
using testing::storeConnection;

class StartupOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host::gs_key = kKey;
        storeConnection(QStringLiteral("sqlca"), server.path, QString::fromLatin1(oracle::test::kPassword));
    }
    void TearDown() override
    {
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        DatabaseConnections::disconnectAll();
    }

    rt::testing::FakeServices services;
    oracle::test::TestServer server;
    FakeWindows windows;
};

TEST_F(StartupOrder, WithoutTheSignInWindowAStandInEndsTheStartUp)
{
    Startup startup(windows);
    const Startup::Result result = startup.run();
    EXPECT_FALSE(result.running);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.reason.contains(QStringLiteral("w_login")));
    ASSERT_EQ(services.messageBox.shown.size(), 1);
    EXPECT_TRUE(services.messageBox.shown[0].text.contains(QStringLiteral("w_login")));
    EXPECT_EQ(host::w_main::current(), nullptr);
    // The connections were made before: sign-in needs sqlca.
    EXPECT_TRUE(host::sqlca.isConnected());
}

} // namespace
} // namespace app
