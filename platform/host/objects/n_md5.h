#pragma once

#include <QString>

namespace host {

// The MD5 digest of a text, as the system's texts are stored: over its GBK
// bytes, written as 32 lower-case hexadecimal digits.
class n_md5
{
public:
    QString of_compute(const QString &text) const;
};

} // namespace host
