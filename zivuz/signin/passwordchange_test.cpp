/*
 * Drives w_password and w_setsecurity through the fields and keys they share as
 * PasswordChangeWindow, and checks the message shown, the value left in the database and
 * login.userpwd. Tests plant a stored password, committed on a session of its own, and then let
 * change open the window, type and confirm. The user password ignores letter case and may be
 * removed, while the lock password keeps letter case and may not be empty.
 */
#include "zivuz/signin/signin_testing.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/w_password.h"
#include "zivuz/signin/w_security.h"
#include "zivuz/signin/w_setsecurity.h"

#include "platform/runtime/message.h"

#include <QApplication>

namespace zivuz {
namespace {

class PasswordChange : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        login.userid = QStringLiteral("0002");
        login.username = QStringLiteral("张医生");
        // A marker value: a test that still finds it knows the window left the signed-in user's
        // password alone.
        login.userpwd = QStringLiteral("before");
    }

    // The delete names no system, so the user's rows go in every xtxh and one row in system 1
    // remains. Deleting first gives each case the same start, whatever an earlier one stored.
    void setUserPassword(const QString &stored) { store("DELETE FROM yhb WHERE yhdm = '0002'", "INSERT INTO yhb (xtxh, yhdm, yhm, yhmm) VALUES (1, '0002', '张医生', :v)", stored); }
    void setLockPassword(const QString &stored) { store(nullptr, "UPDATE xtcsb SET csz1 = :v WHERE xtxh = 1 AND csmc = 'SECURITYPWD'", stored); }

    // Binds the value instead of pasting it into the SQL, so a null QString can be stored as NULL.
    // A failed assert leaves only this function, not the test that called it.
    void store(const char *first, const char *sql, const QString &value)
    {
        if (first)
            run({QString::fromUtf8(first)});
        auto session = server.connect();
        backend::Error error;
        auto st = session->prepare(QString::fromUtf8(sql), error);
        ASSERT_TRUE(st) << error.text.toStdString();
        st->bind(1, value.isNull() ? backend::Datum() : backend::Datum(value));
        ASSERT_NE(st->step(), backend::Statement::Step::Failed) << st->error().text.toStdString();
        ASSERT_TRUE(session->commit(error));
    }

    // rows writes NULL as a tilde, so "~" means a row without a password, while value(0) gives an
    // empty string when there is no row.
    QString storedUserPassword() { return rows("SELECT yhmm FROM yhb WHERE xtxh = 1 AND yhdm = '0002'").value(0); }
    QString storedLockPassword() { return rows("SELECT csz1 FROM xtcsb WHERE xtxh = 1 AND csmc = 'SECURITYPWD'").value(0); }

    // Opens the window, types the three entries and presses Enter in the
    // confirmation, as a user does; a window that stays open is left through
    // its exit button. True when it stayed open.
    bool change(const QString &className, const QString &oldEntry, const QString &newEntry, const QString &confirmation)
    {
        bool stayedOpen = false;
        // Queued before openWindow, because the script has to run while that call is in progress.
        // The cast holds for the classes used here because both build on PasswordChangeWindow.
        rt::testing::whenOpened(className, [&](rt::Window &w) {
            auto &window = static_cast<PasswordChangeWindow &>(w);
            rt::testing::typeText(window.sle_1, oldEntry);
            rt::testing::typeText(window.sle_password1, newEntry);
            rt::testing::typeText(window.sle_password2, confirmation);
            rt::testing::pressKey(window.sle_password2, Qt::Key_Return);
            if (window.isOpen()) {
                stayedOpen = true;
                rt::testing::click(window.cb_exit);
            }
        });
        EXPECT_EQ(rt::openWindow(className), 1);
        return stayedOpen;
    }
};

struct MatchCase { QString stored; const char *entry; bool valid; };

