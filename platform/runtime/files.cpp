/*
 * Opens, reads, writes and closes files through a table that maps whole-number handles to open
 * files. The free functions pass each call to one shared table, which finds the handle, checks
 * that it was opened for that kind of use, and then moves the bytes, converting text to or from
 * GBK. Locks are compared among the entries of this table when a file is opened, and closing a
 * handle drops its entry and with it the lock.
 */
#include "platform/runtime/files.h"

#include "platform/base/gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace rt {

QString nativePath(const QString &path)
{
    QString p = path;
    return p.replace(u'\\', u'/');
}

// One entry of the table. Destroying it closes the QFile, so removing the entry is all that
// closing takes.
struct FileTable::OpenFile
{
    QFile file;
    QString path; // absolute: what locks are compared on
    FileMode mode;
    FileAccess access;
    FileLock lock;
};

namespace {

// Tells whether a lock denies an access to others: Write turns away writers but lets readers in.
bool forbids(FileLock lock, FileAccess access)
{
    switch (lock) {
    case FileLock::ReadWrite: return true;
    case FileLock::Read: return access == FileAccess::Read;
    case FileLock::Write: return access == FileAccess::Write;
    case FileLock::Shared: return false;
    }
    // Reached only by a value outside the enumeration, which is treated as the strictest lock.
    return true;
}

// The length of the longest prefix of at most `limit` bytes that ends on a
// character boundary: a GBK lead byte (0x81-0xFE) takes the byte after it.
qsizetype wholeCharacters(const QByteArray &bytes, qsizetype limit)
{
    // With 32,764 ASCII bytes before a two-byte character and a limit of 32,765, the loop stops at
    // 32,764.
    qsizetype i = 0;
    while (i < bytes.size() && i < limit) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const qsizetype width = (b >= 0x81 && b <= 0xFE) ? 2 : 1;
        if (i + width > limit)
            break;
        i += width;
    }
    // A lead byte that ends the data steps one past the end, so the result is held to the size: a
    // single byte 0x81 gives 1, not 2.
    return std::min(i, bytes.size());
}

} // namespace

// Defined here because the map's unique_ptr needs the complete OpenFile to destroy its entries.
FileTable::FileTable() = default;
FileTable::~FileTable() = default;

FileTable::OpenFile *FileTable::find(int handle) const
{
    const auto it = m_files.find(handle);
    return it == m_files.end() ? nullptr : it->second.get();
}

// Paths are compared as text, so the caller must pass the absolute form that open() stores.
bool FileTable::lockedOut(const QString &path, FileAccess access, FileLock lock) const
{
    for (const auto &[handle, open] : m_files) {
        if (open->path != path)
            continue;
        // Either side's lock may forbid what the other does.
        if (forbids(open->lock, access) || forbids(lock, open->access))
            return true;
    }
    return false;
}

int FileTable::open(const QString &name, FileMode mode, FileAccess access, FileLock lock, WriteMode writeMode)
{
    // Made absolute at once, so a later change of the current directory does not alter what the
    // lock stands for.
    const QString path = QFileInfo(nativePath(name)).absoluteFilePath();
    // The lock test must come before the file is opened, since opening with Replace already
    // empties it.
    if (name.trimmed().isEmpty() || lockedOut(path, access, lock))
        return -1;
    auto file = std::make_unique<OpenFile>();
    file->file.setFileName(path);
    file->path = path;
    file->mode = mode;
    file->access = access;
    file->lock = lock;
    QIODevice::OpenMode how = QIODevice::ReadOnly;
    if (access == FileAccess::Write)
        how = QIODevice::WriteOnly | (writeMode == WriteMode::Append ? QIODevice::Append : QIODevice::Truncate);
    if (QFileInfo(path).isDir() || !file->file.open(how))
        return -1;
    // A number is taken only after success and is not given out again after a close, so an old
    // handle cannot reach a newer file.
    const int handle = m_next++;
    m_files.emplace(handle, std::move(file));
    return handle;
}

