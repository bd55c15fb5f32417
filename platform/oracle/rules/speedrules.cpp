/*
 * Builds the sets by which rules are switched on and off, and handles the binds that the rules of
 * one translation share. bindOfShape turns the shape into a bound on a lowered bind, and whole
 * hands that bound to a rule while noting which bind was asked about. A bind must therefore pass
 * through bindOfShape before an enclosing rule asks.
 */
#include "platform/oracle/rules/speedrules.h"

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

std::optional<qint64> SpeedRules::whole(const Expr &e, const Emitted &lowered)
{
    if (e.kind == Expr::Kind::Bind)
        m_asked.insert(e.bindIndex);
    return lowered.facts.whole;
}

void SpeedRules::bindOfShape(const Expr &e, Emitted &out) const
{
    // A negative index becomes huge as size_t and fails the range test too; an empty shape leaves
    // every bind plain.
    const size_t at = size_t(e.bindIndex);
    if (at >= m_shape.size() || m_shape[at] < 0)
        return;
    // SQLite counts parameters from 1, the shape from 0: shape {0, 0, 2} reads ?1, ?1 and ?3.
    out.sql = QStringLiteral("?%1").arg(m_shape[at] + 1);
    out.facts.whole = kWholeBind;
}

} // namespace oracle
