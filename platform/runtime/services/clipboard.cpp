/*
 * Passes text and images straight to and from Qt's application clipboard, fetched anew on each
 * call, so the class keeps no state of its own.
 */
#include "platform/runtime/services/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace rt {

QString QtClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QImage QtClipboard::image() const
{
    return QGuiApplication::clipboard()->image();
}

void QtClipboard::setImage(const QImage &image)
{
    QGuiApplication::clipboard()->setImage(image);
}

} // namespace rt
