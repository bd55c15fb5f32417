/*
 * Drives the sign-in window through real openings and checks its answer, the messages shown and
 * the global login it leaves behind. A test sets up the record and rows, hands a script of typing,
 * keys and clicks to the fixture, and then reads Message.DoubleParm. The window copies the record
 * into login, so results are compared there, while record stays the opener's input. Cases that
 * share one test must clear login and the recorded messages between openings, or an earlier result
 * would count for a later one. The derived fixture reruns the same path with the password checked
 * against the staff accounts.
 */
#include "zivuz/signin/signin_testing.h"
#include "zivuz/signin/storedpassword.h"
#include "zivuz/signin/w_login.h"

#include "platform/host/objects/n_appmanager.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/testing/accesskey.h"

#include <QCryptographicHash>

#include <functional>

namespace zivuz {
namespace {

// Holds two users with known passwords, a record ready for opening and the helpers that play the
// user. SetUp leaves record without a user code, so a test signs a user in unless it presets
// userid itself.
class SignIn : public testing::SigninTest
{
protected:
    // The base set-up comes first, because fixClock and addUser work on what it prepares. The
    // clock is fixed so that login.today can be compared to the second.
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        fixClock("2026-12-26 08:05:30");
        addUser("0001", "系统管理员", passwordDigest(QStringLiteral("Admin1"), PasswordCase::Ignored));
        addUser("0002", "张医生", passwordDigest(QStringLiteral("abc"), PasswordCase::Ignored));
        record.xtxh = 1;
        record.database = QStringLiteral("ORACLE");
        record.hospital = QStringLiteral("示范医院");
        record.ksdm = QStringLiteral("JZNK");
        record.hostname = QStringLiteral("ws-01");
        // A group number that no membership in these tests uses: finding 9 again in login shows
        // that the sign-in does not overwrite it.
        record.yhzxh = 9;
    }

    // Adds a user of system 1 with the password exactly as given, already in its stored form. A
    // null text gives a row without a password. The ASSERT macros return from this helper, not
    // from the calling test, and need it to be void.
    void addUser(const char *code, const char *name, const QString &stored)
    {
        auto session = server.connect();
        backend::Error error;
        auto st = session->prepare(QStringLiteral("INSERT INTO yhb (xtxh, yhdm, yhm, yhmm) VALUES (1, :c, :n, :p)"), error);
        ASSERT_TRUE(st) << error.text.toStdString();
        // Positions follow the placeholders and count from 1: :c, :n, then :p.
        st->bind(1, QString::fromUtf8(code));
        st->bind(2, QString::fromUtf8(name));
        // isNull, not isEmpty: a null text is bound as NULL, while an empty one would be bound as
        // a text.
        st->bind(3, stored.isNull() ? backend::Datum() : backend::Datum(stored));
        ASSERT_NE(st->step(), backend::Statement::Step::Failed) << st->error().text.toStdString();
        // The row is committed here, on the helper's own session, so that it is there for other
        // connections.
        ASSERT_TRUE(session->commit(error));
    }

    // Opens the sign-in with the record, runs the script in it and leaves it
    // through exit when the script did not close it. Answers Message.DoubleParm.
    double openWith(std::function<void(w_login &)> script)
    {
        // The script has to be registered before openWindow, which comes back only after the
        // response window has closed. The lambda holds references to locals of this call, which is
        // still running while the window is open.
        rt::testing::whenOpened(QStringLiteral("w_login"), [&](rt::Window &w) {
            auto &window = static_cast<w_login &>(w);
            script(window);
            if (window.isOpen()) {
                stayedOpen = true;
                // A refused sign-in leaves the window open; this click ends it with -1. That is
                // how the tests get -1 for a wrong password or an unknown code.
                rt::testing::click(window.cb_exit);
            }
        });
        stayedOpen = false;
        // 99 is no answer of the window, so a value left over from an earlier opening cannot pass
        // for one.
        rt::message().DoubleParm = 99;
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_login"), rt::OpenParm(rt::ObjectParm::structure(record))), 1);
        return rt::message().DoubleParm;
    }

