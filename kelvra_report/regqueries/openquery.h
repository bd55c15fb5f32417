#pragma once

#include "platform/runtime/window.h"
#include "platform/runtime/windowregistry.h"

namespace regqueries {

// The one open query window of a class, as the print and export menus reach
// theirs: by its class, not through the button that popped them up.
template <class W>
W *openQuery()
{
    for (rt::Window *w : rt::openWindows()) {
        if (auto *query = dynamic_cast<W *>(w))
            return query;
    }
    return nullptr;
}

} // namespace regqueries
