#pragma once

#include "platform/host/settings/hostconfiguration.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace host {

// The application manager gnv_app: the program's name and version, the
// institution it serves, its program folder and registry key, and the texts
// of the about and problem-report windows. of_init() fills it from the host's
// configuration before any window opens.
class n_appmanager
{
public:
    QString is_appname = QStringLiteral("急诊信息系统");
    QString is_version = QStringLiteral("1.0.0");
    QString is_user;      // the institution's name, put before every report title
    // The program folder, without a trailing separator. The system joins paths
    // to it with "\" ("\UPDATE\" + name); the runtime's file functions map
    // them, and of_getpath() does so for a host of its own.
    QString is_apppath;
    double ir_diskfreespace = 0; // bytes free where the program folder is, as of_init or of_getdiskfreespace found
    QPointer<QObject> iapp_object; // the application object, once the host has one

    // Reads the configuration file (HostConfiguration::path()) and applies it.
    bool of_init(QString &message);
    // Applies a configuration: the institution, the program folder (made with
    // pic\ico, pic\bmp, pic\cur, pic\avi and UPDATE, and checked writable),
    // the settings key into gs_key, the system's number and name into gi_xtxh
    // and gs_xtmc, and the server directory for the database
    // layer. False, with the reason, when one of them cannot be had.
    bool of_init(const HostConfiguration &config, QString &message);
    const HostConfiguration &configuration() const { return m_config; }

    // The connection dialog's vault switch: on when the institution's name
    // contains the configured vault hospital name (letter case counts). An
    // empty vault hospital name means no vault, not every institution.
    bool of_usesvault() const;

    // The registry key under which the program keeps its settings.
    QString of_getappkey() const;
    QString of_getversion() const;
    QString of_getcopyright() const;
    QString of_gethomepage() const;
    // The problem report's address: the one last stored, else the configured one.
    QString of_getmailaddress() const;
    // Stores the address under the application key; 1, or -1 when it cannot.
    int of_setmailaddress(const QString &address);
    // Measures the free space again and answers it, in bytes.
    double of_getdiskfreespace();
    // A path of the system's, relative to the program folder and written with
    // "\" ("pic\ico\ok.ico"), as a path of this machine.
    QString of_getpath(const QString &systemPath) const;

private:
    bool prepareProgramFolder(const QString &folder, QString &message);

    HostConfiguration m_config;
};

extern n_appmanager gnv_app;

} // namespace host
