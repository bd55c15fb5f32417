/*
 * Sets up the program's identity and working folder from the host configuration and answers
 * questions about them afterwards. of_init first does what can fail, then copies the configuration
 * into its own members and the globals that the windows read. The mail address is kept in the
 * registry under the application key, with the configured one as fallback.
 */
#include "platform/host/objects/n_appmanager.h"

#include "platform/host/globals.h"
#include "platform/host/settings/settingskey.h"
#include "platform/runtime/files.h"
#include "platform/runtime/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/statvfs.h>

namespace host {

n_appmanager gnv_app;

namespace {

const QString kMailValue = QStringLiteral("MailAddress");

// Relative to the program folder, with "/" as separator; the parent "pic" is made along with the
// first of them.
const QStringList &programSubfolders()
{
    static const QStringList folders = {QStringLiteral("pic/ico"), QStringLiteral("pic/bmp"),
                                        QStringLiteral("pic/cur"), QStringLiteral("pic/avi"),
                                        QStringLiteral("UPDATE")};
    return folders;
}

// Tries it by creating a real file, which also catches a read-only file system. The probe is
// removed when it goes out of scope.
bool writable(const QString &folder)
{
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    return probe.open();
}

} // namespace

bool n_appmanager::of_init(QString &message)
{
    HostConfiguration config;
    // The && keeps the order: a configuration that failed to load is not applied, and message then
    // holds the loader's reason.
    return HostConfiguration::load(HostConfiguration::path(), config, message) && of_init(config, message);
}

bool n_appmanager::of_init(const HostConfiguration &config, QString &message)
{
    QString key;
    // Both steps that can fail come before the first assignment, so a false answer leaves the
    // members and globals as they were. Folders already made stay on disk.
    if (!prepareProgramFolder(config.programFolder, message)
        || !settingskey::load(config.settingsKeyFile, key, message))
        return false;
    m_config = config;
    is_user = config.institution;
    // Made absolute so that a later change of the working directory does not move it; cleanPath
    // also drops a trailing separator, "/opt/edis/" becoming "/opt/edis".
    is_apppath = QDir::cleanPath(QFileInfo(config.programFolder).absoluteFilePath());
    gs_key = key;
    // Text that is no number gives 0, the variable's value before start-up.
    gi_xtxh = qint16(config.systemNumber.toInt());
    gi_yjfjms = config.triageGradeMode.toShort();
    gs_xtmc = config.systemName;
    gs_appversion = is_version;
    gs_nicaddress = machineNicAddress();
    // The database layer finds its servers through this variable; a server
    // directory set for this run by the environment is left as it is.
    if (!config.serverDirectory.isEmpty() && qEnvironmentVariableIsEmpty("EDIS_SERVER_DIRECTORY"))
        qputenv("EDIS_SERVER_DIRECTORY", config.serverDirectory.toLocal8Bit());
    // Must follow the assignment of is_apppath, whose file system it measures.
    of_getdiskfreespace();
    return true;
}

bool n_appmanager::prepareProgramFolder(const QString &folder, QString &message)
{
    const QDir root(folder);
    for (const QString &sub : programSubfolders()) {
        // mkpath also succeeds when the folder is already there, so a second start passes.
        if (!root.mkpath(sub)) {
            message = QStringLiteral("cannot make the folder %1").arg(root.filePath(sub));
            return false;
        }
    }
    if (!writable(folder)) {
        message = QStringLiteral("the program folder %1 is not writable").arg(folder);
        return false;
    }
    return true;
}

bool n_appmanager::of_usesvault() const
{
    return !m_config.vaultHospital.isEmpty() && is_user.contains(m_config.vaultHospital, Qt::CaseSensitive);
}

// is_appname is part of the key: changing the name would leave a stored mail address behind under
// the old one.
QString n_appmanager::of_getappkey() const
{
    return QStringLiteral("HKEY_CURRENT_USER\\Software\\edis\\") + is_appname;
}

QString n_appmanager::of_getversion() const
{
    return QStringLiteral("版本 ") + is_version;
}

QString n_appmanager::of_getcopyright() const
{
    return QStringLiteral("Copyright © 2026 ") + is_user;
}

QString n_appmanager::of_gethomepage() const
{
    return m_config.homePage;
}

QString n_appmanager::of_getmailaddress() const
{
    QString address;
    if (rt::registryGet(of_getappkey(), kMailValue, address) == 1)
        return address;
    return m_config.mailAddress;
}

int n_appmanager::of_setmailaddress(const QString &address)
{
    return rt::registrySet(of_getappkey(), kMailValue, address);
}

double n_appmanager::of_getdiskfreespace()
{
    // statvfs asks the file system itself; the mount table QStorageInfo reads
    // does not name the folder inside a container or chroot.
    const QByteArray folder = QFile::encodeName(is_apppath.isEmpty() ? m_config.programFolder : is_apppath);
    struct statvfs fs {};
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. Both are widened to
    // double before multiplying: 2,000,000 blocks of 4,096 give 8,192,000,000 bytes, beyond 32
    // bits. A failed call reads as 0, the same as a full disk.
    ir_diskfreespace = statvfs(folder.constData(), &fs) == 0 ? double(fs.f_bavail) * double(fs.f_frsize) : 0;
    return ir_diskfreespace;
}

QString n_appmanager::of_getpath(const QString &systemPath) const
{
    return QDir(is_apppath).filePath(rt::nativePath(systemPath));
}

} // namespace host
