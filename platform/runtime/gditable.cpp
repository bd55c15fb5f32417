/*
 * Keeps device contexts and bitmaps in two hashes, keyed by handles drawn from one counter, so a
 * number names either a context or a bitmap. Each creation first checks the limit that both hashes
 * share. A memory context refers to its bitmap by handle only, and selectObject(), deleteObject()
 * and paint() rely on one rule: a selected bitmap stays in the table until it is selected out or
 * its context is deleted.
 */
#include "platform/runtime/gditable.h"

#include <QPainter>

#include <utility>

namespace rt {

GdiTable &gdiTable()
{
    static GdiTable table;
    return table;
}

bool GdiTable::full() const
{
    // The stock bitmap has no entry and costs nothing. With a limit of 2, one context and one
    // bitmap fill the table.
    return m_bitmaps.size() + m_dcs.size() >= m_limit;
}

GdiTable::Handle GdiTable::nextHandle()
{
    // Counting starts at 2, as 0 means failure and 1 is the stock bitmap. A freed number is not
    // picked up by the next creation, so a stale handle finds no entry.
    return m_next++;
}

bool GdiTable::isSelected(Handle bitmap) const
{
    for (const DeviceContext &dc : m_dcs)
        if (dc.selected == bitmap)
            return true;
    return false;
}

GdiTable::Handle GdiTable::getDC(QWidget *window)
{
    if (!window || full())
        return 0;
    const Handle handle = nextHandle();
    m_dcs.insert(handle, DeviceContext{window, false, kStockBitmap});
    return handle;
}

int GdiTable::releaseDC(QWidget *window, Handle dc)
{
    const auto it = m_dcs.constFind(dc);
    if (it == m_dcs.constEnd() || it->memory || it->window != window)
        return 0;
    m_dcs.erase(it);
    return 1;
}

GdiTable::Handle GdiTable::createCompatibleBitmap(Handle dc, int width, int height)
{
    if (!m_dcs.contains(dc) || width <= 0 || height <= 0 || full())
        return 0;
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // Qt gives a null image when it cannot allocate the size; leaving here uses up no handle.
    if (image.isNull())
        return 0;
    image.fill(Qt::black); // a new bitmap's bits are undefined; black, as the desktop mostly gives
    const Handle handle = nextHandle();
    m_bitmaps.insert(handle, image);
    return handle;
}

GdiTable::Handle GdiTable::createCompatibleDC(Handle dc)
{
    if (!m_dcs.contains(dc) || full())
        return 0;
    const Handle handle = nextHandle();
    m_dcs.insert(handle, DeviceContext{nullptr, true, kStockBitmap});
    return handle;
}

int GdiTable::deleteDC(Handle dc)
{
    const auto it = m_dcs.constFind(dc);
    if (it == m_dcs.constEnd() || !it->memory)
        return 0;
    // The bitmap it held is its creator's again.
    m_dcs.erase(it);
    return 1;
}

GdiTable::Handle GdiTable::selectObject(Handle dc, Handle bitmap)
{
    const auto it = m_dcs.find(dc);
    if (it == m_dcs.end() || !it->memory)
        return 0;
    // The stock bitmap may sit in many contexts at once, any other in one. Selecting a bitmap
    // again where it already sits succeeds and answers that same bitmap.
    if (bitmap != kStockBitmap && (!m_bitmaps.contains(bitmap) || (isSelected(bitmap) && it->selected != bitmap)))
        return 0;
    return std::exchange(it->selected, bitmap);
}

bool GdiTable::deleteObject(Handle bitmap)
{
    if (bitmap == kStockBitmap || isSelected(bitmap))
        return false;
    return m_bitmaps.remove(bitmap) > 0;
}

bool GdiTable::paint(Handle dc, const std::function<void(QPainter &)> &painting)
{
    const auto it = m_dcs.constFind(dc);
    if (it == m_dcs.constEnd() || !it->memory || it->selected == kStockBitmap)
        return false;
    // The lookup finds an existing entry because deleteObject() refuses selected bitmaps. The
    // reference points into the hash, so the painting must not create or delete bitmaps.
    QImage &target = m_bitmaps[it->selected];
    QPainter painter(&target);
    painting(painter);
    return true;
}

QImage GdiTable::image(Handle bitmap) const
{
    return m_bitmaps.value(bitmap);
}

int GdiTable::bitmapCount() const
{
    return int(m_bitmaps.size());
}

int GdiTable::dcCount() const
{
    return int(m_dcs.size());
}

} // namespace rt
