#pragma once

#include <QByteArray>
#include <QString>

namespace host {

// The picture object: a picture of the application's windows as a JPEG (the
// database-error dialog stores it as temp.jpg), and blobs written to files.
class n_bitmap
{
public:
    // The application's windows as they lie on the screen, never the rest of
    // the desktop; the flag (the whole screen or the active window) makes no
    // difference here. An empty blob when no window is shown.
    QByteArray of_screencapture(bool wholeScreen) const;
    // Writes the blob to the file (backslashes allowed), replacing it; 1, or
    // -1 when the file cannot be written whole.
    int of_writeblob(const QString &fileName, const QByteArray &blob) const;
};

} // namespace host
