#pragma once

#include <QString>

#include <optional>

namespace zivuz {

// How a report window puts a filter answer's condition into its select:
// " AND (" condition ")" goes before the select's GROUP BY, else before its
// ORDER BY, else at its end. Only the select's outer level counts: a GROUP BY
// or ORDER BY inside brackets (a subquery), a text, a quoted name or a
// comment is not the select's own. Positions are full width, so a select that
// grew past 32,767 characters through stacked filters still splices right.
//
// The condition must stay inside its brackets whatever it holds. Nothing is
// answered for one that does not: brackets that close before they open or
// stay open, a text or quoted name left open, a comment or a ";" outside a
// text. The caller then keeps its select and tells the user.
std::optional<QString> spliceCondition(const QString &select, const QString &condition);

// Whether the condition stands on its own inside brackets (see above).
bool isSelfContained(const QString &condition);

} // namespace zivuz