    // Types the user code and the password, each ended with Enter, as a user does.
    static void typeIn(w_login &w, const QString &code, const QString &password)
    {
        // A null code means "leave the user-code field alone", for a preset user or a code typed
        // before; an empty but non-null text would still press Enter in the field.
        if (!code.isNull()) {
            rt::testing::typeText(w.sle_yh, code);
            rt::testing::pressKey(w.sle_yh, Qt::Key_Return);
        }
        // Enter in the user-code field may already have ended the window, and then the password
        // field must not be used.
        if (!w.isOpen())
            return;
        rt::testing::typeText(w.sle_mm, password);
        rt::testing::pressKey(w.sle_mm, Qt::Key_Return);
    }

    // Answers 1 when the sign-in went through and -1 when it was refused and openWith left through
    // exit.
    double signIn(const QString &code, const QString &password)
    {
        return openWith([&](w_login &w) { typeIn(w, code, password); });
    }

    // Passed on at the moment of opening, so a test changes it before calling openWith or signIn.
    str_login record;
    bool stayedOpen = false;
};

// Follows one sign-in field by field. " 0002 " is trimmed for the look-up, after which the field
// shows the name and is_yhdm keeps the code. " abc " matches as "abc", yet login.userpwd holds the
// text with its blanks.
TEST_F(SignIn, FillsTheUserFieldsOfTheRecord)
{
    // The level is read through the user's memberships; belonging to group 1 makes login.yhzdj 1
    // below.
    run({"INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', 1, 0)"});
    QString caption, version;
    rt::testing::whenOpened(QStringLiteral("w_login"), [&](rt::Window &w) {
        auto &window = static_cast<w_login &>(w);
        // Copied out while the window is open, because its controls are not to be read after
        // openWindow has returned.
        caption = window.gb_1.text();
        version = window.st_version.text();
        rt::testing::typeText(window.sle_yh, QStringLiteral(" 0002 "));
        rt::testing::pressKey(window.sle_yh, Qt::Key_Return);
        EXPECT_EQ(window.sle_yh.text(), QStringLiteral("张医生"));
        EXPECT_EQ(window.is_yhdm, QStringLiteral("0002"));
        rt::testing::typeText(window.sle_mm, QStringLiteral(" abc "));
        rt::testing::pressKey(window.sle_mm, Qt::Key_Return);
    });
    rt::openWindow(QStringLiteral("w_login"), rt::OpenParm(rt::ObjectParm::structure(record)));
    EXPECT_EQ(rt::message().DoubleParm, 1);
    EXPECT_EQ(caption, host::gnv_app.is_appname + QStringLiteral(" 程序登陆"));
    EXPECT_EQ(version, host::gnv_app.is_version);
    EXPECT_EQ(login.userid, QStringLiteral("0002"));
    EXPECT_EQ(login.username, QStringLiteral("张医生"));
    EXPECT_EQ(login.userpwd, QStringLiteral(" abc "));   // as typed, blanks kept
    EXPECT_EQ(login.yhzdj, std::optional<qint16>(1));
    EXPECT_EQ(login.today, at("2026-12-26 08:05:30"));
    // What the host put there stays.
    EXPECT_EQ(login.hospital, QStringLiteral("示范医院"));
    EXPECT_EQ(login.ksdm, QStringLiteral("JZNK"));
    EXPECT_EQ(login.hostname, QStringLiteral("ws-01"));
    EXPECT_EQ(login.yhzxh, 9);
    EXPECT_TRUE(services.messageBox.shown.isEmpty()) << shownTexts().join(u'/').toStdString();
}

// Crosses stored forms with entries. An empty entry, blanks and "null" in either case stand for
// "no password", so they fit user 1001, whose column is NULL, and fail for the others. For 1002
// the digest of "Pw1" accepts "PW1", "pw1" and " Pw1 ", since case and outer blanks do not count;
// for 1003 and 1004 the stored text is likewise compared without regard to case.
TEST_F(SignIn, MatchesTheStoredPasswordInEachForm)
{
    addUser("1001", "无密码", QString());
    addUser("1002", "摘要", passwordDigest(QStringLiteral("Pw1"), PasswordCase::Ignored));
    addUser("1003", "小写", QStringLiteral("pw1"));
    addUser("1004", "大写", QStringLiteral("PW1"));
    struct Case { const char *code; const char *entry; bool valid; };
    const Case cases[] = {
        {"1001", "", true}, {"1001", "   ", true}, {"1001", "null", true}, {"1001", "NULL", true},
        {"1001", "Pw1", false},
        {"1002", "", false}, {"1002", "   ", false}, {"1002", "null", false}, {"1002", "PW1", true},
        {"1002", "pw1", true}, {"1002", " Pw1 ", true}, {"1002", "Pw2", false},
        {"1003", "", false}, {"1003", "null", false}, {"1003", "pw1", true}, {"1003", "PW1", true},
        {"1003", "pw2", false},
        {"1004", "", false}, {"1004", "   ", false}, {"1004", "PW1", true}, {"1004", "pw1", true},
        {"1004", "PW", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " '" + c.entry + "'");
        services.messageBox.shown.clear();
        // Without the reset, the userid of the last valid case would still be there when a refused
        // one expects it empty.
        login = str_login();
        EXPECT_EQ(signIn(QString::fromUtf8(c.code), QString::fromUtf8(c.entry)), c.valid ? 1 : -1);
        EXPECT_EQ(shownTexts(), c.valid ? QStringList() : QStringList{QStringLiteral("错误|\r\n用户密码无效！")});
        EXPECT_EQ(login.userid, c.valid ? QString::fromUtf8(c.code) : QString());
    }
}

// The whole code is selected after the refusal, so typing on replaces it. There is one message in
// total: leaving through exit afterwards does not look the code up again.
TEST_F(SignIn, RefusesAnUnknownUserCode)
{
    EXPECT_EQ(openWith([](w_login &w) {
                  rt::testing::typeText(w.sle_yh, QStringLiteral("9x9"));
                  rt::testing::pressKey(w.sle_yh, Qt::Key_Return);
                  EXPECT_EQ(w.sle_yh.text(), QStringLiteral("9X9"));   // shown in capitals
                  EXPECT_EQ(w.sle_yh.selectedText(), QStringLiteral("9X9"));
              }),
              -1);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n该用户代码【9X9】不存在！")});
    EXPECT_TRUE(login.userid.isEmpty());
}

// Neither field is ended with Enter, so OK has to do what is left, the look-up before the
// password. For 0009 only the unknown code is reported and nothing is said about the password; for
// 0002 with "abd" the code passes and the password is refused.
TEST_F(SignIn, OkRunsTheMissingChecksFirst)
{
    struct Case { const char *code; const char *password; double answer; const char *message; };
    const Case cases[] = {
        {"0002", "abc", 1, nullptr},
        {"0009", "abc", -1, "错误|\r\n该用户代码【0009】不存在！"},
        {"0002", "abd", -1, "错误|\r\n用户密码无效！"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.password);
        services.messageBox.shown.clear();
        EXPECT_EQ(openWith([&](w_login &w) {
                      rt::testing::typeText(w.sle_yh, QString::fromUtf8(c.code));
                      rt::testing::typeText(w.sle_mm, QString::fromUtf8(c.password));
                      w.cb_ok.setFocus();   // as the mouse press does
                      rt::testing::click(w.cb_ok);
                  }),
                  c.answer);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

// OK signs in with what the field just typed holds, however the user leaves
// that field for OK: the field's change is taken before OK's checks run.
TEST_F(SignIn, OkTakesWhatWasJustTypedHoweverTheFieldIsLeft)
{
    using Leave = std::function<void(w_login &, rt::SingleLineEdit &)>;
    // Five ways out of a field. They differ in whether the field loses the focus before OK acts:
    // with "click without focus" no focus change comes first, so OK cannot rely on one to take
    // over the typed text.
    const std::pair<const char *, Leave> ways[] = {
        {"Enter", [](w_login &, rt::SingleLineEdit &f) { rt::testing::pressKey(f, Qt::Key_Return); }},
        {"Tab", [](w_login &, rt::SingleLineEdit &f) { rt::testing::pressKey(f, Qt::Key_Tab); }},
        {"click with focus", [](w_login &w, rt::SingleLineEdit &) {
             w.cb_ok.setFocus();
             rt::testing::click(w.cb_ok);
         }},
        {"click without focus", [](w_login &w, rt::SingleLineEdit &) { rt::testing::click(w.cb_ok); }},
        {"access key", [](w_login &w, rt::SingleLineEdit &) { rt::testing::pressAccessKey(w.widget(), Qt::Key_L); }},
    };
    // Two orders of typing times five ways gives ten openings. With codeLast the password waits
    // while the code is still uncommitted; otherwise the code has been looked up and only the
    // password is pending.
    for (const bool codeLast : {true, false}) {
        for (const auto &[how, leave] : ways) {
            SCOPED_TRACE(std::string(codeLast ? "code, " : "password, ") + how);
            services.messageBox.shown.clear();
            login = str_login();
            EXPECT_EQ(openWith([&](w_login &w) {
                          if (codeLast) {
                              rt::testing::typeText(w.sle_mm, QStringLiteral("abc"));
                              rt::testing::typeText(w.sle_yh, QStringLiteral("0002"));
                          } else {
                              rt::testing::typeText(w.sle_yh, QStringLiteral("0002"));
                              // Finishes the code first, so that the way under test acts on the
                              // password alone.
                              rt::testing::pressKey(w.sle_yh, Qt::Key_Return);
                              rt::testing::typeText(w.sle_mm, QStringLiteral("abc"));
                          }
                          leave(w, codeLast ? w.sle_yh : w.sle_mm);
                          // Where the key only left the field, OK is clicked next.
                          if (w.isOpen()) {
                              w.cb_ok.setFocus();
                              rt::testing::click(w.cb_ok);
                          }
                      }),
                      1);
            // No message may appear: a check run on the old, empty content of the field would have
            // reported an error even if a later one succeeded.
            EXPECT_EQ(shownTexts(), QStringList());
            EXPECT_EQ(login.userid, QStringLiteral("0002"));
            EXPECT_EQ(login.userpwd, QStringLiteral("abc"));
        }
    }
}

// A password is valid for one user code only. 0002 is refused with "wrong"; then 0001, whose
// password is "Admin1", is refused with "abc", although that would fit 0002.
TEST_F(SignIn, ChangingTheUserCodeAsksForItsOwnPassword)
{
    EXPECT_EQ(openWith([](w_login &w) {
                  typeIn(w, QStringLiteral("0002"), QStringLiteral("wrong"));
                  // The right password of 0002 does not carry over to 0001.
                  w.sle_yh.setText(QString());
                  // The field showed the name after the first look-up, hence it is emptied before
                  // the new code is typed.
                  rt::testing::typeText(w.sle_yh, QStringLiteral("0001"));
                  rt::testing::pressKey(w.sle_yh, Qt::Key_Return);
                  w.sle_mm.setText(QString());
                  // The null code keeps 0001 as just looked up; only the password is entered.
                  typeIn(w, QString(), QStringLiteral("abc"));
              }),
              -1);
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("错误|\r\n用户密码无效！"), QStringLiteral("错误|\r\n用户密码无效！")}));
}

