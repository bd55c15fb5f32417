/*
 * Encodes the text before hashing, because a digest depends on bytes, not on characters.
 */
#include "platform/host/objects/n_md5.h"

#include "platform/base/gbk.h"

#include <QCryptographicHash>

namespace host {

QString n_md5::of_compute(const QString &text) const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(gbk::encode(text), QCryptographicHash::Md5).toHex());
}

} // namespace host
