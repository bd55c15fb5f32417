/*
 * Turns an expression's text into a tree by recursive descent, refusing trees that grow too deep
 * or too large. The text is split into tokens first; then methods call one another from the
 * loosest binding to the tightest: or, and, not, comparison, sum, product, sign, power, operand.
 * Brackets and call arguments start again at the loosest level. They share one read position, one
 * node counter and one failure flag, and the first failure writes the error text that later ones
 * leave alone. A null result travels up through the callers, and a tree completed after a failure
 * is dropped at the end.
 */
#include "platform/datawindow/expression/parser.h"

#include "platform/datawindow/expression/lexer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace dw {
namespace {

// Bounds that keep the recursive parse and walk of a tree well within the
// stack whatever text arrives; real expressions stay far below them. The
// nesting counts what the parse itself recurses on (brackets, calls, not);
// the depth also the operators of one level chained in a loop ("1 + 1 + …"),
// which make a tree as deep as the chain is long.
constexpr int kMaxNesting = 200;
// A lone operand has depth 1 and each chained operator adds one, so "1" followed by 999 times " +
// 1" reaches 1000 and passes, while one more term is refused. The check sits in binary(); other
// nodes can stack up only through nesting, which kMaxNesting bounds.
constexpr int kMaxDepth = 1000;
// Bounds wide trees that stay shallow, such as a long in list, which the other two limits do not
// touch.
constexpr int kMaxNodes = 20000;

// The levels of nodes under and including node, taking the depth a binary
// node keeps instead of walking it again; without recursion, for a tree that
// may be too deep for it.
int depthOf(const Node &node)
{
    int deepest = 0;
    std::vector<std::pair<const Node *, int>> pending{{&node, 1}};
    while (!pending.empty()) {
        const Node *at = pending.back().first;
        const int level = pending.back().second;
        pending.pop_back();
        // The kept depth counts the node itself, hence the -1: a node at level 2 with depth 5
        // fills levels 2 to 6. Without this shortcut each operator added to a long chain would
        // walk the whole chain again, and the cost would grow with the square of its length.
        if (at->kind == Node::Kind::Binary && at->depth > 0) {
            deepest = std::max(deepest, level - 1 + at->depth);
            continue;
        }
        deepest = std::max(deepest, level);
        // Optional children are null, such as the upper bound of a test that is no range or a case
        // without else, and count for nothing.
        const auto push = [&](const NodePtr &child) {
            if (child)
                pending.emplace_back(child.get(), level + 1);
        };
        for (const NodePtr &arg : at->args)
            push(arg);
        for (const CaseArm &arm : at->arms) {
            for (const CaseTest &test : arm.tests) {
                push(test.low);
                push(test.high);
            }
            push(arm.result);
        }
        push(at->otherwise);
    }
    return deepest;
}

// Contract of the parse methods: a null result means failAt() has recorded an error, so callers
// just pass the null on. The reverse does not hold, because make() can record a failure and still
// hand out a node; that is why run() looks at failed_ as well. The error string is held by
// reference and has to outlive the parser. The token list must not be empty and has to close with
// an End token.
class Parser
{
public:
    Parser(std::vector<Token> tokens, QString &error) : tokens_(std::move(tokens)), error_(error) {}

    NodePtr run()
    {
        NodePtr root = orExpression();
        // The levels below stop at the first token they cannot use, so leftovers show up here: "a
        // b" parses a and then fails on b. If a failure is already recorded, this call leaves its
        // text as it is.
        if (root && current().kind != TokenKind::End) {
            failAt(QStringLiteral("unexpected '%1'").arg(current().text));
            return nullptr;
        }
        return failed_ ? nullptr : std::move(root);
    }

    // Slots are handed out from 0 without gaps, so the next free slot is also the number of nodes
    // made. After a failure it counts the nodes made up to then and may exceed kMaxNodes.
    int nodeCount() const { return nextSlot_; }

private:
    std::vector<Token> tokens_;
    QString &error_;
    // Index of the current token; it stops at the last one, so current() can be read at any time.
    size_t at_ = 0;
    int nextSlot_ = 0;
    int nesting_ = 0;
    bool failed_ = false;

