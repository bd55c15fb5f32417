#pragma once

#include "platform/base/backend.h"

#include <QString>

namespace demo {

// The salted one-way digest form of a stored password: libsodium's Argon2id
// string ("$argon2id$v=19$…", salt and limits included, at most 127 bytes) of
// the UTF-8 text, with the interactive limits. The "$argon2id$" prefix is the
// mark that tells a digest from a password stored as plain text.
// Empty when libsodium cannot be initialised or runs out of memory.
QString passwordDigest(const QString &password);

// A user password as the sign-in compares it: blanks trimmed at both ends and
// letters in capitals. The lock password keeps its letter case.
QString userPasswordForm(const QString &password);
QString lockPasswordForm(const QString &password);

// Writes the demo's users of system 1 (the administrator "0001" and the
// clinician "0002", whose groups and rights the seed holds) with the digest of
// userPassword, and the administrator lock's password (the parameters
// "安全认证" and "SECURITYPWD") with the digest of lockPassword. Neither
// password is stored or logged in any other form.
bool writeDemoAccounts(backend::Session &session, const QString &userPassword,
                       const QString &lockPassword, backend::Error &error);

} // namespace demo
