/*
 * Checks the digests and the two password forms without a database. The salt makes each digest
 * different, so there is no fixed text to compare with; verifies() has libsodium decide whether a
 * digest belongs to a password.
 */
#include "db/demo/demo_accounts.h"

#include <sodium.h>

#include <gtest/gtest.h>

namespace demo {
namespace {

bool verifies(const QString &digest, const QString &password)
{
    const QByteArray d = digest.toLatin1();
    const QByteArray p = password.toUtf8();
    return crypto_pwhash_str_verify(d.constData(), p.constData(), quint64(p.size())) == 0;
}

TEST(DemoAccounts, DigestIsSaltedArgon2idThatFitsTheColumn)
{
    const QString a = passwordDigest(QStringLiteral("DEMO"));
    const QString b = passwordDigest(QStringLiteral("DEMO"));
    ASSERT_FALSE(a.isEmpty());
    EXPECT_TRUE(a.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_NE(a, b) << "each digest has its own salt";
    EXPECT_LE(a.toLatin1().size(), 128) << "yhb.yhmm holds 128 bytes";
    EXPECT_FALSE(a.contains(QStringLiteral("DEMO")));
    EXPECT_TRUE(verifies(a, QStringLiteral("DEMO")));
    // The digest itself tells letter cases apart; folding them is the work of userPasswordForm(),
    // before the hashing.
    EXPECT_FALSE(verifies(a, QStringLiteral("demo")));
}

TEST(DemoAccounts, PasswordFormsTrimBlanksOnly)
{
    struct Case { const char *typed, *user, *lock; };
    // Besides the outer blanks, the cases cover an inner blank, which stays, a leading tab, which
    // is not trimmed, and blanks alone, which end up empty in both forms.
    const Case cases[] = {
        {"  demo ", "DEMO", "demo"},
        {"De Mo", "DE MO", "De Mo"},
        {"\tdemo", "\tDEMO", "\tdemo"},
        {"   ", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(userPasswordForm(QString::fromUtf8(c.typed)), QString::fromUtf8(c.user)) << c.typed;
        EXPECT_EQ(lockPasswordForm(QString::fromUtf8(c.typed)), QString::fromUtf8(c.lock)) << c.typed;
    }
}

} // namespace
} // namespace demo
