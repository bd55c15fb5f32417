#include "zivuz/rights/rights_testing.h"
#include "zivuz/rights/w_rights.h"
#include "zivuz/rights/w_yhxx.h"
#include "zivuz/signin/storedpassword.h"

#include "platform/runtime/message.h"

#include <functional>

namespace zivuz {
namespace {

class UserDialog : public testing::RightsTest
{
protected:
    // Opens the dialog with the parameter, runs the script in it and leaves it
    // through exit when the script did not close it. Answers Message.StringParm.
    QString openWith(const QString &parm, std::function<void(w_yhxx &)> script)
    {
        stayedOpen = false;
        rt::testing::whenOpened(QStringLiteral("w_yhxx"), [&](rt::Window &window) {
            auto &dialog = static_cast<w_yhxx &>(window);
            script(dialog);
            if (dialog.isOpen()) {
                stayedOpen = true;
                rt::testing::click(dialog.cb_exit);
            }
        });
        rt::message().StringParm = QStringLiteral("earlier");
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_yhxx"), rt::OpenParm(parm)), 1);
        return rt::message().StringParm;
    }

    static void fill(w_yhxx &d, const char *code, const char *name, const char *password)
    {
        d.dw_1.setItem(1, QStringLiteral("yhdm"), rt::Value(QString::fromUtf8(code)));
        d.dw_1.setItem(1, QStringLiteral("yhm"), rt::Value(QString::fromUtf8(name)));
        d.dw_1.setItem(1, QStringLiteral("yhmm"), rt::Value(QString::fromUtf8(password)));
    }

    QString account(const char *code)
    {
        return rows(QStringLiteral("SELECT yhm, NVL(srm, '~'), NVL(ksdm, '~') FROM yhb WHERE xtxh = 1 AND yhdm = '%1'")
                        .arg(QLatin1String(code)))
            .value(0);
    }
    QString storedPassword(const char *code)
    {
        return rows(QStringLiteral("SELECT yhmm FROM yhb WHERE xtxh = 1 AND yhdm = '%1'").arg(QLatin1String(code))).value(0);
    }
    QStringList memberships(const char *code)
    {
        return rows(QStringLiteral("SELECT yhzxh, yhdj FROM yhqx WHERE xtxh = 1 AND yhdm = '%1' ORDER BY yhzxh")
                        .arg(QLatin1String(code)));
    }

    bool stayedOpen = false;
};

// A new user of the group: his account with the digest of the password
// typed (the sign-in compares it without regard to letter case) and his
// membership; No to another user closes with no answer of its own.
TEST_F(UserDialog, AddingWritesTheAccountWithThePasswordsDigestAndTheMembership)
{
    services.messageBox.answers = {2};
    const QString answer = openWith(QStringLiteral("100^100^add^2"), [](w_yhxx &d) {
        EXPECT_EQ(d.is_bz, QStringLiteral("ADD"));
        EXPECT_EQ(d.gb_1.text(), QStringLiteral("用户组: 急诊医护"));
        EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("yhzmc")), QStringLiteral("急诊医护"));
        EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("yhdj")), QStringLiteral("0"));
        fill(d, "0005", "王医生", " Pw5 ");
        d.dw_1.setItem(1, QStringLiteral("srm"), rt::Value(QStringLiteral("WYS")));
        rt::testing::click(d.cb_save);
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(answer.isEmpty());
    EXPECT_EQ(takeShown(), QStringList{"提示|要增加另外用户吗?"});
    EXPECT_EQ(account("0005"), QStringLiteral("王医生|WYS|~"));
    const QString stored = storedPassword("0005");
    EXPECT_TRUE(isPasswordDigest(stored)) << stored.toStdString();
    EXPECT_TRUE(passwordMatches(stored, QStringLiteral("PW5"), PasswordCase::Ignored));
    EXPECT_EQ(memberships("0005"), QStringList{"2|0"});
}

