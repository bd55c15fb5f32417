/*
 * Shows a picture file in a label that stretches it to the control's size, and turns events on
 * that label into click events.
 */
#include "platform/runtime/controls/picture.h"

#include "platform/runtime/controls/clickevents.h"
#include "platform/runtime/pointer.h"

#include <QLabel>
#include <QPixmap>

namespace rt {

Picture::Picture()
    : Control(std::make_unique<QLabel>())
{
    declareClass(QStringLiteral("picture"));
    label()->setScaledContents(true);
}

int Picture::setPictureName(const QString &file)
{
    // The name is kept even when loading fails; the null pixmap then clears whatever picture was
    // shown before.
    m_pictureName = file;
    QPixmap pixmap;
    const bool loaded = !file.isEmpty() && pixmap.load(file);
    label()->setPixmap(pixmap);
    return loaded || file.isEmpty() ? 1 : -1;
}

void Picture::setPointer(Pointer pointer)
{
    widget()->setCursor(cursorFor(pointer));
}

bool Picture::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget())
        raiseClickEvents(*this, *event);
    return Control::eventFilter(watched, event);
}

QLabel *Picture::label() const
{
    return widgetAs<QLabel>();
}

} // namespace rt
