/*
 * Takes the library folder from Qt's own installation paths and the temporary folder from QDir.
 */
#include "platform/runtime/services/systemfolders.h"

#include <QDir>
#include <QLibraryInfo>

namespace rt {

QString HostSystemFolders::systemFolder() const
{
    return QLibraryInfo::path(QLibraryInfo::LibrariesPath);
}

QString HostSystemFolders::tempFolder() const
{
    return QDir::tempPath();
}

} // namespace rt
