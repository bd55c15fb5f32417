#pragma once

#include "zivuz/conditions/filteranswer.h"

#include <QString>

#include <variant>
#include <vector>

namespace dw {
class DataWindow;
}

namespace zivuz {

// One line of the condition grid as the builder reads it; a cell left empty
// is a null text, a line without a column has column 0.
struct ConditionLine
{
    QString sign;     // "(" opens a bracket before the line
    qint32 column = 0; // the target grid's column, counted from 1
    QString op;       // an operator code
    QString value;    // as typed or chosen
    QString join;     // a join code; a closing bracket comes only from here
};

// Why OK keeps the dialog open: a text for the status line, an error box
// titled "错误", or nothing shown at all.
struct BuildRefusal
{
    enum class Shown { StatusLine, ErrorBox, Nothing };
    Shown shown = Shown::Nothing;
    QString text;
};

// The lines' condition, in their order up to the first incomplete line (no
// column, no operator, or no value where the operator takes one).
//
// Every part of the SQL text is checked before it is written: the column's
// database name comes from the target grid by the line's column number; the
// bracket, operator and join are codes of their fixed lists; a text value is
// a literal of its own; a date is one of the seven date forms with a real day
// and time of day, written as TO_DATE of its text; any other value is a plain
// number. Brackets must close at the outer level, so that no OR of the
// condition reaches past the brackets its caller puts round it.
std::variant<FilterAnswer, BuildRefusal> buildCondition(const std::vector<ConditionLine> &lines,
                                                         const dw::DataWindow &target);

// The status-line texts of the refusals.
inline constexpr char16_t kSyntaxError[] = u"过滤条件语法错误！";
inline constexpr char16_t kDateError[] = u"请输入有效日期格式(建议：yyyymmdd)！";
inline constexpr char16_t kNumberError[] = u"请输入有效数字(如：12或-3.5)！";
inline constexpr char16_t kBracketError[] = u"过滤条件括号不匹配！";
inline constexpr char16_t kCaretError[] = u"语法中不能含有系统关键字符号！";

} // namespace zivuz
