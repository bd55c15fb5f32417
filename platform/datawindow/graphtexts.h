#pragma once

#include "platform/datawindow/expression/expression.h"
#include "platform/datawindow/graph.h"

#include <QHash>
#include <QString>

namespace dw {

// Evaluates a graph's display expressions for one of its data points: the
// title, a data label or a legend entry, over the graph terms (category,
// series, sumforcategory, sumforgraph, percentofseries, categorynumber).
// Expressions are parsed once per text and kept.
class GraphTexts
{
public:
    // The text for the point (series and category numbered from 1); empty
    // with error set when the expression is not valid or fails.
    QString text(const QString &expression, const GraphData &data, int series, int category,
                 QString *error = nullptr) const;

    // The graph term's value for a point, as the expressions see it.
    static rt::Value term(GraphTerm term, const GraphData &data, int series, int category);

private:
    mutable QHash<QString, Expression> expressions_;
};

} // namespace dw