    // Counts one level of recursion for as long as it lives.
    struct Nesting
    {
        explicit Nesting(Parser &parser) : parser_(parser) { ++parser_.nesting_; }
        ~Nesting() { --parser_.nesting_; }
        Nesting(const Nesting &) = delete;
        Nesting &operator=(const Nesting &) = delete;
        // The counter already includes this level, so 200 live levels pass and the 201st is
        // refused. One bracket costs three of them, in orExpression(), notExpression() and
        // unary(): 65 nested brackets need 66 * 3 = 198 and pass, 66 would need 201.
        bool tooDeep() const { return parser_.nesting_ > kMaxNesting; }
        Parser &parser_;
    };

    const Token &current() const { return tokens_[at_]; }
    // Clamped to the last token, so looking past the end yields End instead of reading outside the
    // list.
    const Token &ahead(size_t n) const { return tokens_[std::min(at_ + n, tokens_.size() - 1)]; }
    void advance()
    {
        if (at_ + 1 < tokens_.size())
            ++at_;
    }

    bool isKeyword(const Token &token, QLatin1StringView word) const
    {
        return token.kind == TokenKind::Name && token.text.compare(word, Qt::CaseInsensitive) == 0;
    }
    bool atKeyword(QLatin1StringView word) const { return isKeyword(current(), word); }

    bool accept(TokenKind kind)
    {
        if (current().kind != kind)
            return false;
        advance();
        return true;
    }

    bool acceptKeyword(QLatin1StringView word)
    {
        if (!atKeyword(word))
            return false;
        advance();
        return true;
    }

    // Reports at the current token, so callers that want an earlier place, such as a function's
    // name, use the overload with a position. At the end of the text the message gets its own
    // wording; the second overload then finds failed_ set, keeps that wording and just supplies
    // the null result.
    NodePtr failAt(const QString &what)
    {
        const Token &token = current();
        if (token.kind == TokenKind::End && !failed_) {
            failed_ = true;
            error_ = QStringLiteral("%1 at the end (position %2)").arg(what).arg(token.position);
        }
        return failAt(what, token.position);
    }

    NodePtr failAt(const QString &what, int position)
    {
        if (!failed_) {
            failed_ = true;
            error_ = QStringLiteral("%1 at position %2").arg(what).arg(position);
        }
        return nullptr;
    }

    // Consumes the token on success; on failure the position stays put, so the message names the
    // token found in its place.
    bool expect(TokenKind kind, const char *what)
    {
        if (current().kind == kind) {
            advance();
            return true;
        }
        failAt(current().kind == TokenKind::End
                   ? QStringLiteral("expected %1").arg(QLatin1StringView(what))
                   : QStringLiteral("expected %1 instead of '%2'").arg(QLatin1StringView(what), current().text));
        return false;
    }

    // Returns a node even past the bound, so callers may fill it in without a null check. Slots
    // follow the order of creation: in "a + b" a gets 0, b gets 1 and the sum gets 2.
    NodePtr make(Node::Kind kind, int position)
    {
        // Past the bound the parse still ends normally, only as a failure.
        if (nextSlot_ >= kMaxNodes)
            failAt(QStringLiteral("expression too long"));
        auto node = std::make_unique<Node>();
        node->kind = kind;
        node->position = position;
        node->slot = nextSlot_++;
        return node;
    }

    // Both operands must be non-null, and their depths are read before they are moved into the
    // node. A tree that is too deep is refused before make(), so it takes no slot, and the null
    // result ends the loop in leftAssociative().
    NodePtr binary(BinaryOp op, NodePtr left, NodePtr right, int position)
    {
        const int depth = 1 + std::max(depthOf(*left), depthOf(*right));
        if (depth > kMaxDepth)
            return failAt(QStringLiteral("expression nested too deeply"), position);
        NodePtr node = make(Node::Kind::Binary, position);
        // Kept for depthOf(), which answers from it when this node becomes an operand of the next
        // operator.
        node->depth = depth;
        node->op = op;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(right));
        return node;
    }

    // Operands joined by operators of one level, grouped from the left.
    template <typename OperatorAt>
    NodePtr leftAssociative(NodePtr (Parser::*operand)(), OperatorAt operatorAt)
    {
        NodePtr left = (this->*operand)();
        BinaryOp op;
        // For "a - b - c" the first round makes (a - b) and the second takes that as the left
        // operand of the next minus. operatorAt only looks at the current token; it is consumed
        // after its position has been noted, so the node points at the operator. The test of
        // failed_ stops a chain once make() has run past the node bound.
        while (left && !failed_ && operatorAt(op)) {
            const int position = current().position;
            advance();
            NodePtr right = (this->*operand)();
            if (!right)
                return nullptr;
            left = binary(op, std::move(left), std::move(right), position);
        }
        return left;
    }