// The smallest number among the user's groups wins, and a user without groups gets no value at
// all, which is not the same as level 0.
TEST_F(SignIn, GroupLevelIsTheLowestOverTheMemberships)
{
    // Group 3 gets no level of its own and group 4 gets level 3, which gives the cases a missing
    // level and a high one.
    run({"INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 3, '无级别', NULL)",
         "INSERT INTO yhz (xtxh, yhzxh, yhzmc, yhzdj) VALUES (1, 4, '三级', 3)"});
    struct Case { std::vector<int> groups; std::optional<qint16> level; };
    // Group 4 alone gives 3; joined by group 1 the levels 3 and 1 give 1, and joined by group 0
    // they give 0. Group 3 with its NULL level counts as 2.
    const Case cases[] = {
        {{}, std::nullopt}, {{4}, 3}, {{3}, 2}, {{8}, 2}, {{4, 2}, 2}, {{4, 1}, 1}, {{4, 0}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groups.size());
        // Memberships add up over the loop, so those of the case before are removed first.
        run({"DELETE FROM yhqx WHERE yhdm = '0002'"});
        for (int g : c.groups)
            run({QStringLiteral("INSERT INTO yhqx (xtxh, yhdm, yhzxh, yhdj) VALUES (1, '0002', %1, 0)").arg(g)});
        login = str_login();
        ASSERT_EQ(signIn(QStringLiteral("0002"), QStringLiteral("abc")), 1);
        EXPECT_EQ(login.yhzdj, c.level);
    }
}

