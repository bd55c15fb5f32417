#pragma once

#include "app/databaseconnections.h"
#include "app/framemenu.h"
#include "platform/host/windows/w_main.h"

#include <QPointer>
#include <QString>

#include <memory>

namespace app {

class WindowOpener;

// The host's start-up, in the order the system relies on: connect sqlca,
// sqlca2, updatetrans (and histrans where configured) from the stored
// settings, or through w_dbconnect where that fails; set the system number
// in login and sign in through w_login; run w_upgradeprogram when the program
// files stored for this system differ from the running version; open the
// frame w_main with its menu. The host configuration (gnv_app.of_init) has
// been applied before.
class Startup
{
public:
    explicit Startup(WindowOpener &windows);
    ~Startup();

    // No user at the screen (a tour): nothing may wait for one.
    void setUnattended(bool on);

    struct Result
    {
        bool running = false; // the frame is open
        int exitCode = 0;     // when not running: 0 the user left, 1 a step failed
        QString reason;       // why it ended
    };
    Result run();

    // The open frame and its menu, once run() answered running.
    host::w_main *frame() const { return m_frame.data(); }
    FrameMenu &menu() { return *m_menu; }
    // Notes about what runs without (an unconnected updatetrans, a skipped
    // upgrade check), for the operator.
    QStringList notes() const;

private:
    bool signIn(Result &result);
    void prepareSignInRecord();
    void checkUpgrade();
    bool upgradeWaiting(int &count);
    bool openFrame(Result &result);

    WindowOpener &m_windows;
    DatabaseConnections m_connections;
    std::unique_ptr<FrameMenu> m_menu;
    QPointer<host::w_main> m_frame;
    bool m_unattended = false;
    bool m_ended = false;
    QStringList m_notes;
};

} // namespace app
