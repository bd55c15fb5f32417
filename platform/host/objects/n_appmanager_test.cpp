/*
 * Checks how a HostConfiguration is loaded from a file and how n_appmanager starts from it,
 * working in a temporary folder that each fixture test gets afresh. A test writes a file or fills
 * a configuration in code, hands it to of_init, and then looks at the object's fields, the host's
 * globals and the files on disk. The globals outlive a test, so one that reads them calls of_init
 * itself first. The last test stands apart from the fixture and asks the real machine for its card
 * address.
 */
#include "platform/base/gbk.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_cst_err.h"
#include "platform/host/objects/n_tpn_dberrorattrib.h"
#include "platform/testing/fakeservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

class AppManager : public ::testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so no test runs with paths
    // built on a folder that was not made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        configFile = dir.filePath(QStringLiteral("edis.conf"));
    }

    // Truncating lets a loop reuse the one path without remains of the previous text. The default
    // permissions are the ones load accepts; a test that wants a refusal passes wider ones. An
    // ASSERT in this helper leaves only the helper, not the test that called it.
    void writeConfig(const QByteArray &text, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
    {
        QFile file(configFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        file.setPermissions(permissions);
    }

    // Keeps the program folder and the key file inside the temporary folder, away from the
    // defaults. The text begins with a setting's name, so whatever stands before it must end with
    // a newline.
    QByteArray folders() const
    {
        return "program_folder = " + dir.filePath(QStringLiteral("program")).toUtf8()
               + "\nsettings_key_file = " + dir.filePath(QStringLiteral("keys/settings.key")).toUtf8() + '\n';
    }

    // Removes itself and its contents when the fixture is destroyed, which happens after every
    // test.
    QTemporaryDir dir;
    QString configFile;
    rt::testing::FakeServices services;
};

TEST_F(AppManager, ReadsTheConfiguration)
{
    // One text holds the forms the reader must accept: a comment, a blank line, an indented name
    // and a trailing blank. "  demo_user = 0001 " has to give "0001" with its zeros kept, and
    // "demo_password = a = b" is divided at the first equals sign only, giving "a = b".
    writeConfig("# the demo hospital\n\ninstitution = 示范市人民医院\n" + folders()
                + "vault_hospital = 人民医院\n  demo_user = 0001 \ndemo_password = a = b\ntriage_card = d_jzyjbqdy4\n");
    HostConfiguration config;
    QString message;
    ASSERT_TRUE(HostConfiguration::load(configFile, config, message)) << message.toStdString();
    EXPECT_EQ(config.institution, QStringLiteral("示范市人民医院"));
    EXPECT_EQ(config.vaultHospital, QStringLiteral("人民医院"));
    EXPECT_EQ(config.demoUser, QStringLiteral("0001"));
    EXPECT_EQ(config.demoPassword, QStringLiteral("a = b"));
    EXPECT_EQ(config.triageCard, QStringLiteral("d_jzyjbqdy4"));
    // What the file leaves out keeps its default.
    EXPECT_TRUE(config.sentrelLibrary.endsWith(QStringLiteral("/libsentrel.so")));
}

TEST_F(AppManager, RefusesAConfigurationItCannotTrust)
{
    // The reason is a fragment of the expected message, so a case passes only when load refuses
    // for that cause and not for another.
    struct Case { const char *name; QByteArray text; QFile::Permissions permissions; const char *reason; };
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner;
    const Case cases[] = {
        {"readable by others", "institution = x\n", owner | QFile::ReadOther, "owner only"},
        {"writable by the group", "institution = x\n", owner | QFile::WriteGroup, "owner only"},
        {"no name", "= x\n", owner, "line 1 is not"},
        {"no equals sign", "institution\n", owner, "line 1 is not"},
        {"unknown setting", "institution = x\ngs_key = abc\n", owner, "line 2: unknown setting \"gs_key\""},
        {"system number no number", "system_number = one\n", owner, "system number \"one\""},
        {"system number too big", "system_number = 40000\n", owner, "system number \"40000\""},
        {"grade mode no number", "triage_grade_mode = manual\n", owner, "triage grade mode \"manual\""},
        {"no such card", "triage_card = d_jzyjbrdj\n", owner, "triage card \"d_jzyjbrdj\""},
    };
    for (const Case &c : cases) {
        // The cases share the same checks below, so the trace is what tells which of them failed.
        SCOPED_TRACE(c.name);
        writeConfig(c.text, c.permissions);
        HostConfiguration config;
        QString message;
        EXPECT_FALSE(HostConfiguration::load(configFile, config, message));
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}

// A file that does not exist is no error, unlike one that exists and cannot be read properly: load
// answers true and the configuration holds usable defaults.
TEST_F(AppManager, MissingConfigurationGivesTheDefaults)
{
    HostConfiguration config;
    QString message;
    EXPECT_TRUE(HostConfiguration::load(dir.filePath(QStringLiteral("none.conf")), config, message));
    EXPECT_TRUE(config.programFolder.endsWith(QStringLiteral("/edis")));
    EXPECT_TRUE(config.settingsKeyFile.endsWith(QStringLiteral("/edis/settings.key")));
    EXPECT_TRUE(config.institution.isEmpty());
    EXPECT_EQ(config.triageGradeMode, QStringLiteral("0")) << "the computed grade";
    EXPECT_EQ(config.triageCard, QStringLiteral("d_jzyjbqdy"));
}

// Three starts over one folder: the first makes the subfolders and the key, the second must find
// that key again, and the third must be refused once others may read the key file.
TEST_F(AppManager, InitPreparesTheProgramFolderAndKeepsOneKey)
{
    writeConfig("institution = 示范市人民医院\nsystem_number = 5\ntriage_grade_mode = 1\n" + folders());
    HostConfiguration config;
    QString message;
    ASSERT_TRUE(HostConfiguration::load(configFile, config, message)) << message.toStdString();

    n_appmanager app;
    ASSERT_TRUE(app.of_init(config, message)) << message.toStdString();
    EXPECT_EQ(app.is_user, QStringLiteral("示范市人民医院"));
    EXPECT_EQ(gi_xtxh, 5);
    EXPECT_EQ(gi_yjfjms, 1);
    EXPECT_EQ(gs_xtmc, QStringLiteral("澜星医务平台"));
    EXPECT_EQ(app.is_apppath, dir.filePath(QStringLiteral("program")));
    for (const char *sub : {"pic/ico", "pic/bmp", "pic/cur", "pic/avi", "UPDATE"})
        EXPECT_TRUE(QFileInfo(app.is_apppath + u'/' + QLatin1String(sub)).isDir()) << sub;
    EXPECT_GT(app.ir_diskfreespace, 0);
    // A relative path written with backslashes comes back under the program folder with forward
    // slashes.
    EXPECT_EQ(app.of_getpath(QStringLiteral("pic\\ico\\ok.ico")), app.is_apppath + QStringLiteral("/pic/ico/ok.ico"));

    const QFileInfo key(config.settingsKeyFile);
    ASSERT_TRUE(key.isFile());
    // The mask picks out the group's and others' bits, because Qt may also report the current
    // user's bits beside the owner's and a comparison of the whole value would then fail.
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    // Kept before the second start, which sets the global again; comparing gs_key afterwards would
    // otherwise compare it with itself.
    const QString firstKey = gs_key;
    EXPECT_GE(firstKey.size(), 64);

    // The next start finds the same key, so what was enciphered still reads.
    n_appmanager again;
    ASSERT_TRUE(again.of_init(config, message)) << message.toStdString();
    EXPECT_EQ(gs_key, firstKey);

    // The key file already exists and was accepted before, so the refusal shows that its
    // permissions are checked at a later start too, not just when it is made.
    QFile::setPermissions(config.settingsKeyFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_FALSE(again.of_init(config, message));
    EXPECT_TRUE(message.contains(QStringLiteral("owner only"))) << message.toStdString();
}

TEST_F(AppManager, RefusesAProgramFolderItCannotWrite)
{
    // A plain file stands where a parent folder is needed. No folder can be made beneath it
    // whatever rights the user running the tests has, which removing write permission would not
    // guarantee.
    QFile blocker(dir.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HostConfiguration config = HostConfiguration::defaults();
    config.programFolder = blocker.fileName() + QStringLiteral("/program");
    config.settingsKeyFile = dir.filePath(QStringLiteral("settings.key"));
    n_appmanager app;
    QString message;
    EXPECT_FALSE(app.of_init(config, message));
    EXPECT_TRUE(message.contains(QStringLiteral("cannot make the folder"))) << message.toStdString();
    // The key's own folder can be written, so the missing key shows that of_init gave up on the
    // program folder before making one.
    EXPECT_FALSE(QFileInfo::exists(config.settingsKeyFile));
}

// The configured address must be readable after of_init, and a later of_setmailaddress must
// replace it.
TEST_F(AppManager, MailAddressIsKeptUnderTheApplicationKey)
{
    HostConfiguration config = HostConfiguration::defaults();
    config.programFolder = dir.filePath(QStringLiteral("program"));
    config.settingsKeyFile = dir.filePath(QStringLiteral("settings.key"));
    config.mailAddress = QStringLiteral("it@example.org");
    n_appmanager app;
    QString message;
    ASSERT_TRUE(app.of_init(config, message)) << message.toStdString();
    EXPECT_EQ(app.of_getmailaddress(), QStringLiteral("it@example.org"));
    EXPECT_EQ(app.of_setmailaddress(QStringLiteral("jz@example.org")), 1);
    EXPECT_EQ(app.of_getmailaddress(), QStringLiteral("jz@example.org"));
    EXPECT_TRUE(app.of_getappkey().startsWith(QStringLiteral("HKEY_CURRENT_USER\\Software\\")));
}

TEST_F(AppManager, VaultSwitchNeedsAVaultHospital)
{
    struct Case { const char *institution; const char *vault; bool on; };
    // The switch is on when the institution's name contains the vault hospital's, so "示范市人民医院"
    // matches "人民医院" while "示范市中医院" does not. Letter case counts. The empty name needs its own
    // case, since every text contains the empty text and a bare search would turn the switch on.
    const Case cases[] = {
        {"示范市人民医院", "人民医院", true},
        {"示范市人民医院", "示范市人民医院", true},
        {"示范市中医院", "人民医院", false},
        {"Demo Hospital", "demo hospital", false},
        {"示范市人民医院", "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.institution) + " / " + c.vault);
        HostConfiguration config = HostConfiguration::defaults();
        // The cases share one folder and key file, so the later starts find what the first one
        // made.
        config.programFolder = dir.filePath(QStringLiteral("program"));
        config.settingsKeyFile = dir.filePath(QStringLiteral("settings.key"));
        config.institution = QString::fromUtf8(c.institution);
        config.vaultHospital = QString::fromUtf8(c.vault);
        n_appmanager app;
        QString message;
        ASSERT_TRUE(app.of_init(config, message)) << message.toStdString();
        EXPECT_EQ(app.of_usesvault(), c.on);
    }
}

TEST_F(AppManager, ErrorRecordsGoToTheLogInTheSystemsCodePage)
{
    HostConfiguration config = HostConfiguration::defaults();
    config.programFolder = dir.filePath(QStringLiteral("program"));
    config.settingsKeyFile = dir.filePath(QStringLiteral("settings.key"));
    QString message;
    // The global object is started here instead of a local one, because the log's path is expected
    // under gnv_app's program folder.
    ASSERT_TRUE(gnv_app.of_init(config, message)) << message.toStdString();

    n_tpn_dberrorattrib record;
    record.il_sqldbcode = 942;
    record.is_sqlerrtext = QStringLiteral("ORA-00942: table or view does not exist");
    record.is_errormsg = QStringLiteral("数据查询不成功！");
    EXPECT_EQ(record.of_getlogfile(), gnv_app.is_apppath + QStringLiteral("/dberror.log"));
    ASSERT_EQ(record.of_writelog(), 1);
    ASSERT_EQ(error.of_writelog(QStringLiteral("程序错误")), 1);

    // Opened without text mode, which would turn each CR LF into a single LF and make the check
    // across two lines below fail. The bytes are decoded as GBK to prove the code page of the log.
    QFile log(record.of_getlogfile());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = gbk::decode(log.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("SQLDBCode: 942\r\nSQLErrText: ORA-00942"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("数据查询不成功！")));
    // Program errors and database errors must not share a file.
    EXPECT_NE(error.of_getlogfile(), record.of_getlogfile());
    EXPECT_TRUE(QFileInfo(error.of_getlogfile()).isFile());
}

} // namespace
} // namespace host

namespace host {
namespace {

// The workstation's card address is logged with every program fetch, in a
// column of twelve characters.
TEST(MachineNicAddress, IsTwelveHexadecimalDigitsOrNothing)
{
    const QString address = machineNicAddress();
    // A machine without a usable card may give an empty address. Otherwise six bytes at two digits
    // each make 12 characters; with separating colons they would be 17.
    if (!address.isEmpty()) {
        EXPECT_EQ(address.size(), 12) << address.toStdString();
        EXPECT_FALSE(address.contains(QLatin1Char(':')));
    }
}

} // namespace
} // namespace host
