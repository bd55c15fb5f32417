#pragma once

#include "zivuz/menus/gridmenu.h"

namespace zivuz {

// The grid's row-selection menu. The host's grid creates it by class name,
// gives itself through mf_setparent (callable by name) and pops up the list
// of m_datawindow; each command triggers a selection event of the grid by
// name with the text "flag": kfx_selectrow, kfx_notselectrow,
// kfx_invertselectrow, kfx_selectallrow, kfx_notselectallrow.
class m_dw_select : public GridMenu
{
    Q_OBJECT
public:
    m_dw_select();

    rt::Menu m_datawindow;
    rt::Menu m_xz;
    rt::Menu m_bx;
    rt::Menu m_fx;
    rt::Menu m_qx;
    rt::Menu m_qbx;

    qint32 mf_setparent(dw::DataWindowControl *adw_parent);
};

} // namespace zivuz
