/*
 * Makes the file through open(2) with mode 0600, so no moment passes in which others could read
 * it.
 */
#include "platform/oracle/ownerfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace oracle {

bool createOwnerOnlyFile(const QString &path, bool exclusive, Error &error)
{
    // Without O_TRUNC an existing file keeps its content and mode when exclusive is false.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (exclusive ? O_EXCL : 0), 0600);
    if (fd < 0) {
        error = oraError(600, errno == EEXIST ? QStringLiteral("%1 already exists").arg(path)
                                               : QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace oracle
