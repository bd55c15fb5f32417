#pragma once

#include <QString>

#include <optional>

namespace host {

// The cipher of the stored connection settings: an authenticated secret box
// (XSalsa20-Poly1305) under a key derived from the installation's key text
// (gs_key), with a fresh nonce for every value. The enciphered form is
// printable ("E1:" and base64url), so it can stand as a registry string; a
// value that was changed, cut short or written under another key does not
// decipher at all rather than decipher wrongly.
namespace settingscipher {

// A null text when the key text is empty.
QString encipher(const QString &text, const QString &key);
// Nothing when the key text is empty or the value is not one that encipher()
// gave under this key.
std::optional<QString> decipher(const QString &enciphered, const QString &key);

} // namespace settingscipher
} // namespace host
