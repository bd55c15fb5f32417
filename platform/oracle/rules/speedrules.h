#pragma once

#include "platform/oracle/ast.h"
#include "platform/oracle/emitted.h"

#include <QSet>

#include <array>
#include <optional>
#include <vector>

namespace oracle {

// The translator's speed rules. Each gives the rows the plain lowering gives,
// faster, on selects the system's reports run; each can be switched off, and
// the report selects are tested with all of them off and on for the same rows.
enum class Rule {
    WholeArithmetic,        // + - * and MOD of bounded whole numbers as SQLite's integer operators
    TruncExactRatio,        // TRUNC of an exact quotient of whole numbers as an integer division
    DateSlices,             // TO_CHAR of a DATE in a fixed picture as a slice of its stored text
    SubstrOfToChar,         // SUBSTR(TO_CHAR(x, picture), …) in one call
    ToDatePlus,             // TO_DATE(t, picture) ± n in one call
    TimeOfDayBand,          // the end of a time-of-day band worked out in minutes of the day
    ConcatWithText,         // || beside a text that is never empty as SQLite's own ||
    HoistWholeTerms,        // whole terms a one-table select repeats, worked out once per row
    NullsOrderFromWhere,    // no NULLS FIRST/LAST on an ORDER BY column the WHERE keeps from NULL
};

class RuleSet {
public:
    static RuleSet all();
    static RuleSet none() { return RuleSet(0); }
    static const std::array<Rule, 9> &every();
    static const char *name(Rule rule);

    bool has(Rule rule) const { return m_bits & bit(rule); }
    bool empty() const { return m_bits == 0; }
    RuleSet with(Rule rule) const { return RuleSet(m_bits | bit(rule)); }
    RuleSet without(Rule rule) const { return RuleSet(m_bits & ~bit(rule)); }
    bool operator==(const RuleSet &) const = default;

private:
    explicit RuleSet(unsigned bits) : m_bits(bits) {}
    static unsigned bit(Rule rule) { return 1u << unsigned(rule); }
    unsigned m_bits;
};

// Per parameter: -1 unless the value bound is a whole number of at most
// kWholeBind in magnitude, else the first parameter bound to that same number
// (itself when it is the first).
using BindShape = std::vector<int>;

// The rules of one translation: which are on, the shape of the binds it is
// made for, and the binds whose being whole a rule asked about.
class SpeedRules {
public:
    // Largest magnitude of a bound whole number that arithmetic takes as one.
    static constexpr qint64 kWholeBind = 1'000'000;

    SpeedRules(RuleSet on, const BindShape &shape) : m_on(on), m_shape(shape) {}

    bool has(Rule rule) const { return m_on.has(rule); }
    bool any() const { return !m_on.empty(); }

    // The bound of a whole-number expression. A bind is one where the shape
    // says its value is; either way the question is kept, so that the session
    // knows which values to look at.
    std::optional<qint64> whole(const ast::Expr &e, const Emitted &lowered);
    const QSet<int> &askedBinds() const { return m_asked; }

    // A bind the shape says holds a small whole number is read from the first
    // parameter bound to that number, so that the terms built on equal numbers
    // are seen to be the same.
    void bindOfShape(const ast::Expr &e, Emitted &out) const;

private:

    RuleSet m_on;
    const BindShape &m_shape;
    QSet<int> m_asked;
};

} // namespace oracle
