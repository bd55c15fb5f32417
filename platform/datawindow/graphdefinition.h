#pragma once

#include "platform/datawindow/definition.h"
#include "platform/datawindow/graph.h"

#include <QString>

#include <optional>

namespace dw {

// A graph object of a data window object (type: graph). Its properties, as
// the YAML files write them and Describe and Modify address them
// ("gr_1.graphtype", "gr_1.title", "gr_1.category.label"):
//   graphtype         the runtime's graph type number (7 column, 12 line, 13 pie …)
//   category          expression giving each row's category ("ksmc")
//   category.label    the category axis title
//   category.sort     0 categories in the order the rows bring them, 1 ascending, 2 descending
//   category.key      expression that tells categories apart when it is not
//                     their text ("getrow()": a category per row, so that two
//                     rows showing the same text stay two points)
//   values            expression giving the value: a plain expression is summed over
//                     the rows of its category and series, an aggregate "for graph"
//                     ("sum(jzrc for graph)") runs over those rows
//   values.label      the value axis title, drawn upwards
//   series            expression giving each row's series; none: one series
//   title, title.display, title.font.{face,height,weight}
//   label.display, label.font.*     the data point labels (pie slices …)
//   legend            0 none, 1 left, 2 right, 3 top, 4 bottom
//   legend.display, legend.font.*   the legend entries
//   background.color  a BGR long, white by default
// The *.display properties are display expressions over the graph terms
// (category, series, sumforcategory, sumforgraph, percentofseries,
// categorynumber). A graph data window's graph fills the data window. In a
// d_*.dw.yaml file:
//   processing: graph
//   objects:
//     - type: graph
//       name: gr_1
//       graphtype: 13
//       category: xq
//       values: sum(jzrc for graph)
//       title: 按星期分布统计急诊人次图形分析
//       title.font: {face: 楷体_GB2312, height: -12, weight: 700}
//       legend: 2
//       legend.display: "category + '(' + sumforcategory + ')'"
//       label.display: "category + ' ---------------' + string(percentofseries, '0.0%')"
// Data labels are drawn on pie slices; columns, bars and lines show their
// values by the value axis.

// The graph object of that name (without regard to case); with an empty
// name the first graph object. nullptr when there is none.
const DwObject *graphObject(const Definition &d, const QString &name = {});

GraphStyle graphStyle(const DwObject &graph);

// A graph text's font from the system's face name ("楷体_GB2312", "宋体"),
// its size in points and its weight (400 regular, 700 bold), as text
// objects map faces to the fonts installed here.
QFont graphFont(const QString &face, int points, int weight = 400);

// Whether a graph object may take the value for the property, as loading and
// Modify check it; false with error naming what is wrong.
bool checkGraphProperty(const QString &property, const QString &value, QString &error);
// A graph object's properties as a whole (graphtype, category, values …).
bool checkGraphObject(const DwObject &graph, QString &error);

// What Describe answers for a graph property that graphs answer in their own
// way (the title in double quotes, defaults); nullopt where an object's plain
// answer applies.
std::optional<QString> describeGraphProperty(const DwObject &graph, const QString &property);

} // namespace dw