// The stored value may be NULL, a digest or plain text, and letter case is ignored: the digest of
// Pw1 accepts " pw1 ", and plain pw1 accepts PW1. NULL is matched by an empty or blank entry or
// the word null; against a digest these fail.
TEST_F(PasswordChange, UserPasswordMatchesInEachStoredForm)
{
    const QString digest = passwordDigest(QStringLiteral("Pw1"), PasswordCase::Ignored);
    const MatchCase cases[] = {
        {QString(), "", true}, {QString(), "   ", true}, {QString(), "null", true}, {QString(), "Pw1", false},
        {digest, "", false}, {digest, "   ", false}, {digest, "null", false}, {digest, "Pw1", true},
        {digest, " pw1 ", true}, {digest, "pw2", false},
        {QStringLiteral("pw1"), "", false}, {QStringLiteral("pw1"), "null", false}, {QStringLiteral("pw1"), "pw1", true},
        {QStringLiteral("pw1"), "PW1", true}, {QStringLiteral("pw1"), "pw2", false},
        {QStringLiteral("PW1"), "", false}, {QStringLiteral("PW1"), "   ", false}, {QStringLiteral("PW1"), "PW1", true},
        {QStringLiteral("PW1"), "pw1", true}, {QStringLiteral("PW1"), "PW", false},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.stored.left(16).toStdString() + " '" + c.entry + "'");
        setUserPassword(c.stored);
        login.userpwd = QStringLiteral("before");
        services.messageBox.shown.clear();
        EXPECT_EQ(change(QStringLiteral("w_password"), QString::fromUtf8(c.entry), QStringLiteral("new1"),
                         QStringLiteral("new1")),
                  !c.valid);
        if (c.valid) {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("提示|口令修改成功!")});
            EXPECT_TRUE(isPasswordDigest(storedUserPassword()));
            EXPECT_TRUE(passwordMatches(storedUserPassword(), QStringLiteral("NEW1"), PasswordCase::Ignored));
            EXPECT_EQ(login.userpwd, QStringLiteral("NEW1"));   // the fields type capitals
        } else {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|原口令输入不正确!")});
            EXPECT_EQ(storedUserPassword(), c.stored.isNull() ? QStringLiteral("~") : c.stored);
            EXPECT_EQ(login.userpwd, QStringLiteral("before"));
        }
    }
}

// The old password OLD is entered as old, so each case gets past the check and its outcome depends
// on the new entries alone. " abc " and abc agree because blanks are trimmed, while abc and ABD
// still differ in their last letter once capitalised.
TEST_F(PasswordChange, UserPasswordNewEntries)
{
    struct Case { const char *newEntry; const char *confirmation; const char *message; const char *userpwd; };
    const Case cases[] = {
        {"abc", "ABD", "错误|确认口令与新口令不匹配!", "before"},
        {" abc ", "abc", "提示|口令修改成功!", "ABC"},
        {"", "", "提示|口令修改成功!", ""},       // removes the password
        {"   ", "", "提示|口令修改成功!", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.newEntry) + "/" + c.confirmation);
        setUserPassword(QStringLiteral("OLD"));
        login.userpwd = QStringLiteral("before");
        services.messageBox.shown.clear();
        const bool mismatch = std::string(c.message).starts_with("错误");
        EXPECT_EQ(change(QStringLiteral("w_password"), QStringLiteral("old"), QString::fromUtf8(c.newEntry),
                         QString::fromUtf8(c.confirmation)),
                  mismatch);
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(login.userpwd, QString::fromUtf8(c.userpwd));
        if (mismatch) {
            EXPECT_EQ(storedUserPassword(), QStringLiteral("OLD"));
        } else if (!*c.userpwd) {
            // An empty userpwd marks the cases that remove the password, which is stored as NULL
            // and not as a digest of nothing.
            EXPECT_EQ(storedUserPassword(), QStringLiteral("~"));
        }
    }
}

