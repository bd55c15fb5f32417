#pragma once

#include "platform/runtime/menu.h"

namespace zivuz {

// The test bench's drawing menu: 画图 with brush1 below it. It carries no
// action; the test bench creates it and shows it nowhere.
class m_paint : public rt::Menu
{
    Q_OBJECT
public:
    m_paint();

    rt::Menu m_1;
    rt::Menu m_brush1;
};

} // namespace zivuz
