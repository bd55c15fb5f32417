#include "zivuz/dialogs/dialogs_testing.h"
#include "zivuz/dialogs/w_bitmap.h"

#include "platform/runtime/gditable.h"

#include <QImage>

namespace zivuz {
namespace {

class BitmapLoader : public testing::DialogFixture
{
protected:
    void SetUp() override
    {
        testing::DialogFixture::SetUp();
        ASSERT_EQ(rt::openWindow(QStringLiteral("w_bitmap")), 1);
        loader = static_cast<w_bitmap *>(rt::findWindow(QStringLiteral("w_bitmap")));
        ASSERT_NE(loader, nullptr);
        m_handlesBefore = handlesInUse();
    }
    void TearDown() override
    {
        rt::gdiTable().setHandleLimit(10000);
        testing::DialogFixture::TearDown();
    }

    static int handlesInUse() { return rt::gdiTable().bitmapCount() + rt::gdiTable().dcCount(); }

    // A picture in the program folder, of one colour with a grey corner pixel.
    void writePicture(const QString &name, QSize size, QColor colour)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(colour);
        picture.setPixelColor(0, 0, QColor(192, 192, 192));
        ASSERT_TRUE(picture.save(host::gnv_app.is_apppath + QLatin1Char('/') + name));
    }

    quint32 load(const QString &name)
    {
        return quint32(loader->triggerEvent(QStringLiteral("of_loadbitmap"), {rt::Value(name)}).toLong());
    }

    w_bitmap *loader = nullptr;
    int m_handlesBefore = 0;
};

TEST_F(BitmapLoader, EachCallMakesANewBitmapOfThePicturesSizeForTheCaller)
{
    writePicture(QStringLiteral("red.bmp"), QSize(24, 16), Qt::red);
    writePicture(QStringLiteral("blue.png"), QSize(10, 12), Qt::blue);
    const quint32 first = load(QStringLiteral("red.bmp"));
    const quint32 second = load(QStringLiteral("blue.png"));
    ASSERT_NE(first, 0u);
    ASSERT_NE(second, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(handlesInUse(), m_handlesBefore + 2) << "the two bitmaps and nothing else";

    const QImage red = rt::gdiTable().image(first);
    EXPECT_EQ(red.size(), QSize(24, 16)) << "still valid after the second call";
    EXPECT_EQ(red.pixelColor(12, 8), QColor(Qt::red));
    const QImage blue = rt::gdiTable().image(second);
    EXPECT_EQ(blue.size(), QSize(10, 12));
    EXPECT_EQ(blue.pixelColor(5, 6), QColor(Qt::blue));
    EXPECT_NE(blue.pixelColor(0, 0), QColor(192, 192, 192)) << "the mask colour shows the list's background";

    EXPECT_TRUE(rt::gdiTable().deleteObject(first));
    EXPECT_TRUE(rt::gdiTable().deleteObject(second));
    EXPECT_EQ(handlesInUse(), m_handlesBefore);
}

TEST_F(BitmapLoader, FailureAnswersZeroAndLeavesNoHandleBehind)
{
    EXPECT_EQ(load(QStringLiteral("missing.bmp")), 0u) << "no picture, no size, no bitmap";
    EXPECT_EQ(handlesInUse(), m_handlesBefore);

    // Room for the list's device context and the bitmap, none for the memory
    // device context.
    writePicture(QStringLiteral("red.bmp"), QSize(8, 8), Qt::red);
    rt::gdiTable().setHandleLimit(m_handlesBefore + 2);
    EXPECT_EQ(load(QStringLiteral("red.bmp")), 0u);
    EXPECT_EQ(handlesInUse(), m_handlesBefore);

    rt::gdiTable().setHandleLimit(10000);
    const quint32 bitmap = load(QStringLiteral("red.bmp"));
    EXPECT_NE(bitmap, 0u);
    rt::gdiTable().deleteObject(bitmap);
}

} // namespace
} // namespace zivuz
