#pragma once

#include "zivuz/menus/gridmenu.h"

namespace zivuz {

// The grid's edit menu. The host's grid creates it by class name, gives
// itself through of_setparent (callable by name) and pops up the list of
// m_table; every command triggers the grid's event of the same job by name:
// kfx_undo, kfx_cut, kfx_copy, kfx_paste, kfx_clear, kfx_selectall.
class m_dw_edit : public GridMenu
{
    Q_OBJECT
public:
    m_dw_edit();

    rt::Menu m_table;
    rt::Menu m_undo;
    rt::Menu m_dash9;
    rt::Menu m_cut;
    rt::Menu m_copy;
    rt::Menu m_paste;
    rt::Menu m_clear;
    rt::Menu m_dash10;
    rt::Menu m_selectall;

    qint32 of_setparent(dw::DataWindowControl *adw_parent);
};

} // namespace zivuz
