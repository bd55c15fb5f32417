/*
 * Keeps a list of pictures and, parallel to the list's rows, a picture number for each item. The
 * insert and remove overrides keep numbers and rows in step, and showPictures rebuilds the icons
 * after a change of pictures, mask colour or an added item's number. Picture numbers count from 1
 * while rows count from 0; a number outside the picture list shows nothing.
 */
#include "platform/runtime/controls/picturelistbox.h"

#include "platform/runtime/color.h"

#include <QBitmap>
#include <QListWidget>
#include <QPainter>

namespace rt {

PictureListBox::PictureListBox()
{
    declareClass(QStringLiteral("picturelistbox"));
}

int PictureListBox::addPicture(const QString &file)
{
    QPixmap picture;
    if (file.isEmpty() || !picture.load(file))
        return -1;
    m_pictures.append(picture);
    // All items are refreshed, since one may already hold the number this picture now takes.
    showPictures();
    return int(m_pictures.size());
}

int PictureListBox::deletePicture(int index)
{
    if (index < 1 || index > m_pictures.size())
        return -1;
    // Later pictures move down one while items keep their numbers: with three pictures, deleting 1
    // makes an item numbered 2 show the former third.
    m_pictures.removeAt(index - 1);
    showPictures();
    return 1;
}

int PictureListBox::pictureWidth() const
{
    return m_pictures.isEmpty() ? 0 : m_pictures.first().width();
}

int PictureListBox::pictureHeight() const
{
    return m_pictures.isEmpty() ? 0 : m_pictures.first().height();
}

void PictureListBox::setPictureMaskColor(qint32 bgr)
{
    m_maskColor = bgr;
    showPictures();
}

int PictureListBox::addItem(const QString &text, int pictureIndex)
{
    const int index = ListBox::addItem(text);
    if (index > 0) {
        // insertAt is what gives a row its entry, as 0, and that entry must exist before the
        // number is written here.
        m_itemPictures[index - 1] = pictureIndex;
        showPictures();
    }
    return index;
}

void PictureListBox::insertAt(int row, const QString &text)
{
    ListBox::insertAt(row, text);
    m_itemPictures.insert(row, 0);
}

void PictureListBox::removeAt(int row)
{
    ListBox::removeAt(row);
    m_itemPictures.removeAt(row);
}

void PictureListBox::removeAll()
{
    ListBox::removeAll();
    m_itemPictures.clear();
}

QPixmap PictureListBox::masked(const QPixmap &picture) const
{
    if (m_maskColor == -1)
        return picture;
    QPixmap copy = picture;
    // Only the copy gets the mask; the stored picture stays whole, so another mask colour can be
    // applied later.
    copy.setMask(picture.createMaskFromColor(color::toQColor(m_maskColor), Qt::MaskInColor));
    return copy;
}

bool PictureListBox::paintInto(GdiTable::Handle memoryDc) const
{
    return gdiTable().paint(memoryDc, [this](QPainter &painter) {
        const QColor back = backColor() == -1 ? widget()->palette().color(QPalette::Base) : color::toQColor(backColor());
        painter.fillRect(QRect(0, 0, painter.device()->width(), painter.device()->height()), back);
        painter.setFont(widget()->font());
        int y = 0;
        for (int row = 0; row < totalItems(); ++row) {
            const int pictureIndex = m_itemPictures.value(row);
            const QPixmap picture = pictureIndex >= 1 && pictureIndex <= m_pictures.size()
                                        ? masked(m_pictures[pictureIndex - 1])
                                        : QPixmap();
            painter.drawPixmap(0, y, picture);
            // A row is as tall as its picture or its font, whichever is more: a 16 by 16 picture
            // with a 13 pixel font puts the text at x 18 and the next row 16 lower.
            const int height = std::max(picture.height(), painter.fontMetrics().height());
            painter.drawText(QRect(picture.width() + 2, y, painter.device()->width(), height),
                             Qt::AlignVCenter | Qt::AlignLeft, itemText(row + 1));
            y += height;
        }
    });
}

void PictureListBox::showPictures()
{
    auto *list = qobject_cast<QListWidget *>(widget());
    for (int row = 0; row < list->count(); ++row) {
        const int index = m_itemPictures.value(row);
        list->item(row)->setIcon(index >= 1 && index <= m_pictures.size() ? QIcon(masked(m_pictures[index - 1]))
                                                                           : QIcon());
    }
}

} // namespace rt
