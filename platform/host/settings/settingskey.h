#pragma once

#include <QString>

namespace host {

// The installation's key text for the settings cipher (gs_key): kept in a file
// of its own, private to its owner, made with a random key on first run. It
// never appears in source, in the registry or in a log.
namespace settingskey {

// The key text of the file; when the file does not exist yet, a new random
// key is written to it first (and its folder made). False, with the reason,
// when the file cannot be read or made, is readable or writable by others, or
// holds no key.
bool load(const QString &path, QString &key, QString &message);

} // namespace settingskey
} // namespace host
