/*
 * Runs the whole Program against a small database made afresh for each test and checks its exit
 * codes, its windows and its saved pictures. The fixture sets up the database, the host
 * configuration and the stored connection, in that order, and TearDown takes the global state down
 * again, since the frame, the connections and the configuration outlive a single Program. The
 * --open tests sign in through FakeWindows, while the tour tests pass no opener and so go through
 * the real windows.
 */
#include "app/program.h"
#include "app/startup_testing.h"
#include "platform/host/windows/w_base.h"
#include "platform/host/windows/w_main.h"
#include "platform/oracle/connect.h"
#include "platform/testing/driving.h"
#include "platform/testing/fakeservices.h"
#include "zivuz/rights/w_rights.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace app {
namespace {

// Lives outside the sheet so that a test can read the text whatever becomes of the window. It is
// not reset between tests, so a test that reads it must open the probe itself.
QString &parmSeen()
{
    static QString parm;
    return parm;
}

// A sheet that keeps the text it was opened with.
class w_probe_sheet : public host::w_base
{
public:
    w_probe_sheet() { declareClass(QStringLiteral("w_probe_sheet")); }
    // Copies the text during the opening, while the global message still carries this window's
    // parameter.
    void kfx_preopen() override { parmSeen() = rt::message().StringParm; }
};
// Registers the class during static initialisation, before any test runs, so that --open can find
// the probe by name.
const rt::WindowClass<w_probe_sheet> registered(QStringLiteral("w_probe_sheet"));

// Shared by the database account and the demo user's sign-in. The server file, the stored
// connection and the configuration must agree on it, or start() stops before the frame.
const QString kDemoPassword = QStringLiteral("Demo-2026");

// The program on a small demo database: its server file, the host
// configuration with the demo user, and sqlca's stored settings.
class ProgramRun : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so TearDown must cope
    // with a half-finished set-up.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString file = folder.filePath(QStringLiteral("demo.db"));
        backend::Error error;
        ASSERT_TRUE(oracle::Server::create(file, QStringLiteral("edis"), kDemoPassword, error));
        auto session = oracle::connect(file, QStringLiteral("edis"), kDemoPassword, error);
        ASSERT_TRUE(session) << error.text.toStdString();
        ASSERT_TRUE(testing::buildSmallDemo(*session, kDemoPassword, error)) << error.text.toStdString();
        // The administrators may open the probe too.
        oracle::testing::TestServer::run(*session, {"INSERT INTO yhzqx (xtxh, yhzxh, cdx) VALUES (1, 1, 'm_probe_sheet')"});

        host::HostConfiguration config = host::HostConfiguration::defaults();
        config.institution = QStringLiteral("示范市人民医院");
        config.programFolder = folder.filePath(QStringLiteral("program"));
        config.settingsKeyFile = folder.filePath(QStringLiteral("settings.key"));
        config.demoUser = QStringLiteral("0001");
        config.demoPassword = kDemoPassword;
        QString message;
        ASSERT_TRUE(host::gnv_app.of_init(config, message)) << message.toStdString();
        testing::storeConnection(QStringLiteral("sqlca"), file, kDemoPassword, host::gs_key);
    }
    void TearDown() override
    {
        // The hooks go first because they may capture locals of a test that has already returned.
        rt::testing::clearWhenOpened();
        // A test that ended with -1 leaves its frame open although its Program is already
        // destroyed. The frame is closed and its posted work run before the connections go.
        if (host::w_main *frame = host::w_main::current())
            frame->close();
        QCoreApplication::processEvents();
        DatabaseConnections::disconnectAll();
        host::gnv_app.of_init(host::HostConfiguration::defaults(), message);
    }
    QTemporaryDir folder;
    rt::testing::FakeServices services;
    QString message;
};

TEST_F(ProgramRun, OpenShowsTheWindowWithItsParameterAfterSignIn)
{
    testing::FakeWindows windows;
    windows.registered = {QStringLiteral("w_login")};
    Options options;
    options.openClass = QStringLiteral("w_probe_sheet");
    options.parm = QStringLiteral("d_jzlqrctj0_zlsj_month");
    Program program(options, &windows);
    ASSERT_EQ(program.start(), -1);
    ASSERT_NE(host::w_main::current(), nullptr);
    EXPECT_NE(host::w_main::current()->sheet(QStringLiteral("w_probe_sheet")), nullptr);
    EXPECT_EQ(parmSeen(), QStringLiteral("d_jzlqrctj0_zlsj_month"));
    // Compares the whole journal, so a second recorded opening would fail the test as well.
    EXPECT_EQ(windows.journal, QStringList{QStringLiteral("w_login system 1")});
}

// A dialog opens as the frame's menu opens it: modal over the frame, with no
// minimise or maximise box, not as a sheet cut off inside it.
TEST_F(ProgramRun, OpenShowsADialogAsItsWindowTypeSays)
{
    testing::FakeWindows windows;
    windows.registered = {QStringLiteral("w_login")};
    Options options;
    options.openClass = QStringLiteral("w_about");
    bool asDialog = false;
    Qt::WindowFlags flags;
    // Set before start(), because the dialog opens and closes inside that call. The state is read
    // here, while the window exists, and close() lets the modal opening return.
    rt::testing::whenOpened(QStringLiteral("w_about"), [&](rt::Window &w) {
        asDialog = w.widget()->isWindow() && w.widget()->windowModality() == Qt::ApplicationModal
                   && w.parentWindow() == host::w_main::current();
        flags = w.widget()->windowFlags();
        w.close();
    });
    Program program(options, &windows);
    ASSERT_EQ(program.start(), -1);
    // Also proves that the hook ran: without it, flags would be empty and the next check would
    // pass on nothing.
    EXPECT_TRUE(asDialog);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    ASSERT_NE(host::w_main::current(), nullptr);
    EXPECT_TRUE(host::w_main::current()->sheets().isEmpty());
}