// The stored password never comes into the dialog, and goes back only as
// the digest of a new one that is typed; the level of the membership and
// the account's fields change as edited.
TEST_F(UserDialog, EditingKeepsTheStoredPasswordUnlessANewOneIsTyped)
{
    for (const char *typed : {"", "New9"}) {
        SCOPED_TRACE(typed);
        const QString answer = openWith(QStringLiteral("10^20^RETRIEVE^0002^2"), [&](w_yhxx &d) {
            ASSERT_EQ(d.dw_1.rowCount(), 1);
            EXPECT_EQ(d.gb_1.text(), QStringLiteral("用户组: 急诊医护"));
            EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("yhm")), QStringLiteral("张医生"));
            EXPECT_TRUE(d.dw_1.getItemString(1, QStringLiteral("yhmm")).isEmpty()) << "never loaded";
            EXPECT_EQ(d.dw_1.describe(QStringLiteral("yhdm.protect")), QStringLiteral("1"));
            EXPECT_EQ(d.dw_1.describe(QStringLiteral("yhm.protect")), QStringLiteral("1"));
            d.dw_1.setItem(1, QStringLiteral("yhdj"), rt::Value(1));
            d.dw_1.setItem(1, QStringLiteral("srm"), rt::Value(QStringLiteral("ZYS")));
            d.dw_1.setItem(1, QStringLiteral("yhmm"), rt::Value(QString::fromLatin1(typed)));
            rt::testing::click(d.cb_save);
        });
        EXPECT_FALSE(stayedOpen);
        EXPECT_TRUE(answer.isEmpty());
        EXPECT_EQ(account("0002"), QStringLiteral("张医生|ZYS|JZNK"));
        EXPECT_EQ(memberships("0002"), QStringList{"2|1"});
    }
    EXPECT_TRUE(passwordMatches(storedPassword("0002"), QStringLiteral("NEW9"), PasswordCase::Ignored));
    EXPECT_EQ(rows("SELECT yhmm, srm FROM yhb WHERE xtxh = 2 AND yhdm = '0002'"), QStringList{"pw-other|OLD"});
}

// A user who already has an account keeps it when he is added to another
// group: only the membership is added. Added to a group he is in already,
// the membership is refused and nothing of the save stays.
TEST_F(UserDialog, AddingAnExistingUserKeepsHisAccount)
{
    services.messageBox.answers = {2};
    openWith(QStringLiteral("0^0^ADD^1"), [](w_yhxx &d) {
        fill(d, "0002", "改名", "other");
        rt::testing::click(d.cb_save);
    });
    EXPECT_FALSE(stayedOpen);
    EXPECT_EQ(account("0002"), QStringLiteral("张医生|Z|JZNK"));
    EXPECT_EQ(storedPassword("0002"), QStringLiteral("pw-0002"));
    EXPECT_EQ(memberships("0002"), (QStringList{"1|0", "2|0"}));
    takeShown();

    const QString answer = openWith(QStringLiteral("0^0^ADD^2"), [](w_yhxx &d) {
        fill(d, "0003", "李护士", "");
        rt::testing::click(d.cb_save);
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(answer, QStringLiteral("-1^"));
    const QStringList shown = takeShown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith(QStringLiteral("提示|用户权限更新失败!ORA-00001"))) << shown[0].toStdString();
    EXPECT_EQ(memberships("0003"), (QStringList{"1|0", "2|1"}));
}

TEST_F(UserDialog, ACodeAndANameAreNeededAndTheStaffLookUpSaysWhenItFindsNobody)
{
    struct Case
    {
        const char *code, *name, *shown;
    };
    const Case cases[] = {
        {"", "王医生", "提示|用户代码不能为空!"},
        {"0007", "", "提示|姓名不能为空!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shown);
        openWith(QStringLiteral("0^0^ADD^2"), [&](w_yhxx &d) {
            fill(d, c.code, c.name, "x");
            d.dw_1.setColumn(QStringLiteral("yhmm"));
            rt::testing::click(d.cb_save);
            EXPECT_EQ(d.dw_1.getColumnName(), QStringLiteral("yhdm")) << "back to the user code";
        });
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(takeShown(), QStringList{QString::fromUtf8(c.shown)});
    }
    EXPECT_EQ(rows("SELECT COUNT(*) FROM yhb WHERE yhdm = '0007'"), QStringList{"0"});

    openWith(QStringLiteral("0^0^ADD^2"), [](w_yhxx &d) {
        d.dw_1.setColumn(QStringLiteral("yhdm"));
        d.dw_1.setItem(1, QStringLiteral("yhdm"), rt::Value(QStringLiteral("0008")));
        EXPECT_EQ(d.dw_1.triggerEvent(QStringLiteral("ue_keydown"), {rt::Value(qint32(rt::KeyCode::Enter)), rt::Value(0)})
                      .toLong(),
                  1);
        EXPECT_TRUE(d.dw_1.getItemString(1, QStringLiteral("yhm")).isEmpty());
    });
    EXPECT_EQ(takeShown(), QStringList{"错误|\r\n不存在该用户代码！\r\n请仔细核对输入的用户代码！"});
}

// With the unified staff account the password cannot be typed and a new user
// gets none; users of group level 2 or 3 cannot move a user to a department.
TEST_F(UserDialog, TheUnifiedAccountAndTheSignedInLevelLockTheirFields)
{
    run({"UPDATE xtcsb SET csz1 = '启用' WHERE xtxh = 1 AND csmc = '统一账户安全认证'"});
    const struct
    {
        std::optional<qint16> level;
        const char *enabled;
    } levels[] = {{0, "1"}, {1, "1"}, {std::nullopt, "1"}, {2, "0"}, {3, "0"}};
    for (const auto &l : levels) {
        login.yhzdj = l.level;
        openWith(QStringLiteral("0^0^ADD^2"), [&](w_yhxx &d) {
            EXPECT_EQ(d.dw_1.describe(QStringLiteral("yhmm.protect")), QStringLiteral("1"));
            EXPECT_EQ(d.dw_1.describe(QStringLiteral("cb_ksmc.enabled")), QString::fromLatin1(l.enabled));
        });
    }
    openWith(QStringLiteral("0^0^ADD^2"), [](w_yhxx &d) {
        fill(d, "0006", "赵医生", "");
        rt::testing::click(d.cb_save);
    });
    EXPECT_EQ(rows("SELECT NVL(yhmm, '~') FROM yhb WHERE xtxh = 1 AND yhdm = '0006'"), QStringList{"~"});
}

// The department comes from the picker's first two fields; a pick with
// nothing selected and leaving the picker change nothing.
TEST_F(UserDialog, TheDepartmentIsWhatThePickerAnswers)
{
    struct Case
    {
        const char *answer;
        const char *ksdm, *ksmc;
    };
    const Case cases[] = {
        {"JZWK^急诊外科^|JZWK|JZZX|^|急诊外科|急诊中心|^", "JZWK", "急诊外科"},
        {"^^^^", "JZNK", "急诊内科"},
        {"", "JZNK", "急诊内科"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        QString placed;
        rt::testing::whenOpened(QStringLiteral("w_ksmc_select"), [&](rt::Window &picker) {
            placed = rt::message().StringParm;
            if (*c.answer)
                picker.closeWithReturn(QString::fromUtf8(c.answer));
            else
                picker.close();
        });
        openWith(QStringLiteral("0^0^RETRIEVE^0002^2"), [&](w_yhxx &d) {
            EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("ksmc")), QStringLiteral("急诊内科"));
            d.dw_1.triggerEvent(QStringLiteral("buttonclicked"),
                                {rt::Value(qint32(1)), rt::Value(qint32(0)), rt::Value(QStringLiteral("cb_ksmc"))});
            EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("ksdm")), QString::fromLatin1(c.ksdm));
            EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("ksmc")), QString::fromUtf8(c.ksmc));
        });
        EXPECT_TRUE(placed.contains(u'^')) << "x^y";
    }
}

