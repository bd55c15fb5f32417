#include "zivuz/signin/storedpassword.h"

#include <gtest/gtest.h>

namespace zivuz {
namespace {

TEST(StoredPassword, DigestCarriesItsMarkAndAFreshSalt)
{
    const QString first = passwordDigest(QStringLiteral("  abc1 "), PasswordCase::Ignored);
    const QString second = passwordDigest(QStringLiteral("ABC1"), PasswordCase::Ignored);
    ASSERT_TRUE(isPasswordDigest(first)) << first.toStdString();
    EXPECT_LE(first.size(), 128) << "yhb.yhmm holds 128 bytes";
    EXPECT_NE(first, second);
    EXPECT_TRUE(passwordMatches(first, QStringLiteral("ABC1"), PasswordCase::Ignored));
    EXPECT_TRUE(passwordMatches(second, QStringLiteral("abc1"), PasswordCase::Ignored));
    EXPECT_FALSE(isPasswordDigest(QStringLiteral("ABC1")));
}

TEST(StoredPassword, MatchesByForm)
{
    const QString userDigest = passwordDigest(QStringLiteral("Pw1"), PasswordCase::Ignored);
    const QString lockDigest = passwordDigest(QStringLiteral(" Lock#1 "), PasswordCase::Kept);
    struct Case { QString stored; const char *entry; PasswordCase letterCase; bool matches; };
    const Case cases[] = {
        {userDigest, "PW1", PasswordCase::Ignored, true},
        {userDigest, "pw1", PasswordCase::Ignored, true},
        {userDigest, "PW2", PasswordCase::Ignored, false},
        {lockDigest, "Lock#1", PasswordCase::Kept, true},
        {lockDigest, "lock#1", PasswordCase::Kept, false},
        {lockDigest, "Lock#1 ", PasswordCase::Kept, false},  // the reader trims, not the match
        {QStringLiteral("secret"), "SECRET", PasswordCase::Ignored, true},
        {QStringLiteral("secret"), "SECRET", PasswordCase::Kept, false},
        {QStringLiteral("secret"), "secret", PasswordCase::Kept, true},
        {QStringLiteral("NULL"), "null", PasswordCase::Ignored, true},
        {QStringLiteral("NULL"), "null", PasswordCase::Kept, false},
        {QString(), "", PasswordCase::Kept, false},
        {QStringLiteral(""), "", PasswordCase::Ignored, false},
        {QStringLiteral("$argon2id$broken"), "$argon2id$broken", PasswordCase::Kept, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.left(20).toStdString() + " / " + c.entry);
        EXPECT_EQ(passwordMatches(c.stored, QString::fromUtf8(c.entry), c.letterCase), c.matches);
    }
}

} // namespace
} // namespace zivuz
