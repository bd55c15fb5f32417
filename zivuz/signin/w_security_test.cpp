/*
 * Opens the administrator lock for real and checks which answers get through. A test stores the
 * lock password for a system, sets the running system number and the sign-in time, and lets a
 * script answer the window; the result is read from Message.StringParm. The password, gi_xtxh and
 * login.today have to be in place before the answer is checked, because the window reads them at
 * that moment.
 */
#include "zivuz/signin/signin_testing.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/w_security.h"

#include "platform/runtime/message.h"

namespace zivuz {
namespace {

class AdministratorLock : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        // store only updates, so system 5 needs its row before a password can be put there.
        run({"INSERT INTO xtcsb (jlxh, xtxh, csmc, csz1, csfl) VALUES (105, 5, 'SECURITYPWD', NULL, 'YWCS')"});
    }

    // Sets the lock password of one system in its stored form. A null or empty value is written as
    // NULL, meaning that no password is set.
    void store(qint16 xtxh, const QString &value)
    {
        auto session = server.connect();
        backend::Error error;
        auto st = session->prepare(QStringLiteral("UPDATE xtcsb SET csz1 = :v WHERE xtxh = :x AND csmc = 'SECURITYPWD'"),
                                   error);
        ASSERT_TRUE(st) << error.text.toStdString();
        st->bind(1, value.isEmpty() ? backend::Datum() : backend::Datum(value));
        st->bind(2, backend::Datum(qint64(xtxh)));
        ASSERT_NE(st->step(), backend::Statement::Step::Failed);
        ASSERT_TRUE(session->commit(error));
    }

    // Opens the lock, gives it the answer and presses OK; a lock that stays
    // open is left through the exit button. Answers what the opener reads.
    QString answerWith(const QString &answer, bool &stayedOpen)
    {
        stayedOpen = false;
        rt::testing::whenOpened(QStringLiteral("w_security"), [&](rt::Window &w) {
            auto &lock = static_cast<w_security &>(w);
            lock.sle_1.setText(answer);
            rt::testing::click(lock.cb_ok);
            if (lock.isOpen()) {
                stayedOpen = true;
                rt::testing::click(lock.cb_exit);
            }
        });
        // An empty answer is a result here, so the old text must differ from it to show that the
        // window wrote it.
        rt::message().StringParm = QStringLiteral("stale");
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_security")), 1);
        return rt::message().StringParm;
    }
};

TEST_F(AdministratorLock, PassesOnlyTheStoredPassword)
{
    // Letter case is kept in this digest, unlike the sign-in passwords, so "lock#1" fails.
    const QString digest = passwordDigest(QStringLiteral("Lock#1"), PasswordCase::Kept);
    const QDateTime signedIn(QDate(2026, 12, 26), QTime(8, 5, 30), Qt::UTC);
    struct Case { qint16 xtxh; QString stored; const char *answer; bool passes; };
    // Under system 5 the last four characters are split off first. At 08:05:30 "Lock#10508" gives
    // "Lock#1" and "0508", and both fit. "Lock#1" alone is cut to "Lo", and "0508" or "508" leaves
    // an empty password, so these fail.
    const Case cases[] = {
        {1, digest, "Lock#1", true},
        {1, digest, "  Lock#1 ", true},          // blanks around are ignored
        {1, digest, "lock#1", false},            // letter case counts
        {1, digest, "Lock #1", false},           // a blank inside counts
        {1, digest, "", false},
        {1, QStringLiteral("Plain#1"), "Plain#1", true},
        {1, QStringLiteral("Plain#1"), "PLAIN#1", false},
        {1, QString(), "", false},               // no password set: nobody passes
        {1, QString(), "NULL", false},
        {5, digest, "Lock#10508", true},         // minutes, then hours of the sign-in
        {5, digest, "Lock#1", false},
        {5, digest, "Lock#10805", false},
        {5, digest, "Lock#10509", false},
        {5, digest, "0508", false},
        {5, digest, "508", false},
        {5, QStringLiteral("Plain#5"), "Plain#50508", true},
        {5, QString(), "0508", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.xtxh) + " " + c.answer);
        host::gi_xtxh = c.xtxh;
        login.today = signedIn;
        store(c.xtxh, c.stored);
        services.messageBox.shown.clear();
        bool stayedOpen = false;
        EXPECT_EQ(answerWith(QString::fromUtf8(c.answer), stayedOpen), c.passes ? QStringLiteral("OK") : QString());
        EXPECT_EQ(stayedOpen, !c.passes);
        EXPECT_EQ(shownTexts(), c.passes ? QStringList() : QStringList{QStringLiteral("错误|\r\n  无法通过安全认证！")});
    }
}

// The password part "Plain#5" is right, but without a valid time no digits can fit; "0000" does
// not stand in for a missing sign-in.
TEST_F(AdministratorLock, SystemFiveNeedsASignInTime)
{
    host::gi_xtxh = 5;
    store(5, QStringLiteral("Plain#5"));
    login.today = QDateTime();
    bool stayedOpen = false;
    EXPECT_EQ(answerWith(QStringLiteral("Plain#50000"), stayedOpen), QString());
    EXPECT_TRUE(stayedOpen);
}

// A missing row differs from a row with NULL: the NULL cases above show the refusal message, while
// here the password cannot be read and OK does nothing.
TEST_F(AdministratorLock, AnUnreadablePasswordKeepsItShutWithoutAWord)
{
    run({"DELETE FROM xtcsb WHERE csmc = 'SECURITYPWD'"});
    bool stayedOpen = false;
    EXPECT_EQ(answerWith(QString(), stayedOpen), QString());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(services.messageBox.shown.isEmpty());
}

// Enter checks through the field's change, without OK being clicked. The second Enter finds no
// change and adds no message, which is why the count is taken between the two.
TEST_F(AdministratorLock, EnterChecksAChangedAnswerAndEscLeaves)
{
    store(1, passwordDigest(QStringLiteral("Lock#1"), PasswordCase::Kept));
    int checks = 0;
    rt::testing::whenOpened(QStringLiteral("w_security"), [&](rt::Window &w) {
        auto &lock = static_cast<w_security &>(w);
        EXPECT_EQ(lock.title(), QStringLiteral("安全认证"));
        EXPECT_TRUE(lock.sle_1.password());
        rt::testing::typeText(lock.sle_1, QStringLiteral("wrong"));
        rt::testing::pressKey(lock.sle_1, Qt::Key_Return);
        checks = int(services.messageBox.shown.size());
        // Unchanged, Enter does not check again.
        rt::testing::pressKey(lock.sle_1, Qt::Key_Return);
        EXPECT_EQ(services.messageBox.shown.size(), checks);
        rt::testing::pressKey(lock, Qt::Key_Escape);
    });
    rt::openWindow(QStringLiteral("w_security"));
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(rt::message().StringParm, QString());

    // Registered again for the second opening, where the right password closes the window on Enter
    // and the script has nothing left to press.
    rt::testing::whenOpened(QStringLiteral("w_security"), [&](rt::Window &w) {
        auto &lock = static_cast<w_security &>(w);
        rt::testing::typeText(lock.sle_1, QStringLiteral("Lock#1"));
        rt::testing::pressKey(lock.sle_1, Qt::Key_Return);
    });
    rt::openWindow(QStringLiteral("w_security"));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("OK"));
}

} // namespace
} // namespace zivuz
