#pragma once

#include "platform/runtime/controls/control.h"
#include "platform/runtime/menu.h"

#include <QPointer>

namespace zivuz {

// The edit fields' context menu. The host's edit field creates it by class
// name, gives itself through of_setparent (callable by name) and pops up the
// list of m_edititem. The commands do not go to the edit field: each
// triggers an event of the window that owns the menu (its parentwindow) by
// name — kfx_cut, kfx_copy, kfx_paste, kfx_selectall — and a window without
// the event ignores it. The items are always enabled: the menu looks at
// neither the selection nor the clipboard.
class m_edit : public rt::Menu
{
    Q_OBJECT
public:
    m_edit();

    rt::Menu m_edititem;
    rt::Menu m_cut;
    rt::Menu m_copy;
    rt::Menu m_paste;
    rt::Menu m_selectall;

    // Records the control and answers 1; a null control is refused with -1
    // and the control recorded before stays.
    qint32 of_setparent(rt::Control *adrg_parent);
    rt::Control *control() const { return idrg_parent.data(); }

private:
    QPointer<rt::Control> idrg_parent;
};

} // namespace zivuz