    auto keywordOperator(QLatin1StringView word, BinaryOp is)
    {
        // op is written even when the answer is false; the loop reads it only after a true answer.
        // The same goes for symbolOperator().
        return [this, word, is](BinaryOp &op) {
            op = is;
            return atKeyword(word);
        };
    }

    auto symbolOperator(TokenKind first, BinaryOp firstOp, TokenKind second, BinaryOp secondOp)
    {
        return [=, this](BinaryOp &op) {
            op = current().kind == first ? firstOp : secondOp;
            return current().kind == first || current().kind == second;
        };
    }

    // Entry point for the whole text, bracketed parts, call arguments and case results, so any of
    // these may hold comparisons and logical operators.
    NodePtr orExpression()
    {
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return failAt(QStringLiteral("expression nested too deeply"));
        return leftAssociative(&Parser::andExpression, keywordOperator(QLatin1StringView("or"), BinaryOp::Or));
    }

    NodePtr andExpression()
    {
        return leftAssociative(&Parser::notExpression, keywordOperator(QLatin1StringView("and"), BinaryOp::And));
    }

    // Sits above comparison, so "not a = 1" negates the whole comparison. Repeated nots recurse
    // here, each adding a nesting level.
    NodePtr notExpression()
    {
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return failAt(QStringLiteral("expression nested too deeply"));
        if (atKeyword(QLatin1StringView("not"))) {
            const int position = current().position;
            advance();
            NodePtr operand = notExpression();
            if (!operand)
                return nullptr;
            NodePtr node = make(Node::Kind::Not, position);
            node->args.push_back(std::move(operand));
            return node;
        }
        return comparison();
    }

    static bool comparisonOp(TokenKind kind, BinaryOp &op)
    {
        switch (kind) {
        case TokenKind::Equal: op = BinaryOp::Equal; return true;
        case TokenKind::NotEqual: op = BinaryOp::NotEqual; return true;
        case TokenKind::Less: op = BinaryOp::Less; return true;
        case TokenKind::Greater: op = BinaryOp::Greater; return true;
        case TokenKind::LessEqual: op = BinaryOp::LessEqual; return true;
        case TokenKind::GreaterEqual: op = BinaryOp::GreaterEqual; return true;
        default: return false;
        }
    }

    // One comparison per level, as in the runtime: a = b = c is an error.
    // Besides the signs: [not] like, [not] in (…), [not] between … and …, and
    // "is [not] null", which conditions written for the database use; the
    // grids apply such conditions as filters too.
    NodePtr comparison()
    {
        NodePtr left = additive();
        if (!left)
            return nullptr;
        // Position of the sign or of the first operator word; for "a not like b" that is the not.
        const int position = current().position;
        BinaryOp op;
        if (comparisonOp(current().kind, op)) {
            advance();
            NodePtr right = additive();
            return right ? binary(op, std::move(left), std::move(right), position) : nullptr;
        }
        // Only looks ahead and consumes nothing. In "a not b" no operator word follows, so left is
        // returned with the not still current, and the caller fails on it there.
        const bool negated = atKeyword(QLatin1StringView("not"));
        const Token &word = negated ? ahead(1) : current();
        if (isKeyword(word, QLatin1StringView("like")))
            return like(std::move(left), negated, position);
        if (isKeyword(word, QLatin1StringView("in")))
            return in(std::move(left), negated, position);
        if (isKeyword(word, QLatin1StringView("between")))
            return between(std::move(left), negated, position);
        if (acceptKeyword(QLatin1StringView("is"))) {
            NodePtr node = make(Node::Kind::IsNull, position);
            node->negated = acceptKeyword(QLatin1StringView("not"));
            if (!acceptKeyword(QLatin1StringView("null")))
                return failAt(QStringLiteral("expected null after is"));
            node->args.push_back(std::move(left));
            return node;
        }
        // No loop here: in "a = b = c" the second sign is left over and ends up as an unexpected
        // token.
        return left;
    }

