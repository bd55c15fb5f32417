/*
 * Turns the screen-capture service's picture of the application into JPEG bytes and writes byte
 * blobs to files.
 */
#include "platform/host/objects/n_bitmap.h"

#include "platform/runtime/files.h"
#include "platform/runtime/services/services.h"

#include <QBuffer>
#include <QImage>
#include <QSaveFile>

namespace host {

QByteArray n_bitmap::of_screencapture(bool wholeScreen) const
{
    Q_UNUSED(wholeScreen);
    const QImage picture = rt::services().screenCapture().captureApplication();
    QByteArray jpeg;
    if (picture.isNull())
        return jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding can leave part of a picture in the buffer; clearing it keeps empty as the
    // one sign of failure.
    if (!picture.save(&buffer, "JPG"))
        jpeg.clear();
    return jpeg;
}

int n_bitmap::of_writeblob(const QString &fileName, const QByteArray &blob) const
{
    // All or nothing: a reader never finds half a picture.
    QSaveFile file(rt::nativePath(fileName));
    // Any failure returns before a commit succeeds, and the file that stood there before is kept.
    if (!file.open(QIODevice::WriteOnly) || file.write(blob) != blob.size() || !file.commit())
        return -1;
    return 1;
}

} // namespace host
