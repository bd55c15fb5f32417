#pragma once

#include "sentrel/cipher.h"

#include <QString>

// The library's settings file: the security server, the security account's
// password and the cipher's two key texts. Secrets live only there, never in
// the library, and the file must be private to its owner.
//
//   # comment
//   security_server = security
//   security_account_password = ...
//   cipher_key1 = ...
//   cipher_key2 = ...
namespace libsentrel {

struct Settings
{
    QString server = QStringLiteral("security");   // name in the server directory, or a path
    QString accountPassword;
    CipherKeys keys;
};

// SENTREL_SETTINGS when set, else sentrel.conf beside the loaded library.
QString settingsPath();

// False with a message (the system's own text) when the file is missing or
// unreadable, is a link or no regular file, belongs to another user, can be
// read or written by anyone but its owner, has a line that is not
// "name = value", names an unknown setting or one given before, lacks a
// required one, or holds a cipher key shorter than 10 characters.
bool loadSettings(const QString &path, Settings &settings, QString &message);

} // namespace libsentrel
