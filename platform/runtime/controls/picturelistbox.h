#pragma once

#include "platform/runtime/controls/listbox.h"
#include "platform/runtime/gditable.h"

#include <QList>
#include <QPixmap>

namespace rt {

// A list box whose items show pictures from the control's own picture list
// (indexes counted from 1). Pictures keep their own size in pixels; pixels of
// the mask colour let the list's background show through.
class PictureListBox : public ListBox
{
    Q_OBJECT
public:
    PictureListBox();

    // AddPicture: the new picture's index, -1 when the file is no picture.
    int addPicture(const QString &file);
    // DeletePicture: 1, or -1 for an index out of range.
    int deletePicture(int index);
    int pictureCount() const { return int(m_pictures.size()); }
    // The size of the list's pictures: that of its first picture, 0 without one.
    int pictureWidth() const;
    int pictureHeight() const;
    qint32 pictureMaskColor() const { return m_maskColor; }
    void setPictureMaskColor(qint32 bgr);

    // AddItem with the picture it shows.
    int addItem(const QString &text, int pictureIndex);

    // What the list's paint with a device context (WM_PAINT) does: its items,
    // each picture at the left and its text beside it, drawn from the top
    // left onto the bitmap selected into the memory device context.
    bool paintInto(GdiTable::Handle memoryDc) const;

protected:
    // Items keep their picture through every insert and delete.
    void insertAt(int row, const QString &text) override;
    void removeAt(int row) override;
    void removeAll() override;

private:
    QPixmap masked(const QPixmap &picture) const;
    void showPictures();

    QList<QPixmap> m_pictures;
    QList<int> m_itemPictures; // per item, 0 for none
    qint32 m_maskColor = -1;
};

} // namespace rt