// Without yhz the query for time and level fails after the password has been accepted. The sign-in
// is then dropped as a whole: neither the user code nor the time reaches login.
TEST_F(SignIn, AFailedSignInTimeSignsNobodyIn)
{
    run({"DROP TABLE yhz"});
    EXPECT_EQ(signIn(QStringLiteral("0002"), QStringLiteral("abc")), -1);
    // Checked with ASSERT because the next line reads the first message, which must exist.
    ASSERT_EQ(services.messageBox.shown.size(), 1) << shownTexts().join(u'/').toStdString();
    // Only the beginning is compared, so further text after the fixed sentence does not matter.
    EXPECT_TRUE(services.messageBox.shown[0].text.startsWith(QStringLiteral("\r\n系统出现异常，请重试！")));
    EXPECT_TRUE(login.userid.isEmpty());
    EXPECT_FALSE(login.today.isValid());
}

// A preset userid turns the window into a confirmation: the code field is disabled and shows the
// name, and only the password is typed. "ABC" fits the digest of "abc", but login keeps "old", the
// time of the day before and no level.
TEST_F(SignIn, SignatureConfirmsAKnownUserAndLeavesTheRecord)
{
    record.userid = QStringLiteral("0002");
    record.username = QStringLiteral("张医生");
    record.userpwd = QStringLiteral("old");
    record.today = at("2026-12-25 07:00:00");
    bool fieldDisabled = false;
    QString caption;
    EXPECT_EQ(openWith([&](w_login &w) {
                  fieldDisabled = !w.sle_yh.enabled();
                  caption = w.gb_1.text();
                  EXPECT_EQ(w.sle_yh.text(), QStringLiteral("张医生"));
                  typeIn(w, QString(), QStringLiteral("ABC"));
              }),
              1);
    EXPECT_TRUE(fieldDisabled);
    EXPECT_EQ(caption, host::gnv_app.is_appname + QStringLiteral(" 电子签名"));
    EXPECT_EQ(login.userpwd, QStringLiteral("old"));
    EXPECT_EQ(login.today, at("2026-12-25 07:00:00"));
    EXPECT_FALSE(login.yhzdj.has_value());

    // A preset user unknown here is named in the message as the field shows it.
    record.userid = QStringLiteral("0777");
    record.username = QStringLiteral("王护士");
    // Nothing is typed. OK looks the preset code up first, so the unknown user is reported rather
    // than the empty password.
    EXPECT_EQ(openWith([](w_login &w) {
                  w.cb_ok.setFocus();
                  rt::testing::click(w.cb_ok);
              }),
              -1);
    EXPECT_EQ(shownTexts().last(), QStringLiteral("错误|\r\n该用户代码【王护士】不存在！"));
}

