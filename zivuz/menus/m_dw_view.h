#pragma once

#include "zivuz/menus/gridmenu.h"

namespace zivuz {

// The grid's print-preview menu. The host's grid creates it by class name
// while it shows its print preview, gives itself through of_setparent
// (callable by name) and pops up the list of m_page. Closing the preview
// triggers kfx_printpreview, page setup kfx_pagesetup, and the zoom items
// kfx_zoom with "200", "100", "75", "50", "25" or "zoom" (the zoom window).
// Opening the zoom list ticks the grid's present preview zoom, as its
// Describe("datawindow.print.preview.zoom") answers it.
class m_dw_view : public GridMenu
{
    Q_OBJECT
public:
    m_dw_view();

    rt::Menu m_page;
    rt::Menu m_closeview;
    rt::Menu m_pagesetup;
    rt::Menu m_dash11;
    rt::Menu m_proportion;
    rt::Menu m_200;
    rt::Menu m_100;
    rt::Menu m_75;
    rt::Menu m_50;
    rt::Menu m_25;
    rt::Menu m_dash21;
    rt::Menu m_zoom;

    qint32 of_setparent(dw::DataWindowControl *adw_parent);

private:
    void tickZoom();
};

} // namespace zivuz
