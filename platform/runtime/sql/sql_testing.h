#pragma once

#include "platform/oracle/server.h"
#include "platform/runtime/sql/sql.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace rt::testing {

inline const QString kUser = QStringLiteral("edis");
inline const QString kPassword = QStringLiteral("edis-test");

// A naive date-time, as the server keeps them.
inline QDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC);
}

// A server file of its own for each test, with one account, and sqlca
// connected to it.
class SqlFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_server = m_dir.filePath(QStringLiteral("server.db"));
        ASSERT_TRUE(createServer(m_server));
        ASSERT_EQ(connect(sqlca), 0) << sqlca.sqlErrText().toStdString();
    }

    // Sets trans up for the fixture's server and connects it.
    int connect(rt::Transaction &trans, const QString &password = kPassword)
    {
        trans.setDbms(QStringLiteral("O84 Oracle8/8i"));
        trans.setServerName(m_server);
        trans.setLogId(kUser);
        trans.setLogPass(password);
        return trans.connect();
    }

    // Runs a statement that must succeed.
    void run(rt::Transaction &trans, const QString &sql, const rt::SqlValues &values = {})
    {
        ASSERT_EQ(trans.execute(sql, values), 0) << sql.toStdString() << ": " << trans.sqlErrText().toStdString();
    }

    qint64 count(rt::Transaction &trans, const QString &sql, const rt::SqlValues &values = {})
    {
        qint64 n = -1;
        EXPECT_EQ(trans.selectInto(sql, {&n}, values), 0) << sql.toStdString() << ": "
                                                          << trans.sqlErrText().toStdString();
        return n;
    }

    static bool createServer(const QString &path)
    {
        backend::Error error;
        const bool created = oracle::Server::create(path, kUser, kPassword, error);
        EXPECT_TRUE(created) << error.text.toStdString();
        return created;
    }

    QTemporaryDir m_dir;
    QString m_server;
    rt::Transaction sqlca;
};

} // namespace rt::testing
