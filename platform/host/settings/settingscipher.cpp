/*
 * Turns a text into a printable sealed value and back. Both directions derive the same key from
 * the key text through deriveKey(). encipher() lays the bytes out as nonce, authentication tag and
 * ciphertext, then encodes them behind the mark; decipher() undoes these steps in reverse and
 * gives up at the first that fails. A change to the mark, the context or this layout makes values
 * already stored unreadable.
 */
#include "platform/host/settings/settingscipher.h"

#include <QByteArray>

#include <sodium.h>

#include <array>

namespace host::settingscipher {

namespace {

constexpr char kMark[] = "E1:";
// Keeps this key apart from any other use of the same key text.
constexpr char kContext[] = "edis stored connection settings";

using Key = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// Hashes the key text, of any length, to the size the box needs, with kContext as the hash's key.
// No random part enters, so the same key text opens values written in earlier runs.
bool deriveKey(const QString &keyText, Key &key)
{
    if (keyText.isEmpty() || sodium_init() < 0)
        return false;
    const QByteArray material = keyText.toUtf8();
    crypto_generichash(key.data(), key.size(),
                       reinterpret_cast<const unsigned char *>(material.constData()), size_t(material.size()),
                       reinterpret_cast<const unsigned char *>(kContext), sizeof kContext - 1);
    return true;
}

constexpr auto kEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

QString encipher(const QString &text, const QString &keyText)
{
    Key key;
    if (!deriveKey(keyText, key))
        return QString();
    const QByteArray plain = text.toUtf8();
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // Using a nonce twice under one key would break the secrecy of the box. Hence the same text
    // enciphers differently each time.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(plain.constData()), size_t(plain.size()),
                          nonce, key.data());
    sodium_memzero(key.data(), key.size());
    return QString::fromLatin1(kMark) + QString::fromLatin1(box.toBase64(kEncoding));
}

std::optional<QString> decipher(const QString &enciphered, const QString &keyText)
{
    if (!enciphered.startsWith(QLatin1String(kMark)))
        return std::nullopt;
    // Without the abort flag Qt would skip illegal characters instead of reporting them.
    const auto decoded = QByteArray::fromBase64Encoding(enciphered.mid(int(sizeof kMark) - 1).toLatin1(),
                                                        kEncoding | QByteArray::AbortOnBase64DecodingErrors);
    const qsizetype overhead = crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES;
    // The overhead is 24 + 16 = 40 bytes. An empty text gives exactly 40, so only a shorter box is
    // refused.
    if (!decoded || decoded.decoded.size() < overhead)
        return std::nullopt;
    Key key;
    if (!deriveKey(keyText, key))
        return std::nullopt;
    const QByteArray &box = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    QByteArray plain(box.size() - overhead, '\0');
    const int opened = crypto_secretbox_open_easy(
        reinterpret_cast<unsigned char *>(plain.data()), nonce + crypto_secretbox_NONCEBYTES,
        size_t(box.size() - crypto_secretbox_NONCEBYTES), nonce, key.data());
    sodium_memzero(key.data(), key.size());
    // The tag did not match: another key, or altered bytes.
    if (opened != 0)
        return std::nullopt;
    // An empty setting deciphers to an empty text, not to "no value".
    QString text = QString::fromUtf8(plain);
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace host::settingscipher
