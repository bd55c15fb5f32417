#include "app/startup.h"

#include "app/standin.h"
#include "app/windowopener.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/objects/n_tpn_publicfunction.h"
#include "platform/host/windows/w_main.h"
#include "zivuz/signin/str_login.h"

namespace app {

namespace {
const QString kSignIn = QStringLiteral("w_login");
const QString kUpgrade = QStringLiteral("w_upgradeprogram");
const QString kFrame = QStringLiteral("w_main");
} // namespace

Startup::Startup(WindowOpener &windows)
    : m_windows(windows)
    , m_connections(windows)
{
}

Startup::~Startup() = default;

void Startup::setUnattended(bool on)
{
    m_unattended = on;
    m_connections.setUnattended(on);
}

QStringList Startup::notes() const
{
    return m_connections.notes() + m_notes;
}

Startup::Result Startup::run()
{
    Result result;
    if (!m_connections.connectAll()) {
        result.exitCode = 1;
        result.reason = m_connections.reason();
        return result;
    }
    if (!signIn(result))
        return result;
    checkUpgrade();
    if (m_ended) {
        result.reason = QStringLiteral("the program upgrade ended the program");
        return result;
    }
    if (!openFrame(result))
        return result;
    result.running = true;
    return result;
}

bool Startup::signIn(Result &result)
{
    if (!m_windows.isRegistered(kSignIn)) {
        if (!m_unattended)
            showStandIn(QStringLiteral("程序登陆"), kSignIn,
                        QStringLiteral("没有登录窗口就无法登录，程序将退出。"));
        result.exitCode = 1;
        result.reason = QStringLiteral("the sign-in window w_login is not there: nobody can sign in");
        return false;
    }
    prepareSignInRecord();
    m_windows.open(kSignIn, rt::OpenParm(rt::ObjectParm::structure(zivuz::login)));
    if (rt::message().DoubleParm == 1 && !zivuz::login.userid.isEmpty())
        return true;
    result.exitCode = m_unattended ? 1 : 0;
    result.reason = QStringLiteral("nobody signed in");
    return false;
}

// The host's part of the record: the running system (the system number the
// same as gi_xtxh), the institution and the workstation; nobody signed in.
void Startup::prepareSignInRecord()
{
    const host::n_tpn_publicfunction inv_function;
    zivuz::str_login &record = zivuz::login;
    record = zivuz::str_login();
    record.xtxh = host::gi_xtxh;
    record.xtmc = host::gs_xtmc;
    record.hospital = host::gnv_app.is_user;
    record.database = QStringLiteral("ORACLE");
    record.nicaddress = host::gs_nicaddress;
    record.hostname = inv_function.uf_get_hostname();
    record.ipaddress = inv_function.uf_getip(record.hostname);
}

void Startup::checkUpgrade()
{
    if (!m_windows.isRegistered(kUpgrade)) {
        m_notes << QStringLiteral("no upgrade check: the upgrade window w_upgradeprogram is not there");
        return;
    }
    if (!host::updatetrans.isConnected())
        return;
    int count = 0;
    if (!upgradeWaiting(count) || count == 0)
        return;
    m_windows.open(kUpgrade);
    // The window downloads, then ends the program to install, or closes when
    // the user postpones; only then does the frame open.
    if (!m_windows.waitWhileOpen(kUpgrade))
        m_ended = true;
}

// The files of the upgrade window: this system's stored program files whose
// version is not the running one.
bool Startup::upgradeWaiting(int &count)
{
    host::updatetrans.selectInto(
        QStringLiteral("SELECT COUNT(*) INTO :ll_count FROM filetable "
                       "WHERE xtmc = :gs_xtmc AND filegroupid = '程序更新' AND version <> :gs_appversion"),
        {&count}, {host::gs_xtmc, host::gs_appversion});
    if (host::updatetrans.sqlCode() != 0) {
        m_notes << QStringLiteral("no upgrade check: ") + host::updatetrans.sqlErrText();
        host::updatetrans.rollback();
        return false;
    }
    return true;
}

bool Startup::openFrame(Result &result)
{
    // The menu offers what the signed-in user's groups grant as he signs in.
    m_menu = std::make_unique<FrameMenu>(zivuz::UserRights::ofSignedInUser(host::sqlca));
    if (m_windows.open(kFrame) != 1 || !host::w_main::current()) {
        result.exitCode = 1;
        result.reason = QStringLiteral("the frame w_main did not open");
        return false;
    }
    m_frame = host::w_main::current();
    m_menu->setFrame(*m_frame);
    return true;
}

} // namespace app
