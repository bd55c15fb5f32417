#pragma once

#include <QPixmap>
#include <QString>

namespace host {

class u_qbv_p;

// The pictures the system's dialogs name ("pic\bmp\error.bmp", or a bare
// "msdt21.bmp", which is looked for in the program folder and then in
// pic\bmp): the file in the program folder when there is one, else a plain
// picture of the host's own drawn for a name it knows, so a dialog keeps its
// sign on a fresh installation. A null pixmap for any other name.
QPixmap systemPicture(const QString &systemPath);

// A picture file as a window or a data window object names it: a relative
// name is the program folder's, an absolute one stays as it is, and no name
// stays none. Installed as the data windows' picture lookup.
QString systemPictureFile(const QString &name);

// The file a system path names in the program folder ("\" read as "/") when
// it exists; a bare file name ("ok.ico") is also looked for in the folder
// given ("pic\ico\"). Empty when there is none.
QString programFile(const QString &systemPath, const QString &bareNameFolder);

// Shows the system picture in the picture control: its file, as the control
// loads one, or the drawn picture. 1, or -1 when there is neither.
int setSystemPicture(u_qbv_p &picture, const QString &systemPath);

} // namespace host