// Without a user code, unlocking is a full sign-in that fills login. Leaving it with Esc instead
// closes the main window, and DoubleParm is then 0, not -1.
TEST_F(SignIn, UnlockSignsInOrLeavesByClosingTheFrame)
{
    record.operate = QStringLiteral("unlock");
    QString caption;
    EXPECT_EQ(openWith([&](w_login &w) {
                  caption = w.gb_1.text();
                  typeIn(w, QStringLiteral("0002"), QStringLiteral("abc"));
              }),
              1);
    EXPECT_EQ(caption, host::gnv_app.is_appname + QStringLiteral(" 程序解锁"));
    EXPECT_EQ(login.userid, QStringLiteral("0002"));

    // The main window must be shown to exist first; otherwise the last check would hold with
    // nothing having been closed.
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    ASSERT_NE(host::w_main::current(), nullptr);
    rt::testing::whenOpened(QStringLiteral("w_login"), [](rt::Window &w) { rt::testing::pressKey(w, Qt::Key_Escape); });
    rt::message().DoubleParm = 99;
    rt::openWindow(QStringLiteral("w_login"), rt::OpenParm(rt::ObjectParm::structure(record)),
                   host::w_main::current());
    EXPECT_EQ(rt::message().DoubleParm, 0);   // no answer
    // Runs what is still queued, so that a close of the main window posted by the sign-in has
    // taken effect before current() is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(host::w_main::current(), nullptr);
}

