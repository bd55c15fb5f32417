#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace zivuz {

// The sign-in record: which system runs and who is signed in. The host fills
// the system, workstation and department fields before anybody signs in; the
// sign-in window fills the user fields. The host and both libraries reach the
// fields in this order, so their order, count and types stay as they are.
struct str_login
{
    qint16 xtxh = 0;               // the running system's number in the framework tables
    QString xtmc;                  // its name
    QString userid;                // the signed-in user's code (staff number); empty while nobody is
    QString username;              // yhb.yhm
    QString userpwd;               // the password as typed at sign-in, blanks kept
    qint16 yhzxh = 0;              // user-group number, the host's
    QString hospital;              // institution
    QString database;              // "ORACLE" or "SQLSERVER": the old-password checks follow it
    QDateTime today;               // the server's date and time at sign-in
    bool select_one = false;       // read by the code picker
    QString ksdm;                  // the user's department code
    QString ksmc;                  // and name
    std::optional<qint16> yhzdj;   // group level; none for a user without memberships
    QString operate;               // "unlock" asks the sign-in window to unlock
    QString nicaddress;            // the workstation's network-card address
    QString ipaddress;
    QString hostname;
};

// The host's record of the running system and the signed-in user, for the
// whole run of the program. The sign-in window replaces it with the record it
// is opened with.
extern str_login login;

} // namespace zivuz