TEST_F(ProgramRun, OpenOfAClassThatIsNotThereEnds)
{
    testing::FakeWindows windows;
    windows.registered = {QStringLiteral("w_login")};
    Options options;
    options.openClass = QStringLiteral("w_nowhere");
    Program program(options, &windows);
    int finished = -1;
    // Connected before start(), since a refused class emits finished inside that call.
    QObject::connect(&program, &Program::finished, [&finished](int code) { finished = code; });
    EXPECT_EQ(program.start(), 2);
    EXPECT_EQ(finished, 2);
    // Lets the closing begun by refuseOpen() complete before the frame is looked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(host::w_main::current(), nullptr);
}

// --open opens only what the signed-in user's rights grant, as the menu does:
// the rights editor with the frame's menu, for the administrator alone.
TEST_F(ProgramRun, OpenObeysTheRightsOfTheUserWhoSignedIn)
{
    struct Case
    {
        const char *user;
        const char *className;
        int code;
    };
    // Each row signs in successfully, so a 3 comes from the rights and not from the sign-in. User
    // 0002 opens the query window but neither the rights editor nor the probe, which SetUp grants
    // to the administrators, and 0009 is refused the very query window that 0002 may open.
    const Case cases[] = {
        {"0001", "w_rights", -1},
        {"0002", "w_rights", 3},
        {"0002", "w_jzyjbrdjcx", -1},
        {"0002", "w_probe_sheet", 3},
        {"0009", "w_jzyjbrdjcx", 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.className);
        testing::FakeWindows windows;
        windows.registered = {QStringLiteral("w_login")};
        windows.signInUser = QString::fromLatin1(c.user);
        Options options;
        options.openClass = QString::fromLatin1(c.className);
        Program program(options, &windows);
        EXPECT_EQ(program.start(), c.code);
        QCoreApplication::processEvents();
        host::w_main *frame = host::w_main::current();
        EXPECT_EQ(frame != nullptr, c.code == -1);
        if (!frame)
            continue;
        rt::Window *sheet = frame->sheet(options.openClass);
        ASSERT_NE(sheet, nullptr);
        // Applies to the w_rights row alone; the other granted sheet fails the cast and skips the
        // check.
        if (auto *editor = dynamic_cast<zivuz::w_rights *>(sheet)) {
            EXPECT_EQ(editor->im_main, &program.startup().menu().bar()) << "the editor has the frame's menu";
        }
        // Each case needs a fresh start: a frame left open would make the next refused case find a
        // current frame.
        frame->close();
        QCoreApplication::processEvents();
    }
}

// The tour signs in through the real sign-in window with the demo user and
// visits every registered report and query window.
TEST_F(ProgramRun, TourSignsInAndSavesEveryReportWindow)
{
    Options options;
    options.tourFolder = folder.filePath(QStringLiteral("tour"));
    options.screenshotFolder = folder.filePath(QStringLiteral("shots"));
    Program program(options);
    EXPECT_EQ(program.start(), 0) << program.tour().failures().join(u'\n').toStdString();
    EXPECT_EQ(zivuz::login.userid, QStringLiteral("0001"));
    // Built with the tour's naming, class name plus a space and the text for entries that take
    // text. The lists are compared in order, so the visits must follow the catalog's order.
    QStringList expected;
    for (const CatalogEntry &entry : windowCatalog()) {
        if (isReportGroup(entry.group) && rt::WindowRegistry::instance().contains(entry.className))
            expected << (entry.parm == CatalogEntry::Parm::Text ? entry.className + u' ' + entry.text
                                                                : entry.className);
    }
    EXPECT_EQ(program.tour().visited(), expected);
    // A picture of the frame, then one of each window.
    EXPECT_EQ(QDir(options.tourFolder).entryList(QDir::Files).size(), expected.size() + 1);
    // The sign-in window was pictured as it was shown, before the tour typed.
    EXPECT_TRUE(QDir(options.screenshotFolder).entryList(QDir::Files).contains(QStringLiteral("001-w_login.png")));
    EXPECT_EQ(host::w_main::current(), nullptr);
}

TEST_F(ProgramRun, TourFailsWithTheReasonWhenTheDemoUserIsRefused)
{
    // Changes only the password the tour will type. The stored database connection stays valid, so
    // the run gets as far as the sign-in window and fails there.
    host::HostConfiguration config = host::gnv_app.configuration();
    config.demoPassword = QStringLiteral("not-the-password");
    ASSERT_TRUE(host::gnv_app.of_init(config, message));
    Options options;
    options.tourFolder = folder.filePath(QStringLiteral("tour"));
    Program program(options);
    // The tour turns the failed sign-in into 1.
    EXPECT_EQ(program.start(), 1);
    const QString failures = program.tour().failures().join(u'\n');
    EXPECT_TRUE(failures.contains(QStringLiteral("用户密码无效"))) << failures.toStdString();
    EXPECT_TRUE(failures.contains(QStringLiteral("could not sign in")));
    EXPECT_EQ(host::w_main::current(), nullptr);
}

} // namespace
} // namespace app
