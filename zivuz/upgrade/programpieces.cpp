#include "zivuz/upgrade/programpieces.h"

#include "platform/runtime/files.h"

#include <cmath>

namespace zivuz {

qint64 pieceCount(qint64 length)
{
    return length <= 0 ? 0 : (length + rt::kFilePiece - 1) / rt::kFilePiece;
}

bool readInPieces(const QString &path, qint64 length, QByteArray &bytes)
{
    bytes.clear();
    const int li_file = rt::fileOpen(path, rt::FileMode::Stream, rt::FileAccess::Read, rt::FileLock::Write);
    if (li_file < 1 || length < 0) {
        rt::fileClose(li_file);
        return false;
    }
    bytes.reserve(length);
    const qint64 ll_pieces = pieceCount(length);
    for (qint64 i = 1; i <= ll_pieces; ++i) {
        QByteArray piece;
        if (rt::fileRead(li_file, piece) <= 0)
            break;
        bytes += piece;
    }
    rt::fileClose(li_file);
    return bytes.size() == length;
}

PieceWrite writeInPieces(const QString &path, const QByteArray &bytes, const std::function<bool(qint64)> &afterPiece)
{
    const int li_file = rt::fileOpen(path, rt::FileMode::Stream, rt::FileAccess::Write, rt::FileLock::ReadWrite,
                                     rt::WriteMode::Replace);
    if (li_file < 1)
        return PieceWrite::CannotOpen;
    const qint64 ll_pieces = pieceCount(bytes.size());
    for (qint64 i = 1; i <= ll_pieces; ++i) {
        rt::fileWrite(li_file, bytes.mid((i - 1) * rt::kFilePiece, rt::kFilePiece));
        if (!afterPiece(i)) {
            rt::fileClose(li_file);
            return PieceWrite::Stopped;
        }
    }
    rt::fileClose(li_file);
    return PieceWrite::Written;
}

QString megabytes(double bytes)
{
    const double rounded = std::round(bytes / 1024.0 / 1024.0 * 100.0) / 100.0;
    QString text = QString::number(rounded, 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

int progressPercent(qint64 bytes, qint64 total)
{
    if (total <= 0)
        return 0;
    return int(std::lround(std::round(double(bytes) / double(total) * 100.0)));
}

} // namespace zivuz
