#pragma once

#include "platform/host/u_ownbtn.h"
#include "platform/runtime/controls/control.h"

#include <QString>

#include <functional>

namespace zivuz {

// The host button class's size, where a window leaves a button at it.
inline constexpr int kButtonWidth = 366;
inline constexpr int kButtonHeight = 108;

// Names a control as its window's scripts know it and puts it at its design
// place, in window units.
void place(rt::Control &control, const QString &name, int x, int y, int width, int height);

// A button of the host class at its class's size, with its caption and its
// picture text ("icon&tooltip").
void placeButton(host::u_ownbtn &button, int x, int y, const QString &text, const QString &pictureText);

// Gives the button its window's click script, which runs after the button
// class's own click.
void scriptClick(host::u_ownbtn &button, std::function<void()> script);

} // namespace zivuz
