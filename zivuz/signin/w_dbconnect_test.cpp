#include "zivuz/signin/signin_testing.h"
#include "zivuz/signin/w_dbconnect.h"

#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/objects/uo_sentrel.h"
#include "platform/host/settings/storedconnection.h"
#include "platform/host/windows/w_main.h"
#include "platform/runtime/message.h"
#include "platform/runtime/services/services.h"


namespace zivuz {
namespace {

// The registry in memory, keeping the order of the writes.
class RecordingRegistry final : public rt::RegistryStore
{
public:
    bool set(const QString &key, const QString &valueName, const QString &value) override
    {
        writes << valueName;
        values.insert(slot(key, valueName), value);
        return true;
    }
    std::optional<QString> get(const QString &key, const QString &valueName) const override
    {
        const auto it = values.constFind(slot(key, valueName));
        return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
    }
    static QString slot(const QString &key, const QString &valueName) { return (key + u'|' + valueName).toLower(); }

    QStringList writes;
    QHash<QString, QString> values;
};

const QStringList kStoredOrder = {"DBMS", "Database", "LogID", "LogPassWord", "ServerName", "Lock", "DBParm",
                                  "AutoCommit"};

class ConnectionDialog : public testing::SigninTest
{
protected:
    void SetUp() override
    {
        testing::SigninTest::SetUp();
        auto recording = std::make_unique<RecordingRegistry>();
        registry = recording.get();
        previousRegistry = rt::services().replace(std::unique_ptr<rt::RegistryStore>(std::move(recording)));
        host::gs_key = QStringLiteral("settings-key-for-tests");
        host::gs_transname = QStringLiteral("主数据库");
        host::gs_transpath = QStringLiteral("sqlca");
        target.setDbms(QStringLiteral("O84 Oracle8/8i"));
        target.setServerName(server.path);
        target.setLogId(QStringLiteral("sentrel"));
        target.setLogPass(QString::fromLatin1(libsentrel::testing::SecurityServerFixture::kAccountPassword));
        target.setDbParm(QStringLiteral("CommitOnDisconnect='No',PBCatalogOwner=''"));
    }
    void TearDown() override
    {
        testing::SigninTest::TearDown();
        if (target.of_isconnected())
            target.of_disconnect();
        rt::services().replace(std::move(previousRegistry));
    }

    // Opens the dialog on the transaction and runs the script in it; a dialog
    // still open afterwards is cancelled. Answers Message.DoubleParm.
    double openWith(std::function<void(w_dbconnect &)> script)
    {
        stayedOpen = false;
        rt::testing::whenOpened(QStringLiteral("w_dbconnect"), [&](rt::Window &w) {
            auto &dialog = static_cast<w_dbconnect &>(w);
            script(dialog);
            if (dialog.isOpen()) {
                stayedOpen = true;
                rt::testing::pressKey(dialog, Qt::Key_Escape);
            }
        });
        rt::message().DoubleParm = 99;
        EXPECT_EQ(rt::openWindow(QStringLiteral("w_dbconnect"), rt::OpenParm(&target)), 1);
        return rt::message().DoubleParm;
    }

    QString stored(const QString &name) const
    {
        const QString key = host::gnv_app.of_getappkey() + QStringLiteral("\\Database\\sqlca");
        const std::optional<QString> value = registry->get(key, name);
        return value ? host::n_tpn_publicfunction().uf_encrypt(*value, host::gs_key, 2) : QStringLiteral("~");
    }

    // The window's focus, whether or not the window is active.
    static bool hasFocus(rt::Control &c) { return c.widget()->window()->focusWidget() == c.widget(); }

