#pragma once

#include "platform/runtime/menu.h"

#include <functional>

namespace zivuz {

// The frame's menu bar and toolbar: "文件(&F)" with new window, close window,
// the button-label modes, buffering and grey pictures, and "系统(&S)" with
// exit. The items do no work of their own: they post events by name to the
// window that owns the menu, so each runs after the item has finished and
// sees the ticks already changed; exit closes that window.
//
// How a frame takes it (the host does not name this library):
//
//     menu = rt::MenuRegistry::instance().create("m_mdi");   // keep it owned
//     frame.setMenu(menu.get());   // menu bar, toolbar, parentwindow
//
// and gives itself the events it wants, by name, without arguments:
// ue_new, ue_close, ue_notext, ue_bottomtext, ue_righttext, ue_cache and
// ue_gray (a missing one is ignored). The new setting of ue_cache and
// ue_gray is the tick of the item that posted it ("使用缓冲", "使用灰度图");
// the label mode (0 none, 1 below, 2 right) can be set from outside through
// mf_settextmode, also by name. The close-window item starts disabled; the
// frame enables it (menu item m_cc) when it has a sheet to close.
class m_mdi : public rt::Menu
{
    Q_OBJECT
public:
    m_mdi();

    rt::Menu m_aa{QStringLiteral("m_aa")};
    rt::Menu m_bb{QStringLiteral("m_bb")};
    rt::Menu m_cc{QStringLiteral("m_cc")};
    rt::Menu m_dd{QStringLiteral("m_dd")};
    rt::Menu m_ee{QStringLiteral("m_ee")};
    rt::Menu m_notext{QStringLiteral("m_notext")};
    rt::Menu m_bottomtext{QStringLiteral("m_bottomtext")};
    rt::Menu m_righttext{QStringLiteral("m_righttext")};
    rt::Menu m_cache{QStringLiteral("m_cache")};
    rt::Menu m_{QStringLiteral("m_")};   // grey pictures: the bare prefix is its name
    rt::Menu m_s{QStringLiteral("m_s")};
    rt::Menu m_x{QStringLiteral("m_x")};

    // Ticks the label item of mode k (0, 1, 2) and unticks the other two;
    // any other value leaves all three unticked.
    void mf_settextmode(qint32 k);

private:
    void buildFileList();
    void buildSystemList();
    void postsToFrame(rt::Menu &item, const QString &event, std::function<void()> first = {});
};

} // namespace zivuz
