#pragma once

#include "platform/runtime/controls/treeview.h"

namespace host {

// The system's tree view. A click on an item's state picture switches it
// between the two state pictures 1 and 2 (a check box drawn in the tree)
// before the window's clicked runs.
class u_qbv_tv : public rt::TreeView
{
    Q_OBJECT
public:
    u_qbv_tv();
    virtual qint32 clicked(qint32 handle);
};

} // namespace host
