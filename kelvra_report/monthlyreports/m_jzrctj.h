#pragma once

#include "platform/runtime/menu.h"

namespace monthlyreports {

// The monthly reports' switching menu: each family's items under its own
// top-level item, popped up by w_report's cb_config. An item switches the
// window that popped the menu up.
class m_jzrctj : public rt::Menu
{
    Q_OBJECT
public:
    m_jzrctj();

    rt::Menu m_jzyjrctj{QStringLiteral("m_jzyjrctj")};
    rt::Menu m_jzyjrctj_xtyjfj_month{QStringLiteral("m_jzyjrctj_xtyjfj_month")};
    rt::Menu m_jzyjrctj_rgyjfj_month{QStringLiteral("m_jzyjrctj_rgyjfj_month")};
    rt::Menu m_jzlqrctj{QStringLiteral("m_jzlqrctj")};
    rt::Menu m_jzlqrctj0{QStringLiteral("m_jzlqrctj0")};
    rt::Menu m_jzlqrctj0_zlsj_month{QStringLiteral("m_jzlqrctj0_zlsj_month")};

private:
    void show(const QString &dataObject);
};

} // namespace monthlyreports
