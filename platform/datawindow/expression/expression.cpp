/*
 * Turns expression text into a program that can be run for any row of a context, and keeps the
 * binding between runs. parse builds the tree, makes its literals into values and folds constant
 * calls; after that the program is no longer changed, so copies share it. evaluate obtains a
 * binding through bindingFor, which binds on first use and again when the context or its layout
 * has changed, and then runs an Evaluator on it. A text that did not parse still gives an object,
 * one that reports an error when bound.
 */
#include "platform/datawindow/expression/expression.h"

#include "platform/datawindow/expression/evaluator.h"
#include "platform/datawindow/expression/parser.h"

namespace dw {
namespace {

// Whole numbers are longs while they fit, numbers with a point exact
// decimals, numbers with an exponent doubles.
rt::Value numberLiteral(const QString &text)
{
    // Tested before the point, since 1.5e3 has both and is to be a double.
    if (text.contains(u'e') || text.contains(u'E'))
        return rt::Value(text.toDouble());
    if (!text.contains(u'.')) {
        bool ok = false;
        const qint64 whole = text.toLongLong(&ok);
        // The cast back and forth shows whether 32 bits are enough: 2147483647 stays a qint32,
        // 2147483648 does not survive the cast and is kept as a qint64. Numbers beyond 64 bits
        // fall through to the decimal below.
        if (ok)
            return whole == qint32(whole) ? rt::Value(qint32(whole)) : rt::Value(whole);
    }
    return rt::Value(rt::Value::parseNumber(text).value_or(rt::Decimal()));
}

// Visits a node before its children, in the same order as the binder, passing over absent ones.
template <typename Visit>
void walk(const Node *node, Visit &&visit)
{
    if (!node)
        return;
    visit(*node);
    for (const NodePtr &arg : node->args)
        walk(arg.get(), visit);
    for (const CaseArm &arm : node->arms) {
        for (const CaseTest &test : arm.tests) {
            walk(test.low.get(), visit);
            walk(test.high.get(), visit);
        }
        walk(arm.result.get(), visit);
    }
    walk(node->otherwise.get(), visit);
}

bool isLiteral(const Node &node)
{
    return node.kind == Node::Kind::Number || node.kind == Node::Kind::String || node.kind == Node::Kind::Constant;
}

// Functions whose answer depends on nothing but their arguments.
bool isPure(Function function)
{
    // A function not listed here counts as pure, so a new one that reads the context or the clock
    // has to be added, or its first answer would be frozen at parse time. "If" is listed because
    // the evaluator handles it itself, without callFunction.
    switch (function) {
    case Function::Today: case Function::Now: case Function::GetRow: case Function::CurrentRow:
    case Function::RowCount: case Function::Page: case Function::PageCount: case Function::LookUpDisplay:
    case Function::Describe: case Function::If: case Function::CrosstabSum: case Function::CrosstabMin:
    case Function::CrosstabMax: case Function::CrosstabAvg: case Function::CrosstabCount:
        return false;
    default:
        return !isAggregate(function);
    }
}

// Calls of literals (Date('2014-04-23'), TO_DATE(…), rgb(…)) are computed once
// here rather than for every row; a call that fails stays, to fail when run,
// and so do texts past what an evaluation may make (textMade counts them).
void foldConstants(Node &node, std::vector<rt::Value> &literals, qint64 &textMade)
{
    // Arguments go first, so that nested calls fold from the inside out: the outer call then finds
    // a Constant where the inner call stood. Only arguments are descended into; calls within case
    // arms are computed when run.
    for (NodePtr &arg : node.args)
        foldConstants(*arg, literals, textMade);
    // A pure call without arguments passes the test as well, as all_of holds for an empty list.
    if (node.kind != Node::Kind::Call || !isPure(node.function) || textMade > kMaxTextMade
        || !std::all_of(node.args.begin(), node.args.end(), [](const NodePtr &arg) { return isLiteral(*arg); }))
        return;
    std::vector<rt::Value> args;
    for (const NodePtr &arg : node.args)
        args.push_back(literals[arg->slot]);
    rt::Value value;
    QString error;
    // The message is dropped here; the call will produce it again at run time, together with its
    // position.
    if (!callFunction(node.function, Arguments(args.data(), args.size()), value, error))
        return;
    if (value.type() == rt::Type::String) {
        textMade += value.toString().size();
        if (textMade > kMaxTextMade)
            return;
    }
    // The call's own slot takes the value, and the node becomes a Constant that eval reads like
    // any literal.
    literals[node.slot] = value;
    node.kind = Node::Kind::Constant;
    for (const NodePtr &arg : node.args)
        literals[arg->slot] = rt::Value();   // no node reads them any more
    // Cleared last, because the loop above still needs the arguments' slots.
    node.args.clear();
}

QString inExpression(const QString &error, const QString &text)
{
    return QStringLiteral("%1 in \"%2\"").arg(error, text);
}

} // namespace

QString escapeForLiteral(const QString &text, QChar quote)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The tilde is the escape character and so must be escaped itself: with ' as quote, it's
        // becomes it~'s and a~b becomes a~~b.
        if (c == u'~' || c == quote)
            out += u'~';
        out += c;
    }
    return out;
}