// The old entry is right in each round, yet it is refused, since without a check nothing confirms
// it.
TEST_F(PasswordChange, OnlyTheKnownDatabaseKindsAreAsked)
{
    setUserPassword(QStringLiteral("OLD"));
    // The kind is matched exactly; another one runs no check at all.
    for (const char *kind : {"oracle", "ORACLE8", ""}) {
        SCOPED_TRACE(kind);
        login.database = QString::fromUtf8(kind);
        services.messageBox.shown.clear();
        EXPECT_TRUE(change(QStringLiteral("w_password"), QStringLiteral("old"), QStringLiteral("n"), QStringLiteral("n")));
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|原口令输入不正确!")});
    }
}

TEST_F(PasswordChange, AFailedUpdateRollsBackAndCloses)
{
    setUserPassword(QStringLiteral("OLD"));
    // The old password is still accepted with sqlca2 down, so the failure falls on the update,
    // which needs that connection.
    host::sqlca2.of_disconnect();
    // Unlike a wrong entry, a failed update closes the window, so change answers false here
    // although nothing was saved.
    EXPECT_FALSE(change(QStringLiteral("w_password"), QStringLiteral("old"), QStringLiteral("n"), QStringLiteral("n")));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|修改口令时系统出错!")});
    EXPECT_EQ(login.userpwd, QStringLiteral("before"));
    EXPECT_EQ(storedUserPassword(), QStringLiteral("OLD"));

}

// A change whose update finds no row has changed nothing, and says so: the
// lock password is checked for the running system (gi_xtxh) but written for
// the signed-in one (login), and the two may differ.
TEST_F(PasswordChange, AnUpdateThatChangesNoRowIsAFailure)
{
    setLockPassword(QStringLiteral("Plain#1"));
    // setLockPassword wrote the row of system 1, where the check finds Plain#1; the update then
    // looks under system 2 and matches no row.
    login.xtxh = 2;
    EXPECT_FALSE(change(QStringLiteral("w_setsecurity"), QStringLiteral("Plain#1"), QStringLiteral("New#1"),
                        QStringLiteral("New#1")));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n 修改安全认证时系统出错！")});
    EXPECT_EQ(storedLockPassword(), QStringLiteral("Plain#1"));
}

TEST_F(PasswordChange, KeysMoveBetweenTheFields)
{
    rt::testing::whenOpened(QStringLiteral("w_password"), [](rt::Window &w) {
        auto &window = static_cast<PasswordChangeWindow &>(w);
        // Asks Qt for the real focus widget, so a key must have moved the focus and not just been
        // accepted.
        const auto focused = [](rt::Control &c) { return QApplication::focusWidget() == c.widget(); };
        EXPECT_EQ(window.title(), QStringLiteral("修改用户口令"));
        EXPECT_TRUE(window.sle_1.password());
        rt::testing::pressKey(window.sle_1, Qt::Key_Return);
        EXPECT_TRUE(focused(window.sle_password1));
        rt::testing::pressKey(window.sle_password1, Qt::Key_Up);
        EXPECT_TRUE(focused(window.sle_1));
        rt::testing::pressKey(window.sle_1, Qt::Key_PageDown);
        rt::testing::pressKey(window.sle_password1, Qt::Key_Return);
        EXPECT_TRUE(focused(window.sle_password2));
        rt::testing::pressKey(window.sle_password2, Qt::Key_PageUp);
        EXPECT_TRUE(focused(window.sle_password1));
        window.close();
    });
    rt::openWindow(QStringLiteral("w_password"));
}

