/*
 * Registers a two-level menu by class name and builds it in the constructor, the outer item first
 * and brush1 beneath it.
 */
#include "zivuz/menus/m_paint.h"

#include "platform/runtime/menuregistry.h"
#include "zivuz/menus/menuitems.h"

namespace zivuz {

namespace {
const rt::MenuClass<m_paint> registered(QStringLiteral("m_paint"));
}

m_paint::m_paint()
{
    declareClass(QStringLiteral("m_paint"));
    addMenuItem(*this, m_1, QStringLiteral("画图"));
    addMenuItem(m_1, m_brush1, QStringLiteral("brush1"));
}

} // namespace zivuz
