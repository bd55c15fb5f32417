#pragma once

#include <QString>

namespace dw {

// Where the files that picture objects name are read from. The data window
// knows no program folder of its own: the host, which has one, installs the
// lookup. Without one a name is read as it is written, "\" as "/".
using PictureLookup = QString (*)(const QString &name);
void setPictureLookup(PictureLookup lookup);

// The file to read for a picture object's file name.
QString pictureFile(const QString &name);

} // namespace dw
