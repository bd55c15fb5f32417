#include "platform/oracle/rules/speedrules.h"

#include "platform/oracle/rules/rules.h"

#include <algorithm>

namespace oracle {

using namespace ast;

const std::array<Rule, 9> &RuleSet::every()
{
    static const std::array<Rule, 9> rules = {
        Rule::WholeArithmetic, Rule::TruncExactRatio, Rule::DateSlices,     Rule::SubstrOfToChar,
        Rule::ToDatePlus,      Rule::TimeOfDayBand,   Rule::ConcatWithText, Rule::HoistWholeTerms,
        Rule::NullsOrderFromWhere,
    };
    return rules;
}

RuleSet RuleSet::all()
{
    RuleSet set = none();
    for (Rule rule : every())
        set = set.with(rule);
    return set;
}

const char *RuleSet::name(Rule rule)
{
    switch (rule) {
    case Rule::WholeArithmetic:
        return "whole arithmetic";
    case Rule::TruncExactRatio:
        return "TRUNC of an exact ratio";
    case Rule::DateSlices:
        return "date slices";
    case Rule::SubstrOfToChar:
        return "SUBSTR of TO_CHAR";
    case Rule::ToDatePlus:
        return "TO_DATE plus days";
    case Rule::TimeOfDayBand:
        return "time-of-day band";
    case Rule::ConcatWithText:
        return "concatenation with a text";
    case Rule::HoistWholeTerms:
        return "hoisted whole terms";
    case Rule::NullsOrderFromWhere:
        return "NULL order from the WHERE";
    }
    return "?";
}

namespace {

bool isSmallWholeLiteral(const QString &text)
{
    return text.size() <= 9 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

std::optional<qint64> SpeedRules::whole(const Expr &e, const Emitted &lowered)
{
    if (e.kind == Expr::Kind::Bind)
        m_asked.insert(e.bindIndex);
    return lowered.facts.whole;
}

// Equal whole numbers are read from one parameter, so that the terms built on
// them are seen to be the same.
void SpeedRules::bindOfShape(const Expr &e, Emitted &out) const
{
    const size_t at = size_t(e.bindIndex);
    if (at >= m_shape.size() || m_shape[at] < 0)
        return;
    out.sql = QStringLiteral("?%1").arg(m_shape[at] + 1);
    out.facts.whole = kWholeBind;
}

void SpeedRules::lowered(const Expr &e, Emitted &out)
{
    const bool wholes = has(Rule::WholeArithmetic) || has(Rule::TruncExactRatio) || has(Rule::TimeOfDayBand)
                        || has(Rule::HoistWholeTerms);
    switch (e.kind) {
    case Expr::Kind::Number:
        if (wholes && isSmallWholeLiteral(e.text))
            out.facts.whole = e.text.toLongLong();
        return;
    case Expr::Kind::String:
        out.facts.neverEmpty = has(Rule::ConcatWithText);
        return;
    case Expr::Kind::Bind:
        if (wholes)
            bindOfShape(e, out);
        return;
    case Expr::Kind::Binary:
        if (has(Rule::WholeArithmetic) && rules::wholeArithmetic(e, out, *this))
            return;
        if (has(Rule::TruncExactRatio))
            rules::keepRatio(e, out, *this);
        if (has(Rule::ConcatWithText))
            rules::concatWithText(e, out);
        if (has(Rule::ToDatePlus))
            rules::toDatePlus(e, out);
        return;
    case Expr::Kind::Function:
        if (has(Rule::DateSlices)) {
            rules::dateSlice(e, out);
            rules::digitSliceAsNumber(e, out);
        }
        if (has(Rule::WholeArithmetic))
            rules::wholeRemainder(e, out, *this);
        if (has(Rule::TruncExactRatio))
            rules::truncExactRatio(e, out, *this);
        if (has(Rule::SubstrOfToChar))
            rules::substrOfToChar(e, out);
        if (has(Rule::TimeOfDayBand))
            rules::timeOfDayBand(e, out, *this);
        return;
    default:
        return;
    }
}

} // namespace oracle
