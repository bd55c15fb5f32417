#include "platform/datawindow/view/picturefile.h"

#include "platform/runtime/files.h"

namespace dw {

namespace {
// Constant-initialised, so a lookup installed by another library's static
// object is never overwritten by this one's initialisation.
constinit PictureLookup installed = nullptr;
} // namespace

void setPictureLookup(PictureLookup lookup)
{
    installed = lookup;
}

QString pictureFile(const QString &name)
{
    return installed ? installed(name) : rt::nativePath(name);
}

} // namespace dw
