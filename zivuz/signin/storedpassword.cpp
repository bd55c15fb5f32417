#include "zivuz/signin/storedpassword.h"

#include "platform/runtime/text.h"

#include <sodium.h>

namespace zivuz {

namespace {

const QLatin1String kDigestMark("$argon2id$");

bool sodiumReady()
{
    // sodium_init is safe to call again; a negative answer means unusable.
    return sodium_init() >= 0;
}

} // namespace

QString passwordForm(const QString &entry, PasswordCase letterCase)
{
    const QString trimmed = rt::text::trim(entry);
    return letterCase == PasswordCase::Ignored ? trimmed.toUpper() : trimmed;
}

QString passwordDigest(const QString &entry, PasswordCase letterCase)
{
    if (!sodiumReady())
        return {};
    const QByteArray text = passwordForm(entry, letterCase).toUtf8();
    char digest[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(digest, text.constData(), quint64(text.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return {};
    return QString::fromLatin1(digest);
}

bool isPasswordDigest(const QString &stored)
{
    return stored.startsWith(kDigestMark);
}

bool passwordMatches(const QString &stored, const QString &entry, PasswordCase letterCase)
{
    if (stored.isEmpty())
        return false;
    const QString form = letterCase == PasswordCase::Ignored ? entry.toUpper() : entry;
    if (!isPasswordDigest(stored)) {
        const Qt::CaseSensitivity cs = letterCase == PasswordCase::Ignored ? Qt::CaseInsensitive : Qt::CaseSensitive;
        return stored.compare(form, cs) == 0;
    }
    if (!sodiumReady())
        return false;
    const QByteArray digest = stored.toLatin1();
    const QByteArray text = form.toUtf8();
    return crypto_pwhash_str_verify(digest.constData(), text.constData(), quint64(text.size())) == 0;
}

} // namespace zivuz
