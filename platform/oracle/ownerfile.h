#pragma once

#include "platform/oracle/errors.h"

#include <QString>

namespace oracle {

// Creates path empty, readable and writable by its owner only, unless it
// exists already (an error when exclusive). Server files hold patients and
// password digests; SQLite gives a database's -wal and -shm files the
// database's own mode.
bool createOwnerOnlyFile(const QString &path, bool exclusive, Error &error);

} // namespace oracle
