#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

namespace host {

// The host's public functions, as the system's scripts call them on a local
// inv_function: no creation or set-up is needed, and nothing is kept between
// calls.
class n_tpn_publicfunction
{
public:
    // The k-th part (counted from 1) of a text cut at each separator: "a^b^c",
    // 2, "^" gives "b". A part the text does not have, k below 1 and an empty
    // separator give the empty text (an empty separator with k 1: the text).
    QString uf_getparameter(const QString &text, int k, const QString &separator) const;

    // A period's begin (kind 1) or end (kind 2) from a date field, with or
    // without a time after a blank; with no time a begin is 00:00:00 and an
    // end 23:59:59 of that day. A time of hours and minutes is the first
    // second of that minute as a begin and its last second (:59) as an end;
    // a time with seconds stands as it is (a fraction is dropped). A date that
    // is no date, a time that is no time or another kind gives no value (an
    // invalid QDateTime). Dates as yyyy-mm-dd, yyyy/mm/dd, yyyy.mm.dd or
    // yyyymmdd; times as hh:mm or hh:mm:ss.
    QDateTime uf_stringtodatetime(const QString &date, int kind) const;
    // The same from a date field and a time field; an empty time field is a
    // date alone.
    QDateTime uf_stringtodatetime(const QString &date, const QString &time, int kind) const;
    // A time of day from a time field by the same rules: kind 1 a window's
    // start, kind 2 its end. No value (an invalid QTime) for an empty text.
    QTime uf_stringtotime(const QString &time, int kind) const;

    // Shows the wait box with the text (see waitbox.h); the animation file is
    // not played. Both answer 1.
    int openbox(const QString &animationFile, const QString &text) const;
    int delbox() const;

    // Mode 1 enciphers the text under the key text, mode 2 deciphers what mode
    // 1 gave (see settingscipher.h). A null text for an empty key, another
    // mode, or a text that does not decipher (changed, or another key's).
    QString uf_encrypt(const QString &text, const QString &key, int mode) const;

    // The text with every occurrence of old replaced by new, left to right;
    // an empty old changes nothing.
    QString uf_string_replaceall(const QString &text, const QString &oldText, const QString &newText) const;

    // The input code of a text in mode "PY": the initials of its pinyin
    // readings (see pinyininitials.h), "张医生" gives "ZYS". Empty for
    // another mode.
    QString uf_word_to_srm(const QString &text, const QString &mode) const;

    // The number written in a base from 2 to 36, digits above 9 as capital
    // letters; a negative number as its 32-bit two's complement, as the
    // Windows version resources hand it over. Empty for another base.
    QString uf_convertnumsys(qint64 number, int base) const;

    // This machine's host name, and the first IPv4 address that name
    // resolves to (empty when it does not resolve).
    QString uf_get_hostname() const;
    QString uf_getip(const QString &hostName) const;
    // 1 when the path (backslashes allowed) names a file this program can
    // read, else 0.
    int uf_file_isavailable(const QString &path) const;
    // The folder that stands for the Windows system directory here.
    QString uf_directory_getsystem() const;
};

} // namespace host
