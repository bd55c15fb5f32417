/*
 * Resolves the names of a parsed expression against one context, then computes the expression's
 * value for a row by walking its tree. bindProgram has to succeed first: it fills tables indexed
 * by node slot, and the evaluator reads those instead of looking names up again for each row. From
 * evaluate, control passes to eval, which picks a method by node kind; that method calls eval
 * again for its operands. The first failure is kept in error_, and from then on eval returns at
 * once, so a method may evaluate several operands and test failed() once after them.
 */
#include "platform/datawindow/expression/evaluator.h"

#include <array>

namespace dw {
namespace {

struct GraphTermName
{
    const char *name;
    GraphTerm term;
};

// The array takes its length from the list, so an entry can be added without changing a count.
constexpr std::array kGraphTerms = {
    GraphTermName{"category", GraphTerm::Category},
    GraphTermName{"series", GraphTerm::Series},
    GraphTermName{"sumforcategory", GraphTerm::SumForCategory},
    GraphTermName{"sumforgraph", GraphTerm::SumForGraph},
    GraphTermName{"percentofseries", GraphTerm::PercentOfSeries},
    GraphTermName{"categorynumber", GraphTerm::CategoryNumber},
};

// Columns come first, then retrieval arguments, then the graph's terms, so a
// column may carry the name of a term.
NameBinding resolve(const QString &name, const ExpressionContext &context)
{
    // Column and argument numbers start at 1; zero or less is taken as not found, and the search
    // goes on to the next kind.
    if (const int column = context.columnIndex(name); column > 0)
        return {NameBinding::Kind::Column, column};
    if (const int argument = context.argumentIndex(name); argument > 0)
        return {NameBinding::Kind::Argument, argument};
    for (const GraphTermName &term : kGraphTerms) {
        // The term travels as a plain int in the binding's index; Evaluator::name casts it back.
        if (name.compare(QLatin1StringView(term.name), Qt::CaseInsensitive) == 0)
            return {NameBinding::Kind::Graph, int(term.term)};
    }
    // The default binding has kind None, which bindNode turns into an error.
    return {};
}

// Visits a node before its children and stops at the first failure, so the error reported is the
// first in tree order. A lookupdisplay call is therefore checked before its argument: an unknown
// name there is reported as "needs a column", not as an unknown column.
class Binder
{
public:
    Binder(const ExpressionContext &context, ExpressionBinding &binding, QString &error)
        : context_(context), binding_(binding), error_(error) {}

    bool visit(const Node *node)
    {
        // Absent children, such as the upper bound of a test that is no range or a missing else,
        // count as bound, so callers pass them without a check.
        if (!node)
            return true;
        if (!bindNode(*node))
            return false;
        for (const NodePtr &arg : node->args) {
            if (!visit(arg.get()))
                return false;
        }
        for (const CaseArm &arm : node->arms) {
            for (const CaseTest &test : arm.tests) {
                if (!visit(test.low.get()) || !visit(test.high.get()))
                    return false;
            }
            if (!visit(arm.result.get()))
                return false;
        }
        return visit(node->otherwise.get());
    }

private:
    const ExpressionContext &context_;
    ExpressionBinding &binding_;
    QString &error_;

    bool bindNode(const Node &node)
    {
        if (node.kind == Node::Kind::Name) {
            binding_.names[node.slot] = resolve(node.text, context_);
            if (binding_.names[node.slot].kind == NameBinding::Kind::None)
                return fail(node, QStringLiteral("unknown column '%1'").arg(node.text));
        } else if (node.kind == Node::Kind::ColumnNumber) {
            // The node carries its column number itself, so nothing goes into the names table.
            // With 12 columns, 1 to 12 pass while 0 and 13 fail here, once, rather than at every
            // row.
            if (node.number < 1 || node.number > context_.columnCount())
                return fail(node, QStringLiteral("no column %1").arg(node.text));
        } else if (node.kind == Node::Kind::Call && node.function == Function::LookUpDisplay) {
            // windowCall takes the column number from this argument without evaluating it, so a
            // retrieval argument, a graph term or a computed value has to be refused here.
            const Node &arg = *node.args[0];
            const bool isColumn = arg.kind == Node::Kind::ColumnNumber
                || (arg.kind == Node::Kind::Name && resolve(arg.text, context_).kind == NameBinding::Kind::Column);
            if (!isColumn)
                return fail(arg, QStringLiteral("lookupdisplay needs a column"));
        }
        return true;
    }