QString textLiteral(const QString &text)
{
    return u'\'' + escapeForLiteral(text) + u'\'';
}

// Defined here, where ExpressionBinding is a complete type, as destroying the held binding
// requires.
Expression::Expression() = default;
Expression::~Expression() = default;
Expression::Expression(Expression &&other) noexcept = default;
Expression &Expression::operator=(Expression &&other) noexcept = default;

// A copy binds afresh: what it remembers belongs to the context it runs in.
Expression::Expression(const Expression &other) : program_(other.program_), text_(other.text_) {}

Expression &Expression::operator=(const Expression &other)
{
    if (this != &other) {
        program_ = other.program_;
        text_ = other.text_;
        // The old binding's tables are indexed by the slots of the old program and would not fit
        // the new one.
        binding_.reset();
    }
    return *this;
}

// On failure the returned expression keeps its text but has no program, which bind tests for.
Expression Expression::parse(const QString &text, QString &error)
{
    Expression expression;
    expression.text_ = text;
    auto program = std::make_shared<ExpressionProgram>();
    QString why;
    program->root = parseExpression(text, program->nodeCount, why);
    if (!program->root) {
        error = inExpression(why, text);
        return expression;
    }
    program->literals.resize(size_t(program->nodeCount));
    walk(program->root.get(), [&](const Node &node) {
        if (node.kind == Node::Kind::Number)
            program->literals[node.slot] = numberLiteral(node.text);
        else if (node.kind == Node::Kind::String)
            program->literals[node.slot] = rt::Value(node.text);
    });
    qint64 textMade = 0;
    // Has to follow the walk above, since folding reads the arguments' values from the literals
    // table.
    foldConstants(*program->root, program->literals, textMade);
    expression.program_ = std::move(program);
    error.clear();
    return expression;
}

bool Expression::bind(const ExpressionContext &context, QString &error) const
{
    if (!program_) {
        error = inExpression(QStringLiteral("the expression did not parse"), text_);
        return false;
    }
    auto binding = std::make_unique<ExpressionBinding>();
    QString why;
    if (!bindProgram(*program_, context, *binding, why)) {
        // An earlier binding is dropped as well, so that nothing runs on names that no longer
        // resolve.
        binding_.reset();
        error = inExpression(why, text_);
        return false;
    }
    binding_ = std::move(binding);
    return true;
}

const ExpressionBinding *Expression::bindingFor(const ExpressionContext &context, QString &error) const
{
    // The address alone does not identify a context, as a later one may be placed where an earlier
    // one was; hence the serial. The data version is not compared: changed data leaves names
    // valid, and aggregates check it themselves. Evaluation may replace binding_ and fill its
    // memos although it is const, so one object must not be evaluated by two threads at once.
    if (binding_ && binding_->context == &context && binding_->serial == context.serial()
        && binding_->layout == context.layoutVersion())
        return binding_.get();
    return bind(context, error) ? binding_.get() : nullptr;
}

rt::Value Expression::evaluate(const ExpressionContext &context, long row) const
{
    QString error;
    return evaluate(context, row, error);
}

rt::Value Expression::evaluate(const ExpressionContext &context, long row, QString &error) const
{
    error.clear();
    if (!bindingFor(context, error))
        return {};
    // The evaluator lasts for this call only; remembered aggregates live in binding_ and carry
    // over to the next row.
    Evaluator evaluator(*program_, *binding_, context);
    rt::Value value = evaluator.evaluate(row);
    if (evaluator.failed())
        error = inExpression(evaluator.error(), text_);
    return value;
}

// Needs no context, so arguments and graph terms are listed along with columns. Each name appears
// once, in its first spelling, regardless of case. Folding loses none, as it removes only
// literals.
QStringList Expression::names() const
{
    QStringList names;
    if (program_) {
        walk(program_->root.get(), [&](const Node &node) {
            if (node.kind == Node::Kind::Name && !names.contains(node.text, Qt::CaseInsensitive))
                names << node.text;
        });
    }
    return names;
}

// Lists column numbers in order of first appearance, not sorted; a column written both by name and
// by number appears once. When the expression cannot be bound, the list is empty and the reason is
// not passed on.
std::vector<int> Expression::columns(const ExpressionContext &context) const
{
    std::vector<int> columns;
    QString error;
    if (!bindingFor(context, error))
        return columns;
    walk(program_->root.get(), [&](const Node &node) {
        int column = 0;
        if (node.kind == Node::Kind::ColumnNumber)
            column = int(node.number);
        else if (node.kind == Node::Kind::Name && binding_->names[node.slot].kind == NameBinding::Kind::Column)
            column = binding_->names[node.slot].index;
        if (column > 0 && std::find(columns.begin(), columns.end(), column) == columns.end())
            columns.push_back(column);
    });
    return columns;
}

} // namespace dw
