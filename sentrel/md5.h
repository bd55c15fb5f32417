#pragma once

#include <QByteArray>

namespace libsentrel {

// The MD5 digest (RFC 1321) of text up to its first zero byte, as 32 lowercase
// hex digits: the form the hospital's staff-account table stores passwords in.
QByteArray md5_hex(const QByteArray &text);

} // namespace libsentrel
