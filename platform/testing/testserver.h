#pragma once

// Test support: a fresh server file in a temporary folder and sessions on it.

#include "platform/base/backend.h"
#include "platform/oracle/connect.h"
#include "platform/oracle/server.h"
#include "platform/oracle/session.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace oracle::testing {

inline constexpr char kUser[] = "edis";
inline constexpr char kPassword[] = "s3cret-Pw";

class TestServer {
public:
    TestServer()
    {
        path = dir.filePath(QStringLiteral("server.db"));
        Error error;
        created = Server::create(path, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        EXPECT_TRUE(created) << error.text.toStdString();
    }

    std::unique_ptr<Session> connect() const
    {
        Error error;
        std::unique_ptr<Session> s =
            oracle::connect(path, QString::fromLatin1(kUser), QString::fromLatin1(kPassword), error);
        EXPECT_TRUE(s) << error.text.toStdString();
        return s;
    }

    // Runs statements that must succeed.
    static void run(Session &s, const std::vector<const char *> &statements)
    {
        for (const char *sql : statements) {
            Error error;
            EXPECT_TRUE(s.execute(QString::fromUtf8(sql), error)) << sql << "\n" << error.text.toStdString();
        }
        Error error;
        EXPECT_TRUE(s.commit(error)) << error.text.toStdString();
    }

    // Rows as text: values joined by '|', NULL as "~", dates as yyyy-mm-dd hh:mm:ss.
    static QStringList rows(Session &s, const QString &sql, const std::vector<std::pair<QString, Datum>> &binds,
                            Error &error)
    {
        QStringList out;
        std::unique_ptr<Statement> st = s.prepare(sql, error);
        if (!st)
            return out;
        for (const auto &[name, value] : binds) {
            if (!st->parameterNames().contains(name.toUpper()))
                continue;   // one set of values serves a table of statements
            if (!st->bind(name, value)) {
                error = st->error();
                return out;
            }
        }
        Statement::Step step;
        while ((step = st->step()) == Statement::Step::Row) {
            QStringList row;
            for (int i = 0; i < st->columnCount(); ++i)
                row << show(st->value(i));
            out << row.join(QLatin1Char('|'));
        }
        if (step == Statement::Step::Failed)
            error = st->error();
        return out;
    }

    // NULL as "~", dates marked "D:" so that a test sees the column's kind.
    static QString show(const Datum &v)
    {
        if (std::holds_alternative<std::monostate>(v))
            return QStringLiteral("~");
        if (std::holds_alternative<QDateTime>(v))
            return QStringLiteral("D:") + backend::datumText(v);
        return backend::datumText(v);
    }

    QTemporaryDir dir;
    QString path;
    bool created = false;
};

} // namespace oracle::testing
