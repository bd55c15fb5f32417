#pragma once

#include <QString>

#include <optional>

namespace host {
class u_qbv_dw;
class w_base;
} // namespace host

namespace zivuz {

// The filter dialog's answer: the condition over the target grid's database
// names and its readable text, each in its outer brackets.
struct FilterAnswer
{
    QString condition;
    QString readable;

    // The answer in Message.StringParm: condition, "^", readable text.
    QString text() const { return condition + QLatin1Char('^') + readable; }
};

// Opens the filter dialog over the columns of `grid`, which the focus makes
// the window's active grid. Nothing is answered when no grid is active, the
// dialog does not open or it writes no answer (cancelled): an earlier
// window's answer left in Message is never read as this one's.
std::optional<FilterAnswer> askFilterCondition(host::w_base &window, host::u_qbv_dw &grid);

// Gives `grid` the select with the condition spliced in and the system's
// transaction, or tells the user why not and answers false: the condition
// does not stand on its own, or the grid refuses the select.
bool installFilterCondition(host::u_qbv_dw &grid, const QString &select, const QString &condition);

} // namespace zivuz
