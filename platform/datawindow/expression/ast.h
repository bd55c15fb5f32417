#pragma once

#include "platform/datawindow/expression/functions.h"

#include <QString>

#include <memory>
#include <vector>

namespace dw {

enum class BinaryOp {
    Add, Subtract, Multiply, Divide, Power,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual,
    And, Or,
};

// The rows an aggregate covers. Default is the aggregate written without a
// range, whose rows depend on where it stands (the band); the context decides.
enum class AggregateScope { Default, All, Group, Page, Crosstab, Graph };

struct Node;
using NodePtr = std::unique_ptr<Node>;

// One alternative of case(): its values (each a value, a range "a to b" or a
// comparison "is > a") and the result when one of them matches.
struct CaseTest
{
    enum class Form { Equal, Range, Compare };
    Form form = Form::Equal;
    BinaryOp compare = BinaryOp::Equal;  // for Compare
    NodePtr low;                         // the value, or the lower bound
    NodePtr high;                        // the upper bound of a range
};

struct CaseArm
{
    std::vector<CaseTest> tests;
    NodePtr result;
};

struct Node
{
    enum class Kind {
        Number,        // text holds the digits
        String,        // text holds the value
        Constant,      // a call of literals, computed once when parsed
        Name,          // column, retrieval argument or graph term: resolved on binding
        ColumnNumber,  // #n: number holds n
        Negate,        // args[0]
        Not,           // args[0]
        Binary,        // args[0] op args[1]
        IsNull,        // args[0] is [not] null
        Like,          // args[0] [not] like args[1]
        In,            // args[0] [not] in (args[1…])
        Between,       // args[0] [not] between args[1] and args[2]
        Call,          // function(args…)
        Aggregate,     // function(args[0] for scope [distinct args[1…]])
        Case,          // case(args[0] arms… else otherwise)
    };

    Kind kind = Kind::Number;
    int position = 1;   // 1-based, for messages
    int slot = 0;       // number of the node in its tree, for per-tree tables
    QString text;
    long number = 0;
    BinaryOp op = BinaryOp::Add;
    bool negated = false;
    Function function = Function::None;
    AggregateScope scope = AggregateScope::Default;
    int group = 0;
    bool distinct = false;
    std::vector<NodePtr> args;
    std::vector<CaseArm> arms;
    NodePtr otherwise;
    int depth = 0;      // of a binary node: the levels of nodes it stands on, itself included
};

} // namespace dw
