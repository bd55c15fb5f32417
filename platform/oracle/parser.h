#pragma once

#include "platform/oracle/ast.h"
#include "platform/oracle/errors.h"
#include "platform/oracle/lexer.h"

#include <QStringList>

namespace oracle {

// Recursive-descent parser for the Oracle statements the system runs. Bind
// placeholders are numbered as they first appear: ":name" by its upper-case name
// (a name repeated shares its number), "?" each on its own as "1", "2", ….
class Parser {
public:
    // Deepest nesting of expressions, sub-selects and operator chains taken.
    static constexpr int kMaxDepth = 200;

    static bool parse(const QString &sql, ast::Statement &statement, QStringList &parameterNames,
                      Error &error);
};

} // namespace oracle
