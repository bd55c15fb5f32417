#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zivuz {

// A code of a condition line with the text the condition grid shows for it.
struct ConditionCode
{
    QString code;
    QString display;
};

// The fixed lists of a condition line, in the order the condition grid offers
// them. A condition is written only from these codes: a code outside them,
// typed or stored, never reaches the SQL text.
const std::vector<ConditionCode> &bracketCodes();   // " " (no bracket) and "("
const std::vector<ConditionCode> &operatorCodes();  // "=" … "is not null"
const std::vector<ConditionCode> &joinCodes();      // " ", "AND", "OR", ") AND", ") OR", ")"

// The display text of a code of the list; nothing for a code it does not hold.
std::optional<QString> codeDisplay(const std::vector<ConditionCode> &codes, const QString &code);

// The operators that compare with a value: all but "is null" and "is not null".
bool takesValue(const QString &op);

// What a join does to the bracket depth: -1 when it closes one, else 0.
int joinDepth(const QString &join);

} // namespace zivuz
