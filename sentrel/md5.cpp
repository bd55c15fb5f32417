#include "sentrel/md5.h"

#include <QCryptographicHash>

namespace libsentrel {

QByteArray md5_hex(const QByteArray &text)
{
    const qsizetype end = text.indexOf('\0');
    const QByteArray bytes = end < 0 ? text : text.left(end);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace libsentrel
