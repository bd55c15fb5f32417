#pragma once

#include <QIcon>
#include <QString>

#include <functional>

class QPainter;

namespace host {

// The icon a system path names ("pic\ico\ok.ico", or a bare "ok.ico", which
// is looked for in pic\ico): the file in the program folder when there is
// one, else a plain picture of the host's own drawn for that name, so a
// button keeps a recognisable face on a fresh installation. An empty path
// gives no icon.
QIcon systemIcon(const QString &systemPath);

// The icon a system path names: the file in the program folder when there
// is one (a bare file name is also looked for in the folder given, such as
// pic\ico), else the picture the drawing makes for the file's base name,
// drawn once.
QIcon programIcon(const QString &systemPath, const QString &bareNameFolder,
                  const std::function<QIcon(const QString &baseName)> &draw);

// The application's own icon, for every window's title bar and the desktop.
QIcon applicationIcon();

// An icon drawn on a grid of 32 by 32, at the sizes title bars and toolbars
// ask for.
QIcon paintedIcon(const std::function<void(QPainter &)> &drawing);

} // namespace host
