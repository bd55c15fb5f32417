#pragma once

#include "platform/datawindow/definition.h"
#include "platform/datawindow/graph.h"

#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace dw {

class DataWindow;

// The primary rows behind each data point, by (series, category) numbered
// from 1: what a script reads when the user points at a point.
using GraphRows = std::map<std::pair<int, int>, std::vector<long>>;

// The graph's categories, series and values from the data window's primary
// rows, as its graph object (graphdefinition.h) asks for them, and, when
// asked, the rows of each point. False with error when an expression is not
// valid or fails.
bool graphData(const DataWindow &dw, const DwObject &graph, GraphData &out, QString &error,
               GraphRows *pointRows = nullptr);

} // namespace dw
