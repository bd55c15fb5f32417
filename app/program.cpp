/*
 * Takes a run through its stages. The recorder starts first so that it sees the sign-in window,
 * then the start-up connects, signs in and opens the frame, and after that comes the tour, the
 * requested window or the wait for the user. A stage that ends the run goes through finish(),
 * which reports, emits finished and hands the code back. Only a run that leaves the frame open
 * answers -1, and finished then follows when the frame is destroyed.
 */
#include "app/program.h"

#include "app/windowcatalog.h"
#include "platform/host/globals.h"
#include "platform/host/objects/n_appmanager.h"
#include "platform/host/windows/w_main.h"
#include "zivuz/signin/str_login.h"

#include <QTextStream>

namespace app {

namespace {

void tellOperator(const QString &text)
{
    QTextStream(stderr) << "edis: " << text << '\n';
}

} // namespace

// A passed opener is held by reference and must outlive the Program. With null the Program's own
// is used, declared ahead of m_windows and m_startup so that it exists when they bind to it.
Program::Program(const Options &options, WindowOpener *windows)
    : m_options(options)
    , m_windows(windows ? *windows : m_ownWindows)
    , m_startup(m_windows)
{
}

Program::~Program() = default;

int Program::start()
{
    QString message;
    if (!m_options.screenshotFolder.isEmpty() && !m_recorder.start(m_options.screenshotFolder, message))
        return finish(1, message);
    const bool touring = !m_options.tourFolder.isEmpty();
    if (touring) {
        const host::HostConfiguration &config = host::gnv_app.configuration();
        if (!m_tour.begin(m_options.tourFolder, config.demoUser, config.demoPassword, message))
            return finish(1, message);
        // Must come before run(), which reads it for the exit code and to leave out the notice
        // box.
        m_startup.setUnattended(true);
    }
    const Startup::Result result = m_startup.run();
    for (const QString &note : m_startup.notes())
        tellOperator(note);
    if (!result.running) {
        for (const QString &failure : m_tour.failures())
            tellOperator(QStringLiteral("tour: ") + failure);
        m_tour.end();
        // Nobody signing in is 0 for a user who walked away, but a tour that gets no frame has
        // failed.
        return finish(touring ? 1 : result.exitCode, result.reason);
    }
    if (touring)
        return runTour();
    if (!m_options.openClass.isEmpty()) {
        if (const int code = openRequested(); code != 0)
            return code;
    }
    // Connected last because refuseOpen() closes the frame too, and an earlier connection would
    // add finished(0) to its 2 or 3.
    watchFrame();
    return -1;
}

// The window of --open as the frame's menu opens it, with the menu's
// parameter (the frame menu for the rights editor, the mail for the problem
// report) unless one is given, and only when the signed-in user's rights
// grant it as they grant the menu's items.
int Program::openRequested()
{
    if (!m_windows.isRegistered(m_options.openClass))
        return refuseOpen(2, QStringLiteral("no window class %1").arg(m_options.openClass));
    FrameMenu &menu = m_startup.menu();
    const CatalogEntry *entry = catalogEntry(m_options.openClass, m_options.parm);
    const bool granted = entry ? menu.offers(*entry) : menu.rights().mayOpen(m_options.openClass);
    if (!granted)
        return refuseOpen(3, QStringLiteral("the rights of user %1 do not grant %2")
                                 .arg(zivuz::login.userid, m_options.openClass));
    // The menu opens an entry when no parameter was given or the entry takes text; otherwise
    // openSheet() gets what was given.
    if (entry && (!m_options.parm || entry->parm == CatalogEntry::Parm::Text)) {
        if (menu.open(*entry) == 1)
            return 0;
    } else {
        const rt::OpenParm parm = m_options.parm ? rt::OpenParm(*m_options.parm) : rt::OpenParm();
        if (m_startup.frame()->openSheet(m_options.openClass, parm, host::gi_ckcdxh) == 1)
            return 0;
    }
    return refuseOpen(2, QStringLiteral("%1 did not open").arg(m_options.openClass));
}

int Program::refuseOpen(int code, const QString &reason)
{
    m_startup.frame()->close();
    return finish(code, reason);
}

int Program::runTour()
{
    const int windows = m_tour.visit(m_startup.menu());
    m_tour.end();
    if (windows == 0)
        tellOperator(QStringLiteral("tour: no report or query window is registered"));
    for (const QString &name : m_tour.visited())
        tellOperator(QStringLiteral("tour: %1 saved").arg(name));
    for (const QString &failure : m_tour.failures() + m_recorder.failures())
        tellOperator(QStringLiteral("tour: ") + failure);
    const bool failed = !m_tour.failures().isEmpty() || !m_recorder.failures().isEmpty();
    if (host::w_main *frame = m_startup.frame())
        frame->close();
    return finish(failed ? 1 : 0);
}

// The program ends with its frame.
void Program::watchFrame()
{
    // With this as context the connection goes with the Program, so a frame that outlives it calls
    // nothing.
    QObject::connect(m_startup.frame(), &QObject::destroyed, this, [this] { finish(0); });
}

int Program::finish(int code, const QString &reason)
{
    if (!reason.isEmpty())
        tellOperator(reason);
    for (const QString &failure : m_recorder.failures())
        tellOperator(failure);
    emit finished(code);
    return code;
}

} // namespace app
