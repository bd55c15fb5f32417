#pragma once

#include "platform/datawindow/definition.h"

#include <QString>

#include <functional>

namespace dw {

// What Describe needs from the data window beyond its definition.
struct DescribeContext
{
    // Evaluate('expression', row): the value as text, or "!" when the
    // expression is not valid. Without it Evaluate answers "!".
    std::function<QString(const QString &expression, long row)> evaluate;
};

// The runtime's Describe: one or more property paths separated by blanks,
// answered one per line. "!" for a name or property that does not exist, "?"
// for a property of an existing object that has no value.
QString describe(const Definition &d, const QString &request, const DescribeContext &context = {});

// The value of one property path, as describe() answers it.
QString describeProperty(const Definition &d, const QString &path);

} // namespace dw
