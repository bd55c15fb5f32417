#include "platform/host/controls/u_qbv_tv.h"

namespace host {

u_qbv_tv::u_qbv_tv()
{
    declareClass(QStringLiteral("u_qbv_tv"));
    event(QStringLiteral("clicked"), &u_qbv_tv::clicked);
}

qint32 u_qbv_tv::clicked(qint32 handle)
{
    rt::TreeViewItem item;
    if (!clickedOnStatePicture() || getItem(handle, item) != 1)
        return 0;
    item.statePictureIndex = item.statePictureIndex == 1 ? 2 : 1;
    setItem(handle, item);
    return 0;
}

} // namespace host
