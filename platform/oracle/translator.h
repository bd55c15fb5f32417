#pragma once

#include "platform/base/backend.h"
#include "platform/oracle/ast.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/rules/speedrules.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace oracle {

using backend::ColumnKind;

// What the translator needs to know of the database: the declared kind of a
// table's column. false when the table or the column does not exist.
class SchemaInfo {
public:
    virtual ~SchemaInfo() = default;
    virtual bool column(const QString &table, const QString &column, ColumnKind &kind) const = 0;
};

// One Oracle statement made ready for SQLite.
struct Translation {
    std::shared_ptr<const ast::Statement> statement;
    QStringList script;                 // the SQLite statements, run in order
    QStringList parameterNames;         // upper case; "?" as "1", "2", …
    QHash<QString, int> parameterNumbers;   // the first index of each name
    // Per result column: its kind where the expression tells it (TO_CHAR is
    // text, TO_DATE a date …); nullopt where the stored value must tell.
    std::vector<std::optional<ColumnKind>> columnKinds;
    std::vector<int> kindBinds;         // per column of open kind: the bind whose value tells it (:RQ1 + 1), or -1
    int starAt = -1;                    // the one "*" item among them (its columns unknown); -2: several
    // The binds whose value being a whole number would let arithmetic on them
    // run as SQLite's integer operators (see Translator::translate with a shape).
    std::vector<int> shapeBinds;
    // CREATE TABLE … AS and CREATE VIEW: their select, which the session checks
    // as a query of its own before it runs the DDL.
    QString query;
    bool writes = false;                // runs inside the session's write transaction
    bool changesSchema = false;         // DDL: commits first, as Oracle does

    // The index of a parameter by name, without regard to case or a leading ':'; -1 when none.
    int parameterIndex(const QString &name) const;
};

// Oracle SQL to SQLite SQL: (+) joins, '' as NULL, Oracle-typed arithmetic
// and ||, DECODE, NVL, SYSDATE, sequences, ROWNUM, Oracle's NULL ordering and
// GBK collation, constant GROUP BY terms, long compound selects, and only the
// functions the stand-in defines. A construct it cannot translate faithfully
// fails with an error naming it rather than running with other results. The
// speed rules (rules/speedrules.h) come on top of that plain lowering.
// The server engine a translation runs on.
struct Dialect {
    enum class Engine { Sqlite, PostgreSql };
    Engine engine = Engine::Sqlite;
    // PostgreSQL: the schema every table of a statement is taken from, so
    // that no name reaches the engine's own catalog.
    QString tableSchema;
    // PostgreSQL: the schema of the functions the initialising step installs
    // and of the server's own settings, which no statement names.
    QString systemSchema;

    static Dialect sqlite() { return {}; }
    static Dialect postgreSql(const QString &tableSchema, const QString &systemSchema)
    {
        return {Engine::PostgreSql, tableSchema, systemSchema};
    }
    bool isPostgreSql() const { return engine == Engine::PostgreSql; }
};

class Translator {
public:
    // owner: the schema name in Oracle's texts (ORA-12899 names "OWNER"."T"."C").
    Translator(const SchemaInfo &schema, QString owner, RuleSet rules = RuleSet::all(),
               Dialect dialect = Dialect::sqlite());

    RuleSet rules() const { return m_rules; }
    void setRules(RuleSet rules);

    // Translations are kept by statement text until the schema changes.
    std::shared_ptr<const Translation> translate(const QString &oracleSql, Error &error);
    using BindShape = oracle::BindShape;
    // The same statement for binds of that shape, the equal whole numbers read
    // from one parameter. Kept by text and shape.
    std::shared_ptr<const Translation> translate(const QString &oracleSql, const BindShape &shape, Error &error);
    void clearCache() { m_cache.clear(); }

    // Largest number of terms joined in one SQLite compound select.
    static constexpr int kCompoundChunk = 400;
    static constexpr qint64 kWholeBind = SpeedRules::kWholeBind;

private:
    const SchemaInfo &m_schema;
    QString m_owner;
    RuleSet m_rules;
    Dialect m_dialect;
    QHash<QString, std::shared_ptr<const Translation>> m_cache;
};

// 'text' with quotes doubled: the one way a text reaches SQL other than as a
// bound value.
QString sqlLiteral(const QString &text);
// "NAME" with quotes doubled.
QString sqlIdentifier(const QString &name);

} // namespace oracle
