#include "zivuz/rights/rights_testing.h"
#include "zivuz/rights/windowrights.h"

namespace zivuz {
namespace {

TEST(WindowRight, IsTheObjectNameOfTheMenuItemThatOpensTheWindow)
{
    const struct
    {
        const char *className, *dataObject, *right;
    } cases[] = {
        {"w_jzyjbrdjcx", "", "m_jzyjbrdjcx"},
        {"w_rights", "", "m_rights"},
        {"w_report", "d_jzyjrctj_xtyjfj_month", "m_jzyjrctj_xtyjfj_month"},
        {"w_test", "", "m_test"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(windowRight(QString::fromLatin1(c.className), QString::fromLatin1(c.dataObject)),
                  QString::fromLatin1(c.right));
}

class UserRightsTest : public testing::RightsTest
{
};

// What the user's groups of the running system grant: every group he is in,
// no other system's rights, nothing of a group that no longer exists, codes
// exactly as stored; nobody signed in has none.
TEST_F(UserRightsTest, AreTheRightsOfTheSignedInUsersGroupsInTheRunningSystem)
{
    run({"INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 8, 0)",
         "INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 8, 'm_rights')"});
    const struct
    {
        const char *user;
        const char *right;
        bool granted;
    } cases[] = {
        {"0003", "m_cx", true},     {"0003", "m_tj", true},      {"0003", "CX_EXPORT", true},
        {"0003", "M_CX", false},    {"0001", "m_tj", false},     {"0002", "m_cx", false},
        {"0002", "m_rights", false}, {"", "m_cx", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.right);
        login.userid = QString::fromLatin1(c.user);
        EXPECT_EQ(UserRights::ofSignedInUser(host::sqlca).grants(QString::fromLatin1(c.right)), c.granted);
    }
    login.userid = QStringLiteral("0001");
    EXPECT_TRUE(userMayOpen(QStringLiteral("w_cx")));
    EXPECT_FALSE(userMayOpen(QStringLiteral("w_tj")));
    EXPECT_FALSE(UserRights().grants(QStringLiteral("m_cx")));
}

} // namespace
} // namespace zivuz
