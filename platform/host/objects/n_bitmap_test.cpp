/*
 * Follows a picture from the fake capture service through the JPEG encoding to a file and back.
 */
#include "platform/host/objects/n_bitmap.h"
#include "platform/testing/fakeservices.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(Bitmap, CapturesTheApplicationAsAJpegFile)
{
    rt::testing::FakeServices services;
    const n_bitmap lnv_bitmap;
    EXPECT_TRUE(lnv_bitmap.of_screencapture(false).isEmpty());

    services.screenCapture.picture = QImage(40, 30, QImage::Format_RGB32);
    services.screenCapture.picture.fill(Qt::red);
    const QByteArray jpeg = lnv_bitmap.of_screencapture(false);
    // A JPEG stream begins with the bytes FF D8.
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8"));

    QTemporaryDir dir;
    // The backslash checks the path conversion; the file is read back below by its ordinary path.
    const QString file = dir.path() + QStringLiteral("\\temp.jpg");
    ASSERT_EQ(lnv_bitmap.of_writeblob(file, jpeg), 1);
    const QImage back(dir.filePath(QStringLiteral("temp.jpg")));
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(back.size(), QSize(40, 30));
    EXPECT_EQ(lnv_bitmap.of_writeblob(dir.filePath(QStringLiteral("no/such/folder/temp.jpg")), jpeg), -1);
}

} // namespace
} // namespace host
