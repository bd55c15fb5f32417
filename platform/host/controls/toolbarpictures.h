#pragma once

#include <QIcon>
#include <QString>

namespace host {

// The picture of a toolbar button the frame menu names ("tbs_add.bmp"): the
// file in the program folder's pic\bmp when there is one, else a picture of
// the host's own drawing for each of the frame menu's buttons (the system
// ships no such files), so a toolbar without labels is no row of blank
// buttons. Installed as the runtime's toolbar picture look-up.
QIcon toolbarPicture(const QString &file);

} // namespace host
