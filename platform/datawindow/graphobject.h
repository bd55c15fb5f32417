#pragma once

#include "platform/datawindow/definition.h"
#include "platform/datawindow/graph.h"

#include <QString>

namespace dw {

class DataWindow;

// The graph's categories, series and values from the data window's primary
// rows, as its graph object (graphdefinition.h) asks for them. False with
// error when an expression is not valid or fails.
bool graphData(const DataWindow &dw, const DwObject &graph, GraphData &out, QString &error);

} // namespace dw
