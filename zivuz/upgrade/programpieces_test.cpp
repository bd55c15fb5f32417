#include "zivuz/upgrade/programpieces.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zivuz {
namespace {

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(PieceWriting, WritesWholePiecesAndALastShortOne)
{
    QTemporaryDir folder;
    struct Case
    {
        qsizetype length;
        QList<qint64> pieces; // what afterPiece hears
    };
    const Case cases[] = {
        {0, {}},          // an empty content leaves an empty file
        {1, {1}},
        {32765, {1}},     // exactly one piece
        {32766, {1, 2}},  // one byte more: a second piece of one byte
        {3 * 32765, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        QByteArray bytes(c.length, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char(i * 7);
        const QString path = folder.filePath(QStringLiteral("f%1").arg(c.length));
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(40000, 'x')); // a longer file that is replaced
        old.close();
        QList<qint64> heard;
        EXPECT_EQ(writeInPieces(path, bytes, [&](qint64 i) { heard << i; return true; }), PieceWrite::Written);
        EXPECT_EQ(heard, c.pieces) << c.length;
        EXPECT_EQ(pieceCount(c.length), c.pieces.size()) << c.length;
        EXPECT_EQ(contentOf(path), bytes) << c.length;
    }
}

TEST(PieceWriting, StopsAfterThePieceWhenAskedAndRefusesAFolderThatIsNotThere)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("partial"));
    const QByteArray bytes(32765 * 2 + 10, 'a');
    EXPECT_EQ(writeInPieces(path, bytes, [](qint64 i) { return i < 2; }), PieceWrite::Stopped);
    EXPECT_EQ(contentOf(path).size(), 2 * 32765); // the pieces written so far stay
    EXPECT_EQ(writeInPieces(folder.filePath(QStringLiteral("missing/file")), bytes, [](qint64) { return true; }),
              PieceWrite::CannotOpen);
}

TEST(PieceReading, GivesTheWholeFileOrNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("program.exe"));
    const QByteArray bytes(32765 * 2 + 1, 'p');
    ASSERT_EQ(writeInPieces(path, bytes, [](qint64) { return true; }), PieceWrite::Written);
    QByteArray read;
    EXPECT_TRUE(readInPieces(path, bytes.size(), read));
    EXPECT_EQ(read, bytes);
    // The file shrank after its length was taken: the reads give out in the
    // middle, and the caller must not take what came as the file.
    EXPECT_FALSE(readInPieces(path, bytes.size() + 32765, read));
    EXPECT_FALSE(readInPieces(folder.filePath(QStringLiteral("missing.exe")), 10, read));
}

TEST(PieceWriting, FiguresAreRoundedAndNeverDivideByZero)
{
    struct Mb
    {
        double bytes;
        const char *text;
    };
    const Mb sizes[] = {{0, "0"}, {1024 * 1024 * 2 / 3.0, "0.67"}, {3 * 1024 * 1024, "3"},
                        {12.3 * 1024 * 1024, "12.3"}, {2048.25 * 1024 * 1024, "2048.25"}};
    for (const Mb &m : sizes)
        EXPECT_EQ(megabytes(m.bytes), QLatin1String(m.text)) << m.bytes;
    struct Share
    {
        qint64 bytes, total;
        int percent;
    };
    const Share shares[] = {{1, 60, 2}, {59, 60, 98}, {60, 60, 100}, {32765, 0, 0}, {5, -1, 0}, {70000, 65531, 107}};
    for (const Share &s : shares)
        EXPECT_EQ(progressPercent(s.bytes, s.total), s.percent) << s.bytes << "/" << s.total;
}

} // namespace
} // namespace zivuz
