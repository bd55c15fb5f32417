#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>

namespace rt {

// The runtime's file functions. Files hold the system's code page (GBK): texts
// are encoded on writing and decoded on reading; blobs pass unchanged.
enum class FileMode { Line, Stream };
enum class FileAccess { Read, Write };
// What other handles may not do while this one is open (LockReadWrite! is the
// runtime's default). Enforced among the handles of this process.
enum class FileLock { ReadWrite, Read, Write, Shared };
enum class WriteMode { Append, Replace };

// At most this many bytes move in one stream read or write.
constexpr int kFilePiece = 32765;
// FileRead's answer when nothing is left to read.
constexpr int kFileEnd = -100;

// The system writes paths with backslashes; here they become slashes.
QString nativePath(const QString &path);

// The table of open files, owned by the runtime: a handle (1, 2, …) stands for
// one open file until FileClose. Files still open when the table goes away are
// closed then.
class FileTable
{
public:
    FileTable();
    ~FileTable();
    FileTable(const FileTable &) = delete;
    FileTable &operator=(const FileTable &) = delete;

    // A handle, or -1: a file to read that does not exist, a lock of another
    // handle in the way, a file that cannot be opened. Writing creates the file.
    int open(const QString &name, FileMode mode, FileAccess access, FileLock lock, WriteMode writeMode);
    // Line mode: the next line without its end (LF or CR LF), answering its
    // length in bytes (0 for an empty line). Stream mode: at most kFilePiece
    // bytes, never ending inside a two-byte character, answering the bytes
    // taken. kFileEnd at the end, -1 on error.
    int read(int handle, QString &text);
    // Stream mode only: at most kFilePiece bytes.
    int read(int handle, QByteArray &bytes);
    // Line mode: the text and CR LF. Stream mode: at most kFilePiece bytes of
    // it (whole characters). Answers the bytes of text written, -1 on error.
    int write(int handle, const QString &text);
    // Stream mode only: at most kFilePiece bytes.
    int write(int handle, const QByteArray &bytes);
    // 1, or -1 for a handle that is not open.
    int close(int handle);
    int openCount() const { return static_cast<int>(m_files.size()); }

private:
    struct OpenFile;
    OpenFile *find(int handle) const;
    bool lockedOut(const QString &path, FileAccess access, FileLock lock) const;
    int writeBytes(OpenFile &file, const QByteArray &bytes);

    std::map<int, std::unique_ptr<OpenFile>> m_files;
    int m_next = 1;
};

FileTable &fileTable();

int fileOpen(const QString &name, FileMode mode = FileMode::Line, FileAccess access = FileAccess::Read,
             FileLock lock = FileLock::ReadWrite, WriteMode writeMode = WriteMode::Append);
int fileRead(int handle, QString &text);
int fileRead(int handle, QByteArray &bytes);
int fileWrite(int handle, const QString &text);
int fileWrite(int handle, const QByteArray &bytes);
int fileClose(int handle);
// Length in bytes; -1 when there is no such file.
qint64 fileLength(const QString &name);
bool fileExists(const QString &name);
bool fileDelete(const QString &name);
// 1, or -1 when the folder cannot be made current.
int changeDirectory(const QString &folder);
QString getCurrentDirectory();

// Closes its handle when it goes out of scope, whichever way the scope ends.
class FileGuard
{
public:
    explicit FileGuard(int handle) : m_handle(handle) {}
    ~FileGuard();
    FileGuard(const FileGuard &) = delete;
    FileGuard &operator=(const FileGuard &) = delete;
    int handle() const { return m_handle; }

private:
    int m_handle;
};

} // namespace rt
