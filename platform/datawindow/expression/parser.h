#pragma once

#include "platform/datawindow/expression/ast.h"

#include <QString>

namespace dw {

// Parses an expression of the data window language into its tree. On error
// answers nullptr and error names what went wrong and where ("… at position 7").
// nodeCount receives the number of nodes, numbered by their slot.
NodePtr parseExpression(const QString &text, int &nodeCount, QString &error);

} // namespace dw