// Unlike the user password, the lock keeps letter case: Lock#1 refuses lock#1, and a NULL value
// accepts NULL but not null, because these fields do not capitalise what is typed. Blanks around
// the entry are still dropped.
TEST_F(PasswordChange, LockPasswordMatchesInEachStoredForm)
{
    const QString digest = passwordDigest(QStringLiteral("Lock#1"), PasswordCase::Kept);
    const MatchCase cases[] = {
        {QString(), "", true}, {QString(), "   ", true}, {QString(), "NULL", true}, {QString(), "null", false},
        {QString(), "Lock#1", false},
        {digest, "Lock#1", true}, {digest, " Lock#1 ", true}, {digest, "lock#1", false}, {digest, "", false},
        {digest, "null", false},
        {QStringLiteral("Plain#1"), "Plain#1", true}, {QStringLiteral("Plain#1"), "PLAIN#1", false},
        {QStringLiteral("Plain#1"), "", false}, {QStringLiteral("Plain#1"), "   ", false},
    };
    for (const MatchCase &c : cases) {
        SCOPED_TRACE(c.stored.left(16).toStdString() + " '" + c.entry + "'");
        setLockPassword(c.stored);
        services.messageBox.shown.clear();
        // A copy taken before the window runs, to show that changing the lock leaves the user's
        // own password in login alone.
        const str_login before = login;
        EXPECT_EQ(change(QStringLiteral("w_setsecurity"), QString::fromUtf8(c.entry), QStringLiteral("New#1"),
                         QStringLiteral("New#1")),
                  !c.valid);
        EXPECT_EQ(login.userpwd, before.userpwd);
        if (c.valid) {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("提示|\r\n 安全认证修改成功！")});
            EXPECT_TRUE(passwordMatches(storedLockPassword(), QStringLiteral("New#1"), PasswordCase::Kept));
            EXPECT_FALSE(passwordMatches(storedLockPassword(), QStringLiteral("NEW#1"), PasswordCase::Kept));
        } else {
            EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n 原认证输入不正确！")});
            EXPECT_EQ(storedLockPassword(), c.stored.isNull() ? QStringLiteral("~") : c.stored);
        }
    }
}

// The empty old entry is accepted because the fixture's lock row starts without a password. The
// second half opens the lock itself, which shows that what one window writes the other can match.
TEST_F(PasswordChange, TheLockTakesTheNewPassword)
{
    EXPECT_FALSE(change(QStringLiteral("w_setsecurity"), QString(), QStringLiteral("Open#2"), QStringLiteral("Open#2")));
    rt::testing::whenOpened(QStringLiteral("w_security"), [](rt::Window &w) {
        auto &lock = static_cast<w_security &>(w);
        lock.sle_1.setText(QStringLiteral("Open#2"));
        rt::testing::click(lock.cb_ok);
    });
    rt::openWindow(QStringLiteral("w_security"));
    EXPECT_EQ(rt::message().StringParm, QStringLiteral("OK"));
}

// Blanks count as empty, so two blanks against one blank are reported as an empty entry, not a
// mismatch. Where w_password takes an empty entry as removal, this window refuses it and stays
// open.
TEST_F(PasswordChange, LockPasswordNewEntries)
{
    struct Case { const char *newEntry; const char *confirmation; const char *message; };
    const Case cases[] = {
        {"New#1", "new#1", "错误|\r\n 确认认证与新认证不匹配！"},   // letter case counts
        {"", "", "错误|\r\n 新认证不能为空！"},
        {"  ", " ", "错误|\r\n 新认证不能为空！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.newEntry) + "/" + c.confirmation);
        setLockPassword(QStringLiteral("Plain#1"));
        services.messageBox.shown.clear();
        EXPECT_TRUE(change(QStringLiteral("w_setsecurity"), QStringLiteral("Plain#1"), QString::fromUtf8(c.newEntry),
                           QString::fromUtf8(c.confirmation)));
        EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(storedLockPassword(), QStringLiteral("Plain#1"));
    }
    // Without the row nothing passes, and no row is made.
    run({"DELETE FROM xtcsb WHERE csmc = 'SECURITYPWD'"});
    services.messageBox.shown.clear();
    // The empty old entry would match a NULL password, so the refusal shows that a lacking row is
    // not taken for one.
    EXPECT_TRUE(change(QStringLiteral("w_setsecurity"), QString(), QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n 原认证输入不正确！")});
    EXPECT_TRUE(rows("SELECT csz1 FROM xtcsb WHERE csmc = 'SECURITYPWD'").isEmpty());
}

} // namespace
} // namespace zivuz
