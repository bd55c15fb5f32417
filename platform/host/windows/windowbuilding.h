#pragma once

#include "platform/host/controls/u_ownbtn.h"
#include "platform/runtime/controls/control.h"
#include "platform/runtime/controls/statictext.h"

#include <QString>

#include <functional>

// Building a window's controls from its design, in the order of the design
// table: each control named as the window's scripts know it and put at its
// design place, in window units, then given its text, tag and the rest. Every
// window of the system builds its controls this way.
namespace host {

// The host button class's size, where a window leaves a button at it.
inline constexpr int kButtonWidth = 366;
inline constexpr int kButtonHeight = 108;

// Names a control as its window's scripts know it and puts it at its design
// place, in window units.
void place(rt::Control &control, const QString &name, int x, int y, int width, int height);

// A button of the host class at its class's size (named where it is
// declared), with its caption and its picture text ("icon&tooltip").
void placeButton(u_ownbtn &button, int x, int y, const QString &text, const QString &pictureText);

// A caption of the dialogs: "宋体" 9 points in the window-text colour on the
// button face, disabled (it takes no input) but not greyed.
void placeLabel(rt::StaticText &label, const QString &name, int x, int y, int width, int height,
                const QString &caption = {}, int weight = 400);

// Gives the button its window's click script, which runs after the button
// class's own click.
void scriptClick(u_ownbtn &button, std::function<void()> script);

// Gives the edit field the window's ue_keydown(key, key flags) script, which
// runs for every key that goes down in it.
void scriptKeydown(rt::Control &field, std::function<qint32(qint32 key, qint32 keyflags)> script);

// Gives the control the focus once the key being handled has done its work.
// Enter that an edit field leaves unused presses the button with the focus,
// so a script that moves the focus to a button on Enter and presses it itself
// would otherwise see it pressed a second time.
void focusAfterKey(rt::Control &control);

// A report window's layout as the window is sized: its strip of fields and
// buttons spans the window (at least minWidth window units wide) and its grid
// fills what is below the strip.
void placeStripAndGrid(const QWidget &window, rt::Control &strip, rt::Control &grid, int stripHeight, int minWidth);

} // namespace host
