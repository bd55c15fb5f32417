#pragma once

#include "platform/runtime/controls/statictext.h"

namespace zivuz {

// A caption of the dialogs: "宋体" 9 points in the window-text colour on the
// button face, disabled (it takes no input) but not greyed.
void placeLabel(rt::StaticText &label, int x, int y, int width, int height, const QString &caption = {},
                int weight = 400);

} // namespace zivuz