// The caption follows operate, while the preset userid decides what is written: the password is
// only confirmed, so today stays as given and the typed "abc" does not reach login.userpwd.
TEST_F(SignIn, UnlockOfAKnownUserConfirmsThatUser)
{
    record.operate = QStringLiteral("unlock");
    record.userid = QStringLiteral("0002");
    record.username = QStringLiteral("张医生");
    record.today = at("2026-12-25 07:00:00");
    QString caption;
    bool fieldDisabled = false;
    EXPECT_EQ(openWith([&](w_login &w) {
                  caption = w.gb_1.text();
                  fieldDisabled = !w.sle_yh.enabled();
                  typeIn(w, QString(), QStringLiteral("abc"));
              }),
              1);
    EXPECT_EQ(caption, host::gnv_app.is_appname + QStringLiteral(" 程序解锁"));
    EXPECT_TRUE(fieldDisabled);
    EXPECT_EQ(login.today, at("2026-12-25 07:00:00"));
    EXPECT_TRUE(login.userpwd.isEmpty());
}

// No script is registered here, so the window has to end by itself. The -1 in place of 99 shows
// that it did answer.
TEST_F(SignIn, WithoutARecordItSaysSoAndLeaves)
{
    rt::message().DoubleParm = 99;
    rt::openWindow(QStringLiteral("w_login"));
    EXPECT_EQ(rt::message().DoubleParm, -1);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("错误|\r\n系统出现异常，请重试！")});
}

// The staff accounts of the hospital decide when the unified sign-in is on.
class UnifiedSignIn : public SignIn
{
protected:
    // The users of yhb must be there before the switch, since the look-up still goes to that
    // table. useSentrel comes before the inserts, which run on the security connection.
    void SetUp() override
    {
        SignIn::SetUp();
        useSentrel();
        // The digest is taken over the text as it is, so "staff#2" gives another value than
        // "Staff#2"; the passwords added with PasswordCase::Ignored behave differently.
        const QString digest = QString::fromLatin1(QCryptographicHash::hash("Staff#2", QCryptographicHash::Md5).toHex());
        // 0101 gets a staff password but has no row in yhb, which gives the case of a right
        // password with an unknown code.
        ASSERT_TRUE(security->run({QStringLiteral("INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES ('0002', '%1')").arg(digest),
                                   QStringLiteral("INSERT INTO gyzd_rsgl_zgda_dlkl (zggh, dlkl) VALUES ('0101', '%1')").arg(digest)}))
            << security->error.text.toStdString();
        run({"UPDATE xtcsb SET csz1 = '启用' WHERE xtxh = 1 AND csmc = '统一账户安全认证'"});
    }
};

// With 0101 the staff password fits, so the check passes and the look-up is what refuses. The
// message therefore names the code, not the password.
TEST_F(UnifiedSignIn, ChecksTheStaffPassword)
{
    struct Case { const char *code; const char *password; double answer; const char *message; };
    const Case cases[] = {
        {"0002", "Staff#2", 1, nullptr},
        {"0002", "abc", -1, "错误|\r\n用户密码无效！"},         // the password of yhb counts no more
        {"0002", "staff#2", -1, "错误|\r\n用户密码无效！"},
        {"0101", "Staff#2", -1, "错误|\r\n该用户代码【0101】不存在！"},  // a staff number this system does not know
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code + std::string(" ") + c.password);
        services.messageBox.shown.clear();
        // The password first: a valid one presses OK, which looks the code up.
        EXPECT_EQ(openWith([&](w_login &w) {
                      rt::testing::typeText(w.sle_yh, QString::fromUtf8(c.code));
                      // The code was typed without Enter and is left as it is; Enter in the
                      // password field sets off the check.
                      typeIn(w, QString(), QString::fromUtf8(c.password));
                  }),
                  c.answer);
        EXPECT_EQ(shownTexts(), c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
    }
}

} // namespace
} // namespace zivuz
