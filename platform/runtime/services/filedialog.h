#pragma once

#include <QString>

namespace rt {

// GetFileOpenName / GetFileSaveName.
struct FileDialogRequest
{
    QString title;
    QString path;          // proposed full path (save) or empty
    QString fileName;      // proposed file name
    QString extension;     // default extension, without the dot ("exe")
    QString filter;        // the runtime's form: "Exe files (*.exe),*.exe,All (*.*),*.*"
    QString initialFolder;
};

struct FileDialogAnswer
{
    int result = 0;   // 1 confirmed, 0 cancelled, -1 error
    QString path;     // full path of the chosen file
    QString fileName; // its name without folder
};

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogAnswer openFile(const FileDialogRequest &request) = 0;
    virtual FileDialogAnswer saveFile(const FileDialogRequest &request) = 0;
};

// "Exe files (*.exe),*.exe" → "Exe files (*.exe)" as Qt writes name filters,
// several pairs joined by ";;". A description without its pattern gets it added.
// Empty when the filter is malformed (an odd number of parts).
QString qtNameFilters(const QString &runtimeFilter);

// A chosen save path without a suffix gets the default extension.
QString withDefaultExtension(const QString &path, const QString &extension);

class QtFileDialog final : public FileDialogService
{
public:
    FileDialogAnswer openFile(const FileDialogRequest &request) override;
    FileDialogAnswer saveFile(const FileDialogRequest &request) override;
};

} // namespace rt
