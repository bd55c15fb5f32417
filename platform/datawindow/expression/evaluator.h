#pragma once

#include "platform/datawindow/expression/ast.h"
#include "platform/datawindow/expression/context.h"
#include "platform/runtime/value.h"

#include <QString>

#include <vector>

namespace dw {

// A parsed expression with its literals made into values once.
struct ExpressionProgram
{
    NodePtr root;
    int nodeCount = 0;
    std::vector<rt::Value> literals;  // by node slot
};

struct NameBinding
{
    enum class Kind : quint8 { None, Column, Argument, Graph };
    Kind kind = Kind::None;
    int index = 0;  // column or argument number, or the GraphTerm
};

// An aggregate's last result, valid while the rows it covered and the
// context's data version stay the same.
struct AggregateMemo
{
    bool valid = false;
    quint64 version = 0;
    std::vector<RowRange> rows;
    rt::Value value;
};

// What a program's names mean in one context, and what it remembers there.
struct ExpressionBinding
{
    const ExpressionContext *context = nullptr;
    quint64 serial = 0;
    quint64 layout = 0;
    std::vector<NameBinding> names;         // by node slot
    std::vector<AggregateMemo> aggregates;  // by node slot
};

// Resolves every name of the program; false with error naming the first
// unknown one and its position.
bool bindProgram(const ExpressionProgram &program, const ExpressionContext &context,
                 ExpressionBinding &binding, QString &error);

// Walks a bound program for one row. The first fault stops the walk; the
// answer is then a null value and error() says what and where.
class Evaluator
{
public:
    Evaluator(const ExpressionProgram &program, ExpressionBinding &binding, const ExpressionContext &context)
        : program_(program), binding_(binding), context_(context) {}

    rt::Value evaluate(long row);
    bool failed() const { return !error_.isEmpty(); }
    const QString &error() const { return error_; }

private:
    const ExpressionProgram &program_;
    ExpressionBinding &binding_;
    const ExpressionContext &context_;
    long row_ = 0;
    long rowCount_ = 0;  // fixed while one evaluation runs
    qint64 textMade_ = 0;  // characters of the texts this evaluation made
    QString error_;

    rt::Value eval(const Node &node);
    rt::Value name(const Node &node);
    rt::Value column(const Node &node, int column);
    rt::Value binary(const Node &node);
    rt::Value logical(const Node &node);
    rt::Value arithmetic(const Node &node, const rt::Value &a, const rt::Value &b);
    // The value, or a failure when it is a text longer than an expression may
    // make or one past all the text an evaluation may make.
    rt::Value fitting(const Node &node, rt::Value value);
    rt::Value comparison(const Node &node, BinaryOp op, const rt::Value &a, const rt::Value &b);
    rt::Value like(const Node &node);
    rt::Value in(const Node &node);
    rt::Value between(const Node &node);
    rt::Value call(const Node &node);
    rt::Value windowCall(const Node &node, bool &handled);
    rt::Value ifCall(const Node &node);
    rt::Value caseOf(const Node &node);
    rt::Value aggregate(const Node &node);
    rt::Value accumulate(const Node &node, const std::vector<RowRange> &rows);
    rt::Value fail(const Node &node, const QString &what);
};

// SQL's LIKE: % any run of characters, _ any one character.
bool likeMatches(QStringView text, QStringView pattern);

} // namespace dw