// Yes to another user: the rights editor's list shows the one just saved,
// and an empty row of the same group waits; exit still answers "-1^".
TEST_F(UserDialog, AnotherUserRefreshesTheEditorsListAndOffersAnEmptyRow)
{
    testing::RightsMenu menu;
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_rights"), rt::OpenParm(&menu.bar)), 1);
    auto *editor = dynamic_cast<w_rights *>(rt::findWindow(QStringLiteral("w_rights")));
    ASSERT_NE(editor, nullptr);
    services.messageBox.answers = {1};
    const QString answer = openWith(QStringLiteral("0^0^ADD^1"), [&](w_yhxx &d) {
        fill(d, "0004", "钱医生", "");
        rt::testing::click(d.cb_save);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(editor->dw_yhlist.getItemString(editor->dw_yhlist.getRow(), QStringLiteral("yhdm")),
                  QStringLiteral("0004"));
        ASSERT_EQ(d.dw_1.rowCount(), 1);
        EXPECT_TRUE(d.dw_1.getItemString(1, QStringLiteral("yhdm")).isEmpty());
        EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("yhzxh")), QStringLiteral("1"));
        EXPECT_EQ(d.dw_1.getItemString(1, QStringLiteral("yhzmc")), QStringLiteral("系统管理员"));
        EXPECT_EQ(d.dw_1.getColumnName(), QStringLiteral("yhdm"));
        EXPECT_EQ(d.is_bz, QStringLiteral("ADD"));
    });
    EXPECT_EQ(answer, QStringLiteral("-1^"));
    EXPECT_EQ(memberships("0004"), QStringList{"1|0"});
}

} // namespace
} // namespace zivuz
