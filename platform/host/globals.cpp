/*
 * Defines the host's shared variables with their values before start-up, and reads the machine's
 * network-card address from Linux's /sys/class/net. n_appmanager::of_init later fills several of
 * them, the address included.
 */
#include "platform/host/globals.h"

#include "platform/runtime/color.h"

#include <QDir>
#include <QFile>

namespace host {

n_cst_tr sqlca;
n_cst_tr sqlca2;
n_cst_tr updatetrans;
n_cst_tr histrans;

qint16 gi_xtxh = 0;
QString gs_xtmc;
QString gs_appversion;
QString gs_nicaddress;
bool gb_update = false;

QString gs_transname;
QString gs_transpath;
QString gs_key;

qint16 gi_filter = 0;
qint16 gi_yjfjms = 0;
qint16 gi_ckcdxh = 0;

qint32 gl_wincolor = rt::color::ButtonFace;
qint32 gl_editcolor1 = rt::color::WindowBackground;
qint32 gl_editcolor2 = rt::color::WindowBackground;

QString machineNicAddress()
{
    const QDir interfaces(QStringLiteral("/sys/class/net"));
    // Sorted by name, so "first" means alphabetical: eth0 is tried before wlan0. An interface
    // whose address cannot be read is passed over.
    for (const QString &name : interfaces.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name == QLatin1String("lo"))
            continue;
        QFile file(interfaces.filePath(name + QStringLiteral("/address")));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // Twelve hexadecimal digits without separators, as the card's address
        // is stored (filetranslog.nicaddress holds 12 characters).
        const QString address = QString::fromLatin1(file.readAll()).trimmed().toUpper().remove(QLatin1Char(':'));
        // Interfaces without a hardware address can report zeros, which would not identify the
        // machine. "00:1a:2b:3c:4d:5e" and its line end arrive here as "001A2B3C4D5E".
        if (!address.isEmpty() && address != QLatin1String("000000000000"))
            return address;
    }
    return QStringLiteral("");
}

} // namespace host
