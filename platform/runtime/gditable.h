#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;

namespace rt {

// The runtime's stand-in for the desktop's device contexts and bitmaps, as
// the system's scripts call them by handle: a window's device context, memory
// device contexts with one bitmap selected into each, and compatible bitmaps
// that whoever created them owns until DeleteObject. A handle is never 0;
// 0 answers a failure. Like the desktop, the table holds a limited number of
// handles, so a leak shows as creations that fail.
class GdiTable
{
public:
    using Handle = quint32;

    // GetDC and ReleaseDC: the device context of a window, or 0 for none.
    Handle getDC(QWidget *window);
    int releaseDC(QWidget *window, Handle dc);
    // CreateCompatibleBitmap: a bitmap of that size in pixels, 0 for an
    // unknown device context, a size of nothing, or a full table.
    Handle createCompatibleBitmap(Handle dc, int width, int height);
    // CreateCompatibleDC and DeleteDC: a memory device context with the stock
    // one-pixel bitmap selected into it, 0 when it cannot be had.
    Handle createCompatibleDC(Handle dc);
    int deleteDC(Handle dc);
    // SelectObject: puts the bitmap into the memory device context and answers
    // the one it held; 0 (nothing changes) for an unknown handle or a bitmap
    // already selected into another device context.
    Handle selectObject(Handle dc, Handle bitmap);
    // DeleteObject: frees a bitmap; false for an unknown one, the stock one,
    // or one still selected into a device context.
    bool deleteObject(Handle bitmap);

    // What a window's paint with a device context does: the painting lands
    // on the bitmap selected into the memory device context. False when dc
    // is no memory device context.
    bool paint(Handle dc, const std::function<void(QPainter &)> &painting);

    // The picture a bitmap holds (null for no bitmap).
    QImage image(Handle bitmap) const;
    // The handles in use besides the stock bitmap: nothing left behind means
    // the counts are as before.
    int bitmapCount() const;
    int dcCount() const;
    // How many handles may be in use at once (the desktop's default quota).
    void setHandleLimit(int limit) { m_limit = limit; }
    int handleLimit() const { return m_limit; }

    static constexpr Handle kStockBitmap = 1;

private:
    struct DeviceContext
    {
        QPointer<QWidget> window; // a window's DC; null for a memory DC
        bool memory = false;
        Handle selected = kStockBitmap;
    };

    bool full() const;
    Handle nextHandle();
    bool isSelected(Handle bitmap) const;

    QHash<Handle, QImage> m_bitmaps;
    QHash<Handle, DeviceContext> m_dcs;
    Handle m_next = kStockBitmap + 1;
    int m_limit = 10000;
};

GdiTable &gdiTable();

} // namespace rt
