#pragma once

#include "platform/oracle/errors.h"

#include <QString>

#include <sys/types.h>

namespace oracle {

// Creates path empty, readable and writable by its owner only, unless it
// exists already (an error when exclusive). Server files hold patients and
// password digests; SQLite gives a database's -wal and -shm files the
// database's own mode.
bool createOwnerOnlyFile(const QString &path, bool exclusive, Error &error);

// Which file a path named when it was opened. A server file deleted or
// replaced meanwhile still takes writes through the handle open on it, and
// they reach a file nobody will read: a write is kept only while its path
// still names the file opened.
class FileIdentity {
public:
    // The file path names now; ORA-01116 when there is none.
    bool take(const QString &path, Error &error);
    // ORA-01116 unless path still names the file taken.
    bool stillNamedBy(const QString &path, Error &error) const;

private:
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace oracle
