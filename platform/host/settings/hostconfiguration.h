#pragma once

#include <QString>

namespace host {

// The host's own settings, read once at start-up. The system's libraries read
// none of them; they reach the values through gnv_app and the globals.
//
//   # edis.conf
//   institution = 示范市人民医院
//   system_number = 1
//   system_name = 澜星医务平台
//   program_folder = /srv/edis
//   server_directory = /etc/edis/servers.ini
//   vault_hospital = 示范市人民医院
//   settings_key_file = /etc/edis/settings.key
//   sentrel_library = /opt/edis/lib/libsentrel.so
//   home_page = https://intranet.example/edis
//   mail_address = it@example.org
//   triage_grade_mode = 0
//   triage_card = d_jzyjbqdy3
//   backup_command = /opt/edis/bin/oraexp userid=edis@edis parfile=/etc/edis/backup.par ...
//   upgrade_public_key = 3q2+7w...=
//   demo_user = 0001
//   demo_password = ...
//
// One "name = value" a line, UTF-8; blank lines and lines starting with "#"
// are ignored. The file may hold a password, so it must be private to its
// owner, as the native library's settings file is.
struct HostConfiguration
{
    QString institution;       // gnv_app.is_user
    QString systemNumber;      // gi_xtxh: the running system's number in the framework tables
    QString systemName;        // gs_xtmc: its name, as the program files carry it
    QString programFolder;     // gnv_app.is_apppath
    QString serverDirectory;   // the Oracle stand-in's server directory; empty: its own default
    QString vaultHospital;     // the hospital whose passwords the password vault holds; empty: none
    QString settingsKeyFile;   // holds gs_key; made on first run
    QString sentrelLibrary;    // libsentrel.so
    QString homePage;
    QString mailAddress;       // the problem report's address until the user changes it
    // gi_yjfjms: 1 the nurse's stored grade, any other number the computed
    // one, which the query grids then show beside the nurse's own.
    QString triageGradeMode = QStringLiteral("0");
    // The form the triage registration prints: d_jzyjbqdy, d_jzyjbqdy2, 3 or 4.
    QString triageCard = QStringLiteral("d_jzyjbqdy");
    // The table manager's backup: the export tool by its absolute path and its
    // arguments (userid=, file=, log= …). The account's password stays out of
    // it, in the tool's private parameter file.
    QString backupCommand;
    // The public key (base64) that proves the signatures of program files
    // before they are stored, and again before a downloaded one runs. Empty:
    // no program file is stored or run.
    QString upgradePublicKey;
    QString demoUser;          // the sign-in of a tour of the demo database
    QString demoPassword;

    // Every setting at its default: the program folder <user data folder>/edis,
    // the key file <user configuration folder>/edis/settings.key, the library
    // libsentrel.so beside the running program.
    static HostConfiguration defaults();

    // $EDIS_CONFIG when set, else <user configuration folder>/edis/edis.conf.
    static QString path();

    // Defaults overlaid with the file's settings. A missing file gives the
    // defaults. False, with the reason, when the file cannot be read, can be
    // read or written by anyone but its owner, has a line that is not
    // "name = value", names an unknown setting, or gives a system number that
    // is not a whole number from 0 to 32767, a triage grade mode that is not
    // a whole number, or a triage card that is not one of the four forms.
    static bool load(const QString &path, HostConfiguration &config, QString &message);
};

} // namespace host
