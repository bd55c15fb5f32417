/*
 * Turns a Datum into text by testing its alternatives one after another; NULL, the one left over,
 * falls through to an empty string.
 */
#include "platform/base/backend.h"

namespace backend {

QString datumText(const Datum &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3.
    if (const auto *d = std::get_if<double>(&v))
        return QString::number(*d, 'g', 15);
    if (const auto *t = std::get_if<QString>(&v))
        return *t;
    if (const auto *dt = std::get_if<QDateTime>(&v))
        return dt->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (const auto *b = std::get_if<QByteArray>(&v))
        return QString::fromLatin1(b->toHex());
    return {};
}

} // namespace backend
