#pragma once

#include "platform/datawindow/definition.h"

#include <QString>

#include <optional>

namespace dw {

// What a property path of Describe or Modify names: the data window itself, a
// column (by name, "#n", or its database name "TABLE.COL"), a band, or another
// object, and the property below it ("Edit.Style", "Text", "Print.Margin.Left").
struct PropertyTarget
{
    enum class Kind { DataWindow, Column, Band, Object };
    Kind kind = Kind::DataWindow;
    int index = -1;       // into columns, bands or objects
    QString property;     // as written, without the object part
};

// Names are matched without regard to case. A name that is both a column and a
// database name of another column resolves to the column's own name first.
std::optional<PropertyTarget> resolvePropertyPath(const Definition &d, const QString &path);

} // namespace dw