    host::n_cst_tr target;
    RecordingRegistry *registry = nullptr;
    std::unique_ptr<rt::RegistryStore> previousRegistry;
    bool stayedOpen = false;
};

TEST_F(ConnectionDialog, CompactFormConnectsAndStoresTheSettingsEnciphered)
{
    EXPECT_EQ(openWith([&](w_dbconnect &d) {
                  EXPECT_EQ(d.title(), QStringLiteral("连接数据库(主数据库)"));
                  EXPECT_EQ(d.height(), 280 + 108 + 170);
                  EXPECT_EQ(d.cb_advanced.text(), QStringLiteral("更多(&M)>>"));
                  EXPECT_FALSE(d.ddlb_dbms.enabled());
                  EXPECT_TRUE(hasFocus(d.cb_ok));
                  EXPECT_TRUE(d.sle_logid.password() && d.sle_servername.password());
                  EXPECT_EQ(d.sle_logid.text(), QStringLiteral("sentrel"));
                  rt::testing::click(d.cb_ok);
              }),
              0);
    EXPECT_TRUE(target.of_isconnected());
    EXPECT_EQ(registry->writes, kStoredOrder);
    EXPECT_NE(registry->values.value(RecordingRegistry::slot(
                  host::gnv_app.of_getappkey() + QStringLiteral("\\Database\\sqlca"), QStringLiteral("LogPassWord"))),
              target.logPass());
    EXPECT_EQ(stored(QStringLiteral("LogPassWord")), target.logPass());
    EXPECT_EQ(stored(QStringLiteral("AutoCommit")), QStringLiteral("0"));
    // The host's start-up reads back what the dialog stored.
    host::n_cst_tr again;
    ASSERT_EQ(host::storedconnection::read(again, host::gnv_app.of_getappkey(), host::gs_transpath, host::gs_key),
              host::storedconnection::Outcome::Read);
    EXPECT_EQ(again.serverName(), server.path);
    EXPECT_EQ(again.dbms(), QStringLiteral("O84 Oracle8/8i"));
    EXPECT_EQ(again.connect(), 0) << again.sqlErrText().toStdString();
}

TEST_F(ConnectionDialog, ExpandsWithTheFrameAndSwitchesForms)
{
    ASSERT_EQ(rt::openWindow(QStringLiteral("w_main")), 1);
    EXPECT_EQ(openWith([&](w_dbconnect &d) {
                  EXPECT_EQ(d.height(), 1922);
                  EXPECT_EQ(d.cb_advanced.text(), QStringLiteral("隐藏(&Y)<<"));
                  EXPECT_TRUE(d.ddlb_dbms.enabled() && d.sle_lock.enabled() && d.cb_help.enabled());
                  EXPECT_TRUE(hasFocus(d.cb_ok));
                  rt::testing::click(d.cb_advanced);
                  EXPECT_EQ(d.height(), 558);
                  EXPECT_EQ(d.cb_advanced.text(), QStringLiteral("更多(&M)>>"));
                  EXPECT_TRUE(d.ddlb_dbms.enabled());   // closing the part up disables nothing
                  rt::testing::click(d.cb_advanced);
                  EXPECT_EQ(d.height(), 1922);
                  EXPECT_TRUE(hasFocus(d.sle_logid));
              }),
              -1);
    EXPECT_TRUE(registry->writes.isEmpty());
}

TEST_F(ConnectionDialog, AppliesWhatWasTypedOrPicked)
{
    target.setDbms(QString());
    target.setUserId(QStringLiteral("u1"));
    target.setDbPass(QStringLiteral("p1"));
    EXPECT_EQ(openWith([&](w_dbconnect &d) {
                  // Without a DBMS the list offers Oracle 8 and empties the parameters.
                  EXPECT_EQ(d.ddlb_dbms.text(), QStringLiteral("O84 Oracle8/8i"));
                  EXPECT_EQ(d.ddlb_dbparm.text(), QString());
                  d.triggerEvent(QStringLiteral("kfx_advanced"));
                  d.ddlb_dbms.setText(QStringLiteral("O10 自己输入的"));
                  d.sle_lock.setText(QStringLiteral("RC"));
                  d.sle_database.setText(QStringLiteral("edis"));
                  d.sle_userid.setText(QStringLiteral("u2"));
                  d.sle_databasepassword.setText(QStringLiteral("p2"));
                  d.cbx_autocommit.setChecked(true);
                  rt::testing::click(d.cb_ok);
              }),
              0);
    EXPECT_EQ(target.dbms(), QStringLiteral("O10 自己输入的"));
    EXPECT_EQ(target.dbParm(), QString());
    EXPECT_EQ(target.lock(), QStringLiteral("RC"));
    EXPECT_TRUE(target.autoCommit());
    EXPECT_EQ(target.userId(), QStringLiteral("u1"));
    EXPECT_EQ(target.dbPass(), QStringLiteral("p1"));
    EXPECT_EQ(stored(QStringLiteral("DBMS")), QStringLiteral("O10 自己输入的"));
    EXPECT_EQ(stored(QStringLiteral("AutoCommit")), QStringLiteral("1"));
    EXPECT_EQ(stored(QStringLiteral("Database")), QStringLiteral("edis"));
    EXPECT_FALSE(registry->writes.contains(QStringLiteral("UserID")));
}

TEST_F(ConnectionDialog, AFailedAttemptKeepsTheDialogOpen)
{
    ASSERT_EQ(target.connect(), 0);
    struct Case { const char *dbms; const char *password; };
    for (const Case &c : {Case{"O84 Oracle8/8i", "wrong"}, Case{"OLE DB", nullptr}}) {
        SCOPED_TRACE(c.dbms);
        services.messageBox.shown.clear();
        QString errorField, status;
        bool focusOnConnect = false;
        EXPECT_EQ(openWith([&](w_dbconnect &d) {
                      d.triggerEvent(QStringLiteral("kfx_advanced"));
                      d.ddlb_dbms.setText(QString::fromUtf8(c.dbms));
                      if (c.password)
                          d.sle_logpassword.setText(QString::fromUtf8(c.password));
                      rt::testing::click(d.cb_ok);
                      errorField = d.mle_errortext.text();
                      status = d.st_title.text();
                      focusOnConnect = hasFocus(d.cb_ok);
                  }),
                  -1);
        EXPECT_TRUE(stayedOpen);
        EXPECT_FALSE(target.of_isconnected());   // disconnected first, then refused
        EXPECT_FALSE(target.sqlErrText().isEmpty());
        EXPECT_EQ(errorField, target.sqlErrText());
        EXPECT_EQ(status, QStringLiteral("请输入用户名和密码，程序将使用此用户名和密码与数据库建立连接。"));
        EXPECT_TRUE(focusOnConnect);
        ASSERT_EQ(services.messageBox.shown.size(), 1);
        const rt::MessageBoxRequest &box = services.messageBox.shown[0];
        EXPECT_EQ(box.title, QStringLiteral("连接失败"));
        EXPECT_EQ(box.icon, rt::MessageIcon::Exclamation);
        EXPECT_EQ(box.text, QStringLiteral("未能成功连接数据库，请检查: \n\n  1) 连接网络的设备（如网线，交换机等）是否有故障。"
                                           "\n  2) 数据库服务器是否已关闭;\n  3) 用户名和密码是否正确,是否区分大小写;"
                                           "\n  4) 是否正确设置数据库连接参数;\n\n出错信息: ")
                                + target.sqlErrText() + QStringLiteral("\n\n请仔细检查原因后重新连接。"));
        EXPECT_TRUE(registry->writes.isEmpty());
    }
}

TEST_F(ConnectionDialog, TheVaultGivesThePasswordAndKeepsItOutOfTheRegistry)
{
    useSentrel(QStringLiteral("示范市人民医院急诊科"), QStringLiteral("示范市人民医院"));
    host::gs_key = QStringLiteral("settings-key-for-tests");
    const QString key = host::gnv_app.of_getappkey() + QStringLiteral("\\Database\\sqlca");
    registry->set(key, QStringLiteral("LogPassWord"), QStringLiteral("older"));
    registry->writes.clear();
    QString vaulted = target.logPass();
    QString result = QString(400, u' ');
    ASSERT_EQ(host::uo_sentrel().get_database_password(QStringLiteral("PassWorD"), server.path, QStringLiteral("sentrel"),
                                                       vaulted, result),
              1)
        << result.toStdString();
    target.setLogPass(QStringLiteral("not this one"));

    EXPECT_EQ(openWith([&](w_dbconnect &d) {
                  d.sle_logpassword.setText(QStringLiteral("typed, ignored"));
                  rt::testing::click(d.cb_ok);
              }),
              0);
    EXPECT_EQ(target.logPass(), QString::fromLatin1(libsentrel::testing::SecurityServerFixture::kAccountPassword));
    QStringList withoutPassword = kStoredOrder;
    withoutPassword.removeAll(QStringLiteral("LogPassWord"));
    EXPECT_EQ(registry->writes, withoutPassword);
    EXPECT_EQ(registry->get(key, QStringLiteral("LogPassWord")), std::optional<QString>(QStringLiteral("older")));
}

TEST_F(ConnectionDialog, AVaultRefusalStillTriesTheEarlierSettings)
{
    useSentrel(QStringLiteral("示范市人民医院"), QStringLiteral("示范市人民医院"));
    host::gs_key = QStringLiteral("settings-key-for-tests");
    EXPECT_EQ(openWith([&](w_dbconnect &d) {
                  d.triggerEvent(QStringLiteral("kfx_advanced"));
                  d.ddlb_dbms.setText(QStringLiteral("OLE DB"));   // not applied after the refusal
                  rt::testing::click(d.cb_ok);
              }),
              0);
    EXPECT_EQ(shownTexts().value(0), QStringLiteral("错误|应用程序错误【错误代码：000120】！"));
    EXPECT_EQ(target.dbms(), QStringLiteral("O84 Oracle8/8i"));
    EXPECT_TRUE(target.of_isconnected());
    EXPECT_FALSE(registry->writes.contains(QStringLiteral("LogPassWord")));
}

TEST_F(ConnectionDialog, CancelLeavesTheTransactionAsApplied)
{
    EXPECT_EQ(openWith([&](w_dbconnect &d) { rt::testing::click(d.cb_cancel); }), -1);
    EXPECT_FALSE(stayedOpen);
    EXPECT_FALSE(target.of_isconnected());
    EXPECT_TRUE(registry->writes.isEmpty());
}

} // namespace
} // namespace zivuz
