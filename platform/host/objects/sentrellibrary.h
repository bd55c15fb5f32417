#pragma once

#include <QString>

namespace host::sentrellibrary {

using Entry = unsigned char (*)(char *, char *, char *, char *, char *);

// The exported function of the library at that path (made absolute, so that
// no search path can put another library in its place), loaded once for the
// process; null with the loader's reason when it cannot be had.
Entry entry(const QString &path, QString &reason);

} // namespace host::sentrellibrary
