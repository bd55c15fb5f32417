#pragma once

#include <QString>

namespace rt {

// Folders the platform names for the system: where the operating system keeps
// its shared libraries, and the folder for temporary files.
class SystemFolders
{
public:
    virtual ~SystemFolders() = default;
    virtual QString systemFolder() const = 0;
    virtual QString tempFolder() const = 0;
};

class HostSystemFolders final : public SystemFolders
{
public:
    QString systemFolder() const override;
    QString tempFolder() const override;
};

} // namespace rt
