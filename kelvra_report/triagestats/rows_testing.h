#pragma once

// For the tests that hold a report's faster statement to the rows of the one
// it stands in for.

#include "platform/base/backend.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace triagestats::testing {

// The rows of a select, each its values joined by "|" (NULL as "~"), sorted:
// what two statements of the same rows give alike, whatever order the server
// returns them in. Binds the statement does not name are left out, so that
// one set serves statements of either bind name.
inline QStringList sortedRows(backend::Session &session, const QString &sql,
                              const std::vector<std::pair<QString, backend::Datum>> &binds)
{
    QStringList out;
    backend::Error error;
    const std::unique_ptr<backend::Statement> st = session.prepare(sql, error);
    EXPECT_TRUE(st) << error.text.toStdString() << "\n" << sql.toStdString();
    if (!st)
        return out;
    for (const auto &[name, value] : binds) {
        if (st->parameterNames().contains(name.toUpper())) {
            EXPECT_TRUE(st->bind(name, value));
        }
    }
    backend::Statement::Step step;
    while ((step = st->step()) == backend::Statement::Step::Row) {
        QStringList row;
        for (int c = 0; c < st->columnCount(); ++c) {
            const backend::Datum v = st->value(c);
            row << (std::holds_alternative<std::monostate>(v) ? QStringLiteral("~") : backend::datumText(v));
        }
        out << row.join(u'|');
    }
    EXPECT_NE(step, backend::Statement::Step::Failed) << st->error().text.toStdString();
    out.sort();
    return out;
}

} // namespace triagestats::testing
