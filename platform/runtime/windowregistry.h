#pragma once

#include "platform/runtime/classregistry.h"
#include "platform/runtime/message.h"
#include "platform/runtime/window.h"

#include <QList>
#include <QString>

#include <memory>

namespace rt {

// The window classes by name. A window's .cpp registers its class once with a
// static object:
//
//     static const rt::WindowClass<w_dberror> registered("w_dberror");
using WindowRegistry = ClassRegistry<Window>;

template <class W>
using WindowClass = RegisteredClass<Window, W>;

// How a sheet is placed in its frame when it opens.
enum class ArrangeOpen { Original, Cascaded, Layered };

// Opens a window by class name with the parameter in Message. Answers 1, or -1
// when no class of that name is registered. A response window's call returns
// only after the window has closed, with its answer in Message.
int openWindow(const QString &className, const OpenParm &parm = {}, Window *parent = nullptr);

// Opens a sheet in an MDI frame. A sheet class has one instance per frame:
// opening it again brings the open one forward and runs no open event. The
// position (of the sheet in a window list menu) is accepted for the callers'
// sake; the frame keeps no such list. A response, pop-up or child window
// opens as its type says, over the frame, as openWindow() opens it.
int openSheet(const QString &className, const OpenParm &parm, Window *frame, int position = 0,
              ArrangeOpen arrange = ArrangeOpen::Original);

// An open window of that class (any case), or null.
Window *findWindow(const QString &className);
// The open windows, in the order they were opened.
QList<Window *> openWindows();

} // namespace rt
