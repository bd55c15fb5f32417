#include "zivuz/signin/administratorlock.h"
#include "zivuz/signin/signin_testing.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/w_security.h"

#include "platform/runtime/message.h"

namespace zivuz {
namespace {

// A stand-in lock that answers a text of the test's choice.
class w_answeringlock : public host::w_base
{
public:
    // Static, because the registry's factory builds the window itself and the test never holds the
    // instance to set a text on it.
    static inline QString answer;
    w_answeringlock()
        : host::w_base(rt::WindowType::Response)
    {
        event(QStringLiteral("open"), &w_answeringlock::open);
    }
    void open() { closeWithReturn(answer); }
};

using LockFunction = testing::SigninTest;

TEST_F(LockFunction, PassesOnlyTheLocksOwnOk)
{
    // The digest is made with the letter case kept, so Lock#1 passes and lock#1 does not.
    run({QStringLiteral("UPDATE xtcsb SET csz1 = '%1' WHERE xtxh = 1 AND csmc = 'SECURITYPWD'")
             .arg(passwordDigest(QStringLiteral("Lock#1"), PasswordCase::Kept))});
    struct Case
    {
        const char *typed;   // nullptr: the user leaves the lock
        bool passes;
    };
    const Case cases[] = {{"Lock#1", true}, {"lock#1", false}, {nullptr, false}};
    for (const Case &c : cases) {
        rt::testing::whenOpened(QStringLiteral("w_security"), [&](rt::Window &w) {
            auto &lock = static_cast<w_security &>(w);
            if (c.typed) {
                lock.sle_1.setText(QString::fromUtf8(c.typed));
                rt::testing::click(lock.cb_ok);
            }
            // A refused entry leaves the lock open, and so does typing nothing; exit then ends the
            // call.
            if (lock.isOpen())
                rt::testing::click(lock.cb_exit);
        });
        rt::message().StringParm = QStringLiteral("OK");   // an earlier window's answer counts for nothing
        EXPECT_EQ(administratorLockPassed(), c.passes) << (c.typed ? c.typed : "left");
    }
}

TEST_F(LockFunction, TakesNoOtherAnswerForAPass)
{
    rt::WindowRegistry::instance().add(QStringLiteral("w_security"), [] { return std::make_unique<w_answeringlock>(); });
    for (const char *answer : {"ok", "OK ", " OK", "Yes", "1"}) {
        w_answeringlock::answer = QLatin1String(answer);
        EXPECT_FALSE(administratorLockPassed()) << answer;
    }
    w_answeringlock::answer = QStringLiteral("OK");
    EXPECT_TRUE(administratorLockPassed());
    // Puts the real lock back, since the registry is a single instance that later tests share.
    rt::WindowRegistry::instance().add(QStringLiteral("w_security"), [] { return std::make_unique<w_security>(); });
}

} // namespace
} // namespace zivuz
