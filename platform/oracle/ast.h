#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The tree of one Oracle statement, as the parser reads it and the translator
// writes it out again for SQLite.
namespace oracle::ast {

struct Select;
struct Expr;
struct Analytic;
using ExprPtr = std::unique_ptr<Expr>;
using SelectPtr = std::unique_ptr<Select>;

struct Expr {
    enum class Kind {
        Null,
        Number,     // text: the literal
        String,     // text: the value (never empty: '' is Null)
        Bind,       // bindIndex into the statement's parameter names
        Column,     // qualifier (may be empty), text: the name; outer for (+)
        Star,       // qualifier.* or * (also COUNT(*))
        Unary,      // text "-" / "+", args[0]
        Binary,     // text "+", "-", "*", "/", "||"; args[0], args[1]
        Compare,    // text "=", "<>", "<", ">", "<=", ">="; args[0], args[1]
        And,        // args: the operands
        Or,
        Not,        // args[0]
        IsNull,     // args[0]; negated for IS NOT NULL
        Like,       // args: value, pattern[, escape]; negated
        Between,    // args: value, low, high; negated
        InList,     // args[0] in args[1…]; negated
        InSelect,   // args[0] in select; negated
        Exists,     // select
        Subquery,   // a scalar sub-select
        Row,        // (a, b) in front of IN
        Function,   // text: upper-case name; args; distinct; over for an analytic call
        Case,       // args: [operand] when, then, … [else]; hasOperand, hasElse
        Rownum,
        Sysdate,
        Sequence,   // qualifier: the sequence, text: NEXTVAL or CURRVAL
    };

    Kind kind = Kind::Null;
    QString text;
    QString qualifier;
    bool outer = false;
    bool negated = false;
    bool distinct = false;
    bool hasOperand = false;
    bool hasElse = false;
    bool quoted = false;        // a quoted identifier keeps its case
    int bindIndex = -1;
    std::vector<ExprPtr> args;
    SelectPtr select;
    std::unique_ptr<Analytic> over;     // OVER (…): the call is an analytic function
    qsizetype begin = 0;        // the span in the statement text
    qsizetype end = 0;
};

struct SelectItem {
    ExprPtr expr;
    QString alias;              // upper case unless quoted
    QString sourceText;         // what Oracle names an unaliased expression
};

struct TableRef {
    QString name;               // upper case unless quoted; empty for a sub-select
    bool qualified = false;     // schema.name: a table, never a factored subquery
    SelectPtr subquery;
    QString alias;

    QString exposedName() const { return alias.isEmpty() ? name : alias; }
};

// One SELECT … FROM … WHERE … GROUP BY … HAVING block, or a parenthesised
// compound standing as one term of an outer compound.
struct QueryBlock {
    SelectPtr nested;
    bool distinct = false;
    std::vector<SelectItem> items;
    std::vector<TableRef> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
    enum class Nulls { Default, First, Last } nulls = Nulls::Default;
};

// OVER ([PARTITION BY …] [ORDER BY …]): the rows an analytic function reads
// for each row. Without a windowing clause Oracle's frame is the partition,
// or with ORDER BY its rows up to the current one and the ties after it.
struct Analytic {
    std::vector<ExprPtr> partitionBy;
    std::vector<OrderItem> orderBy;
};

// WITH name [(columns)] AS (select): a subquery the select names like a view.
struct Factored {
    QString name;
    std::vector<QString> columns;       // empty: the subquery's own names
    SelectPtr select;
};

struct Select {
    std::vector<Factored> with;         // in order: each sees those before it
    std::vector<QueryBlock> blocks;
    std::vector<QString> operators;     // between blocks: UNION, UNION ALL, MINUS, INTERSECT
    std::vector<OrderItem> orderBy;
    bool forUpdate = false;
};

// A constraint of a column or of a table. Oracle's index and state options
// (USING INDEX …, ENABLE) mean nothing to SQLite and are not kept.
struct Constraint {
    enum class Kind { NotNull, PrimaryKey, Unique, Check, ForeignKey };
    enum class OnDelete { NoAction, Cascade, SetNull };
    Kind kind = Kind::NotNull;
    QString name;                           // CONSTRAINT name; empty when unnamed
    std::vector<QString> columns;           // of a table's key, unique set or FOREIGN KEY
    ExprPtr check;                          // CHECK (condition)
    QString parent;                         // REFERENCES parent [(parentColumns)]
    std::vector<QString> parentColumns;
    OnDelete onDelete = OnDelete::NoAction;
};

struct ColumnDef {
    QString name;
    QString type;               // upper case base name: VARCHAR2, NUMBER, DATE …
    int length = -1;            // VARCHAR2(n), NUMBER(p)
    int scale = -1;             // NUMBER(p, s)
    bool lengthInChars = false; // VARCHAR2(n CHAR)
    ExprPtr defaultValue;
    std::vector<Constraint> constraints;
};

struct Assignment {
    QString column;
    ExprPtr value;
};

struct Statement {
    enum class Kind {
        Select,
        Insert,
        Update,
        Delete,
        CreateTable,
        CreateTableAs,
        CreateIndex,
        CreateView,
        CreateSequence,
        Drop,
        AlterTableAdd,
        Truncate,
        CommentOn,
        Analyze,
        SetClock,
        Commit,
        Rollback,               // name: the savepoint of ROLLBACK TO, else empty
        Savepoint,
        LockTable,              // table: the one locked
    };
    Kind kind = Kind::Select;

    SelectPtr select;           // SELECT; INSERT … SELECT; CREATE … AS SELECT
    QString table;              // the target
    QString alias;
    std::vector<QString> columns;              // INSERT columns, index columns
    std::vector<ExprPtr> values;               // INSERT VALUES
    std::vector<Assignment> assignments;       // UPDATE SET
    ExprPtr where;                             // UPDATE, DELETE
    std::vector<ColumnDef> columnDefs;         // CREATE TABLE, ALTER TABLE ADD
    std::vector<Constraint> tableConstraints;  // CREATE TABLE
    QString name;               // index, view, sequence, dropped object, commented column, savepoint
    QString objectType;         // DROP and COMMENT: TABLE, SEQUENCE, INDEX, VIEW, COLUMN
    bool unique = false;        // CREATE UNIQUE INDEX
    bool orReplace = false;
    qint64 start = 1;           // CREATE SEQUENCE
    qint64 increment = 1;
    std::optional<qint64> minValue;
    std::optional<qint64> maxValue;
    QString text;               // COMMENT text, clock setting
    bool ifExists = false;
};

} // namespace oracle::ast
