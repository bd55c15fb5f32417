/*
 * Opens valid addresses through the desktop; invalid ones return false untried.
 */
#include "platform/runtime/services/urlopener.h"

#include <QDesktopServices>

namespace rt {

bool DesktopUrlOpener::open(const QUrl &url)
{
    if (!url.isValid())
        return false;
    return QDesktopServices::openUrl(url);
}

} // namespace rt
