/*
 * Small helpers for the host's windows: period boundaries from typed dates and times, text and
 * number conversion, the wait box, and facts about the machine and its files. The helpers keep no
 * state of their own and pass the work to the runtime, the settings cipher, the wait box or the
 * system. Input that cannot be used gives an empty text or an invalid date or time, so callers
 * must check the result.
 */
#include "platform/host/objects/n_tpn_publicfunction.h"

#include "platform/host/objects/pinyininitials.h"
#include "platform/host/settings/settingscipher.h"
#include "platform/host/windows/waitbox.h"
#include "platform/runtime/files.h"
#include "platform/runtime/services/services.h"
#include "platform/runtime/value.h"

#include <QFileInfo>
#include <QSysInfo>

#include <netdb.h>
#include <sys/socket.h>
#include <arpa/inet.h>

namespace host {

namespace {

// The kinds of boundary a caller may ask for; the public date and time functions refuse other
// values.
constexpr int kBegin = 1;
constexpr int kEnd = 2;

// A time field's time for a period's begin or end: hours and minutes stand for
// the whole minute, so an end takes its last second. Whole seconds only, as
// the server keeps them.
std::optional<QTime> fieldTime(const QString &text, int kind)
{
    const QString trimmed = text.trimmed();
    const std::optional<QTime> parsed = rt::Value::parseTime(trimmed);
    if (!parsed)
        return std::nullopt;
    // Two colons mean the seconds were typed. "8:30" gives 8:30:00 as a begin and 8:30:59 as an
    // end, while "8:30:15" stays 8:30:15 for both.
    const bool hasSeconds = trimmed.count(u':') >= 2;
    const int second = hasSeconds ? parsed->second() : (kind == kEnd ? 59 : 0);
    return QTime(parsed->hour(), parsed->minute(), second);
}

QDateTime naive(const QDate &date, const QTime &time)
{
    // UTC has no daylight-saving gaps, so every clock time typed exists and is kept unchanged. The
    // zone is a carrier here, not a statement about where the time applies.
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QString n_tpn_publicfunction::uf_getparameter(const QString &text, int k, const QString &separator) const
{
    if (k < 1)
        return QStringLiteral("");
    if (separator.isEmpty())
        return k == 1 ? text : QStringLiteral("");
    const QStringList parts = text.split(separator);
    // k counts from 1: with "a/b" and "/", 2 gives "b" and 3 gives an empty text.
    return k <= parts.size() ? parts[k - 1] : QStringLiteral("");
}

QDateTime n_tpn_publicfunction::uf_stringtodatetime(const QString &date, int kind) const
{
    const QString trimmed = date.trimmed();
    // The first blank divides date from time; further blanks before the time are trimmed later.
    // Without a blank the time is passed on empty, which means the whole day.
    const qsizetype blank = trimmed.indexOf(u' ');
    if (blank < 0)
        return uf_stringtodatetime(trimmed, QString(), kind);
    return uf_stringtodatetime(trimmed.left(blank), trimmed.mid(blank + 1), kind);
}

QDateTime n_tpn_publicfunction::uf_stringtodatetime(const QString &date, const QString &time, int kind) const
{
    if (kind != kBegin && kind != kEnd)
        return QDateTime();
    const QString dateText = date.trimmed();
    // The date field holds a date alone; its time, if any, is the time field's.
    if (dateText.contains(u' '))
        return QDateTime();
    const std::optional<QDate> day = rt::Value::parseDate(dateText);
    if (!day)
        return QDateTime();
    // An empty time takes the day's first or last second, so a begin and an end on the same date
    // span the whole day.
    if (time.trimmed().isEmpty())
        return naive(*day, kind == kBegin ? QTime(0, 0, 0) : QTime(23, 59, 59));
    const std::optional<QTime> at = fieldTime(time, kind);
    // A time that was typed but cannot be read makes the whole result invalid; it does not fall
    // back to the day's boundary.
    return at ? naive(*day, *at) : QDateTime();
}

QTime n_tpn_publicfunction::uf_stringtotime(const QString &time, int kind) const
{
    if (kind != kBegin && kind != kEnd)
        return QTime();
    return fieldTime(time, kind).value_or(QTime());
}

int n_tpn_publicfunction::openbox(const QString &animationFile, const QString &text) const
{
    Q_UNUSED(animationFile);
    waitbox::open(text);
    return 1;
}

int n_tpn_publicfunction::delbox() const
{
    waitbox::close();
    return 1;
}

QString n_tpn_publicfunction::uf_encrypt(const QString &text, const QString &key, int mode) const
{
    if (mode == 1)
        return settingscipher::encipher(text, key);
    // A text that cannot be deciphered gives the same null text as an unknown mode, so the caller
    // cannot tell the two apart.
    if (mode == 2)
        return settingscipher::decipher(text, key).value_or(QString());
    return QString();
}

QString n_tpn_publicfunction::uf_string_replaceall(const QString &text, const QString &oldText,
                                                   const QString &newText) const
{
    if (oldText.isEmpty())
        return text;
    // replace changes the string it is called on, hence the copy.
    return QString(text).replace(oldText, newText);
}

QString n_tpn_publicfunction::uf_word_to_srm(const QString &text, const QString &mode) const
{
    if (mode.compare(QLatin1String("PY"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("");
    return pinyininitials::of(text);
}

QString n_tpn_publicfunction::uf_convertnumsys(qint64 number, int base) const
{
    // The bases QString::number can write; beyond 36 there are no letters left for digits.
    if (base < 2 || base > 36)
        return QStringLiteral("");
    // A negative number is written as its 32-bit two's complement: -1 in base 16 gives "FFFFFFFF",
    // not sixteen digits. Numbers from 0 up keep all 64 bits, so 255 gives "FF".
    const quint64 value = number < 0 ? quint64(quint32(qint32(number))) : quint64(number);
    return QString::number(value, base).toUpper();
}

QString n_tpn_publicfunction::uf_get_hostname() const
{
    return QSysInfo::machineHostName();
}

QString n_tpn_publicfunction::uf_getip(const QString &hostName) const
{
    addrinfo hints{};
    // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    // The empty name is tested first, so it never reaches the resolver. The list in found exists
    // only after a result of 0, and this return therefore has nothing to free.
    if (hostName.isEmpty() || getaddrinfo(hostName.toUtf8().constData(), nullptr, &hints, &found) != 0)
        return QStringLiteral("");
    char text[INET_ADDRSTRLEN] = {};
    // A host may have several addresses; the first in the resolver's list is taken.
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    // The address points into the list, so it must be turned into text before the list is freed.
    const bool written = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return written ? QString::fromLatin1(text) : QStringLiteral("");
}

int n_tpn_publicfunction::uf_file_isavailable(const QString &path) const
{
    const QFileInfo info(rt::nativePath(path));
    // A folder answers 0 even when it can be read.
    return info.isFile() && info.isReadable() ? 1 : 0;
}

QString n_tpn_publicfunction::uf_directory_getsystem() const
{
    return rt::services().systemFolders().systemFolder();
}

} // namespace host
