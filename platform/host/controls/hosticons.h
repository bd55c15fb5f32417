#pragma once

#include <QIcon>
#include <QString>

namespace host {

// The icon a system path names ("pic\ico\ok.ico", or a bare "ok.ico", which
// is looked for in pic\ico): the file in the program folder when there is
// one, else a plain picture of the host's own drawn for that name, so a
// button keeps a recognisable face on a fresh installation. An empty path
// gives no icon.
QIcon systemIcon(const QString &systemPath);

} // namespace host
