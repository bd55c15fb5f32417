/*
 * Picks the rules to run by the kind of a node and passes them its already lowered parts. Literals
 * gain facts here, and binds of a known shape also new SQL; the rules for the enclosing operators
 * and calls read both, so children must be lowered before their parents. Order within a case
 * matters, because a later rule sees what an earlier one left in out.
 */
#include "platform/oracle/rules/rules.h"

#include <algorithm>

namespace oracle::rules {

using namespace ast;

namespace {

bool isSmallWholeLiteral(const QString &text)
{
    // Nine digits at most, so toLongLong cannot overflow; a sign, point or exponent disqualifies
    // the text.
    return text.size() <= 9 && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

void lowered(const Expr &e, Emitted &out, SpeedRules &rules)
{
    const bool wholes = rules.has(Rule::WholeArithmetic) || rules.has(Rule::TruncExactRatio)
                        || rules.has(Rule::TimeOfDayBand) || rules.has(Rule::HoistWholeTerms);
    switch (e.kind) {
    case Expr::Kind::Number:
        if (wholes && isSmallWholeLiteral(e.text))
            out.facts.whole = e.text.toLongLong();
        return;
    case Expr::Kind::String:
        out.facts.neverEmpty = rules.has(Rule::ConcatWithText);
        return;
    case Expr::Kind::Bind:
        if (wholes)
            rules.bindOfShape(e, out);
        return;
    case Expr::Kind::Binary:
        // A product taken here needs no ratio of its own: ratioOf then uses it as one whole factor
        // through its bound.
        if (rules.has(Rule::WholeArithmetic) && wholeArithmetic(e, out, rules))
            return;
        if (rules.has(Rule::TruncExactRatio))
            keepRatio(e, out, rules);
        if (rules.has(Rule::ConcatWithText))
            concatWithText(e, out);
        if (rules.has(Rule::ToDatePlus))
            toDatePlus(e, out);
        return;
    case Expr::Kind::Function:
        if (rules.has(Rule::DateSlices)) {
            dateSlice(e, out);
            digitSliceAsNumber(e, out);
        }
        if (rules.has(Rule::WholeArithmetic))
            wholeRemainder(e, out, rules);
        if (rules.has(Rule::TruncExactRatio))
            truncExactRatio(e, out, rules);
        if (rules.has(Rule::SubstrOfToChar))
            substrOfToChar(e, out);
        if (rules.has(Rule::TimeOfDayBand))
            timeOfDayBand(e, out, rules);
        return;
    default:
        return;
    }
}

} // namespace oracle::rules