    // The operator words sit at the current token, after an optional "not".
    void skipOperatorWords(bool negated)
    {
        advance();
        if (negated)
            advance();
    }

    NodePtr like(NodePtr left, bool negated, int position)
    {
        skipOperatorWords(negated);
        NodePtr pattern = additive();
        if (!pattern)
            return nullptr;
        NodePtr node = make(Node::Kind::Like, position);
        node->negated = negated;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(pattern));
        return node;
    }

    // The tested value is args[0] and the list starts at args[1]. An empty list fails, since the
    // first item is parsed before any look at the closing bracket.
    NodePtr in(NodePtr left, bool negated, int position)
    {
        skipOperatorWords(negated);
        if (!expect(TokenKind::LeftParen, "'(' after in"))
            return nullptr;
        NodePtr node = make(Node::Kind::In, position);
        node->negated = negated;
        node->args.push_back(std::move(left));
        do {
            NodePtr item = additive();
            if (!item)
                return nullptr;
            node->args.push_back(std::move(item));
        } while (accept(TokenKind::Comma));
        if (!expect(TokenKind::RightParen, "')'"))
            return nullptr;
        return node;
    }

    NodePtr between(NodePtr left, bool negated, int position)
    {
        skipOperatorWords(negated);
        NodePtr low = additive();
        if (!low)
            return nullptr;
        // The bounds are sums, which stop at an and, so the first one belongs to between: "a
        // between 1 and 2 and b" reads as (a between 1 and 2) and b.
        if (!acceptKeyword(QLatin1StringView("and")))
            return failAt(QStringLiteral("expected and in between"));
        NodePtr high = additive();
        if (!high)
            return nullptr;
        NodePtr node = make(Node::Kind::Between, position);
        node->negated = negated;
        node->args.push_back(std::move(left));
        node->args.push_back(std::move(low));
        node->args.push_back(std::move(high));
        return node;
    }

    NodePtr additive()
    {
        return leftAssociative(&Parser::multiplicative,
                               symbolOperator(TokenKind::Plus, BinaryOp::Add, TokenKind::Minus, BinaryOp::Subtract));
    }

    NodePtr multiplicative()
    {
        return leftAssociative(&Parser::unary,
                               symbolOperator(TokenKind::Star, BinaryOp::Multiply, TokenKind::Slash, BinaryOp::Divide));
    }

    // Power binds tighter than the sign: -2^2 is -4, as the runtime has it.
    NodePtr unary()
    {
        const Nesting nesting(*this);
        if (nesting.tooDeep())
            return failAt(QStringLiteral("expression nested too deeply"));
        if (current().kind == TokenKind::Minus || current().kind == TokenKind::Plus) {
            const bool negate = current().kind == TokenKind::Minus;
            const int position = current().position;
            advance();
            NodePtr operand = unary();
            // A plus sign leaves no node in the tree; the operand is returned as it is.
            if (!operand || !negate)
                return operand;
            NodePtr node = make(Node::Kind::Negate, position);
            node->args.push_back(std::move(operand));
            return node;
        }
        return power();
    }

    NodePtr power()
    {
        NodePtr base = primary();
        if (base && current().kind == TokenKind::Caret) {
            const int position = current().position;
            advance();
            // The exponent goes back through unary(), which allows a sign, as in 2^-1, and groups
            // powers from the right: 2^3^2 is 2^(3^2), that is 512. Each power also adds a nesting
            // level this way, so a long chain of them is stopped by kMaxNesting.
            NodePtr exponent = unary();
            if (!exponent)
                return nullptr;
            return binary(BinaryOp::Power, std::move(base), std::move(exponent), position);
        }
        return base;
    }

    NodePtr primary()
    {
        const Token token = current();
        switch (token.kind) {
        case TokenKind::Number: {
            advance();
            NodePtr node = make(Node::Kind::Number, token.position);
            node->text = token.text;
            return node;
        }
        case TokenKind::String: {
            advance();
            NodePtr node = make(Node::Kind::String, token.position);
            node->text = token.text;
            return node;
        }
        case TokenKind::ColumnNumber: {
            advance();
            NodePtr node = make(Node::Kind::ColumnNumber, token.position);
            node->number = token.text.toLong();
            // The token holds the digits without the sign, so the text gets its # back here.
            node->text = QLatin1Char('#') + token.text;
            return node;
        }
        // Brackets leave no node of their own; they show only in the shape of the tree, and "(a)"
        // gives the same node as "a".
        case TokenKind::LeftParen: {
            advance();
            NodePtr inner = orExpression();
            if (!inner || !expect(TokenKind::RightParen, "')'"))
                return nullptr;
            return inner;
        }
        case TokenKind::Name:
            return name(token);
        case TokenKind::End:
            return failAt(QStringLiteral("expression ends too early"));
        default:
            return failAt(QStringLiteral("unexpected '%1'").arg(token.text));
        }
    }

    NodePtr name(const Token &token)
    {
        // Words that would otherwise pass for column names where an operand is due: "a + and b"
        // fails at the and instead of adding a column of that name. The check runs before
        // advance(), so the error points at the word. Others, such as case, to, all or distinct,
        // stay usable as names.
        static const QLatin1StringView reserved[] = {
            QLatin1StringView("and"), QLatin1StringView("or"), QLatin1StringView("not"),
            QLatin1StringView("like"), QLatin1StringView("is"), QLatin1StringView("null"),
            QLatin1StringView("in"), QLatin1StringView("between"),
            QLatin1StringView("for"), QLatin1StringView("when"), QLatin1StringView("then"),
            QLatin1StringView("else")};
        for (const auto word : reserved) {
            if (isKeyword(token, word))
                return failAt(QStringLiteral("unexpected '%1'").arg(token.text));
        }
        advance();
        if (current().kind != TokenKind::LeftParen) {
            NodePtr node = make(Node::Kind::Name, token.position);
            node->text = token.text;
            return node;
        }
        advance();
        if (isKeyword(token, QLatin1StringView("case")))
            return caseExpression(token);
        return call(token);
    }

    NodePtr call(const Token &token)
    {
        // Looked up before the arguments are read, so an unknown name is reported ahead of any
        // error inside its brackets.
        const FunctionInfo *info = findFunction(token.text);
        if (!info)
            return failAt(QStringLiteral("unknown function '%1'").arg(token.text), token.position);
        NodePtr node = make(Node::Kind::Call, token.position);
        node->text = token.text;
        node->function = info->function;
        bool hasRange = false;
        size_t valueCount = 0;  // the arguments before a range
        if (current().kind != TokenKind::RightParen) {
            while (true) {
                NodePtr arg = orExpression();
                if (!arg)
                    return nullptr;
                node->args.push_back(std::move(arg));
                // Taken before aggregateRange() appends the distinct keys to the same list: "sum(a
                // for all distinct b)" ends with two args but a valueCount of 1, which is what the
                // argument check and the reader of the keys need to tell them apart.
                valueCount = node->args.size();
                if (atKeyword(QLatin1StringView("for"))) {
                    if (!aggregateRange(*node))
                        return nullptr;
                    hasRange = true;
                    // A range closes the argument list; in "sum(a for all, b)" the comma then
                    // fails the check for the closing bracket.
                    break;
                }
                if (current().kind != TokenKind::Comma)
                    break;
                advance();
            }
        }
        if (!expect(TokenKind::RightParen, "')'"))
            return nullptr;
        return finishCall(std::move(node), *info, hasRange, int(valueCount), token);
    }

    NodePtr finishCall(NodePtr node, const FunctionInfo &info, bool hasRange, int valueCount, const Token &token)
    {
        Function function = info.function;
        // min(x) and max(x) over rows, min(a, b) and max(a, b) of two values.
        if ((function == Function::Min || function == Function::Max) && (hasRange || valueCount == 1))
            function = function == Function::Min ? Function::AggregateMin : Function::AggregateMax;
        node->function = function;
        if (isAggregate(function))
            node->kind = Node::Kind::Aggregate;
        else if (hasRange)
            return failAt(QStringLiteral("'%1' takes no range").arg(token.text), token.position);
        // The limits come from the function as settled above, not from the one looked up by name:
        // "max(a, b for all)" has become the aggregate and is refused for its two values, while
        // "max(a, b)" is checked as the two-value form.
        const FunctionInfo &checked = functionInfo(function);
        if (valueCount < checked.minArgs || valueCount > checked.maxArgs)
            return failAt(QStringLiteral("wrong number of arguments for '%1'").arg(token.text), token.position);
        return node;
    }

    // for all | group n | page | crosstab | graph, then distinct with the
    // expressions whose values count once (the aggregated value itself when none).
    bool aggregateRange(Node &node)
    {
        advance();
        if (acceptKeyword(QLatin1StringView("all"))) {
            node.scope = AggregateScope::All;
        } else if (acceptKeyword(QLatin1StringView("page"))) {
            node.scope = AggregateScope::Page;
        } else if (acceptKeyword(QLatin1StringView("crosstab"))) {
            node.scope = AggregateScope::Crosstab;
        } else if (acceptKeyword(QLatin1StringView("graph"))) {
            node.scope = AggregateScope::Graph;
        } else if (acceptKeyword(QLatin1StringView("group"))) {
            if (current().kind != TokenKind::Number || current().text.contains(QLatin1Char('.'))) {
                failAt(QStringLiteral("expected a group number"));
                return false;
            }
            node.scope = AggregateScope::Group;
            node.group = current().text.toInt();
            advance();
        } else {
            failAt(QStringLiteral("expected all, group, page, crosstab or graph after for"));
            return false;
        }
        if (!acceptKeyword(QLatin1StringView("distinct")))
            return true;
        node.distinct = true;
        // With no keys, as in "count(a for all distinct)", the closing bracket is already current
        // and the loop does not run. The bracket itself is left for call() to consume.
        while (current().kind != TokenKind::RightParen) {
            NodePtr key = orExpression();
            if (!key)
                return false;
            node.args.push_back(std::move(key));
            if (current().kind != TokenKind::Comma)
                break;
            advance();
        }
        return true;
    }

    // case(x when a then r when b, c then s when 1 to 5 then t when is > 9 then u else v)
    NodePtr caseExpression(const Token &token)
    {
        NodePtr node = make(Node::Kind::Case, token.position);
        node->text = token.text;
        NodePtr subject = orExpression();
        if (!subject)
            return nullptr;
        node->args.push_back(std::move(subject));
        while (acceptKeyword(QLatin1StringView("when"))) {
            CaseArm arm;
            do {
                CaseTest test;
                if (!caseTest(test))
                    return nullptr;
                arm.tests.push_back(std::move(test));
            } while (accept(TokenKind::Comma));
            if (!acceptKeyword(QLatin1StringView("then")))
                return failAt(QStringLiteral("expected then"));
            arm.result = orExpression();
            if (!arm.result)
                return nullptr;
            node->arms.push_back(std::move(arm));
        }
        // Reached with no arm when the word after the subject is not when; a case needs at least
        // one arm, while else may be missing and leaves otherwise null.
        if (node->arms.empty())
            return failAt(QStringLiteral("expected when"));
        if (acceptKeyword(QLatin1StringView("else"))) {
            node->otherwise = orExpression();
            if (!node->otherwise)
                return nullptr;
        }
        if (!expect(TokenKind::RightParen, "')'"))
            return nullptr;
        return node;
    }

    // Reads one test of an arm: "is > 9" keeps the sign in compare and 9 in low, "1 to 5" fills
    // low and high, and a plain value fills low and leaves form at its default. Operands are sums,
    // so "when a > 1" without is stops at the sign and the caller reports the missing then.
    bool caseTest(CaseTest &test)
    {
        if (acceptKeyword(QLatin1StringView("is"))) {
            if (!comparisonOp(current().kind, test.compare)) {
                failAt(QStringLiteral("expected a comparison after is"));
                return false;
            }
            advance();
            test.form = CaseTest::Form::Compare;
            test.low = additive();
            return test.low != nullptr;
        }
        test.low = additive();
        if (!test.low)
            return false;
        if (acceptKeyword(QLatin1StringView("to"))) {
            test.form = CaseTest::Form::Range;
            test.high = additive();
            return test.high != nullptr;
        }
        return true;
    }
};

} // namespace

// If the text cannot be split into tokens, the error of tokenize() is passed on unchanged and
// nodeCount stays 0. On success error is not written by the parser, so callers should go by the
// returned pointer.
NodePtr parseExpression(const QString &text, int &nodeCount, QString &error)
{
    nodeCount = 0;
    std::vector<Token> tokens;
    if (!tokenize(text, tokens, error))
        return nullptr;
    Parser parser(std::move(tokens), error);
    NodePtr root = parser.run();
    nodeCount = parser.nodeCount();
    return root;
}

} // namespace dw
