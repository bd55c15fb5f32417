/*
 * Creates server files with owner-only mode, and tells by device and inode whether a path still
 * names the file seen earlier.
 */
#include "platform/oracle/serverfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace oracle {

bool createOwnerOnlyFile(const QString &path, bool exclusive, Error &error)
{
    // The mode is given at creation, so at no moment is a new file open to others; an existing one
    // keeps its mode and content, as O_TRUNC is absent.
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

bool FileIdentity::take(const QString &path, Error &error)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        error = oraError(1116, path);
        return false;
    }
    m_device = st.st_dev;
    m_inode = st.st_ino;
    return true;
}

// A file put in place of another under the same name has a different inode, which comparing paths
// would not show.
bool FileIdentity::stillNamedBy(const QString &path, Error &error) const
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && st.st_dev == m_device && st.st_ino == m_inode)
        return true;
    error = oraError(1116, path);
    return false;
}

} // namespace oracle
