/*
 * Checks the table's life cycle, its refusals and its rule of one context per bitmap, each test on
 * a GdiTable of its own, so handles and limits do not carry over through gdiTable().
 */
#include "platform/runtime/gditable.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(GdiTable, BitmapsMoveInAndOutOfMemoryDeviceContexts)
{
    GdiTable gdi;
    QWidget window;
    const GdiTable::Handle dc = gdi.getDC(&window);
    ASSERT_NE(dc, 0u);
    const GdiTable::Handle bitmap = gdi.createCompatibleBitmap(dc, 4, 3);
    const GdiTable::Handle memory = gdi.createCompatibleDC(dc);
    ASSERT_NE(bitmap, 0u);
    ASSERT_NE(memory, 0u);
    EXPECT_EQ(gdi.releaseDC(&window, memory), 0) << "a memory DC is deleted, not released";
    EXPECT_EQ(gdi.releaseDC(nullptr, dc), 0) << "another window's DC";
    EXPECT_EQ(gdi.releaseDC(&window, dc), 1);

    // The fresh memory context still holds the stock bitmap, which has no image behind it.
    EXPECT_FALSE(gdi.paint(memory, [](QPainter &) {})) << "nothing but the stock bitmap to paint on";
    EXPECT_EQ(gdi.selectObject(memory, bitmap), GdiTable::kStockBitmap);
    EXPECT_FALSE(gdi.deleteObject(bitmap)) << "still selected";
    EXPECT_TRUE(gdi.paint(memory, [](QPainter &p) { p.fillRect(0, 0, 4, 3, Qt::red); }));
    // Selecting the stock bitmap back answers the one taken out, which is what lets deleteObject()
    // succeed further down.
    EXPECT_EQ(gdi.selectObject(memory, GdiTable::kStockBitmap), bitmap);
    EXPECT_EQ(gdi.deleteDC(memory), 1);
    EXPECT_EQ(gdi.image(bitmap).size(), QSize(4, 3));
    // Pixel (3, 2) is the last corner of a 4 by 3 image, so the fill reached all of it, and the
    // picture outlives its context.
    EXPECT_EQ(gdi.image(bitmap).pixelColor(3, 2), QColor(Qt::red));
    EXPECT_TRUE(gdi.deleteObject(bitmap));
    EXPECT_FALSE(gdi.deleteObject(bitmap)) << "freed once";
    EXPECT_FALSE(gdi.deleteObject(GdiTable::kStockBitmap));
    EXPECT_EQ(gdi.bitmapCount() + gdi.dcCount(), 0);
}

TEST(GdiTable, CreationsFailWithoutADeviceContextASizeOrARoomInTheTable)
{
    GdiTable gdi;
    QWidget window;
    EXPECT_EQ(gdi.getDC(nullptr), 0u);
    EXPECT_EQ(gdi.createCompatibleDC(12345), 0u);
    EXPECT_EQ(gdi.createCompatibleBitmap(12345, 4, 4), 0u);
    const GdiTable::Handle dc = gdi.getDC(&window);
    EXPECT_EQ(gdi.createCompatibleBitmap(dc, 0, 4), 0u);
    EXPECT_EQ(gdi.createCompatibleBitmap(dc, 4, -1), 0u);
    // The window's context already takes one of the two places: the bitmap takes the second and
    // the next creation fails.
    gdi.setHandleLimit(2);
    EXPECT_NE(gdi.createCompatibleBitmap(dc, 4, 4), 0u);
    EXPECT_EQ(gdi.createCompatibleDC(dc), 0u) << "the table is full";
}

TEST(GdiTable, ABitmapSitsInOneDeviceContextAtATime)
{
    GdiTable gdi;
    QWidget window;
    const GdiTable::Handle dc = gdi.getDC(&window);
    const GdiTable::Handle bitmap = gdi.createCompatibleBitmap(dc, 2, 2);
    const GdiTable::Handle first = gdi.createCompatibleDC(dc);
    const GdiTable::Handle second = gdi.createCompatibleDC(dc);
    EXPECT_EQ(gdi.selectObject(first, bitmap), GdiTable::kStockBitmap);
    // The refusal leaves the bitmap in the first context.
    EXPECT_EQ(gdi.selectObject(second, bitmap), 0u);
    EXPECT_EQ(gdi.selectObject(dc, bitmap), 0u) << "a window's DC takes no bitmap here";
    // 999 was never handed out.
    EXPECT_EQ(gdi.selectObject(first, 999), 0u);
}

} // namespace
} // namespace rt
