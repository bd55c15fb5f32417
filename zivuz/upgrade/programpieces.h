#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace zivuz {

// Program files move between disk and memory in pieces of 32,765 bytes: the
// upload reads them so, the download and the upgrade windows write them so,
// and show these figures meanwhile.

// Reads the file at the path in pieces, each read checked: true with every
// byte of its length; false when it cannot be opened or gives fewer bytes
// than that length (a file that shrank, a read that failed).
bool readInPieces(const QString &path, qint64 length, QByteArray &bytes);

enum class PieceWrite { Written, CannotOpen, Stopped };

// Writes the bytes into the file at the path, replacing it, locked against
// other readers and writers. After each piece afterPiece(i) runs with the
// number of pieces written so far (from 1); when it answers false the file is
// closed with what it holds and the writing answers Stopped. An empty
// content leaves an empty file.
PieceWrite writeInPieces(const QString &path, const QByteArray &bytes, const std::function<bool(qint64)> &afterPiece);

// The number of pieces of a length: the length divided by 32,765, rounded up.
qint64 pieceCount(qint64 length);

// A size in megabytes as the windows show it: bytes / 1024 / 1024 rounded to
// two decimals, written plainly (12.3, 0.67, 3).
QString megabytes(double bytes);

// The bar's position for bytes of a total: the share rounded to two decimals,
// times 100. A total of 0 or less (a stored size of 0, a count that failed)
// gives 0 rather than a division by zero.
int progressPercent(qint64 bytes, qint64 total);

} // namespace zivuz
