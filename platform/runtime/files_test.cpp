/*
 * Tests of the file functions against real files in a temporary folder that each test gets for
 * itself. Contents are prepared and checked with QFile directly, so the functions under test are
 * measured against raw bytes. Handles are mostly held by guards, and after every test the shared
 * table must be empty, because a handle left open would carry its lock into later tests.
 */
#include "platform/runtime/files.h"

#include "platform/base/gbk.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace rt;

namespace {

class Files : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // The QFile closes on return, so the content is on disk before the test opens it. It never
    // enters the table and thus holds no lock.
    QString makeFile(const QString &name, const QByteArray &content) const
    {
        QFile f(path(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path(name);
    }

    // Answers the raw bytes, undecoded and with their line ends; a file that cannot be opened
    // looks like an empty one.
    static QByteArray contentOf(const QString &file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs after the test body has ended, when its local guards have already closed their handles.
    void TearDown() override { EXPECT_EQ(fileTable().openCount(), 0) << "a test left a file open"; }

    QTemporaryDir m_dir;
};

// Reads a whole file in stream mode the way the system's scripts do.
QList<int> streamReads(const QString &file, QByteArray *all = nullptr)
{
    // The Write lock lets others read the file meanwhile but keeps writers out.
    FileGuard guard(fileOpen(file, FileMode::Stream, FileAccess::Read, FileLock::Write));
    QList<int> answers;
    for (;;) {
        QByteArray piece;
        const int n = fileRead(guard.handle(), piece);
        answers << n;
        // Stops at kFileEnd and at -1 alike, so a failed open ends the loop too. The last answer
        // is recorded before the stop and is part of what the test compares.
        if (n <= 0)
            break;
        if (all)
            *all += piece;
    }
    return answers;
}

} // namespace

TEST_F(Files, StreamReadsComeInPiecesOfAtMost32765Bytes)
{
    // The sizes sit on both sides of the limit: 32,766 bytes leave a second piece of 1, and 40,000
    // leave 7,235.
    const struct { int size; QList<int> answers; } cases[] = {
        {0, {kFileEnd}},
        {1, {1, kFileEnd}},
        {32765, {32765, kFileEnd}},
        {32766, {32765, 1, kFileEnd}},
        {40000, {32765, 7235, kFileEnd}},
    };
    for (const auto &c : cases) {
        QByteArray content(c.size, '\0');
        // Steps of 7 run through all 256 byte values before repeating, including zero, line ends
        // and GBK lead bytes, so any treatment of the blob as text would show.
        for (int i = 0; i < c.size; ++i)
            content[i] = static_cast<char>(i * 7);
        const QString file = makeFile(QStringLiteral("f%1.bin").arg(c.size), content);
        QByteArray read;
        EXPECT_EQ(streamReads(file, &read), c.answers) << c.size;
        EXPECT_EQ(read, content) << c.size;
    }
}

TEST_F(Files, StreamTextReadsNeverCutACharacter)
{
    // 32,764 ASCII bytes then a two-byte character: the first read stops before it.
    const QByteArray gbk = gbk::encode(u"急诊");
    // The first byte of 急 falls on position 32,765, the last one a piece may hold, with its second
    // byte just outside.
    const QString file = makeFile(QStringLiteral("log.txt"), QByteArray(32764, 'a') + gbk);
    FileGuard guard(fileOpen(file, FileMode::Stream));
    QString text;
    EXPECT_EQ(fileRead(guard.handle(), text), 32764);
    EXPECT_EQ(text, QString(32764, u'a'));
    // The character held back arrives whole with the next one: two characters, 4 bytes.
    EXPECT_EQ(fileRead(guard.handle(), text), 4);
    EXPECT_EQ(text, QStringLiteral("急诊"));
    EXPECT_EQ(fileRead(guard.handle(), text), kFileEnd);
}

TEST_F(Files, LineModeReadsOneLineWithoutItsEnd)
{
    // Mixes the cases: a CR LF end, an empty line, a bare LF, and a last line with no end at all.
    const QString file = makeFile(QStringLiteral("lines.txt"),
                                  "first\r\n\r\n" + gbk::encode(u"第三行") + "\nlast");
    FileGuard guard(fileOpen(file));
    QString line;
    // The numbers are GBK bytes, not characters, hence 6 for three characters.
    const QList<QPair<int, QString>> expected = {
        {5, QStringLiteral("first")}, {0, QString()}, {6, QStringLiteral("第三行")}, {4, QStringLiteral("last")}};
    for (const auto &[answer, text] : expected) {
        EXPECT_EQ(fileRead(guard.handle(), line), answer);
        EXPECT_EQ(line, text);
    }
    EXPECT_EQ(fileRead(guard.handle(), line), kFileEnd);
}

TEST_F(Files, WritesAppendOrReplaceInTheSystemsCodePage)
{
    const QString file = makeFile(QStringLiteral("out.txt"), "old\r\n");
    {
        // The inner scope closes the handle. Its ReadWrite lock would otherwise make the second
        // open of the same file fail.
        FileGuard guard(fileOpen(file, FileMode::Line, FileAccess::Write, FileLock::ReadWrite, WriteMode::Append));
        EXPECT_EQ(fileWrite(guard.handle(), QStringLiteral("急诊")), 4);
    }
    EXPECT_EQ(contentOf(file), "old\r\n" + gbk::encode(u"急诊") + "\r\n");
    {
        FileGuard guard(fileOpen(file, FileMode::Stream, FileAccess::Write, FileLock::ReadWrite, WriteMode::Replace));
        EXPECT_EQ(fileWrite(guard.handle(), QByteArray(40000, 'x')), kFilePiece);
    }
    // Exactly one piece long: the old content is gone and the 7,235 bytes over the limit were not
    // written.
    EXPECT_EQ(fileLength(file), kFilePiece);
    const QString created = path(QStringLiteral("new.bin"));
    {
        FileGuard guard(fileOpen(created, FileMode::Stream, FileAccess::Write));
        EXPECT_GT(guard.handle(), 0);
    }
    EXPECT_TRUE(fileExists(created));
    EXPECT_EQ(fileLength(created), 0);
}

TEST_F(Files, RefusedOperationsAnswerMinusOne)
{
    const QString file = makeFile(QStringLiteral("a.txt"), "abc");
    EXPECT_EQ(fileOpen(path(QStringLiteral("missing.txt"))), -1);
    EXPECT_EQ(fileOpen(QString()), -1);
    EXPECT_EQ(fileOpen(m_dir.path()), -1);
    // Writing creates a missing file but not the folders leading to it.
    EXPECT_EQ(fileOpen(path(QStringLiteral("no/such/folder.txt")), FileMode::Line, FileAccess::Write), -1);

    FileGuard reader(fileOpen(file, FileMode::Line));
    QString text;
    QByteArray bytes;
    EXPECT_EQ(fileWrite(reader.handle(), QStringLiteral("x")), -1); // opened to read
    EXPECT_EQ(fileRead(reader.handle(), bytes), -1);                // blob read in line mode
    EXPECT_EQ(fileRead(9999, text), -1);
    EXPECT_EQ(fileClose(9999), -1);
}

TEST_F(Files, LocksKeepOtherHandlesOut)
{
    const QString file = makeFile(QStringLiteral("locked.bin"), "abc");
    // Each row gives the lock and access of the open handle, then the access and lock of the
    // newcomer, and whether it gets in.
    const struct { FileLock held; FileAccess heldAccess; FileAccess other; FileLock otherLock; bool opens; } cases[] = {
        {FileLock::ReadWrite, FileAccess::Read, FileAccess::Read, FileLock::Shared, false},
        {FileLock::Write, FileAccess::Read, FileAccess::Read, FileLock::Shared, true},
        {FileLock::Write, FileAccess::Read, FileAccess::Write, FileLock::Shared, false},
        {FileLock::Read, FileAccess::Write, FileAccess::Read, FileLock::Shared, false},
        {FileLock::Shared, FileAccess::Read, FileAccess::Read, FileLock::Shared, true},
        // The newcomer's own lock may not forbid what the open handle does.
        {FileLock::Shared, FileAccess::Read, FileAccess::Read, FileLock::Read, false},
    };
    for (const auto &c : cases) {
        // Both guards end with each round, so no lock reaches the next row.
        FileGuard first(fileOpen(file, FileMode::Stream, c.heldAccess, c.held));
        ASSERT_GT(first.handle(), 0);
        // When refused, this guard holds -1 and closes nothing.
        FileGuard second(fileOpen(file, FileMode::Stream, c.other, c.otherLock));
        EXPECT_EQ(second.handle() > 0, c.opens) << static_cast<int>(c.held) << "/" << static_cast<int>(c.otherLock);
    }
    // Once closed, the lock is gone.
    const int h = fileOpen(file, FileMode::Stream, FileAccess::Read, FileLock::ReadWrite);
    EXPECT_EQ(fileClose(h), 1);
    // Asks for the default ReadWrite lock, which would be refused if the handle before it still
    // counted.
    FileGuard again(fileOpen(file, FileMode::Stream));
    EXPECT_GT(again.handle(), 0);
}

TEST_F(Files, LengthExistsDeleteAndFolders)
{
    const QString file = makeFile(QStringLiteral("sized.bin"), QByteArray(1234, 'z'));
    EXPECT_EQ(fileLength(file), 1234);
    EXPECT_EQ(fileLength(path(QStringLiteral("missing"))), -1);
    EXPECT_FALSE(fileExists(m_dir.path())); // a folder is not a file
    EXPECT_TRUE(fileDelete(file));
    EXPECT_FALSE(fileExists(file));
    EXPECT_FALSE(fileDelete(file)); // harmless a second time

    // The current directory is shared by the whole process, so it is remembered here and restored
    // at the end for the tests that follow.
    const QString before = getCurrentDirectory();
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("sub"))));
    EXPECT_EQ(changeDirectory(path(QStringLiteral("sub"))), 1);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which gives one folder two spellings.
    EXPECT_EQ(QDir(getCurrentDirectory()).canonicalPath(), QDir(path(QStringLiteral("sub"))).canonicalPath());
    EXPECT_EQ(changeDirectory(path(QStringLiteral("nowhere"))), -1);
    EXPECT_EQ(changeDirectory(before), 1);
}

TEST_F(Files, BackslashPathsWork)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("pic/ico"))));
    const QString file = makeFile(QStringLiteral("pic/ico/ok.ico"), "icon");
    // Only the tail uses backslashes. Existence, length and opening are each tried, since each
    // converts the path on its own.
    QString windowsStyle = m_dir.path() + QStringLiteral("\\pic\\ico\\ok.ico");
    EXPECT_TRUE(fileExists(windowsStyle));
    EXPECT_EQ(fileLength(windowsStyle), 4);
    FileGuard guard(fileOpen(windowsStyle, FileMode::Stream));
    EXPECT_GT(guard.handle(), 0);
}
