#pragma once

#include "platform/datawindow/definition.h"
#include "platform/datawindow/property.h"

#include <QString>

namespace dw {

// Sets one property by path, as one assignment of Modify does. Code that has a
// value from a user calls this (or a typed setter built on it) directly, so the
// value never has to be quoted into a Modify text.
bool setProperty(Definition &d, const QString &path, const Property &value, QString &error);

// The runtime's Modify: assignments "path=value" applied in order, separated by
// blanks or by nothing after a number ("…margin.top=96datawindow.print…"). A
// value is a number, a bare word, or quoted in ' or " with ~ escapes (~' ~" ~~
// ~t ~r ~n); "value~texpression" sets a property computed per row. Answers ""
// when every assignment was taken, else the error of the first refused one;
// those before it stay applied.
QString modify(Definition &d, const QString &text);

} // namespace dw