int FileTable::read(int handle, QString &text)
{
    OpenFile *f = find(handle);
    if (!f || f->access != FileAccess::Read)
        return -1;
    // Testing for the end first keeps an empty line, which answers 0, apart from the end of the
    // file.
    if (f->file.atEnd())
        return kFileEnd;
    if (f->mode == FileMode::Line) {
        QByteArray line = f->file.readLine();
        if (line.endsWith('\n'))
            line.chop(1);
        // The line feed has to go first, or the carriage return before it would not be last.
        if (line.endsWith('\r'))
            line.chop(1);
        text = gbk::decode(line);
        // Counts bytes before decoding: three Chinese characters of two bytes each answer 6.
        return static_cast<int>(line.size());
    }
    // Peeking leaves the position alone, so a character cut off by the limit stays in the file for
    // the next read.
    const QByteArray chunk = f->file.peek(kFilePiece);
    const qsizetype take = wholeCharacters(chunk, kFilePiece);
    // A lone lead byte at the very end of the file still has to be consumed.
    const qsizetype n = take > 0 ? take : chunk.size();
    const QByteArray bytes = f->file.read(n);
    text = gbk::decode(bytes);
    return static_cast<int>(bytes.size());
}

int FileTable::read(int handle, QByteArray &bytes)
{
    OpenFile *f = find(handle);
    if (!f || f->access != FileAccess::Read || f->mode != FileMode::Stream)
        return -1;
    if (f->file.atEnd())
        return kFileEnd;
    bytes = f->file.read(kFilePiece);
    return static_cast<int>(bytes.size());
}

// Flushes after each write so the bytes leave QFile's buffer before the call answers; a short
// write or failed flush gives -1.
int FileTable::writeBytes(OpenFile &file, const QByteArray &bytes)
{
    const qint64 written = file.file.write(bytes);
    if (written != bytes.size() || !file.file.flush())
        return -1;
    return static_cast<int>(written);
}

int FileTable::write(int handle, const QString &text)
{
    OpenFile *f = find(handle);
    if (!f || f->access != FileAccess::Write)
        return -1;
    const QByteArray bytes = gbk::encode(text);
    // A line is written whole, without the kFilePiece limit, and its CR LF is left out of the
    // answer.
    if (f->mode == FileMode::Line) {
        if (writeBytes(*f, bytes + "\r\n") < 0)
            return -1;
        return static_cast<int>(bytes.size());
    }
    // Text beyond the limit is not written; the caller sees from the answer how far it got.
    return writeBytes(*f, bytes.left(wholeCharacters(bytes, kFilePiece)));
}

int FileTable::write(int handle, const QByteArray &bytes)
{
    OpenFile *f = find(handle);
    if (!f || f->access != FileAccess::Write || f->mode != FileMode::Stream)
        return -1;
    return writeBytes(*f, bytes.left(kFilePiece));
}

int FileTable::close(int handle)
{
    return m_files.erase(handle) > 0 ? 1 : -1;
}

FileTable &fileTable()
{
    static FileTable table;
    return table;
}

int fileOpen(const QString &name, FileMode mode, FileAccess access, FileLock lock, WriteMode writeMode)
{
    return fileTable().open(name, mode, access, lock, writeMode);
}

int fileRead(int handle, QString &text) { return fileTable().read(handle, text); }
int fileRead(int handle, QByteArray &bytes) { return fileTable().read(handle, bytes); }
int fileWrite(int handle, const QString &text) { return fileTable().write(handle, text); }
int fileWrite(int handle, const QByteArray &bytes) { return fileTable().write(handle, bytes); }
int fileClose(int handle) { return fileTable().close(handle); }

qint64 fileLength(const QString &name)
{
    const QFileInfo info(nativePath(name));
    // An empty file answers 0, so -1 stays free for a missing file or a folder.
    return info.isFile() ? info.size() : -1;
}

bool fileExists(const QString &name)
{
    return QFileInfo(nativePath(name)).isFile();
}

bool fileDelete(const QString &name)
{
    const QString path = nativePath(name);
    return QFileInfo(path).isFile() && QFile::remove(path);
}

int changeDirectory(const QString &folder)
{
    // The current directory belongs to the whole process, so this changes how later relative names
    // are resolved.
    return !folder.isEmpty() && QDir::setCurrent(nativePath(folder)) ? 1 : -1;
}

QString getCurrentDirectory()
{
    return QDir::currentPath();
}

FileGuard::~FileGuard()
{
    // Handles start at 1 and a failed open gives -1, so a guard around a failed open has nothing
    // to close. If the handle was already closed, fileClose just answers -1.
    if (m_handle > 0)
        fileClose(m_handle);
}

} // namespace rt
