#pragma once

#include <QString>

namespace zivuz {

// The one stored form of a password, for every writer and reader of a user's
// password (yhb.yhmm) and of the administrator lock's password: libsodium's
// Argon2id string with the interactive limits, of the UTF-8 text. The string
// carries its own salt and limits, and its "$argon2id$" prefix is the mark
// that tells it from a password stored as plain text, which older rows hold
// and which is still accepted.
//
// A user password is kept trimmed of blanks and in capitals, so that the
// sign-in compares it without regard to letter case; the lock password is kept
// trimmed with its letter case.
enum class PasswordCase { Ignored, Kept };

// The text a password is digested and compared in: blanks trimmed at both
// ends, letters in capitals when the case is ignored.
QString passwordForm(const QString &entry, PasswordCase letterCase);

// The digest of passwordForm(entry), with a fresh salt; empty when libsodium
// cannot make one (it could not start or ran out of memory), which a writer
// must treat as a failure, never store.
QString passwordDigest(const QString &entry, PasswordCase letterCase);

// True when the stored value is in the digest form.
bool isPasswordDigest(const QString &stored);

// Whether an entry, trimmed as its reader's rule says, matches a stored value:
// a digest when the entry (in capitals when the case is ignored) digests to it
// with its salt; any other value as plain text, without regard to letter case
// when the case is ignored and exactly when it is kept. A null or empty stored
// value matches nothing; a reader that stands in "NULL" for a missing password
// does so before asking.
bool passwordMatches(const QString &stored, const QString &entry, PasswordCase letterCase);

} // namespace zivuz
