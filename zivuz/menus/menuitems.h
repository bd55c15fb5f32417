#pragma once

#include "platform/runtime/menu.h"

#include <QString>

#include <functional>

// How the framework's menus build their items: each item is set up with its
// caption and status-line help and added to its list in menu order, and its
// clicked script is the item's whole action.
namespace zivuz {

void addMenuItem(rt::Menu &list, rt::Menu &item, const QString &text, const QString &microHelp = {});
void onClicked(rt::Menu &item, std::function<void()> script);

} // namespace zivuz