    bool fail(const Node &node, const QString &what)
    {
        error_ = QStringLiteral("%1 at position %2").arg(what).arg(node.position);
        return false;
    }
};

// A null divisor is not a zero: arithmetic hands it to Value::divide instead of taking the
// division by zero path.
bool isZero(const rt::Value &value)
{
    return value.isNumber() && !value.isNull() && value.toDouble() == 0;
}

// A date against a datetime compares with the datetime's day, and a time with
// its time of day, so that a find for a day, written rysj = Date('2014-04-23'),
// finds that day's rows, and one for a time those at that time.
void alignPart(const rt::Value &part, rt::Value &whole)
{
    if (whole.type() != rt::Type::DateTime || whole.isNull())
        return;
    if (part.type() == rt::Type::Date)
        whole = rt::Value(whole.toDate());
    else if (part.type() == rt::Type::Time)
        whole = rt::Value(whole.toTime());
}

void alignDates(rt::Value &a, rt::Value &b)
{
    // Either side may hold the datetime, so both directions are tried. At most one changes
    // anything: once a datetime is cut to a date or time, neither side qualifies again, and two
    // datetimes are left whole.
    alignPart(a, b);
    alignPart(b, a);
}

CrosstabStatistic crosstabStatistic(Function function)
{
    switch (function) {
    case Function::CrosstabMin: return CrosstabStatistic::Min;
    case Function::CrosstabMax: return CrosstabStatistic::Max;
    case Function::CrosstabAvg: return CrosstabStatistic::Avg;
    case Function::CrosstabCount: return CrosstabStatistic::Count;
    // windowCall passes only the five crosstab functions, so this is the CrosstabSum case.
    default: return CrosstabStatistic::Sum;
    }
}

} // namespace

// Records which context, serial and layout the binding was made for, since Expression::bindingFor
// compares these three before using it again. The context is kept by address and not owned. Both
// tables get one entry for each node, so any slot indexes them directly. After a false return the
// names are only partly resolved and the binding must not be evaluated.
bool bindProgram(const ExpressionProgram &program, const ExpressionContext &context,
                 ExpressionBinding &binding, QString &error)
{
    binding.context = &context;
    binding.serial = context.serial();
    binding.layout = context.layoutVersion();
    binding.names.assign(size_t(program.nodeCount), NameBinding{});
    // Starts with empty memos, so no total remembered under an earlier binding can be returned.
    binding.aggregates.assign(size_t(program.nodeCount), AggregateMemo{});
    return Binder(context, binding, error).visit(program.root.get());
}

// Resets everything that belongs to a single run, so one evaluator can serve row after row. The
// row is not checked here but in column(), when a column is read: an expression without columns,
// such as 1 + 2, also has a value for row 0.
rt::Value Evaluator::evaluate(long row)
{
    row_ = row;
    rowCount_ = context_.rowCount();
    textMade_ = 0;
    error_.clear();
    rt::Value result = eval(*program_.root);
    // What was computed before the failure is dropped, so a caller never sees a partial result.
    return failed() ? rt::Value() : result;
}

rt::Value Evaluator::fail(const Node &node, const QString &what)
{
    // Only the first message is kept. Methods further up may also fail on the null that a failed
    // operand returned, and would otherwise hide the cause.
    if (error_.isEmpty())
        error_ = QStringLiteral("%1 at position %2").arg(what).arg(node.position);
    return {};
}

rt::Value Evaluator::eval(const Node &node)
{
    if (failed())
        return {};
    switch (node.kind) {
    case Node::Kind::Number:
    case Node::Kind::String:
    case Node::Kind::Constant:
        // Literal values were made once by Expression::parse; Constant also covers calls that were
        // folded there.
        return program_.literals[node.slot];
    case Node::Kind::Name:
        return name(node);
    case Node::Kind::ColumnNumber:
        return column(node, int(node.number));
    case Node::Kind::Negate: {
        bool ok = true;
        rt::Value value = rt::Value::negate(eval(*node.args[0]), &ok);
        // If the operand itself failed, fail() keeps the operand's message and this one is
        // ignored.
        return ok ? value : fail(node, QStringLiteral("a sign needs a number"));
    }
    case Node::Kind::Not: {
        bool ok = true;
        rt::Value value = rt::Value::logicalNot(eval(*node.args[0]), &ok);
        return ok ? value : fail(node, QStringLiteral("not needs a condition"));
    }
    case Node::Kind::Binary:
        return binary(node);
    case Node::Kind::IsNull:
        // The inequality flips the answer for "is not null": for 5, isNull() is false and negated
        // is true, giving true. The result itself is never null.
        return rt::Value(eval(*node.args[0]).isNull() != node.negated);
    case Node::Kind::Like:
        return like(node);
    case Node::Kind::In:
        return in(node);
    case Node::Kind::Between:
        return between(node);
    case Node::Kind::Call:
        return call(node);
    case Node::Kind::Aggregate:
        return aggregate(node);
    case Node::Kind::Case:
        return caseOf(node);
    }
    return {};
}

rt::Value Evaluator::name(const Node &node)
{
    const NameBinding &bound = binding_.names[node.slot];
    switch (bound.kind) {
    case NameBinding::Kind::Column:
        return column(node, bound.index);
    case NameBinding::Kind::Argument:
        return context_.argumentValue(bound.index);
    case NameBinding::Kind::Graph:
        return context_.graphTerm(GraphTerm(bound.index), row_);
    case NameBinding::Kind::None:
        break;
    }
    return fail(node, QStringLiteral("unknown column '%1'").arg(node.text));
}

rt::Value Evaluator::column(const Node &node, int column)
{
    // Rows count from 1: with 10 rows, 0 and 11 fail. The row may also be one that an aggregate is
    // stepping through, as accumulate sets row_ for each.
    if (row_ < 1 || row_ > rowCount_)
        return fail(node, QStringLiteral("row %1 does not exist").arg(row_));
    return context_.columnValue(column, row_);
}

rt::Value Evaluator::binary(const Node &node)
{
    // These two must leave before the operands are evaluated below, because their right side may
    // have to stay unevaluated.
    if (node.op == BinaryOp::And || node.op == BinaryOp::Or)
        return logical(node);
    rt::Value a = eval(*node.args[0]);
    rt::Value b = eval(*node.args[1]);
    if (failed())
        return {};
    switch (node.op) {
    case BinaryOp::Add:
    case BinaryOp::Subtract:
    case BinaryOp::Multiply:
    case BinaryOp::Divide:
    case BinaryOp::Power:
        return arithmetic(node, a, b);
    default:
        alignDates(a, b);
        return comparison(node, node.op, a, b);
    }
}

// The right side is evaluated only when the left does not decide, as the
// runtime does; a null left side leaves the answer to the right.
rt::Value Evaluator::logical(const Node &node)
{
    const rt::Value a = eval(*node.args[0]);
    const bool isAnd = node.op == BinaryOp::And;
    // One comparison serves both operators: false decides an "and" (false != true), true decides
    // an "or" (true != false). In the other cases, and for a null or a left side that is no
    // boolean, the right side is needed. A fault on the right goes unreported when the left
    // decides.
    if (a.type() == rt::Type::Boolean && !a.isNull() && a.toBool() != isAnd)
        return a;
    const rt::Value b = eval(*node.args[1]);
    if (failed())
        return {};
    bool ok = true;
    rt::Value value = isAnd ? rt::Value::logicalAnd(a, b, &ok) : rt::Value::logicalOr(a, b, &ok);
    return ok ? value : fail(node, QStringLiteral("%1 needs conditions").arg(isAnd ? "and" : "or"));
}

// Text + anything joins the other's text form ('第 ' + page() + ' 页'); a
// division by zero gives null, an empty cell, rather than stopping the rows.
rt::Value Evaluator::arithmetic(const Node &node, const rt::Value &a, const rt::Value &b)
{
    // True when exactly one side is text; two texts go to Value::add below. A side of type Any is
    // left to Value::add as well, since its type says nothing about which is meant.
    if (node.op == BinaryOp::Add && (a.type() == rt::Type::String) != (b.type() == rt::Type::String)
        && a.type() != rt::Type::Any && b.type() != rt::Type::Any) {
        // Joining with null gives a null text, rather than the text with null's written form
        // attached.
        if (a.isNull() || b.isNull())
            return rt::Value::null(rt::Type::String);
        return fitting(node, rt::Value(a.toString() + b.toString()));
    }
    bool ok = true;
    rt::Value value;
    switch (node.op) {
    case BinaryOp::Add: value = rt::Value::add(a, b, &ok); break;
    case BinaryOp::Subtract: value = rt::Value::subtract(a, b, &ok); break;
    case BinaryOp::Multiply: value = rt::Value::multiply(a, b, &ok); break;
    case BinaryOp::Divide:
        // Has to come before the divide: 5 / 0 becomes a null decimal, while a left side that is
        // no number goes on to Value::divide and its ok flag.
        if (isZero(b) && a.isNumber())
            return rt::Value::null(rt::Type::Decimal);
        value = rt::Value::divide(a, b, &ok);
        break;
    default: value = rt::Value::power(a, b, &ok); break;
    }
    if (!ok)
        return fail(node, QStringLiteral("cannot compute with %1 and %2").arg(a.describe(), b.describe()));
    // Joined texts arrive here too, from Value::add; fitting passes values of other types through
    // unchanged.
    return fitting(node, std::move(value));
}

// Texts joined again and again double in length: each is held to the limit,
// and all of them together to what one evaluation may make.
rt::Value Evaluator::fitting(const Node &node, rt::Value value)
{
    if (value.type() != rt::Type::String)
        return value;
    // The size counts UTF-16 units, so a character outside the basic plane counts as two.
    const qsizetype length = value.toString().size();
    const QLatin1StringView what(node.kind == Node::Kind::Call ? functionInfo(node.function).name : "joining texts");
    QString error;
    if (!textFits(what, length, error))
        return fail(node, error);
    // Intermediate texts count as well and are never taken off again: ('ab' + 'cd') + 'ef' adds 4
    // and then 6, ten in all. Texts made for each row of an aggregate add to the same sum.
    textMade_ += length;
    if (textMade_ > kMaxTextMade)
        return fail(node, QStringLiteral("the expression makes more than %1 characters of text").arg(kMaxTextMade));
    return value;
}

// Compares the values as they come, so a datetime that should match a plain date must be aligned
// before the call. The answer may be null, hence callers test isNull() before toBool(). The node
// serves only to place the error message.
rt::Value Evaluator::comparison(const Node &node, BinaryOp op, const rt::Value &a, const rt::Value &b)
{
    bool ok = true;
    rt::Value value;
    switch (op) {
    case BinaryOp::Equal: value = rt::Value::equal(a, b, &ok); break;
    case BinaryOp::NotEqual: value = rt::Value::notEqual(a, b, &ok); break;
    case BinaryOp::Less: value = rt::Value::less(a, b, &ok); break;
    case BinaryOp::Greater: value = rt::Value::greater(a, b, &ok); break;
    case BinaryOp::LessEqual: value = rt::Value::lessOrEqual(a, b, &ok); break;
    default: value = rt::Value::greaterOrEqual(a, b, &ok); break;
    }
    if (!ok)
        return fail(node, QStringLiteral("cannot compare %1 with %2").arg(a.describe(), b.describe()));
    return value;
}

rt::Value Evaluator::like(const Node &node)
{
    const rt::Value text = eval(*node.args[0]);
    const rt::Value pattern = eval(*node.args[1]);
    if (failed())
        return {};
    // Null is settled before the pattern's type is checked, so a null pattern of any type gives
    // null and not an error; "not like" gives null as well.
    if (text.isNull() || pattern.isNull())
        return rt::Value::null(rt::Type::Boolean);
    if (pattern.type() != rt::Type::String)
        return fail(node, QStringLiteral("like needs a text pattern"));
    // The subject need not be text: its text form is matched, so the number 123 is like '12%'.
    return rt::Value(likeMatches(text.toString(), pattern.toString()) != node.negated);
}

// Compares the subject with the items in order and stops at the first match, leaving later items
// unevaluated. An item whose comparison gives null counts as no match; when nothing matches, the
// answer is false for "in" and true for "not in".
rt::Value Evaluator::in(const Node &node)
{
    rt::Value subject = eval(*node.args[0]);
    if (subject.isNull())
        return rt::Value::null(rt::Type::Boolean);
    // Argument 0 is the subject, so the items start at 1.
    for (size_t i = 1; i < node.args.size() && !failed(); ++i) {
        rt::Value item = eval(*node.args[i]);
        alignDates(subject, item);
        const rt::Value same = comparison(*node.args[i], BinaryOp::Equal, subject, item);
        if (!same.isNull() && same.toBool())
            return rt::Value(!node.negated);
    }
    return failed() ? rt::Value() : rt::Value(node.negated);
}

rt::Value Evaluator::between(const Node &node)
{
    rt::Value subject = eval(*node.args[0]);
    rt::Value low = eval(*node.args[1]);
    rt::Value high = eval(*node.args[2]);
    alignDates(subject, low);
    alignDates(subject, high);
    // Both ends belong to the range: between 1 and 5 holds for 1 and for 5.
    const rt::Value inside = rt::Value::logicalAnd(comparison(*node.args[1], BinaryOp::GreaterEqual, subject, low),
                                                   comparison(*node.args[2], BinaryOp::LessEqual, subject, high));
    if (failed())
        return {};
    // The inside answer may be null, so it is turned with logicalNot rather than read with
    // toBool().
    return node.negated ? rt::Value::logicalNot(inside) : inside;
}

// The order matters: "if" leaves first, because evaluating all arguments would also run the branch
// not taken, then the functions that ask the context. What remains gets its arguments evaluated
// and goes to callFunction.
rt::Value Evaluator::call(const Node &node)
{
    if (node.function == Function::If)
        return ifCall(node);
    bool handled = false;
    rt::Value value = windowCall(node, handled);
    if (handled || failed())
        return value;
    // The arguments sit in a fixed array, so a call repeated for many rows needs no heap array;
    // the minimum keeps the loop within its four places.
    std::array<rt::Value, 4> args;
    const size_t count = std::min(node.args.size(), args.size());
    for (size_t i = 0; i < count; ++i)
        args[i] = eval(*node.args[i]);
    if (failed())
        return {};
    QString error;
    if (!callFunction(node.function, Arguments(args.data(), count), value, error))
        return fail(node, error);
    return fitting(node, std::move(value));
}

// The functions that ask the data window rather than compute from their arguments.
rt::Value Evaluator::windowCall(const Node &node, bool &handled)
{
    // Assumed handled; only the default case takes it back, so a new function added to this switch
    // needs no further flag.
    handled = true;
    switch (node.function) {
    case Function::Today: return rt::Value(context_.now().date());
    case Function::Now: return rt::Value(context_.now().time());
    // Within an aggregate, row_ is the row being accumulated, so getrow() there gives that row and
    // not the one the evaluation started with.
    case Function::GetRow: return rt::Value(qint32(row_));
    case Function::CurrentRow: return rt::Value(qint32(context_.currentRow()));
    case Function::RowCount: return rt::Value(qint32(context_.rowCount()));
    case Function::Page: return rt::Value(qint32(context_.page(row_)));
    case Function::PageCount: return rt::Value(qint32(context_.pageCount()));
    case Function::LookUpDisplay: {
        const Node &arg = *node.args[0];
        // Binding has made sure that the argument is a column, so the index can be neither an
        // argument's number nor a graph term.
        const int column = arg.kind == Node::Kind::ColumnNumber ? int(arg.number) : binding_.names[arg.slot].index;
        return rt::Value(context_.lookupDisplay(column, row_));
    }
    case Function::Describe: {
        const rt::Value property = eval(*node.args[0]);
        return property.isNull() ? rt::Value::null(rt::Type::String) : rt::Value(context_.describe(property.toString()));
    }
    case Function::CrosstabSum:
    case Function::CrosstabMin:
    case Function::CrosstabMax:
    case Function::CrosstabAvg:
    case Function::CrosstabCount: {
        const rt::Value number = eval(*node.args[0]);
        return context_.crosstabSummary(crosstabStatistic(node.function), number.toLong(), row_);
    }
    default:
        handled = false;
        return {};
    }
}

// Only the branch taken is evaluated; a null condition takes the else branch.
rt::Value Evaluator::ifCall(const Node &node)
{
    const rt::Value condition = eval(*node.args[0]);
    if (failed())
        return {};
    // A value of type Any is let through, so an untyped null condition reaches the else branch
    // instead of failing.
    if (condition.type() != rt::Type::Boolean && condition.type() != rt::Type::Any)
        return fail(*node.args[0], QStringLiteral("if needs a condition, not %1").arg(condition.describe()));
    const bool taken = !condition.isNull() && condition.toBool();
    // Argument 1 is the value when the condition holds, argument 2 the one otherwise; a fault in
    // the branch not taken never shows.
    return eval(*node.args[taken ? 1 : 2]);
}

// Evaluates the subject once and tries the arms in order; the first match wins and nothing after
// it is evaluated. With arms for < 60 and then < 80, a subject of 50 fits both and takes the
// first.
rt::Value Evaluator::caseOf(const Node &node)
{
    const rt::Value subject = eval(*node.args[0]);
    for (const CaseArm &arm : node.arms) {
        for (const CaseTest &test : arm.tests) {
            const rt::Value low = eval(*test.low);
            rt::Value match;
            switch (test.form) {
            case CaseTest::Form::Equal:
                match = comparison(*test.low, BinaryOp::Equal, subject, low);
                break;
            case CaseTest::Form::Compare:
                match = comparison(*test.low, test.compare, subject, low);
                break;
            // A range includes both its ends, as between does.
            case CaseTest::Form::Range: {
                const rt::Value high = eval(*test.high);
                match = rt::Value::logicalAnd(comparison(*test.low, BinaryOp::GreaterEqual, subject, low),
                                              comparison(*test.high, BinaryOp::LessEqual, subject, high));
                break;
            }
            }
            if (failed())
                return {};
            // A null answer is no match, so the search goes on with the next test.
            if (!match.isNull() && match.toBool())
                return eval(*arm.result);
        }
    }
    // Without a matching arm or an else, the value is null.
    return node.otherwise ? eval(*node.otherwise) : rt::Value();
}

// Compares case exactly and in linear space, without recursion. For 'abcb' like '%b', the % first
// takes nothing, then 'a'; the b matches but text remains, so the % is stretched to 'ab' and then
// 'abc', after which the last b ends both.
bool likeMatches(QStringView text, QStringView pattern)
{
    // Greedy matching with one point to return to: the last % seen.
    qsizetype t = 0, p = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        // A % in the pattern must not be matched as an ordinary character: for the text '%x' and
        // the pattern '%' it would use up one character and lose its meaning as a wildcard.
        if (p < pattern.size() && (pattern[p] == u'_' || (pattern[p] != u'%' && pattern[p] == text[t]))) {
            ++t;
            ++p;
        } else if (p < pattern.size() && pattern[p] == u'%') {
            starP = p++;
            starT = t;
        } else if (starP >= 0) {
            // Lets the last % take one more character and tries the rest of the pattern again from
            // there.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // The text is used up, so only % signs, which may stand for nothing, can be left: an empty
    // text is like '%' but not like '_'.
    while (p < pattern.size() && pattern[p] == u'%')
        ++p;
    return p == pattern.size();
}

} // namespace dw
