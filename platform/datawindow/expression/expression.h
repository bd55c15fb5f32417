#pragma once

#include "platform/datawindow/expression/ast.h"
#include "platform/datawindow/expression/context.h"
#include "platform/runtime/value.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace dw {

// The text as it may stand inside a literal of the language quoted with
// `quote` (' or "): every ~ and every such quote gets the escape ~ before it,
// so no text, whatever it holds, ends the literal early and turns its tail
// into expression text.
QString escapeForLiteral(const QString &text, QChar quote = u'\'');
// The text as a literal in single quotes.
QString textLiteral(const QString &text);

struct ExpressionProgram;
struct ExpressionBinding;

// An expression of the data window language, parsed once and evaluated per
// row. Names are resolved against a context on first use (or by bind()) to
// column numbers, retrieval arguments or graph terms, so rows are never
// looked up by name. Copies share the parsed tree.
class Expression
{
public:
    Expression();
    ~Expression();
    Expression(const Expression &other);
    Expression &operator=(const Expression &other);
    Expression(Expression &&other) noexcept;
    Expression &operator=(Expression &&other) noexcept;

    // An invalid expression with error naming the text and the position on failure.
    static Expression parse(const QString &text, QString &error);

    bool isValid() const { return program_ != nullptr; }
    const QString &text() const { return text_; }

    // Resolves the names against the context; false with error naming the
    // unknown name. evaluate() binds by itself when given another context or
    // when the context's layout version has changed.
    bool bind(const ExpressionContext &context, QString &error) const;

    // The value for one row; a null value when the expression fails (error,
    // when given, names the expression, the fault and its position).
    rt::Value evaluate(const ExpressionContext &context, long row) const;
    rt::Value evaluate(const ExpressionContext &context, long row, QString &error) const;

    // Every name the expression reads as a column, argument or graph term, as
    // written, and the column numbers it reads once bound (#n included).
    QStringList names() const;
    std::vector<int> columns(const ExpressionContext &context) const;

private:
    std::shared_ptr<const ExpressionProgram> program_;
    QString text_;
    mutable std::unique_ptr<ExpressionBinding> binding_;

    const ExpressionBinding *bindingFor(const ExpressionContext &context, QString &error) const;
};

} // namespace dw
