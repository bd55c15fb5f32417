/*
 * Shared helpers that fill an item before appending it to its list, and wrap a plain function as
 * the item's clicked script, dropping the arguments.
 */
#include "zivuz/menus/menuitems.h"

namespace zivuz {

void addMenuItem(rt::Menu &list, rt::Menu &item, const QString &text, const QString &microHelp)
{
    item.setText(text);
    item.setMicroHelp(microHelp);
    list.addItem(item);
}

void onClicked(rt::Menu &item, std::function<void()> script)
{
    item.setScript(QStringLiteral("clicked"), [script = std::move(script)](const rt::ValueList &) {
        script();
        return rt::Value();
    });
}

} // namespace zivuz
