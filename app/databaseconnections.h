#pragma once

#include <QString>
#include <QStringList>

namespace host {
class n_cst_tr;
}

namespace app {

class WindowOpener;

// Connects the host's transactions at start-up and disconnects them at exit.
// Each transaction has its stored settings (registry sub-key gs_transpath
// under <application key>\Database): sqlca under "sqlca", sqlca2 under
// "sqlca2", updatetrans under "updatetrans", histrans under "histrans".
// sqlca2 and updatetrans that have none of their own take sqlca's, since
// they are the same database unless an installation says otherwise; histrans
// is connected only where settings are stored for it. Where a connection
// fails or nothing is stored, the connection dialog w_dbconnect is opened for
// that transaction.
class DatabaseConnections
{
public:
    explicit DatabaseConnections(WindowOpener &windows);

    // Without a user at the screen (a tour) no dialog may wait for one: a
    // connection that needs the dialog fails instead.
    void setUnattended(bool on) { m_unattended = on; }

    // True once sqlca and sqlca2 are connected; updatetrans and histrans are
    // connected where they could be. False, with the reason, when the user
    // cancelled or the dialog is not there.
    bool connectAll();
    QString reason() const { return m_reason; }
    // What was left unconnected without ending the start-up.
    QStringList notes() const { return m_notes; }

    // Disconnects every transaction that is connected.
    static void disconnectAll();

private:
    enum class Need { Required, Optional, WhenStored };
    struct Slot
    {
        host::n_cst_tr *trans;
        QString path;          // gs_transpath: its registry sub-key
        QString name;          // gs_transname: shown in the dialog's title
        Need need;
        host::n_cst_tr *fallback; // whose settings it takes when none are stored
    };
    enum class Outcome { Connected, Skipped, Failed };

    Outcome connectOne(const Slot &slot);
    Outcome askUser(const Slot &slot, const QString &why);

    WindowOpener &m_windows;
    bool m_unattended = false;
    QString m_reason;
    QStringList m_notes;
};

} // namespace app
